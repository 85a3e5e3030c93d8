// What the print server says of a print queue's paper, asked through libcups. libcups is loaded
// only when a question is asked (and a dozen libraries with it: TLS, Kerberos, Avahi), so that
// what never asks does not pay for loading them. No Qt here: the question also runs in a helper
// program of its own (print_server_main.cpp).
#pragma once

#include <cstdint>
#include <string>

// The answer, in hundredths of a millimetre; passed as it is from the helper to the program.
struct QueuePaper {
    uint32_t size = sizeof(QueuePaper); // an answer from a helper of another build does not fit
    bool known = false;     // the server has the queue (or, asked for none, a default queue)
    bool sized = false;     // the queue's default media, with its printable margins
    bool ppdSized = false;  // no such media, but the queue's PPD names a default page size
    bool landscape = false; // the queue's default orientation
    int32_t width = 0, length = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    double ppdWidthPt = 0, ppdLengthPt = 0; // the PPD's size, in points
};

// Whether a queue's options ask for landscape: orientation-requested 4 or 5 (IPP's landscape
// ones), or the lpoptions form "landscape". Either value may be null.
bool LandscapeRequested(const char* orientationRequested, const char* landscape);

// Asks libcups about `queue` (the default queue when empty) in this process.
QueuePaper AskPrintServer(const std::string& queue);
