#include "document/picture_settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "document/calendar_file.h"
#include "document/calendar_settings.h"
#include "document/calendar_storage.h"
#include "document/core_text.h"
#include "text/utf8.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kTag = ExtensionTag("PICT");
// The payload's own layout version: a later program that adds fields raises it, and this one
// refuses a layout it cannot read rather than misreading it.
constexpr uint32_t kLayout = 1;
constexpr size_t kMaxPathBytes = 4096;
constexpr size_t kMaxTitleBytes = 1024;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutI32(std::string& out, int32_t v) {
    PutU32(out, static_cast<uint32_t>(v));
}
void PutString(std::string& out, const std::string& s) {
    PutU32(out, static_cast<uint32_t>(s.size()));
    out += s;
}
void PutSource(std::string& out, const PictureSource& s) {
    PutString(out, s.relativePath);
    PutString(out, s.absolutePath);
    PutString(out, s.embedded);
}
void PutFraming(std::string& out, const PictureFraming& f) {
    for (int32_t v : {f.fit, f.focusX, f.focusY})
        PutI32(out, v);
}

// Reads the payload front to back; every length is checked against what is left before it is
// taken, and the first fault stops the reading.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view in) : in_(in) {}
    bool ok() const { return fault_ == nullptr; }
    const char* fault() const { return fault_; }
    bool AtEnd() const { return at_ == in_.size(); }

    uint32_t U32() {
        if (!ok())
            return 0;
        if (in_.size() - at_ < 4) {
            fault_ = CORE_TEXT_NOOP("Reader", "短すぎます");
            return 0;
        }
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
        at_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    std::string String(size_t limit, bool text) {
        const uint32_t n = U32();
        if (!ok())
            return {};
        if (n > limit || in_.size() - at_ < n) {
            fault_ = CORE_TEXT_NOOP("Reader", "文字列の長さが合いません");
            return {};
        }
        std::string s(in_.substr(at_, n));
        at_ += n;
        if (text && !IsValidUtf8(s))
            fault_ = CORE_TEXT_NOOP("Reader", "パスか題名が UTF-8 の文字列になっていません");
        return s;
    }
    PictureSource Source() {
        PictureSource s;
        s.relativePath = String(kMaxPathBytes, true);
        s.absolutePath = String(kMaxPathBytes, true);
        s.embedded = String(kMaxCalendarFileSize, false);
        return s;
    }
    PictureFraming Framing() {
        PictureFraming f;
        f.fit = I32();
        f.focusX = I32();
        f.focusY = I32();
        return f;
    }
    uint32_t Count(size_t limit) {
        const uint32_t n = U32();
        if (ok() && n > limit)
            fault_ = CORE_TEXT_NOOP("Reader", "画像の数が多すぎます");
        return ok() ? n : 0;
    }

private:
    std::string_view in_;
    size_t at_ = 0;
    const char* fault_ = nullptr;
};

bool ClampTo(int32_t& v, int32_t lo, int32_t hi) {
    const int32_t c = std::clamp(v, lo, hi);
    const bool changed = c != v;
    v = c;
    return changed;
}

bool NormalizeFraming(PictureFraming& f) {
    bool changed = false;
    if (f.fit < 0 || f.fit >= kPictureFitCount) {
        f.fit = kFitCover;
        changed = true;
    }
    changed |= ClampTo(f.focusX, 0, kFocusScale);
    changed |= ClampTo(f.focusY, 0, kFocusScale);
    return changed;
}

bool IsImageName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    for (const char* e : {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".webp", ".tif", ".tiff"})
        if (ext == e)
            return true;
    return false;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

std::string PictureSource::DisplayName() const {
    const std::string& path = !absolutePath.empty() ? absolutePath : relativePath;
    if (path.empty())
        return embedded.empty() ? std::string() : CoreText("Pictures", "埋め込み画像");
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool UsesPictures(const PictureSettings& p) {
    return !(p == PictureSettings{});
}

bool HasAnyPicture(const PictureSettings& p) {
    if (p.cover.enabled)
        return true;
    for (const PictureSource* s : AllPictureSources(p))
        if (!s->IsEmpty())
            return true;
    return false;
}

bool NormalizePictures(PictureSettings& p) {
    bool changed = false;
    if (p.bandSide != kBandAboveGrid && p.bandSide != kBandBelowGrid) {
        p.bandSide = kBandAboveGrid;
        changed = true;
    }
    changed |= ClampTo(p.bandHeight, 0, kMaxPageLength);
    changed |= ClampTo(p.bandGap, 0, kMaxPageLength);
    changed |= NormalizeFraming(p.bandFraming);
    changed |= NormalizeFraming(p.cover.framing);
    changed |= ClampTo(p.cover.enabled, 0, 1);
    changed |= ClampTo(p.embed, 0, 1);
    if (p.elements.size() > kMaxPictureElements) {
        p.elements.resize(kMaxPictureElements);
        changed = true;
    }
    if (p.pagePictures.size() > kMaxPagePictures) {
        p.pagePictures.resize(kMaxPagePictures);
        changed = true;
    }
    for (PictureElement& e : p.elements) {
        changed |= NormalizeFraming(e.framing);
        if (e.place < 0 || e.place >= kPicturePlaceCount) {
            e.place = kPictureInBand;
            changed = true;
        }
        for (int32_t* v : {&e.left, &e.top, &e.width, &e.height})
            changed |= ClampTo(*v, 0, kMaxPageLength);
        changed |= ClampTo(e.page, kEveryPage, kMaxPageCount - 1);
    }
    return changed;
}

uint32_t PictureTag() {
    return kTag;
}

std::string PicturePayload(const PictureSettings& p) {
    if (!UsesPictures(p))
        return {};
    std::string out;
    PutU32(out, kLayout);
    for (int32_t v : {p.bandSide, p.bandHeight, p.bandGap, p.embed})
        PutI32(out, v);
    PutSource(out, p.bandPicture);
    PutFraming(out, p.bandFraming);
    PutU32(out, static_cast<uint32_t>(p.pagePictures.size()));
    for (const PictureSource& s : p.pagePictures)
        PutSource(out, s);
    PutU32(out, static_cast<uint32_t>(p.elements.size()));
    for (const PictureElement& e : p.elements) {
        PutSource(out, e.source);
        PutFraming(out, e.framing);
        for (int32_t v : {e.place, e.left, e.top, e.width, e.height, e.page})
            PutI32(out, v);
    }
    PutI32(out, p.cover.enabled);
    PutSource(out, p.cover.picture);
    PutFraming(out, p.cover.framing);
    // Never more than the reader takes: a file written here always opens again.
    PutString(out, std::string(Utf8Prefix(p.cover.title, kMaxTitleBytes)));
    PutSource(out, p.logo);
    return out;
}

bool ReadPicturePayload(std::string_view payload, PictureSettings& p, std::string& error) {
    auto fail = [&](const char* what) {
        error =
            FormatCoreText(CoreText("Reader", "拡張ブロックの項目 %1 (画像) が壊れています: %2"),
                           {ExtensionTagName(kTag), CoreText("Reader", what)});
        return false;
    };
    PayloadReader r(payload);
    const uint32_t layout = r.U32();
    if (r.ok() && layout != kLayout)
        return fail(CORE_TEXT_NOOP("Reader", "このプログラムの知らない形式です"));
    PictureSettings read;
    for (int32_t* v : {&read.bandSide, &read.bandHeight, &read.bandGap, &read.embed})
        *v = r.I32();
    read.bandPicture = r.Source();
    read.bandFraming = r.Framing();
    for (uint32_t i = 0, n = r.Count(kMaxPagePictures); i < n && r.ok(); ++i)
        read.pagePictures.push_back(r.Source());
    for (uint32_t i = 0, n = r.Count(kMaxPictureElements); i < n && r.ok(); ++i) {
        PictureElement e;
        e.source = r.Source();
        e.framing = r.Framing();
        for (int32_t* v : {&e.place, &e.left, &e.top, &e.width, &e.height, &e.page})
            *v = r.I32();
        read.elements.push_back(std::move(e));
    }
    read.cover.enabled = r.I32();
    read.cover.picture = r.Source();
    read.cover.framing = r.Framing();
    read.cover.title = r.String(kMaxTitleBytes, true);
    read.logo = r.Source();
    if (!r.ok())
        return fail(r.fault());
    if (!r.AtEnd())
        return fail(CORE_TEXT_NOOP("Reader", "余分なバイトがあります"));
    p = std::move(read);
    return true;
}

const PictureSource& BandPictureOfPage(const PictureSettings& p, int pageIndex) {
    if (pageIndex >= 0 && static_cast<size_t>(pageIndex) < p.pagePictures.size() &&
        !p.pagePictures[static_cast<size_t>(pageIndex)].IsEmpty())
        return p.pagePictures[static_cast<size_t>(pageIndex)];
    return p.bandPicture;
}

std::vector<PictureSource*> AllPictureSources(PictureSettings& p) {
    std::vector<PictureSource*> all{&p.bandPicture};
    for (PictureSource& s : p.pagePictures)
        all.push_back(&s);
    for (PictureElement& e : p.elements)
        all.push_back(&e.source);
    all.push_back(&p.cover.picture);
    all.push_back(&p.logo);
    return all;
}

std::vector<const PictureSource*> AllPictureSources(const PictureSettings& p) {
    std::vector<PictureSource*> all = AllPictureSources(const_cast<PictureSettings&>(p));
    return {all.begin(), all.end()};
}

PictureSource PictureSourceOfFile(const std::string& path) {
    PictureSource s;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(path), ec);
    s.absolutePath = ec ? path : absolute.lexically_normal().string();
    return s;
}

void ResolvePictures(PictureSettings& p, const std::string& folder) {
    for (PictureSource* s : AllPictureSources(p)) {
        if (s->relativePath.empty())
            continue;
        const fs::path candidate =
            (fs::path(folder) / fs::path(s->relativePath)).lexically_normal();
        if (IsFile(candidate) || s->absolutePath.empty())
            s->absolutePath = candidate.string();
    }
}

void RelativizePictures(PictureSettings& p, const std::string& folder) {
    for (PictureSource* s : AllPictureSources(p)) {
        if (s->absolutePath.empty())
            continue;
        const fs::path rel = fs::path(s->absolutePath)
                                 .lexically_normal()
                                 .lexically_relative(fs::path(folder).lexically_normal());
        s->relativePath = rel.empty() ? std::string() : rel.generic_string();
    }
}

bool EmbedPictures(PictureSettings& p, std::string& error) {
    bool ok = true;
    for (PictureSource* s : AllPictureSources(p)) {
        if (!p.embed) {
            s->embedded.clear();
            continue;
        }
        if (!s->embedded.empty() || s->absolutePath.empty())
            continue;
        std::vector<uint8_t> bytes;
        std::string why;
        if (!IsFile(fs::path(s->absolutePath)))
            why = s->absolutePath + ": " + CoreText("Storage", "画像のファイルが見つかりません");
        if (!why.empty() || !ReadCalendarBytes(s->absolutePath, bytes, why)) {
            if (ok)
                error = why;
            ok = false;
            continue;
        }
        s->embedded.assign(bytes.begin(), bytes.end());
    }
    return ok;
}

std::vector<std::string> MissingPictures(const PictureSettings& p) {
    std::vector<std::string> missing;
    for (const PictureSource* s : AllPictureSources(p)) {
        if (s->IsEmpty() || !s->embedded.empty())
            continue;
        if (!s->absolutePath.empty() && IsFile(fs::path(s->absolutePath)))
            continue;
        const std::string name = !s->absolutePath.empty() ? s->absolutePath : s->relativePath;
        if (std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    }
    return missing;
}

bool PictureFilesOfFolder(const std::string& folder, std::vector<std::string>& files,
                          std::string& error) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) {
        error = folder + ": " +
                FormatCoreText(CoreText("Storage", "フォルダーを読めません（%1）"), {ec.message()});
        return false;
    }
    files.clear();
    for (const fs::directory_entry& e : it)
        if (IsImageName(e.path()) && IsFile(e.path()))
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return true;
}

bool SetPagePicturesFromFolder(PictureSettings& p, const std::string& folder, std::string& error) {
    std::vector<std::string> files;
    if (!PictureFilesOfFolder(folder, files, error))
        return false;
    if (files.empty()) {
        error = folder + ": " + CoreText("Storage", "画像のファイルがありません");
        return false;
    }
    if (files.size() > kMaxPagePictures)
        files.resize(kMaxPagePictures);
    p.pagePictures.clear();
    for (const std::string& f : files)
        p.pagePictures.push_back(PictureSourceOfFile(f));
    if (p.bandHeight == 0)
        p.bandHeight = kDefaultBandHeight;
    return true;
}

void ApplyPictureOverrides(PictureSettings& p, const std::vector<PictureOverride>& overrides) {
    for (const PictureOverride& o : overrides) {
        PictureSource source = PictureSourceOfFile(o.path);
        switch (o.kind) {
        case PictureOverride::kCoverPicture:
            p.cover.enabled = 1;
            p.cover.picture = std::move(source);
            continue;
        case PictureOverride::kLogoPicture:
            p.logo = std::move(source);
            continue;
        case PictureOverride::kAllPages:
            p.bandPicture = std::move(source);
            p.pagePictures.clear();
            break;
        case PictureOverride::kOnePage:
            if (o.page < 0 || static_cast<size_t>(o.page) >= kMaxPagePictures)
                continue;
            if (p.pagePictures.size() <= static_cast<size_t>(o.page))
                p.pagePictures.resize(static_cast<size_t>(o.page) + 1);
            p.pagePictures[static_cast<size_t>(o.page)] = std::move(source);
            break;
        }
        if (p.bandHeight == 0)
            p.bandHeight = kDefaultBandHeight;
    }
}
