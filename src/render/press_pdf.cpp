// The press PDF: Qt's writer draws the page on a sheet with room for bleed and marks; the boxes
// and the marks are then added as an incremental update, so that Qt's own objects stay as written.
#include "render/press_pdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include "page/page_geometry.h"
#include "render/atomic_file_device.h"
#include "render/export_command.h"
#include "render/page_renderer.h"
#include "render/paper_sheet.h"
#include "render/pdf_update.h"
#include "render/separations.h"

namespace {

constexpr int kPdfResolution = 1200;
constexpr double kPointsPerUnit = 72 / 2540.0; // page units are 0.01 mm
constexpr double kPointsPerMm = 72 / 25.4;

QByteArray Number(double v) {
    QByteArray text = QByteArray::number(v, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? "0" : text;
}

QByteArray Box(const QRectF& r) {
    return "[" + Number(r.left()) + " " + Number(r.top()) + " " + Number(r.right()) + " " +
           Number(r.bottom()) + "]";
}

// The crop marks of one page in registration colour (every process plate), in PDF points.
QByteArray MarksContent(const PressSheet& sheet) {
    const double L = kMarkLengthMm * kPointsPerMm;
    const QRectF& t = sheet.trim;
    const QRectF& b = sheet.bleed;
    QByteArray out = "q\n1 1 1 1 K " + Number(kMarkLineWidthPt) + " w 0 J\n";
    const auto line = [&out](double x1, double y1, double x2, double y2) {
        out += Number(x1) + " " + Number(y1) + " m " + Number(x2) + " " + Number(y2) + " l S\n";
    };
    // Each corner: the trim line and the bleed line, along both edges, outside the bleed.
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            const double trimX = sx < 0 ? t.left() : t.right();
            const double bleedX = sx < 0 ? b.left() : b.right();
            const double trimY = sy < 0 ? t.top() : t.bottom();
            const double bleedY = sy < 0 ? b.top() : b.bottom();
            for (const double y : {trimY, bleedY})
                line(bleedX, y, bleedX + sx * L, y);
            for (const double x : {trimX, bleedX})
                line(x, bleedY, x, bleedY + sy * L);
        }
    }
    // The centre of each edge: a line across it and a short one along it.
    const double cx = t.center().x(), cy = t.center().y(), half = L / 2;
    for (const double y : {b.top(), b.bottom()}) {
        const double s = y == b.top() ? -1 : 1;
        line(cx, y, cx, y + s * L);
        line(cx - half, y + s * half, cx + half, y + s * half);
    }
    for (const double x : {b.left(), b.right()}) {
        const double s = x == b.left() ? -1 : 1;
        line(x, cy, x + s * L, cy);
        line(x + s * half, cy - half, x + s * half, cy + half);
    }
    return out + "Q\n";
}

// The pieces of a content stream as the colour rewrite needs them.
struct Token {
    qsizetype begin = 0, end = 0;
    enum Kind { kNumber, kName, kOperator, kOther } kind = kOther;
};

std::vector<Token> Tokens(const QByteArray& s) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    const auto isWhite = [](char c) {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
    };
    const auto isDelim = [](char c) {
        return c == '/' || c == '[' || c == ']' || c == '(' || c == ')' || c == '<' || c == '>' ||
               c == '{' || c == '}' || c == '%';
    };
    while (i < n) {
        const char c = s[i];
        if (isWhite(c)) {
            ++i;
            continue;
        }
        Token t;
        t.begin = i;
        if (c == '%') {
            while (i < n && s[i] != '\n' && s[i] != '\r')
                ++i;
            continue;
        }
        if (c == '(') {
            int depth = 0;
            for (; i < n; ++i) {
                if (s[i] == '\\') {
                    ++i;
                    continue;
                }
                if (s[i] == '(')
                    ++depth;
                else if (s[i] == ')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
        } else if (c == '<' && i + 1 < n && s[i + 1] != '<') {
            while (i < n && s[i] != '>')
                ++i;
            ++i;
        } else if (c == '<' || c == '>') {
            i += (i + 1 < n && s[i + 1] == c) ? 2 : 1;
        } else if (c == '[' || c == ']' || c == '{' || c == '}') {
            ++i;
        } else {
            ++i;
            while (i < n && !isWhite(s[i]) && !isDelim(s[i]))
                ++i;
            const QByteArray word = s.mid(t.begin, i - t.begin);
            if (c == '/')
                t.kind = Token::kName;
            else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                     c == '+')
                t.kind = Token::kNumber;
            else
                t.kind = Token::kOperator;
            if (word == "BI") {
                // An inline image: its data runs to "EI"; nothing in it is rewritten.
                const qsizetype ei = s.indexOf("EI", i);
                i = ei < 0 ? n : ei + 2;
                t.kind = Token::kOther;
            }
        }
        t.end = std::min(i, n);
        tokens.push_back(t);
    }
    return tokens;
}

} // namespace

PressSheet PressSheetOf(const QSizeF& paperMm, double bleedMm) {
    PressSheet sheet;
    const double w = paperMm.width() * kPointsPerMm, h = paperMm.height() * kPointsPerMm;
    const double room = (bleedMm + kMarkRoomMm) * kPointsPerMm;
    sheet.media = QSizeF(std::ceil(w + 2 * room), std::ceil(h + 2 * room));
    sheet.trim = QRectF((sheet.media.width() - w) / 2, (sheet.media.height() - h) / 2, w, h);
    sheet.bleedPt = bleedMm * kPointsPerMm;
    sheet.bleed = sheet.trim.adjusted(-sheet.bleedPt, -sheet.bleedPt, sheet.bleedPt, sheet.bleedPt);
    return sheet;
}

std::optional<PdfStandard> PdfStandardByName(const std::string& name) {
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "1a" || lower == "x-1a" || lower == "x1a")
        return PdfStandard::kX1a;
    if (lower == "4" || lower == "x-4" || lower == "x4")
        return PdfStandard::kX4;
    return std::nullopt;
}

QString OutputIntentProfile() {
    return QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
}

bool WritePressPdf(const CTavuCalendarDoc& doc, const PressSettings& press, QByteArray& pdf,
                   std::string& error, std::vector<std::string>* textsWithoutGlyphs,
                   std::vector<PictureUse>* pictures) {
    const PageSize page = doc.GetPaperSize();
    const PressSheet sheet = PressSheetOf(
        SheetOf(doc.Metrics()).fullRect(QPageLayout::Millimeter).size(), press.bleedMm);
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        const QSize points(static_cast<int>(sheet.media.width()),
                           static_cast<int>(sheet.media.height()));
        writer.setPageLayout(QPageLayout(QPageSize(points, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(kPdfResolution);
        writer.setCreator(QString::fromUtf8(kPdfCreator));
        writer.setTitle(QString::fromStdString(doc.GetTitle()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = QCoreApplication::translate("Press", "入稿用 PDF を書き始められませんでした。")
                        .toStdString();
            return false;
        }
        // The page laid out in whole millimetres, scaled to fill the trim (a press has no
        // unprintable edge) and centred on it, at the writer's resolution.
        const double dots = kPdfResolution / 72.0;
        const double scale = std::min(sheet.trim.width() / (page.cx * kPointsPerUnit),
                                      sheet.trim.height() / (page.cy * kPointsPerUnit));
        const double ptPerUnit = kPointsPerUnit * scale;
        const QTransform toSheet =
            QTransform::fromScale(ptPerUnit * dots, ptPerUnit * dots) *
            QTransform::fromTranslate((sheet.trim.center().x() - page.cx * ptPerUnit / 2) * dots,
                                      (sheet.trim.center().y() - page.cy * ptPerUnit / 2) * dots);
        // In page units, reaching past the trim where the page falls short of it.
        const int32_t bleed = static_cast<int32_t>(std::ceil(
            sheet.bleedPt / ptPerUnit + std::max(sheet.trim.width() / ptPerUnit - page.cx,
                                                 sheet.trim.height() / ptPerUnit - page.cy) /
                                            2));
        CPageRenderer renderer(doc);
        renderer.SetBleed(bleed);
        renderer.SetMinimumLineWidth(kPressThinnestLinePt * dots);
        for (int i = 0; i < SheetCountOf(doc.Settings()); ++i) {
            if (i > 0 && !writer.newPage()) {
                error = QCoreApplication::translate(
                            "Press", "入稿用 PDF に %1 ページ目を加えられませんでした。")
                            .arg(i + 1)
                            .toStdString();
                return false;
            }
            renderer.SetSheetIndex(i);
            painter.save();
            painter.setTransform(toSheet, true);
            renderer.Draw(painter, {-bleed, -bleed, page.cx + bleed, page.cy + bleed}, true);
            painter.restore();
        }
        painter.end();
        if (pictures)
            for (const PictureUse& use : renderer.PictureUses())
                if (std::find(pictures->begin(), pictures->end(), use) == pictures->end())
                    pictures->push_back(use);
        if (textsWithoutGlyphs)
            for (const std::string& text : renderer.TextsWithoutGlyphs())
                if (std::find(textsWithoutGlyphs->begin(), textsWithoutGlyphs->end(), text) ==
                    textsWithoutGlyphs->end())
                    textsWithoutGlyphs->push_back(text);
    }
    buffer.close();

    CPdfObjects objects;
    std::string why;
    if (!objects.Parse(pdf, why)) {
        error = QCoreApplication::translate(
                    "Press", "入稿用 PDF に裁ち落としとトンボを加えられませんでした: ")
                    .toStdString() +
                why;
        return false;
    }
    // PDF's boxes count from the bottom; the sheet is symmetric, so the trim's corner is the same.
    std::map<int, QByteArray> update;
    int next = objects.Size();
    const int begin = next++, marks = next++;
    update[begin] = StreamObject({}, "q\n");
    update[marks] = StreamObject({}, "Q\n" + MarksContent(sheet));
    for (int number : objects.Pages()) {
        QByteArray body = objects.Body(number).trimmed();
        const QByteArray contents = CPdfObjects::Value(body, "/Contents");
        const qsizetype end = body.lastIndexOf(">>");
        if (contents.isEmpty() || end < 0) {
            error = QCoreApplication::translate("Press", "入稿用 PDF のページを読めませんでした。")
                        .toStdString();
            return false;
        }
        QByteArray inner = contents;
        if (inner.startsWith('['))
            inner = inner.mid(1, inner.size() - 2).trimmed();
        if (press.standard != PdfStandard::kNone) {
            // Black and greys on the black plate alone: as DeviceGray, which Ghostscript's
            // conversion puts on K only (an RGB black would become four inks).
            for (const QByteArray& ref : inner.split(' ')) {
                bool ok = false;
                const int stream = ref.toInt(&ok);
                QByteArray data;
                if (ok && !update.count(stream) && objects.StreamData(stream, data))
                    update[stream] = StreamObject("/Filter /FlateDecode",
                                                  Deflated(NeutralsAsGray(data, "/CSp", "/CSpg")));
            }
        }
        body.replace("/Contents " + contents, "/Contents [" + QByteArray::number(begin) + " 0 R " +
                                                  inner + " " + QByteArray::number(marks) +
                                                  " 0 R]");
        const qsizetype close = body.lastIndexOf(">>");
        body.insert(close,
                    "/TrimBox " + Box(sheet.trim) + "\n/BleedBox " + Box(sheet.bleed) + "\n");
        update[number] = body;
    }
    pdf = objects.Updated(update);
    return true;
}

QByteArray NeutralsAsGray(const QByteArray& content, const QByteArray& rgb,
                          const QByteArray& gray) {
    const std::vector<Token> tokens = Tokens(content);
    QByteArray out;
    qsizetype copied = 0;
    // The fill and stroke colour spaces the stream set, and whether a grey now stands in for
    // them; saved and restored with q and Q.
    struct Space {
        QByteArray name = "/DeviceGray";
        bool gray = false;
    };
    struct State {
        Space fill, stroke;
    };
    std::vector<State> stack{State{}};
    const auto text = [&](const Token& t) { return content.mid(t.begin, t.end - t.begin); };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Token::kOperator)
            continue;
        const QByteArray op = text(t);
        State& state = stack.back();
        if (op == "q") {
            stack.push_back(state);
            continue;
        }
        if (op == "Q") {
            if (stack.size() > 1)
                stack.pop_back();
            continue;
        }
        if ((op == "cs" || op == "CS") && i > 0 && tokens[i - 1].kind == Token::kName) {
            (op == "cs" ? state.fill : state.stroke) = Space{text(tokens[i - 1]), false};
            continue;
        }
        const bool direct = op == "rg" || op == "RG";
        if (!direct && op != "scn" && op != "SCN" && op != "sc" && op != "SC")
            continue;
        const bool fill = op == "rg" || op == "scn" || op == "sc";
        Space& space = fill ? state.fill : state.stroke;
        if (i < 3 || (!direct && space.name != rgb && space.name != "/DeviceRGB"))
            continue;
        double v[3];
        bool numbers = true;
        for (size_t k = 0; k < 3; ++k) {
            const Token& a = tokens[i - 3 + k];
            bool ok = a.kind == Token::kNumber;
            v[k] = ok ? text(a).toDouble(&ok) : 0;
            numbers = numbers && ok;
        }
        if (!numbers)
            continue;
        const bool neutral = v[0] == v[1] && v[1] == v[2];
        const qsizetype from = tokens[i - 3].begin;
        out += content.mid(copied, from - copied);
        copied = t.end;
        if (direct) {
            if (neutral)
                out += Number(v[0]) + (fill ? " g" : " G");
            else
                out += content.mid(from, t.end - from);
            (fill ? state.fill : state.stroke) = Space{neutral ? "/DeviceGray" : "/DeviceRGB"};
            continue;
        }
        const QByteArray setSpace = fill ? " cs " : " CS ";
        if (neutral) {
            out += (space.gray ? QByteArray() : gray + setSpace) + Number(v[0]) + " " +
                   (fill ? "scn" : "SCN");
            space.gray = true;
        } else {
            // A colour after a grey that stood in: the stream's own space again first.
            out += (space.gray ? space.name + setSpace : QByteArray()) +
                   content.mid(from, t.end - from);
            space.gray = false;
        }
    }
    out += content.mid(copied);
    return out;
}

namespace {

// A PostScript string of UTF-16 for the document information Ghostscript writes.
QByteArray PostScriptText(const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + ">";
}

} // namespace

bool ConvertToPdfX(const QByteArray& pdf, PdfStandard standard, const std::string& title,
                   QByteArray& out, std::string& error) {
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()) {
        error = QCoreApplication::translate(
                    "Press", "PDF/X には Ghostscript (gs) が要りますが、見つかりません。")
                    .toStdString();
        return false;
    }
    const QString profile = OutputIntentProfile();
    if (!QFile::exists(profile)) {
        error = QCoreApplication::translate("Press",
                                            "出力インテントの ICC プロファイル %1 がありません。")
                    .arg(profile)
                    .toStdString();
        return false;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        error =
            QCoreApplication::translate("Press", "作業用のフォルダーを作れません。").toStdString();
        return false;
    }
    const QString in = work.filePath(QStringLiteral("in.pdf"));
    const QString def = work.filePath(QStringLiteral("pdfx.ps"));
    const QString result = work.filePath(QStringLiteral("out.pdf"));
    const bool x1a = standard == PdfStandard::kX1a;
    // The output intent and the version the standard asks the document information to name.
    const QByteArray prologue =
        "%!\n[ /GTS_PDFXVersion (" + QByteArray(x1a ? "PDF/X-1a:2001" : "PDF/X-4") + ") /Title " +
        PostScriptText(title.empty() ? std::string("Calendar") : title) +
        " /Trapped /False /DOCINFO pdfmark\n"
        "[/_objdef {icc_PDFX} /type /stream /OBJ pdfmark\n"
        "[{icc_PDFX} << /N 4 >> /PUT pdfmark\n"
        "[{icc_PDFX} (" +
        QFile::encodeName(profile) +
        ") (r) file /PUT pdfmark\n"
        "[/_objdef {OutputIntent_PDFX} /type /dict /OBJ pdfmark\n"
        "[{OutputIntent_PDFX} << /Type /OutputIntent /S /GTS_PDFX /OutputCondition (CMYK) "
        "/OutputConditionIdentifier (Custom) /Info (Ghostscript default CMYK) /RegistryName "
        "(http://www.color.org) /DestOutputProfile {icc_PDFX} >> /PUT pdfmark\n"
        "[{Catalog} << /OutputIntents [ {OutputIntent_PDFX} ] >> /PUT pdfmark\n" +
        // X-4 names its version in the XMP metadata too.
        (x1a ? QByteArray()
             : QByteArray("[/XML (<rdf:Description rdf:about=\"\" "
                          "xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\"><pdfxid:GTS_"
                          "PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion></rdf:Description>) "
                          "/Ext_Metadata pdfmark\n"));
    QFile inFile(in), defFile(def);
    if (!inFile.open(QIODevice::WriteOnly) || inFile.write(pdf) != pdf.size() ||
        !defFile.open(QIODevice::WriteOnly) || defFile.write(prologue) != prologue.size()) {
        error =
            QCoreApplication::translate("Press", "作業用のファイルを書けません。").toStdString();
        return false;
    }
    inFile.close();
    defFile.close();
    QString output;
    if (!RunGhostscript(
            {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
             QStringLiteral("-dSAFER"), QStringLiteral("--permit-file-read=") + profile,
             QStringLiteral("-sDEVICE=pdfwrite"),
             // Ghostscript's own PDF/X mode is X-3 at PDF 1.3: right for X-1a only.
             x1a ? QStringLiteral("-dPDFX") : QStringLiteral("-dPDFX=false"),
             QStringLiteral("-dCompatibilityLevel=") +
                 (x1a ? QStringLiteral("1.3") : QStringLiteral("1.6")),
             QStringLiteral("-sColorConversionStrategy=CMYK"),
             QStringLiteral("-dEmbedAllFonts=true"), QStringLiteral("-dSubsetFonts=true"),
             QStringLiteral("-dAutoRotatePages=/None"), QStringLiteral("-sOutputFile=") + result,
             def, in},
            output)) {
        error = QCoreApplication::translate("Press", "Ghostscript が PDF/X を作れませんでした: ")
                    .toStdString() +
                output.toStdString();
        return false;
    }
    QFile made(result);
    if (!made.open(QIODevice::ReadOnly)) {
        error =
            QCoreApplication::translate("Press", "Ghostscript の出力を読めません。").toStdString();
        return false;
    }
    out = made.readAll();
    return true;
}

bool ExportPressPdf(const CTavuCalendarDoc& doc, const std::string& path,
                    const PressSettings& press, std::string& error,
                    std::vector<std::string>* textsWithoutGlyphs,
                    std::vector<PictureUse>* pictures) {
    if (ExportFormatOf(path) != ExportFormat::kPdf) {
        error =
            path + ": " +
            QCoreApplication::translate("Press", "入稿用の書き出しは PDF だけです。").toStdString();
        return false;
    }
    if (!(press.bleedMm >= 0 && press.bleedMm <= kMaxBleedMm)) {
        error = QCoreApplication::translate("Press", "塗り足しは 0 から %1 mm にしてください。")
                    .arg(kMaxBleedMm)
                    .toStdString();
        return false;
    }
    const PageSize page = doc.GetPaperSize();
    if (page.cx <= 0 || page.cy <= 0) {
        error = QCoreApplication::translate("Press", "用紙の大きさがわかりません。").toStdString();
        return false;
    }
    if (!PageYearsInRange(doc, error))
        return false;
    QByteArray pdf;
    if (!WritePressPdf(doc, press, pdf, error, textsWithoutGlyphs, pictures))
        return false;
    if (press.standard != PdfStandard::kNone) {
        QByteArray converted;
        if (!ConvertToPdfX(pdf, press.standard, doc.GetTitle(), converted, error))
            return false;
        pdf = std::move(converted);
    }
    CAtomicFileDevice file;
    if (!file.Open(path, error))
        return false;
    if (file.write(pdf) != pdf.size()) {
        if (!file.WriteFailed(error))
            error = path + ": " +
                    QCoreApplication::translate("Press", "書き込めませんでした。").toStdString();
        return false;
    }
    return file.Commit(error);
}
