// Printing the page: on any QPrinter (the window, its preview and `tavucal --print`), and the
// window's print and preview flows, which work on a job copied from the application's printer so
// that what the dialogs change stays with the job.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "document/page_units.h"

class CTavuCalendarDoc;
class QPageLayout;
class IUserPrompts;
class QPrinter;
class QWidget;

// What the user is told when a job prints on another paper than the page's (ChooseJobPaper), and
// when the page is shrunk to fit the printable area (ShrinkPercent).
QString JobPaperNote(const QPageLayout& page, const QPrinter& job);
QString ShrinkNote(int percent);

// Prints the document's pages (PageCountOf its settings), each placed on one sheet as the export
// places it (PageOnSheet), as far as the printer's page range takes them. False with `error` when
// the printer cannot be started or finished. `textsWithoutGlyphs`, when given, receives the page
// texts with characters no installed face has.
bool PrintCalendarPage(const CTavuCalendarDoc& doc, QPrinter& printer, std::string& error,
                       std::vector<std::string>* textsWithoutGlyphs = nullptr);
// The same for the first `pages` pages of the calendar, after its cover when it has one.
bool PrintCalendarPages(const CTavuCalendarDoc& doc, QPrinter& printer, int pages,
                        std::string& error, std::vector<std::string>* textsWithoutGlyphs = nullptr);

// Offered the page's paper and the job's when they are not the same: true when it scaled the
// document's design for the job's paper (the window asks and makes it a step to undo).
using OfferDesignScaling = std::function<bool(PageSize page, PageSize job)>;

// The print command: the print dialog on a job with `setup`'s settings, then the pages, one per
// sheet. False when nothing was printed: cancelled, a range without any of the pages, or a
// printer failure (shown through `prompts`). Printing leaves the printer and the page as they
// were, and the document too unless `offerScaling` scaled its design for the job's paper.
bool RunPrintDialog(const CTavuCalendarDoc& doc, const QPrinter& setup, QWidget* parent,
                    IUserPrompts& prompts, const OfferDesignScaling& offerScaling = {});

// The print preview of the calendar's pages, as large as `parent`'s window within the screen.
void RunPrintPreview(const CTavuCalendarDoc& doc, const QPrinter& setup, QWidget* parent);
