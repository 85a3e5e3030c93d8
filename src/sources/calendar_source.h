// Where events come from besides an .ics file: an .ics address kept up to date by the server (a
// subscription), a CalDAV calendar collection, or a vdir folder (one .ics file per event, as sync
// tools keep them). Each is fetched into one iCalendar text, which the import reads as a file.
#pragma once

#include <string>
#include <vector>

#include "ical/ical_import.h"
#include "sources/http_client.h"

enum class SourceKind { kFile, kVdir, kSubscription, kCalDav };

// What a server said of the version it sent, to ask next time whether there is a newer one.
struct FetchValidators {
    std::string etag;
    std::string lastModified;
};

struct FetchedCalendar {
    SourceKind kind = SourceKind::kFile;
    std::string text;         // one iCalendar text with every event fetched
    bool notModified = false; // the server has nothing newer than `known` (text is empty)
    FetchValidators validators;
    std::vector<std::string> warnings; // a vdir file that could not be read, ...
    // Not fetched because the server refused the login that was sent (HTTP 401 or 403 with a
    // password given): asking for the password again may help, where other failures would not.
    bool loginRefused = false;
};

// Whether `where` names a source rather than a file: an http, https or webcal address, or a
// folder.
bool IsCalendarSource(const std::string& where);

// Fetches what `where` names (an address is asked whether it is a CalDAV calendar; a CalDAV
// calendar is asked for the events of `window` only). With `known` validators an address answers
// "not modified" when nothing changed. False with `error` (naming the address) when nothing could
// be fetched; a folder with some unreadable files still gives the rest, with warnings.
// `timeoutMs` bounds each request: a server that accepts and never answers is given up.
bool FetchCalendar(const std::string& where, const Credentials& credentials,
                   const MonthWindow& window, const FetchValidators& known, FetchedCalendar& out,
                   std::string& error, int timeoutMs = 15000);

// As above, for a source whose kind is known from an earlier fetch (kCalDav, kSubscription: the
// server is not asked what it is; kFile: asked as above), with a cancel check polled during
// each request.
bool FetchCalendar(const std::string& where, SourceKind kind, const Credentials& credentials,
                   const MonthWindow& window, const FetchValidators& known, FetchedCalendar& out,
                   std::string& error, const FetchLimits& limits);

struct CalDavCalendar {
    std::string url;
    std::string name;
};

// The calendars of the CalDAV account at `url` (the server, the user's principal or calendar
// home): found through current-user-principal and calendar-home-set, for the user to choose.
bool FindCalDavCalendars(const std::string& url, const Credentials& credentials,
                         std::vector<CalDavCalendar>& out, std::string& error);

// The login for `host` in a netrc text ("machine HOST login USER password PASS", or "default");
// false when it has none.
bool CredentialsFromNetrc(const std::string& netrc, const std::string& host, Credentials& out);

// Several iCalendar texts (a CalDAV answer, a vdir folder) as one: their events, and their time
// zones once each.
std::string MergedCalendars(const std::vector<std::string>& texts);
