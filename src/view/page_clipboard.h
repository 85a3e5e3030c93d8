// The page as printed on the clipboard: an image of the paper's size (at kClipboardDpi, the
// resolution recorded in it) and the page on its paper as SVG, written as the export writes it,
// for word processors and image editors.
#pragma once

class CTavuCalendarDoc;
class QMimeData;

inline constexpr int kClipboardDpi = 150;

// The page's clipboard data; the caller owns it.
QMimeData* PageMimeData(const CTavuCalendarDoc& doc);
// Puts PageMimeData on the system clipboard.
void CopyPageToClipboard(const CTavuCalendarDoc& doc);
