// A PNG written as it is painted, one horizontal band at a time, so that memory stays the same
// at any resolution.
#pragma once

#include <QIODevice>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

// What paints one band: `band` is the part of the whole image (in its pixels) that the painter
// shows; the painter is already translated so that whole-image coordinates land where they
// belong, and the band is white.
using PaintBand = std::function<void(QPainter& painter, const QRect& band)>;

// Writes an opaque `size` image as 8-bit RGB PNG to `out`, with `dotsPerMeter` as its resolution,
// painting it with `paint` in bands of `bandRows` rows (0: as many as about 4 MB of pixels hold).
// The pixels are those of painting the whole image at once. False, with `error`, when the band
// cannot be made or the device refuses the bytes.
bool WriteBandedPng(QIODevice& out, QSize size, int dotsPerMeter, const PaintBand& paint,
                    std::string& error, int bandRows = 0);
