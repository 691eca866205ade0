// What the percentage diagram draws from: depth ranks, fractions by rank and column, the column
// layout, the row positions, the vertical scale and the scroll range.
//
// Plain functions over the sheet: the diagram window runs CalcDiagramPercent again before every
// redraw that follows a change of data, basis or horizontal scale, and paints from the result.
// Units: columns in percent units (a fraction p is 100 p wide), rows in sample units (the first
// row at 10, the last at 10 x NumSamples).
#pragma once

#include "datasheet/Basis.h"
#include "datasheet/SheetState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace bf {

constexpr int kDiagramColumns = kTaxa + 1; // column 0 (the base flag) and sheet rows 1..135

// The gap between two columns in percent units for the horizontal-scale slider value `zoom`
// (1..10): 5 / zoom x 10 rounded halves to even: 50, 25, 17, 12, 10, 8, 7, 6, 6, 5. A zoom
// below 1 is taken as 1.
int ColumnGap(int zoom);

// Depth ranks of samples 1..names.size() (names[s - 1] is the name of sample s): when
// `numericNames`, rank 1 goes to the smallest name value read as a single-precision number,
// equal values keeping their sample order; otherwise rank r is sample r. Returns rank[s] for
// s = 1..N (slot 0 unused, 0).
std::vector<int16_t> DepthRanks(const QStringList& names, bool numericNames);

// Row position of each depth rank r = 1..N (slot 0 unused): 10 r when `numericNames` is false
// or the first and last depths are equal; otherwise by depth, from 10 at depthOfRank[1] to
// 10 N at depthOfRank[N]. depthOfRank[r] is the depth of the sample holding rank r.
std::vector<float> RowPositions(const std::vector<double>& depthOfRank, bool numericNames);

// The diagram picture's vertical scale for N samples: top and height in sample units, so that
// the rows (10 .. 10 N) keep a margin of Int(N / 4) above and below. N = 2 gives 9.75 and 10.5,
// N = 3 9.5 and 21, N = 10 8 and 94; a single sample (no diagram is drawn) gives 10 and 100.
struct PlotScale {
    float top = 10;
    float height = 100;
    bool operator==(const PlotScale&) const = default;
};
PlotScale PlotScaleFor(int numSamples);

// Everything CalcDiagramPercent prepares. Ranks r run 1..numSamples, columns c 0..135.
struct DiagramPercent {
    int numSamples = 0;
    bool nonNumericName = false; // some sample name is not a plain number: rows in sample order
    int columnGap = 0; // ColumnGap of the zoom it was computed for
    std::vector<int16_t> sampleRank; // [s] depth rank of sample s (slot 0 unused)
    std::vector<int16_t> sampleOfRank; // [r] the sample holding rank r (slot 0 unused)
    std::vector<int64_t> basisSum; // [s] basis sum of sample s on the chosen basis
    // Fractions by rank and column, row-major: the count of the taxon of sheet row c in the
    // sample of rank r over that sample's basis sum (unweighted count, so a taxon outside a
    // subtotal basis may exceed 1); 0 throughout when the basis sum is 0. Column 0 is the base
    // flag: 1 when the basis sum is not 0, else 0.
    std::vector<float> pct;
    std::array<QString, kTaxa + 1> taxonName {}; // [c] taxon name of sheet row c (1..135)
    // [c] left edge of column c (1..135) in percent units; [136] the right end of column 135.
    // Each column is its own largest percentage plus one gap wide.
    std::array<float, kTaxa + 2> columnX {};
    float columnPad = 0; // largest percentage of column 135
    std::array<float, kTaxa + 1> widest {}; // [c] largest percentage of column c (at least 0)
    std::vector<float> rowY; // [r] row position of rank r (RowPositions)

    // What it was computed from, so that UpdateDiagramPercent can tell what changed since.
    int zoom = 0;
    BasisWeights weights {};
    std::array<int16_t, kTaxa + 1> rowOfKey {};
    QStringList names, depthLabels; // of samples 1..numSamples
    std::vector<int32_t> counts; // [s * (kTaxa + 1) + k], samples 1..numSamples

    float Pct(int r, int c) const { return pct[std::size_t(r) * kDiagramColumns + c]; }
    bool HasBase(int r) const { return Pct(r, 0) != 0; }
    // Where sample s (1..numSamples, not a rank) is drawn: the target line and the sample box
    // follow it.
    float SampleY(int s) const { return rowY[sampleRank[s]]; }
};

// Runs the sheet-wide number test (sets st.NonNumericName) and computes the diagram of all
// samples on the chosen basis (st.AlarmBasis) for the horizontal-scale slider value `zoom`.
// Depths are the depth labels SampleHead(s, 0) read as numbers (CopyDepthLabels fills them);
// ranks come from the sample names SampleHead(s, 2). Changes nothing else in the sheet.
DiagramPercent CalcDiagramPercent(SheetState& st, int zoom);

// What UpdateDiagramPercent changed.
struct DiagramUpdate {
    bool whole = false; // computed afresh: more than counts changed
    bool columnsMoved = false; // a column's largest percentage changed: the columns moved
    std::vector<int> ranks; // the ranks whose fractions or base flag changed, in rank order
};

// Brings `d` up to date with the sheet as CalcDiagramPercent(st, zoom) would compute it, doing
// only what changed: when nothing but the counts of some samples changed since `d` was computed,
// only those samples' fractions are computed again, and the columns are laid out again only when
// a column's largest percentage changed. Anything else (samples, names, depth labels, basis,
// taxa, zoom) computes it afresh.
DiagramUpdate UpdateDiagramPercent(DiagramPercent& d, SheetState& st, int zoom);

// The diagram's depth labels become copies of the sample names (the window's set-up does this
// before its first CalcDiagramPercent).
void CopyDepthLabels(SheetState& st);

// The horizontal scroll bar's range: the visible width is 5 / zoom x the picture's scale width
// (500) in percent units; the maximum lets the right end of the last column and one further gap
// scroll into view, rounded halves to even and held to 0..32767. `shown` is false when nothing
// lies beyond the visible width (the bar is then hidden). Set-up and resize both use this.
struct ScrollRange {
    int maximum = 0;
    int largeStep = 0;
    int smallStep = 10;
    bool shown = false;
};
ScrollRange ScrollRangeFor(const DiagramPercent& d, int zoom, float scaleWidth = 500);

} // namespace bf
