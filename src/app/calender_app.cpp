// The application object.
#include "app/calender_app.h"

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
#include "app/qt_printer_device.h"
#include "app/recent_file_list.h"
#include "app/recovery_store.h"
#include "app/recovery_watcher.h"
#include "document/tavu_calender_doc.h"
#include "settings/preference_sheet.h"
#include "view/tavu_calender_view.h"
#include "view/user_prompts.h"

void InitAppResources() {
    Q_INIT_RESOURCE(tavucal);
}

CCalenderApp::CCalenderApp() : CCalenderApp(Options{}) {}

CCalenderApp::CCalenderApp(Options options) {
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

CCalenderApp::~CCalenderApp() {
    // The window and its view observe the document: they go first.
    if (help_)
        delete help_.data();
    recoveryWatcher_.reset(); // a clean end: the copy goes
    frame_.reset();
    commands_.reset();
    fileCommands_.reset();
    history_.reset();
}

bool CCalenderApp::InitInstance(const QString& path) {
    doc_ = std::make_unique<CTavuCalenderDoc>(printer_);
    history_ = std::make_unique<CEditHistory>(*doc_);
    recentFiles_ = std::make_unique<CRecentFileList>();
    fileCommands_ = std::make_unique<CFileCommands>(*doc_, *history_, *prompts_, *recentFiles_);
    commands_ = std::make_unique<CCommandHandler>();
    frame_ = std::make_unique<CMainFrame>(*doc_, *commands_, *fileCommands_, *recentFiles_);
    BindAppCommands();
    connect(fileCommands_.get(), &CFileCommands::documentReplaced, this,
            &CCalenderApp::OnDocumentReplaced);

    if (!doc_->OnNewDocument())
        prompts_->ShowError(frame_.get(), NoPrinterMessage(printer_->PrinterName()));
    recovery_ = std::make_unique<CRecoveryStore>(
        recoveryFolder_.isEmpty() ? CRecoveryStore::DefaultFolder() : recoveryFolder_);
    recoveryWatcher_ = std::make_unique<CRecoveryWatcher>(*doc_, *recovery_, recoveryDelayMs_);
    if (!OfferRecovery() && !path.isEmpty() && !fileCommands_->OpenDocumentFile(path))
        return false;
    OnDocumentReplaced();
    return true;
}

bool CCalenderApp::OfferRecovery() {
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

void CCalenderApp::BindAppCommands() {
    CCommandHandler& c = *commands_;
    c.Add(cmd::kAppAbout, [this] { OnAppAbout(); });
    c.Add(cmd::kHelpFinder, [this] { OnHelp(); });
    c.Add(cmd::kHelp, [this] { OnHelp(); });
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
                           [](CTavuCalenderDoc& doc) { doc.PrinterChanged(); });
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

void CCalenderApp::ApplySheetContent(const CalendarContent& content, const QString& name) {
    bool applied = true;
    history_->Push(name, [&](CTavuCalenderDoc& doc) { applied = doc.ApplyContent(content); });
    if (!applied) // the page keeps the paper it had
        prompts_->ShowError(frame_.get(), NoPrinterMessage(printer_->PrinterName()));
}

void CCalenderApp::OnDocumentReplaced() {
    history_->Clear();
    frame_->View()->OnInitialUpdate();
    frame_->UpdateTitle();
    frame_->UpdateCommandUI();
}

bool CCalenderApp::RunPrintSetup(QWidget* parent) {
    // Only the Qt printer has a dialog; a printer given from outside has nothing to set up.
    return qtPrinter_ && qtPrinter_->RunPrintSetup(parent);
}

void CCalenderApp::OnAppAbout() {
    CAboutDialog about(frame_.get());
    about.exec();
}

CHelpWindow* CCalenderApp::HelpWindow() const {
    return help_.data();
}

void CCalenderApp::OnHelp() {
    if (!help_)
        help_ = new CHelpWindow(frame_.get());
    help_->show();
    help_->raise();
    help_->activateWindow();
}
