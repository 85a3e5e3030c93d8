// The vertical metrics of the faces calendars are made with on Windows, so that a face drawn
// through a substitute keeps the size it would have had: the stored height of a font is the
// named face's line (ascent plus descent), and the faces' lines differ widely per em (ＭＳ
// ゴシック 1.0, Noto Sans CJK 1.45, メイリオ 1.5).
#pragma once

#include <optional>
#include <string>

struct FaceMetrics {
    double ascent = 0;  // from the baseline up, in ems (Windows' usWinAscent / unitsPerEm)
    double descent = 0; // from the baseline down, in ems (usWinDescent / unitsPerEm)
    double Line() const { return ascent + descent; }
};

// The metrics of a Windows face by any of its names (Japanese or English); none for another face,
// which is drawn as itself and measured as it is.
std::optional<FaceMetrics> WindowsFaceMetrics(const std::string& face);
