// The dialog that sets one special day's month, day and title and, for an event, whether it is
// of one year only, the days it covers, its category and its own colours.
#pragma once

#include <QDialog>
#include <vector>

#include "document/calendar_settings.h"
#include "document/special_day.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QWidget;
class CColorSwatch;
class CImeEdit;

class CEventEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit CEventEditDialog(QWidget* parent = nullptr);

    // Set before exec(), read after Accepted. `date` is a DateKey (month << 8 | day).
    QString title;
    int date = 257;
    // The event's further fields; `categories` names the calendar's. Without ShowEventFields
    // the dialog edits a user holiday's month, day and title only.
    int year = 2026;
    bool once = false;
    int spanDays = 1;
    int category = -1;
    bool ownColors = false;
    COLORREF textColor = 0x0000FF, backColor = 0xFFFFFF;
    std::vector<EventCategory> categories;
    void ShowEventFields(bool show) { eventFields_ = show; }
    // The event fields from a record (`year` offered where the record is of every year), and
    // back into one after Accepted.
    void SetEventFields(const CSpecialDay& record, int year);
    void ApplyEventFields(CSpecialDay& record) const;

    int exec() override;
    // Confirms: beeps and focuses the first missing field (title, month, day) instead.
    void accept() override;

    QComboBox* MonthList() const { return monthList_; }
    QComboBox* DayList() const { return dayList_; }
    CImeEdit* TitleEdit() const { return titleEdit_; }
    QCheckBox* OnceBox() const { return onceBox_; }
    QSpinBox* YearBox() const { return yearBox_; }
    QSpinBox* SpanBox() const { return spanBox_; }
    QComboBox* CategoryList() const { return categoryList_; }
    QCheckBox* OwnColorsBox() const { return ownColorsBox_; }

    // Entries have no year, so February always has 29 days.
    static int DaysOfMonth(int month);

private:
    void initDialog();
    void onMonthChanged();
    void FillDays(int month, int selectIndex);

    QComboBox* monthList_;
    QComboBox* dayList_;
    CImeEdit* titleEdit_;
    QWidget* eventBox_;
    QCheckBox* onceBox_;
    QSpinBox* yearBox_;
    QSpinBox* spanBox_;
    QComboBox* categoryList_;
    QCheckBox* ownColorsBox_;
    CColorSwatch* textSwatch_;
    CColorSwatch* backSwatch_;
    bool eventFields_ = false;
    bool initializing_ = false;
};
