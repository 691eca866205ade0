// A picture's scale mapped to its pixels: the one mapping every drawing of a picture goes through,
// so that shapes made apart land on the same pixels.
#pragma once

namespace bf {

// x runs from `left` to left + width across widthPx pixels, y from `top` to top + height down
// heightPx pixels. The default maps each coordinate to itself.
struct PixelMapping {
    double left = 0, top = 0, width = 1, height = 1;
    int widthPx = 1, heightPx = 1;
    double X(double x) const { return (x - left) * widthPx / width; }
    double Y(double y) const { return (y - top) * heightPx / height; }
};

} // namespace bf
