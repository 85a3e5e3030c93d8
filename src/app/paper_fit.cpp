/*
 * Turns a change of paper into one undoable scaling step: two early returns leave the calendar
 * alone, and otherwise a callback given to the history scales its content.
 */
#include "app/paper_fit.h"

#include <QCoreApplication>
#include <cmath>

#include "app/edit_history.h"
#include "document/paper_scaling.h"
#include "document/tavu_calendar_doc.h"
#include "view/user_prompts.h"

bool OfferPaperFit(CEditHistory& history, IUserPrompts& prompts, QWidget* parent, PageSize from,
                   PageSize to) {
    if (!OffersPaperScaling(from, to))
        return false;
    const double ratio = PaperScale(from, to);
    // A ratio of 0.7071 is shown as 71 %, while the scaling below uses the unrounded value.
    if (!prompts.AskYesNo(parent, QCoreApplication::translate(
                                      "App", "用紙の大きさが変わりました。デザイン (余白、帯、"
                                             "一覧、文字) を用紙に合わせて %1 % に拡大・縮小"
                                             "しますか?")
                                      .arg(std::lround(ratio * 100))))
        return false;
    return history.Push(QCoreApplication::translate("App", "用紙に合わせる"),
                        [ratio](CTavuCalendarDoc& doc) {
                            // Works on a copy, which reaches the document only if ScaleDesign
                            // returns true.
                            CalendarContent content = doc.Content();
                            if (ScaleDesign(content.settings, ratio))
                                doc.ApplyContent(std::move(content));
                        });
}
