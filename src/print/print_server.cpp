// A print queue's paper, asked of the print server through libcups loaded on demand.
#include "print/print_server.h"

#include <dlfcn.h>
#include <string_view>
#include <unistd.h>

// Only the types: the functions are looked up in the library when it is loaded.
#include <cups/cups.h>
#include <cups/ppd.h>

namespace {

// The part of libcups the question needs.
struct Cups {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&ippGetString) getString = nullptr;
    decltype(&cupsGetDestMediaByName) getDestMediaByName = nullptr;
    // The PPD, for a server that names no default media: how Qt's printers read the default
    // size, with the interface libcups keeps for them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    decltype(&cupsGetPPD2) getPpd = nullptr;
    decltype(&ppdOpenFile) openPpd = nullptr;
    decltype(&ppdClose) closePpd = nullptr;
    decltype(&ppdMarkDefaults) markDefaults = nullptr;
    decltype(&cupsMarkOptions) markOptions = nullptr;
    decltype(&ppdFindMarkedChoice) findMarkedChoice = nullptr;
    decltype(&ppdPageSize) pageSize = nullptr;
#pragma GCC diagnostic pop
    bool loaded = false;
};

template <typename F> bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const Cups& LoadCups() {
    static const Cups cups = [] {
        Cups c;
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return c;
        c.loaded = Find(library, "cupsGetNamedDest", c.getNamedDest) &&
                   Find(library, "cupsCopyDestInfo", c.copyDestInfo) &&
                   Find(library, "cupsFreeDestInfo", c.freeDestInfo) &&
                   Find(library, "cupsFreeDests", c.freeDests) &&
                   Find(library, "cupsGetOption", c.getOption) &&
                   Find(library, "cupsFindDestDefault", c.findDestDefault) &&
                   Find(library, "ippGetString", c.getString) &&
                   Find(library, "cupsGetDestMediaByName", c.getDestMediaByName) &&
                   Find(library, "cupsGetPPD2", c.getPpd) &&
                   Find(library, "ppdOpenFile", c.openPpd) &&
                   Find(library, "ppdClose", c.closePpd) &&
                   Find(library, "ppdMarkDefaults", c.markDefaults) &&
                   Find(library, "cupsMarkOptions", c.markOptions) &&
                   Find(library, "ppdFindMarkedChoice", c.findMarkedChoice) &&
                   Find(library, "ppdPageSize", c.pageSize);
        return c;
    }();
    return cups;
}

// The PPD's default page size with the queue's own options marked, in points.
bool PpdDefaultSize(const Cups& cups, cups_dest_t* dest, QueuePaper& paper) {
    const char* file = cups.getPpd(CUPS_HTTP_DEFAULT, dest->name);
    if (!file)
        return false;
    const std::string path = file; // a temporary copy the server sent
    bool found = false;
    if (ppd_file_t* ppd = cups.openPpd(path.c_str())) {
        cups.markDefaults(ppd);
        cups.markOptions(ppd, dest->num_options, dest->options);
        if (ppd_choice_t* choice = cups.findMarkedChoice(ppd, "PageSize"))
            if (ppd_size_t* size = cups.pageSize(ppd, choice->choice);
                size && size->width > 0 && size->length > 0) {
                paper.ppdWidthPt = size->width;
                paper.ppdLengthPt = size->length;
                found = true;
            }
        cups.closePpd(ppd);
    }
    unlink(path.c_str());
    return found;
}

} // namespace

bool LandscapeRequested(const char* orientationRequested, const char* landscape) {
    return (orientationRequested && (std::string_view(orientationRequested) == "4" ||
                                     std::string_view(orientationRequested) == "5")) ||
           landscape != nullptr;
}

QueuePaper AskPrintServer(const std::string& queue) {
    QueuePaper paper;
    const Cups& cups = LoadCups();
    if (!cups.loaded)
        return paper;
    cups_dest_t* dest =
        cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr);
    if (!dest)
        return paper;
    paper.known = true;
    // Qt does not report a queue's default orientation; the server does (IPP 4 and 5 are the
    // landscape ones, "landscape" the lpoptions form).
    paper.landscape = LandscapeRequested(
        cups.getOption("orientation-requested", dest->num_options, dest->options),
        cups.getOption("landscape", dest->num_options, dest->options));
    if (cups_dinfo_t* info = cups.copyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        // The queue's default paper by its name, and that paper's size and printable margins (in
        // hundredths of a millimetre). cupsGetDestMediaDefault would not do: it answers Letter
        // for a queue whose default is A4.
        const char* option = cups.getOption("media", dest->num_options, dest->options);
        ipp_attribute_t* attribute =
            option ? nullptr : cups.findDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media");
        const char* media = option      ? option
                            : attribute ? cups.getString(attribute, 0, nullptr)
                                        : nullptr;
        cups_size_t size;
        if (media &&
            cups.getDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, media, CUPS_MEDIA_FLAGS_DEFAULT,
                                    &size) &&
            size.width > 0 && size.length > 0) {
            paper.sized = true;
            paper.width = size.width;
            paper.length = size.length;
            paper.left = size.left;
            paper.top = size.top;
            paper.right = size.right;
            paper.bottom = size.bottom;
        }
        cups.freeDestInfo(info);
    }
    if (!paper.sized) // a server that names no default media: the page size its PPD marks
        paper.ppdSized = PpdDefaultSize(cups, dest, paper);
    cups.freeDests(1, dest);
    return paper;
}
