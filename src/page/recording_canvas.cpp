#include "page/recording_canvas.h"

#include "page/page_geometry.h"
#include "text/utf8.h"

int32_t RecordingCanvas::TextWidth(std::string_view utf8) const {
    int64_t width = 0; // a long title in a large font passes the 32-bit range
    // Half a square for ASCII, a whole one for every other character (and every bad byte).
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 0;
        const char32_t cp = DecodeUtf8(utf8.substr(i), length);
        width += length == 1 && cp < 0x80 ? FontHeight() / 2 : FontHeight();
        i += length == 0 ? 1 : length;
    }
    return SaturatePageUnits(width);
}

const RecordingCanvas::Text* RecordingCanvas::FindText(const std::string& text,
                                                       const PageRect* within) const {
    for (const Text& t : texts)
        if (t.text == text && (!within || within->Intersects(t.rect)))
            return &t;
    return nullptr;
}
