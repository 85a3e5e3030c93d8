// Test set-up of a document's stored content: changed in place as if a file holding it had been
// read (not modified, the views told that the settings changed).
#pragma once

#include <utility>

#include "document/tavu_calendar_doc.h"

template <typename Change> void ChangeContent(CTavuCalendarDoc& doc, Change&& change) {
    CalendarContent content = doc.Content();
    std::forward<Change>(change)(content);
    doc.LoadContent(std::move(content));
}

// Only the settings.
template <typename Change> void ChangeSettings(CTavuCalendarDoc& doc, Change&& change) {
    ChangeContent(doc, [&](CalendarContent& c) { std::forward<Change>(change)(c.settings); });
}
