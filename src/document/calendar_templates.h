// The designs a new calendar can start from ("テンプレートから新規作成..."): each is a calendar
// file installed under share/tavucal/templates/, made from the definitions here.
#pragma once

#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"

struct CalendarTemplate {
    std::string fileName; // "modern.cln"
    std::string title;    // shown in the gallery
    CalendarContent content;
    std::string description; // what the design is for, shown in the gallery
};

// The built-in designs in gallery order, the classic page (a new calendar's defaults) first.
// `startDate` is 0: a template is not tied to a year.
std::vector<CalendarTemplate> BuiltInTemplates();

// The gallery title of a template file, from its file name; the name without ".cln" for a file
// that is not one of the built-in designs.
std::string TemplateTitle(const std::string& fileName);
// The gallery description of a built-in design's file; empty for any other file.
std::string TemplateDescription(const std::string& fileName);
