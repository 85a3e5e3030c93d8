// The calendar view.
#include "view/tavu_calendar_view.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QStringList>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "page/day_texts.h"
#include "page/page_geometry.h"
#include "page/page_painter.h"
#include "render/export_command.h"
#include "render/page_renderer.h"
#include "render/picture_cache.h"

namespace {

int ScreenDpi(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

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

CTavuCalendarView::CTavuCalendarView(CTavuCalendarDoc& doc, QWidget* parent)
    : CZoomView(parent), doc_(doc), renderer_(std::make_unique<CPageRenderer>(doc)),
      pictures_(std::make_shared<CPictureCache>()) {
    m_centered = true;
    // The window never waits for a picture: workers read it, the page repaints when it is ready.
    renderer_->SetPictureCache(pictures_, false);
    connect(pictures_.get(), &CPictureCache::pictureReady, this, [this] {
        pageImage_.Invalidate(); // the kept pixels hold the placeholder
        viewport()->update();
    });
    // A fitted page keeps its shadow and the pixel or two of its edge line in sight.
    setFitRoom(kPageShadowOffset, 2);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true); // the date under the pointer without a button held
    doc_.AddObserver(this);
}

CTavuCalendarView::~CTavuCalendarView() {
    doc_.RemoveObserver(this);
}

void CTavuCalendarView::showFirstPage() {
    sheet_ = 0;
    renderer_->SetSheetIndex(sheet_);
    renderer_->RefreshLayout();
    pageImage_.Invalidate();
    ResetPageSize();
}

void CTavuCalendarView::ResetPageSize(bool keepPlace) {
    // The part of the page in view stays in view after an edit that keeps the paper's size.
    QPoint centre(viewport()->width() / 2, viewport()->height() / 2);
    deviceToLogical(&centre, 1);
    const PageSize paper = doc_.GetPaperSize();
    keepPlace = keepPlace && paper == totalLogical();
    setUpdatesEnabled(false);
    setZoomSizes(paper);
    const int32_t zoom = doc_.GetZoomPercent();
    ApplyZoomSetting(zoom, zoom == kZoomFit);
    if (keepPlace && zoom != kZoomFit)
        centerOnLogical(centre);
    setUpdatesEnabled(true);
    viewport()->update();
}

int CTavuCalendarView::SheetCount() const {
    return SheetCountOf(doc_.Settings());
}

QString CTavuCalendarView::SheetLabel() const {
    if (renderer_->Page().IsCoverPage())
        return QCoreApplication::translate("CalendarView", "表紙");
    return QCoreApplication::translate("CalendarView", "%1 / %2 ページ")
        .arg(renderer_->Page().PageIndex() + 1)
        .arg(PageCountOf(doc_.Settings()));
}

void CTavuCalendarView::ShowSheet(int sheet) {
    sheet = std::clamp(sheet, 0, SheetCount() - 1);
    if (sheet == sheet_)
        return;
    sheet_ = sheet;
    renderer_->SetSheetIndex(sheet_);
    // The kept pixels and the selected date belong to the sheet shown before.
    pageImage_.Invalidate();
    selected_.reset();
    SetStatusText(SheetLabel());
    viewport()->update();
}

void CTavuCalendarView::onDocumentUpdate(CTavuCalendarDoc&, UpdateHint hint) {
    // Whatever the hint, what the page shows may have changed: the next paint finds out where.
    pageImage_.PageChanged();
    // A cover switched on or off, or fewer pages: the sheet shown stays the same page where it
    // can (the cover's place is sheet 0, whose page is the first).
    {
        const bool wasCover = renderer_->Page().IsCoverPage();
        const int page = renderer_->Page().PageIndex();
        const bool cover = doc_.Settings().pictures.cover.enabled != 0;
        const int sheet = wasCover ? 0 : page + (cover ? 1 : 0);
        sheet_ = std::clamp(sheet, 0, SheetCount() - 1);
        renderer_->SetSheetIndex(sheet_);
        if (renderer_->Page().IsCoverPage())
            selected_.reset();
    }
    if (selected_) {
        // The selection stays only while its date is still where it was on the page.
        const CPageGeometry g = renderer_->Page().Geometry();
        const bool still = selected_->blockIndex < g.BlockCount() &&
                           g.Block(selected_->blockIndex).year == selected_->year &&
                           g.Block(selected_->blockIndex).month == selected_->month;
        if (!still)
            selected_.reset();
    }
    switch (hint) {
    case UpdateHint::kSettingsApplied:
        renderer_->ClearPictureUses(); // the warnings follow the pictures the calendar has now
        renderer_->RefreshLayout();
        ResetPageSize(true);
        break;
    case UpdateHint::kPageSizeChanged:
        ResetPageSize(true);
        break;
    case UpdateHint::kListsChanged:
        renderer_->RefreshLists();
        break;
    case UpdateHint::kRepaint:
        break;
    }
    viewport()->update();
}

void CTavuCalendarView::ApplyZoomSetting(int32_t percent, bool fit) {
    doc_.SetZoomPercent(fit ? kZoomFit : percent);
    const bool wasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    if (fit)
        zoomToFit();
    else
        setZoom(ZoomFactorForPercent(percent, ScreenDpi(this)));
    setUpdatesEnabled(wasEnabled);
    viewport()->update();
    emit zoomChanged();
}

void CTavuCalendarView::viewportResized(int width, int height) {
    if (width == 0 || height == 0)
        return;
    if (doc_.GetZoomPercent() == kZoomFit) {
        if (ShouldRefitOnResize(width, height)) {
            zoomToFit();
            // The zoom steps around the fitted size move with it.
            emit zoomChanged();
        }
    } else {
        viewport()->update();
    }
}

void CTavuCalendarView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        CZoomView::wheelEvent(event);
        return;
    }
    // One rung of the zoom ladder per notch; touchpads send smaller steps that add up.
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= 120) {
        const bool in = wheelRemainder_ > 0;
        wheelRemainder_ += in ? -120 : 120;
        in ? ZoomIn() : ZoomOut();
    }
    event->accept();
}

void CTavuCalendarView::keyPressEvent(QKeyEvent* event) {
    // Alt+PgUp / Alt+PgDown go through the sheets (the cover first).
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier &&
        (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        event->accept();
        if (event->key() == Qt::Key_PageUp)
            PreviousSheet();
        else
            NextSheet();
        return;
    }
    if (selected_ && event->modifiers() == Qt::NoModifier) {
        const DateHit d = *selected_;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            emit dateActivated(d.year, d.month, d.day);
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            event->accept();
            emit dateDeleteRequested(d.year, d.month, d.day);
            return;
        }
    }
    if (IsCommandKey(event)) {
        event->accept(); // the command's own key; when it is greyed nothing happens
        return;
    }
    CZoomView::keyPressEvent(event);
}

std::optional<DateHit> CTavuCalendarView::DateAt(QPoint viewportPoint) const {
    QPoint at = viewportPoint;
    deviceToLogical(&at, 1);
    if (renderer_->Page().IsCoverPage())
        return std::nullopt; // the cover has no dates
    return renderer_->Page().HitTestDate(at.x(), at.y());
}

void CTavuCalendarView::SetStatusText(const QString& text) {
    if (text == statusText_)
        return;
    statusText_ = text;
    emit statusTextChanged(statusText_);
}

void CTavuCalendarView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (const std::optional<DateHit> hit = DateAt(point)) {
        SetStatusText(QString::fromStdString(PointerText(doc_, hit->year, hit->month, hit->day)));
    } else {
        // Between the dates of the page the last one stays, so that the text does not flicker
        // while the pointer crosses a line; off the paper it goes.
        QPoint at = point;
        deviceToLogical(&at, 1);
        const PageSize page = totalLogical();
        if (at.x() < 0 || at.y() < 0 || at.x() >= page.cx || at.y() >= page.cy)
            SetStatusText(QString());
    }
    CZoomView::mouseMoveEvent(event);
}

bool CTavuCalendarView::viewportEvent(QEvent* event) {
    // The pointer left the page's window (for a scroll bar or another window).
    if (event->type() == QEvent::Leave)
        SetStatusText(QString());
    if (event->type() != QEvent::ToolTip)
        return CZoomView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QStringList names;
    if (const std::optional<DateHit> hit = DateAt(help->pos()))
        for (const std::string& name : DayNames(doc_, hit->year, hit->month, hit->day))
            names << QString::fromStdString(name);
    if (names.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), names.join(QLatin1Char('\n')), viewport());
    }
    return true;
}

void CTavuCalendarView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CZoomView::mouseReleaseEvent(event);
        return;
    }
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        // A plain click never changes the calendar: it selects the date for the keyboard.
        if (const std::optional<DateHit> hit = HitAt(event->position().toPoint()))
            SelectDate(hit);
        return;
    }
    if (const std::optional<DateHit> hit = HitAt(event->position().toPoint())) {
        emit dateShiftClicked(hit->month, hit->day);
        // The holiday holds in every year the page shows, and it can move a substitute holiday
        // onto a day of the next block: the whole page is repainted, at once.
        viewport()->repaint();
    }
    CZoomView::mouseReleaseEvent(event);
}

std::optional<DateHit> CTavuCalendarView::HitAt(QPoint devicePoint) const {
    QPoint at = devicePoint;
    deviceToLogical(&at, 1);
    if (renderer_->Page().IsCoverPage())
        return std::nullopt; // the cover has no dates
    return renderer_->Page().HitTestDate(at.x(), at.y());
}

void CTavuCalendarView::SelectDate(std::optional<DateHit> date) {
    selected_ = date;
    viewport()->update();
}

void CTavuCalendarView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        if (const std::optional<DateHit> hit = HitAt(event->position().toPoint())) {
            SelectDate(hit);
            emit dateActivated(hit->year, hit->month, hit->day);
            event->accept();
            return;
        }
    }
    CZoomView::mouseDoubleClickEvent(event);
}

void CTavuCalendarView::contextMenuEvent(QContextMenuEvent* event) {
    if (const std::optional<DateHit> hit = HitAt(event->pos())) {
        SelectDate(hit);
        emit dateContextMenuRequested(hit->year, hit->month, hit->day, event->globalPos());
        event->accept();
        return;
    }
    CZoomView::contextMenuEvent(event);
}

void CTavuCalendarView::paintBackground(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, QColor(192, 192, 192));
}

bool CTavuCalendarView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        pageImage_.Invalidate();
        viewport()->update();
    }
    return CZoomView::event(event);
}

void CTavuCalendarView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const ZoomMapping m = pageMapping();
    // The printable area's outline is drawn from the printer's metrics, which a printer's
    // answer may change without an edit of the calendar.
    const PageRect printable = doc_.GetPrintableRect();
    if (printable != printable_) {
        printable_ = printable;
        pageImage_.Invalidate();
    }
    pageImage_.Paint(
        painter, event->rect(), viewport()->size(), m,
        [this](QPainter& p, const ZoomMapping& at, const QRect& area) {
            paintBackground(p, area);
            applyMapping(p, at);
            // The painter's clip keeps the pixels to `area`; what is drawn takes
            // in the neighbours whose edges, overhangs and outlines reach into it.
            const PageRect r = at.DeviceRectToPage(area.left() - 4, area.top() - 4,
                                                   area.right() + 5, area.bottom() + 5);
            constexpr int32_t kReach = 1000; // 10 mm
            paintPage(p, {r.left - kReach, r.top - kReach, r.right + kReach, r.bottom + kReach});
        },
        [this](double unitsPerPixel) {
            const PageSize paper = doc_.GetPaperSize();
            return renderer_->Fingerprint({0, 0, paper.cx, paper.cy}, unitsPerPixel);
        });
    applyMapping(painter, m);
    paintOverlay(painter);
}

void CTavuCalendarView::paintPage(QPainter& painter, const PageRect& clip) {
    renderer_->Draw(painter, clip, false);
    const int omitted = renderer_->Page().OmittedListEntries();
    if (omitted != listOmitted_) {
        listOmitted_ = omitted;
        emit listOmittedChanged(omitted);
    }
    // A text with characters no installed face has is said in the status bar, once, by name.
    const std::vector<std::string>& missing = renderer_->TextsWithoutGlyphs();
    if (missing.size() < glyphWarningsShown_)
        glyphWarningsShown_ = 0; // the layout was made anew
    if (missing.size() > glyphWarningsShown_) {
        glyphWarningsShown_ = missing.size();
        SetStatusText(QString::fromStdString(TextWithoutGlyphsWarning(missing.back())));
    }
    QStringList warnings;
    for (const PictureUse& use : renderer_->PictureUses())
        if (const std::string w = PictureUseWarning(use); !w.empty())
            warnings << QString::fromStdString(w);
    if (warnings != pictureWarnings_) {
        pictureWarnings_ = warnings;
        emit pictureWarningsChanged(pictureWarnings_);
    }
}

void CTavuCalendarView::paintOverlay(QPainter& painter) {
    if (!selected_ || renderer_->Page().IsCoverPage() ||
        selected_->blockIndex >= renderer_->Page().Geometry().BlockCount())
        return;
    // The selected date: a dotted frame, on the screen only.
    const CPageGeometry g = renderer_->Page().Geometry();
    const PageRect cell = g.DayCell(g.Block(selected_->blockIndex), selected_->day);
    painter.save();
    QPen pen(QColor(0, 90, 200), 0, Qt::DashLine);
    pen.setCosmetic(true);
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(cell.left, cell.top, cell.Width(), cell.Height()));
    painter.restore();
}

double CTavuCalendarView::FittedPercent() const {
    return PercentOfFactor(zoomFactor(), ScreenDpi(this));
}

void CTavuCalendarView::ZoomIn() {
    const int32_t current = doc_.GetZoomPercent();
    const int32_t next = ZoomInStep(current, FittedPercent());
    if (next != current)
        ApplyZoomSetting(next, next == kZoomFit);
}

void CTavuCalendarView::ZoomOut() {
    const int32_t current = doc_.GetZoomPercent();
    const int32_t next = ZoomOutStep(current, FittedPercent());
    if (next != current)
        ApplyZoomSetting(next, false);
}
