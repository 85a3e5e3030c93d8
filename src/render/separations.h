// The printing plates of a PDF as Ghostscript's tiffsep device separates them: one picture of ink
// coverage for each of cyan, magenta, yellow and black (and any spot colour).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

struct InkPlate {
    QString name; // "Cyan", "Magenta", "Yellow", "Black" or a spot colour's name
    int width = 0, height = 0;
    std::vector<uint8_t> ink; // row by row; 0 none, 255 full coverage
    int At(int x, int y) const {
        return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// The plates of page `page` (1 for the first) of `pdfPath` at `dpi`. False with `error` when
// Ghostscript cannot be run or its output cannot be read.
bool SeparatePage(const QString& pdfPath, int page, int dpi, std::vector<InkPlate>& plates,
                  std::string& error);

// Runs Ghostscript (`gs` on the PATH) with `arguments`, waiting at most five minutes. False when
// it cannot be found or started, fails or takes too long; `output` holds what it said.
bool RunGhostscript(const QStringList& arguments, QString& output);

// One plate from an uncompressed 8-bit TIFF as tiffsep writes it; false when it is not one.
bool ReadPlateTiff(const QByteArray& tiff, InkPlate& plate);
