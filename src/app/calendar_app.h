// The application object: the printer, the one document with its undo history, the command
// handler, the main window, and the application-wide commands (about, help, printer setup, the
// settings sheet).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "document/page_units.h"

class CCommandHandler;
class CDialogPrompts;
class CEditHistory;
class CFileCommands;
class CSourceRefresh;
class CHelpWindow;
class CMainFrame;
class CQtPrinterDevice;
class CRecentFileList;
class CRecoveryStore;
class CRecoveryWatcher;
class CTavuCalendarDoc;
class IPrinterDevice;
class IUserPrompts;
struct CalendarContent;
struct QueuePaper;

// What the status bar says once the print server has answered the window's question.
QString PrinterAnswerText(const QueuePaper& answer);

class CCalendarApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The printer and the prompts to use instead of the real ones (tests); not owned.
        IPrinterDevice* printer = nullptr;
        IUserPrompts* prompts = nullptr;
        // Where recovery copies go (tests); empty for the user's data folder.
        QString recoveryFolder;
        int recoveryDelayMs = 3000;
    };
    explicit CCalendarApp(const Options& options);
    CCalendarApp();
    ~CCalendarApp() override;

    // Creates the document and the main window with a new calendar, or with the calendar at
    // `path`. False when that file cannot be opened (the reason has been shown). Recovery
    // copies that earlier runs left behind are offered first; one restored takes the place of
    // `path`.
    bool InitInstance(const QString& path = {});

    CTavuCalendarDoc& Document() { return *doc_; }
    CMainFrame* MainFrame() const { return frame_.get(); }
    CFileCommands& FileCommands() { return *fileCommands_; }
    CCommandHandler& Commands() { return *commands_; }
    // The undo history; others make their changes undoable through its Push.
    CEditHistory& History() { return *history_; }
    IUserPrompts& Prompts() { return *prompts_; }
    CRecentFileList& RecentFiles() { return *recentFiles_; }
    // The live sources' refresh: the passwords of the session, the progress bar.
    CSourceRefresh& SourceRefresh() { return *sourceRefresh_; }
    // The Qt printer, or null when another printer was given.
    CQtPrinterDevice* QtPrinter() const { return qtPrinter_.get(); }

    // The printer setup dialog; true on OK.
    bool RunPrintSetup(QWidget* parent);
    // The settings sheet's Apply or OK: `content` becomes the calendar's as the step `name`.
    void ApplySheetContent(const CalendarContent& content, const QString& name);
    // After the paper changed from `before`: when its size changed by more than a fifth, asks
    // whether to scale the design with it (one step to undo).
    void OfferPaperScaling(PageSize before);

    void onAppAbout();
    // The dialog of the calendar's live sources.
    void onOnlineSources();
    void onHelp();
    CHelpWindow* HelpWindow() const;
    CRecoveryStore& Recovery() { return *recovery_; }
    CRecoveryWatcher& RecoveryWatcher() { return *recoveryWatcher_; }

private:
    void BindAppCommands();
    void onDocumentReplaced();
    // Fetches the calendar's sources anew behind a progress bar (CSourceRefresh) and says in the
    // status bar what could not be reached; each such source keeps its last fetch on the page.
    // Sources the user never agreed to are asked about first (once per opened calendar).
    void RefreshDocumentSources();
    void onPrinterAnswer(const QueuePaper& answer);
    // Asks about each copy left behind; true when one was restored.
    bool OfferRecovery();

    std::unique_ptr<CQtPrinterDevice> qtPrinter_;
    IPrinterDevice* printer_ = nullptr;
    std::unique_ptr<CDialogPrompts> dialogPrompts_;
    IUserPrompts* prompts_ = nullptr;
    std::unique_ptr<CTavuCalendarDoc> doc_;
    std::unique_ptr<CEditHistory> history_;
    std::unique_ptr<CRecentFileList> recentFiles_;
    std::unique_ptr<CFileCommands> fileCommands_;
    std::unique_ptr<CSourceRefresh> sourceRefresh_;
    std::unique_ptr<CCommandHandler> commands_;
    std::unique_ptr<CMainFrame> frame_;
    QString recoveryFolder_;
    int recoveryDelayMs_ = 3000;
    std::unique_ptr<CRecoveryStore> recovery_;
    std::unique_ptr<CRecoveryWatcher> recoveryWatcher_;
    QPointer<CHelpWindow> help_;
};

// Compiles the icons and the manual into the program (they live in a static library).
void InitAppResources();
