// Refreshing the sources of a calendar on the command line.
#include "cli/refresh_command.h"

#include <QUrl>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "cli/option_parser.h"
#include "document/calendar_storage.h"
#include "sources/source_refresh.h"

bool RefreshCalendarSources(CTavuCalendarDoc& doc, const std::optional<std::string>& authFile,
                            std::ostream& err, std::string& error, bool* allReached) {
    if (allReached)
        *allReached = true;
    if (doc.Sources().empty())
        return true;
    std::string netrc;
    if (authFile) {
        std::ifstream in(*authFile, std::ios::binary);
        netrc.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            error = *authFile + ": ファイルを読めません。";
            return false;
        }
    }
    const char* envUser = std::getenv("TAVUCAL_USER");
    const char* envPassword = std::getenv("TAVUCAL_PASSWORD");
    RefreshOptions options;
    // The password of a login goes only to the server it is for: the netrc file's by host; the
    // environment's to a source without a user name or with that user's.
    options.credentials = [&](const CalendarSource& source) {
        Credentials c;
        if (authFile) {
            const std::string host = QUrl(QString::fromStdString(source.url)).host().toStdString();
            if (!host.empty() && CredentialsFromNetrc(netrc, host, c) &&
                (source.user.empty() || source.user == c.user))
                return c;
            return Credentials{source.user, {}};
        }
        if (envUser && (source.user.empty() || source.user == envUser)) {
            c.user = envUser;
            c.password = envPassword ? envPassword : "";
            return c;
        }
        if (!envUser && envPassword)
            return Credentials{source.user, envPassword};
        return Credentials{source.user, {}};
    };
    const std::vector<SourceRefreshResult> results = RefreshSources(doc, options);
    for (const SourceRefreshResult& r : results) {
        for (const std::string& w : r.warnings)
            WriteError(err, r.label + ": " + w);
        if (!r.Reached()) {
            if (allReached)
                *allReached = false;
            WriteError(err, RefreshFailureText(r));
        }
    }
    return true;
}

int RunRefreshCommand(const RefreshRequest& request, std::ostream& out, std::ostream& err) {
    if (request.savePath.empty())
        return UsageError(err, "--refresh を単独で使うときは保存先 (--save OUT.cln) が必要です。");
    if (request.calendarPath.empty())
        return UsageError(err, "--refresh には取得元を持つカレンダー (FILE.cln) が必要です。");
    CTavuCalendarDoc doc;
    std::string error;
    if (!LoadCalendarFromPath(doc, request.calendarPath, error))
        return RuntimeFailure(err, error);
    if (doc.Sources().empty())
        WriteError(err, request.calendarPath + ": 予定の取得元がありません。");
    bool reached = true;
    if (!RefreshCalendarSources(doc, request.authFile, err, error, &reached))
        return RuntimeFailure(err, error);
    if (!SaveCalendarToPath(doc, request.savePath, error))
        return RuntimeFailure(err, error);
    size_t records = 0;
    for (const CalendarSource& s : doc.Sources())
        records += s.last.records.size();
    out << doc.Sources().size() << " 件の取得元から " << records << " 件の予定を保存しました。\n";
    return reached ? kExitSuccess : kExitFailure;
}
