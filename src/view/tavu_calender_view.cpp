// The calendar view.
#include "view/tavu_calender_view.h"

#include <QAction>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "view/page_renderer.h"

namespace {

constexpr int kCmdZoomFit = 32771;
constexpr int kCmdZoomFirst = 32772; // 10 %
constexpr int kCmdZoomLast = 32780;  // 800 %
constexpr int kCmdZoomIn = 32792;
constexpr int kCmdZoomOut = 32793;
constexpr int kCmdPrintSetup = 57606;

int ScreenDpi(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

} // namespace

CTavuCalenderView::CTavuCalenderView(CTavuCalenderDoc& doc, QWidget* parent)
    : CZoomView(parent), doc_(doc), renderer_(std::make_unique<CPageRenderer>(doc)) {
    m_bCenter = true;
    setFrameShape(QFrame::NoFrame);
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
        if (ShouldRefitOnResize(width, height))
            ZoomToFit();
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
                         [this](CCmdUI& ui) { ui.enabled = CanZoomIn(doc_.GetZoomPercent()); }});
    commands_.push_back({kCmdZoomOut, [this] { OnZoomOut(); },
                         [this](CCmdUI& ui) { ui.enabled = CanZoomOut(doc_.GetZoomPercent()); }});
}

void CTavuCalenderView::AddPrinterCommands() {
    commands_.push_back({kCmdPrintSetup, [this] { OnFilePrintSetup(); },
                         [this](CCmdUI& ui) { ui.enabled = static_cast<bool>(runPrintSetup); }});
}

void CTavuCalenderView::OnZoomIn() {
    const int32_t current = doc_.GetZoomPercent();
    const int32_t next = ZoomInStep(current);
    if (next != current)
        ApplyZoomSetting(next, next == kZoomFit);
}

void CTavuCalenderView::OnZoomOut() {
    const int32_t current = doc_.GetZoomPercent();
    const int32_t next = ZoomOutStep(current);
    if (next != current)
        ApplyZoomSetting(next, false);
}

void CTavuCalenderView::OnFilePrintSetup() {
    if (!runPrintSetup || !runPrintSetup(this))
        return; // cancelled: nothing changes
    doc_.RefreshPrinterMetrics();
    ResetPageSize();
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
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "印刷を開始できませんでした。";
        return false;
    }
    // The painter's origin is the printable area's corner; the page is scaled into that area.
    const PageSize page = doc.GetPaperSize();
    CZoomBase::ApplyMapping(painter, PrintMapping(page, {printer.width(), printer.height()}));
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    renderer.Draw(painter, PageRect{0, 0, page.cx, page.cy}, true);
    if (!painter.end()) {
        error = "印刷を完了できませんでした。";
        return false;
    }
    return true;
}
