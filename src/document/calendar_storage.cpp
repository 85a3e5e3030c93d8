// Placeholder until the calendar file lands.
#include "document/calendar_storage.h"

bool LoadCalendarFromPath(CTavuCalenderDoc&, const std::string& path, std::string& error) {
    error = path + ": calendar files cannot be read yet";
    return false;
}

bool SaveCalendarToPath(CTavuCalenderDoc&, const std::string& path, std::string& error) {
    error = path + ": calendar files cannot be written yet";
    return false;
}
