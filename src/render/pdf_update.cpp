// Objects of a PDF with a classic cross-reference table, and incremental updates to it.
#include "render/pdf_update.h"

#include <QList>
#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace {

bool IsDelimiter(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/' || c == '<' || c == '>' ||
           c == '[' || c == ']' || c == '(' || c == ')';
}

constexpr qsizetype kMaxInflated = qsizetype{256} << 20;

bool Inflate(const QByteArray& in, QByteArray& out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char buffer[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        // A small stream that would unpack into more than any page needs is refused.
        if (out.size() > kMaxInflated) {
            inflateEnd(&z);
            return false;
        }
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break; // a stream without its end marker: what it holds is taken
    }
    inflateEnd(&z);
    return status == Z_STREAM_END || status == Z_BUF_ERROR;
}

} // namespace

bool CPdfObjects::Parse(const QByteArray& pdf, std::string& error) {
    pdf_ = pdf;
    offsets_.clear();
    size_ = 0;
    root_.clear();
    info_.clear();
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) {
        error = "no startxref";
        return false;
    }
    bool ok = false;
    xref_ = pdf.mid(start + 9, 24).simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok) {
        error = "no cross-reference table";
        return false;
    }
    // The newest section first; each older one (/Prev) fills in what the newer ones left.
    std::vector<bool> known;
    qint64 section = xref_;
    for (int sections = 0; section > 0; ++sections) {
        if (sections > 1000 || section >= pdf.size() || !pdf.mid(section, 4).startsWith("xref")) {
            error = "no cross-reference table";
            return false;
        }
        qsizetype at = pdf.indexOf('\n', section) + 1;
        while (at > 0 && at < pdf.size()) {
            const qsizetype lineEnd = pdf.indexOf('\n', at);
            if (lineEnd < 0)
                break;
            const QByteArray lineText = pdf.mid(at, lineEnd - at).trimmed();
            if (lineText.startsWith("trailer"))
                break;
            const QList<QByteArray> head = lineText.split(' ');
            bool firstOk = false, countOk = false;
            const int first = head.value(0).toInt(&firstOk);
            const int count = head.value(1).toInt(&countOk);
            if (head.size() != 2 || !firstOk || !countOk || first < 0 || count < 0 ||
                count > 10000000 || lineEnd + 1 + qsizetype{count} * 20 > pdf.size()) {
                error = "damaged cross-reference table";
                return false;
            }
            at = lineEnd + 1;
            if (first + count > size_) {
                size_ = first + count;
                offsets_.resize(static_cast<size_t>(size_), 0);
                known.resize(static_cast<size_t>(size_), false);
            }
            for (int i = first; i < first + count; ++i, at += 20) {
                const QByteArray entry = pdf.mid(at, 20);
                if (known[static_cast<size_t>(i)])
                    continue;
                known[static_cast<size_t>(i)] = true;
                if (entry.size() > 17 && entry[17] == 'n')
                    offsets_[static_cast<size_t>(i)] = entry.left(10).toLongLong();
            }
        }
        const qsizetype trailer = pdf.indexOf("trailer", at > 0 ? at - 1 : section);
        const qsizetype trailerEnd = pdf.indexOf("startxref", trailer);
        if (trailer < 0 || trailerEnd < 0) {
            error = "no trailer";
            return false;
        }
        const QByteArray dict = pdf.mid(trailer + 7, trailerEnd - trailer - 7);
        if (root_.isEmpty())
            root_ = Value(dict, "/Root");
        if (info_.isEmpty())
            info_ = Value(dict, "/Info");
        const QByteArray prev = Value(dict, "/Prev");
        section = prev.isEmpty() ? 0 : prev.toLongLong();
    }
    if (root_.isEmpty()) {
        error = "no document catalog";
        return false;
    }
    return true;
}

QByteArray CPdfObjects::Body(int number) const {
    if (number <= 0 || number >= size_ || offsets_[static_cast<size_t>(number)] == 0)
        return {};
    const qint64 at = offsets_[static_cast<size_t>(number)];
    const qsizetype begin = pdf_.indexOf("obj", at);
    const qsizetype end = pdf_.indexOf("endobj", begin);
    if (begin < 0 || end < 0)
        return {};
    return pdf_.mid(begin + 3, end - begin - 3);
}

std::vector<int> CPdfObjects::Pages() const {
    std::vector<std::pair<qint64, int>> pages;
    for (int i = 1; i < size_; ++i) {
        const QByteArray body = Body(i);
        const qsizetype stream = body.indexOf("stream");
        if (Value(stream < 0 ? body : body.left(stream), "/Type") == "/Page")
            pages.emplace_back(offsets_[static_cast<size_t>(i)], i);
    }
    std::sort(pages.begin(), pages.end());
    std::vector<int> numbers;
    for (const auto& page : pages)
        numbers.push_back(page.second);
    return numbers;
}

bool CPdfObjects::StreamData(int number, QByteArray& data) const {
    const QByteArray body = Body(number);
    const qsizetype open = body.indexOf("stream");
    const qsizetype close = body.lastIndexOf("endstream");
    if (open < 0 || close < open)
        return false;
    qsizetype begin = open + 6;
    if (begin < body.size() && body[begin] == '\r')
        ++begin;
    if (begin < body.size() && body[begin] == '\n')
        ++begin;
    qsizetype end = close;
    if (end > begin && body[end - 1] == '\n')
        --end;
    if (end > begin && body[end - 1] == '\r')
        --end;
    const QByteArray raw = body.mid(begin, end - begin);
    const QByteArray filter = Value(body.left(open), "/Filter");
    if (filter.isEmpty()) {
        data = raw;
        return true;
    }
    if (filter != "/FlateDecode")
        return false;
    data.clear();
    return Inflate(raw, data);
}

QByteArray CPdfObjects::Value(const QByteArray& dictionary, const QByteArray& key) {
    qsizetype at = 0;
    while ((at = dictionary.indexOf(key, at)) >= 0) {
        const qsizetype after = at + key.size();
        if (after < dictionary.size() && !IsDelimiter(dictionary[after])) {
            at = after;
            continue;
        }
        // The value runs to the next key at this level or the dictionary's end.
        int depth = 0;
        qsizetype i = after;
        for (; i < dictionary.size(); ++i) {
            const char c = dictionary[i];
            if (c == '[' || (c == '<' && i + 1 < dictionary.size() && dictionary[i + 1] == '<'))
                ++depth;
            else if (c == ']' ||
                     (c == '>' && i + 1 < dictionary.size() && dictionary[i + 1] == '>')) {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == '/' && depth == 0 && i > after &&
                       !QByteArray(dictionary.mid(after, i - after)).trimmed().isEmpty()) {
                break;
            }
            if (c == '<' || c == '>') {
                if (i + 1 < dictionary.size() && dictionary[i + 1] == c)
                    ++i;
            }
        }
        return dictionary.mid(after, i - after).trimmed();
    }
    return {};
}

QByteArray CPdfObjects::Updated(const std::map<int, QByteArray>& objects) const {
    QByteArray out = pdf_;
    if (!out.endsWith('\n'))
        out += '\n';
    std::map<int, qint64> written;
    int size = size_;
    for (const auto& [number, body] : objects) {
        written[number] = out.size();
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
        size = std::max(size, number + 1);
    }
    const qint64 xref = out.size();
    out += "xref\n";
    // One subsection for each run of consecutive numbers.
    for (auto it = written.begin(); it != written.end();) {
        auto run = it;
        int count = 0;
        while (run != written.end() && run->first == it->first + count) {
            ++run;
            ++count;
        }
        out += QByteArray::number(it->first) + " " + QByteArray::number(count) + "\n";
        for (; it != run; ++it) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                          static_cast<long long>(it->second));
            out += entry;
        }
    }
    out += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + root_ + "\n";
    if (!info_.isEmpty())
        out += "/Info " + info_ + "\n";
    out += "/Prev " + QByteArray::number(xref_) + "\n>>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return out;
}

QByteArray StreamObject(const QByteArray& entries, const QByteArray& data) {
    return "<<\n" + entries + (entries.isEmpty() ? "" : "\n") + "/Length " +
           QByteArray::number(data.size()) + "\n>>\nstream\n" + data + "\nendstream";
}

QByteArray Deflated(const QByteArray& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(size));
    return out;
}
