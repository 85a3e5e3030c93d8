// Qt's writers write through the device into the atomic file's temporary.
#include "view/atomic_file_device.h"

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
    QIODevice::close();
    return file_.Commit(error);
}

void CAtomicFileDevice::Cancel() {
    if (isOpen())
        QIODevice::close();
    file_.Cancel();
}

qint64 CAtomicFileDevice::writeData(const char* data, qint64 size) {
    if (size < 0 || !file_.Write(data, static_cast<size_t>(size)))
        return -1;
    return size;
}
