// Fetching calendars from servers and folders.
#include "sources/calendar_source.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "document/core_text.h"

namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCalDav = "urn:ietf:params:xml:ns:caldav";
// A vdir file or a server's answer larger than an .ics file may be is refused.
constexpr size_t kMaxBytes = kMaxIcalFileSize;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return Lower(s.substr(0, std::strlen(prefix))) == prefix;
}

// One property of one resource in a multistatus answer.
struct DavProperty {
    std::string text;               // its text (calendar-data, displayname, getetag)
    std::vector<std::string> hrefs; // the hrefs inside it (principal, home set)
    std::set<std::string> children; // "ns|name" of its child elements (resourcetype)
};

struct DavResource {
    std::string href;
    std::map<std::string, DavProperty> properties; // "ns|name", from propstats with status 200
};

std::string Key(QStringView ns, QStringView name) {
    return ns.toString().toStdString() + "|" + name.toString().toStdString();
}

std::string Key(const char* ns, const char* name) {
    return std::string(ns) + "|" + name;
}

// A multistatus (207) body; false when it is not one.
bool ParseMultistatus(const QByteArray& body, std::vector<DavResource>& out) {
    QXmlStreamReader xml(body);
    DavResource resource;
    std::map<std::string, DavProperty> pending; // of the propstat being read
    bool ok = false, inResponse = false, inPropstat = false, inProp = false;
    std::string status;
    std::vector<std::string> path; // elements open inside the current property
    DavProperty* property = nullptr;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const std::string key = Key(xml.namespaceUri(), xml.name());
            if (key == Key(kDav, "multistatus")) {
                ok = true;
            } else if (key == Key(kDav, "response")) {
                inResponse = true;
                resource = {};
            } else if (inResponse && key == Key(kDav, "propstat")) {
                inPropstat = true;
                pending.clear();
                status.clear();
            } else if (inPropstat && !inProp && key == Key(kDav, "prop")) {
                inProp = true;
            } else if (inProp && !property) {
                property = &pending[key];
                path.clear();
            } else if (property) {
                if (path.empty())
                    property->children.insert(key);
                path.push_back(key);
                if (key == Key(kDav, "href"))
                    property->hrefs.push_back(xml.readElementText().trimmed().toStdString()),
                        path.pop_back();
            } else if (inResponse && !inPropstat && key == Key(kDav, "href")) {
                resource.href = xml.readElementText().trimmed().toStdString();
            } else if (inPropstat && !inProp && key == Key(kDav, "status")) {
                status = xml.readElementText().trimmed().toStdString();
            }
        } else if (token == QXmlStreamReader::Characters && property && path.empty()) {
            property->text += xml.text().toString().toStdString();
        } else if (token == QXmlStreamReader::EndElement) {
            const std::string key = Key(xml.namespaceUri(), xml.name());
            if (property && !path.empty()) {
                path.pop_back();
            } else if (property) {
                property = nullptr;
            } else if (inProp && key == Key(kDav, "prop")) {
                inProp = false;
            } else if (inPropstat && key == Key(kDav, "propstat")) {
                inPropstat = false;
                if (status.find(" 200") != std::string::npos)
                    for (auto& [k, v] : pending)
                        resource.properties[k] = std::move(v);
            } else if (inResponse && key == Key(kDav, "response")) {
                inResponse = false;
                out.push_back(std::move(resource));
                resource = {};
            }
        }
    }
    return ok && !xml.hasError();
}

const DavProperty* Find(const DavResource& r, const char* ns, const char* name) {
    const auto it = r.properties.find(Key(ns, name));
    return it == r.properties.end() ? nullptr : &it->second;
}

QString Resolved(const QString& base, const std::string& href) {
    return QUrl(base).resolved(QUrl(QString::fromStdString(href))).toString();
}

HttpResponse Propfind(const QString& url, const Credentials& credentials, const char* depth,
                      const QByteArray& props, const FetchLimits& limits = {}) {
    HttpRequest request;
    request.method = "PROPFIND";
    request.url = url;
    request.headers = {{"Depth", depth}, {"Content-Type", "application/xml; charset=utf-8"}};
    request.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                   "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                   "<d:prop>" +
                   props + "</d:prop></d:propfind>";
    return SendHttp(request, credentials, limits);
}

std::string HttpFailure(const QString& url, const HttpResponse& r) {
    if (r.status == 0)
        return r.error;
    if (r.status == 401 || r.status == 403)
        return FormatCoreText(CoreText("Sources", "%1: 利用者名かパスワードが違います (HTTP %2)"),
                              {url.toStdString(), std::to_string(r.status)});
    return FormatCoreText(CoreText("Sources", "%1: サーバーがエラーを返しました (HTTP %2)"),
                          {url.toStdString(), std::to_string(r.status)});
}

// Whether `r` refused the login of `credentials` (a password was there to send).
bool RefusedLogin(const HttpResponse& r, const Credentials& credentials) {
    return (r.status == 401 || r.status == 403) && !credentials.password.empty();
}

// The UTC time of 00:00 in Japan on `date` + `days`, as iCalendar writes it.
std::string JapanMidnightUtc(int year, int month, int days) {
    icaltimetype t = icaltime_null_date();
    t.year = year, t.month = month, t.day = 1 + days;
    t = icaltime_normalize(t);
    t.is_date = 0;
    t.hour = -9; // 00:00 JST
    t = icaltime_normalize(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

bool FetchCalDav(const QString& url, const Credentials& credentials, const MonthWindow& window,
                 FetchedCalendar& out, std::string& error, const FetchLimits& limits) {
    // A day's margin each side: an event's zone may put it on another day in Japan.
    const std::string start = JapanMidnightUtc(window.year, window.startMonth + 1, -1);
    const std::string end = JapanMidnightUtc(window.year + 1, window.startMonth + 1, 1);
    HttpRequest request;
    request.method = "REPORT";
    request.url = url;
    request.headers = {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}};
    request.body =
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                   "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                   "<d:prop><d:getetag/><c:calendar-data/></d:prop>"
                   "<c:filter><c:comp-filter name=\"VCALENDAR\"><c:comp-filter name=\"VEVENT\">"
                   "<c:time-range start=\"") +
        start.c_str() + "\" end=\"" + end.c_str() +
        "\"/></c:comp-filter></c:comp-filter></c:filter></c:calendar-query>";
    const HttpResponse r = SendHttp(request, credentials, limits);
    std::vector<DavResource> resources;
    if (r.status != 207 || !ParseMultistatus(r.body, resources)) {
        error = HttpFailure(url, r);
        out.loginRefused = RefusedLogin(r, credentials);
        return false;
    }
    std::vector<std::string> texts;
    for (const DavResource& res : resources)
        if (const DavProperty* data = Find(res, kCalDav, "calendar-data"))
            texts.push_back(data->text);
    out.kind = SourceKind::kCalDav;
    out.text = MergedCalendars(texts);
    return true;
}

bool FetchSubscription(const QString& url, const Credentials& credentials,
                       const FetchValidators& known, FetchedCalendar& out, std::string& error,
                       const FetchLimits& limits) {
    HttpRequest request;
    request.url = url;
    if (!known.etag.empty())
        request.headers["If-None-Match"] = known.etag.c_str();
    if (!known.lastModified.empty())
        request.headers["If-Modified-Since"] = known.lastModified.c_str();
    const HttpResponse r = SendHttp(request, credentials, limits);
    out.kind = SourceKind::kSubscription;
    if (r.status == 304) {
        out.notModified = true;
        out.validators = known;
        return true;
    }
    if (r.status != 200) {
        error = HttpFailure(url, r);
        out.loginRefused = RefusedLogin(r, credentials);
        return false;
    }
    if (static_cast<size_t>(r.body.size()) > kMaxBytes) {
        error = FormatCoreText(CoreText("Sources", "%1: 答えが大きすぎます (%2 バイト)"),
                               {url.toStdString(), std::to_string(r.body.size())});
        return false;
    }
    out.text = r.body.toStdString();
    out.validators = {r.Header("etag").toStdString(), r.Header("last-modified").toStdString()};
    return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) ||
        std::filesystem::file_size(path, ec) > kMaxBytes || ec)
        return false;
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

bool FetchVdir(const std::string& folder, FetchedCalendar& out, std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (Lower(entry.path().extension().string()) == ".ics")
            files.push_back(entry.path());
    if (ec) {
        error = FormatCoreText(CoreText("Sources", "%1: フォルダーを読めません (%2)"),
                               {folder, ec.message()});
        return false;
    }
    if (files.empty()) {
        error = FormatCoreText(CoreText("Sources", "%1: フォルダーに .ics ファイルがありません"),
                               {folder});
        return false;
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    size_t total = 0;
    for (const auto& f : files) {
        std::string text;
        if (!ReadFile(f, text) || (total += text.size()) > kMaxBytes) {
            out.warnings.push_back(
                FormatCoreText(CoreText("Sources", "%1 を読めません"), {f.filename().string()}));
            continue;
        }
        texts.push_back(std::move(text));
    }
    out.kind = SourceKind::kVdir;
    out.text = MergedCalendars(texts);
    return true;
}

QString HttpAddress(const std::string& where) {
    // webcal:// is how calendar links ask for a subscription; the server speaks https.
    if (StartsWith(where, "webcal://"))
        return QString::fromStdString("https://" + where.substr(9));
    if (StartsWith(where, "webcals://"))
        return QString::fromStdString("https://" + where.substr(10));
    return QString::fromStdString(where);
}

} // namespace

bool IsCalendarSource(const std::string& where) {
    if (StartsWith(where, "http://") || StartsWith(where, "https://") ||
        StartsWith(where, "webcal://") || StartsWith(where, "webcals://"))
        return true;
    std::error_code ec;
    return std::filesystem::is_directory(where, ec);
}

bool FetchCalendar(const std::string& where, const Credentials& credentials,
                   const MonthWindow& window, const FetchValidators& known, FetchedCalendar& out,
                   std::string& error, int timeoutMs) {
    return FetchCalendar(where, SourceKind::kFile, credentials, window, known, out, error,
                         {timeoutMs, {}});
}

bool FetchCalendar(const std::string& where, SourceKind kind, const Credentials& credentials,
                   const MonthWindow& window, const FetchValidators& known, FetchedCalendar& out,
                   std::string& error, const FetchLimits& limits) {
    out = {};
    std::error_code ec;
    if (std::filesystem::is_directory(where, ec))
        return FetchVdir(where, out, error);
    if (!IsCalendarSource(where)) {
        out.kind = SourceKind::kFile;
        if (!ReadFile(where, out.text)) {
            error = FormatCoreText(CoreText("Sources", "%1 を読めません"), {where});
            return false;
        }
        return true;
    }
    const QString url = HttpAddress(where);
    // A source whose kind is known is not asked again.
    if (kind == SourceKind::kCalDav)
        return FetchCalDav(url, credentials, window, out, error, limits);
    if (kind == SourceKind::kSubscription)
        return FetchSubscription(url, credentials, known, out, error, limits);
    // A CalDAV calendar says so when asked; an .ics address does not understand the question.
    const HttpResponse probe = Propfind(url, credentials, "0", "<d:resourcetype/>", limits);
    if (probe.status == 0) {
        error = probe.error;
        return false;
    }
    if (probe.status == 401) {
        error = HttpFailure(url, probe);
        out.loginRefused = RefusedLogin(probe, credentials);
        return false;
    }
    std::vector<DavResource> resources;
    if (probe.status == 207 && ParseMultistatus(probe.body, resources) && !resources.empty()) {
        const DavProperty* type = Find(resources.front(), kDav, "resourcetype");
        if (type && type->children.count(Key(kCalDav, "calendar")))
            return FetchCalDav(url, credentials, window, out, error, limits);
        if (type && type->children.count(Key(kDav, "collection"))) {
            // An account rather than a calendar: say which calendars it has.
            std::vector<CalDavCalendar> calendars;
            std::string ignored;
            std::string list;
            if (FindCalDavCalendars(url.toStdString(), credentials, calendars, ignored))
                for (const CalDavCalendar& c : calendars)
                    list += "\n  " + c.url + (c.name.empty() ? "" : " (" + c.name + ")");
            error = FormatCoreText(CoreText("Sources",
                                            "%1 はカレンダーではありません。カレンダーのアドレスを"
                                            "指定してください:%2"),
                                   {url.toStdString(), list});
            return false;
        }
    }
    return FetchSubscription(url, credentials, known, out, error, limits);
}

bool FindCalDavCalendars(const std::string& address, const Credentials& credentials,
                         std::vector<CalDavCalendar>& out, std::string& error) {
    const QString url = HttpAddress(address);
    auto hrefOf = [&](const QString& at, const char* ns, const char* name, QString& found) {
        const HttpResponse r = Propfind(at, credentials, "0",
                                        QByteArray("<") + (ns == kDav ? "d:" : "c:") + name + "/>");
        std::vector<DavResource> resources;
        if (r.status != 207 || !ParseMultistatus(r.body, resources)) {
            error = HttpFailure(at, r);
            return false;
        }
        for (const DavResource& res : resources)
            if (const DavProperty* p = Find(res, ns, name); p && !p->hrefs.empty()) {
                found = Resolved(at, p->hrefs.front());
                return true;
            }
        return true; // not there: the address itself is the next step
    };
    QString principal = url, home;
    if (!hrefOf(url, kDav, "current-user-principal", principal) ||
        !hrefOf(principal, kCalDav, "calendar-home-set", home))
        return false;
    if (home.isEmpty())
        home = principal;
    const HttpResponse r = Propfind(home, credentials, "1", "<d:resourcetype/><d:displayname/>");
    std::vector<DavResource> resources;
    if (r.status != 207 || !ParseMultistatus(r.body, resources)) {
        error = HttpFailure(home, r);
        return false;
    }
    out.clear();
    for (const DavResource& res : resources) {
        const DavProperty* type = Find(res, kDav, "resourcetype");
        if (!type || !type->children.count(Key(kCalDav, "calendar")))
            continue;
        const DavProperty* name = Find(res, kDav, "displayname");
        out.push_back({Resolved(home, res.href).toStdString(), name ? name->text : ""});
    }
    return true;
}

bool CredentialsFromNetrc(const std::string& netrc, const std::string& host, Credentials& out) {
    std::istringstream in(netrc);
    std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
    bool found = false;
    Credentials fallback;
    bool haveFallback = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const bool machine = words[i] == "machine" && i + 1 < words.size();
        const bool isDefault = words[i] == "default";
        if (!machine && !isDefault)
            continue;
        const bool ours = machine && Lower(words[i + 1]) == Lower(host);
        Credentials c;
        size_t k = i + (machine ? 2 : 1);
        for (; k + 1 < words.size() && words[k] != "machine" && words[k] != "default"; k += 2) {
            if (words[k] == "login")
                c.user = words[k + 1];
            else if (words[k] == "password")
                c.password = words[k + 1];
        }
        if (ours && !found) {
            out = c;
            found = true;
        } else if (isDefault && !haveFallback) {
            fallback = c;
            haveFallback = true;
        }
        i = k - 1;
    }
    if (!found && haveFallback)
        out = fallback;
    return found || haveFallback;
}

std::string MergedCalendars(const std::vector<std::string>& texts) {
    std::string zones, events, calendarName, defaultZone;
    std::set<std::string> zoneIds;
    for (const std::string& text : texts) {
        std::istringstream in(text);
        std::string line, block, blockKind, tzid;
        int depth = 0;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::string lower = Lower(line);
            if (lower.rfind("begin:", 0) == 0) {
                ++depth;
                if (depth == 2) {
                    blockKind = lower.substr(6);
                    block.clear();
                    tzid.clear();
                }
            }
            if (depth == 1 && lower.rfind("x-wr-calname:", 0) == 0 && calendarName.empty())
                calendarName = line;
            if (depth == 1 && lower.rfind("x-wr-timezone:", 0) == 0 && defaultZone.empty())
                defaultZone = line;
            if (depth >= 2) {
                block += line + "\r\n";
                if (depth == 2 && lower.rfind("tzid:", 0) == 0)
                    tzid = line.substr(5);
            }
            if (lower.rfind("end:", 0) == 0) {
                if (depth == 2) {
                    if (blockKind == "vtimezone") {
                        if (zoneIds.insert(tzid).second)
                            zones += block;
                    } else if (blockKind == "vevent") {
                        events += block;
                    }
                }
                --depth;
            }
        }
    }
    std::string out =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tavu's Software Lab.//tavucal//JA\r\n";
    if (!calendarName.empty())
        out += calendarName + "\r\n";
    if (!defaultZone.empty())
        out += defaultZone + "\r\n";
    return out + zones + events + "END:VCALENDAR\r\n";
}
