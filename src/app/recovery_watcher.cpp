// The recovery copy follows the document's unsaved changes.
#include "app/recovery_watcher.h"

#include <QCoreApplication>

#include "app/recovery_store.h"
#include "document/calendar_file.h"
#include "render/path_text.h"

CRecoveryWatcher::CRecoveryWatcher(CTavuCalendarDoc& doc, CRecoveryStore& store, int delayMs,
                                   QObject* parent)
    : QObject(parent), doc_(doc), store_(store) {
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &CRecoveryWatcher::WriteNow);
    doc_.AddObserver(this);
    Changed();
}

CRecoveryWatcher::~CRecoveryWatcher() {
    doc_.RemoveObserver(this);
    store_.Remove();
}

void CRecoveryWatcher::WriteNow() {
    timer_.stop();
    if (!doc_.IsModified())
        return;
    std::string error;
    // A copy that cannot be written leaves the one before in place (or none).
    if (!store_.Write(WriteCalendarFile(doc_.Content()), doc_.GetPathName(), error) && !warned_) {
        // Said once: the user may go on working, but knowing that a crash would lose the work.
        warned_ = true;
        emit protectionOff(
            QCoreApplication::translate(
                "Recovery",
                "復元用のコピーを保存できないため、クラッシュに備えた保護は働いていません。"
                "作業はこまめに保存してください。\n\n%1")
                .arg(PathToQString(error)));
    }
}

void CRecoveryWatcher::onDocumentUpdate(CTavuCalendarDoc&, UpdateHint) {
    Changed();
}

void CRecoveryWatcher::onModifiedChanged(CTavuCalendarDoc&) {
    Changed();
}

void CRecoveryWatcher::Changed() {
    if (doc_.IsModified()) {
        timer_.start(); // again: a few seconds after the last change
    } else {
        // Saved, or replaced by a new or opened calendar after the question.
        timer_.stop();
        store_.Remove();
    }
}
