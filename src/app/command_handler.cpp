// The command handler.
#include "app/command_handler.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTranslator>
#include <QUndoStack>
#include <iterator>

#include <QMenu>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/edit_history.h"
#include "app/file_commands.h"
#include "app/paper_fit.h"
#include "document/tavu_calendar_doc.h"
#include "page/day_texts.h"
#include "print/calendar_print.h"
#include "settings/event_edit_dialog.h"
#include "view/page_clipboard.h"
#include "view/tavu_calendar_view.h"
#include "view/user_prompts.h"
#include "zoom/zoom_ladder.h"

using namespace cmd;

static_assert(std::size(kZoomCommands) == 10 && kZoomCommands[9].percent == ::kZoomFit);

namespace {

// Gives the undo stack's own actions this program's texts: the step's name with the access key
// of the language ("&Undo: Orientation", "元に戻す: 用紙方向(&U)"). QUndoStack asks for its texts
// in its own context whenever the step to undo or redo changes.
class CUndoTextTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QUndoStack") != 0)
            return {};
        if (qstrcmp(source, "Undo %1") == 0)
            return QCoreApplication::translate("Command", "元に戻す: %1(&U)");
        if (qstrcmp(source, "Redo %1") == 0)
            return QCoreApplication::translate("Command", "やり直し: %1(&R)");
        if (qstrcmp(source, "Undo") == 0)
            return MenuTextOf(*FindCommandInfo(kEditUndo));
        if (qstrcmp(source, "Redo") == 0)
            return MenuTextOf(*FindCommandInfo(kEditRedo));
        return {};
    }
};

// The actions of the undo stack, the undo and redo items.
QAction* StackAction(int id, QUndoStack* stack, QObject* parent) {
    if (!stack || (id != kEditUndo && id != kEditRedo))
        return nullptr;
    static CUndoTextTranslator undoTexts;
    // The last translator installed is asked first: before Qt's own, which has these texts too.
    QCoreApplication::removeTranslator(&undoTexts);
    QCoreApplication::installTranslator(&undoTexts);
    QAction* action =
        id == kEditUndo ? stack->createUndoAction(parent) : stack->createRedoAction(parent);
    const CommandInfo& info = *FindCommandInfo(id);
    // The tip names the step as the item does.
    auto tips = [action, &info](const QString& step) {
        const QString more = step.isEmpty() ? QString() : QStringLiteral(": ") + step;
        action->setStatusTip(StatusTipOf(info) + more);
        action->setToolTip(ToolTipOf(info) + more);
    };
    QObject::connect(stack,
                     id == kEditUndo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged,
                     action, tips);
    tips(id == kEditUndo ? stack->undoText() : stack->redoText());
    return action;
}

} // namespace

CCommandHandler::CCommandHandler(QUndoStack* undoStack, QObject* parent) : QObject(parent) {
    for (const CommandInfo& info : CommandTable()) {
        QAction* stackAction = StackAction(info.id, undoStack, this);
        auto* action = stackAction ? stackAction : new QAction(MenuTextOf(info), this);
        action->setObjectName(QStringLiteral("cmd%1").arg(info.id));
        action->setData(info.id);
        if (!stackAction) {
            action->setStatusTip(StatusTipOf(info));
            action->setToolTip(ToolTipOf(info));
        }
        // What context help (Shift+F1) says about a menu item or a button.
        action->setWhatsThis(StatusTipOf(info));
        action->setShortcuts(ShortcutsOf(info));
        if (*info.icon)
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(info.icon))));
        actions_.insert(info.id, action);
        const int id = info.id;
        // The window that owns the actions may go first.
        connect(action, &QObject::destroyed, this, [this, id] { actions_.remove(id); });
        if (stackAction) {
            // Enabled, named and run by the stack; what the step changed is shown after it.
            connect(action, &QAction::triggered, this, [this, id] {
                UpdateCommandUI();
                emit commandRun(id);
            });
            continue;
        }
        action->setEnabled(false); // until a command is added for it
        connect(action, &QAction::triggered, this, [this, id] { onCommand(id); });
    }
}

CCommandHandler::~CCommandHandler() = default;

void CCommandHandler::Add(int id, Run run, Update update) {
    commands_.insert(id, {std::move(run), std::move(update)});
    UpdateCommandUI();
}

CCmdUI CCommandHandler::QueryCommand(int id) const {
    CCmdUI ui;
    auto it = commands_.find(id);
    if (it == commands_.end()) {
        ui.enabled = false;
        return ui;
    }
    if (it->update)
        it->update(ui);
    return ui;
}

bool CCommandHandler::onCommand(int id) {
    auto it = commands_.find(id);
    // The rule is asked again: an action may have been left enabled.
    if (it == commands_.end() || !QueryCommand(id).enabled)
        return false;
    const Run run = it->run; // the command may add or replace commands
    run();
    UpdateCommandUI();
    emit commandRun(id);
    return true;
}

void CCommandHandler::UpdateCommandUI() {
    // Actions no command was added for are left to whoever manages them (the recent-file list)
    // or stay disabled as they were made.
    for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
        QAction* action = actions_.value(it.key());
        if (!action)
            continue;
        const CCmdUI ui = QueryCommand(it.key());
        action->setEnabled(ui.enabled);
        if (ui.checked) {
            action->setCheckable(true);
            action->setChecked(*ui.checked);
        }
        if (ui.text)
            action->setText(*ui.text);
        if (ui.statusTip)
            action->setStatusTip(*ui.statusTip);
        if (ui.toolTip)
            action->setToolTip(*ui.toolTip);
    }
}

void CCommandHandler::AddCalendarCommands(const CalendarParts& p) {
    CTavuCalendarDoc& doc = p.doc;
    CTavuCalendarView& view = p.view;
    CEditHistory& history = p.history;
    IUserPrompts& prompts = p.prompts;
    QWidget* window = p.window;

    // Zoom: a view switch, never a step.
    for (const ZoomCommand& z : kZoomCommands) {
        const int32_t percent = z.percent;
        Add(
            z.id, [&view, percent] { view.ApplyZoomSetting(percent, percent == ::kZoomFit); },
            [&doc, percent](CCmdUI& ui) { ui.checked = doc.GetZoomPercent() == percent; });
    }
    Add(
        kZoomIn, [&view] { view.ZoomIn(); },
        [&doc, &view](CCmdUI& ui) {
            ui.enabled = CanZoomIn(doc.GetZoomPercent(), view.FittedPercent());
        });
    Add(
        kZoomOut, [&view] { view.ZoomOut(); },
        [&doc, &view](CCmdUI& ui) {
            ui.enabled = CanZoomOut(doc.GetZoomPercent(), view.FittedPercent());
        });

    // The sheets the window goes through (the cover first): a view switch, never a step.
    Add(
        kPrevSheet, [&view] { view.PreviousSheet(); },
        [&view](CCmdUI& ui) { ui.enabled = view.Sheet() > 0; });
    Add(
        kNextSheet, [&view] { view.NextSheet(); },
        [&view](CCmdUI& ui) { ui.enabled = view.Sheet() + 1 < view.SheetCount(); });

    // Navigation. The year shown is not stored: a year step is no step of the history. A month
    // step changes the stored first month and can be undone.
    auto year = [&doc](bool (CTavuCalendarDoc::*step)()) {
        return [&doc, step] {
            // The update rules grey most refused steps; a page of few months can still reach
            // the end.
            if (!(doc.*step)())
                QApplication::beep();
        };
    };
    auto month = [&history](bool (CTavuCalendarDoc::*step)(), const QString& name) {
        return [&history, step, name] {
            bool moved = false;
            history.Push(
                name, [&](CTavuCalendarDoc& d) { moved = (d.*step)(); },
                CEditHistory::Scope::kPageStart);
            if (!moved)
                QApplication::beep();
        };
    };
    Add(kPrevYear, year(&CTavuCalendarDoc::GoPreviousYear),
        [&doc](CCmdUI& ui) { ui.enabled = doc.CanGoPreviousYear(); });
    Add(kPrevMonth,
        month(&CTavuCalendarDoc::GoPreviousMonth, QCoreApplication::translate("Command", "前月")),
        [&doc](CCmdUI& ui) { ui.enabled = doc.CanGoPreviousMonth(); });
    Add(kThisYear, [&doc] { doc.GoThisYear(); });
    Add(kNextMonth,
        month(&CTavuCalendarDoc::GoNextMonth, QCoreApplication::translate("Command", "翌月")),
        [&doc](CCmdUI& ui) { ui.enabled = doc.CanGoNext(); });
    Add(kNextYear, year(&CTavuCalendarDoc::GoNextYear),
        [&doc](CCmdUI& ui) { ui.enabled = doc.CanGoNext(); });

    // The screen's switches.
    Add(
        kGrid, [&doc] { doc.SetShowGrid(doc.Settings().showGrid == 0); },
        [&doc](CCmdUI& ui) { ui.checked = doc.Settings().showGrid != 0; });
    Add(
        kPrinterMargins,
        [&doc] { doc.SetShowPrinterMargins(doc.Settings().showPrinterMargins == 0); },
        [&doc](CCmdUI& ui) { ui.checked = doc.Settings().showPrinterMargins != 0; });

    // The item names the orientation that choosing it switches to.
    Add(
        kOrientation,
        [&doc, &history, &prompts, window] {
            const int32_t portrait = doc.Settings().portrait ? 0 : 1;
            bool applied = true;
            history.Push(QCoreApplication::translate("Command", "用紙方向"),
                         [&](CTavuCalendarDoc& d) { applied = d.SetOrientation(portrait); });
            if (!applied) // no printer: the orientation stays
                prompts.ShowError(window, NoPrinterMessage(doc.Printer().PrinterName()));
        },
        [&doc](CCmdUI& ui) {
            ui.text = doc.Settings().portrait
                          ? QCoreApplication::translate("Command", "用紙方向 - 横(&R)")
                          : QCoreApplication::translate("Command", "用紙方向 - 縦(&R)");
        });

    // Printing, on a job copied from the application's printer.
    QPrinter* printer = p.printer;
    auto canPrint = [printer](CCmdUI& ui) { ui.enabled = printer != nullptr; };
    const std::function<void()> beforeOutput = p.beforeOutput;
    Add(
        kFilePrint,
        [&doc, &history, &prompts, printer, window, beforeOutput] {
            if (beforeOutput)
                beforeOutput();
            RunPrintDialog(doc, *printer, window, prompts, [&](PageSize page, PageSize job) {
                return OfferPaperFit(history, prompts, window, page, job);
            });
        },
        canPrint);
    Add(
        kFilePrintPreview,
        [&doc, printer, window, beforeOutput] {
            if (beforeOutput)
                beforeOutput();
            RunPrintPreview(doc, *printer, window);
        },
        canPrint);

    // Undo and redo are the stack's own actions; the items whose state a step changes follow it.
    connect(&history, &CEditHistory::changed, this, &CCommandHandler::UpdateCommandUI);

    // The page as printed, for pasting elsewhere. Cut and Paste have nothing to work on.
    Add(kEditCopy, [&doc] { CopyPageToClipboard(doc); });

    connect(&view, &CTavuCalendarView::zoomChanged, this, &CCommandHandler::UpdateCommandUI);
    // Editing on the page: each change is one step.
    const auto editEvent = [&doc, &history, window](int y, int m, int d, bool fresh) {
        // A source's records are not the user's to edit: a day that has only those gets a new
        // record of the user's own.
        const CSpecialDay* existing = fresh ? nullptr : doc.FindUserEvent(y, m, d);
        CEventEditDialog dialog(window);
        dialog.ShowEventFields(true);
        dialog.categories = doc.Settings().categories;
        // A new record made on a date of the page is of that year; the dialog offers every year.
        CSpecialDay record = existing ? *existing : CSpecialDay(y, m, d, "");
        if (!existing) {
            record.once = 1;
            record.textColor = doc.Settings().eventTextColor;
            record.backColor = doc.Settings().eventBackColor;
        }
        dialog.title = QString::fromStdString(record.title);
        dialog.date = static_cast<int>(MakeDateKey(record.month, record.day));
        dialog.SetEventFields(record, y);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const std::optional<DateKey> oldKey =
            existing ? std::optional<DateKey>(existing->Key()) : std::nullopt;
        CSpecialDay edited = record;
        edited.title = dialog.title.toStdString();
        edited.month = (dialog.date >> 8) & 0xFF;
        edited.day = dialog.date & 0xFF;
        dialog.ApplyEventFields(edited);
        history.Push(existing ? QCoreApplication::translate("Command", "予定を編集")
                              : QCoreApplication::translate("Command", "予定を追加"),
                     [oldKey, edited](CTavuCalendarDoc& target) {
                         if (oldKey && *oldKey != edited.Key())
                             target.RemoveSpecialDay(SpecialList::kEvents, *oldKey);
                         CSpecialDay put = edited;
                         // A record already under the new key is not lost: the titles join.
                         const CSpecialDay* there = target.Events().Find(put.Key());
                         if (there && (!oldKey || *oldKey != put.Key()) &&
                             there->title != put.title)
                             put.title = there->title + "・" + put.title;
                         target.SetSpecialDay(SpecialList::kEvents, put);
                     });
    };
    const auto deleteEvent = [&doc, &history](int y, int m, int d) {
        const CSpecialDay* existing = doc.FindUserEvent(y, m, d);
        if (!existing) {
            QApplication::beep();
            return;
        }
        const DateKey key = existing->Key();
        history.Push(QCoreApplication::translate("Command", "予定を削除"),
                     [key](CTavuCalendarDoc& target) {
                         target.RemoveSpecialDay(SpecialList::kEvents, key);
                     });
    };
    connect(&view, &CTavuCalendarView::dateActivated, this,
            [editEvent](int y, int m, int d) { editEvent(y, m, d, false); });
    connect(&view, &CTavuCalendarView::dateDeleteRequested, this, deleteEvent);
    connect(&view, &CTavuCalendarView::dateContextMenuRequested, this,
            [&doc, &history, &view, editEvent, deleteEvent](int y, int m, int d, QPoint at) {
                QMenu menu(&view);
                menu.setObjectName(QStringLiteral("dateMenu"));
                const bool has = doc.FindUserEvent(y, m, d) != nullptr;
                QAction* add =
                    menu.addAction(QCoreApplication::translate("Command", "予定を追加(&A)"));
                QAction* edit =
                    menu.addAction(QCoreApplication::translate("Command", "予定を編集(&E)"));
                QAction* remove =
                    menu.addAction(QCoreApplication::translate("Command", "予定を削除(&D)"));
                edit->setEnabled(has);
                remove->setEnabled(has);
                menu.addSeparator();
                const bool holiday = doc.UserHolidays().FindDate(m, d) != nullptr;
                QAction* toggle = menu.addAction(
                    holiday ? QCoreApplication::translate("Command", "ユーザー休日を外す(&H)")
                            : QCoreApplication::translate("Command", "ユーザー休日にする(&H)"));
                // The day's names (holidays, events), to read.
                const std::string text = PointerText(doc, y, m, d);
                const size_t dash = text.find(" - ");
                if (dash != std::string::npos) {
                    menu.addSeparator();
                    QAction* names = menu.addAction(QString::fromStdString(text.substr(dash + 3)));
                    names->setEnabled(false);
                }
                QAction* chosen = menu.exec(at);
                if (chosen == add) {
                    editEvent(y, m, d, true);
                } else if (chosen == edit) {
                    editEvent(y, m, d, false);
                } else if (chosen == remove) {
                    deleteEvent(y, m, d);
                } else if (chosen == toggle) {
                    history.Push(
                        QCoreApplication::translate("Command", "ユーザー休日 %1/%2").arg(m).arg(d),
                        [m, d](CTavuCalendarDoc& target) { target.ToggleUserHoliday(m, d); });
                }
            });

    // A Shift-click on a date toggles its user holiday, as one step.
    connect(&view, &CTavuCalendarView::dateShiftClicked, this, [&history](int m, int d) {
        history.Push(QCoreApplication::translate("Command", "ユーザー休日 %1/%2").arg(m).arg(d),
                     [m, d](CTavuCalendarDoc& target) { target.ToggleUserHoliday(m, d); });
    });
}
