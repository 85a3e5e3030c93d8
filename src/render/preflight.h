// The checks a print shop makes before it takes a PDF (入稿前の検査): the page boxes, whether every
// font is embedded, the lowest resolution of a placed picture, the colour spaces, the highest
// total ink (from Ghostscript's separations) and lines thinner than 0.2 pt.
#pragma once

#include <QRectF>
#include <QString>
#include <optional>
#include <set>
#include <string>
#include <vector>

inline constexpr double kHairlinePt = 0.2;
inline constexpr double kLowestPressPpi = 300;

struct PreflightPage {
    QRectF media, trim, bleed; // points; an empty trim or bleed when the page has none
};

struct PreflightFont {
    QString name;
    bool embedded = false;
};

struct PreflightPicture {
    int page = 0; // 1 for the first
    QString name;
    int width = 0, height = 0; // pixels
    double ppi = 0;            // the lower of across and down, as placed
    QString colorSpace;
};

struct PreflightReport {
    std::vector<PreflightPage> pages;
    std::vector<PreflightFont> fonts;
    std::vector<PreflightPicture> pictures;
    std::set<QString> colorSpaces;
    double inkMaxPercent = 0; // within the bleed (or the trim, or the page)
    int hairlines = 0;        // strokes under kHairlinePt
    double thinnestLinePt = -1;

    std::optional<double> LowestPpi() const;
    bool AllFontsEmbedded() const;
};

// Reads `path` (a PDF with a classic cross-reference table, as this program and Ghostscript write
// them) and separates its pages at `dpi`. False with `error` for a file it cannot read.
bool Preflight(const QString& path, PreflightReport& report, std::string& error, int dpi = 72);

// The report as lines for the terminal and the window, with a warning line for each problem.
QString PreflightText(const PreflightReport& report);
