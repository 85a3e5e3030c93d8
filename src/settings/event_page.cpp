#include "settings/event_page.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/event_days.h"
#include "render/qt_color.h"
#include "settings/event_edit_dialog.h"
#include "settings/report_list_ctrl.h"
#include "settings/settings_page.h"
#include "settings/settings_ui.h"
#include "text/cp932.h"

namespace {

// "03/05", a range "12/29〜12/31", and a record of one year with its year after it.
QString DateText(const CSpecialDay& record) {
    QString text = QString::fromStdString(EventDateText(record));
    if (record.once)
        text += QString::asprintf(" (%d)", record.year);
    return text;
}

} // namespace

CEventPage::CEventPage(const QString& caption, QWidget* parent)
    : CSettingsPage(caption.isEmpty() ? tr("イベント登録") : caption, parent) {
    auto* top = new QVBoxLayout(this);
    list_ = new CReportListCtrl(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->AddColumn(tr("日付"), 0);
    list_->AddColumn(tr("タイトル"), 1);
    list_->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    addButton_ = new QPushButton(tr("追加(&A)..."), this);
    editButton_ = new QPushButton(tr("修正(&E)..."), this);
    deleteButton_ = new QPushButton(tr("削除(&D)"), this);
    buttons->addWidget(addButton_);
    buttons->addWidget(editButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch(1);
    categoriesButton_ = new QPushButton(tr("分類(&K)..."), this);
    categoriesButton_->setVisible(false); // the events' page shows it
    buttons->addWidget(categoriesButton_);
    top->addLayout(buttons);

    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CEventPage::SortByColumn);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CEventPage::UpdateButtons);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { onEdit(); });
    connect(addButton_, &QPushButton::clicked, this, &CEventPage::onAdd);
    connect(editButton_, &QPushButton::clicked, this, &CEventPage::onEdit);
    connect(deleteButton_, &QPushButton::clicked, this, &CEventPage::onDelete);
    connect(categoriesButton_, &QPushButton::clicked, this, &CEventPage::onCategories);
    UpdateButtons();
}

void CEventPage::LoadControls() {
    categoriesButton_->setVisible(eventFields);
    RefreshList();
}

ExchangeResult CEventPage::SaveControls() {
    // Every change is stored in the entries as it is made.
    return std::nullopt;
}

void CEventPage::RefreshList() {
    list_->DeleteAllItems();
    int row = 0;
    entries.ForEach([&](DateKey key, const CSpecialDay& record) {
        list_->SetCellText(row, 0, DateText(record));
        list_->SetCellText(row, 1, QString::fromStdString(record.title));
        list_->SetItemData(row, key);
        ++row;
    });
    list_->FitColumns();
    SortByColumn(0);
}

void CEventPage::SortByColumn(int column) {
    struct Row {
        DateKey key;
        QString date, title;
        std::string titleBytes;
    };
    std::vector<Row> rows;
    for (int r = 0; r < list_->GetItemCount(); ++r) {
        DateKey key = list_->GetItemData(r);
        const CSpecialDay* record = entries.Find(key);
        rows.push_back({key, list_->CellText(r, 0), list_->CellText(r, 1),
                        record ? Utf8ToCp932(record->title).bytes : std::string()});
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (column == 1)
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            // std::string compares as unsigned bytes, as strcmp does.
            return a.titleBytes < b.titleBytes;
        });
    else
        // By month and day; on one date the yearly record first, then the years in order.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            const auto order = [](DateKey k) { return (k & 0xFFFF) << 16 | k >> 16; };
            return order(a.key) < order(b.key);
        });
    DateKey selected = 0;
    int current = list_->FirstSelected();
    if (current >= 0)
        selected = list_->GetItemData(current);
    list_->DeleteAllItems();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        list_->SetCellText(r, 0, rows[r].date);
        list_->SetCellText(r, 1, rows[r].title);
        list_->SetItemData(r, rows[r].key);
        if (current >= 0 && rows[r].key == selected)
            list_->SelectItems(r, true, true);
    }
    QApplication::restoreOverrideCursor();
    UpdateButtons();
}

void CEventPage::UpdateButtons() {
    bool selected = list_->FirstSelected() >= 0;
    editButton_->setEnabled(selected);
    deleteButton_->setEnabled(selected);
}

void CEventPage::onAdd() {
    CEventEditDialog dialog(this);
    dialog.date = MakeDateKey(1, 1);
    dialog.title.clear();
    CSpecialDay record;
    dialog.ShowEventFields(eventFields);
    dialog.categories = categories;
    dialog.SetEventFields(record, record.year);
    if (dialog.exec() != QDialog::Accepted)
        return;
    record.month = (dialog.date >> 8) & 0xFF;
    record.day = dialog.date & 0xFF;
    record.title = dialog.title.toStdString();
    if (eventFields)
        dialog.ApplyEventFields(record);
    entries.SetAt(record.Key(), record);
    SetModified();
    RefreshList();
}

void CEventPage::onEdit() {
    int row = list_->FirstSelected();
    CSpecialDay record;
    DateKey oldKey = row >= 0 ? list_->GetItemData(row) : 0;
    if (row < 0 || !entries.Lookup(oldKey, record)) {
        SettingsUi().Beep();
        return;
    }
    CEventEditDialog dialog(this);
    dialog.date = static_cast<int>(oldKey & 0xFFFF);
    dialog.title = QString::fromStdString(record.title);
    dialog.ShowEventFields(eventFields);
    dialog.categories = categories;
    dialog.SetEventFields(record, record.year);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The record keeps its year and colours; a changed date moves it rather than copying it.
    record.month = (dialog.date >> 8) & 0xFF;
    record.day = dialog.date & 0xFF;
    record.title = dialog.title.toStdString();
    if (eventFields)
        dialog.ApplyEventFields(record);
    const DateKey newKey = eventFields ? record.Key() : static_cast<DateKey>(dialog.date);
    if (newKey != oldKey)
        entries.RemoveKey(oldKey);
    entries.SetAt(newKey, record);
    RefreshList();
    SetModified();
}

void CEventPage::onDelete() {
    int row = list_->FirstSelected();
    if (row < 0) {
        SettingsUi().Beep();
        return;
    }
    entries.RemoveKey(list_->GetItemData(row));
    RefreshList();
    SetModified();
}

void CEventPage::onCategories() {
    CCategoryDialog dialog(categories, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Records follow their category to its new place; a removed one leaves its records plain.
    const std::vector<int> moved = dialog.NewIndexes();
    SpecialDayMap remapped;
    entries.ForEach([&](DateKey key, CSpecialDay r) {
        if (r.category >= 0)
            r.category = static_cast<size_t>(r.category) < moved.size()
                             ? moved[static_cast<size_t>(r.category)]
                             : -1;
        remapped.SetAt(key, r);
    });
    entries = std::move(remapped);
    categories = dialog.Categories();
    SetModified();
    RefreshList();
}

CCategoryDialog::CCategoryDialog(const std::vector<EventCategory>& categories, QWidget* parent)
    : QDialog(parent), categories_(categories), originalCount_(categories.size()) {
    setWindowTitle(tr("予定の分類"));
    for (size_t i = 0; i < categories_.size(); ++i)
        origin_.push_back(static_cast<int>(i));
    auto* top = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    top->addWidget(list_, 1);
    auto* buttonRow = new QHBoxLayout;
    auto* add = new QPushButton(tr("追加(&A)"), this);
    auto* remove = new QPushButton(tr("削除(&D)"), this);
    auto* text = new QPushButton(tr("文字色(&F)..."), this);
    auto* back = new QPushButton(tr("背景色(&B)..."), this);
    for (QPushButton* b : {add, remove, text, back})
        buttonRow->addWidget(b);
    top->addLayout(buttonRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] {
        if (categories_.size() >= kMaxCategories) {
            SettingsUi().Beep();
            return;
        }
        categories_.push_back({tr("新しい分類").toStdString(), 0x000000, 0xFFFFFF});
        origin_.push_back(-1);
        Fill();
        list_->setCurrentRow(list_->count() - 1);
        list_->editItem(list_->currentItem());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = list_->currentRow();
        if (row < 0) {
            SettingsUi().Beep();
            return;
        }
        categories_.erase(categories_.begin() + row);
        origin_.erase(origin_.begin() + row);
        Fill();
    });
    const auto recolour = [this](bool textColour) {
        const int row = list_->currentRow();
        if (row < 0) {
            SettingsUi().Beep();
            return;
        }
        EventCategory& c = categories_[static_cast<size_t>(row)];
        COLORREF& colour = textColour ? c.textColor : c.backColor;
        if (std::optional<QColor> chosen = SettingsUi().ChooseColor(this, ToQColor(colour)))
            colour = ToColorRef(*chosen);
        Fill();
        list_->setCurrentRow(row);
    };
    connect(text, &QPushButton::clicked, this, [recolour] { recolour(true); });
    connect(back, &QPushButton::clicked, this, [recolour] { recolour(false); });
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        if (row >= 0 && !item->text().isEmpty())
            categories_[static_cast<size_t>(row)].name = item->text().toStdString();
    });
    Fill();
}

void CCategoryDialog::Fill() {
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const EventCategory& c : categories_) {
        auto* item = new QListWidgetItem(QString::fromStdString(c.name), list_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setForeground(ToQColor(c.textColor));
        item->setBackground(ToQColor(c.backColor));
    }
}

std::vector<int> CCategoryDialog::NewIndexes() const {
    std::vector<int> moved(originalCount_, -1);
    for (size_t now = 0; now < origin_.size(); ++now)
        if (origin_[now] >= 0)
            moved[static_cast<size_t>(origin_[now])] = static_cast<int>(now);
    return moved;
}
