// The pictures of the page, decoded once and scaled once per size: a cache keyed by the file's
// identity (path, size and modification time) or by the embedded bytes, shared by the canvases
// of a window or of an export. An export decodes on the spot (Get); the window asks with
// Request, which decodes on a worker thread, returns nothing meanwhile (the canvas draws a
// placeholder) and signals pictureReady when the picture can be drawn; it asks for a scaled copy
// with RequestScaled, made on a worker too, the canvas stretching a copy at hand meanwhile.
#pragma once

#include <QAtomicInteger>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QThreadPool>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "page/canvas.h"

// A picture as decoded: its image, or why there is none.
struct DecodedPicture {
    QImage image;      // null when the picture could not be read
    std::string error; // then what went wrong, for the user
};

// A picture as an export drew it: its name, its resolution as placed, or why it was not drawn.
struct PictureUse {
    std::string name;
    std::string path;
    int page = 0;       // the sheet it is on, from 1
    double ppi = 0;     // pixels per inch at its placed size (0 when not drawn)
    std::string error;  // non-empty: not drawn, the marked box stands in its place
    bool placed = true; // false: the export had no place for it (a page it does not have)
    bool operator==(const PictureUse&) const = default;
};

// `use` added to `uses` (when given) unless it is there already: a banded export draws a
// picture once per band it crosses, and reports it once.
void AddPictureUse(std::vector<PictureUse>* uses, PictureUse use);

// A reader of the picture's bytes or file with its EXIF orientation applied; `Missing()` says
// (for the user) when there is neither.
class CPictureReader {
public:
    explicit CPictureReader(const PictureRef& ref);
    QImageReader& Reader() { return reader_; }
    const std::string& Missing() const { return missing_; }
    // The reader's failure, for the user.
    std::string Unreadable() const;

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QImageReader reader_;
    std::string missing_;
};

class CPictureCache : public QObject {
    Q_OBJECT
public:
    // `decodedBudget` bytes of decoded images and `scaledBudget` of scaled ones are kept; the
    // least recently used go first (a picture in use stays alive with its user).
    explicit CPictureCache(QObject* parent = nullptr, qint64 decodedBudget = qint64{384} << 20,
                           qint64 scaledBudget = qint64{128} << 20);
    ~CPictureCache() override;

    // The cache every renderer takes unless given another: one for the process, so the pages of
    // an export, the rows of a batch and the sheets of a print share their decoded pictures;
    // with budgets of 64 MB, which an export's page order needs (a window's cache wants more).
    static std::shared_ptr<CPictureCache> Shared();

    // The picture, decoded now when it is not yet known.
    std::shared_ptr<const DecodedPicture> Get(const PictureRef& ref);
    // The picture when it is decoded; otherwise null, and it is decoded on the worker pool.
    std::shared_ptr<const DecodedPicture> Request(const PictureRef& ref);
    // The part `source` of the decoded picture scaled (smoothly) to `size`, made once per size.
    QImage Scaled(const PictureRef& ref, const DecodedPicture& decoded, const QRect& source,
                  const QSize& size);
    // The window's Scaled: the copy when it is made; otherwise it is made on the worker pool
    // (once, however often asked meanwhile; pictureReady follows; a size asked for before a newer
    // one of the same part is dropped if its scaling has not begun) and what is returned is the
    // nearest copy of that part already made, of another size (the caller stretches it), or a
    // null image when there is none.
    QImage RequestScaled(const PictureRef& ref,
                         const std::shared_ptr<const DecodedPicture>& decoded, const QRect& source,
                         const QSize& size);
    // How many scaled copies were made since the cache began, on any thread.
    qint64 ScalingsMade() const { return scalingsMade_.loadRelaxed(); }
    // The part `source` of the decoded picture, copied once: the same image for the same part,
    // so a PDF writer that knows an image it has written writes a repeated picture once.
    QImage Cropped(const PictureRef& ref, const DecodedPicture& decoded, const QRect& source);
    // Waits until every decoding and scaling on the pool has ended (tests, an export's end).
    void WaitForDecoding();

    // The identity the cache keys a picture by: "file:PATH:SIZE:MTIME" or "bytes:HASH:SIZE";
    // empty for a file that is not there.
    static std::string IdentityOf(const PictureRef& ref);
    // The decoding itself, on whatever thread: EXIF orientation applied.
    static DecodedPicture Decode(const PictureRef& ref);

signals:
    // A picture asked for by Request is decoded (or found unreadable), or a copy asked for by
    // RequestScaled is made: redraw.
    void pictureReady();

private:
    void Store(const std::string& key, std::shared_ptr<const DecodedPicture> picture);
    void StoreScaled(const std::string& key, const QImage& image);
    static QImage MakeScaled(const DecodedPicture& decoded, const QRect& source, const QSize& size);
    void Trim();

    QMutex mutex_;
    QThreadPool pool_;
    struct Entry {
        std::shared_ptr<const DecodedPicture> picture;
        qint64 bytes = 0;
    };
    std::map<std::string, Entry> decoded_;
    std::list<std::string> decodedOrder_; // most recent last
    std::set<std::string> pending_;
    std::map<std::string, QImage> scaled_; // "IDENTITY@SOURCE>WxH": one part's sizes adjacent
    std::set<std::string> pendingScaled_;
    std::map<std::string, std::string> latestScaled_; // the size last asked for, by part
    QAtomicInteger<qint64> scalingsMade_ = 0;
    std::list<std::string> scaledOrder_;
    qint64 decodedBytes_ = 0, scaledBytes_ = 0;
    qint64 decodedBudget_, scaledBudget_;
};
