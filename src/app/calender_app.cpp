// The application object.
#include "app/calender_app.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/about_dialog.h"
#include "app/command_ids.h"
#include "app/file_commands.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/qt_printer_device.h"
#include "app/recent_file_list.h"
#include "app/recovery_store.h"
#include "app/recovery_watcher.h"
#include "app/user_prompts.h"
#include "document/tavu_calender_doc.h"
#include "settings/preference_sheet.h"
#include "view/tavu_calender_view.h"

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
    fileCommands_.reset();
}

bool CCalenderApp::InitInstance(const QString& path) {
    doc_ = std::make_unique<CTavuCalenderDoc>(printer_);
    recentFiles_ = std::make_unique<CRecentFileList>();
    fileCommands_ = std::make_unique<CFileCommands>(*doc_, *prompts_, *recentFiles_);
    frame_ = std::make_unique<CMainFrame>(*doc_, *fileCommands_, *recentFiles_);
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
                                 ? QStringLiteral("無題")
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
    const QHash<int, QAction*>& actions = frame_->Actions();
    auto bind = [&](int id, auto slot) {
        QAction* action = actions.value(id);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, slot);
    };
    bind(cmd::kAppAbout, &CCalenderApp::OnAppAbout);
    bind(cmd::kHelpFinder, &CCalenderApp::OnHelp);
    bind(cmd::kHelp, &CCalenderApp::OnHelp);
    frame_->View()->runPrintSetup = [this](QWidget* parent) { return RunPrintSetup(parent); };
    frame_->View()->runSettings = [this](QWidget* parent) {
        RunPreferenceSheet(parent, frame_->View()->GetDocument());
    };
    frame_->View()->applyPrinterOrientation = [this](int32_t portrait) {
        return ApplyPrinterOrientation(portrait);
    };
    // Only the Qt printer prints; a printer given from outside has metrics but no device.
    frame_->View()->printer = qtPrinter_ ? &qtPrinter_->Printer() : nullptr;
    frame_->View()->showError = [this](const QString& message) {
        prompts_->ShowError(frame_.get(), message);
    };
    frame_->UpdateCommandUI();
}

void CCalenderApp::OnDocumentReplaced() {
    frame_->View()->OnInitialUpdate();
    frame_->UpdateTitle();
    frame_->UpdateCommandUI();
}

int CCalenderApp::GetPrinterOrientation() const {
    return printer_->GetPrinterOrientation();
}

bool CCalenderApp::ApplyPrinterOrientation(int32_t portrait) {
    if (printer_->ApplyPrinterOrientation(portrait))
        return true;
    prompts_->ShowError(frame_.get(), NoPrinterMessage(printer_->PrinterName()));
    return false;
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
