// Face-name handling of FontSpec: code page 932 bytes, at most 31 of them.
#include "document/font_spec.h"

#include <cstring>

#include "text/cp932.h"

std::string FontSpec::FaceNameBytes() const {
    return std::string(lfFaceName.data(), strnlen(lfFaceName.data(), lfFaceName.size()));
}

std::string FontSpec::FaceName() const {
    return Cp932ToUtf8(FaceNameBytes());
}

void FontSpec::SetFaceNameBytes(const std::string& cp932) {
    // Cut at the first zero as the C string would, then at a character boundary.
    std::string bytes = TruncateCp932(std::string_view(cp932.c_str()), lfFaceName.size() - 1);
    lfFaceName.fill(0);
    std::memcpy(lfFaceName.data(), bytes.data(), bytes.size());
}

bool FontSpec::SetFaceName(const std::string& utf8) {
    Cp932Encoded encoded = Utf8ToCp932(utf8);
    SetFaceNameBytes(encoded.bytes);
    return !encoded.lossy;
}
