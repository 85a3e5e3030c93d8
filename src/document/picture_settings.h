// Pictures on the page: a band above or below the grid holding the page's picture, pictures
// anywhere by millimetres, a picture per page for a year across pages, a cover page with its own
// picture and title, and the name block's logo. They live in one entry of the version-9
// extension block ("PICT"), written only when anything differs from its default, so a calendar
// without pictures stays a version-8 file.
//
// A picture is stored by its path relative to the folder of the .cln file (found again when the
// calendar and its pictures move together) and by its absolute path as a fallback. Its bytes
// are embedded only when the calendar asks for it (`embed`): a photo calendar's twelve photos
// run to tens of megabytes, which would make every save and every crash-recovery copy of the
// file that large, and a file of more than kMaxCalendarFileSize would no longer open. A
// calendar that travels to a print shop turns embedding on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a picture fills its box.
enum PictureFit : int32_t {
    kFitCover = 0,   // fills the box, cropped round the focus point
    kFitContain = 1, // the whole picture, centred, the rest of the box left empty
    kFitStretch = 2, // the whole picture stretched to the box
};
inline constexpr int32_t kPictureFitCount = 3;

// Where a picture element lies: in the picture band (above or below the grid, as the band is
// set), or at `left`/`top` with `width`/`height` from the paper's top left corner.
enum PicturePlace : int32_t {
    kPictureInBand = 0,
    kPictureAtMillimetres = 1,
};
inline constexpr int32_t kPicturePlaceCount = 2;

// The side of the grid the picture band takes.
enum PictureBandSide : int32_t { kBandAboveGrid = 0, kBandBelowGrid = 1 };

// A focus of 0..kFocusScale in each direction: 0 the left (top) edge, kFocusScale the right
// (bottom) edge of the picture.
inline constexpr int32_t kFocusScale = 10000;

// Where a picture's bytes come from.
struct PictureSource {
    std::string relativePath; // UTF-8, '/' separated, from the .cln file's folder; may be empty
    std::string absolutePath; // UTF-8; the fallback, and the path the program works with
    std::string embedded;     // the file's bytes, when the calendar embeds its pictures

    bool IsEmpty() const {
        return absolutePath.empty() && relativePath.empty() && embedded.empty();
    }
    // The file's name as a user knows it (the last part of the path), or "" for none.
    std::string DisplayName() const;
    bool operator==(const PictureSource&) const = default;
};

struct PictureFraming {
    int32_t fit = kFitCover;
    int32_t focusX = kFocusScale / 2, focusY = kFocusScale / 2;
    bool operator==(const PictureFraming&) const = default;
};

struct PictureElement {
    PictureSource source;
    PictureFraming framing;
    int32_t place = kPictureInBand;
    int32_t left = 0, top = 0, width = 0, height = 0; // 0.01 mm, for kPictureAtMillimetres
    // The page (0 for the first) it is drawn on, or kEveryPage.
    int32_t page = -1;
    bool operator==(const PictureElement&) const = default;
};
inline constexpr int32_t kEveryPage = -1;

// The cover: a page of its own before the calendar's pages, its picture filling the paper inside
// the margins above a title.
struct CoverPage {
    int32_t enabled = 0;
    PictureSource picture;
    PictureFraming framing;
    std::string title; // UTF-8; "" draws the year's title
    bool operator==(const CoverPage&) const = default;
};

struct PictureSettings {
    // The band the page's picture fills: its side and height (0.01 mm, 0 for no band) and the gap
    // between it and the grid. The band is taken from the room the grid had.
    int32_t bandSide = kBandAboveGrid;
    int32_t bandHeight = 0;
    int32_t bandGap = 300;
    // The band's picture for every page, and its framing.
    PictureSource bandPicture;
    PictureFraming bandFraming;
    // The band's picture of page N (one per month of a 1 x 1 calendar across pages); an empty
    // source or a page past the list takes `bandPicture`.
    std::vector<PictureSource> pagePictures;
    // Further pictures: in the band beside the band's picture (the band is shared in equal
    // parts), or anywhere by millimetres.
    std::vector<PictureElement> elements;
    CoverPage cover;
    // The name block's logo, at the left of the block, fitted whole.
    PictureSource logo;
    // Whether the file carries the pictures' bytes (see the top of this file).
    int32_t embed = 0;

    bool operator==(const PictureSettings&) const = default;
};

// At most this many pictures of each list: more than a year's pages need.
inline constexpr size_t kMaxPictureElements = 64;
inline constexpr size_t kMaxPagePictures = 64;

bool UsesPictures(const PictureSettings& p);
// Whether the calendar shows any picture (a source anywhere, or a cover).
bool HasAnyPicture(const PictureSettings& p);
// Brings places, fits, focus, lengths and pages into range; true when anything changed.
bool NormalizePictures(PictureSettings& p);

// The entry of the extension block (empty when the pictures are at their default) and reading
// one back: false with `error` for a payload that is not one.
uint32_t PictureTag();
std::string PicturePayload(const PictureSettings& p);
bool ReadPicturePayload(std::string_view payload, PictureSettings& p, std::string& error);

// The band's picture of page `pageIndex`.
const PictureSource& BandPictureOfPage(const PictureSettings& p, int pageIndex);

// Every source of the settings in a fixed order (band, pages, elements, cover, logo), for
// walking them all.
std::vector<PictureSource*> AllPictureSources(PictureSettings& p);
std::vector<const PictureSource*> AllPictureSources(const PictureSettings& p);

// A source for the file at `path` (made absolute against the current folder).
PictureSource PictureSourceOfFile(const std::string& path);

// After opening a calendar from `folder` (the .cln file's folder): a source whose relative path
// names a file there takes that file as its absolute path, so a calendar moved together with its
// pictures finds them again.
void ResolvePictures(PictureSettings& p, const std::string& folder);
// Before saving into `folder`: each source's relative path is made from its absolute path.
void RelativizePictures(PictureSettings& p, const std::string& folder);
// With `embed` on, reads the bytes of every source that has none yet from its file; with it off,
// drops them. False with `error` naming a file that cannot be read (the others are done).
bool EmbedPictures(PictureSettings& p, std::string& error);

// The names of pictures whose file is missing and that carry no bytes of their own (each once,
// in AllPictureSources order).
std::vector<std::string> MissingPictures(const PictureSettings& p);

// The image files of `folder` in name order (by their UTF-8 bytes), for a picture per page:
// .png, .jpg, .jpeg, .bmp, .gif, .webp, .tif, .tiff in any case. False with `error` for a folder
// that cannot be read.
bool PictureFilesOfFolder(const std::string& folder, std::vector<std::string>& files,
                          std::string& error);

// The band's pictures of the pages from the image files of `folder` in name order (the first for
// page 1), as many as there are (at most kMaxPagePictures); a calendar without a band gets the
// default one. False with `error` for a folder that cannot be read or holds no picture; the
// settings are then untouched.
bool SetPagePicturesFromFolder(PictureSettings& p, const std::string& folder, std::string& error);

// A picture for one export or print (`--set`, a batch list's column).
struct PictureOverride {
    enum Kind { kAllPages, kOnePage, kCoverPicture, kLogoPicture } kind = kAllPages;
    int page = 0; // 0-based, for kOnePage
    std::string path;
    bool operator==(const PictureOverride&) const = default;
};
// Applies the overrides over the calendar's pictures; a calendar without a picture band gets
// the design's default one (kDefaultBandHeight above the grid) for a page picture, and a cover
// override switches the cover on.
void ApplyPictureOverrides(PictureSettings& p, const std::vector<PictureOverride>& overrides);
// The band height a calendar without a band gets for a picture set from the command line.
inline constexpr int32_t kDefaultBandHeight = 9000;
