#include "page/recording_canvas.h"

#include "page/page_geometry.h"

int32_t RecordingCanvas::TextWidth(std::string_view utf8) const {
    int64_t width = 0; // a long title in a large font passes the 32-bit range
    for (unsigned char c : utf8) {
        if (c < 0x80)
            width += FontHeight() / 2;
        else if (c >= 0xC0) // the lead byte of a longer character
            width += FontHeight();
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
