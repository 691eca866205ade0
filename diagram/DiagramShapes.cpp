// The lines and dots of the percentage diagram's columns, laid out in the diagram picture's scale
// and handed out in its pixels.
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
    // every rank without counts on the basis, so each run of the curve is closed. `base[r]` is
    // rank r's base flag.
    void ClosingBars(std::vector<char>& bar, const std::vector<char>& base, int n)
    {
        bar.assign(std::size_t(n) + 2, 0);
        for (int r = 2; r <= n - 1; ++r) {
            if (!base[r])
                bar[r - 1] = bar[r + 1] = 1;
        }
        if (!base[1])
            bar[2] = 1;
        if (!base[n])
            bar[n - 1] = 1;
        bar[1] = bar[n] = 1;
    }

} // namespace

bool ColumnVisible(const DiagramPercent& d, int c, const DiagramView& view)
{
    const float right = float((d.columnX[c + 1] - view.scroll) * view.zoom);
    const float left = float((d.columnX[c] - view.scroll) * view.zoom);
    return right >= 0 && left < float(view.scaleWidth);
}

namespace {

    // What every column of a drawing shares, worked out once: each rank's row in pixels, its
    // base flag, and the ranks the Curve style closes with a bar.
    void PrepareRows(
        DiagramShapes& out, const DiagramPercent& d, DiagramStyle style, const PixelMapping& pixels)
    {
        const int n = d.numSamples;
        out.rowPx.resize(std::size_t(n) + 1);
        out.rowBase.assign(std::size_t(n) + 1, 0);
        for (int r = 1; r <= n; ++r) {
            out.rowPx[r] = pixels.Y(double(d.rowY[r]));
            out.rowBase[r] = d.HasBase(r);
        }
        if (style == DiagramStyle::Curve)
            ClosingBars(out.closingBar, out.rowBase, n);
    }

    // The fractions of `columns` copied column by column into out.columnPct ([k * (n + 1) + r] for
    // the k-th column), in one pass down the ranks: the fractions are kept rank by rank, and
    // reading a column down them would take a cache line for every rank.
    void CopyColumns(DiagramShapes& out, const DiagramPercent& d, const std::vector<int>& columns)
    {
        const auto stride = std::size_t(d.numSamples) + 1;
        out.columnPct.resize(columns.size() * stride);
        for (int r = 1; r <= d.numSamples; ++r) {
            const float* row = &d.pct[std::size_t(r) * kDiagramColumns];
            for (std::size_t k = 0; k < columns.size(); ++k)
                out.columnPct[k * stride + std::size_t(r)] = row[columns[k]];
        }
    }

    // Column c's shapes, its fractions by rank in `pct` and the rows prepared (PrepareRows). A
    // shape's every coordinate is taken in the scale and then mapped, so each pixel position comes
    // out as the picture maps it.
    void AddMappedColumn(DiagramShapes& out, const DiagramPercent& d, int c, const float* pct,
        DiagramStyle style, const DiagramView& view, const RowBand& band,
        const PixelMapping& pixels)
    {
        const int n = d.numSamples;
        const double z = view.zoom;
        const double off = d.columnX[c] - view.scroll;
        const double x0 = pixels.X(z * off);
        auto y = [&](int r) { return double(d.rowY[r]); };
        // Every rank's x, mapped in one loop of independent steps before the shapes take them
        // (a bar and two curve segments share one).
        const PixelMapping map = pixels; // not read again after every store
        std::vector<double>& px = out.columnPx;
        px.resize(std::size_t(n) + 1);
        for (int r = 1; r <= n; ++r)
            px[r] = map.X(z * (100.0 * double(pct[r]) + off));
        auto x = [&](int r) { return px[r]; };
        const std::vector<double>& py = out.rowPx;
        const std::vector<char>& base = out.rowBase;
        // A bar of length 0 would leave a speck beside the baseline.
        auto addBar = [&](int r) {
            if (pct[r] != 0.0f && band.Holds(y(r)))
                out.colourLines.emplace_back(x0, py[r], x(r), py[r]);
        };
        if (HasBars(style)) {
            for (int r = 1; r <= n; ++r)
                addBar(r);
        }
        if (style == DiagramStyle::Curve) {
            for (int r = 1; r <= n; ++r) {
                if (out.closingBar[r])
                    addBar(r);
            }
        }
        if (HasCurve(style)) {
            for (int r = 2; r <= n; ++r) {
                if (base[r - 1] && base[r] && band.Reaches(y(r - 1), y(r)))
                    out.colourLines.emplace_back(x(r - 1), py[r - 1], x(r), py[r]);
            }
        }
        out.baselines.emplace_back(x0, pixels.Y(10.0), x0, pixels.Y(10.0 * n));
        if (HasDots(style)) {
            for (int r = 1; r <= n; ++r) {
                if (pct[r] > 0.005f && band.Holds(y(r)))
                    out.dots.emplace_back(x(r), py[r]);
            }
        }
        const double top = view.scale.top, height = view.scale.height;
        const double topEnd = top + height * 8 / 1000, bottom = top + height;
        const double bottomEnd = top + height * 988 / 1000;
        const double width = double(d.columnX[c + 1]) - double(d.columnX[c]);
        const double pxTop = pixels.Y(top), pxTopEnd = pixels.Y(topEnd);
        const double pxBottom = pixels.Y(bottom), pxBottomEnd = pixels.Y(bottomEnd);
        for (int t = 0; t == 0 || width > t + 5; t += 10) {
            const double tx = pixels.X(z * (off + t));
            out.ticks.emplace_back(tx, pxTop, tx, pxTopEnd);
            out.ticks.emplace_back(tx, pxBottom, tx, pxBottomEnd);
        }
    }

    // Adds the shapes of `columns`, left to right.
    void AddColumns(DiagramShapes& out, const DiagramPercent& d, const std::vector<int>& columns,
        DiagramStyle style, const DiagramView& view, const RowBand& band,
        const PixelMapping& pixels)
    {
        PrepareRows(out, d, style, pixels);
        CopyColumns(out, d, columns);
        const auto stride = std::size_t(d.numSamples) + 1;
        for (std::size_t k = 0; k < columns.size(); ++k)
            AddMappedColumn(
                out, d, columns[k], &out.columnPct[k * stride], style, view, band, pixels);
    }

} // namespace

void AddColumnShapes(DiagramShapes& out, const DiagramPercent& d, int c, DiagramStyle style,
    const DiagramView& view, const RowBand& band, const PixelMapping& pixels)
{
    AddColumns(out, d, { c }, style, view, band, pixels);
    out.columns.push_back(c);
}

void DiagramShapesOf(DiagramShapes& out, const DiagramPercent& d, DiagramStyle style,
    const DiagramView& view, const RowBand& band, const PixelMapping& pixels)
{
    out.clear();
    if (d.numSamples < 2)
        return;
    for (int c = 1; c <= kTaxa; ++c) {
        if (ColumnVisible(d, c, view))
            out.columns.push_back(c);
    }
    AddColumns(out, d, out.columns, style, view, band, pixels);
}

} // namespace bf
