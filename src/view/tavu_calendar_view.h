// The calendar view: the page of the calendar document in the zoom view. It paints, finds the
// date under the pointer and zooms; the commands that act on the calendar live with the
// application's command handler.
#pragma once

#include <optional>

#include "page/page_geometry.h"

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "document/tavu_calendar_doc.h"
#include "page/page_geometry.h"
#include "view/page_image.h"
#include "zoom/zoom_view.h"

class CPageRenderer;
class CPictureCache;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

class CTavuCalendarView : public CZoomView, public IDocumentObserver {
    Q_OBJECT
public:
    explicit CTavuCalendarView(CTavuCalendarDoc& doc, QWidget* parent = nullptr);
    ~CTavuCalendarView() override;

    CTavuCalendarDoc& GetDocument() const { return doc_; }

    // Builds the drawing resources, sets the page to the paper size and applies the stored zoom:
    // once the window exists, and again for every new or opened calendar.
    void showFirstPage();
    void onDocumentUpdate(CTavuCalendarDoc& doc, UpdateHint hint) override;

    // Stores the zoom setting in the document (0 when fitting) and shows the page at it.
    void ApplyZoomSetting(int32_t percent, bool fit);
    // One rung up or down the zoom ladder; nothing at its ends.
    void ZoomIn();
    void ZoomOut();
    // What the status bar shows of the pointer: the date under it with its holidays and event
    // ("5/5 - こどもの日"), kept between the dates of the page; empty off the page.
    const QString& StatusText() const { return statusText_; }

    // The window's page as pixels (page_image.h): what a repaint copies.
    const CPageImage& PageImage() const { return pageImage_; }

    // The percentage the page is shown at while it is fitted to the window.
    double FittedPercent() const;
    // The page size follows the paper; the stored zoom is applied again. With `keepPlace` the
    // point of the page at the middle of the window stays there when the paper keeps its size.
    void ResetPageSize(bool keepPlace = false);
    // The pictures the page shows, decoded on the cache's workers: the page draws a placeholder
    // until a picture is ready and repaints when the cache says so.
    CPictureCache& Pictures() const { return *pictures_; }
    // What the pictures painted since the calendar's settings last changed call for: those that
    // could not be drawn and those under 300 ppi at their placed size, one warning each.
    const QStringList& PictureWarnings() const { return pictureWarnings_; }

    // Which sheet the window shows, counted as the exports and printing count them (SheetCountOf:
    // the cover first when the calendar has one).
    int Sheet() const { return sheet_; }
    int SheetCount() const;
    // Shows sheet `sheet` (kept within the sheets); the status text names it.
    void ShowSheet(int sheet);
    void NextSheet() { ShowSheet(sheet_ + 1); }
    void PreviousSheet() { ShowSheet(sheet_ - 1); }
    // "表紙" for the cover, else "N / M ページ" of the calendar's pages.
    QString SheetLabel() const;

signals:
    // The zoom changed (the zoom commands' checks follow).
    void zoomChanged();
    // The status text changed.
    void statusTextChanged(const QString& text);
    // The event list of the page as last painted leaves `count` entries out (0: none).
    void listOmittedChanged(int count);
    // PictureWarnings changed.
    void pictureWarningsChanged(const QStringList& warnings);
    // Shift and the left button on a date: the user asks to toggle its user holiday.
    void dateShiftClicked(int month, int day);
    // A date opened (double-click, or Enter on the selected date): its event is to be added or
    // edited.
    void dateActivated(int year, int month, int day);
    // Delete on the selected date.
    void dateDeleteRequested(int year, int month, int day);
    // The context menu asked for on a date, at `globalPos`.
    void dateContextMenuRequested(int year, int month, int day, QPoint globalPos);

protected:
    // Copies the kept page and draws the selection over it.
    void paintEvent(QPaintEvent* event) override;
    // Draws the page's vectors, as the kept pixels are made.
    void paintPage(QPainter& painter, const PageRect& clip) override;
    // Coming back to the window draws the page anew: a picture's file may have changed meanwhile.
    bool event(QEvent* event) override;
    void paintBackground(QPainter& painter, const QRect& rect) override;
    void viewportResized(int width, int height) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The date under the pointer goes to the status text.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Leaving the window clears the status text; a date's tooltip names its holidays and event.
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

public:
    // The date the keyboard works on: the last one clicked; none at first.
    std::optional<DateHit> SelectedDate() const { return selected_; }
    void SelectDate(std::optional<DateHit> date);

private:
    std::optional<DateHit> HitAt(QPoint devicePoint) const;
    int listOmitted_ = 0; // what the last paint's event list left out
    std::optional<DateHit> selected_;
    CTavuCalendarDoc& doc_;
    std::unique_ptr<CPageRenderer> renderer_;
    std::shared_ptr<CPictureCache> pictures_;
    QStringList pictureWarnings_;
    CPageImage pageImage_;
    PageRect printable_{};          // the printable area the kept page shows
    size_t glyphWarningsShown_ = 0; // of the renderer's texts without glyphs
    int wheelRemainder_ = 0;
    int sheet_ = 0;
    QString statusText_;

    void SetStatusText(const QString& text);
    // The screen's own marks over the page: the selected date's frame.
    void paintOverlay(QPainter& painter);
    // The date at a point of the viewport, in page units; nullopt off the dates.
    std::optional<DateHit> DateAt(QPoint viewportPoint) const;
};
