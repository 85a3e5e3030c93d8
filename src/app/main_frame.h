// The main window: menu 128, the file and calendar toolbars, the status bar with the date pane,
// and the calendar view in the middle. It places the command handler's actions and adds the
// commands of its own bars.
#pragma once

#include <QHash>
#include <QMainWindow>

#include "document/tavu_calender_doc.h"

class CCommandHandler;
class CFileCommands;
class CRecentFileList;
class CTavuCalenderView;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QToolBar;

class CMainFrame : public QMainWindow, public IDocumentObserver {
    Q_OBJECT
public:
    CMainFrame(CTavuCalenderDoc& doc, CCommandHandler& commands, CFileCommands& fileCommands,
               CRecentFileList& recentFiles, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTavuCalenderView* View() const { return view_; }
    // Every command's action by id; commands nobody answers stay disabled.
    const QHash<int, QAction*>& Actions() const;
    QAction* Action(int id) const;
    QToolBar* FileToolBar() const { return fileToolBar_; }
    QToolBar* CalendarToolBar() const { return calendarToolBar_; }
    QLabel* DatePane() const { return datePane_; }

    // Recomputes every command's state (the update handlers).
    void UpdateCommandUI();
    void UpdateTitle();
    void UpdateDatePane();

    // Bar layout in the profile under "ToolBar".
    void LoadBarState();
    void SaveBarState() const;

    void OnDocumentUpdate(CTavuCalenderDoc& doc, UpdateHint hint) override;
    void OnModifiedChanged(CTavuCalenderDoc& doc) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    QToolBar* CreateToolBar(const QString& name, const QString& title, const std::vector<int>& ids);
    void CreateStatusBar();
    void BindFrameCommands();

    CTavuCalenderDoc& doc_;
    CCommandHandler& commands_;
    CFileCommands& fileCommands_;
    CRecentFileList& recentFiles_;
    CTavuCalenderView* view_ = nullptr;
    QToolBar* fileToolBar_ = nullptr;
    QToolBar* calendarToolBar_ = nullptr;
    QLabel* datePane_ = nullptr;
    QLabel* idleMessage_ = nullptr;
};

// The calendar file a drop or a command line names, or an empty string.
QString CalendarPathOf(const QMimeData* mime);
