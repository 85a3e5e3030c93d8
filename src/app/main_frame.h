// The main window: the main menu, the file and calendar toolbars, the status bar with the date
// pane, and the calendar view in the middle. It places the command handler's actions and adds the
// commands of its own bars.
#pragma once

#include <QHash>
#include <QMainWindow>

#include "document/tavu_calendar_doc.h"

class CCommandHandler;
class CFileCommands;
class CRecentFileList;
class CTavuCalendarView;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QToolBar;

class CMainFrame : public QMainWindow, public IDocumentObserver {
    Q_OBJECT
public:
    CMainFrame(CTavuCalendarDoc& doc, CCommandHandler& commands, CFileCommands& fileCommands,
               CRecentFileList& recentFiles, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTavuCalendarView* View() const { return view_; }
    // Every command's action by id; commands nobody answers stay disabled.
    const QHash<int, QAction*>& Actions() const;
    QAction* Action(int id) const;
    QToolBar* FileToolBar() const { return fileToolBar_; }
    QToolBar* CalendarToolBar() const { return calendarToolBar_; }
    QLabel* DatePane() const { return datePane_; }
    // The pane that says how many entries the page's event list leaves out.
    QLabel* ListPane() const { return listPane_; }
    // The pictures that cannot be drawn or are under 300 ppi; hidden while there are none.
    QLabel* PicturePane() const { return picturePane_; }

    // Recomputes every command's state (the update handlers).
    void UpdateCommandUI();
    void UpdateTitle();
    void UpdateDatePane();

    // Bar layout in the profile under "ToolBar".
    void LoadBarState();
    void SaveBarState() const;

    void onDocumentUpdate(CTavuCalendarDoc& doc, UpdateHint hint) override;
    void onModifiedChanged(CTavuCalendarDoc& doc) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    QToolBar* CreateToolBar(const QString& name, const QString& title, const std::vector<int>& ids);
    void CreateStatusBar();
    void BindFrameCommands();

    CTavuCalendarDoc& doc_;
    CCommandHandler& commands_;
    CFileCommands& fileCommands_;
    CRecentFileList& recentFiles_;
    CTavuCalendarView* view_ = nullptr;
    QToolBar* fileToolBar_ = nullptr;
    QToolBar* calendarToolBar_ = nullptr;
    QLabel* datePane_ = nullptr;
    QLabel* listPane_ = nullptr;
    QLabel* picturePane_ = nullptr;
    QLabel* idleMessage_ = nullptr;
};

// The calendar file a drop or a command line names, or an empty string.
QString CalendarPathOf(const QMimeData* mime);
