// The pointer on the real view: the date under it in the status bar, and Shift-clicks that toggle
// user holidays. Events are real mouse events at window pixels, found through the zoom mapping.
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "app/command_ids.h"
#include "app_fixture.h"
#include "page/page_painter.h"
#include "support/doc_content.h"
#include "text/local_time.h"

namespace {

constexpr int kZoom100 = cmd::kZoom100, kZoom50 = cmd::kZoom50;

QPoint Centre(const PageRect& r) {
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

class PointerTest : public AppTest {
protected:
    CPageGeometry Geometry() const { return CPagePainter(doc()).Geometry(); }

    // The window pixel over a page point, the view scrolled so that it is inside the window.
    QPoint ToWindow(QPoint page) {
        QPoint p = page;
        view()->logicalToDevice(&p, 1);
        QScrollBar* h = view()->horizontalScrollBar();
        QScrollBar* v = view()->verticalScrollBar();
        const QRect client = view()->viewport()->rect();
        if (!client.contains(p)) {
            h->setValue(h->value() + p.x() - client.width() / 2);
            v->setValue(v->value() + p.y() - client.height() / 2);
            p = page;
            view()->logicalToDevice(&p, 1);
        }
        EXPECT_TRUE(client.contains(p)) << p.x() << "," << p.y();
        return p;
    }
    QPoint CellCentre(int blockIndex, int day) {
        const CPageGeometry g = Geometry();
        return ToWindow(Centre(g.DayCell(g.Block(blockIndex), day)));
    }
    QPoint MonthTitle(int blockIndex) {
        const CPageGeometry g = Geometry();
        return ToWindow(Centre(g.MonthTitleBand(g.Block(blockIndex).rect)));
    }
    void MoveTo(QPoint p) { QTest::mouseMove(view()->viewport(), p); }
    void ShiftClick(QPoint p, Qt::KeyboardModifiers mods = Qt::ShiftModifier) {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, mods, p);
    }
    QString Pane() const { return frame()->DatePane()->text(); }
};

// A text with a character no installed face has (an Egyptian hieroglyph) is named in the status
// bar once the page is drawn; the texts every face draws say nothing.
TEST_F(PointerTest, ATextNoInstalledFaceCanDrawIsNamedInTheStatusBar) {
    SetPage(2024, 0, 4, 3);
    view()->viewport()->repaint();
    EXPECT_FALSE(Pane().contains("フォント")) << Pane().toStdString();
    ChangeContent(doc(), [](CalendarContent& c) {
        c.events.Insert(CSpecialDay(0, 1, 15, "\U00013000の日"));
    });
    view()->viewport()->repaint();
    // The event list's line names it (its date and title are one drawn text).
    EXPECT_TRUE(Pane().contains(QString::fromUtf8("\U00013000の日」"))) << Pane().toStdString();
}

TEST_F(PointerTest, HoverNamesTheHolidaysAndTheEventAtTwoZooms) {
    ChangeContent(doc(),
                  [](CalendarContent& c) { c.events.Insert(CSpecialDay(0, 5, 5, "子供の日")); });
    for (int zoom : {kZoom100, kZoom50}) {
        SCOPED_TRACE(zoom);
        action(zoom)->trigger();
        SetPage(2024, 0, 4, 3);
        MoveTo(CellCentre(4, 6)); // block 4 is May
        EXPECT_EQ(Pane(), "5/6 - 振替休日");
        MoveTo(CellCentre(4, 5));
        EXPECT_EQ(Pane(), "5/5 - こどもの日 / 子供の日");
        EXPECT_EQ(view()->StatusText(), "5/5 - こどもの日 / 子供の日");
        MoveTo(CellCentre(4, 7));
        EXPECT_EQ(Pane(), "5/7");
        // Between the dates of the page the last one stays: the month title.
        MoveTo(CellCentre(3, 30));
        EXPECT_EQ(Pane(), "4/30");
        MoveTo(MonthTitle(3));
        EXPECT_EQ(Pane(), "4/30");
    }
    EXPECT_FALSE(doc().IsModified());
}

// Off the paper, or out of the window, the status bar no longer names a date.
TEST_F(PointerTest, LeavingThePageClearsTheDate) {
    action(cmd::kZoomFit)->trigger();
    SetPage(2024, 0, 4, 3);
    MoveTo(CellCentre(4, 5));
    ASSERT_EQ(Pane(), "5/5 - こどもの日");
    QPoint corner(0, 0);
    view()->logicalToDevice(&corner, 1);
    const QPoint grey = corner - QPoint(3, 3); // the fitted page keeps room around it
    ASSERT_TRUE(view()->viewport()->rect().contains(grey));
    MoveTo(grey);
    EXPECT_EQ(Pane(), "");

    MoveTo(CellCentre(4, 5));
    ASSERT_EQ(Pane(), "5/5 - こどもの日");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view()->viewport(), &leave);
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(view()->StatusText(), "");
}

// A date's tooltip lists its names, one a line; a date without any has none.
TEST_F(PointerTest, ADatesTooltipNamesItsHolidaysAndEvent) {
    ChangeContent(doc(), [](CalendarContent& c) {
        c.events.Insert(CSpecialDay(0, 5, 5, "子供の日"));
        c.events.Insert(CSpecialDay(0, 5, 8, "遠足"));
    });
    action(kZoom50)->trigger();
    SetPage(2024, 0, 4, 3);
    const struct {
        int day;
        const char* tip;
    } cases[] = {{7, ""}, {5, "こどもの日\n子供の日"}, {8, "遠足"}, {6, "振替休日"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const QPoint p = CellCentre(4, c.day);
        QHelpEvent help(QEvent::ToolTip, p, view()->viewport()->mapToGlobal(p));
        QApplication::sendEvent(view()->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
    }
}

TEST_F(PointerTest, HoverOnAFiscalPageNamesTheHolidaysOfTheNextYearsMonths) {
    SetPage(2027, 3, 4, 3);    // April 2027 to March 2028
    MoveTo(CellCentre(9, 10)); // block 9 is January 2028: its second Monday is the 10th
    EXPECT_EQ(Pane(), "1/10 - 成人の日");
    MoveTo(CellCentre(9, 11));
    EXPECT_EQ(Pane(), "1/11");
    MoveTo(CellCentre(11, 20)); // March 2028: the equinox falls on the 20th
    EXPECT_EQ(Pane(), "3/20 - 春分の日");
    MoveTo(CellCentre(0, 29));
    EXPECT_EQ(Pane(), "4/29 - 昭和の日");
}

TEST_F(PointerTest, LastBlockOfTwelveByTwelve) {
    for (int zoom : {kZoom100, kZoom50}) {
        SCOPED_TRACE(zoom);
        action(zoom)->trigger();
        SetPage(2000, 5, 12, 12); // the last block is k = 148: May 2012
        MoveTo(CellCentre(143, 24));
        EXPECT_EQ(Pane(), "5/24");
        SetPage(2000, 0, 12, 12); // k = 143: December 2011
        MoveTo(CellCentre(143, 24));
        EXPECT_EQ(Pane(), "12/24");
    }
    // Block row 3, column 0 of an April page of 3 columns (k = 3 + 9 = 12) is in the following
    // year: its January.
    SetPage(2000, 3, 4, 3);
    const CPageGeometry g = Geometry();
    EXPECT_EQ(g.Block(9).year, 2001);
    EXPECT_EQ(g.Block(9).month, 1);
    MoveTo(CellCentre(9, 2));
    EXPECT_EQ(Pane(), "1/2");
}

TEST_F(PointerTest, ShiftClickAddsThenRemovesAUserHoliday) {
    for (int zoom : {kZoom100, kZoom50}) {
        SCOPED_TRACE(zoom);
        action(zoom)->trigger();
        SetPage(2000, 5, 12, 12);
        ShiftClick(CellCentre(143, 24));
        const CSpecialDay* added = doc().UserHolidays().Find(MakeDateKey(5, 24));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->title, "USER設定休日");
        EXPECT_EQ(added->year, 0);
        EXPECT_EQ(added->month, 5);
        EXPECT_EQ(added->day, 24);
        EXPECT_EQ(doc().UserHolidays().GetCount(), 1);
        EXPECT_TRUE(doc().IsModified());
        EXPECT_TRUE(frame()->isWindowModified());

        doc().SetModifiedFlag(false);
        ShiftClick(CellCentre(143, 24));
        EXPECT_TRUE(doc().UserHolidays().IsEmpty());
        EXPECT_TRUE(doc().IsModified());
        doc().SetModifiedFlag(false);
    }
}

TEST_F(PointerTest, OnlyShiftClicksOnDatesChangeTheCalendar) {
    action(kZoom100)->trigger();
    SetPage(2024, 0, 4, 3);
    ShiftClick(CellCentre(0, 10), Qt::NoModifier);
    ShiftClick(CellCentre(0, 10), Qt::ControlModifier);
    ShiftClick(MonthTitle(0));
    ShiftClick(QPoint(1, 1));
    QTest::mouseClick(view()->viewport(), Qt::RightButton, Qt::ShiftModifier, CellCentre(0, 10));
    EXPECT_TRUE(doc().UserHolidays().IsEmpty());
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(PointerTest, OneHolidayColoursBothJanuaries) {
    action(kZoom50)->trigger();
    SetPage(2025, 0, 5, 3); // January 2025 in block 0, January 2026 in block 12
    // 20 January is a working day in both years.
    const QPoint first = CellCentre(0, 20);
    const CPageGeometry g = Geometry();
    auto cellImage = [&](int block) {
        const PageRect cell = g.DayCell(g.Block(block), 20);
        QPoint corners[2] = {{cell.left, cell.top}, {cell.right, cell.bottom}};
        view()->logicalToDevice(corners, 2);
        return view()->viewport()->grab(QRect(corners[0], corners[1])).toImage();
    };
    const QImage before0 = cellImage(0), before12 = cellImage(12);
    ShiftClick(first);
    EXPECT_EQ(doc().UserHolidays().GetCount(), 1);
    EXPECT_NE(cellImage(0), before0);
    EXPECT_NE(cellImage(12), before12);
}

TEST_F(PointerTest, CrampedGridGivesNoDate) {
    action(kZoom100)->trigger();
    SetPage(2024, 0, 12, 1);
    const int32_t roomPerBlock = Geometry().availH / 12;
    // Days less than six units high, and bands higher than the room of a block.
    for (int32_t daysRoom : {5, -400}) {
        SCOPED_TRACE(daysRoom);
        ChangeSettings(doc(), [&](CalendarSettings& s) {
            s.monthHeight = roomPerBlock - doc().Settings().weekdayHeight - daysRoom;
        });
        view()->showFirstPage();
        const CPageGeometry g = Geometry();
        ASSERT_LE(g.cellH, 0);
        // Sweeping the first blocks with the pointer, Shift held, finds no date anywhere.
        const PageRect first = g.Block(0).rect;
        for (int32_t y = first.top; y < first.top + 3 * roomPerBlock; y += 20) {
            const QPoint p = ToWindow({first.left + first.Width() / 2, y});
            MoveTo(p);
            ShiftClick(p);
        }
        EXPECT_EQ(Pane(), "");
        EXPECT_TRUE(doc().UserHolidays().IsEmpty());
    }
}

} // namespace
