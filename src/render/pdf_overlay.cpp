// A page over a page by an incremental update (pdf_update.h reads both).
#include "render/pdf_overlay.h"

#include <QList>
#include <map>
#include <vector>

namespace {

// The form's name in the page's resources.
constexpr char kFormName[] = "/TavuOverlay";

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The dictionary part of an object's body: all of it, or what stands before its stream.
qsizetype DictionaryEnd(const QByteArray& body) {
    const qsizetype stream = body.indexOf("stream");
    return stream < 0 ? body.size() : stream;
}

// `text` with every reference "N 0 R" made "M 0 R", M = each(N).
template <typename F> QByteArray Refs(const QByteArray& text, F&& each) {
    QByteArray out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto digit = [](char d) { return d >= '0' && d <= '9'; };
        // A number's first digit, not one inside a number or after a decimal point.
        const bool starts = digit(c) && (i == 0 || (!digit(text[i - 1]) && text[i - 1] != '.'));
        if (starts) {
            qsizetype j = i;
            while (j < text.size() && digit(text[j]))
                ++j;
            qsizetype k = j;
            while (k < text.size() && IsSpace(text[k]))
                ++k;
            if (k > j && k + 1 < text.size() && text[k] == '0' && IsSpace(text[k + 1])) {
                qsizetype r = k + 1;
                while (r < text.size() && IsSpace(text[r]))
                    ++r;
                const auto letter = [](char l) {
                    return (l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z');
                };
                if (r < text.size() && text[r] == 'R' &&
                    (r + 1 == text.size() || !letter(text[r + 1]))) {
                    const int number = text.mid(i, j - i).toInt();
                    out += QByteArray::number(each(number)) + " 0 R";
                    i = r + 1;
                    continue;
                }
            }
            out += text.mid(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// The number of an indirect reference "N 0 R", or 0.
int RefNumber(const QByteArray& value) {
    const QList<QByteArray> parts = value.simplified().split(' ');
    if (parts.size() != 3 || parts[1] != "0" || parts[2] != "R")
        return 0;
    return parts[0].toInt();
}

// `dict` with the value of `key` replaced by `value` (the key added when it has none).
QByteArray WithValue(const QByteArray& dict, const QByteArray& key, const QByteArray& value) {
    const QByteArray old = CPdfObjects::Value(dict, key);
    if (!old.isEmpty()) {
        const qsizetype at = dict.indexOf(old, dict.indexOf(key) + key.size());
        if (at >= 0)
            return dict.left(at) + value + dict.mid(at + old.size());
    }
    const qsizetype end = dict.lastIndexOf(">>");
    if (end < 0)
        return {};
    return dict.left(end) + key + " " + value + " " + dict.mid(end);
}

// A page's resources as a dictionary's text: its own, or the object it refers to.
QByteArray ResourcesOf(const CPdfObjects& pdf, const QByteArray& page, int& object) {
    const QByteArray value = CPdfObjects::Value(page, "/Resources");
    object = RefNumber(value);
    return object ? pdf.Body(object).trimmed() : value;
}

bool OnePage(const CPdfObjects& pdf, int& page, QByteArray& body, std::string& error) {
    const std::vector<int> pages = pdf.Pages();
    if (pages.size() != 1) {
        error = "overlay: not a one-page PDF";
        return false;
    }
    page = pages.front();
    body = pdf.Body(page);
    return true;
}

} // namespace

bool OverlaidPdf(const CPdfObjects& base, const QByteArray& overlay, QByteArray& out,
                 std::string& error) {
    CPdfObjects top;
    if (!top.Parse(overlay, error))
        return false;
    int topPage = 0;
    QByteArray topPageBody;
    const std::vector<int> basePages = base.Pages();
    if (basePages.empty()) {
        error = "base: a PDF without pages";
        return false;
    }
    if (!OnePage(top, topPage, topPageBody, error))
        return false;
    const int topContent = RefNumber(CPdfObjects::Value(topPageBody, "/Contents"));
    int topResourcesObject = 0;
    const QByteArray topResources = ResourcesOf(top, topPageBody, topResourcesObject);
    const QByteArray topContentBody = top.Body(topContent);
    if (!topContent || topResources.isEmpty() || topContentBody.isEmpty()) {
        error = "overlay: a page without contents or resources";
        return false;
    }

    // The overlay's objects the form needs, numbered after the base's in the order found.
    std::map<int, int> numbers;
    std::vector<int> queue;
    int next = base.Size();
    const auto take = [&](int number) {
        auto [it, added] = numbers.emplace(number, 0);
        if (added) {
            it->second = next++;
            queue.push_back(number);
        }
        return it->second;
    };
    take(topContent);
    const QByteArray resources = Refs(topResources, take);
    std::map<int, QByteArray> objects;
    for (size_t i = 0; i < queue.size(); ++i) {
        const int number = queue[i];
        const QByteArray body = top.Body(number);
        if (body.isEmpty()) {
            error = "overlay: object " + std::to_string(number) + " is missing";
            return false;
        }
        const qsizetype dictEnd = DictionaryEnd(body);
        QByteArray dict = Refs(body.left(dictEnd), take);
        if (number == topContent) {
            const qsizetype open = dict.indexOf("<<");
            if (open < 0) {
                error = "overlay: contents that are no stream";
                return false;
            }
            dict = dict.left(open + 2) + " /Type /XObject /Subtype /Form /BBox " +
                   CPdfObjects::Value(topPageBody, "/MediaBox") + " /Resources " + resources +
                   dict.mid(open + 2);
        }
        objects[numbers[number]] = dict + body.mid(dictEnd);
    }

    // Each page of the base: its own contents in a saved state, then the form in the page's
    // space.
    const int save = next++, draw = next++;
    objects[save] = StreamObject({}, "q\n");
    objects[draw] = StreamObject({}, QByteArray("Q q ") + kFormName + " Do Q\n");
    const QByteArray ref = " 0 R";
    const QByteArray entry = kFormName + (" " + QByteArray::number(numbers[topContent]) + ref);
    for (const int basePage : basePages) {
        const QByteArray basePageBody = base.Body(basePage);
        QByteArray contents = CPdfObjects::Value(basePageBody, "/Contents");
        if (contents.startsWith('['))
            contents = contents.mid(1, contents.size() - 2).trimmed();
        QByteArray page = WithValue(basePageBody.trimmed(), "/Contents",
                                    "[" + QByteArray::number(save) + ref + " " + contents + " " +
                                        QByteArray::number(draw) + ref + "]");
        int baseResourcesObject = 0;
        QByteArray baseResources = ResourcesOf(base, basePageBody, baseResourcesObject);
        if (baseResourcesObject && objects.count(baseResourcesObject)) {
            objects[basePage] = page; // pages that share their resources: changed once
            continue;
        }
        if (baseResources.isEmpty())
            baseResources = "<< >>";
        QByteArray xobjects = CPdfObjects::Value(baseResources, "/XObject");
        xobjects = xobjects.startsWith("<<") ? "<< " + entry + " " + xobjects.mid(2)
                                             : "<< " + entry + " >>";
        baseResources = WithValue(baseResources, "/XObject", xobjects);
        if (baseResourcesObject)
            objects[baseResourcesObject] = baseResources;
        else
            page = WithValue(page, "/Resources", baseResources);
        if (page.isEmpty() || baseResources.isEmpty()) {
            error = "base: a page this reader cannot change";
            return false;
        }
        objects[basePage] = page;
    }
    out = base.Updated(objects);
    return true;
}
