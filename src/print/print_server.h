// What the print server says of its queues and of a queue's paper, asked through libcups. libcups
// is loaded only when a question is asked (and a dozen libraries with it: TLS, Kerberos, Avahi),
// so that what never asks does not pay for loading them. No Qt here: the question also runs in a
// helper program of its own (print_server_main.cpp), which passes the answer on as text.
//
// Every request has a timeout (kServerTimeoutMs): a server that takes the connection and never
// answers is reported as unreachable within seconds, not after libcups's own minutes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How long one connection or one request to the print server may take.
inline constexpr int kServerTimeoutMs = 3000;

enum class ServerState {
    kNoServer,    // no print server is set up at all (none named, and none runs where it would)
    kUnreachable, // a server is named or runs, but does not answer (see `reason`)
    kNoDefault,   // no queue was named, and neither the user nor the server has a default one
    kUnknownQueue,
    kReady, // `queue` is the queue, and the fields below say what it prints on
};

// The answer. Sizes are in hundredths of a millimetre.
struct QueuePaper {
    ServerState state = ServerState::kNoServer;
    std::string reason;  // kUnreachable: the server, and why when it is known (errno, IPP status)
    bool silent = false; // kUnreachable: it took the connection, then said nothing in time
    std::vector<std::string> queues; // every queue the server has
    std::string queue;               // kReady: the queue, spelt as the server spells it
    std::string goneDefault;         // the user's default queue that the server no longer has
    bool sized = false;     // the queue's default media (or the user's PageSize), with margins
    bool ppdSized = false;  // no such media, but the queue's PPD names a default page size
    bool landscape = false; // the queue's default orientation
    int32_t width = 0, length = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    double ppdWidthPt = 0, ppdLengthPt = 0; // the PPD's size, in points
    bool known() const { return state == ServerState::kReady; }
};

// Whether a queue's options ask for landscape: orientation-requested 4 or 5 (IPP's landscape
// ones), or the lpoptions form "landscape". Either value may be null.
bool LandscapeRequested(const char* orientationRequested, const char* landscape);

// The queue the user has chosen as their default (LPDEST, PRINTER, then the lpoptions files'
// Default line, the user's own first); empty when none.
std::string UserDefaultQueue();

// Where the system's own print server runs when none is named: the sockets libcups looks for,
// then the IPP port of this machine (libcups takes "localhost" as the loopback addresses; they
// are given as numbers, so that no name is looked up).
struct SystemServerPlaces {
    std::vector<std::string> sockets = {"/run/cups/cups.sock", "/var/run/cups/cups.sock"};
    std::vector<std::string> hosts = {"127.0.0.1", "::1"};
    int port = 631;
};

// Whether no print server can be there to ask: none is named (CUPS_SERVER, client.conf,
// IPP_PORT), no socket is at the system's places and nothing takes a connection on its port.
// AskPrintServer would answer kNoServer, but only after loading libcups and a dozen libraries
// with it; this asks the system alone, in well under a millisecond (at most a fifth of a second
// where the port neither answers nor refuses). False whenever in doubt.
bool NoPrintServerAt(const SystemServerPlaces& places = {});

// Asks the print server about `queue` (the default queue when empty), in this process. A queue
// is found by name without regard to case, as the server itself takes names. A user's default
// that the server no longer has gives way to the server's default (and is named in goneDefault).
QueuePaper AskPrintServer(const std::string& queue, int timeoutMs = kServerTimeoutMs);

// The answer as the helper writes it: key=value lines, one value a line (queue names hold no
// line breaks), and back. Nothing for a text that is not such an answer.
std::string FormatAnswer(const QueuePaper& paper);
std::optional<QueuePaper> ParseAnswer(const std::string& text);
