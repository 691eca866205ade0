// The largest difference of one colour channel between two images of one size: for widgets that
// draw from kept pictures, whose smoothed edges may round a shade apart from a drawing.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace bf::test {

inline int LargestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({ most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    return most;
}

} // namespace bf::test
