// Opening and saving calendar files on disk, for the window and the command line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"

struct CalendarFileInfo;

// No calendar comes near this: the largest a user can make is well under a megabyte.
inline constexpr uint64_t kMaxCalendarFileSize = 64ull << 20;

// Reads the file at `path` into the document. On success the document holds the calendar (values
// brought into range), its orientation is applied to the printer and the metrics refreshed, its
// path is `path` and it is not modified. On failure the document is exactly as it was and `error`
// says what is wrong, naming the file.
bool LoadCalendarFromPath(CTavuCalendarDoc& doc, const std::string& path, std::string& error);

// The same in two steps, for a caller that needs the calendar before the document can exist (an
// export learns its paper while the file is read): `content`, read from `path` over what a new
// document holds (ReadCalendarFromPath), becomes the document's calendar as the one step does it.
void LoadReadCalendar(CTavuCalendarDoc& doc, CalendarContent content, const std::string& path);

// Makes the document a new calendar from a template's bytes: as a new calendar (untitled, not
// modified, this year) but with the template's settings and lists; the template's orientation is
// applied to the printer and the metrics refreshed. On failure the document is exactly as it was
// and `error` says what is wrong with the bytes.
bool NewCalendarFromTemplate(CTavuCalendarDoc& doc, std::span<const uint8_t> bytes,
                             std::string& error);

// The folder of the file at `path`, made absolute.
std::string FolderOfPath(const std::string& path);

// Writes the document as a version-8 file (version 9 when it uses a later setting) at `path`
// through an AtomicFile (links followed but not another user's in a shared sticky folder, a
// replaced file keeps its mode, owner and group, only regular files replaced). On success the path
// is set and the document is not modified; on failure the old file is untouched, the document stays
// modified and `error` says why. The pictures are stored relative to the new file's folder, and
// with their bytes when the calendar embeds them (a picture that cannot be read then fails the
// save: the file would not travel).
bool SaveCalendarToPath(CTavuCalendarDoc& doc, const std::string& path, std::string& error);

// Writes `bytes` at `path` as atomically as SaveCalendarToPath does; on failure the old file is
// untouched and `error` says why.
bool SaveBytesToPath(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// The whole file at `path` (a regular file of at most kMaxCalendarFileSize bytes).
bool ReadCalendarBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Reads the calendar file at `path` into `inout` (see ReadCalendarFile); on failure `inout` is
// untouched and `error` is the message the window shows, naming the file. Pictures stored
// relative to the file are looked for beside it (ResolvePictures); the ones still missing are
// MissingPictures of the settings, which the window and the command line report.
bool ReadCalendarFromPath(const std::string& path, CalendarContent& inout, std::string& error,
                          CalendarFileInfo* info = nullptr);
