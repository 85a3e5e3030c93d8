// Qt's writers write through the device into the atomic file's temporary.
#include "render/atomic_file_device.h"

#include <QtGlobal>

// The actions messages name, as the core's texts they are translated with.
[[maybe_unused]] const char* const kActionTexts[] = {
    QT_TRANSLATE_NOOP("Storage", "書き出せません"),
    QT_TRANSLATE_NOOP("Storage", "保存できません"),
};

CAtomicFileDevice::CAtomicFileDevice(std::string action) : file_(std::move(action)) {}

CAtomicFileDevice::~CAtomicFileDevice() {
    Cancel();
}

bool CAtomicFileDevice::Open(const std::string& path, std::string& error) {
    if (!file_.Open(path, error))
        return false;
    return QIODevice::open(QIODevice::WriteOnly);
}

bool CAtomicFileDevice::Commit(std::string& error) {
    Flush();
    QIODevice::close();
    return file_.Commit(error);
}

bool CAtomicFileDevice::FinishWriting(std::string& error) {
    Flush();
    if (isOpen())
        QIODevice::close();
    return !file_.WriteFailed(error);
}

bool CAtomicFileDevice::Flush() {
    const bool ok = pending_.empty() || file_.Write(pending_.data(), pending_.size());
    pending_.clear();
    return ok;
}

void CAtomicFileDevice::Cancel() {
    pending_.clear();
    if (isOpen())
        QIODevice::close();
    file_.Cancel();
}

qint64 CAtomicFileDevice::writeData(const char* data, qint64 size) {
    // Qt's PDF writer hands over every object in pieces of a few bytes; one system call each
    // would cost more than writing them.
    constexpr size_t kBufferSize = 64 * 1024;
    if (size < 0)
        return -1;
    const auto n = static_cast<size_t>(size);
    if (pending_.size() + n > kBufferSize && !Flush())
        return -1;
    if (n >= kBufferSize)
        return file_.Write(data, n) ? size : -1;
    pending_.append(data, n);
    return size;
}
