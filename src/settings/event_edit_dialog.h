// The dialog that sets one special day's month, day and title.
#pragma once

#include <QDialog>

class QComboBox;
class CImeEdit;

class CEventEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit CEventEditDialog(QWidget* parent = nullptr);

    // Set before exec(), read after Accepted. `date` is a DateKey (month << 8 | day).
    QString title;
    int date = 257;

    int exec() override;
    // Confirms: beeps and focuses the first missing field (title, month, day) instead.
    void accept() override;

    QComboBox* MonthList() const { return monthList_; }
    QComboBox* DayList() const { return dayList_; }
    CImeEdit* TitleEdit() const { return titleEdit_; }

    // Entries have no year, so February always has 29 days.
    static int DaysOfMonth(int month);

private:
    void initDialog();
    void onMonthChanged();
    void FillDays(int month, int selectIndex);

    QComboBox* monthList_;
    QComboBox* dayList_;
    CImeEdit* titleEdit_;
    bool initializing_ = false;
};
