#include "render/picture_cache.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QMutexLocker>
#include <QRunnable>
#include <algorithm>
#include <cstdlib>

namespace {

std::string Utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

QString Tr(const char* text) {
    return QCoreApplication::translate("Pictures", text);
}

void Touch(std::list<std::string>& order, const std::string& key) {
    order.remove(key);
    order.push_back(key);
}

} // namespace

CPictureCache::CPictureCache(QObject* parent, qint64 decodedBudget, qint64 scaledBudget)
    : QObject(parent), decodedBudget_(decodedBudget), scaledBudget_(scaledBudget) {
    // Two decoders at most: a window needs the picture on screen first, not twelve at once.
    pool_.setMaxThreadCount(2);
}

CPictureCache::~CPictureCache() {
    pool_.clear();
    pool_.waitForDone();
}

std::string CPictureCache::IdentityOf(const PictureRef& ref) {
    if (!ref.bytes.empty()) {
        const QByteArrayView bytes(ref.bytes.data(), static_cast<qsizetype>(ref.bytes.size()));
        return "bytes:" + std::to_string(qHash(bytes)) + ":" + std::to_string(ref.bytes.size());
    }
    const QFileInfo info(QString::fromStdString(ref.path));
    if (ref.path.empty() || !info.isFile())
        return {};
    return "file:" + ref.path + ":" + std::to_string(info.size()) + ":" +
           std::to_string(info.lastModified().toMSecsSinceEpoch());
}

void AddPictureUse(std::vector<PictureUse>* uses, PictureUse use) {
    if (uses && std::find(uses->begin(), uses->end(), use) == uses->end())
        uses->push_back(std::move(use));
}

CPictureReader::CPictureReader(const PictureRef& ref) {
    if (!ref.bytes.empty()) {
        bytes_ = QByteArray(ref.bytes.data(), static_cast<qsizetype>(ref.bytes.size()));
        buffer_.setData(bytes_);
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
    } else {
        const QString path = QString::fromStdString(ref.path);
        if (ref.path.empty() || !QFileInfo(path).isFile())
            missing_ = Utf8(Tr(QT_TRANSLATE_NOOP("Pictures", "ファイルがありません")));
        else
            reader_.setFileName(path);
    }
    reader_.setAutoTransform(true);
}

std::string CPictureReader::Unreadable() const {
    return Utf8(
        Tr(QT_TRANSLATE_NOOP("Pictures", "画像として読めません（%1）")).arg(reader_.errorString()));
}

DecodedPicture CPictureCache::Decode(const PictureRef& ref) {
    DecodedPicture d;
    CPictureReader picture(ref);
    if (!picture.Missing().empty()) {
        d.error = picture.Missing();
        return d;
    }
    if (!picture.Reader().read(&d.image)) {
        d.image = QImage();
        d.error = picture.Unreadable();
    }
    return d;
}

void CPictureCache::Store(const std::string& key, std::shared_ptr<const DecodedPicture> picture) {
    const qint64 bytes = picture->image.sizeInBytes();
    auto [it, added] = decoded_.try_emplace(key);
    if (!added)
        decodedBytes_ -= it->second.bytes;
    it->second = {std::move(picture), bytes};
    decodedBytes_ += bytes;
    Touch(decodedOrder_, key);
    Trim();
}

void CPictureCache::Trim() {
    // The newest entry stays whatever its size: it is the one being drawn.
    while (decodedBytes_ > decodedBudget_ && decodedOrder_.size() > 1) {
        const auto it = decoded_.find(decodedOrder_.front());
        decodedBytes_ -= it->second.bytes;
        decoded_.erase(it);
        decodedOrder_.pop_front();
    }
    while (scaledBytes_ > scaledBudget_ && scaledOrder_.size() > 1) {
        const auto it = scaled_.find(scaledOrder_.front());
        scaledBytes_ -= it->second.sizeInBytes();
        scaled_.erase(it);
        scaledOrder_.pop_front();
    }
}

std::shared_ptr<const DecodedPicture> CPictureCache::Get(const PictureRef& ref) {
    const std::string key = IdentityOf(ref);
    if (key.empty())
        return std::make_shared<const DecodedPicture>(Decode(ref)); // missing: says so
    {
        QMutexLocker lock(&mutex_);
        if (const auto it = decoded_.find(key); it != decoded_.end()) {
            Touch(decodedOrder_, key);
            return it->second.picture;
        }
    }
    auto picture = std::make_shared<const DecodedPicture>(Decode(ref));
    QMutexLocker lock(&mutex_);
    Store(key, picture);
    return picture;
}

std::shared_ptr<const DecodedPicture> CPictureCache::Request(const PictureRef& ref) {
    const std::string key = IdentityOf(ref);
    if (key.empty())
        return std::make_shared<const DecodedPicture>(Decode(ref));
    QMutexLocker lock(&mutex_);
    if (const auto it = decoded_.find(key); it != decoded_.end()) {
        Touch(decodedOrder_, key);
        return it->second.picture;
    }
    if (pending_.insert(key).second) {
        // The worker keeps its own copy of what it reads: the page's bytes live only while it
        // is drawn.
        PictureRef own{ref.path, {}, ref.name};
        auto bytes = std::make_shared<std::string>(ref.bytes);
        pool_.start([this, key, own, bytes]() mutable {
            own.bytes = *bytes;
            auto picture = std::make_shared<const DecodedPicture>(Decode(own));
            {
                QMutexLocker done(&mutex_);
                pending_.erase(key);
                Store(key, std::move(picture));
            }
            QMetaObject::invokeMethod(this, &CPictureCache::pictureReady, Qt::QueuedConnection);
        });
    }
    return nullptr;
}

namespace {

// The key of a part of a picture, to which a scaled copy's size is added.
std::string PartKey(const std::string& identity, const QRect& source) {
    return identity + "@" + std::to_string(source.x()) + "," + std::to_string(source.y()) + "," +
           std::to_string(source.width()) + "x" + std::to_string(source.height()) + ">";
}

std::string SizeKey(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

} // namespace

QImage CPictureCache::MakeScaled(const DecodedPicture& decoded, const QRect& source,
                                 const QSize& size) {
    const QImage part = source == decoded.image.rect() ? decoded.image : decoded.image.copy(source);
    return part.size() == size ? part
                               : part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CPictureCache::StoreScaled(const std::string& key, const QImage& image) {
    if (scaled_.emplace(key, image).second) {
        scaledOrder_.push_back(key);
        scaledBytes_ += image.sizeInBytes();
    }
    Trim();
}

QImage CPictureCache::Scaled(const PictureRef& ref, const DecodedPicture& decoded,
                             const QRect& source, const QSize& size) {
    if (decoded.image.isNull() || size.isEmpty())
        return {};
    const std::string key = PartKey(IdentityOf(ref), source) + SizeKey(size);
    {
        QMutexLocker lock(&mutex_);
        if (const auto it = scaled_.find(key); it != scaled_.end()) {
            Touch(scaledOrder_, key);
            return it->second;
        }
    }
    const QImage image = MakeScaled(decoded, source, size);
    scalingsMade_.fetchAndAddRelaxed(1);
    QMutexLocker lock(&mutex_);
    StoreScaled(key, image);
    return image;
}

QImage CPictureCache::RequestScaled(const PictureRef& ref,
                                    const std::shared_ptr<const DecodedPicture>& decoded,
                                    const QRect& source, const QSize& size) {
    if (!decoded || decoded->image.isNull() || size.isEmpty())
        return {};
    if (source == decoded->image.rect() && source.size() == size)
        return decoded->image; // its own pixels: nothing to make
    const std::string part = PartKey(IdentityOf(ref), source);
    const std::string key = part + SizeKey(size);
    QMutexLocker lock(&mutex_);
    if (const auto it = scaled_.find(key); it != scaled_.end()) {
        Touch(scaledOrder_, key);
        return it->second;
    }
    latestScaled_[part] = key;
    if (pendingScaled_.insert(key).second) {
        pool_.start([this, part, key, decoded, source, size] {
            {
                // A zoom passed through while this waited: the newer size is the one shown,
                // this one would only delay it. Asked again, it is queued again.
                QMutexLocker start(&mutex_);
                if (latestScaled_[part] != key) {
                    pendingScaled_.erase(key);
                    return;
                }
            }
            const QImage image = MakeScaled(*decoded, source, size);
            scalingsMade_.fetchAndAddRelaxed(1);
            {
                QMutexLocker done(&mutex_);
                pendingScaled_.erase(key);
                if (latestScaled_[part] == key)
                    latestScaled_.erase(part);
                StoreScaled(key, image);
            }
            QMetaObject::invokeMethod(this, &CPictureCache::pictureReady, Qt::QueuedConnection);
        });
    }
    // Meanwhile the copy of that part nearest in size: the sizes of one part are adjacent in
    // the map, so this looks at those only.
    const QImage* nearest = nullptr;
    qint64 nearestOff = 0;
    for (auto it = scaled_.lower_bound(part); it != scaled_.end() && it->first.starts_with(part);
         ++it) {
        const qint64 off = std::abs(qint64{it->second.width()} - size.width()) +
                           std::abs(qint64{it->second.height()} - size.height());
        if (!nearest || off < nearestOff) {
            nearest = &it->second;
            nearestOff = off;
        }
    }
    return nearest ? *nearest : QImage();
}

std::shared_ptr<CPictureCache> CPictureCache::Shared() {
    // Small budgets: an export draws its pages in order and needs little more than the picture
    // at hand (the newest is always kept, whatever its size), and a batch of a thousand rows
    // with a logo each stays flat in memory. A window makes its own, larger cache.
    static const std::shared_ptr<CPictureCache> shared =
        std::make_shared<CPictureCache>(nullptr, qint64{64} << 20, qint64{64} << 20);
    return shared;
}

QImage CPictureCache::Cropped(const PictureRef& ref, const DecodedPicture& decoded,
                              const QRect& source) {
    if (decoded.image.isNull() || source == decoded.image.rect())
        return decoded.image;
    return Scaled(ref, decoded, source, source.size());
}

void CPictureCache::WaitForDecoding() {
    pool_.waitForDone();
}
