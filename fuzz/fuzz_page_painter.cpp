// libFuzzer target for everything a calendar file reaches after it is read: the document takes
// it over as an open does, the page is painted on the recording canvas, dates are hit-tested
// across the page, and the page is moved by years and months and painted again. Any value the
// reader lets through must paint without overflow and hit-test onto the cell drawn there.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "document/calendar_file.h"
#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "text/local_time.h"

namespace {

// A date hit must lie in the cell of the date it names.
void CheckHit(const CPagePainter& painter, const CPageGeometry& g, int32_t x, int32_t y) {
    const std::optional<DateHit> hit = painter.HitTestDate(x, y);
    if (!hit)
        return;
    const MonthBlock block = g.Block(hit->blockIndex);
    if (block.year != hit->year || block.month != hit->month ||
        !g.DayCell(block, hit->day).Contains(x, y))
        std::abort();
}

void PaintAndHitTest(const CTavuCalendarDoc& doc, bool printing) {
    CPagePainter painter(doc);
    const PageSize page = doc.GetPaperSize();
    // The whole page, then only its upper left quarter as a partial repaint draws it.
    RecordingCanvas whole({0, 0, page.cx, page.cy}, printing);
    painter.paintPage(whole);
    RecordingCanvas part({0, 0, page.cx / 2, page.cy / 2}, printing);
    painter.paintPage(part);

    const CPageGeometry g = painter.Geometry();
    constexpr int kSteps = 24;
    for (int i = -1; i <= kSteps + 1; ++i)
        for (int j = -1; j <= kSteps + 1; ++j)
            CheckHit(painter, g, static_cast<int32_t>(int64_t{page.cx} * i / kSteps),
                     static_cast<int32_t>(int64_t{page.cy} * j / kSteps));
    // The corners of every block's first day, where rounding would show.
    for (int b = 0; b < g.BlockCount(); ++b) {
        const PageRect cell = g.DayCell(g.Block(b), 1);
        CheckHit(painter, g, cell.left, cell.top);
        CheckHit(painter, g, cell.right - 1, cell.bottom - 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTavuCalendarDoc doc;
    doc.SetStartDate(LocalMidnight(2024, 1, 1));
    CalendarContent content = doc.Content();
    std::string error;
    if (!ReadCalendarFile(std::span<const uint8_t>(data, size), content, error))
        return 0;
    // As an open takes a file over: the stored orientation goes to the printer.
    doc.LoadContent(std::move(content));
    PaintAndHitTest(doc, false);

    // The last byte picks the moves, so that the fuzzer reaches both ends of the years.
    const uint8_t moves = size ? data[size - 1] : 0;
    for (int i = 0; i < 4; ++i) {
        switch ((moves >> (2 * i)) & 3) {
        case 0:
            doc.GoNextMonth();
            break;
        case 1:
            doc.GoPreviousMonth();
            break;
        case 2:
            while (doc.GoNextYear()) {
            }
            break;
        default:
            while (doc.GoPreviousYear()) {
            }
            break;
        }
    }
    PaintAndHitTest(doc, true);
    return 0;
}
