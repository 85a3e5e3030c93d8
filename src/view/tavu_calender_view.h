// The calendar view: the page of the calendar document in the zoom view, and the view's commands.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/tavu_calender_doc.h"
#include "zoom/zoom_view.h"

class CPageRenderer;
class QAction;
class QKeyEvent;
class QMouseEvent;
class QPrinter;
class QWheelEvent;

// What an update handler says of a command: enabled, and optionally its check mark and text.
struct CCmdUI {
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<QString> text;
};

class CTavuCalenderView : public CZoomView, public IDocumentObserver {
    Q_OBJECT
public:
    explicit CTavuCalenderView(CTavuCalenderDoc& doc, QWidget* parent = nullptr);
    ~CTavuCalenderView() override;

    CTavuCalenderDoc& GetDocument() const { return doc_; }

    // Builds the drawing resources, sets the page to the paper size and applies the stored zoom:
    // once the window exists, and again for every new or opened calendar.
    void OnInitialUpdate();
    void OnDocumentUpdate(CTavuCalenderDoc& doc, int hint,
                          const std::optional<PageRect>& area) override;

    // Stores the zoom setting in the document (0 when fitting) and shows the page at it.
    void ApplyZoomSetting(int32_t percent, bool fit);
    // The page size follows the paper; the stored zoom is applied again.
    void ResetPageSize();

    // Commands the view answers. BindCommands takes those of `actions` it answers and keeps their
    // state; actions the view does not answer are left alone.
    std::vector<int> Commands() const;
    void BindCommands(const QHash<int, QAction*>& actions);
    // Enabled, checked and text of every bound action, from the document.
    void UpdateCommandUI();
    // The update handler's answer for `id`; disabled for a command the view does not answer.
    CCmdUI QueryCommand(int id) const;
    // Carries out `id` when the view answers it and it is enabled; false otherwise.
    bool OnCommand(int id);

    // The application's printer setup dialog: true when the user confirmed it.
    std::function<bool(QWidget*)> runPrintSetup;
    // The settings sheet on the document (the application's; the view sits below the dialogs).
    std::function<void(QWidget*)> runSettings;
    // Writes the orientation to the application's printer and reports a missing printer; by
    // default straight to the document's printer.
    std::function<bool(int32_t portrait)> applyPrinterOrientation;
    // The application's Qt printer; without one there is nothing to print or preview on.
    QPrinter* printer = nullptr;
    // Shows a printing failure; by default in a message box.
    std::function<void(const QString&)> showError;

    // The print command: the print dialog, then the pages, one per sheet. False when nothing was
    // printed (cancelled, a range without any of the pages, or the printer failed).
    bool OnFilePrint();
    // The print preview with the calendar's pages.
    void OnFilePrintPreview();

signals:
    // The state of the view's commands may have changed.
    void commandStateChanged();
    // The document's status text (the date under the pointer) changed.
    void statusTextChanged();

protected:
    void OnDraw(QPainter& painter, const PageRect& clip) override;
    void OnEraseBkgnd(QPainter& painter, const QRect& rect) override;
    void OnSize(int width, int height) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The date under the pointer goes to the status text.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Shift and the left button toggle the user holiday of the date under the pointer.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct CommandEntry {
        int id;
        std::function<void()> run;
        std::function<void(CCmdUI&)> update; // may be empty: always enabled
    };
    const CommandEntry* FindCommand(int id) const;
    void AddZoomCommands();
    void AddPrinterCommands();
    void AddNavigationCommands();
    void AddDisplayCommands();
    void Navigate(bool (CTavuCalenderDoc::*step)());
    void OnViewGrid();
    void OnViewPrinterMargins();
    void OnPaperOrientation();
    void OnSettings();
    void ShowPrintError(const std::string& error);
    QString SuggestedPdfName() const;
    // The percentage the page is shown at while it is fitted to the window.
    double FittedPercent() const;
    void OnZoomIn();
    void OnZoomOut();
    void OnFilePrintSetup();
    void CommandsChanged();

    CTavuCalenderDoc& doc_;
    std::unique_ptr<CPageRenderer> renderer_;
    std::vector<CommandEntry> commands_;
    QHash<int, QAction*> actions_;
    int wheelRemainder_ = 0;
};

// Prints the document's pages (PageCountOf its settings), each scaled into the printable area of
// one sheet, as far as the printer's page range takes them. False with `error` when the printer
// cannot be started.
bool PrintCalendarPage(const CTavuCalenderDoc& doc, QPrinter& printer, std::string& error);
// The same for the first `pages` pages of the calendar.
bool PrintCalendarPages(const CTavuCalenderDoc& doc, QPrinter& printer, int pages,
                        std::string& error);
