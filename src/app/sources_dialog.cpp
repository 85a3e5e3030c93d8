// The live sources' dialogs.
#include "app/sources_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/edit_history.h"
#include "app/source_refresh.h"
#include "document/tavu_calendar_doc.h"
#include "sources/secret_store.h"

namespace {

// Lets the user add, change, remove and refresh the calendar's live sources through two small
// forms and a main list. The forms touch neither the document nor the history: they hand back
// CalendarSource values, credentials and a keep-password choice. The main dialog copies the
// document's sources, changes the copy, has newly added or moved ones fetched into it, and then
// sets the whole list as one history step. List rows and sources are paired by position, so the
// list is rebuilt after a step. A password that could not be stored leaves a note that waits for
// the next outcome shown.
QComboBox* TargetBox(int32_t target, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(QCoreApplication::translate("SourcesDialog", "予定"), kSourceEvents);
    box->addItem(QCoreApplication::translate("SourcesDialog", "休日"), kSourceHolidays);
    box->setCurrentIndex(target == kSourceHolidays ? 1 : 0);
    return box;
}

// Fills the chooser with the category index as item data, -1 standing for none. Because of that
// first entry a box position is one more than the category: category 2 sits at position 3. Callers
// therefore read currentData, not currentIndex.
QComboBox* CategoryBox(const SourceChoices& choices, int32_t category, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(QCoreApplication::translate("SourcesDialog", "(なし)"), -1);
    for (int i = 0; i < choices.categories.size(); ++i)
        box->addItem(choices.categories[i], i);
    // findData gives -1 for a category that is not in the list, and such a source falls back to
    // the first entry, none.
    const int at = box->findData(category);
    box->setCurrentIndex(at < 0 ? 0 : at);
    return box;
}

// The default branch covers kSourceAsk, the kind of an address whose type is still open, and any
// other value, so a row has some text in the kind column.
QString KindText(int32_t kind) {
    switch (kind) {
    case kSourceCalDav:
        return QCoreApplication::translate("SourcesDialog", "CalDAV");
    case kSourceSubscription:
        return QCoreApplication::translate("SourcesDialog", "購読");
    case kSourceVdir:
        return QCoreApplication::translate("SourcesDialog", "フォルダー");
    default:
        return QCoreApplication::translate("SourcesDialog", "アドレス");
    }
}

bool IsFolder(const std::string& where) {
    return !where.empty() && where.find("://") == std::string::npos;
}

} // namespace

// Builds the form with FindCalDavCalendars as the search, which a caller may replace before
// FindCalendars runs. The choices are copied, because the category boxes are made later, once
// calendars have been found.
CCalDavAccountDialog::CCalDavAccountDialog(const SourceChoices& choices, QWidget* parent)
    : QDialog(parent), findCalendars(FindCalDavCalendars), choices_(choices) {
    setWindowTitle(QCoreApplication::translate("SourcesDialog", "CalDAV アカウントの追加"));
    auto* form = new QFormLayout;
    server = new QLineEdit(this);
    server->setObjectName(QStringLiteral("server"));
    server->setPlaceholderText(QStringLiteral("https://caldav.example.jp/"));
    user = new QLineEdit(this);
    user->setObjectName(QStringLiteral("user"));
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    keep = new QCheckBox(QCoreApplication::translate(
                             "SourcesDialog", "パスワードをデスクトップの鍵束に保管する(&K)"),
                         this);
    keep->setChecked(true);
    form->addRow(QCoreApplication::translate("SourcesDialog", "サーバー(&S):"), server);
    form->addRow(QCoreApplication::translate("SourcesDialog", "ユーザー名(&U):"), user);
    form->addRow(QCoreApplication::translate("SourcesDialog", "パスワード(&P):"), password);
    form->addRow(QString(), keep);
    find_ =
        new QPushButton(QCoreApplication::translate("SourcesDialog", "カレンダーを探す(&F)"), this);
    find_->setObjectName(QStringLiteral("find"));
    // The lambda drops the result of FindCalendars, since the method has already shown the reason
    // for a failure in the message label.
    connect(find_, &QPushButton::clicked, this, [this] { FindCalendars(); });
    calendars = new QTreeWidget(this);
    calendars->setObjectName(QStringLiteral("calendars"));
    calendars->setHeaderLabels({QCoreApplication::translate("SourcesDialog", "カレンダー"),
                                QCoreApplication::translate("SourcesDialog", "表示先"),
                                QCoreApplication::translate("SourcesDialog", "分類")});
    calendars->setRootIsDecorated(false);
    // Checking or unchecking a row arrives here as itemChanged, and so does setting its text while
    // the list is being filled. UpdateOk must therefore cope with a half-built row.
    connect(calendars, &QTreeWidget::itemChanged, this, [this] { UpdateOk(); });
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept as a member because UpdateOk switches it on and off as rows are checked.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QCoreApplication::translate("SourcesDialog", "追加"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(find_, 0, Qt::AlignLeft);
    layout->addWidget(calendars);
    layout->addWidget(message);
    layout->addWidget(buttons);
    resize(560, 420);
    // Comes last, as it needs both the tree and ok_. With no rows yet, it leaves the add button
    // disabled.
    UpdateOk();
}

// Clears the old result, runs the search and builds one row per calendar found, in the order of
// found_. Chosen relies on that order, so rows and found_ have to be emptied and filled together.
// An account without calendars is a success with an empty list; false means no address was given
// or the search failed.
bool CCalDavAccountDialog::FindCalendars() {
    calendars->clear();
    found_.clear();
    std::string error;
    // The address is trimmed first, so one made of spaces also stops here, before any request is
    // made.
    if (ServerUrl().empty()) {
        message->setText(
            QCoreApplication::translate("SourcesDialog", "サーバーのアドレスを入力してください。"));
        UpdateOk();
        return false;
    }
    message->setText(QCoreApplication::translate("SourcesDialog", "カレンダーを探しています..."));
    // The local event loop still delivers clicks. Without this a second click would start another
    // search that writes to the same found_.
    find_->setEnabled(false);
    // The request waits in a local event loop: the dialog keeps painting meanwhile.
    const bool ok = findCalendars(ServerUrl(), GivenCredentials(), found_, error);
    // Done before the result is looked at, so that the user can try again after a failure too.
    find_->setEnabled(true);
    if (!ok) {
        message->setText(
            QCoreApplication::translate("SourcesDialog", "カレンダーを見つけられませんでした: ") +
            QString::fromStdString(error));
        // The search may have added some calendars before it failed. Dropping them keeps found_ in
        // step with the tree, which has no rows at this point.
        found_.clear();
        UpdateOk();
        return false;
    }
    for (const CalDavCalendar& calendar : found_) {
        auto* item = new QTreeWidgetItem(calendars);
        // A calendar without a name is listed by its address, but found_ keeps the empty name, and
        // that is what Chosen passes on.
        item->setText(kNameColumn,
                      QString::fromStdString(calendar.name.empty() ? calendar.url : calendar.name));
        item->setToolTip(kNameColumn, QString::fromStdString(calendar.url));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The choosers first: checking the row asks them what the row chooses.
        calendars->setItemWidget(item, kTargetColumn, TargetBox(kSourceEvents, calendars));
        calendars->setItemWidget(item, kCategoryColumn, CategoryBox(choices_, -1, calendars));
        // An account of one calendar: that one, unless the user says otherwise.
        item->setCheckState(kNameColumn, found_.size() == 1 ? Qt::Checked : Qt::Unchecked);
    }
    calendars->header()->resizeSections(QHeaderView::ResizeToContents);
    message->setText(
        found_.empty()
            ? QCoreApplication::translate("SourcesDialog",
                                          "このアカウントにはカレンダーがありません。")
            : QCoreApplication::translate("SourcesDialog",
                                          "%1 個のカレンダーが見つかりました。表示するものを選んで"
                                          "ください。")
                  .arg(found_.size()));
    UpdateOk();
    return true;
}

// Pairs row i with found_[i] and turns the checked rows into sources. The loop stops at the
// shorter of the two, because UpdateOk also calls this while rows are still being added: with
// three calendars found and one row built, just that row is looked at.
std::vector<CalendarSource> CCalDavAccountDialog::Chosen() const {
    std::vector<CalendarSource> out;
    for (int i = 0; i < calendars->topLevelItemCount() && i < static_cast<int>(found_.size());
         ++i) {
        QTreeWidgetItem* item = calendars->topLevelItem(i);
        if (item->checkState(kNameColumn) != Qt::Checked)
            continue;
        CalendarSource source;
        source.name = found_[i].name;
        source.url = found_[i].url;
        source.kind = kSourceCalDav;
        source.user = user->text().trimmed().toStdString();
        // The choosers are cell widgets, not item data, so they are fetched from the tree and
        // cast. A cell without a chooser gives null, and the source then takes events and no
        // category.
        const auto* target = qobject_cast<QComboBox*>(calendars->itemWidget(item, kTargetColumn));
        const auto* category =
            qobject_cast<QComboBox*>(calendars->itemWidget(item, kCategoryColumn));
        source.target = target ? target->currentData().toInt() : kSourceEvents;
        source.category = category ? category->currentData().toInt() : -1;
        out.push_back(std::move(source));
    }
    return out;
}

// The user name is trimmed but the password is not, as a space may be part of it.
Credentials CCalDavAccountDialog::GivenCredentials() const {
    return {user->text().trimmed().toStdString(), password->text().toStdString()};
}

std::string CCalDavAccountDialog::ServerUrl() const {
    return server->text().trimmed().toStdString();
}

bool CCalDavAccountDialog::KeepPassword() const {
    return keep->isChecked();
}

// Asks Chosen for the full list just to see whether it is empty, so the button follows the same
// rule as the result the caller gets.
void CCalDavAccountDialog::UpdateOk() {
    ok_->setEnabled(!Chosen().empty());
}

// Builds one form for two cases, chosen once from the source as given. Typing another address
// later does not change the rows shown; Edited looks at the address again and settles the kind
// then.
CSourceEditDialog::CSourceEditDialog(const CalendarSource& source, const SourceChoices& choices,
                                     QWidget* parent)
    : QDialog(parent), source_(source) {
    const bool folder = source.kind == kSourceVdir || IsFolder(source.url);
    setWindowTitle(folder ? QCoreApplication::translate("SourcesDialog", "フォルダーのカレンダー")
                          : QCoreApplication::translate("SourcesDialog", "購読するカレンダー"));
    auto* form = new QFormLayout;
    name = new QLineEdit(QString::fromStdString(source.name), this);
    name->setObjectName(QStringLiteral("name"));
    address = new QLineEdit(QString::fromStdString(source.url), this);
    address->setObjectName(QStringLiteral("address"));
    if (!folder)
        address->setPlaceholderText(QStringLiteral("https://example.jp/calendar.ics"));
    // Created for a folder too, so that Edited, GivenPassword and KeepPassword can read these
    // fields without a null check.
    user = new QLineEdit(QString::fromStdString(source.user), this);
    user->setObjectName(QStringLiteral("user"));
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    // The stored password is not filled in. An empty field means no change, which EditCurrent
    // tests before it passes a password on.
    password->setPlaceholderText(
        QCoreApplication::translate("SourcesDialog", "変えないときは空のまま"));
    keep = new QCheckBox(QCoreApplication::translate(
                             "SourcesDialog", "パスワードをデスクトップの鍵束に保管する(&K)"),
                         this);
    keep->setChecked(true);
    target = TargetBox(source.target, this);
    target->setObjectName(QStringLiteral("target"));
    category = CategoryBox(choices, source.category, this);
    category->setObjectName(QStringLiteral("category"));
    form->addRow(QCoreApplication::translate("SourcesDialog", "名前(&N):"), name);
    form->addRow(folder ? QCoreApplication::translate("SourcesDialog", "フォルダー(&F):")
                        : QCoreApplication::translate("SourcesDialog", "アドレス(&A):"),
                 address);
    if (!folder) {
        form->addRow(QCoreApplication::translate("SourcesDialog", "ユーザー名(&U):"), user);
        form->addRow(QCoreApplication::translate("SourcesDialog", "パスワード(&P):"), password);
        form->addRow(QString(), keep);
    } else {
        // These three are children of the dialog but in no layout here. Left visible, they would
        // be drawn over the form at its top left corner.
        user->hide();
        password->hide();
        keep->hide();
    }
    form->addRow(QCoreApplication::translate("SourcesDialog", "表示先(&T):"), target);
    form->addRow(QCoreApplication::translate("SourcesDialog", "分類(&C):"), category);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    // Only what can be fetched is taken: an address of a kind the program reads, or a folder
    // that is there.
    const auto updateOk = [this, ok, hint] {
        const std::string where = address->text().trimmed().toStdString();
        const bool usable = IsCalendarSource(where);
        ok->setEnabled(usable);
        // An empty address disables OK without a hint, so a blank form does not open with a
        // complaint. Text that is present but not usable gets the explanation.
        hint->setText(usable || where.empty()
                          ? QString()
                          : QCoreApplication::translate(
                                "SourcesDialog", "http://、https://、webcal:// のアドレスか、"
                                                 "あるフォルダーを入力してください。"));
    };
    connect(address, &QLineEdit::textChanged, this, updateOk);
    // textChanged does not fire for the text given in the constructor, so the first state has to
    // be set by hand.
    updateOk();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    resize(480, sizeHint().height());
}

// Starts from the source as given, so that what the form does not show, such as the last fetch, is
// carried over. Name, address, user, target and category come from the fields, and the kind is
// adjusted to the address.
CalendarSource CSourceEditDialog::Edited() const {
    CalendarSource out = source_;
    out.name = name->text().trimmed().toStdString();
    out.url = address->text().trimmed().toStdString();
    // A folder has no login, so a user name left from an earlier address is dropped.
    out.user = IsFolder(out.url) ? std::string() : user->text().trimmed().toStdString();
    // A folder address makes the source a vdir. A vdir given a web address goes back to
    // kSourceAsk, since its old kind no longer fits. Other kinds stay: a CalDAV source moved from
    // one https address to another is still CalDAV.
    if (IsFolder(out.url))
        out.kind = kSourceVdir;
    else if (out.kind == kSourceVdir)
        out.kind = kSourceAsk;
    out.target = target->currentData().toInt();
    out.category = category->currentData().toInt();
    return out;
}

std::string CSourceEditDialog::GivenPassword() const {
    return password->text().toStdString();
}

bool CSourceEditDialog::KeepPassword() const {
    return keep->isChecked();
}

// Keeps references to the document, the history and the refresher, so these three must outlive the
// dialog. The replaceable hooks get their defaults here, before any command can run.
CSourcesDialog::CSourcesDialog(CTavuCalendarDoc& doc, CEditHistory& history,
                               CSourceRefresh& refresh, QWidget* parent)
    : QDialog(parent), doc_(doc), history_(history), refresh_(refresh) {
    setWindowTitle(QCoreApplication::translate("SourcesDialog", "オンラインのカレンダー"));
    runAccountDialog = [](CCalDavAccountDialog& d) { return d.exec() == QDialog::Accepted; };
    runEditDialog = [](CSourceEditDialog& d) { return d.exec() == QDialog::Accepted; };
    chooseFolder = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(
            owner, QCoreApplication::translate("SourcesDialog", "カレンダーのフォルダー (vdir)"));
    };
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("sources"));
    list->setHeaderLabels({QCoreApplication::translate("SourcesDialog", "名前"),
                           QCoreApplication::translate("SourcesDialog", "種類"),
                           QCoreApplication::translate("SourcesDialog", "表示先"),
                           QCoreApplication::translate("SourcesDialog", "分類"),
                           QCoreApplication::translate("SourcesDialog", "最後の取得")});
    list->setRootIsDecorated(false);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setWordWrap(true);
    auto* addAccount = new QPushButton(
        QCoreApplication::translate("SourcesDialog", "CalDAV アカウントを追加(&D)..."), this);
    auto* addSubscription = new QPushButton(
        QCoreApplication::translate("SourcesDialog", "購読アドレスを追加(&S)..."), this);
    auto* addFolder = new QPushButton(
        QCoreApplication::translate("SourcesDialog", "フォルダーを追加(&F)..."), this);
    edit_ = new QPushButton(QCoreApplication::translate("SourcesDialog", "編集(&E)..."), this);
    remove_ = new QPushButton(QCoreApplication::translate("SourcesDialog", "削除(&R)"), this);
    refreshButton_ =
        new QPushButton(QCoreApplication::translate("SourcesDialog", "今すぐ更新(&U)"), this);
    connect(addAccount, &QPushButton::clicked, this, &CSourcesDialog::AddAccount);
    connect(addSubscription, &QPushButton::clicked, this, &CSourcesDialog::AddSubscription);
    connect(addFolder, &QPushButton::clicked, this, &CSourcesDialog::AddFolder);
    connect(edit_, &QPushButton::clicked, this, &CSourcesDialog::EditCurrent);
    connect(remove_, &QPushButton::clicked, this, &CSourcesDialog::RemoveCurrent);
    connect(refreshButton_, &QPushButton::clicked, this, &CSourcesDialog::RefreshNow);
    // A double click runs the same command as the edit button; the item and column the signal
    // carries are dropped, and EditCurrent looks up the current row itself.
    connect(list, &QTreeWidget::itemDoubleClicked, this, &CSourcesDialog::EditCurrent);
    // Editing and removing act on the current row, so both buttons follow whether there is one.
    connect(list, &QTreeWidget::currentItemChanged, this, [this] {
        const bool any = list->currentItem() != nullptr;
        edit_->setEnabled(any);
        remove_->setEnabled(any);
    });
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {addAccount, addSubscription, addFolder, edit_, remove_, refreshButton_})
        side->addWidget(b);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addLayout(side);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The close button has the reject role, so it arrives as rejected. Closing undoes nothing,
    // since each change was applied when it was made.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(status);
    layout->addWidget(buttons);
    resize(720, 360);
    // Needs the list and the three buttons it enables or disables, so it runs after they have been
    // created.
    Fill();
}

// Copies the names in document order, as a source stores its category as an index into that order.
// Taken anew for each form and each fill, so changed categories are picked up.
SourceChoices CSourcesDialog::Choices() const {
    SourceChoices choices;
    for (const EventCategory& c : doc_.Settings().categories)
        choices.categories << QString::fromStdString(c.name);
    return choices;
}

// Rebuilds the rows from the document in source order, so that a row number is also an index into
// Sources().
void CSourcesDialog::Fill() {
    // clear() deletes the items, so the position is remembered and not the pointer. After the
    // second of four rows is removed, the row that followed it becomes current; after the last is
    // removed, no row is restored.
    const int current = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    list->clear();
    const SourceChoices choices = Choices();
    for (const CalendarSource& source : doc_.Sources()) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(kNameColumn,
                      QString::fromStdString(source.name.empty() ? source.url : source.name));
        item->setToolTip(kNameColumn, QString::fromStdString(source.url));
        item->setText(kKindColumn, KindText(source.kind));
        item->setText(kTargetColumn, source.target == kSourceHolidays
                                         ? QCoreApplication::translate("SourcesDialog", "休日")
                                         : QCoreApplication::translate("SourcesDialog", "予定"));
        // Both -1 and an index past the end of the list read as none, which also keeps the lookup
        // within bounds.
        item->setText(kCategoryColumn,
                      source.category >= 0 && source.category < choices.categories.size()
                          ? choices.categories[source.category]
                          : QCoreApplication::translate("SourcesDialog", "(なし)"));
        // A fetch time of 0 marks a source that has not been fetched. Otherwise the time is shown
        // in local time with the number of records held.
        item->setText(kStateColumn,
                      source.last.fetchedAt == 0
                          ? QCoreApplication::translate("SourcesDialog", "未取得")
                          : QCoreApplication::translate("SourcesDialog", "%1 (%2 件)")
                                .arg(QDateTime::fromSecsSinceEpoch(source.last.fetchedAt)
                                         .toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                                .arg(source.last.records.size()));
    }
    list->header()->resizeSections(QHeaderView::ResizeToContents);
    if (current >= 0 && current < list->topLevelItemCount())
        list->setCurrentItem(list->topLevelItem(current));
    // Worked out here as well, so the buttons are right when no row was restored, as on the first
    // fill.
    const bool any = list->currentItem() != nullptr;
    edit_->setEnabled(any);
    remove_->setEnabled(any);
    refreshButton_->setEnabled(list->topLevelItemCount() > 0);
}

// Takes the complete new list, not a difference. The lambda refers to the parameter and moves out
// of it, so it has to run once and before this method returns. The rows are then read back from
// the document.
void CSourcesDialog::Apply(const QString& step, std::vector<CalendarSource> sources) {
    history_.Push(step, [&](CTavuCalendarDoc& doc) { doc.SetSources(std::move(sources)); });
    Fill();
}

// Works in two stages: the refresher remembers the password for the session, then the secret store
// gets it if `keep` is set. A failed store does not stop the caller; it leaves a note for
// ShowOutcome.
void CSourcesDialog::KeepGivenPassword(const std::string& url, const std::string& user,
                                       const std::string& password, bool keep) {
    // Passwords are filed under address and user name, so without a name nothing is remembered or
    // stored.
    if (user.empty())
        return;
    // This session has it either way; the store keeps it for the next.
    refresh_.Remember(url, user, password);
    if (!keep)
        return;
    const SecretResult stored = StoreSecret(url, user, password);
    // AddAccount may call this several times in a row. The first failure is kept and later ones
    // are dropped, so the user reads one note.
    if (!stored.Ok() && passwordNote_.isEmpty())
        passwordNote_ =
            QCoreApplication::translate(
                "SourcesDialog", "パスワードを保管できませんでした。この間だけ覚えておき、次回は"
                                 "尋ねます: ") +
            QString::fromStdString(stored.message);
}

// Puts the lines together in the order password note, failures or summary, warnings. The summary
// appears when nothing failed; otherwise the failures take its place.
void CSourcesDialog::ShowOutcome(const CSourceRefresh::Outcome& outcome) {
    QStringList lines;
    if (!passwordNote_.isEmpty())
        lines << passwordNote_;
    // Cleared once taken, so that the note is not repeated at the next refresh.
    passwordNote_.clear();
    if (outcome.failures.isEmpty())
        lines << outcome.Summary();
    else
        lines << outcome.failures;
    // The events a source could not give, named; a long list is cut, its count kept.
    constexpr int kShownWarnings = 5;
    lines << outcome.warnings.mid(0, kShownWarnings);
    // With eight warnings the first five are listed and this line says that three more exist.
    if (outcome.warnings.size() > kShownWarnings)
        lines << QCoreApplication::translate("SourcesDialog", "ほかに %1 件の注意があります。")
                     .arg(outcome.warnings.size() - kShownWarnings);
    status->setText(lines.join(QLatin1Char('\n')));
}

// The shared end of the three add commands: checks the limit, appends to a copy of the sources,
// fetches the new ones, then applies the step and shows the outcome.
void CSourcesDialog::AddAndRefresh(const QString& step, std::vector<CalendarSource> added) {
    std::vector<CalendarSource> sources = doc_.Sources();
    const size_t first = sources.size();
    // The batch is taken whole or not at all: if it would pass the limit, no source is added and
    // no step is made.
    if (first + added.size() > kMaxCalendarSources) {
        status->setText(
            QCoreApplication::translate("SourcesDialog", "オンラインのカレンダーは %1 個までです。")
                .arg(kMaxCalendarSources));
        // The outcome that would have shown the note does not come, and it must not turn up beside
        // a later, unrelated one.
        passwordNote_.clear();
        return;
    }
    for (CalendarSource& s : added)
        sources.push_back(std::move(s));
    // Fetched first, so that the step adds each with its events (an undo and a redo bring both
    // back); one that cannot be fetched now is added all the same and said so.
    std::vector<size_t> fresh;
    // The new sources are the tail of the list. With three there before and two added, first is 3
    // and fresh becomes 3 and 4, so the older ones are not fetched again.
    for (size_t i = first; i < sources.size(); ++i)
        fresh.push_back(i);
    // Chosen here: the window fetches them from now on without asking.
    AgreeToSources({sources.begin() + static_cast<std::ptrdiff_t>(first), sources.end()});
    const CSourceRefresh::Outcome outcome = refresh_.Fetch(this, sources, fresh);
    Apply(step, std::move(sources));
    ShowOutcome(outcome);
}

// Runs the account form, files the password under each server it will be needed for, and adds the
// checked calendars together as one step.
void CSourcesDialog::AddAccount() {
    CCalDavAccountDialog dialog(Choices(), this);
    if (!runAccountDialog(dialog))
        return;
    std::vector<CalendarSource> chosen = dialog.Chosen();
    // The add button is disabled without a checked row, but runAccountDialog can be replaced and
    // may accept anyway.
    if (chosen.empty())
        return;
    const Credentials credentials = dialog.GivenCredentials();
    KeepGivenPassword(dialog.ServerUrl(), credentials.user, credentials.password,
                      dialog.KeepPassword());
    // The calendars may sit on another address than the one typed (a redirect): their own
    // server is the key too.
    for (const CalendarSource& s : chosen)
        if (SecretServerKey(s.url) != SecretServerKey(dialog.ServerUrl()))
            KeepGivenPassword(s.url, credentials.user, credentials.password, dialog.KeepPassword());
    AddAndRefresh(QCoreApplication::translate("SourcesDialog", "オンラインのカレンダーの追加"),
                  std::move(chosen));
}

// Opens the form on a blank source of open kind. If a folder is typed instead of an address,
// Edited makes it a vdir without a user name, and KeepGivenPassword then does nothing.
void CSourcesDialog::AddSubscription() {
    CalendarSource blank;
    blank.kind = kSourceAsk;
    CSourceEditDialog dialog(blank, Choices(), this);
    if (!runEditDialog(dialog))
        return;
    CalendarSource source = dialog.Edited();
    KeepGivenPassword(source.url, source.user, dialog.GivenPassword(), dialog.KeepPassword());
    AddAndRefresh(QCoreApplication::translate("SourcesDialog", "オンラインのカレンダーの追加"),
                  {std::move(source)});
}

void CSourcesDialog::AddFolder() {
    const QString folder = chooseFolder(this);
    // An empty path means the chooser was cancelled.
    if (folder.isEmpty())
        return;
    CalendarSource blank;
    // Setting the kind up front gives the folder form, without the login fields. That is why no
    // password is passed on here.
    blank.kind = kSourceVdir;
    blank.url = folder.toStdString();
    CSourceEditDialog dialog(blank, Choices(), this);
    if (!runEditDialog(dialog))
        return;
    AddAndRefresh(QCoreApplication::translate("SourcesDialog", "オンラインのカレンダーの追加"),
                  {dialog.Edited()});
}

// Edits a copy of the source at the current row. A changed name or category is applied without a
// fetch; a change of address, user, kind or target, or a typed password, fetches this one source
// before the step is made.
void CSourcesDialog::EditCurrent() {
    const int row = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    std::vector<CalendarSource> sources = doc_.Sources();
    if (row < 0 || row >= static_cast<int>(sources.size()))
        return;
    CSourceEditDialog dialog(sources[row], Choices(), this);
    if (!runEditDialog(dialog))
        return;
    CalendarSource edited = dialog.Edited();
    // An empty field means the password stays as it is, so what is remembered or stored must not
    // be overwritten with an empty one.
    if (!dialog.GivenPassword().empty())
        KeepGivenPassword(edited.url, edited.user, dialog.GivenPassword(), dialog.KeepPassword());
    // Another address, login or list: what the old one gave goes (a list reads the records
    // otherwise), and the new one is fetched for the step. A new password alone is tried at once.
    const bool moved = edited.url != sources[row].url || edited.user != sources[row].user ||
                       edited.kind != sources[row].kind || edited.target != sources[row].target;
    // The comparison above has to come first, as this overwrites the old values and moves `edited`
    // away.
    sources[row] = std::move(edited);
    AgreeToSources({sources[row]});
    if (moved)
        sources[row].last = {};
    if (moved || !dialog.GivenPassword().empty()) {
        const CSourceRefresh::Outcome outcome =
            refresh_.Fetch(this, sources, {static_cast<size_t>(row)});
        ShowOutcome(outcome);
    }
    // Fill leaves the status label alone, so the outcome shown above stays readable after the list
    // is rebuilt.
    Apply(QCoreApplication::translate("SourcesDialog", "オンラインのカレンダーの変更"),
          std::move(sources));
}

// Takes the row out of a copy and applies the rest as one step, so undo brings the source back
// with the records it held.
void CSourcesDialog::RemoveCurrent() {
    const int row = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    std::vector<CalendarSource> sources = doc_.Sources();
    if (row < 0 || row >= static_cast<int>(sources.size()))
        return;
    sources.erase(sources.begin() + row);
    Apply(QCoreApplication::translate("SourcesDialog", "オンラインのカレンダーの削除"),
          std::move(sources));
}

void CSourcesDialog::RefreshNow() {
    // Asked for by the user: these servers are agreed to.
    AgreeToSources(doc_.Sources());
    const CSourceRefresh::Outcome outcome = refresh_.Refresh(this);
    ShowOutcome(outcome);
    // The fetch times and record counts may have changed, so the rows are read again even though
    // this method makes no step of its own.
    Fill();
}
