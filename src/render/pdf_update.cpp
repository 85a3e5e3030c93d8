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
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break; // a stream without its end marker: what it holds is taken
    }
    inflateEnd(&z);
    return status == Z_STREAM_END || status == Z_BUF_ERROR;
}

} // namespace

bool CPdfObjects::Parse(const QByteArray& pdf, std::string& error) {
    pdf_ = pdf;
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) {
        error = "no startxref";
        return false;
    }
    bool ok = false;
    xref_ = pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref_ <= 0 || xref_ >= pdf.size() || !pdf.mid(xref_, 4).startsWith("xref")) {
        error = "no cross-reference table";
        return false;
    }
    // One section: "xref\n0 N\n" then N entries of 20 bytes.
    qsizetype at = pdf.indexOf('\n', xref_) + 1;
    const qsizetype lineEnd = pdf.indexOf('\n', at);
    const QList<QByteArray> head = pdf.mid(at, lineEnd - at).trimmed().split(' ');
    if (head.size() != 2 || head[0] != "0") {
        error = "cross-reference table of several sections";
        return false;
    }
    size_ = head[1].toInt(&ok);
    if (!ok || size_ <= 0 || lineEnd + 1 + qsizetype{size_} * 20 > pdf.size()) {
        error = "damaged cross-reference table";
        return false;
    }
    at = lineEnd + 1;
    offsets_.assign(static_cast<size_t>(size_), 0);
    for (int i = 0; i < size_; ++i, at += 20) {
        const QByteArray entry = pdf.mid(at, 20);
        if (entry.size() > 17 && entry[17] == 'n')
            offsets_[static_cast<size_t>(i)] = entry.left(10).toLongLong();
    }
    const qsizetype trailer = pdf.indexOf("trailer", at);
    if (trailer < 0) {
        error = "no trailer";
        return false;
    }
    const QByteArray dict = pdf.mid(trailer, start - trailer);
    root_ = Value(dict, "/Root");
    info_ = Value(dict, "/Info");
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
        const qsizetype type = body.indexOf("/Type /Page");
        const qsizetype stream = body.indexOf("stream");
        if (type >= 0 && (stream < 0 || type < stream) &&
            (type + 11 >= body.size() || IsDelimiter(body[type + 11])))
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
