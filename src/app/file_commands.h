// The document commands of the file menu: new, open, save, save as, recent files, export, and
// the "save changes?" question before a calendar is replaced or the window closes.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "document/special_day.h"
#include "ical/ical_import.h"

class CCommandHandler;
class CEditHistory;
class CRecentFileList;
class CTavuCalendarDoc;
class IUserPrompts;
class QWidget;

class CFileCommands : public QObject {
    Q_OBJECT
public:
    // An import of events is a step of `history`.
    CFileCommands(CTavuCalendarDoc& doc, CEditHistory& history, IUserPrompts& prompts,
                  CRecentFileList& recentFiles, QObject* parent = nullptr);

    // The window the dialogs belong to.
    void SetWindow(QWidget* window) { window_ = window; }
    // Adds the file menu's commands to `commands`.
    void BindCommands(CCommandHandler& commands);

    // Shows the template gallery and gives the chosen template's path, empty when cancelled; the
    // gallery dialog by default.
    std::function<QString(QWidget*)> chooseTemplate;

    // Each returns true when it did what it was asked.
    bool onFileNew();
    // A new calendar from a design of the template gallery: untitled and unmodified, like New.
    bool onFileNewFromTemplate();
    // The same for the template at `path` (a calendar file or a resource).
    bool NewFromTemplate(const QString& path);
    bool onFileOpen();
    // Opens `path` after asking to save a modified calendar; a file that cannot be read leaves
    // the calendar as it was and says why.
    bool OpenDocumentFile(const QString& path);
    // Takes the recovery copy at `copyPath` in as unsaved changes to the calendar at
    // `originalPath` (empty for one never saved), without asking. A copy that cannot be read
    // leaves the calendar as it was and says why.
    bool RestoreRecoveryCopy(const QString& copyPath, const std::string& originalPath);
    bool onFileSave();
    bool onFileSaveAs();
    bool onExportPdf();
    bool onExportImage();
    // Reads an iCalendar file, shows what it would add and, when the user confirms, puts it into
    // the lists in one step (ApplyLists).
    bool onImportIcal();
    bool onExportIcal();
    // Asks whether to save a modified calendar: false when the user cancels or saving fails.
    bool SaveModified();

signals:
    // A new or opened calendar replaced the document's content.
    void documentReplaced();
    // A calendar was opened from its file (after documentReplaced): its sources are refreshed.
    void calendarOpened();
    // A page export is about to draw the page (its file chosen): the sources are refreshed.
    void aboutToWriteThePage();
    // The file name or the modified state changed.
    void titleChanged();

private:
    // Reads an .ics file off the user-interface thread with a progress bar; `cancelled` when
    // the user stopped it.
    bool ReadIcalInBackground(const std::string& path, const MonthWindow& months,
                              IcalImport& import, std::string& error, bool& cancelled);
    bool DoSave(const QString& path);
    // `filter` lists the formats ("PNG 画像 (*.png);;SVG 画像 (*.svg)"), the first one preselected.
    bool Export(const QString& caption, const QString& filter);
    QString SuggestedName(const QString& suffix) const;

    CTavuCalendarDoc& doc_;
    CEditHistory& history_;
    IUserPrompts& prompts_;
    CRecentFileList& recentFiles_;
    QWidget* window_ = nullptr;
};

// The text of the message shown when no printer can be read.
QString NoPrinterMessage(const std::string& printerName);
