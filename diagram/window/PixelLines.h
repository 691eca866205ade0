// Lines one pixel wide drawn straight into an image, pixel for pixel as QPainter draws them with a
// solid pen of width 0, but without its cost per line: the diagram's whole redraw draws tens of
// thousands of short lines.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <span>

namespace bf {

// True when DrawPixelLines paints `image` as QPainter would: an RGB32 image at one device pixel
// per pixel, painted without antialiasing, transform or clip.
bool CanDrawPixelLines(const QImage& image);

// Draws `lines` (in pixels) in the opaque `colour`, each as QPainter::drawLines draws it with
// QPen(colour, 0): a solid cosmetic pen with square caps, no antialiasing.
void DrawPixelLines(QImage& image, std::span<const QLineF> lines, QColor colour);

} // namespace bf
