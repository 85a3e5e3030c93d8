// The dialog of "iCalendar の読み込み...": what a file would add, line by line with a check box,
// which list it goes to, and what happens where a date already has a record. It changes nothing
// itself; the caller merges what it answers.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ical/ical_import.h"
#include "ical/import_merge.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// What the user chose: which days (by index into the import), the list for days whose file did
// not say, and the choice at conflicts.
struct IcalImportChoice {
    std::vector<bool> chosen;
    SpecialDayKind as = SpecialDayKind::kEvent;
    ConflictChoice conflict = ConflictChoice::kKeep;
};

class CIcalImportDialog : public QDialog {
    Q_OBJECT
public:
    // `events` and `userHolidays` are the calendar's lists, to show the conflicts; they must
    // outlive the dialog. `source` names the file, `window` the twelve months.
    CIcalImportDialog(const IcalImport& import, const SpecialDayMap& events,
                      const SpecialDayMap& userHolidays, const QString& source,
                      const MonthWindow& window, QWidget* parent = nullptr);

    IcalImportChoice Choice() const;

    // The column of each line's list and of the record already on its date.
    enum Column { kDateColumn, kTitleColumn, kRepeatColumn, kListColumn, kExistingColumn };

private:
    void Refresh();
    void FillLines(const MonthWindow& window);
    std::vector<bool> Chosen() const;

    const IcalImport& import_;
    const SpecialDayMap& events_;
    const SpecialDayMap& userHolidays_;
    QTreeWidget* lines_ = nullptr;
    QButtonGroup* kind_ = nullptr;
    QButtonGroup* conflict_ = nullptr;
    QGroupBox* conflictBox_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool filling_ = false;
};
