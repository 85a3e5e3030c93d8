// The application object.
#include "app/calendar_app.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>

#include "app/about_dialog.h"
#include "app/command_handler.h"
#include "app/command_ids.h"
#include "app/edit_history.h"
#include "app/file_commands.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/paper_fit.h"
#include "app/picture_report.h"
#include "app/profile.h"
#include "app/recent_file_list.h"
#include "app/recovery_store.h"
#include "app/recovery_watcher.h"
#include "app/source_refresh.h"
#include "app/sources_dialog.h"
#include "document/tavu_calendar_doc.h"
#include "print/qt_printer_device.h"
#include "print/queue_sheet.h"
#include "render/picture_check.h"
#include "settings/preference_sheet.h"
#include "view/tavu_calendar_view.h"
#include "view/user_prompts.h"

void InitAppResources() {
    Q_INIT_RESOURCE(tavucal);
}

CCalendarApp::CCalendarApp() : CCalendarApp(Options{}) {}

CCalendarApp::CCalendarApp(const Options& options) {
    InitAppResources();
    if (options.printer) {
        printer_ = options.printer;
    } else {
        // The window shows at once; the default queue and its paper arrive when the print
        // server answers.
        qtPrinter_ = std::make_unique<CQtPrinterDevice>(
            CQtPrinterDevice::Deferred{},
            [this](const QueuePaper& answer) { onPrinterAnswer(answer); });
        printer_ = qtPrinter_.get();
    }
    recoveryFolder_ = options.recoveryFolder;
    recoveryDelayMs_ = options.recoveryDelayMs;
    if (options.prompts) {
        prompts_ = options.prompts;
    } else {
        dialogPrompts_ = std::make_unique<CDialogPrompts>();
        prompts_ = dialogPrompts_.get();
    }
}

CCalendarApp::~CCalendarApp() {
    // The window and its view observe the document: they go first.
    if (help_)
        delete help_.data();
    recoveryWatcher_.reset(); // a clean end: the copy goes
    frame_.reset();
    commands_.reset();
    fileCommands_.reset();
    sourceRefresh_.reset();
    history_.reset();
}

QString PrinterAnswerText(const QueuePaper& answer) {
    switch (answer.state) {
    case ServerState::kReady:
        return QCoreApplication::translate("App", "プリンタ「%1」の用紙を使います。")
            .arg(QString::fromStdString(answer.queue));
    case ServerState::kUnreachable:
        return QCoreApplication::translate(
                   "App", "印刷サーバーに接続できないため、用紙は A4 のままです (%1)。")
            .arg(UnreachableReason(answer));
    case ServerState::kNoDefault:
        return QCoreApplication::translate(
            "App", "通常使うプリンタがないため、用紙は A4 のままです (プリンタの設定で選べます)。");
    case ServerState::kNoServer:
    case ServerState::kUnknownQueue:
        break;
    }
    return QCoreApplication::translate("App", "プリンタがないため、PDF ファイルの A4 を使います。");
}

bool CCalendarApp::InitInstance(const QString& path) {
    MoveEarlierFolders();
    doc_ = std::make_unique<CTavuCalendarDoc>(printer_);
    history_ = std::make_unique<CEditHistory>(*doc_);
    recentFiles_ = std::make_unique<CRecentFileList>();
    fileCommands_ = std::make_unique<CFileCommands>(*doc_, *history_, *prompts_, *recentFiles_);
    sourceRefresh_ = std::make_unique<CSourceRefresh>(*doc_);
    commands_ = std::make_unique<CCommandHandler>(&history_->Stack());
    frame_ = std::make_unique<CMainFrame>(*doc_, *commands_, *fileCommands_, *recentFiles_);
    BindAppCommands();
    connect(sourceRefresh_.get(), &CSourceRefresh::finished, frame_.get(),
            [this](const QString& summary) { frame_->statusBar()->showMessage(summary); });
    // The page moved to months some fetches do not cover (a year step, a new start date).
    connect(sourceRefresh_.get(), &CSourceRefresh::pageLacksFetches, this,
            [this] { sourceRefresh_->RefreshAutomatically(frame_.get(), true); });
    connect(fileCommands_.get(), &CFileCommands::documentReplaced, this,
            &CCalendarApp::onDocumentReplaced);
    // Once the window is up: a server that is slow to answer never holds the window back.
    connect(fileCommands_.get(), &CFileCommands::calendarOpened, this,
            [this] { QTimer::singleShot(0, this, &CCalendarApp::RefreshDocumentSources); });

    if (!doc_->onNewDocument())
        prompts_->ShowError(frame_.get(), NoPrinterMessage(printer_->PrinterName()));
    recovery_ = std::make_unique<CRecoveryStore>(
        recoveryFolder_.isEmpty() ? CRecoveryStore::DefaultFolder() : recoveryFolder_);
    recoveryWatcher_ = std::make_unique<CRecoveryWatcher>(*doc_, *recovery_, recoveryDelayMs_);
    connect(recoveryWatcher_.get(), &CRecoveryWatcher::protectionOff, this,
            [this](const QString& message) { prompts_->ShowError(frame_.get(), message); });
    if (!OfferRecovery() && !path.isEmpty() && !fileCommands_->OpenDocumentFile(path))
        return false;
    onDocumentReplaced();
    if (qtPrinter_ && qtPrinter_->Asking())
        frame_->statusBar()->showMessage(QCoreApplication::translate(
            "App", "プリンタの用紙を問い合わせています。答えがあるまでページは A4 です。"));
    return true;
}

bool CCalendarApp::OfferRecovery() {
    bool restored = false;
    for (const RecoveryCopy& copy : recovery_->ClaimOrphans()) {
        if (restored) {
            recovery_->Release(copy); // one calendar per window: the next start offers it
            continue;
        }
        const QString name = copy.originalPath.empty()
                                 ? QCoreApplication::translate("App", "無題")
                                 : QFileInfo(QString::fromStdString(copy.originalPath)).fileName();
        switch (prompts_->AskRestoreRecovery(frame_.get(), name, copy.savedAt)) {
        case RecoveryChoice::Restore:
            if (fileCommands_->RestoreRecoveryCopy(copy.copyPath, copy.originalPath)) {
                // This program's own copy first, so that the changes are never without one.
                recoveryWatcher_->WriteNow();
                recovery_->Discard(copy);
                restored = true;
            } else {
                recovery_->Release(copy); // unreadable here, but not thrown away
            }
            break;
        case RecoveryChoice::Discard:
            recovery_->Discard(copy);
            break;
        case RecoveryChoice::Later:
            recovery_->Release(copy);
            break;
        }
    }
    return restored;
}

void CCalendarApp::BindAppCommands() {
    CCommandHandler& c = *commands_;
    c.Add(cmd::kAppAbout, [this] { onAppAbout(); });
    c.Add(cmd::kHelpFinder, [this] { onHelp(); });
    c.Add(cmd::kHelp, [this] { onHelp(); });
    // Only the Qt printer has a setup dialog and prints; a printer given from outside has
    // metrics but no device.
    c.Add(
        cmd::kFilePrintSetup,
        [this] {
            const PageSize before = doc_->GetPaperSize();
            if (!RunPrintSetup(frame_.get()))
                return; // cancelled: nothing changes
            // An orientation chosen there is the calendar's own, as the orientation command
            // makes it: then, and only then, the setup is a step to undo.
            history_->Push(QCoreApplication::translate("App", "用紙方向"),
                           [](CTavuCalendarDoc& doc) { doc.PrinterChanged(); });
            OfferPaperScaling(before);
        },
        [this](CCmdUI& ui) { ui.enabled = qtPrinter_ != nullptr; });
    c.Add(cmd::kSettings, [this] {
        RunPreferenceSheet(frame_.get(), doc_->Content(), *prompts_,
                           [this](const CalendarContent& content, const QString& name) {
                               ApplySheetContent(content, name);
                           });
    });
    c.Add(cmd::kOnlineSources, [this] { onOnlineSources(); });
    c.AddCalendarCommands({*doc_, *frame_->View(), *history_, *prompts_, frame_.get(),
                           qtPrinter_ ? &qtPrinter_->Printer() : nullptr,
                           [this] { RefreshDocumentSources(); }});
    // The page is printed and exported with what the sources give now.
    connect(fileCommands_.get(), &CFileCommands::aboutToWriteThePage, this,
            &CCalendarApp::RefreshDocumentSources);
    frame_->UpdateCommandUI();
}

void CCalendarApp::ApplySheetContent(const CalendarContent& content, const QString& name) {
    bool applied = true;
    history_->Push(name, [&](CTavuCalendarDoc& doc) { applied = doc.ApplyContent(content); });
    if (!applied) // the page keeps the paper it had
        prompts_->ShowError(frame_.get(), NoPrinterMessage(printer_->PrinterName()));
}

void CCalendarApp::onPrinterAnswer(const QueuePaper& answer) {
    if (!doc_ || !frame_)
        return; // answered before the window was made: the document starts on the answer
    // A calendar the user has opened or changed keeps its orientation; a new one takes the
    // queue's, as it would have had the answer come first.
    if (!doc_->GetPathName().empty() || doc_->IsModified())
        printer_->ApplyPrinterOrientation(doc_->Settings().portrait);
    doc_->PrinterChanged();
    frame_->statusBar()->showMessage(PrinterAnswerText(answer));
}

void CCalendarApp::onDocumentReplaced() {
    history_->Clear();
    sourceRefresh_->NewDocument();
    frame_->View()->showFirstPage();
    frame_->UpdateTitle();
    frame_->UpdateCommandUI();
    // Pictures that cannot be drawn or are too coarse for print are named at once (from their
    // files' headers: nothing is decoded), never a failure.
    const PictureSettings& pictures = doc_->Settings().pictures;
    if (HasAnyPicture(pictures)) {
        const QString report = PicturesReport(pictures, CheckPictures(*doc_));
        if (!report.isEmpty()) {
            frame_->statusBar()->showMessage(QString(report).replace(QLatin1Char('\n'), ' '));
            prompts_->ShowInformation(frame_.get(), report);
        }
    }
}

void CCalendarApp::onOnlineSources() {
    CSourcesDialog dialog(*doc_, *history_, *sourceRefresh_, frame_.get());
    dialog.exec();
}

void CCalendarApp::RefreshDocumentSources() {
    // Every source of the calendar the user agreed to (asked about the others once); the status
    // bar then says how it went (CSourceRefresh's finished signal).
    if (!doc_->Sources().empty())
        sourceRefresh_->RefreshAutomatically(frame_.get());
}

void CCalendarApp::OfferPaperScaling(PageSize before) {
    OfferPaperFit(*history_, *prompts_, frame_.get(), before, doc_->GetPaperSize());
}

bool CCalendarApp::RunPrintSetup(QWidget* parent) {
    // Only the Qt printer has a dialog; a printer given from outside has nothing to set up.
    return qtPrinter_ && qtPrinter_->RunPrintSetup(parent);
}

void CCalendarApp::onAppAbout() {
    CAboutDialog about(frame_.get());
    about.exec();
}

CHelpWindow* CCalendarApp::HelpWindow() const {
    return help_.data();
}

void CCalendarApp::onHelp() {
    if (!help_)
        help_ = new CHelpWindow(frame_.get());
    help_->show();
    help_->raise();
    help_->activateWindow();
}
