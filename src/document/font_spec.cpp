// Face-name handling of FontSpec: code page 932 bytes, at most 31 of them, and the full name.
#include "document/font_spec.h"

#include <cstring>

#include "text/cp932.h"

std::string FontSpec::FaceNameBytes() const {
    return std::string(lfFaceName.data(), strnlen(lfFaceName.data(), lfFaceName.size()));
}

std::string FontSpec::FaceName() const {
    return fullFaceName_.empty() ? Cp932ToUtf8(FaceNameBytes()) : fullFaceName_;
}

void FontSpec::SetFaceNameBytes(const std::string& cp932) {
    // Cut at the first zero as the C string would, then at a character boundary.
    std::string bytes = TruncateCp932(std::string_view(cp932.c_str()), lfFaceName.size() - 1);
    lfFaceName.fill(0);
    std::memcpy(lfFaceName.data(), bytes.data(), bytes.size());
    fullFaceName_.clear();
}

bool FontSpec::SetFaceName(const std::string& utf8) {
    // A name ends at its first zero, as the record's does.
    const std::string name(utf8.c_str());
    SetFaceNameBytes(Utf8ToCp932(name).bytes);
    if (Cp932ToUtf8(FaceNameBytes()) == name)
        return true;
    fullFaceName_ = name;
    return false;
}

bool FontSpec::SetFullFaceName(const std::string& utf8) {
    FontSpec probe;
    probe.SetFaceName(utf8);
    if (probe.lfFaceName != lfFaceName)
        return false;
    fullFaceName_ = std::move(probe.fullFaceName_);
    return true;
}
