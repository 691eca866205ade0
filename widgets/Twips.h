// Twips to logical pixels: the window geometry is given in twips (15 twips = 1 pixel).
#pragma once

#include <QRect>
#include <cmath>

namespace bf {

inline int Px(int twips) { return int(std::nearbyint(twips / 15.0)); }
inline int Twips(int px) { return px * 15; }
inline QRect PxRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

} // namespace bf
