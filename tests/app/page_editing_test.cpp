// Editing events on the page of the real window: double-click, Enter and Delete on the selected
// date, the date's context menu, each change one undo step; Shift+click still toggles a holiday.
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/command_ids.h"
#include "app_fixture.h"
#include "page/name_block_painter.h"
#include "page/page_painter.h"
#include "settings/event_edit_dialog.h"
#include "settings/ime_edit.h"
#include "settings/name_block_page.h"
#include "settings/preference_sheet.h"
#include "support/answer_modal.h"
#include "support/doc_content.h"

namespace {

class PageEditingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        action(cmd::kZoom100)->trigger();
        SetPage(2027, 0, 4, 3);
    }
    // The window pixel at the middle of a day's cell, scrolled into sight.
    QPoint Cell(int blockIndex, int day) {
        const CPageGeometry g = CPagePainter(doc()).Geometry();
        const PageRect r = g.DayCell(g.Block(blockIndex), day);
        QPoint p(r.left + r.Width() / 2, r.top + r.Height() / 2);
        const QPoint page = p;
        view()->logicalToDevice(&p, 1);
        const QRect client = view()->viewport()->rect();
        if (!client.contains(p)) {
            QScrollBar* h = view()->horizontalScrollBar();
            QScrollBar* v = view()->verticalScrollBar();
            h->setValue(h->value() + p.x() - client.width() / 2);
            v->setValue(v->value() + p.y() - client.height() / 2);
            p = page;
            view()->logicalToDevice(&p, 1);
        }
        return p;
    }
    // Chooses the context menu's item whose text starts with `text` once the menu is open.
    void ChooseInNextMenu(const QString& text, QStringList* seen = nullptr) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, text, seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            timer->stop();
            timer->deleteLater();
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                if (seen)
                    seen->append(a->text());
                if (!pick && a->text().startsWith(text) && a->isEnabled())
                    pick = a;
            }
            if (pick) {
                menu->setActiveAction(pick);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            menu->close();
        });
        timer->start(10);
    }
};

TEST_F(PageEditingTest, DoubleClickAddsAOnceEventAndEnterEditsItAsOneStepEach) {
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& d) {
        EXPECT_TRUE(d.OnceBox()->isChecked()); // a date of the page means that year
        EXPECT_EQ(d.YearBox()->value(), 2027);
        d.TitleEdit()->setText(QStringLiteral("歯医者"));
        d.accept();
    });
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(2, 5));
    const CSpecialDay* e = doc().FindEvent(2027, 3, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->title, "歯医者");
    EXPECT_EQ(e->once, 1);
    EXPECT_EQ(doc().FindEvent(2028, 3, 5), nullptr);

    // Enter on the selected date edits the day's record: every year now, over three days.
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& d) {
        EXPECT_EQ(d.TitleEdit()->text(), QStringLiteral("歯医者"));
        d.OnceBox()->setChecked(false);
        d.SpanBox()->setValue(3);
        d.accept();
    });
    QTest::keyClick(view()->viewport(), Qt::Key_Return);
    e = doc().FindEvent(2030, 3, 7);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->once, 0);
    EXPECT_EQ(doc().Events().GetCount(), 1); // the record moved to its new key
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(doc().FindEvent(2030, 3, 5), nullptr);
    EXPECT_NE(doc().FindEvent(2027, 3, 5), nullptr);
    action(cmd::kEditUndo)->trigger();
    EXPECT_TRUE(doc().Events().IsEmpty());
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(PageEditingTest, DeleteAndTheContextMenuWorkOnTheDate) {
    ChangeContent(doc(),
                  [](CalendarContent& c) { c.events.Insert(CSpecialDay(2020, 1, 1, "初詣")); });
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(0, 1));
    ASSERT_TRUE(view()->SelectedDate());
    QTest::keyClick(view()->viewport(), Qt::Key_Delete);
    EXPECT_TRUE(doc().Events().IsEmpty());
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(doc().Events().GetCount(), 1);

    // The menu names the day and offers what can be done there.
    QStringList seen;
    ChooseInNextMenu(QStringLiteral("予定を削除"), &seen);
    QContextMenuEvent open(QContextMenuEvent::Mouse, Cell(0, 1),
                           view()->viewport()->mapToGlobal(Cell(0, 1)));
    QApplication::sendEvent(view()->viewport(), &open);
    EXPECT_TRUE(doc().Events().IsEmpty());
    EXPECT_TRUE(seen.contains(QStringLiteral("元日 / 初詣"))) << seen.join('|').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("ユーザー休日にする(&H)")));

    ChooseInNextMenu(QStringLiteral("ユーザー休日にする"));
    QContextMenuEvent again(QContextMenuEvent::Mouse, Cell(0, 12),
                            view()->viewport()->mapToGlobal(Cell(0, 12)));
    QApplication::sendEvent(view()->viewport(), &again);
    EXPECT_TRUE(doc().IsUserHoliday(2027, 1, 12));

    // Shift+click keeps toggling the holiday.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ShiftModifier, Cell(0, 12));
    EXPECT_FALSE(doc().IsUserHoliday(2027, 1, 12));
}

} // namespace

namespace {

// How many pixels of the view inside `box` (page units) are darker than the paper, with the box
// scrolled into sight.
int InkInView(CTavuCalendarView& view, const PageRect& box) {
    QPoint corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    view.logicalToDevice(corners, 2);
    QScrollBar* v = view.verticalScrollBar();
    v->setValue(v->value() + corners[0].y() - view.viewport()->height() / 4);
    corners[0] = {box.left, box.top};
    corners[1] = {box.right, box.bottom};
    view.logicalToDevice(corners, 2);
    QCoreApplication::processEvents();
    const QImage shot = view.viewport()->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    const QRect r = QRect(corners[0] * ratio, corners[1] * ratio).intersected(shot.rect());
    EXPECT_FALSE(r.isEmpty());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

} // namespace

// A name typed on the sheet's 名入れ page is on the page as soon as the sheet closes, and gone
// again with its one undo step.
TEST_F(PageEditingTest, TheNameBlockOfTheSheetShowsOnThePageAtOnce) {
    const PageRect box = NameBlockBox(doc().Settings(), doc().GetPaperSize());
    EXPECT_EQ(InkInView(*view(), box), 0);
    AnswerNextModal<CPreferenceSheet>([](CPreferenceSheet& sheet) {
        sheet.Tabs()->setCurrentWidget(sheet.nameBlockPage);
        sheet.nameBlockPage->LineEdit(0)->setText(QStringLiteral("株式会社 東海印刷"));
        sheet.nameBlockPage->LineEdit(1)->setText(QStringLiteral("TEL 052-000-0000"));
        sheet.OkButton()->click();
    });
    action(cmd::kSettings)->trigger();
    EXPECT_EQ(doc().Settings().nameBlock.lines[0].text, "株式会社 東海印刷");
    EXPECT_GT(InkInView(*view(), box), 100);
    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す: 名入れの設定(&U)");
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(InkInView(*view(), box), 0);
    EXPECT_FALSE(doc().Settings().nameBlock.HasText());
}
