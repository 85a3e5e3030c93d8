// Keeps a recovery copy of the calendar while it has unsaved changes: written a few seconds
// after the last change, removed once the changes are saved or given up, and at a clean end.
#pragma once

#include <QObject>
#include <QTimer>

#include "document/tavu_calendar_doc.h"

class CRecoveryStore;

class CRecoveryWatcher : public QObject, public IDocumentObserver {
    Q_OBJECT
public:
    static constexpr int kDefaultDelayMs = 3000;

    CRecoveryWatcher(CTavuCalendarDoc& doc, CRecoveryStore& store, int delayMs = kDefaultDelayMs,
                     QObject* parent = nullptr);
    // A clean end: whatever was not saved was given up, so the copy goes.
    ~CRecoveryWatcher() override;

    // Writes the copy at once, when there are unsaved changes.
    void WriteNow();
    bool Pending() const { return timer_.isActive(); }

    void onDocumentUpdate(CTavuCalendarDoc& doc, UpdateHint hint) override;
    void onModifiedChanged(CTavuCalendarDoc& doc) override;

signals:
    // The first copy that could not be written: the message for the window, with the reason.
    void protectionOff(const QString& message);

private:
    void Changed();

    CTavuCalendarDoc& doc_;
    CRecoveryStore& store_;
    QTimer timer_;
    bool warned_ = false;
};
