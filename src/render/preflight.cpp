// Preflight: the objects read with the classic cross-reference reader, the content streams
// followed with their transformations, the ink from Ghostscript's plates.
#include "render/preflight.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "render/pdf_update.h"
#include "render/separations.h"

namespace {

// "12 0 R" as an object's number, or 0.
int Reference(const QByteArray& value) {
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\s+\\d+\\s+R$"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(value.trimmed()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The keys of a dictionary's text at its outer level and their values.
std::vector<std::pair<QByteArray, QByteArray>> Entries(const QByteArray& dict) {
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    QByteArray d = dict.trimmed();
    if (d.startsWith("<<"))
        d = d.mid(2);
    if (d.endsWith(">>"))
        d.chop(2);
    int depth = 0;
    for (qsizetype i = 0; i < d.size(); ++i) {
        const char c = d[i];
        if (c == '[' || (c == '<' && i + 1 < d.size() && d[i + 1] == '<')) {
            ++depth;
        } else if (c == ']' || (c == '>' && i + 1 < d.size() && d[i + 1] == '>')) {
            --depth;
        } else if (c == '(') {
            while (i < d.size() && d[i] != ')')
                i += d[i] == '\\' ? 2 : 1;
        } else if (c == '/' && depth == 0) {
            qsizetype end = i + 1;
            while (end < d.size() && !QByteArray(" \n\r\t/<[(").contains(d[end]))
                ++end;
            const QByteArray key = d.mid(i, end - i);
            const QByteArray value = CPdfObjects::Value(d, key);
            entries.emplace_back(key, value);
            // Past the value: find it after the key.
            const qsizetype at = d.indexOf(value, end);
            i = (at >= 0 ? at + value.size() : end) - 1;
        }
        if ((c == '<' || c == '>') && i + 1 < d.size() && d[i + 1] == c)
            ++i;
    }
    return entries;
}

QRectF BoxOf(const QByteArray& value) {
    QByteArray v = value.trimmed();
    v.replace('[', ' ').replace(']', ' ');
    const QList<QByteArray> n = v.simplified().split(' ');
    if (n.size() != 4)
        return {};
    return QRectF(QPointF(n[0].toDouble(), n[1].toDouble()),
                  QPointF(n[2].toDouble(), n[3].toDouble()))
        .normalized();
}

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Matrix Then(const Matrix& m) const { // this, then m
        return {a * m.a + b * m.c, a * m.b + b * m.d,       c * m.a + d * m.c,
                c * m.b + d * m.d, e * m.a + f * m.c + m.e, e * m.b + f * m.d + m.f};
    }
    double Scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

class Reader {
public:
    Reader(const CPdfObjects& pdf, PreflightReport& report) : pdf_(pdf), report_(report) {}

    QByteArray Resolve(const QByteArray& value) const {
        QByteArray v = value;
        for (int i = 0; i < 8; ++i) {
            const int n = Reference(v);
            if (n == 0)
                break;
            v = pdf_.Body(n).trimmed();
        }
        return v;
    }
    // The dictionary part of an object (before a stream).
    static QByteArray Dict(const QByteArray& body) {
        const qsizetype s = body.indexOf("stream");
        return s < 0 ? body : body.left(s);
    }
    QByteArray Inherited(int page, const QByteArray& key) const {
        QByteArray dict = Dict(pdf_.Body(page));
        for (int depth = 0; depth < 32; ++depth) {
            const QByteArray v = CPdfObjects::Value(dict, key);
            if (!v.isEmpty())
                return Resolve(v);
            const int parent = Reference(CPdfObjects::Value(dict, "/Parent"));
            if (parent == 0)
                break;
            dict = Dict(pdf_.Body(parent));
        }
        return {};
    }

    void Fonts(const QByteArray& resources) {
        for (const auto& [key, value] : Entries(Resolve(CPdfObjects::Value(resources, "/Font")))) {
            const int number = Reference(value);
            if (number && !seenFonts_.insert(number).second)
                continue;
            const QByteArray font = Dict(Resolve(value));
            PreflightFont f;
            f.name = QString::fromLatin1(CPdfObjects::Value(font, "/BaseFont")).mid(1);
            QByteArray described = font;
            const QByteArray descendants = CPdfObjects::Value(font, "/DescendantFonts");
            if (!descendants.isEmpty()) {
                QByteArray inner = Resolve(descendants).trimmed();
                inner = inner.mid(1, inner.size() - 2).trimmed();
                described = Dict(Resolve(inner));
            }
            const QByteArray descriptor =
                Dict(Resolve(CPdfObjects::Value(described, "/FontDescriptor")));
            f.embedded = CPdfObjects::Value(font, "/Subtype") == "/Type3" ||
                         !CPdfObjects::Value(descriptor, "/FontFile").isEmpty() ||
                         !CPdfObjects::Value(descriptor, "/FontFile2").isEmpty() ||
                         !CPdfObjects::Value(descriptor, "/FontFile3").isEmpty();
            report_.fonts.push_back(f);
        }
    }

    QString SpaceName(const QByteArray& resources, const QByteArray& name) const {
        if (name == "/DeviceRGB" || name == "/DeviceCMYK" || name == "/DeviceGray" ||
            name == "/Pattern")
            return QString::fromLatin1(name.mid(1));
        const QByteArray spaces = Resolve(CPdfObjects::Value(resources, "/ColorSpace"));
        QByteArray v = Resolve(CPdfObjects::Value(spaces, name)).trimmed();
        if (v.startsWith('['))
            v = v.mid(1).trimmed();
        qsizetype end = 1;
        while (end < v.size() && !QByteArray(" \n\r\t[]/<").contains(v[end]))
            ++end;
        return QString::fromLatin1(v.left(end < 0 ? v.size() : end).mid(1));
    }

    void Content(const QByteArray& content, const QByteArray& resources, Matrix ctm, int page,
                 int depth) {
        const QByteArray xobjects = Resolve(CPdfObjects::Value(resources, "/XObject"));
        std::vector<std::pair<Matrix, double>> stack;
        double width = 1;
        std::vector<QByteArray> operands;
        const QList<QByteArray> words = content.simplified().split(' ');
        for (const QByteArray& w : words) {
            if (w.isEmpty())
                continue;
            const char c = w[0];
            const bool operand = c == '/' || c == '(' || c == '<' || c == '[' || c == ']' ||
                                 c == '-' || c == '.' || c == '+' ||
                                 std::isdigit(static_cast<unsigned char>(c));
            if (operand) {
                operands.push_back(w);
                continue;
            }
            const auto num = [&](size_t fromEnd) {
                return operands.size() >= fromEnd ? operands[operands.size() - fromEnd].toDouble()
                                                  : 0.0;
            };
            if (w == "q") {
                stack.emplace_back(ctm, width);
            } else if (w == "Q") {
                if (!stack.empty()) {
                    std::tie(ctm, width) = stack.back();
                    stack.pop_back();
                }
            } else if (w == "cm" && operands.size() >= 6) {
                ctm = Matrix{num(6), num(5), num(4), num(3), num(2), num(1)}.Then(ctm);
            } else if (w == "w" && !operands.empty()) {
                width = num(1);
            } else if (w == "S" || w == "s" || w == "B" || w == "B*" || w == "b" || w == "b*") {
                const double pt = width * ctm.Scale();
                if (report_.thinnestLinePt < 0 || pt < report_.thinnestLinePt)
                    report_.thinnestLinePt = pt;
                if (pt < kHairlinePt)
                    ++report_.hairlines;
            } else if (w == "rg" || w == "RG") {
                report_.colorSpaces.insert(QStringLiteral("DeviceRGB"));
            } else if (w == "k" || w == "K") {
                report_.colorSpaces.insert(QStringLiteral("DeviceCMYK"));
            } else if (w == "g" || w == "G") {
                report_.colorSpaces.insert(QStringLiteral("DeviceGray"));
            } else if ((w == "cs" || w == "CS") && !operands.empty()) {
                report_.colorSpaces.insert(SpaceName(resources, operands.back()));
            } else if (w == "Do" && !operands.empty()) {
                const QByteArray name = operands.back();
                const QByteArray ref = CPdfObjects::Value(xobjects, name);
                const int number = Reference(ref);
                const QByteArray dict = Dict(Resolve(ref));
                const QByteArray subtype = CPdfObjects::Value(dict, "/Subtype");
                if (subtype == "/Image") {
                    PreflightPicture p;
                    p.page = page;
                    p.name = QString::fromLatin1(name.mid(1));
                    p.width = CPdfObjects::Value(dict, "/Width").toInt();
                    p.height = CPdfObjects::Value(dict, "/Height").toInt();
                    const double across = std::hypot(ctm.a, ctm.b) / 72,
                                 down = std::hypot(ctm.c, ctm.d) / 72;
                    p.ppi = std::min(across > 0 ? p.width / across : 0.0,
                                     down > 0 ? p.height / down : 0.0);
                    const QByteArray space = CPdfObjects::Value(dict, "/ColorSpace");
                    p.colorSpace = space.isEmpty() ? QStringLiteral("(mask)")
                                                   : SpaceName(resources, space.trimmed());
                    if (!space.isEmpty())
                        report_.colorSpaces.insert(p.colorSpace);
                    report_.pictures.push_back(p);
                } else if (subtype == "/Form" && depth < 8 && number && !drawing_.count(number)) {
                    QByteArray data;
                    // A form that draws itself, or forms drawn more often than any page needs,
                    // end here: a hostile file cannot keep the check going.
                    work_ += data.size();
                    if (work_ < kMaxWork && pdf_.StreamData(number, data)) {
                        work_ += data.size();
                        drawing_.insert(number);
                        Matrix m = ctm;
                        const QByteArray matrix = CPdfObjects::Value(dict, "/Matrix");
                        if (!matrix.isEmpty()) {
                            QByteArray v = matrix;
                            v.replace('[', ' ').replace(']', ' ');
                            const QList<QByteArray> n = v.simplified().split(' ');
                            if (n.size() == 6)
                                m = Matrix{n[0].toDouble(), n[1].toDouble(), n[2].toDouble(),
                                           n[3].toDouble(), n[4].toDouble(), n[5].toDouble()}
                                        .Then(ctm);
                        }
                        QByteArray formResources = Resolve(CPdfObjects::Value(dict, "/Resources"));
                        if (formResources.isEmpty())
                            formResources = resources;
                        Fonts(formResources);
                        Content(data, formResources, m, page, depth + 1);
                        drawing_.erase(number);
                    }
                }
            }
            operands.clear();
        }
    }

private:
    const CPdfObjects& pdf_;
    PreflightReport& report_;
    std::set<int> seenFonts_;
    std::set<int> drawing_; // the forms being drawn
    qint64 work_ = 0;       // bytes of content read
    static constexpr qint64 kMaxWork = qint64{512} << 20;
};

} // namespace

std::optional<double> PreflightReport::LowestPpi() const {
    std::optional<double> lowest;
    for (const PreflightPicture& p : pictures)
        if (!lowest || p.ppi < *lowest)
            lowest = p.ppi;
    return lowest;
}

bool PreflightReport::AllFontsEmbedded() const {
    return std::all_of(fonts.begin(), fonts.end(),
                       [](const PreflightFont& f) { return f.embedded; });
}

bool Preflight(const QString& path, PreflightReport& report, std::string& error, int dpi) {
    report = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path.toStdString() + ": " +
                QCoreApplication::translate("Preflight", "開けません。").toStdString();
        return false;
    }
    CPdfObjects pdf;
    std::string why;
    if (!file.read(5).startsWith("%PDF") || (file.seek(0), !pdf.Parse(file.readAll(), why))) {
        error =
            path.toStdString() + ": " +
            QCoreApplication::translate(
                "Preflight", "この PDF は読めません (相互参照表のある PDF だけを検査できます)。")
                .toStdString();
        return false;
    }
    Reader reader(pdf, report);
    const std::vector<int> pages = pdf.Pages();
    if (pages.empty()) {
        error = path.toStdString() + ": " +
                QCoreApplication::translate("Preflight", "ページがありません。").toStdString();
        return false;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const int page = pages[i];
        PreflightPage box;
        box.media = BoxOf(reader.Inherited(page, "/MediaBox"));
        box.trim = BoxOf(reader.Inherited(page, "/TrimBox"));
        box.bleed = BoxOf(reader.Inherited(page, "/BleedBox"));
        report.pages.push_back(box);
        const QByteArray dict = Reader::Dict(pdf.Body(page));
        const QByteArray resources = reader.Inherited(page, "/Resources");
        reader.Fonts(resources);
        QByteArray contents = reader.Resolve(CPdfObjects::Value(dict, "/Contents")).trimmed();
        QList<QByteArray> refs;
        if (contents.startsWith('[')) {
            const QList<QByteArray> parts =
                contents.mid(1, contents.size() - 2).simplified().split(' ');
            for (qsizetype k = 0; k + 2 < parts.size(); k += 3)
                refs.push_back(parts[k]);
        } else {
            refs.push_back(CPdfObjects::Value(dict, "/Contents").simplified().split(' ').value(0));
        }
        QByteArray content;
        for (const QByteArray& ref : refs) {
            QByteArray data;
            if (pdf.StreamData(ref.toInt(), data))
                content += data + "\n";
        }
        reader.Content(content, resources, Matrix{}, static_cast<int>(i) + 1, 0);

        std::vector<InkPlate> plates;
        if (!SeparatePage(path, static_cast<int>(i) + 1, dpi, plates, error))
            return false;
        // The area the print shop keeps: the bleed, or the trim, or the whole page.
        const QRectF area = !box.bleed.isEmpty()  ? box.bleed
                            : !box.trim.isEmpty() ? box.trim
                                                  : box.media;
        const double k = dpi / 72.0;
        const int height = plates.front().height;
        const int x0 =
            std::max(0, static_cast<int>(std::ceil((area.left() - box.media.left()) * k)));
        const int x1 = static_cast<int>((area.right() - box.media.left()) * k);
        const int y0 =
            std::max(0, height - static_cast<int>((area.bottom() - box.media.top()) * k));
        const int y1 = height - static_cast<int>(std::ceil((area.top() - box.media.top()) * k));
        for (int y = y0; y < std::min(y1, height); ++y)
            for (int x = x0; x < std::min(x1, plates.front().width); ++x) {
                int sum = 0;
                for (const InkPlate& p : plates)
                    if (x < p.width && y < p.height)
                        sum += p.At(x, y);
                report.inkMaxPercent = std::max(report.inkMaxPercent, sum * 100.0 / 255);
            }
    }
    return true;
}

QString PreflightText(const PreflightReport& r) {
    QStringList lines;
    const auto box = [](const QRectF& b) {
        return b.isEmpty() ? QCoreApplication::translate("Preflight", "なし")
                           : QStringLiteral("%1 %2 %3 %4")
                                 .arg(b.left(), 0, 'f', 2)
                                 .arg(b.top(), 0, 'f', 2)
                                 .arg(b.right(), 0, 'f', 2)
                                 .arg(b.bottom(), 0, 'f', 2);
    };
    for (size_t i = 0; i < r.pages.size(); ++i) {
        const PreflightPage& p = r.pages[i];
        lines << QCoreApplication::translate("Preflight",
                                             "%1 ページ: MediaBox %2 / TrimBox %3 / BleedBox %4")
                     .arg(i + 1)
                     .arg(box(p.media), box(p.trim), box(p.bleed));
        if (p.trim.isEmpty())
            lines << QCoreApplication::translate(
                         "Preflight", "警告: %1 ページに仕上がり枠 (TrimBox) がありません。")
                         .arg(i + 1);
        if (p.bleed.isEmpty() || p.bleed == p.trim)
            lines << QCoreApplication::translate("Preflight",
                                                 "警告: %1 ページに塗り足しがありません。")
                         .arg(i + 1);
    }
    QStringList missing;
    for (const PreflightFont& f : r.fonts)
        if (!f.embedded)
            missing << f.name;
    lines << QCoreApplication::translate("Preflight", "フォント: %1 書体、埋め込みなし %2")
                 .arg(r.fonts.size())
                 .arg(missing.size());
    if (!missing.isEmpty())
        lines << QCoreApplication::translate("Preflight", "警告: 埋め込まれていないフォント: %1")
                     .arg(missing.join(QStringLiteral(", ")));
    if (const std::optional<double> lowest = r.LowestPpi()) {
        lines << QCoreApplication::translate("Preflight", "画像: %1 個、最低 %2 ppi")
                     .arg(r.pictures.size())
                     .arg(*lowest, 0, 'f', 0);
        for (const PreflightPicture& p : r.pictures)
            if (p.ppi < kLowestPressPpi)
                lines << QCoreApplication::translate(
                             "Preflight", "警告: %1 ページの画像 %2 は %3 ppi です (%4 ppi 未満)。")
                             .arg(p.page)
                             .arg(p.name)
                             .arg(p.ppi, 0, 'f', 0)
                             .arg(kLowestPressPpi);
    } else {
        lines << QCoreApplication::translate("Preflight", "画像: なし");
    }
    lines << QCoreApplication::translate("Preflight", "色空間: %1")
                 .arg(QStringList(r.colorSpaces.begin(), r.colorSpaces.end())
                          .join(QStringLiteral(", ")));
    if (r.colorSpaces.count(QStringLiteral("DeviceRGB")))
        lines << QCoreApplication::translate("Preflight",
                                             "警告: RGB の色があります (CMYK にするには --pdfx)。");
    lines << QCoreApplication::translate("Preflight", "総インキ量の最大: %1%")
                 .arg(r.inkMaxPercent, 0, 'f', 0);
    lines << QCoreApplication::translate("Preflight", "%1 pt 未満の細い線: %2 本")
                 .arg(kHairlinePt)
                 .arg(r.hairlines);
    return lines.join('\n') + '\n';
}
