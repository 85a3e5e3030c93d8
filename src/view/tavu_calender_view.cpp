// The calendar view.
#include "view/tavu_calender_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cups/cups.h>

#include "page/day_texts.h"
#include "page/page_geometry.h"
#include "page/page_painter.h"
#include "view/page_renderer.h"
#include "view/paper_sheet.h"

namespace {

constexpr int kCmdZoomFit = 32771;
constexpr int kCmdZoomFirst = 32772; // 10 %
constexpr int kCmdZoomLast = 32780;  // 800 %
constexpr int kCmdZoomIn = 32792;
constexpr int kCmdZoomOut = 32793;
constexpr int kCmdPrintSetup = 57606;
constexpr int kCmdPrint = 57607;
constexpr int kCmdPrintPreview = 57609;
constexpr int kCmdPrevYear = 32786;
constexpr int kCmdPrevMonth = 32810;
constexpr int kCmdThisYear = 32787;
constexpr int kCmdNextMonth = 32808;
constexpr int kCmdNextYear = 32785;
constexpr int kCmdGrid = 32781;
constexpr int kCmdOrientation = 32805;
constexpr int kCmdPrinterMargins = 32795;
constexpr int kCmdSettings = 32801;

int ScreenDpi(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

// A job printer with the application printer's settings: what the print dialog or the preview
// changes stays with the job, so printing leaves the printer, the document and the page as they
// were.
void CopyPrinterSettings(const QPrinter& from, QPrinter& to) {
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat)
        to.setPrinterName(from.printerName());
    to.setOutputFileName(from.outputFileName());
    to.setResolution(from.resolution());
    to.setPageLayout(from.pageLayout());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setDocName(from.docName());
}

// The pages (1 for the first) of a calendar of `pages` pages that the job's range asks for.
std::vector<int> PagesToPrint(const QPrinter& printer, int pages) {
    std::vector<int> chosen;
    for (int page = 1; page <= pages; ++page) {
        if (printer.printRange() == QPrinter::CurrentPage && page > 1)
            break; // the current page is page 1
        if (printer.printRange() != QPrinter::PageRange || printer.pageRanges().contains(page))
            chosen.push_back(page);
    }
    return chosen;
}

// The print dialog's own tab: how many pages of the calendar the job prints.
class CPagesTab : public QWidget {
public:
    CPagesTab(const CalendarSettings& s, QWidget* parent) : QWidget(parent) {
        setWindowTitle(QStringLiteral("カレンダー"));
        auto* layout = new QVBoxLayout(this);
        const int yearPages = PagesForYear(s);
        yearCheck_ = new QCheckBox(QStringLiteral("12か月分を印刷する(&Y) (%1 ページ)")
                                       .arg(std::max(yearPages, PageCountOf(s))),
                                   this);
        yearCheck_->setChecked(PageCountOf(s) > 1);
        yearCheck_->setEnabled(yearPages > 1 || PageCountOf(s) > 1);
        layout->addWidget(yearCheck_);
        layout->addStretch(1);
        pages_ = std::max(yearPages, PageCountOf(s));
    }
    // The pages the job prints: 1, or those of the twelve months.
    int Pages() const { return yearCheck_->isChecked() ? pages_ : 1; }

private:
    QCheckBox* yearCheck_;
    int pages_ = 1;
};

// Keys of the view's own commands; the scroll area must not scroll on them when a command is
// greyed.
bool IsCommandKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
        return mods == Qt::NoModifier || mods == Qt::ControlModifier;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return mods == Qt::ControlModifier;
    default:
        return false;
    }
}

} // namespace

CTavuCalenderView::CTavuCalenderView(CTavuCalenderDoc& doc, QWidget* parent)
    : CZoomView(parent), doc_(doc), renderer_(std::make_unique<CPageRenderer>(doc)) {
    m_bCenter = true;
    // A fitted page keeps its shadow and the pixel or two of its edge line in sight.
    SetFitRoom(kPageShadowOffset, 2);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true); // the date under the pointer without a button held
    AddNavigationCommands();
    AddDisplayCommands();
    AddZoomCommands();
    AddPrinterCommands();
    doc_.AddObserver(this);
}

CTavuCalenderView::~CTavuCalenderView() {
    doc_.RemoveObserver(this);
}

void CTavuCalenderView::OnInitialUpdate() {
    renderer_->RefreshLayout();
    ResetPageSize();
}

void CTavuCalenderView::ResetPageSize() {
    setUpdatesEnabled(false);
    SetZoomSizes(doc_.GetPaperSize());
    const int32_t zoom = doc_.GetZoomPercent();
    ApplyZoomSetting(zoom, zoom == kZoomFit);
    setUpdatesEnabled(true);
    viewport()->update();
    CommandsChanged();
}

void CTavuCalenderView::OnDocumentUpdate(CTavuCalenderDoc&, int hint,
                                         const std::optional<PageRect>& area) {
    if (hint == kHintSettingsApplied) {
        if (applyPrinterOrientation)
            applyPrinterOrientation(doc_.settings.portrait);
        else
            doc_.Printer().ApplyPrinterOrientation(doc_.settings.portrait);
        doc_.RefreshPrinterMetrics();
        renderer_->RefreshLayout();
        ResetPageSize();
        doc_.SetModifiedFlag(true);
    }
    if (area) {
        QPoint corners[2] = {{area->left, area->top}, {area->right, area->bottom}};
        LogicalToDevice(corners, 2);
        viewport()->update(QRect(corners[0], corners[1]).normalized().adjusted(-1, -1, 1, 1));
    } else {
        viewport()->update();
    }
    CommandsChanged();
}

void CTavuCalenderView::ApplyZoomSetting(int32_t percent, bool fit) {
    doc_.SetZoomPercent(fit ? kZoomFit : percent);
    const bool wasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    if (fit)
        ZoomToFit();
    else
        SetZoom(ZoomFactorForPercent(percent, ScreenDpi(this)));
    setUpdatesEnabled(wasEnabled);
    viewport()->update();
}

void CTavuCalenderView::OnSize(int width, int height) {
    if (width == 0 || height == 0)
        return;
    if (doc_.GetZoomPercent() == kZoomFit) {
        if (ShouldRefitOnResize(width, height)) {
            ZoomToFit();
            // The zoom steps around the fitted size move with it.
            UpdateCommandUI();
        }
    } else {
        viewport()->update();
    }
}

void CTavuCalenderView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        CZoomView::wheelEvent(event);
        return;
    }
    // One rung of the zoom ladder per notch; touchpads send smaller steps that add up.
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= 120) {
        const bool in = wheelRemainder_ > 0;
        wheelRemainder_ += in ? -120 : 120;
        OnCommand(in ? kCmdZoomIn : kCmdZoomOut);
    }
    event->accept();
}

void CTavuCalenderView::keyPressEvent(QKeyEvent* event) {
    if (IsCommandKey(event)) {
        event->accept(); // the command's own key; when it is greyed nothing happens
        return;
    }
    CZoomView::keyPressEvent(event);
}

void CTavuCalenderView::mouseMoveEvent(QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    DeviceToLogical(&at, 1);
    // Off the dates the text stays: the status bar keeps the last date hovered.
    if (const std::optional<DateHit> hit = renderer_->Page().HitTestDate(at.x(), at.y())) {
        std::string text = PointerText(doc_, hit->year, hit->month, hit->day);
        if (text != doc_.statusText) {
            doc_.statusText = std::move(text);
            emit statusTextChanged();
        }
    }
    CZoomView::mouseMoveEvent(event);
}

void CTavuCalenderView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CZoomView::mouseReleaseEvent(event);
        return;
    }
    if (!(event->modifiers() & Qt::ShiftModifier))
        return; // a plain click never changes the calendar
    QPoint at = event->position().toPoint();
    DeviceToLogical(&at, 1);
    if (const std::optional<DateHit> hit = renderer_->Page().HitTestDate(at.x(), at.y())) {
        doc_.ToggleUserHoliday(hit->month, hit->day);
        // The holiday holds in every year the page shows, and it can move a substitute holiday
        // onto a day of the next block: the whole page is repainted, at once.
        doc_.UpdateAllViews(nullptr, kHintRepaint);
        viewport()->repaint();
    }
    CZoomView::mouseReleaseEvent(event);
}

void CTavuCalenderView::OnEraseBkgnd(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, QColor(192, 192, 192));
}

void CTavuCalenderView::OnDraw(QPainter& painter, const PageRect& clip) {
    renderer_->Draw(painter, clip, false);
}

// Commands.

void CTavuCalenderView::AddZoomCommands() {
    for (int id = kCmdZoomFirst; id <= kCmdZoomLast; ++id) {
        const int32_t percent = ZoomPercentOfCommand(id);
        commands_.push_back(
            {id, [this, percent] { ApplyZoomSetting(percent, false); },
             [this, percent](CCmdUI& ui) { ui.checked = doc_.GetZoomPercent() == percent; }});
    }
    commands_.push_back({kCmdZoomFit, [this] { ApplyZoomSetting(kZoomFit, true); },
                         [this](CCmdUI& ui) { ui.checked = doc_.GetZoomPercent() == kZoomFit; }});
    commands_.push_back({kCmdZoomIn, [this] { OnZoomIn(); },
                         [this](CCmdUI& ui) {
                             ui.enabled = CanZoomIn(doc_.GetZoomPercent(), FittedPercent());
                         }});
    commands_.push_back({kCmdZoomOut, [this] { OnZoomOut(); },
                         [this](CCmdUI& ui) {
                             ui.enabled = CanZoomOut(doc_.GetZoomPercent(), FittedPercent());
                         }});
}

void CTavuCalenderView::AddNavigationCommands() {
    commands_.push_back({kCmdPrevYear, [this] { Navigate(&CTavuCalenderDoc::GoPreviousYear); },
                         [this](CCmdUI& ui) { ui.enabled = doc_.CanGoPreviousYear(); }});
    commands_.push_back({kCmdPrevMonth, [this] { Navigate(&CTavuCalenderDoc::GoPreviousMonth); },
                         [this](CCmdUI& ui) { ui.enabled = doc_.CanGoPreviousMonth(); }});
    commands_.push_back({kCmdThisYear, [this] { doc_.GoThisYear(); }, {}});
    commands_.push_back({kCmdNextMonth, [this] { Navigate(&CTavuCalenderDoc::GoNextMonth); },
                         [this](CCmdUI& ui) { ui.enabled = doc_.CanGoNext(); }});
    commands_.push_back({kCmdNextYear, [this] { Navigate(&CTavuCalenderDoc::GoNextYear); },
                         [this](CCmdUI& ui) { ui.enabled = doc_.CanGoNext(); }});
}

void CTavuCalenderView::AddDisplayCommands() {
    commands_.push_back({kCmdGrid, [this] { OnViewGrid(); },
                         [this](CCmdUI& ui) { ui.checked = doc_.settings.showGrid != 0; }});
    commands_.push_back(
        {kCmdPrinterMargins, [this] { OnViewPrinterMargins(); },
         [this](CCmdUI& ui) { ui.checked = doc_.settings.showPrinterMargins != 0; }});
    // The item names the orientation that choosing it switches to.
    commands_.push_back({kCmdOrientation, [this] { OnPaperOrientation(); },
                         [this](CCmdUI& ui) {
                             ui.text = doc_.settings.portrait ? QStringLiteral("用紙方向 - 横(&R)")
                                                              : QStringLiteral("用紙方向 - 縦(&R)");
                         }});
    commands_.push_back({kCmdSettings, [this] { OnSettings(); },
                         [this](CCmdUI& ui) { ui.enabled = static_cast<bool>(runSettings); }});
}

void CTavuCalenderView::AddPrinterCommands() {
    commands_.push_back({kCmdPrintSetup, [this] { OnFilePrintSetup(); },
                         [this](CCmdUI& ui) { ui.enabled = static_cast<bool>(runPrintSetup); }});
    auto canPrint = [this](CCmdUI& ui) { ui.enabled = printer != nullptr; };
    commands_.push_back({kCmdPrint, [this] { OnFilePrint(); }, canPrint});
    commands_.push_back({kCmdPrintPreview, [this] { OnFilePrintPreview(); }, canPrint});
}

void CTavuCalenderView::Navigate(bool (CTavuCalenderDoc::*step)()) {
    // The update rules grey most refused steps; a page of few months can still reach the end.
    if (!(doc_.*step)())
        QApplication::beep();
}

void CTavuCalenderView::OnViewGrid() {
    doc_.settings.showGrid = doc_.settings.showGrid ? 0 : 1;
    viewport()->repaint();
}

void CTavuCalenderView::OnViewPrinterMargins() {
    doc_.settings.showPrinterMargins = doc_.settings.showPrinterMargins ? 0 : 1;
    viewport()->update();
}

void CTavuCalenderView::OnPaperOrientation() {
    const int32_t portrait = doc_.settings.portrait ? 0 : 1;
    const bool applied = applyPrinterOrientation ? applyPrinterOrientation(portrait)
                                                 : doc_.Printer().ApplyPrinterOrientation(portrait);
    if (!applied)
        return;                   // no printer (the message has been shown): the orientation stays
    doc_.RefreshPrinterMetrics(); // also takes `portrait` from the printer
    ResetPageSize();
    viewport()->repaint();
    doc_.SetModifiedFlag(true);
}

void CTavuCalenderView::OnSettings() {
    // OK and Apply copy the pages into the document and send the settings hint, which brings
    // the printer, the page size, the zoom and the layout up to date (OnDocumentUpdate).
    if (runSettings)
        runSettings(this);
}

void CTavuCalenderView::ShowPrintError(const std::string& error) {
    const QString message = QString::fromStdString(error);
    if (showError)
        showError(message);
    else
        QMessageBox::warning(this, QStringLiteral("印刷"), message);
}

QString CTavuCalenderView::SuggestedPdfName() const {
    const QString path = QString::fromStdString(doc_.GetPathName());
    const QString base = QString::fromStdString(doc_.GetTitle());
    if (path.isEmpty())
        return QDir(QDir::homePath()).filePath(base + QStringLiteral(".pdf"));
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

bool CTavuCalenderView::OnFilePrint() {
    if (!printer)
        return false;
    QPrinter job(QPrinter::HighResolution);
    CopyPrinterSettings(*printer, job);
    job.setDocName(QString::fromStdString(doc_.GetTitle()));
    const bool toFile = job.outputFormat() == QPrinter::PdfFormat;
    if (toFile)
        job.setOutputFileName(SuggestedPdfName());
    QPrintDialog dialog(&job, this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    // Without a system printer the PDF file is the only place to print to.
    if (toFile || QPrinterInfo::availablePrinters().isEmpty())
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    dialog.setMinMax(1, 0xFFFF); // the page count follows the tab's choice: any range may be asked
    auto* pagesTab = new CPagesTab(doc_.settings, &dialog);
    dialog.setOptionTabs({pagesTab});
    // Qt's narrow default cuts the PDF file's path short.
    dialog.resize(std::max(dialog.sizeHint().width(), 560), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int pages = pagesTab->Pages();
    if (PagesToPrint(job, pages).empty())
        return false;
    std::string error;
    bool printed = false;
    // One paper for page and job. A printer chosen in the dialog that lacks the page's paper
    // prints on the paper it has, with the page laid out anew for it rather than shrunk.
    if (FitJobToPagePaper(printer->pageLayout(), job)) {
        CSheetPrinter sheet(job.pageLayout(), job.resolution());
        CTavuCalenderDoc relaid(&sheet);
        relaid.TakeContent(doc_.Content());
        relaid.RefreshPrinterMetrics();
        printed = PrintCalendarPages(relaid, job, pages, error);
    } else {
        printed = PrintCalendarPages(doc_, job, pages, error);
    }
    if (!printed) {
        ShowPrintError(error);
        return false;
    }
    return true;
}

void CTavuCalenderView::OnFilePrintPreview() {
    if (!printer)
        return;
    QPrinter job(QPrinter::HighResolution);
    CopyPrinterSettings(*printer, job);
    job.setDocName(QString::fromStdString(doc_.GetTitle()));
    QPrintPreviewDialog dialog(&job, this);
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    // Qt's default is a small window in which the page is hard to read: as large as the main
    // window, within the screen.
    QSize size = window()->size();
    if (const QScreen* screen = window()->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size.expandedTo(QSize(640, 480)));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        std::string error;
        PrintCalendarPage(doc_, *target, error); // a preview cannot fail to start
    });
    dialog.exec();
}

double CTavuCalenderView::FittedPercent() const {
    return PercentOfFactor(GetZoom(), ScreenDpi(this));
}

void CTavuCalenderView::OnZoomIn() {
    const int32_t current = doc_.GetZoomPercent();
    const int32_t next = ZoomInStep(current, FittedPercent());
    if (next != current)
        ApplyZoomSetting(next, next == kZoomFit);
}

void CTavuCalenderView::OnZoomOut() {
    const int32_t current = doc_.GetZoomPercent();
    const int32_t next = ZoomOutStep(current, FittedPercent());
    if (next != current)
        ApplyZoomSetting(next, false);
}

void CTavuCalenderView::OnFilePrintSetup() {
    if (!runPrintSetup || !runPrintSetup(this))
        return; // cancelled: nothing changes
    const int32_t portrait = doc_.settings.portrait;
    doc_.RefreshPrinterMetrics();
    ResetPageSize();
    // A new orientation is the calendar's own, as the orientation command makes it.
    if (doc_.settings.portrait != portrait)
        doc_.SetModifiedFlag(true);
}

std::vector<int> CTavuCalenderView::Commands() const {
    std::vector<int> ids;
    for (const CommandEntry& c : commands_)
        ids.push_back(c.id);
    return ids;
}

const CTavuCalenderView::CommandEntry* CTavuCalenderView::FindCommand(int id) const {
    auto it = std::find_if(commands_.begin(), commands_.end(),
                           [id](const CommandEntry& c) { return c.id == id; });
    return it == commands_.end() ? nullptr : &*it;
}

void CTavuCalenderView::BindCommands(const QHash<int, QAction*>& actions) {
    for (const CommandEntry& c : commands_) {
        QAction* action = actions.value(c.id);
        if (!action)
            continue;
        actions_.insert(c.id, action);
        const int id = c.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    UpdateCommandUI();
}

CCmdUI CTavuCalenderView::QueryCommand(int id) const {
    CCmdUI ui;
    const CommandEntry* c = FindCommand(id);
    if (!c) {
        ui.enabled = false;
        return ui;
    }
    if (c->update)
        c->update(ui);
    return ui;
}

bool CTavuCalenderView::OnCommand(int id) {
    const CommandEntry* c = FindCommand(id);
    if (!c || !QueryCommand(id).enabled)
        return false;
    c->run();
    CommandsChanged();
    return true;
}

void CTavuCalenderView::UpdateCommandUI() {
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const CCmdUI ui = QueryCommand(it.key());
        QAction* action = it.value();
        action->setEnabled(ui.enabled);
        if (ui.checked) {
            action->setCheckable(true);
            action->setChecked(*ui.checked);
        }
        if (ui.text)
            action->setText(*ui.text);
    }
}

void CTavuCalenderView::CommandsChanged() {
    UpdateCommandUI();
    emit commandStateChanged();
}

bool PrintCalendarPage(const CTavuCalenderDoc& doc, QPrinter& printer, std::string& error) {
    return PrintCalendarPages(doc, printer, PageCountOf(doc.settings), error);
}

bool PrintCalendarPages(const CTavuCalenderDoc& doc, QPrinter& printer, int pages,
                        std::string& error) {
    const std::vector<int> chosen = PagesToPrint(printer, pages);
    if (chosen.empty())
        return true; // the range holds none of the pages: nothing to print
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "印刷を開始できませんでした。";
        return false;
    }
    const PageSize page = doc.GetPaperSize();
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            error = "印刷を完了できませんでした。";
            return false;
        }
        painter.save();
        // The painter's origin is the printable area's corner; the page is scaled into that area.
        CZoomBase::ApplyMapping(painter, PrintMapping(page, {printer.width(), printer.height()}));
        renderer.SetPageIndex(chosen[i] - 1);
        renderer.Draw(painter, PageRect{0, 0, page.cx, page.cy}, true);
        painter.restore();
    }
    if (!painter.end()) {
        error = "印刷を完了できませんでした。";
        return false;
    }
    // Qt hands the job to the print server at the end and keeps quiet when the server refuses
    // it; libcups still holds the server's answer.
    if (printer.outputFormat() == QPrinter::NativeFormat && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        error = "プリンタ「" + printer.printerName().toStdString() +
                "」が印刷を受け付けませんでした: " + std::string(cupsLastErrorString());
        return false;
    }
    return true;
}
