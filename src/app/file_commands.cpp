// The document commands.
#include "app/file_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <span>
#include <string>

#include "app/command_handler.h"
#include "app/command_ids.h"
#include "app/edit_history.h"
#include "app/ical_import_dialog.h"
#include "app/press_export_dialog.h"
#include "app/recent_file_list.h"
#include "app/template_gallery.h"
#include "document/calendar_storage.h"
#include "document/tavu_calendar_doc.h"
#include "ical/ical_files.h"
#include "render/export_command.h"
#include "render/path_text.h"
#include "view/user_prompts.h"

namespace {

// The calendar files' type in the save and open dialogs, in the window's language.
QString CalendarFilter() {
    return QCoreApplication::translate("FileCommands", "カレンダー (*.cln)");
}
const QString kIcalFilter = QStringLiteral("iCalendar (*.ics)");
constexpr int kImageExportDpi = 300;

// What failed, in the window's language, before the reason (which also serves the command line).
QString FailureMessage(const QString& what, const QString& path, const std::string& reason) {
    return what.arg(QFileInfo(path).fileName()) + QStringLiteral("\n\n") +
           QString::fromStdString(reason);
}

} // namespace

QString NoPrinterMessage(const std::string& printerName) {
    // The printer was there when it was chosen: say which one went and what can be done here.
    if (printerName.empty())
        return QCoreApplication::translate(
            "FileCommands",
            "プリンタが見つかりません。\nプリンタの設定でプリンタを選んでください。");
    return QCoreApplication::translate(
               "FileCommands",
               "プリンタ「%1」が見つかりません。\nプリンタの設定で別のプリンタを選んでください。")
        .arg(QString::fromStdString(printerName));
}

CFileCommands::CFileCommands(CTavuCalendarDoc& doc, CEditHistory& history, IUserPrompts& prompts,
                             CRecentFileList& recentFiles, QObject* parent)
    : QObject(parent), doc_(doc), history_(history), prompts_(prompts), recentFiles_(recentFiles) {
    connect(&recentFiles_, &CRecentFileList::openRequested, this,
            [this](const QString& path) { OpenDocumentFile(path); });
}

void CFileCommands::BindCommands(CCommandHandler& commands) {
    const std::pair<int, bool (CFileCommands::*)()> handlers[] = {
        {cmd::kFileNew, &CFileCommands::onFileNew},
        {cmd::kFileNewFromTemplate, &CFileCommands::onFileNewFromTemplate},
        {cmd::kFileOpen, &CFileCommands::onFileOpen},
        {cmd::kFileSave, &CFileCommands::onFileSave},
        {cmd::kFileSaveAs, &CFileCommands::onFileSaveAs},
        {cmd::kExportPdf, &CFileCommands::onExportPdf},
        {cmd::kExportImage, &CFileCommands::onExportImage},
        {cmd::kImportIcal, &CFileCommands::onImportIcal},
        {cmd::kExportIcal, &CFileCommands::onExportIcal},
    };
    for (const auto& [id, handler] : handlers)
        commands.Add(id, [this, handler = handler] { (this->*handler)(); });
    commands.Add(cmd::kExportPressPdf, [this] {
        emit aboutToWriteThePage();
        ExportPressPdfFromWindow(window_, prompts_, doc_, SuggestedName(QStringLiteral("pdf")));
    });
    commands.Add(cmd::kPreflight, [this] { PreflightFromWindow(window_, prompts_); });
}

QString CFileCommands::SuggestedName(const QString& suffix) const {
    const QString path = PathToQString(doc_.GetPathName());
    if (path.isEmpty())
        return QString::fromStdString(doc_.GetTitle()) + QLatin1Char('.') + suffix;
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + suffix);
}

bool CFileCommands::SaveModified() {
    if (!doc_.IsModified())
        return true;
    switch (prompts_.AskSaveChanges(window_, QString::fromStdString(doc_.GetTitle()))) {
    case SaveChoice::Save:
        return onFileSave();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool CFileCommands::onFileNew() {
    if (!SaveModified())
        return false;
    if (!doc_.onNewDocument())
        // The page keeps the last metrics.
        prompts_.ShowError(window_, NoPrinterMessage(doc_.Printer().PrinterName()));
    emit documentReplaced();
    emit titleChanged();
    return true;
}

bool CFileCommands::onFileNewFromTemplate() {
    if (!SaveModified())
        return false;
    const QString path = chooseTemplate ? chooseTemplate(window_) : RunTemplateGallery(window_);
    if (path.isEmpty())
        return false;
    return NewFromTemplate(path);
}

bool CFileCommands::NewFromTemplate(const QString& path) {
    QFile file(path);
    std::string error;
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString().toStdString();
    else
        bytes = file.readAll();
    if (error.empty() &&
        NewCalendarFromTemplate(
            doc_,
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                     static_cast<size_t>(bytes.size())),
            error)) {
        emit documentReplaced();
        emit titleChanged();
        return true;
    }
    prompts_.ShowError(window_,
                       FailureMessage(QCoreApplication::translate(
                                          "FileCommands", "テンプレート「%1」を開けませんでした。"),
                                      path, error));
    return false;
}

bool CFileCommands::onFileOpen() {
    const QString path = prompts_.GetOpenFileName(
        window_, QCoreApplication::translate("FileCommands", "開く"), CalendarFilter());
    if (path.isEmpty())
        return false;
    return OpenDocumentFile(path);
}

bool CFileCommands::OpenDocumentFile(const QString& path) {
    if (!SaveModified())
        return false;
    std::string error;
    if (!LoadCalendarFromPath(doc_, QStringToPath(path), error)) {
        prompts_.ShowError(window_,
                           FailureMessage(QCoreApplication::translate("FileCommands",
                                                                      "「%1」を開けませんでした。"),
                                          path, error));
        if (!QFileInfo::exists(path))
            recentFiles_.Remove(path); // a list entry that has gone away
        return false;
    }
    recentFiles_.Add(path);
    emit documentReplaced();
    emit titleChanged();
    emit calendarOpened();
    return true;
}

bool CFileCommands::RestoreRecoveryCopy(const QString& copyPath, const std::string& originalPath) {
    std::string error;
    if (!LoadCalendarFromPath(doc_, QStringToPath(copyPath), error)) {
        prompts_.ShowError(
            window_, QCoreApplication::translate("FileCommands",
                                                 "復元用のコピーを読み込めませんでした。\n\n") +
                         QString::fromStdString(error));
        return false;
    }
    doc_.SetPathName(originalPath);
    doc_.SetModifiedFlag(true);
    emit documentReplaced();
    emit titleChanged();
    return true;
}

bool CFileCommands::onFileSave() {
    const QString path = PathToQString(doc_.GetPathName());
    if (path.isEmpty())
        return onFileSaveAs();
    return DoSave(path);
}

bool CFileCommands::onFileSaveAs() {
    QString path = prompts_.GetSaveFileName(
        window_, QCoreApplication::translate("FileCommands", "名前を付けて保存"),
        SuggestedName(QStringLiteral("cln")), CalendarFilter());
    if (path.isEmpty())
        return false;
    return DoSave(SettledSaveName(path, CalendarFilter(), CalendarFilter()));
}

bool CFileCommands::DoSave(const QString& path) {
    std::string error;
    if (!SaveCalendarToPath(doc_, QStringToPath(path), error)) {
        prompts_.ShowError(
            window_, FailureMessage(QCoreApplication::translate("FileCommands",
                                                                "「%1」に保存できませんでした。"),
                                    path, error));
        return false;
    }
    recentFiles_.Add(path);
    emit titleChanged();
    return true;
}

bool CFileCommands::Export(const QString& caption, const QString& filter) {
    const QStringList types = filter.split(QStringLiteral(";;"));
    QString selected = types.first();
    QString path = prompts_.GetSaveFileName(
        window_, caption, SuggestedName(FilterSuffixes(selected).value(0)), filter, &selected);
    if (path.isEmpty())
        return false;
    // The format follows the suffix, which the dialog has settled by the type chosen in it.
    path = SettledSaveName(path, filter, selected);
    // An image of several pages goes to numbered files beside the name given, which the file
    // dialog asked about only for that name.
    const std::vector<std::string> files = ExportPagePaths(doc_, QStringToPath(path));
    auto name = [](const std::string& file) { return QFileInfo(PathToQString(file)).fileName(); };
    if (files.size() > 1) {
        QStringList existing;
        std::error_code ec;
        for (const std::string& f : files)
            if (std::filesystem::exists(f, ec))
                existing << name(f);
        if (existing.size() == 1 &&
            !prompts_.AskYesNo(window_, QCoreApplication::translate(
                                            "FileCommands", "「%1」は既にあります。置き換えますか?")
                                            .arg(existing.first())))
            return false;
        if (existing.size() > 1 &&
            !prompts_.AskYesNo(
                window_,
                QCoreApplication::translate(
                    "FileCommands", "「%1」など %2 個のファイルが既にあります。置き換えますか?")
                    .arg(existing.first())
                    .arg(existing.size())))
            return false;
    }
    emit aboutToWriteThePage();
    std::string error;
    if (!ExportPage(doc_, QStringToPath(path), kImageExportDpi, error)) {
        prompts_.ShowError(
            window_, FailureMessage(QCoreApplication::translate("FileCommands",
                                                                "「%1」に書き出せませんでした。"),
                                    path, error));
        return false;
    }
    if (files.size() > 1)
        prompts_.ShowInformation(
            window_,
            QCoreApplication::translate(
                "FileCommands", "%1 ページを「%2」から「%3」までのファイルに書き出しました。")
                .arg(files.size())
                .arg(name(files.front()), name(files.back())));
    return true;
}

bool CFileCommands::onExportPdf() {
    return Export(QCoreApplication::translate("FileCommands", "PDF に書き出し"),
                  QStringLiteral("PDF (*.pdf)"));
}

bool CFileCommands::onExportImage() {
    return Export(
        QCoreApplication::translate("FileCommands", "画像に書き出し"),
        QCoreApplication::translate("FileCommands", "PNG 画像 (*.png);;SVG 画像 (*.svg)"));
}

bool CFileCommands::ReadIcalInBackground(const std::string& path, const MonthWindow& months,
                                         IcalImport& import, std::string& error, bool& cancelled) {
    // A large or hostile file takes its time: it is read on a worker thread, with a progress
    // bar that can cancel it, so that the window keeps answering.
    std::atomic<bool> cancel{false};
    std::atomic<size_t> done{0}, total{0};
    bool ok = false;
    QProgressDialog progress(
        QCoreApplication::translate("FileCommands", "iCalendar を読み込んでいます..."),
        QCoreApplication::translate("FileCommands", "キャンセル"), 0, 0, window_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ok = ReadIcalFromPath(path, months, import, error, [&](size_t d, size_t t) {
            done = d, total = t;
            return !cancel;
        });
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&cancel] { cancel = true; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
        if (total) {
            progress.setMaximum(static_cast<int>(total));
            progress.setValue(static_cast<int>(done));
        }
    });
    worker->start();
    tick.start(50);
    loop.exec();
    worker->wait();
    cancelled = cancel;
    return ok && !cancelled;
}

bool CFileCommands::onImportIcal() {
    const QString path = prompts_.GetOpenFileName(
        window_, QCoreApplication::translate("FileCommands", "iCalendar の読み込み"), kIcalFilter);
    if (path.isEmpty())
        return false;
    const MonthWindow months{doc_.StartYear(), doc_.Settings().startMonth};
    IcalImport import;
    std::string error;
    bool cancelled = false;
    if (!ReadIcalInBackground(QStringToPath(path), months, import, error, cancelled)) {
        if (cancelled)
            return false;
        prompts_.ShowError(
            window_, FailureMessage(QCoreApplication::translate("FileCommands",
                                                                "「%1」を読み込めませんでした。"),
                                    path, error));
        return false;
    }
    AssignCategories(import.days, doc_.Settings().categories);
    CIcalImportDialog dialog(import, doc_.Events(), doc_.UserHolidays(), path, months, window_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const IcalImportChoice choice = dialog.Choice();
    SpecialDayMap events = doc_.Events(), holidays = doc_.UserHolidays();
    if (MergeImport(import.days, choice.chosen, choice.as, choice.conflict, events, holidays)
            .Changed() == 0)
        return true; // every chosen day kept the record already there
    history_.Push(
        QCoreApplication::translate("FileCommands", "iCalendar の読み込み"),
        [&](CTavuCalendarDoc& doc) { doc.ReplaceLists(std::move(events), std::move(holidays)); });
    emit titleChanged();
    return true;
}

bool CFileCommands::onExportIcal() {
    QString path = prompts_.GetSaveFileName(
        window_, QCoreApplication::translate("FileCommands", "iCalendar に書き出し"),
        SuggestedName(QStringLiteral("ics")), kIcalFilter);
    if (path.isEmpty())
        return false;
    path = SettledSaveName(path, kIcalFilter, kIcalFilter);
    std::string error;
    if (!WriteIcalToPath(QStringToPath(path), doc_.Events(), doc_.UserHolidays(),
                         {doc_.StartYear(), doc_.Settings().startMonth},
                         IcalCalendarName(doc_.GetPathName()), doc_.CalendarIdForExport(),
                         doc_.Settings().categories, error)) {
        prompts_.ShowError(
            window_, FailureMessage(QCoreApplication::translate("FileCommands",
                                                                "「%1」に書き出せませんでした。"),
                                    path, error));
        return false;
    }
    return true;
}
