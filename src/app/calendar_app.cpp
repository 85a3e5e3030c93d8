// The application object.
#include "app/calendar_app.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/about_dialog.h"
#include "app/command_handler.h"
#include "app/command_ids.h"
#include "app/edit_history.h"
#include "app/file_commands.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/recent_file_list.h"
#include "app/recovery_store.h"
#include "app/recovery_watcher.h"
#include "document/tavu_calendar_doc.h"
#include "print/qt_printer_device.h"
#include "settings/preference_sheet.h"
#include "view/tavu_calendar_view.h"
#include "view/user_prompts.h"

void InitAppResources() {
    Q_INIT_RESOURCE(tavucal);
}

CCalendarApp::CCalendarApp() : CCalendarApp(Options{}) {}

CCalendarApp::CCalendarApp(Options options) {
    InitAppResources();
    if (options.printer) {
        printer_ = options.printer;
    } else {
        qtPrinter_ = std::make_unique<CQtPrinterDevice>();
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
    history_.reset();
}

bool CCalendarApp::InitInstance(const QString& path) {
    doc_ = std::make_unique<CTavuCalendarDoc>(printer_);
    history_ = std::make_unique<CEditHistory>(*doc_);
    recentFiles_ = std::make_unique<CRecentFileList>();
    fileCommands_ = std::make_unique<CFileCommands>(*doc_, *history_, *prompts_, *recentFiles_);
    commands_ = std::make_unique<CCommandHandler>();
    frame_ = std::make_unique<CMainFrame>(*doc_, *commands_, *fileCommands_, *recentFiles_);
    BindAppCommands();
    connect(fileCommands_.get(), &CFileCommands::documentReplaced, this,
            &CCalendarApp::onDocumentReplaced);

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
            if (!RunPrintSetup(frame_.get()))
                return; // cancelled: nothing changes
            // An orientation chosen there is the calendar's own, as the orientation command
            // makes it: then, and only then, the setup is a step to undo.
            history_->Push(QCoreApplication::translate("App", "用紙方向"),
                           [](CTavuCalendarDoc& doc) { doc.PrinterChanged(); });
        },
        [this](CCmdUI& ui) { ui.enabled = qtPrinter_ != nullptr; });
    c.Add(cmd::kSettings, [this] {
        RunPreferenceSheet(frame_.get(), doc_->Content(), *prompts_,
                           [this](const CalendarContent& content, const QString& name) {
                               ApplySheetContent(content, name);
                           });
    });
    c.AddCalendarCommands({*doc_, *frame_->View(), *history_, *prompts_, frame_.get(),
                           qtPrinter_ ? &qtPrinter_->Printer() : nullptr});
    frame_->UpdateCommandUI();
}

void CCalendarApp::ApplySheetContent(const CalendarContent& content, const QString& name) {
    bool applied = true;
    history_->Push(name, [&](CTavuCalendarDoc& doc) { applied = doc.ApplyContent(content); });
    if (!applied) // the page keeps the paper it had
        prompts_->ShowError(frame_.get(), NoPrinterMessage(printer_->PrinterName()));
}

void CCalendarApp::onDocumentReplaced() {
    history_->Clear();
    frame_->View()->showFirstPage();
    frame_->UpdateTitle();
    frame_->UpdateCommandUI();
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
