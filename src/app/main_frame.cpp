// The main window.
#include "app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

#include "app/command_handler.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/file_commands.h"
#include "app/profile.h"
#include "app/recent_file_list.h"
#include "view/tavu_calendar_view.h"

namespace {

// String 101: the width of the date pane.
const QString kDatePaneWidthText = QStringLiteral("01/01 - ") + QString(72, QLatin1Char('_'));

} // namespace

QString CalendarPathOf(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).suffix().compare(QLatin1String("cln"), Qt::CaseInsensitive) == 0)
            return path;
    }
    return {};
}

CMainFrame::CMainFrame(CTavuCalendarDoc& doc, CCommandHandler& commands,
                       CFileCommands& fileCommands, CRecentFileList& recentFiles, QWidget* parent)
    : QMainWindow(parent), doc_(doc), commands_(commands), fileCommands_(fileCommands),
      recentFiles_(recentFiles) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tavucal.svg")));
    setAcceptDrops(true);
    // A page-shaped window, but never larger than the screen it opens on.
    QSize size(800, 1000);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);

    view_ = new CTavuCalendarView(doc_, this);
    view_->setWhatsThis(QCoreApplication::translate(
        "MainFrame", "印刷するページです。日付の上にマウスを置くと、その日付と祝日やイベントがステ"
                     "ータス バーに表示されます。Shift "
                     "キーを押しながら日付をクリックすると、ユーザー休日を設定または解除します。"));
    setCentralWidget(view_);

    // The window owns its actions, as any window does, so that they are found among its
    // children; the handler goes on running them (it is destroyed after the window).
    for (QAction* action : commands_.Actions())
        action->setParent(this);
    // Accelerators without a menu item still work in the whole window.
    for (int id : HiddenCommands())
        addAction(Action(id));
    CreateMenus();
    fileToolBar_ =
        CreateToolBar(QStringLiteral("FileToolBar"),
                      QCoreApplication::translate("MainFrame", "ファイル"), FileToolBarLayout());
    calendarToolBar_ = CreateToolBar(QStringLiteral("CalendarToolBar"),
                                     QCoreApplication::translate("MainFrame", "カレンダー"),
                                     CalendarToolBarLayout());
    CreateStatusBar();

    fileCommands_.SetWindow(this);
    fileCommands_.BindCommands(commands_);
    BindFrameCommands();
    connect(&commands_, &CCommandHandler::commandRun, this, &CMainFrame::UpdateDatePane);
    connect(view_, &CTavuCalendarView::statusTextChanged, this, &CMainFrame::UpdateDatePane);
    connect(view_, &CTavuCalendarView::listOmittedChanged, this, [this](int count) {
        listPane_->setText(count > 0 ? QCoreApplication::translate(
                                           "MainFrame", "予定一覧に入りきらない %1 件を省きました")
                                           .arg(count)
                                     : QString());
        listPane_->setVisible(count > 0);
    });
    connect(view_, &CTavuCalendarView::pictureWarningsChanged, this,
            [this](const QStringList& warnings) {
                picturePane_->setText(
                    warnings.size() > 1
                        ? QCoreApplication::translate("MainFrame", "%1 (写真の注意ほか %2 件)")
                              .arg(warnings.first())
                              .arg(warnings.size() - 1)
                        : warnings.value(0));
                picturePane_->setToolTip(warnings.join(QLatin1Char('\n')));
                picturePane_->setVisible(!warnings.isEmpty());
            });
    connect(&fileCommands_, &CFileCommands::titleChanged, this, &CMainFrame::UpdateTitle);

    doc_.AddObserver(this);
    LoadBarState();
    UpdateTitle();
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    doc_.RemoveObserver(this);
}

const QHash<int, QAction*>& CMainFrame::Actions() const {
    return commands_.Actions();
}

QAction* CMainFrame::Action(int id) const {
    return commands_.Action(id);
}

void CMainFrame::CreateMenus() {
    for (const MenuLayout& layout : MainMenuLayout()) {
        QMenu* menu = menuBar()->addMenu(MenuTitleOf(layout));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (int id : layout.items) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == kZoomSubmenu) {
                QMenu* zoom = menu->addMenu(ZoomMenuTitle());
                connect(zoom, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
                for (int zoomId : ZoomMenuLayout()) {
                    if (zoomId == 0)
                        zoom->addSeparator();
                    else
                        zoom->addAction(Action(zoomId));
                }
            } else if (id == kRecentFiles) {
                QAction* placeHolder = Action(cmd::kFileMruFirst);
                menu->addAction(placeHolder);
                recentFiles_.AttachMenu(menu, placeHolder);
            } else {
                menu->addAction(Action(id));
            }
        }
    }
}

QToolBar* CMainFrame::CreateToolBar(const QString& name, const QString& title,
                                    const std::vector<int>& ids) {
    QToolBar* bar = addToolBar(title);
    bar->setObjectName(name); // the key of its place in the saved layout
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : ids) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(Action(id));
    }
    return bar;
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // The message line: status tips cover it while a command is pointed at.
    idleMessage_ = new QLabel(
        QCoreApplication::translate("MainFrame", "ヘルプを表示するには [F1] を押してください。"),
        bar);
    bar->addWidget(idleMessage_, 1);
    // What the page's event list leaves out, said while it does.
    listPane_ = new QLabel(bar);
    listPane_->setObjectName(QStringLiteral("listOmittedPane"));
    listPane_->setVisible(false);
    bar->addPermanentWidget(listPane_);
    // The pictures that cannot be drawn or are under 300 ppi, said while the page shows them.
    picturePane_ = new QLabel(bar);
    picturePane_->setObjectName(QStringLiteral("picturePane"));
    picturePane_->setTextFormat(Qt::PlainText); // file names come from calendar files
    picturePane_->setVisible(false);
    bar->addPermanentWidget(picturePane_);
    datePane_ = new QLabel(bar);
    datePane_->setObjectName(QStringLiteral("pane101"));
    datePane_->setWhatsThis(QCoreApplication::translate(
        "MainFrame", "マウスの下の日付と、その日の祝日やイベントを表示します。"));
    datePane_->setTextFormat(Qt::PlainText); // event titles come from calendar files
    datePane_->setMinimumWidth(datePane_->fontMetrics().horizontalAdvance(kDatePaneWidthText));
    bar->addPermanentWidget(datePane_);
    // Qt cannot read the keyboard's lock states, so the lock indicators are left out.
}

void CMainFrame::BindFrameCommands() {
    // isHidden, not isVisible: the state must not depend on whether the window is shown yet.
    commands_.Add(
        cmd::kViewToolBar,
        [this] {
            const bool on = fileToolBar_->isHidden() && calendarToolBar_->isHidden();
            fileToolBar_->setVisible(on);
            calendarToolBar_->setVisible(on);
        },
        [this](CCmdUI& ui) {
            ui.checked = !fileToolBar_->isHidden() || !calendarToolBar_->isHidden();
        });
    commands_.Add(
        cmd::kViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
        [this](CCmdUI& ui) { ui.checked = !statusBar()->isHidden(); });
    commands_.Add(cmd::kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
    commands_.Add(cmd::kAppExit, [this] { close(); });
}

void CMainFrame::UpdateCommandUI() {
    commands_.UpdateCommandUI();
    UpdateDatePane();
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(QString::fromStdString(doc_.GetTitle()) +
                   QStringLiteral("[*] - tavu's Calendar"));
    setWindowModified(doc_.IsModified());
}

void CMainFrame::UpdateDatePane() {
    datePane_->setText(view_->StatusText());
}

void CMainFrame::onDocumentUpdate(CTavuCalendarDoc&, UpdateHint) {
    UpdateCommandUI();
}

void CMainFrame::onModifiedChanged(CTavuCalendarDoc&) {
    UpdateTitle();
}

void CMainFrame::LoadBarState() {
    auto settings = OpenProfile();
    settings->beginGroup(QString::fromUtf8(profile::kBarStateGroup));
    const QByteArray geometry =
        settings->value(QString::fromUtf8(profile::kGeometryKey)).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    const QByteArray state =
        settings->value(QString::fromUtf8(profile::kBarStateKey)).toByteArray();
    if (!state.isEmpty())
        restoreState(state);
    statusBar()->setVisible(
        settings->value(QString::fromUtf8(profile::kStatusBarKey), true).toBool());
}

void CMainFrame::SaveBarState() const {
    auto settings = OpenProfile();
    settings->beginGroup(QString::fromUtf8(profile::kBarStateGroup));
    settings->setValue(QString::fromUtf8(profile::kGeometryKey), saveGeometry());
    settings->setValue(QString::fromUtf8(profile::kBarStateKey), saveState());
    settings->setValue(QString::fromUtf8(profile::kStatusBarKey), !statusBar()->isHidden());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!fileCommands_.SaveModified()) {
        event->ignore();
        return;
    }
    SaveBarState();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!CalendarPathOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = CalendarPathOf(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    activateWindow();
    fileCommands_.OpenDocumentFile(path);
}
