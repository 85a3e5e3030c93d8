// The PDF a print shop takes (入稿用 PDF): the page with bleed, Japanese crop marks (double corner
// marks and centre marks) in registration colour, and its TrimBox and BleedBox; optionally made
// PDF/X-1a or PDF/X-4 by Ghostscript's pdfwrite in CMYK with an output intent.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <string>
#include <vector>

#include "document/page_units.h"
#include "document/tavu_calendar_doc.h"
#include "render/picture_cache.h"

enum class PdfStandard { kNone, kX1a, kX4 };

inline constexpr double kDefaultBleedMm = 3, kMaxBleedMm = 10;
// Room for the marks beyond the bleed: they start at the bleed's edge and are kMarkLengthMm long.
inline constexpr double kMarkRoomMm = 12, kMarkLengthMm = 10;
// 0.1 mm, the usual width of crop marks.
inline constexpr double kMarkLineWidthPt = 72 / 254.0;

// The page's one-pixel lines on a press sheet: thin, but above what preflight calls a hairline.
inline constexpr double kPressThinnestLinePt = 0.25;

struct PressSettings {
    double bleedMm = kDefaultBleedMm;
    PdfStandard standard = PdfStandard::kNone;
};

// Where the page lies on the sheet of a press PDF, in points with PDF's origin (bottom left).
struct PressSheet {
    QSizeF media; // whole points
    QRectF trim;  // the page itself
    QRectF bleed; // the trim widened by the bleed
    double bleedPt = 0;
};
// The trim is the paper (`paperMm`), exact: the print shop cuts to it.
PressSheet PressSheetOf(const QSizeF& paperMm, double bleedMm);

// "x1a" or "4" as the standard; nothing for any other text.
std::optional<PdfStandard> PdfStandardByName(const std::string& name);

// The ICC profile of the output intent: Ghostscript's CMYK profile from the libgs-common package
// (a press profile such as Japan Color is not shipped by Debian).
QString OutputIntentProfile();

// Every page of `doc` as a press PDF (Qt's writer, then the boxes and marks added), in `pdf`.
// `textsWithoutGlyphs`, when given, receives the page's texts that no installed face can show;
// `pictures` the pictures drawn or missed (ExportPage). Pictures that touch the trim go on into
// the bleed as the fills do.
bool WritePressPdf(const CTavuCalendarDoc& doc, const PressSettings& press, QByteArray& pdf,
                   std::string& error, std::vector<std::string>* textsWithoutGlyphs = nullptr,
                   std::vector<PictureUse>* pictures = nullptr);

// `pdf` through Ghostscript as PDF/X (`standard` not kNone): CMYK, the output intent, neutral
// greys and black on the black plate only, fonts embedded; X-1a as PDF 1.3 without transparency.
bool ConvertToPdfX(const QByteArray& pdf, PdfStandard standard, const std::string& title,
                   QByteArray& out, std::string& error);

// Greys written as equal RGB values (as Qt's writer writes black) written as DeviceGray in a
// content stream: `rgb` and `gray` are the names of the page's RGB and grey colour spaces.
QByteArray NeutralsAsGray(const QByteArray& content, const QByteArray& rgb, const QByteArray& gray);

// The export of the document's pages to `path` as a press PDF, atomic as ExportPage.
bool ExportPressPdf(const CTavuCalendarDoc& doc, const std::string& path,
                    const PressSettings& press, std::string& error,
                    std::vector<std::string>* textsWithoutGlyphs = nullptr,
                    std::vector<PictureUse>* pictures = nullptr);
