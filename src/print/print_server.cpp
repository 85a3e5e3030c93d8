// A print queue's paper, asked of the print server through libcups loaded on demand.
#include "print/print_server.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <netdb.h>
#include <poll.h>
#include <sstream>
#include <string_view>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Only the types: the functions are looked up in the library when it is loaded.
#include <cups/cups.h>
#include <cups/ppd.h>

namespace {

// The part of libcups the question needs.
struct Cups {
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&ippAddString) addString = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippFirstAttribute) firstAttribute = nullptr;
    decltype(&ippNextAttribute) nextAttribute = nullptr;
    decltype(&ippGetName) getName = nullptr;
    decltype(&ippFindAttribute) findAttribute = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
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
        c.loaded =
            Find(library, "cupsServer", c.server) && Find(library, "ippPort", c.port) &&
            Find(library, "cupsEncryption", c.encryption) &&
            Find(library, "httpConnect2", c.connect) &&
            Find(library, "httpSetTimeout", c.setTimeout) && Find(library, "httpClose", c.close) &&
            Find(library, "ippNewRequest", c.newRequest) &&
            Find(library, "ippAddString", c.addString) &&
            Find(library, "cupsDoRequest", c.doRequest) &&
            Find(library, "ippFirstAttribute", c.firstAttribute) &&
            Find(library, "ippNextAttribute", c.nextAttribute) &&
            Find(library, "ippGetName", c.getName) &&
            Find(library, "ippFindAttribute", c.findAttribute) &&
            Find(library, "ippDelete", c.deleteIpp) &&
            Find(library, "cupsLastErrorString", c.lastErrorString) &&
            Find(library, "cupsLastError", c.lastError) &&
            Find(library, "cupsGetNamedDest", c.getNamedDest) &&
            Find(library, "cupsCopyDestInfo", c.copyDestInfo) &&
            Find(library, "cupsFreeDestInfo", c.freeDestInfo) &&
            Find(library, "cupsFreeDests", c.freeDests) &&
            Find(library, "cupsGetOption", c.getOption) &&
            Find(library, "cupsFindDestDefault", c.findDestDefault) &&
            Find(library, "ippGetString", c.getString) &&
            Find(library, "cupsGetDestMediaByName", c.getDestMediaByName) &&
            Find(library, "cupsGetPPD2", c.getPpd) && Find(library, "ppdOpenFile", c.openPpd) &&
            Find(library, "ppdClose", c.closePpd) &&
            Find(library, "ppdMarkDefaults", c.markDefaults) &&
            Find(library, "cupsMarkOptions", c.markOptions) &&
            Find(library, "ppdFindMarkedChoice", c.findMarkedChoice) &&
            Find(library, "ppdPageSize", c.pageSize);
        return c;
    }();
    return cups;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ServerRoot() {
    const std::string root = Env("CUPS_SERVERROOT");
    return root.empty() ? "/etc/cups" : root;
}

// The value of the first line "Key value" in a CUPS configuration file (keys in any case).
std::string ConfigValue(const std::string& path, std::string_view key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string first, value;
        if (words >> first >> value && first.size() == key.size() &&
            strncasecmp(first.c_str(), key.data(), key.size()) == 0)
            return value;
    }
    return {};
}

// Whether the user or the system names a print server; otherwise libcups tries where the
// system's own would run.
bool ServerNamed() {
    if (!Env("CUPS_SERVER").empty())
        return true;
    const std::string home = Env("HOME");
    return (!home.empty() && !ConfigValue(home + "/.cups/client.conf", "ServerName").empty()) ||
           !ConfigValue(ServerRoot() + "/client.conf", "ServerName").empty();
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A request's answer, or nothing when the server did not answer it in time.
ipp_t* Ask(const Cups& cups, http_t* http, ipp_op_t operation, const char* attribute) {
    ipp_t* request = cups.newRequest(operation);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                   attribute);
    return cups.doRequest(http, request, "/"); // frees the request
}

// The PPD's default page size with the queue's own options marked, in points.
bool PpdDefaultSize(const Cups& cups, http_t* http, cups_dest_t* dest, QueuePaper& paper) {
    const char* file = cups.getPpd(http, dest->name);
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

// The paper and orientation of the queue `paper.queue`.
void AskQueuePaper(const Cups& cups, http_t* http, QueuePaper& paper) {
    // The user's own options for the queue (lpoptions) come with it.
    cups_dest_t* dest = cups.getNamedDest(http, paper.queue.c_str(), nullptr);
    if (!dest)
        return;
    // Qt does not report a queue's default orientation; the server does (IPP 4 and 5 are the
    // landscape ones, "landscape" the lpoptions form).
    paper.landscape = LandscapeRequested(
        cups.getOption("orientation-requested", dest->num_options, dest->options),
        cups.getOption("landscape", dest->num_options, dest->options));
    if (cups_dinfo_t* info = cups.copyDestInfo(http, dest)) {
        // The paper the user chose for the queue (media, or the PPD's PageSize as lpoptions
        // writes it), else the queue's default; then that paper's size and printable margins.
        // cupsGetDestMediaDefault would not do: it answers Letter for a queue whose default is A4.
        const char* option = cups.getOption("media", dest->num_options, dest->options);
        if (!option)
            option = cups.getOption("PageSize", dest->num_options, dest->options);
        ipp_attribute_t* attribute =
            option ? nullptr : cups.findDestDefault(http, dest, info, "media");
        const char* media = option      ? option
                            : attribute ? cups.getString(attribute, 0, nullptr)
                                        : nullptr;
        cups_size_t size;
        if (media &&
            cups.getDestMediaByName(http, dest, info, media, CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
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
        paper.ppdSized = PpdDefaultSize(cups, http, dest, paper);
    cups.freeDests(1, dest);
}

// Why a connection to the server fails: libcups keeps no error number of its own for it, so the
// connection is tried once more by hand. 0 when it is made (the server then did not answer).
int ConnectError(const std::string& server, int port, int timeoutMs) {
    std::vector<std::pair<sockaddr_storage, socklen_t>> addresses;
    if (server.starts_with('/')) {
        sockaddr_un unix{};
        unix.sun_family = AF_UNIX;
        if (server.size() >= sizeof unix.sun_path)
            return ENAMETOOLONG;
        std::memcpy(unix.sun_path, server.c_str(), server.size() + 1);
        sockaddr_storage any{};
        std::memcpy(&any, &unix, sizeof unix);
        addresses.emplace_back(any, static_cast<socklen_t>(sizeof unix));
    } else {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(server.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
            return EHOSTUNREACH;
        for (addrinfo* a = found; a; a = a->ai_next) {
            sockaddr_storage any{};
            std::memcpy(&any, a->ai_addr, a->ai_addrlen);
            addresses.emplace_back(any, a->ai_addrlen);
        }
        freeaddrinfo(found);
    }
    int error = ENOENT;
    for (const auto& [address, length] : addresses) {
        const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return errno;
        error = 0;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                socklen_t size = sizeof error;
                error = poll(&p, 1, timeoutMs) == 1 &&
                                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0
                            ? error
                            : ETIMEDOUT;
            }
        }
        ::close(fd);
        if (error == 0)
            return 0;
    }
    return error;
}

// Whether a failed connection means that nothing runs there (rather than a server that does not
// answer).
bool NothingListens(int error) {
    return error == ENOENT || error == ECONNREFUSED || error == ENETUNREACH ||
           error == EADDRNOTAVAIL;
}

std::string DescribeServer(const Cups& cups) {
    const std::string server = cups.server();
    return server.starts_with('/') ? server : server + ":" + std::to_string(cups.port());
}

} // namespace

bool LandscapeRequested(const char* orientationRequested, const char* landscape) {
    return (orientationRequested && (std::string_view(orientationRequested) == "4" ||
                                     std::string_view(orientationRequested) == "5")) ||
           landscape != nullptr;
}

std::string UserDefaultQueue() {
    std::string name = Env("LPDEST");
    if (name.empty())
        name = Env("PRINTER");
    if (name == "lp") // what many systems set for every user; CUPS passes it over too
        name.clear();
    const std::string home = Env("HOME");
    if (name.empty() && !home.empty())
        name = ConfigValue(home + "/.cups/lpoptions", "Default");
    if (name.empty())
        name = ConfigValue(ServerRoot() + "/lpoptions", "Default");
    return name.substr(0, name.find('/')); // a queue's instance prints on the queue
}

bool NoPrintServerAt(const SystemServerPlaces& places) {
    // A server the user or the system names, or a port other than IPP's, is libcups's to find.
    if (ServerNamed() || !Env("IPP_PORT").empty())
        return false;
    // Without a name libcups takes the system's socket when it is there, else the loopback port.
    for (const std::string& socket : places.sockets)
        if (access(socket.c_str(), F_OK) == 0)
            return false;
    // This machine refuses at once where nothing listens; a port that does not answer within
    // a moment is left to the helper, which runs beside the export rather than before it.
    constexpr int kRefusalMs = 200;
    for (const std::string& host : places.hosts) {
        const int error = ConnectError(host, places.port, kRefusalMs);
        // A loopback address of a family this machine lacks (no IPv6) has nothing there either.
        if (!NothingListens(error) && error != EAFNOSUPPORT && error != EHOSTUNREACH)
            return false;
    }
    return true;
}

QueuePaper AskPrintServer(const std::string& queue, int timeoutMs) {
    QueuePaper paper;
    const Cups& cups = LoadCups();
    if (!cups.loaded)
        return paper; // no libcups: no print server either
    const std::string where = DescribeServer(cups);
    http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                1, timeoutMs, nullptr);
    if (!http) {
        const int error = ConnectError(cups.server(), cups.port(), timeoutMs);
        // Nothing runs where the system's own server would, and nothing else is named: there is
        // no print server at all.
        if (NothingListens(error) && !ServerNamed())
            return paper;
        paper.state = ServerState::kUnreachable;
        paper.silent = error == 0;
        paper.reason = error ? where + ": " + std::strerror(error) : where;
        return paper;
    }
    // Without a callback, libcups gives up once the timeout passes without an answer.
    cups.setTimeout(http, timeoutMs / 1000.0, nullptr, nullptr);
    const auto unreachable = [&] {
        paper.state = ServerState::kUnreachable;
        // A refusal says why; a request that timed out leaves libcups with no status of its own.
        const ipp_status_t status = cups.lastError();
        const char* why = cups.lastErrorString();
        paper.silent = !(status > IPP_STATUS_OK_EVENTS_COMPLETE && why && *why &&
                         status != IPP_STATUS_ERROR_INTERNAL);
        paper.reason = paper.silent ? where : where + ": " + why;
        cups.close(http);
        return paper;
    };
    // The server's queues, asked only where a name must be matched or the queues named.
    const auto list = [&]() -> bool {
        ipp_t* printers = Ask(cups, http, IPP_OP_CUPS_GET_PRINTERS, "printer-name");
        if (!printers)
            return false;
        for (ipp_attribute_t* a = cups.firstAttribute(printers); a;
             a = cups.nextAttribute(printers))
            if (const char* name = cups.getName(a);
                name && std::string_view(name) == "printer-name")
                if (const char* value = cups.getString(a, 0, nullptr))
                    paper.queues.emplace_back(value);
        cups.deleteIpp(printers);
        return true;
    };
    const auto known = [&paper](const std::string& name) -> std::string {
        const auto at = std::find_if(paper.queues.begin(), paper.queues.end(),
                                     [&name](const std::string& q) { return SameName(q, name); });
        return at == paper.queues.end() ? std::string() : *at;
    };
    if (!queue.empty()) {
        if (!list())
            return unreachable();
        paper.queue = known(queue);
        paper.state = paper.queue.empty() ? ServerState::kUnknownQueue : ServerState::kReady;
    } else {
        // The server's default first: the question every start asks, and the one that shows
        // whether the server answers at all.
        std::string serverDefault;
        ipp_t* answer = Ask(cups, http, IPP_OP_CUPS_GET_DEFAULT, "printer-name");
        if (!answer && cups.lastError() != IPP_STATUS_ERROR_NOT_FOUND)
            return unreachable();
        if (answer) {
            if (ipp_attribute_t* a = cups.findAttribute(answer, "printer-name", IPP_TAG_NAME))
                if (const char* value = cups.getString(a, 0, nullptr))
                    serverDefault = value;
            cups.deleteIpp(answer);
        }
        // A user's own default, while the server still has it.
        const std::string mine = UserDefaultQueue();
        if (!mine.empty()) {
            if (!list())
                return unreachable();
            paper.queue = known(mine);
            if (paper.queue.empty())
                paper.goneDefault = mine;
        }
        if (paper.queue.empty())
            paper.queue = serverDefault;
        if (paper.queue.empty() && paper.queues.empty() && !list())
            return unreachable();
        paper.state = paper.queue.empty() ? ServerState::kNoDefault : ServerState::kReady;
    }
    if (paper.state == ServerState::kReady)
        AskQueuePaper(cups, http, paper);
    cups.close(http);
    return paper;
}

namespace {

constexpr std::string_view kStateNames[] = {"none", "unreachable", "no-default", "unknown-queue",
                                            "ready"};

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

std::string FormatAnswer(const QueuePaper& p) {
    std::ostringstream out;
    out << "tavucal-queue-paper=1\n";
    out << "state=" << kStateNames[static_cast<int>(p.state)] << "\n";
    if (!p.reason.empty())
        out << "reason=" << OneLine(p.reason) << "\n";
    if (p.silent)
        out << "silent=1\n";
    for (const std::string& q : p.queues)
        out << "queues=" << OneLine(q) << "\n";
    if (!p.queue.empty())
        out << "queue=" << OneLine(p.queue) << "\n";
    if (!p.goneDefault.empty())
        out << "gone-default=" << OneLine(p.goneDefault) << "\n";
    out << "landscape=" << p.landscape << "\n";
    if (p.sized)
        out << "media=" << p.width << " " << p.length << " " << p.left << " " << p.top << " "
            << p.right << " " << p.bottom << "\n";
    if (p.ppdSized)
        out << "ppd-size=" << p.ppdWidthPt << " " << p.ppdLengthPt << "\n";
    out << "end\n";
    return out.str();
}

std::optional<QueuePaper> ParseAnswer(const std::string& text) {
    QueuePaper p;
    std::istringstream in(text);
    std::string line;
    bool versioned = false, ended = false, stated = false;
    while (!ended && std::getline(in, line)) {
        if (line == "end") {
            ended = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        std::istringstream numbers(value);
        if (key == "tavucal-queue-paper") {
            versioned = value == "1";
        } else if (key == "state") {
            const auto at = std::find(std::begin(kStateNames), std::end(kStateNames), value);
            if (at == std::end(kStateNames))
                return std::nullopt;
            p.state = static_cast<ServerState>(at - std::begin(kStateNames));
            stated = true;
        } else if (key == "reason") {
            p.reason = value;
        } else if (key == "silent") {
            p.silent = value == "1";
        } else if (key == "queues") {
            p.queues.push_back(value);
        } else if (key == "queue") {
            p.queue = value;
        } else if (key == "gone-default") {
            p.goneDefault = value;
        } else if (key == "landscape") {
            p.landscape = value == "1";
        } else if (key == "media") {
            if (!(numbers >> p.width >> p.length >> p.left >> p.top >> p.right >> p.bottom))
                return std::nullopt;
            p.sized = true;
        } else if (key == "ppd-size") {
            if (!(numbers >> p.ppdWidthPt >> p.ppdLengthPt))
                return std::nullopt;
            p.ppdSized = true;
        } // a key of a later helper: passed over
    }
    if (!versioned || !stated || !ended)
        return std::nullopt;
    return p;
}
