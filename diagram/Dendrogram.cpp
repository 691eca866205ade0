// The dendrogram of a clustering as plain lines and boxes, so that the window only paints them.
#include "diagram/Dendrogram.h"

namespace bf {

namespace {

    // Ticks beyond this many would be closer than a pixel on any dendrogram picture.
    constexpr int kMaxTicks = 10000;

    DendrogramBracket BracketOf(const ConissMerge& m)
    {
        DendrogramBracket b;
        b.height = m.ss;
        b.from = m.from;
        b.to = m.to;
        b.lines[0] = { 0, m.from, m.ss, m.from };
        b.lines[1] = { m.ss, m.from, m.ss, m.to };
        b.lines[2] = { 0, m.to, m.ss, m.to };
        return b;
    }

} // namespace

Dendrogram DendrogramOf(const ConissResult& result, const PlotScale& scale)
{
    Dendrogram g;
    g.scale = scale;
    const double bottom = double(scale.top) + scale.height;
    g.topTick = { 0, scale.top, 0, float(scale.top + scale.height * 8.0 / 1000.0) };
    g.bottomTick = { 0, float(bottom), 0, float(scale.top + scale.height * 988.0 / 1000.0) };
    if (result.merges.empty())
        return g;
    const double root = result.RootHeight();
    g.scaleWidth = root > 0 ? float(1.1 * root) : 1.1f;
    const ConissMerge& top = result.merges.back();
    const float stemY = (top.from + top.to) / 2;
    g.stem = { 0, stemY, g.scaleWidth, stemY };
    g.brackets.reserve(result.merges.size());
    for (auto m = result.merges.rbegin(); m != result.merges.rend(); ++m)
        g.brackets.push_back(BracketOf(*m));
    g.ticks.push_back(1);
    for (int t = 2; t <= kMaxTicks && 1.2 * root > t && t <= g.scaleWidth; ++t)
        g.ticks.push_back(float(t));
    return g;
}

} // namespace bf
