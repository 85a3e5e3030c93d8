// Writing the page's drawing as SVG elements.
#include "render/svg_canvas.h"

#include "render/japanese_text.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPageLayout>
#include <QString>
#include <cmath>
#include <cstdio>

#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "page/picture_fit.h"
#include "render/page_renderer.h"
#include "render/paper_sheet.h"

namespace {

// A number with at most two decimals and no trailing zeros: page units are 0.01 mm.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string Colour(COLORREF c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML; a text never holds one on purpose.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
}

std::string FontAttributes(const QFont& font) {
    std::string families;
    QStringList names = font.families();
    names.removeDuplicates();
    for (const QString& f : names) {
        if (!families.empty())
            families += ", ";
        std::string name;
        AppendEscaped(name, f.toStdString());
        families += "'" + name + "'";
    }
    families += font.styleHint() == QFont::Serif ? ", serif" : ", sans-serif";
    std::string a = "font-family=\"" + families + "\" font-size=\"" + Num(font.pixelSize()) + "\"";
    if (font.weight() != QFont::Normal)
        a += " font-weight=\"" + std::to_string(static_cast<int>(font.weight())) + "\"";
    if (font.italic())
        a += " font-style=\"italic\"";
    if (font.underline() || font.strikeOut())
        a += std::string(" text-decoration=\"") + (font.underline() ? "underline" : "") +
             (font.underline() && font.strikeOut() ? " " : "") +
             (font.strikeOut() ? "line-through" : "") + "\"";
    return a;
}

} // namespace

CSvgCanvas::CSvgCanvas(CPageFonts& fonts, const PageRect& page, const QTransform& toSheet,
                       std::string& out)
    : CTextCanvas(fonts), page_(page), out_(out) {
    if (!toSheet.isIdentity()) {
        // Scales near 1 need their digits: 0.01 % of a page is a fifth of a millimetre.
        char buf[160];
        std::snprintf(buf, sizeof buf, "<g transform=\"matrix(%.7g %.7g %.7g %.7g %.7g %.7g)\">\n",
                      toSheet.m11(), toSheet.m12(), toSheet.m21(), toSheet.m22(), toSheet.dx(),
                      toSheet.dy());
        out_ += buf;
        transformed_ = true;
    }
}

CSvgCanvas::~CSvgCanvas() {
    Finish();
}

void CSvgCanvas::Finish() {
    if (!open_)
        return;
    Group(std::string());
    if (transformed_)
        out_ += "</g>\n";
    open_ = false;
}

void CSvgCanvas::FlushPath() {
    if (path_.empty())
        return;
    out_ += "<path d=\"" + path_ + "\"/>\n";
    path_.clear();
}

void CSvgCanvas::Group(const std::string& attributes) {
    if (attributes == group_)
        return;
    FlushPath();
    if (!group_.empty())
        out_ += "</g>\n";
    group_ = attributes;
    if (!group_.empty())
        out_ += "<g " + group_ + ">\n";
}

void CSvgCanvas::StrokeGroup(const CanvasPen& pen) {
    const double width = std::max<double>(pen.width, kHairline);
    std::string a =
        "fill=\"none\" stroke=\"" + Colour(pen.color) + "\" stroke-width=\"" + Num(width) + "\"";
    if (pen.style == CanvasPen::kDot)
        a += " stroke-dasharray=\"" + Num(width) + " " + Num(2 * width) + "\"";
    Group(a);
}

void CSvgCanvas::FillRect(const PageRect& rect, COLORREF color) {
    if (!open_ || rect.IsEmpty())
        return;
    Group("fill=\"" + Colour(color) + "\"");
    out_ += "<rect x=\"" + Num(rect.left) + "\" y=\"" + Num(rect.top) + "\" width=\"" +
            Num(static_cast<double>(rect.right) - rect.left) + "\" height=\"" +
            Num(static_cast<double>(rect.bottom) - rect.top) + "\"/>\n";
}

void CSvgCanvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) {
    if (!open_)
        return;
    StrokeGroup(pen);
    path_ += "M" + Num(x1) + " " + Num(y1);
    if (y1 == y2)
        path_ += "H" + Num(x2);
    else if (x1 == x2)
        path_ += "V" + Num(y2);
    else
        path_ += "L" + Num(x2) + " " + Num(y2);
}

void CSvgCanvas::DrawRectangle(const PageRect& rect, const CanvasPen& pen) {
    if (!open_)
        return;
    StrokeGroup(pen);
    path_ += "M" + Num(rect.left) + " " + Num(rect.top) + "H" + Num(rect.right) + "V" +
             Num(rect.bottom) + "H" + Num(rect.left) + "Z";
}

void CSvgCanvas::DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                          COLORREF color) {
    if (!open_ || !font_ || utf8.empty())
        return;
    const PlacedText t = Place(utf8, rect, flags);
    if (t.cut && rect.IsEmpty())
        return;
    Group(FontAttributes(font_->font));
    std::string common = " fill=\"" + Colour(color) + "\"";
    if (t.cut) {
        // Cut at its rectangle, as on paper.
        const std::string id = "c" + std::to_string(++clips_);
        out_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Num(rect.left) + "\" y=\"" +
                Num(rect.top) + "\" width=\"" + Num(rect.Width()) + "\" height=\"" +
                Num(rect.Height()) + "\"/></clipPath>\n";
        out_ += "<g clip-path=\"url(#" + id + ")\">";
    }
    std::string transform;
    if (font_->escapement != 0)
        transform +=
            "rotate(" + Num(-font_->escapement) + " " + Num(t.anchorX) + " " + Num(t.anchorY) + ")";
    if (font_->stretch != 1) {
        // Stretched about the text's left end on the baseline.
        transform += " translate(" + Num(t.x) + " " + Num(t.baseline) + ") scale(" +
                     Num(font_->stretch) + " 1) translate(" + Num(-t.x) + " " + Num(-t.baseline) +
                     ")";
    }
    if (!transform.empty())
        common += " transform=\"" + transform + "\"";
    for (const TextSegment& s : t.segments) {
        if (s.text.empty())
            continue;
        out_ += "<text x=\"" + Num(t.x + s.x / font_->stretch) + "\" y=\"" + Num(t.baseline) +
                "\"" + common + ">";
        AppendEscaped(
            out_, DrawnText(QString::fromUtf8(s.text.data(), static_cast<qsizetype>(s.text.size())))
                      .toStdString());
        out_ += "</text>";
    }
    if (t.cut)
        out_ += "</g>";
    out_ += "\n";
}

bool CSvgCanvas::DrawPicture(const PictureRef& picture, const PageRect& box, int32_t fit,
                             PictureFocus focus) {
    if (!open_ || box.IsEmpty())
        return true;
    auto report = [&](double ppi, const std::string& error) {
        AddPictureUse(pictureUses_, {picture.name, picture.path, sheet_, ppi, error});
    };
    if (!pictures_)
        return false; // a canvas without pictures: the page draws the marked box
    const std::shared_ptr<const DecodedPicture> decoded = pictures_->Get(picture);
    if (!decoded || decoded->image.isNull()) {
        report(0, decoded ? decoded->error : std::string());
        return false;
    }
    // The file's own bytes where a viewer reads them as they are: a PNG, or a JPEG that needs
    // no turning (a viewer may not apply the EXIF orientation the decoding did).
    QByteArray bytes;
    if (!picture.bytes.empty()) {
        bytes = QByteArray(picture.bytes.data(), static_cast<qsizetype>(picture.bytes.size()));
    } else {
        QFile file(QString::fromStdString(picture.path));
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const bool asIs =
        (format == "png" ||
         (format == "jpeg" && reader.transformation() == QImageIOHandler::TransformationNone));
    QByteArray data;
    std::string mime = "image/png";
    if (asIs) {
        data = bytes;
        mime = format == "png" ? "image/png" : "image/jpeg";
    } else {
        QBuffer png(&data);
        png.open(QIODevice::WriteOnly);
        decoded->image.save(&png, "PNG");
    }
    const QImage& image = decoded->image;
    const FittedPicture f = FitPicture(image.width(), image.height(), box, fit, focus);
    report(EffectivePpi(f), {});
    Group(std::string());
    // A nested viewport shows the fitted part of the picture and cuts the rest.
    out_ += "<svg x=\"" + Num(f.left) + "\" y=\"" + Num(f.top) + "\" width=\"" + Num(f.width) +
            "\" height=\"" + Num(f.height) + "\" viewBox=\"" + Num(f.sourceX) + " " +
            Num(f.sourceY) + " " + Num(f.sourceWidth) + " " + Num(f.sourceHeight) +
            "\" preserveAspectRatio=\"none\"><image width=\"" + Num(image.width()) +
            "\" height=\"" + Num(image.height()) +
            "\" preserveAspectRatio=\"none\" href=\"data:" + mime + ";base64,";
    out_ += data.toBase64().toStdString();
    out_ += "\"/></svg>\n";
    return true;
}

std::string PageSvgDocument(const CTavuCalendarDoc& doc, int pageIndex,
                            std::vector<std::string>* textsWithoutGlyphs,
                            std::vector<PictureUse>* pictures) {
    constexpr double kUnitsPerInch = 2540;
    const QSizeF paperMm = SheetOf(doc.Metrics()).fullRect(QPageLayout::Millimeter).size();
    const auto mm = [](double v) { return QString::number(v, 'g', 6).toStdString(); };
    const auto units = [](double v) { return std::to_string(std::lround(v * 100)); };
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      mm(paperMm.width()) + "mm\" height=\"" + mm(paperMm.height()) +
                      "mm\" viewBox=\"0 0 " + units(paperMm.width()) + " " +
                      units(paperMm.height()) + "\" xml:space=\"preserve\">\n<title>";
    std::string title;
    for (char c : doc.GetTitle())
        if (static_cast<unsigned char>(c) >= 0x20)
            title += c;
    AppendEscaped(svg, title);
    svg += "</title>\n";
    {
        const PageSize page = doc.GetPaperSize();
        CPageRenderer renderer(doc);
        renderer.SetSheetIndex(pageIndex);
        CPageFonts fonts;
        CSvgCanvas canvas(fonts, {0, 0, page.cx, page.cy}, PageOnSheet(doc, kUnitsPerInch), svg);
        canvas.SetPictures(CPictureCache::Shared().get(), pictures, pageIndex + 1);
        renderer.Page().paintPage(canvas);
        canvas.Finish();
        if (textsWithoutGlyphs)
            *textsWithoutGlyphs = fonts.TextsWithoutGlyphs();
    }
    svg += "</svg>\n";
    return svg;
}
