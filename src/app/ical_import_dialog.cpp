// The iCalendar import dialog.
#include "app/ical_import_dialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "document/event_days.h"
#include "text/date_text.h"

namespace {

// The helpers' texts belong to the dialog's translation context (spelt out for lupdate).

QString ListName(SpecialDayKind kind) {
    return kind == SpecialDayKind::kEvent
               ? QCoreApplication::translate("CIcalImportDialog", "イベント")
               : QCoreApplication::translate("CIcalImportDialog", "ユーザー休日");
}

QString DayText(const CSpecialDay& r) {
    if (!r.once) // a yearly record: its year (0, or the year a file of ours gave) is no date's
        return QCoreApplication::translate("CIcalImportDialog", "%1月%2日").arg(r.month).arg(r.day);
    static const char* const kWeekdays[] = {
        QT_TRANSLATE_NOOP("CIcalImportDialog", "日"), QT_TRANSLATE_NOOP("CIcalImportDialog", "月"),
        QT_TRANSLATE_NOOP("CIcalImportDialog", "火"), QT_TRANSLATE_NOOP("CIcalImportDialog", "水"),
        QT_TRANSLATE_NOOP("CIcalImportDialog", "木"), QT_TRANSLATE_NOOP("CIcalImportDialog", "金"),
        QT_TRANSLATE_NOOP("CIcalImportDialog", "土")};
    return QCoreApplication::translate("CIcalImportDialog", "%1年%2月%3日 (%4)")
        .arg(r.year)
        .arg(r.month)
        .arg(r.day)
        .arg(QCoreApplication::translate("CIcalImportDialog",
                                         kWeekdays[DayOfWeek(r.year, r.month, r.day)]));
}

// A range as its first and last day: "2026年12月20日 (日)〜2027年1月5日 (火)".
QString DateText(const CSpecialDay& r) {
    if (r.spanDays <= 1)
        return DayText(r);
    CSpecialDay last = r;
    LastDayOf(r, last.year, last.month, last.day);
    return QCoreApplication::translate("CIcalImportDialog", "%1〜%2")
        .arg(DayText(r), DayText(last));
}

QString WindowText(const MonthWindow& w) {
    const int lastMonth = (w.startMonth + 11) % 12 + 1;
    if (w.startMonth == 0)
        return QCoreApplication::translate("CIcalImportDialog", "%1年1月から12月まで").arg(w.year);
    return QCoreApplication::translate("CIcalImportDialog", "%1年%2月から%3年%4月まで")
        .arg(w.year)
        .arg(w.startMonth + 1)
        .arg(w.year + 1)
        .arg(lastMonth);
}

QRadioButton* AddRadio(QButtonGroup* group, QLayout* layout, const QString& text, int id,
                       const char* name) {
    auto* radio = new QRadioButton(text);
    radio->setObjectName(QString::fromLatin1(name));
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

} // namespace

CIcalImportDialog::CIcalImportDialog(const IcalImport& import, const SpecialDayMap& events,
                                     const SpecialDayMap& userHolidays, const QString& source,
                                     const MonthWindow& window, QWidget* parent)
    : QDialog(parent), import_(import), events_(events), userHolidays_(userHolidays) {
    setWindowTitle(tr("iCalendar の読み込み"));
    auto* layout = new QVBoxLayout(this);

    QString from = tr("「%1」").arg(QFileInfo(source).fileName());
    if (!import.calendarName.empty())
        from = tr("カレンダー「%1」(%2)")
                   .arg(QString::fromStdString(import.calendarName), QFileInfo(source).fileName());
    auto* header =
        new QLabel(tr("%1 の予定のうち、%2にかかるものです。読み込む行に印を付けてください。")
                       .arg(from, WindowText(window)));
    header->setWordWrap(true);
    layout->addWidget(header);

    lines_ = new QTreeWidget;
    lines_->setObjectName(QStringLiteral("lines"));
    lines_->setRootIsDecorated(false);
    lines_->setUniformRowHeights(true);
    lines_->setAlternatingRowColors(true);
    lines_->setHeaderLabels(
        {tr("日付"), tr("題名"), tr("繰り返し"), tr("読み込み先"), tr("重なる記録")});
    lines_->header()->setSectionResizeMode(kTitleColumn, QHeaderView::Stretch);
    lines_->header()->setStretchLastSection(false);
    layout->addWidget(lines_, 1);
    FillLines(window);

    auto* allRow = new QHBoxLayout;
    auto* all = new QPushButton(tr("すべて選ぶ(&A)"));
    auto* none = new QPushButton(tr("すべて外す(&N)"));
    all->setObjectName(QStringLiteral("selectAll"));
    none->setObjectName(QStringLiteral("selectNone"));
    all->setAutoDefault(false);
    none->setAutoDefault(false);
    auto checkAll = [this](Qt::CheckState state) {
        filling_ = true;
        for (int i = 0; i < lines_->topLevelItemCount(); ++i)
            lines_->topLevelItem(i)->setCheckState(kDateColumn, state);
        filling_ = false;
        Refresh();
    };
    connect(all, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    allRow->addWidget(all);
    allRow->addWidget(none);
    allRow->addStretch();
    layout->addLayout(allRow);

    auto* kindBox = new QGroupBox(tr("読み込み先 (ファイルが指定していない予定)"));
    auto* kindRow = new QHBoxLayout(kindBox);
    kind_ = new QButtonGroup(this);
    AddRadio(kind_, kindRow, tr("イベント(&E)"), static_cast<int>(SpecialDayKind::kEvent),
             "asEvents")
        ->setChecked(true);
    AddRadio(kind_, kindRow, tr("ユーザー休日(&H)"), static_cast<int>(SpecialDayKind::kUserHoliday),
             "asHolidays");
    kindRow->addStretch();
    layout->addWidget(kindBox);

    conflictBox_ = new QGroupBox;
    conflictBox_->setObjectName(QStringLiteral("conflicts"));
    auto* conflictRow = new QHBoxLayout(conflictBox_);
    conflict_ = new QButtonGroup(this);
    AddRadio(conflict_, conflictRow, tr("いまの記録を残す(&K)"),
             static_cast<int>(ConflictChoice::kKeep), "keep")
        ->setChecked(true);
    AddRadio(conflict_, conflictRow, tr("読み込む予定に置き換える(&R)"),
             static_cast<int>(ConflictChoice::kReplace), "replace");
    AddRadio(conflict_, conflictRow, tr("題名をつなげる (A・B)(&J)"),
             static_cast<int>(ConflictChoice::kJoin), "join");
    conflictRow->addStretch();
    layout->addWidget(conflictBox_);

    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    if (!import.errors.empty()) {
        layout->addWidget(new QLabel(tr("読み込めなかった予定:")));
        auto* errors = new QPlainTextEdit;
        errors->setObjectName(QStringLiteral("errors"));
        errors->setReadOnly(true);
        QStringList texts;
        for (const std::string& e : import.errors)
            texts << QString::fromStdString(e);
        errors->setPlainText(texts.join(QLatin1Char('\n')));
        errors->setMaximumHeight(errors->fontMetrics().lineSpacing() * 5 + 12);
        layout->addWidget(errors);
    }
    if (!import.warnings.empty()) {
        layout->addWidget(new QLabel(tr("読み込めたが、書かれたとおりには読めなかったところ:")));
        auto* warnings = new QPlainTextEdit;
        warnings->setObjectName(QStringLiteral("warnings"));
        warnings->setReadOnly(true);
        QStringList texts;
        for (const std::string& w : import.warnings)
            texts << QString::fromStdString(w);
        warnings->setPlainText(texts.join(QLatin1Char('\n')));
        warnings->setMaximumHeight(warnings->fontMetrics().lineSpacing() * 5 + 12);
        layout->addWidget(warnings);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("読み込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(lines_, &QTreeWidget::itemChanged, this, [this] {
        if (!filling_)
            Refresh();
    });
    connect(kind_, &QButtonGroup::idClicked, this, [this] { Refresh(); });
    connect(conflict_, &QButtonGroup::idClicked, this, [this] { Refresh(); });
    Refresh();
    resize(720, 600);
}

void CIcalImportDialog::FillLines(const MonthWindow& window) {
    // In date order, a yearly record in its month of the page (a range may begin before it).
    std::vector<size_t> order(import_.days.size());
    std::iota(order.begin(), order.end(), size_t{0});
    auto place = [&](size_t i) {
        const CSpecialDay& r = import_.days[i].record;
        return ((r.once ? r.year : window.YearOf(r.month)) * 12 + r.month - 1) * 32 + r.day;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return place(a) < place(b); });
    filling_ = true;
    for (size_t i : order) {
        const ImportedDay& day = import_.days[i];
        auto* item = new QTreeWidgetItem(lines_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kDateColumn, Qt::Checked);
        item->setData(kDateColumn, Qt::UserRole, static_cast<qulonglong>(i));
        item->setText(kDateColumn, DateText(day.record));
        item->setText(kTitleColumn, QString::fromStdString(day.record.title));
        item->setText(kRepeatColumn, !day.recurring     ? QString()
                                     : !day.record.once ? tr("毎年")
                                                        : tr("繰り返し"));
    }
    for (int c : {kDateColumn, kRepeatColumn, kListColumn, kExistingColumn})
        lines_->resizeColumnToContents(c);
    filling_ = false;
}

std::vector<bool> CIcalImportDialog::Chosen() const {
    std::vector<bool> chosen(import_.days.size(), false);
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lines_->topLevelItem(i);
        chosen[item->data(kDateColumn, Qt::UserRole).toULongLong()] =
            item->checkState(kDateColumn) == Qt::Checked;
    }
    return chosen;
}

IcalImportChoice CIcalImportDialog::Choice() const {
    return {Chosen(), static_cast<SpecialDayKind>(kind_->checkedId()),
            static_cast<ConflictChoice>(conflict_->checkedId())};
}

void CIcalImportDialog::Refresh() {
    const IcalImportChoice choice = Choice();
    filling_ = true;
    int conflicts = 0, chosen = 0;
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lines_->topLevelItem(i);
        const size_t index = item->data(kDateColumn, Qt::UserRole).toULongLong();
        const ImportedDay& day = import_.days[index];
        const SpecialDayKind kind = KindOf(day, choice.as);
        item->setText(kListColumn, ListName(kind));
        const SpecialDayMap& list = kind == SpecialDayKind::kEvent ? events_ : userHolidays_;
        QStringList met;
        for (const CSpecialDay& old : MetRecords(list, day, kind, choice.conflict))
            met << QString::fromStdString(old.title);
        item->setText(kExistingColumn, met.join(QLatin1String(" / ")));
        if (choice.chosen[index]) {
            ++chosen;
            conflicts += !met.isEmpty();
        }
    }
    filling_ = false;
    conflictBox_->setTitle(tr("すでに記録のある日にかかる予定 (%1 件) の扱い").arg(conflicts));
    conflictBox_->setEnabled(conflicts > 0);

    QString text = tr("%1 件のうち %2 件を読み込みます。").arg(import_.days.size()).arg(chosen);
    QStringList left;
    if (import_.outOfRange > 0)
        left << tr("期間外の予定 %1 件").arg(import_.outOfRange);
    if (import_.cancelled > 0)
        left << tr("取り消された予定 %1 件").arg(import_.cancelled);
    if (!import_.errors.empty())
        left << tr("読み込めなかった予定 %1 件").arg(import_.errors.size());
    // One pattern for both sentences: each language joins them in its own way (English with a
    // space).
    if (!left.isEmpty())
        text = tr("%1読み込まないもの: %2。").arg(text, left.join(tr("、")));
    summary_->setText(text);
    // The columns whose texts change with the choices stay wide enough for them and for their
    // headings; the title takes the room that is left.
    for (int c : {kListColumn, kExistingColumn})
        lines_->resizeColumnToContents(c);
    ok_->setEnabled(chosen > 0);
}
