// The view's commands on the real window: navigation over 1900-2100 with its greying, this year,
// grid, outline, orientation, the settings dialog and the printer setup, by action and by key.
#include <QDialog>
#include <QLabel>
#include <QTest>

#include "app/command_handler.h"
#include "app/command_ids.h"
#include "app/edit_history.h"
#include "app_fixture.h"
#include "settings/layout_page.h"
#include "settings/preference_sheet.h"
#include "text/local_time.h"

namespace {

// Drives the view's commands through the main window's actions and keys, then compares the
// document, the view, the printer and the menu state with what each command should leave behind. A
// test puts the document on a known page, triggers a command and reads the result back. The
// distinction running through the tests is between what is stored and what is only shown: the
// first month and the orientation mark the document modified, while the shown year, the grid and
// the printer margins do not. Orientation also has to agree between document, printer and page
// size.
class ViewCommandsTest : public AppTest {
protected:
    // startMonth counts from 0, so {2037, 11} is December 2037. The defaulted comparison lets
    // EXPECT_EQ check year and month together.
    struct Page {
        int year, startMonth;
        bool operator==(const Page&) const = default;
    };
    // The two halves come from different places: the year is asked of the document itself, the
    // month is one of its settings.
    Page Shown() const { return {doc().StartYear(), doc().Settings().startMonth}; }
    bool Enabled(int id) const { return action(id)->isEnabled(); }
};

TEST_F(ViewCommandsTest, NavigationStaysWithin1900To2100) {
    struct Case {
        const char* what;
        Page from;
        int rows, columns;
        bool prevYear, prevMonth, nextMonth, nextYear; // enabled before the step
        int step;                                      // command carried out, 0 for none
        Page to;
    };
    const Case cases[] = {
        {"2099, 12 months from January: next year reaches 2100",
         {2099, 0},
         3,
         4,
         true,
         true,
         true,
         true,
         cmd::kNextYear,
         {2100, 0}},
        {"2099, 12 months from February still goes on",
         {2099, 1},
         3,
         4,
         true,
         true,
         true,
         true,
         cmd::kNextMonth,
         {2099, 2}},
        {"2100, 12 months from January: the end",
         {2100, 0},
         3,
         4,
         true,
         true,
         false,
         false,
         0,
         {2100, 0}},
        {"December 2100, one month: no next month",
         {2100, 11},
         1,
         1,
         true,
         true,
         false,
         false,
         0,
         {2100, 11}},
        {"1900 from June: previous month to May",
         {1900, 5},
         4,
         3,
         false,
         true,
         true,
         true,
         cmd::kPrevMonth,
         {1900, 4}},
        {"January 1900: nothing before", {1900, 0}, 4, 3, false, false, true, true, 0, {1900, 0}},
        {"previous month carries into the year",
         {2000, 0},
         4,
         3,
         true,
         true,
         true,
         true,
         cmd::kPrevMonth,
         {1999, 11}},
        {"next month carries into the year",
         {2000, 11},
         1,
         1,
         true,
         true,
         true,
         true,
         cmd::kNextMonth,
         {2001, 0}},
        {"previous year goes to January of the year before",
         {2000, 7},
         4,
         3,
         true,
         true,
         true,
         true,
         cmd::kPrevYear,
         {1999, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPage(c.from.year, c.from.startMonth, c.rows, c.columns);
        EXPECT_EQ(Enabled(cmd::kPrevYear), c.prevYear);
        EXPECT_EQ(Enabled(cmd::kPrevMonth), c.prevMonth);
        EXPECT_EQ(Enabled(cmd::kNextMonth), c.nextMonth);
        EXPECT_EQ(Enabled(cmd::kNextYear), c.nextYear);
        EXPECT_TRUE(Enabled(cmd::kThisYear));
        if (c.step)
            action(c.step)->trigger();
        EXPECT_EQ(Shown(), c.to);
        // The year shown is not stored; the first month is, and a step that moved it can be
        // undone and saved.
        const bool monthStep = c.step == cmd::kPrevMonth || c.step == cmd::kNextMonth;
        EXPECT_EQ(doc().IsModified(), monthStep && c.to.startMonth != c.from.startMonth);
        app->History().Clear();
        doc().SetModifiedFlag(false);
    }
    // After the step to 2100 both forward commands are greyed.
    SetPage(2099, 0, 3, 4);
    action(cmd::kNextYear)->trigger();
    EXPECT_FALSE(Enabled(cmd::kNextYear));
    EXPECT_FALSE(Enabled(cmd::kNextMonth));
}

TEST_F(ViewCommandsTest, GreyedCommandIsNotCarriedOut) {
    SetPage(2100, 0, 3, 4);
    ASSERT_FALSE(Enabled(cmd::kNextYear));
    // Even when the action was left enabled, the handler asks the update rule again.
    action(cmd::kNextYear)->setEnabled(true);
    action(cmd::kNextYear)->trigger();
    EXPECT_EQ(Shown(), (Page{2100, 0}));
    EXPECT_FALSE(app->Commands().onCommand(cmd::kNextMonth));
    EXPECT_EQ(Shown(), (Page{2100, 0}));

    // A page of one month in 2100 may still step forward by the rule; the document refuses the
    // year after 2100 (with a beep) and nothing changes.
    SetPage(2100, 0, 1, 1);
    ASSERT_TRUE(Enabled(cmd::kNextYear));
    action(cmd::kNextYear)->trigger();
    EXPECT_EQ(Shown(), (Page{2100, 0}));
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(ViewCommandsTest, KeysCarryOutEnabledCommandsOnly) {
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    view()->setFocus();
    action(cmd::kZoom400)->trigger(); // 400 %: the page scrolls
    SetPage(2099, 0, 3, 4);
    QTest::keyClick(view(), Qt::Key_PageDown);
    EXPECT_EQ(Shown(), (Page{2100, 0}));
    const int scrolled = view()->deviceScrollPosition().y;
    // Greyed now: the keys neither move the page nor scroll the view.
    QTest::keyClick(view(), Qt::Key_PageDown);
    QTest::keyClick(view(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Shown(), (Page{2100, 0}));
    EXPECT_EQ(view()->deviceScrollPosition().y, scrolled);

    QTest::keyClick(view(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Shown(), (Page{2099, 11}));
    QTest::keyClick(view(), Qt::Key_PageUp);
    EXPECT_EQ(Shown(), (Page{2098, 11}));
    QTest::keyClick(view(), Qt::Key_Home);
    EXPECT_EQ(Shown(), (Page{LocalDateOf(CurrentTime()).year, 11}));
    QTest::keyClick(view(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(doc().Settings().showGrid, 1);
    // Only the month step changed what is stored.
    EXPECT_EQ(app->History().Stack().count(), 1);
}

// The sheets of a calendar with a cover, through the keys of the window: the cover first, each
// command greyed at its end, and nothing stored.
TEST_F(ViewCommandsTest, TheKeysGoThroughTheCoverAndThePages) {
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    view()->setFocus();
    ChangeSettings(doc(), [](CalendarSettings& s) {
        s.rows = s.columns = 3;
        s.pageCount = 2;
        s.pictures.cover.enabled = 1;
    });
    frame()->UpdateCommandUI();
    doc().SetModifiedFlag(false);
    ASSERT_EQ(view()->Sheet(), 1);
    struct Step {
        Qt::Key key;
        int sheet;
        const char* pane;
        bool prev, next;
    };
    const Step steps[] = {
        {Qt::Key_PageUp, 0, "表紙", false, true},
        {Qt::Key_PageUp, 0, "表紙", false, true}, // greyed: stays
        {Qt::Key_PageDown, 1, "1 / 2 ページ", true, true},
        {Qt::Key_PageDown, 2, "2 / 2 ページ", true, false},
        {Qt::Key_PageDown, 2, "2 / 2 ページ", true, false},
    };
    for (const Step& step : steps) {
        QTest::keyClick(view(), step.key, Qt::AltModifier);
        SCOPED_TRACE(step.pane);
        EXPECT_EQ(view()->Sheet(), step.sheet);
        EXPECT_EQ(frame()->DatePane()->text(), QString::fromUtf8(step.pane));
        EXPECT_EQ(Enabled(cmd::kPrevSheet), step.prev);
        EXPECT_EQ(Enabled(cmd::kNextSheet), step.next);
    }
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(ViewCommandsTest, ThisYearKeepsTheFirstMonth) {
    SetPage(1990, 3, 4, 3);
    action(cmd::kThisYear)->trigger();
    EXPECT_EQ(Shown(), (Page{LocalDateOf(CurrentTime()).year, 3}));
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(ViewCommandsTest, GridAndOutlineToggleTheirChecksWithoutModifying) {
    for (int id : {cmd::kGrid, cmd::kPrinterMargins}) {
        SCOPED_TRACE(id);
        // A reference, so each later read sees the document's current value, while before is a
        // copy of the starting one. The checks therefore hold whether the switch starts on or off.
        const int32_t& flag =
            id == cmd::kGrid ? doc().Settings().showGrid : doc().Settings().showPrinterMargins;
        const int32_t before = flag;
        action(id)->trigger();
        EXPECT_EQ(flag, before ? 0 : 1);
        EXPECT_EQ(action(id)->isChecked(), flag != 0);
        action(id)->trigger();
        EXPECT_EQ(flag, before);
        EXPECT_EQ(action(id)->isChecked(), flag != 0);
        EXPECT_FALSE(doc().IsModified());
    }
}

TEST_F(ViewCommandsTest, OrientationToggledTwiceReturnsAndModifiesEachTime) {
    action(cmd::kZoom100)->trigger(); // 100 %
    ASSERT_EQ(doc().Settings().portrait, 1);
    EXPECT_EQ(action(cmd::kOrientation)->text(), "用紙方向 - 横(&R)");

    action(cmd::kOrientation)->trigger();
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_EQ(printer.GetPrinterOrientation(), kOrientLandscape);
    EXPECT_EQ(view()->totalLogical(), (PageSize{29700, 21000}));
    EXPECT_EQ(view()->totalDevice(), (DeviceSize{1122, 793})); // still 100 %
    EXPECT_TRUE(action(cmd::kZoom100)->isChecked());
    EXPECT_EQ(action(cmd::kOrientation)->text(), "用紙方向 - 縦(&R)");
    EXPECT_TRUE(doc().IsModified());

    doc().SetModifiedFlag(false);
    action(cmd::kOrientation)->trigger();
    EXPECT_EQ(doc().Settings().portrait, 1);
    EXPECT_EQ(view()->totalLogical(), (PageSize{21000, 29700}));
    EXPECT_EQ(view()->totalDevice(), (DeviceSize{793, 1122}));
    EXPECT_EQ(action(cmd::kOrientation)->text(), "用紙方向 - 横(&R)");
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(ViewCommandsTest, OrientationWithoutPrinterIsReportedAndChangesNothing) {
    printer.SetAvailable(false);
    action(cmd::kOrientation)->trigger();
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(doc().Settings().portrait, 1);
    EXPECT_EQ(view()->totalLogical(), (PageSize{21000, 29700}));
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(ViewCommandsTest, SettingsDialogCancelChangesNothingAndOkTakesItOver) {
    const CalendarContent before = doc().Content();
    AnswerNextModal<CPreferenceSheet>([](CPreferenceSheet& sheet) { sheet.reject(); });
    action(cmd::kSettings)->trigger();
    EXPECT_EQ(doc().Content(), before);
    EXPECT_FALSE(doc().IsModified());

    // A landscape page chosen in the dialog reaches the printer and the page size.
    AnswerNextModal<CPreferenceSheet>([](CPreferenceSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "カレンダーの設定");
        sheet.layoutPage->orientation = 1; // a page not opened keeps what it was given
        sheet.accept();
    });
    action(cmd::kSettings)->trigger();
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_EQ(printer.GetPrinterOrientation(), kOrientLandscape);
    EXPECT_EQ(view()->totalLogical(), (PageSize{29700, 21000}));
}

TEST_F(ViewCommandsTest, PrinterSetupTakesTheNewPaper) {
    // The user chose landscape in the printer setup.
    printer.ApplyPrinterOrientation(0);
    doc().PrinterChanged();
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_EQ(view()->totalLogical(), (PageSize{29700, 21000}));
}

} // namespace
