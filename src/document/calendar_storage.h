// Opening and saving calendar files on disk, for the window and the command line.
#pragma once

#include <string>

#include "document/tavu_calender_doc.h"

// Reads the file at `path` into the document. On success the document holds the calendar (values
// brought into range), its orientation is applied to the printer and the metrics refreshed, its
// path is `path` and it is not modified. On failure the document is exactly as it was and `error`
// says what is wrong, naming the file.
bool LoadCalendarFromPath(CTavuCalenderDoc& doc, const std::string& path, std::string& error);

// Writes the document as a version-8 file at `path`, atomically: a new file beside the target is
// renamed over it only when complete and flushed. On success the path is set and the document is
// not modified; on failure the old file is untouched, the document stays modified and `error`
// says why.
bool SaveCalendarToPath(CTavuCalenderDoc& doc, const std::string& path, std::string& error);
