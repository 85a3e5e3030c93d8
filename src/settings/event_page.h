// The page of one special-day list (events or user holidays): a list sorted by date or title,
// and adding, editing and deleting entries through the event edit dialog.
#pragma once

#include <QDialog>
#include <vector>

#include "document/special_day.h"
#include "settings/settings_page.h"

class QPushButton;
class CReportListCtrl;

class CEventPage : public CSettingsPage {
    Q_OBJECT
public:
    // An empty caption is the events page's own, "イベント登録".
    explicit CEventPage(const QString& caption = QString(), QWidget* parent = nullptr);

    // The page's copy of one document list.
    SpecialDayMap entries;
    // The events' page: its dialog sets one year or every year, the days, the category and the
    // colours, from `categories`.
    bool eventFields = false;
    std::vector<EventCategory> categories;

    ExchangeResult SaveControls() override;
    // The list was filled when the sheet opened and follows every change since; showing the page
    // again keeps its rows, order and selection.
    void activatePage() override {}

    // Rebuilds the rows from the entries, in date order.
    void RefreshList();
    // 0: by date (month, then day); 1: by title, by the bytes of its code page 932 form.
    void SortByColumn(int column);

    void onAdd();
    void onEdit();
    void onDelete();
    // The categories' list: add, rename, recolour and remove (records of a removed category
    // keep no category; the others keep theirs).
    void onCategories();
    QPushButton* CategoriesButton() const { return categoriesButton_; }

    CReportListCtrl* List() const { return list_; }
    QPushButton* AddButton() const { return addButton_; }
    QPushButton* EditButton() const { return editButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }

protected:
    void LoadControls() override;

private:
    void UpdateButtons();

    CReportListCtrl* list_;
    QPushButton *addButton_, *editButton_, *deleteButton_, *categoriesButton_;
};

class QListWidget;

// The list of a calendar's event categories, edited as a copy.
class CCategoryDialog : public QDialog {
    Q_OBJECT
public:
    CCategoryDialog(const std::vector<EventCategory>& categories, QWidget* parent = nullptr);
    const std::vector<EventCategory>& Categories() const { return categories_; }
    // For each category given at the start, its place in Categories(), or -1 when removed.
    std::vector<int> NewIndexes() const;
    QListWidget* List() const { return list_; }

private:
    void Fill();

    std::vector<EventCategory> categories_;
    std::vector<int> origin_; // each category's place at the start, -1 for an added one
    size_t originalCount_;
    QListWidget* list_;
};
