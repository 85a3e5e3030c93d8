// The calendar's undo history: every change that a save would store is one step on a QUndoStack
// kept beside the document. A step changes the document only through its edit methods; the
// document's modified mark follows the stack's clean state.
//
// To make a change undoable, push it as a named edit:
//
//     history.Push(QStringLiteral("予定の読み込み"), [&](CTavuCalendarDoc& doc) {
//         doc.ReplaceLists(imported, doc.UserHolidays());
//     });
//
// The step records what the calendar stores before and after the edit, so undo and redo give it
// back byte for byte; an edit that changed nothing leaves no step. The menu reads
// "元に戻す: <name>" for it.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "document/tavu_calendar_doc.h"

class CEditHistory : public QObject, public IDocumentObserver {
    Q_OBJECT
public:
    // What a step gives back besides the stored content.
    enum class Scope {
        kContent,   // the stored content; the year shown, the zoom and the screen switches stay
        kPageStart, // as kContent, and the year shown with the first month (navigation)
    };
    using Edit = std::function<void(CTavuCalendarDoc&)>;

    explicit CEditHistory(CTavuCalendarDoc& doc, QObject* parent = nullptr);
    ~CEditHistory() override;

    // Runs `edit` on the document as the step `name`. True when it changed what is stored (a step
    // was recorded).
    bool Push(const QString& name, const Edit& edit, Scope scope = Scope::kContent);
    // A new, opened or restored calendar: no history. The modified mark stays as it is; a
    // modified calendar has no clean state until it is saved.
    void Clear();

    QUndoStack& Stack() { return stack_; }
    const QUndoStack& Stack() const { return stack_; }

    void onDocumentUpdate(CTavuCalendarDoc&, UpdateHint) override {}
    void onModifiedChanged(CTavuCalendarDoc& doc) override;

signals:
    // Whenever the steps to undo or redo change (the edit menu's texts follow).
    void changed();

private:
    CTavuCalendarDoc& doc_;
    QUndoStack stack_;
};
