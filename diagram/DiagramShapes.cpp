// The lines and dots of the percentage diagram's columns, in the diagram picture's scale.
#include "diagram/DiagramShapes.h"

namespace bf {

namespace {

    bool HasBars(DiagramStyle s)
    {
        return s == DiagramStyle::Bar || s == DiagramStyle::BarAndCurve;
    }
    bool HasCurve(DiagramStyle s) { return s != DiagramStyle::Bar && s != DiagramStyle::Dot; }
    bool HasDots(DiagramStyle s)
    {
        return s == DiagramStyle::Dot || s == DiagramStyle::DotAndCurve;
    }

    // The ranks that get a bar in the Curve style: the first and last, and the neighbours of
    // every rank without counts on the basis, so each run of the curve is closed.
    std::vector<char> ClosingBars(const DiagramPercent& d)
    {
        const int n = d.numSamples;
        std::vector<char> bar(n + 2, 0);
        for (int r = 2; r <= n - 1; ++r) {
            if (!d.HasBase(r))
                bar[r - 1] = bar[r + 1] = 1;
        }
        if (!d.HasBase(1))
            bar[2] = 1;
        if (!d.HasBase(n))
            bar[n - 1] = 1;
        bar[1] = bar[n] = 1;
        return bar;
    }

} // namespace

bool ColumnVisible(const DiagramPercent& d, int c, const DiagramView& view)
{
    const float right = float((d.columnX[c + 1] - view.scroll) * view.zoom);
    const float left = float((d.columnX[c] - view.scroll) * view.zoom);
    return right >= 0 && left < float(view.scaleWidth);
}

void AddColumnShapes(DiagramShapes& out, const DiagramPercent& d, int c, DiagramStyle style,
    const DiagramView& view, const RowBand& band)
{
    const int n = d.numSamples;
    const double z = view.zoom;
    const double off = d.columnX[c] - view.scroll;
    const double x0 = z * off;
    auto x = [&](int r) { return z * (100.0 * double(d.Pct(r, c)) + off); };
    auto y = [&](int r) { return double(d.rowY[r]); };
    // A bar of length 0 would leave a speck beside the baseline.
    auto addBar = [&](int r) {
        if (d.Pct(r, c) != 0.0f && band.Holds(y(r)))
            out.colourLines.emplace_back(x0, y(r), x(r), y(r));
    };
    out.columns.push_back(c);
    if (HasBars(style)) {
        for (int r = 1; r <= n; ++r)
            addBar(r);
    }
    if (style == DiagramStyle::Curve) {
        const std::vector<char> bar = ClosingBars(d);
        for (int r = 1; r <= n; ++r) {
            if (bar[r])
                addBar(r);
        }
    }
    if (HasCurve(style)) {
        for (int r = 2; r <= n; ++r) {
            if (d.HasBase(r - 1) && d.HasBase(r) && band.Reaches(y(r - 1), y(r)))
                out.colourLines.emplace_back(x(r - 1), y(r - 1), x(r), y(r));
        }
    }
    out.baselines.emplace_back(x0, 10.0, x0, 10.0 * n);
    if (HasDots(style)) {
        for (int r = 1; r <= n; ++r) {
            if (d.Pct(r, c) > 0.005f && band.Holds(y(r)))
                out.dots.emplace_back(x(r), y(r));
        }
    }
    const double top = view.scale.top, height = view.scale.height;
    const double topEnd = top + height * 8 / 1000, bottom = top + height;
    const double bottomEnd = top + height * 988 / 1000;
    const double width = double(d.columnX[c + 1]) - double(d.columnX[c]);
    for (int t = 0; t == 0 || width > t + 5; t += 10) {
        const double tx = z * (off + t);
        out.ticks.emplace_back(tx, top, tx, topEnd);
        out.ticks.emplace_back(tx, bottom, tx, bottomEnd);
    }
}

void DiagramShapesOf(DiagramShapes& out, const DiagramPercent& d, DiagramStyle style,
    const DiagramView& view, const RowBand& band)
{
    out.clear();
    if (d.numSamples < 2)
        return;
    for (int c = 1; c <= kTaxa; ++c) {
        if (ColumnVisible(d, c, view))
            AddColumnShapes(out, d, c, style, view, band);
    }
}

} // namespace bf
