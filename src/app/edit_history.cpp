// The calendar's undo history.
#include "app/edit_history.h"

#include <QUndoCommand>

namespace {

// What the screen shows rather than what the user edits: a step never takes it back.
void KeepViewState(CalendarSettings& s, const CalendarSettings& current, bool keepPageStart) {
    if (keepPageStart)
        s.startDate = current.startDate;
    s.zoomPercent = current.zoomPercent;
    s.showGrid = current.showGrid;
    s.showPrinterMargins = current.showPrinterMargins;
}

// One change of the calendar: the content before and after it. Undo and redo bring the document
// to one of the two through the smallest edit that does it.
class CContentStep : public QUndoCommand {
public:
    CContentStep(CTavuCalendarDoc& doc, const QString& name, CEditHistory::Edit edit,
                 CEditHistory::Scope scope)
        : QUndoCommand(name), doc_(doc), edit_(std::move(edit)), scope_(scope),
          before_(doc.Content()) {}

    void redo() override {
        if (edit_) {
            // The first time the edit itself runs; afterwards its result is given back.
            CEditHistory::Edit edit = std::move(edit_);
            edit_ = nullptr;
            edit(doc_);
            after_ = doc_.Content();
            setObsolete(Stored(before_) == Stored(after_));
            return;
        }
        Restore(after_);
    }
    void undo() override { Restore(before_); }

private:
    // What the step is about: what a save would write (and, for navigation, the page's start),
    // without the screen's switches.
    CalendarContent Stored(CalendarContent c) const {
        CalendarSettings cleared{};
        KeepViewState(c.settings, cleared, scope_ != CEditHistory::Scope::kPageStart);
        return c;
    }

    void Restore(CalendarContent target) {
        const CalendarSettings& current = doc_.Settings();
        KeepViewState(target.settings, current, scope_ != CEditHistory::Scope::kPageStart);
        // What a source gave is no step of the history: undo and redo keep the newer fetch.
        KeepNewerFetches(target.settings.sources, current.sources);
        CalendarSettings onlyStart = current;
        onlyStart.startMonth = target.settings.startMonth;
        onlyStart.startDate = target.settings.startDate;
        const bool listsSame =
            target.events == doc_.Events() && target.userHolidays == doc_.UserHolidays();
        if (target.settings == current) {
            if (!listsSame)
                doc_.ReplaceLists(std::move(target.events), std::move(target.userHolidays));
        } else if (target.settings == onlyStart && listsSame) {
            doc_.SetPageStart(target.settings.startMonth, target.settings.startDate);
        } else {
            doc_.ApplyContent(std::move(target));
        }
    }

    CTavuCalendarDoc& doc_;
    CEditHistory::Edit edit_;
    CEditHistory::Scope scope_;
    CalendarContent before_;
    CalendarContent after_;
};

} // namespace

CEditHistory::CEditHistory(CTavuCalendarDoc& doc, QObject* parent)
    : QObject(parent), doc_(doc), stack_(this) {
    connect(&stack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { doc_.SetModifiedFlag(!clean); });
    connect(&stack_, &QUndoStack::indexChanged, this, &CEditHistory::changed);
    connect(&stack_, &QUndoStack::cleanChanged, this, &CEditHistory::changed);
    doc_.AddObserver(this);
}

CEditHistory::~CEditHistory() {
    doc_.RemoveObserver(this);
}

bool CEditHistory::Push(const QString& name, const Edit& edit, Scope scope) {
    const int count = stack_.count();
    const int index = stack_.index();
    const bool wasModified = doc_.IsModified();
    stack_.push(new CContentStep(doc_, name, edit, scope));
    // An obsolete step (nothing changed) is dropped by the stack at once; the edit's own mark
    // goes with it.
    const bool recorded = stack_.count() != count || stack_.index() != index;
    if (recorded)
        emit changed();
    else
        doc_.SetModifiedFlag(wasModified);
    return recorded;
}

void CEditHistory::Clear() {
    // The calendar keeps its own mark: a restored recovery copy stays modified.
    const bool modified = doc_.IsModified();
    stack_.clear();
    // A calendar that differs from its file has no clean state until it is saved: a step taken
    // back must not mark it unmodified.
    if (modified)
        stack_.resetClean();
    doc_.SetModifiedFlag(modified);
    emit changed();
}

void CEditHistory::onModifiedChanged(CTavuCalendarDoc& doc) {
    // Saved: the calendar as it is now is the clean state.
    if (!doc.IsModified() && !stack_.isClean())
        stack_.setClean();
}
