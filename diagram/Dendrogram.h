// The dendrogram of a clustering as plain lines and boxes, so that the window only paints them.
//
// Coordinates: x is merge height (0 at the left edge), y the diagram's vertical scale, so the
// dendrogram lines up with the diagram's rows. Paint in this order: white background, the root
// stem, then the brackets in their order (root first; each lower bracket's white box blanks the
// part of its parent's line left of its own height), then the ticks, all lines black.
#pragma once

#include "diagram/Coniss.h"
#include "diagram/DiagramPercent.h"

#include <vector>

namespace bf {

struct DendrogramLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One merge: a white filled box from (0, from) to (height, to) and three black lines, the upper
// member's horizontal, the vertical at the merge height, the lower member's horizontal.
struct DendrogramBracket {
    float height = 0;
    float from = 0; // y of the upper member
    float to = 0; // y of the lower member
    std::array<DendrogramLine, 3> lines {};
};

struct Dendrogram {
    // Horizontal scale 0..scaleWidth: 1.1 x the root height, or 1.1 when every height is 0 (a
    // minimal scale, as for a root height of 1). Vertical scale: the diagram's PlotScale.
    float scaleWidth = 1.1f;
    PlotScale scale;
    DendrogramLine stem; // from the root's middle, x 0 to scaleWidth
    std::vector<DendrogramBracket> brackets; // root first
    // Ticks at whole heights 1, 2, ...: the tick at 1 always, further ones while below 1.2 x
    // the root height and inside the scale. Each is a top line (topTick) and a bottom line
    // (bottomTick) shifted to x = the tick's height.
    std::vector<float> ticks;
    DendrogramLine topTick; // at x = 0: from the top edge down by 0.8 % of the scale height
    DendrogramLine bottomTick; // at x = 0: from the bottom edge up by 1.2 % of the scale height
};

// Empty (no brackets, no ticks) when the clustering has no merge.
Dendrogram DendrogramOf(const ConissResult& result, const PlotScale& scale);

} // namespace bf
