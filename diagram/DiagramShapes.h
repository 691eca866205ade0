// The lines and dots of the percentage diagram's columns, laid out in the diagram picture's scale
// and handed out in its pixels, so that the window only paints them and their geometry can be
// checked without a window.
#pragma once

#include "diagram/DiagramPercent.h"
#include "diagram/PixelMapping.h"

#include <QLineF>
#include <QPointF>
#include <algorithm>
#include <limits>
#include <vector>

namespace bf {

// The five drawing styles, in the order of the Style menu.
enum class DiagramStyle { Bar, Curve, Dot, BarAndCurve, DotAndCurve };

// Where the columns are drawn: the zoom z (0.2..2), the scroll offset h in percent units and
// the picture's scale (x 0..scaleWidth, y scale.top..scale.top + scale.height).
struct DiagramView {
    double zoom = 1;
    double scroll = 0;
    double scaleWidth = 500;
    PlotScale scale;
    bool operator==(const DiagramView&) const = default;
};

// Everything drawn for the columns, in painting order: colour lines (bars, closing bars and
// curve segments), black baselines, dots (white discs outlined in the colour) and black ticks.
// Columns never overlap, so painting each kind for all columns at once keeps the order that
// holds inside a column.
struct DiagramShapes {
    std::vector<QLineF> colourLines;
    std::vector<QLineF> baselines;
    std::vector<QPointF> dots; // centres; radius kDotRadius in horizontal scale units
    std::vector<QLineF> ticks;
    std::vector<int> columns; // the columns drawn, left to right
    // Working space kept between drawings: each rank's row in pixels, its base flag and its
    // closing bar; the shown columns' fractions by rank; one column's x in pixels by rank.
    std::vector<double> rowPx;
    std::vector<char> rowBase, closingBar;
    std::vector<float> columnPct;
    std::vector<double> columnPx;
    void clear()
    {
        colourLines.clear();
        baselines.clear();
        dots.clear();
        ticks.clear();
        columns.clear();
    }
};

constexpr double kDotRadius = 1.5;

// A band of the picture's rows, in its vertical scale, that a partial redraw paints again: only
// the bars and dots of ranks inside it and the curve segments that reach into it are drawn
// (with every baseline and tick). The whole height by default.
struct RowBand {
    double top = -std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    bool Holds(double y) const { return y >= top && y <= bottom; }
    bool Reaches(double y1, double y2) const
    {
        return std::max(y1, y2) >= top && std::min(y1, y2) <= bottom;
    }
};

// True when column c (1..135) shows in the picture: its right end is not left of the picture
// and its left edge lies left of the picture's right edge.
bool ColumnVisible(const DiagramPercent& d, int c, const DiagramView& view);

// Adds the shapes of column c in `style` within `band` to `out`. Rows lie at d.rowY; samples
// without counts on the basis break the curve, and in the Curve style bars close each run of
// the curve against the baseline; a bar of length 0 is not drawn. A fraction above 0.005 gets a
// dot. Ticks every 10 % across the column at the top and bottom edges. The shapes are chosen in
// the scale (the band too) and come out through `pixels`.
void AddColumnShapes(DiagramShapes& out, const DiagramPercent& d, int c, DiagramStyle style,
    const DiagramView& view, const RowBand& band = {}, const PixelMapping& pixels = {});

// The shapes of every visible column within `band`, through `pixels`.
void DiagramShapesOf(DiagramShapes& out, const DiagramPercent& d, DiagramStyle style,
    const DiagramView& view, const RowBand& band = {}, const PixelMapping& pixels = {});

} // namespace bf
