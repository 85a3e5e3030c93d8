// Replacing a file on disk so that it is either wholly the new contents or untouched: the calendar
// save and every export write through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Writes a temporary file (".tavucal-XXXXXX") in the target's folder and renames it over the
// target only when it is complete and on the disk. A symbolic link, also one whose target does
// not exist yet, is followed, so that the link stays a link. An existing target must be a regular
// file the user may write; it keeps its permission bits. A new file gets the usual mode (0666
// less the umask).
//
// The temporary is locked while this object holds it. Temporaries of this program that nobody
// holds any more (a save that was killed or lost its power) are removed from the folder before a
// new one is made there.
class AtomicFile {
public:
    // `action` names the operation in messages: "保存できません", "書き出せません".
    explicit AtomicFile(std::string action = "保存できません");
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // An uncommitted temporary is removed.
    ~AtomicFile();

    // Starts replacing `path`. False with `error` ("path: 保存できません（理由）") when the target
    // cannot be replaced or no temporary can be made; nothing on disk has changed then.
    bool Open(const std::string& path, std::string& error);
    // Appends to the temporary. The first failure sticks; Commit reports it.
    bool Write(const void* data, size_t size);
    // True with the message Commit would give when a write has failed.
    bool WriteFailed(std::string& error) const;
    // Flushes the temporary to the disk and renames it over the target. On failure the temporary
    // is removed, the target is as it was and `error` says why.
    bool Commit(std::string& error);
    // Removes the temporary; the target stays as it was.
    void Cancel();

    bool IsOpen() const { return fd_ >= 0; }
    // The file the temporary replaces, links resolved.
    const std::string& Target() const { return target_; }

private:
    std::string Error(int err) const;

    std::string action_;
    std::string path_, target_, temp_;
    int fd_ = -1;
    int writeError_ = 0;
    unsigned mode_ = 0;
};

// The whole of `bytes` into `path` through an AtomicFile.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error, const std::string& action = "保存できません");

// The name pattern of this program's temporaries: ".tavucal-" and six letters or digits.
bool IsAtomicFileTemporaryName(const std::string& name);
