// The table of Windows faces' line heights per em.
#include "render/face_metrics.h"

namespace {

struct NamedMetrics {
    const char* face;
    FaceMetrics metrics;
};

// The MS faces' cell is exactly their em (no internal leading); メイリオ carries half an em of
// it, Meiryo UI about a quarter, the Yu faces about a third. The Latin faces' values are the
// ones their metric-compatible substitutes share.
constexpr FaceMetrics kMsFace{0.859375, 0.140625};
constexpr FaceMetrics kMeiryo{1.0546875, 0.4453125};
constexpr FaceMetrics kMeiryoUi{0.9365234, 0.3349609};
constexpr FaceMetrics kYuGothic{1.068, 0.292};
constexpr FaceMetrics kYuMincho{1.068, 0.292};

constexpr NamedMetrics kFaces[] = {
    {"ＭＳ ゴシック", kMsFace},
    {"MS Gothic", kMsFace},
    {"ＭＳ Ｐゴシック", kMsFace},
    {"MS PGothic", kMsFace},
    {"ＭＳ 明朝", kMsFace},
    {"MS Mincho", kMsFace},
    {"ＭＳ Ｐ明朝", kMsFace},
    {"MS PMincho", kMsFace},
    {"ＭＳ ＵＩ Gothic", kMsFace},
    {"MS UI Gothic", kMsFace},
    {"メイリオ", kMeiryo},
    {"Meiryo", kMeiryo},
    {"Meiryo UI", kMeiryoUi},
    {"游ゴシック", kYuGothic},
    {"Yu Gothic", kYuGothic},
    {"游明朝", kYuMincho},
    {"Yu Mincho", kYuMincho},
    {"Arial", {0.905273, 0.211914}},
    {"Times New Roman", {0.891113, 0.216309}},
    {"Courier New", {0.83252, 0.300293}},
    {"Century", {0.9658203, 0.2158203}},
};

} // namespace

std::optional<FaceMetrics> WindowsFaceMetrics(const std::string& face) {
    for (const NamedMetrics& f : kFaces)
        if (face == f.face)
            return f.metrics;
    return std::nullopt;
}
