// A QIODevice over an AtomicFile, for the Qt writers of the exports (PDF, PNG, SVG): the file
// replaces its target whole, or not at all.
#pragma once

#include <QIODevice>
#include <string>

#include "document/atomic_file.h"

class CAtomicFileDevice : public QIODevice {
    Q_OBJECT
public:
    explicit CAtomicFileDevice(std::string action = "書き出せません");
    ~CAtomicFileDevice() override;

    // Opens for writing; false with `error` when `path` cannot be replaced (see AtomicFile).
    bool Open(const std::string& path, std::string& error);
    // Puts the written file in place of the target; on failure the target is as it was.
    bool Commit(std::string& error);
    // Hands what is buffered to the file and closes the device, leaving the rename to
    // CommitAtomicFiles (several files in place together); false with `error` when a write
    // was refused.
    bool FinishWriting(std::string& error);
    AtomicFile& File() { return file_; }
    // True with the message ("path: 書き出せません（理由）") when a write was refused. Writes are
    // buffered: a refusal shows at the latest when Commit fails with it.
    bool WriteFailed(std::string& error) const { return file_.WriteFailed(error); }
    // Drops what was written.
    void Cancel();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Flush();

    AtomicFile file_;
    std::string pending_; // written, not yet handed to the file
};
