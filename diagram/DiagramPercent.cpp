// What the percentage diagram draws from: depth ranks, fractions by rank and column, the column
// layout, the row positions, the vertical scale and the scroll range.
#include "diagram/DiagramPercent.h"

#include "datasheet/Basis.h"
#include "datasheet/Numbers.h"
#include "datasheet/SampleOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bf {

int ColumnGap(int zoom)
{
    const int v = std::max(zoom, 1);
    // std::nearbyint follows the current rounding mode, which by default rounds halves to even, so
    // zoom 4 gives 12.5, which becomes 12.
    return int(std::nearbyint(5.0 / v * 10.0));
}

std::vector<int16_t> DepthRanks(const QStringList& names, bool numericNames)
{
    const int n = int(names.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (numericNames) {
        std::vector<float> value(n);
        // Values are narrowed to float, so names that differ only beyond single precision compare
        // equal and keep their sample order.
        for (int i = 0; i < n; ++i)
            value[i] = float(Val(names[i]));
        // Stable: among equal values the lower sample number comes first.
        std::stable_sort(
            order.begin(), order.end(), [&](int a, int b) { return value[a] < value[b]; });
    }
    std::vector<int16_t> rank(n + 1, 0);
    // Converts the sorted 0-based order into 1-based ranks: names "30","10","20" give order
    // [1,2,0], so rank[2]=1, rank[3]=2, rank[1]=3.
    for (int r = 0; r < n; ++r)
        rank[order[r] + 1] = int16_t(r + 1);
    return rank;
}

std::vector<float> RowPositions(const std::vector<double>& depthOfRank, bool numericNames)
{
    const int n = int(depthOfRank.size()) - 1;
    // At least one slot, even when depthOfRank is empty and n is -1.
    std::vector<float> y(std::max(n + 1, 1), 0.0f);
    for (int r = 1; r <= n; ++r)
        y[r] = 10.0f * float(r);
    if (!numericNames || n < 2)
        return y;
    const double first = depthOfRank[1], last = depthOfRank[n];
    if (first == last) // no depth range to spread the rows over: evenly spaced
        return y;
    std::vector<float> byDepth(n + 1, 0.0f);
    for (int r = 1; r <= n; ++r) {
        const double d = depthOfRank[r];
        // A linear map from depth to position: d = first gives 10, d = last gives 10 n. For depths
        // 0, 5, 20 (n = 3), depth 5 gives 10 x (15 + 15) / 20 = 15.
        const double pos = 10.0 * (last - d + n * (d - first)) / (last - first);
        // One non-finite position drops the depth spacing for every row, not just this one.
        if (!std::isfinite(pos))
            return y;
        byDepth[r] = float(pos);
    }
    return byDepth;
}

PlotScale PlotScaleFor(int numSamples)
{
    const int n = numSamples;
    if (n <= 1)
        return {};
    // The margin is Int(N / 4): for N = 5, q = 1, so top 9 and height 42 frame the rows 10..50.
    const int q = n / 4;
    PlotScale scale { float(10 - q), float(2 * q + 10 * (n - 1)) };
    if (n == 2 || n == 3) {
        const double height = scale.height;
        scale.top = float(n == 2 ? height * 0.975 : height * 0.95 / 2);
        scale.height = float(height * 1.05);
    }
    return scale;
}

namespace {

    constexpr int kCountsPerSample = kTaxa + 1;

    // The fractions of sample s at its depth rank (the row is written whole).
    void FillSampleRow(DiagramPercent& d, const SheetState& st, int s)
    {
        const int64_t sum = BasisSum(st, d.weights, s);
        d.basisSum[s] = sum;
        // The row is addressed by the sample's depth rank, so sampleRank must be filled before
        // this runs.
        float* row = &d.pct[std::size_t(d.sampleRank[s]) * kDiagramColumns];
        // Cleared first so that columns no key maps to, and values from an earlier fill
        // (TakeInSample refills rows), stay 0.
        std::fill(row, row + kDiagramColumns, 0.0f);
        if (sum == 0)
            return;
        row[0] = 1.0f;
        for (int k = 1; k <= kTaxa; ++k) {
            const int c = st.RowOfKey[k];
            // Keys whose sheet row lies outside 1..kTaxa are not drawn. A count of 30 over a sum
            // of 120 gives 0.25, drawn 25 units wide.
            if (c >= 1 && c <= kTaxa)
                row[c] = float(double(st.Counts[s][k]) / double(sum));
        }
    }

    // Fractions of every sample on the chosen basis, at its depth rank.
    void FillFractions(DiagramPercent& d, const SheetState& st)
    {
        const int n = d.numSamples;
        d.basisSum.assign(n + 1, 0);
        d.pct.assign(std::size_t(n + 1) * kDiagramColumns, 0.0f);
        for (int s = 1; s <= n; ++s)
            FillSampleRow(d, st, s);
    }

    float WidestOf(const DiagramPercent& d, int c)
    {
        float widest = 0.0f;
        for (int r = 1; r <= d.numSamples; ++r)
            widest = std::max(widest, d.Pct(r, c) * 100.0f);
        return widest;
    }

    // Each column as wide as its largest percentage plus one gap; an empty column one gap.
    void PlaceColumns(DiagramPercent& d)
    {
        // Columns start 5 units from the left: with widest[1] = 40 and a gap of 10, column 2
        // starts at 55.
        d.columnX[1] = 5.0f;
        for (int c = 2; c <= kTaxa + 1; ++c)
            d.columnX[c] = d.columnX[c - 1] + d.widest[c - 1] + float(d.columnGap);
        // ScrollRangeFor uses this to let the last column's full width scroll into view.
        d.columnPad = d.widest[kTaxa];
    }

    void LayOutColumns(DiagramPercent& d)
    {
        for (int c = 1; c <= kTaxa; ++c)
            d.widest[c] = WidestOf(d, c);
        PlaceColumns(d);
    }

    bool SameCounts(const DiagramPercent& d, const SheetState& st, int s)
    {
        const int32_t* seen = &d.counts[std::size_t(s) * kCountsPerSample];
        // Compares keys 1..kTaxa only; slot 0 of each sample's counts is skipped.
        return std::equal(seen + 1, seen + kCountsPerSample, st.Counts[s].begin() + 1);
    }

    // True when everything but the counts is as `d` was computed from.
    bool SameFrame(const DiagramPercent& d, const SheetState& st, int zoom)
    {
        // Clamped exactly as CalcDiagramPercent clamps, so an unchanged sheet compares equal.
        const int n = std::clamp<int>(st.NumSamples, 0, kSampleSlots - 1);
        if (n != d.numSamples || std::max(zoom, 1) != d.zoom || d.names.size() != n)
            return false;
        for (int s = 1; s <= n; ++s) {
            if (st.SampleHead[s][kSampleNameField] != d.names[s - 1]
                || st.SampleHead[s][kDepthField] != d.depthLabels[s - 1])
                return false;
        }
        for (int k = 1; k <= kTaxa; ++k) {
            const int c = st.RowOfKey[k];
            // Moving a key to another row, or renaming a drawn taxon, forces a fresh computation.
            if (c != d.rowOfKey[k]
                || (c >= 1 && c <= kTaxa && st.KeyTable[kNameField][k] != d.taxonName[c]))
                return false;
        }
        return BasisWeightsOf(st, st.AlarmBasis) == d.weights;
    }

    // Sample s's counts changed: its fractions again, and the largest percentage of every column
    // they touch. True when a column's largest percentage changed.
    bool TakeInSample(DiagramPercent& d, const SheetState& st, int s, bool& rowChanged)
    {
        const std::size_t at = std::size_t(d.sampleRank[s]) * kDiagramColumns;
        std::array<float, kDiagramColumns> before;
        // The old row is kept to tell whether the fractions changed and how each column's width
        // was affected.
        std::copy_n(d.pct.begin() + std::ptrdiff_t(at), kDiagramColumns, before.begin());
        FillSampleRow(d, st, s);
        // Records the new counts so that the next SameCounts sees this sample as up to date.
        std::copy_n(st.Counts[s].begin(), kCountsPerSample,
            d.counts.begin() + std::ptrdiff_t(std::size_t(s) * kCountsPerSample));
        rowChanged = !std::equal(before.begin(), before.end(), d.pct.begin() + std::ptrdiff_t(at));
        bool moved = false;
        for (int c = 1; c <= kTaxa; ++c) {
            const float was = before[c] * 100.0f, now = d.pct[at + c] * 100.0f;
            if (now > d.widest[c]) {
                d.widest[c] = now;
                moved = true;
            } else if (was == d.widest[c] && now < was) {
                d.widest[c] = WidestOf(d, c); // it held the largest: another sample may now
                moved = moved || d.widest[c] != was;
            }
        }
        return moved;
    }

} // namespace

DiagramPercent CalcDiagramPercent(SheetState& st, int zoom)
{
    // Sets st.NonNumericName, which is read right after.
    CheckSampleNamesNumeric(st);
    DiagramPercent d;
    const int n = std::clamp<int>(st.NumSamples, 0, kSampleSlots - 1);
    d.numSamples = n;
    d.nonNumericName = st.NonNumericName;
    d.zoom = std::max(zoom, 1);
    d.columnGap = ColumnGap(zoom);
    d.weights = BasisWeightsOf(st, st.AlarmBasis);
    // Kept with names, labels, counts and weights so that SameFrame can tell what changed.
    std::copy_n(st.RowOfKey.begin(), kTaxa + 1, d.rowOfKey.begin());
    d.counts.assign(std::size_t(n + 1) * kCountsPerSample, 0);
    for (int s = 1; s <= n; ++s) {
        d.names << st.SampleHead[s][kSampleNameField];
        d.depthLabels << st.SampleHead[s][kDepthField];
        std::copy_n(st.Counts[s].begin(), kCountsPerSample,
            d.counts.begin() + std::ptrdiff_t(std::size_t(s) * kCountsPerSample));
    }
    // Ranks must exist before FillFractions, which stores rows by rank.
    d.sampleRank = DepthRanks(d.names, !d.nonNumericName);
    d.sampleOfRank.assign(n + 1, 0);
    for (int s = 1; s <= n; ++s)
        d.sampleOfRank[d.sampleRank[s]] = int16_t(s);
    FillFractions(d, st);
    for (int k = 1; k <= kTaxa; ++k) {
        const int c = st.RowOfKey[k];
        if (c >= 1 && c <= kTaxa)
            d.taxonName[c] = st.KeyTable[kNameField][k];
    }
    // Layout follows the fractions, because column widths come from the largest percentages.
    LayOutColumns(d);
    std::vector<double> depthOfRank(n + 1, 0.0);
    for (int r = 1; r <= n; ++r)
        depthOfRank[r] = Val(d.depthLabels[d.sampleOfRank[r] - 1]);
    d.rowY = RowPositions(depthOfRank, !d.nonNumericName);
    return d;
}

DiagramUpdate UpdateDiagramPercent(DiagramPercent& d, SheetState& st, int zoom)
{
    DiagramUpdate u;
    if (!SameFrame(d, st, zoom)) {
        d = CalcDiagramPercent(st, zoom);
        u.whole = true;
        return u;
    }
    // The names are unchanged, so the number test is skipped and its result is restored from `d`.
    st.NonNumericName = d.nonNumericName; // as the names' test would set it
    for (int s = 1; s <= d.numSamples; ++s) {
        if (SameCounts(d, st, s))
            continue;
        bool rowChanged = false;
        // TakeInSample comes first in the expression, so it runs for every changed sample even
        // after a column has already moved.
        u.columnsMoved = TakeInSample(d, st, s, rowChanged) || u.columnsMoved;
        if (rowChanged)
            u.ranks.push_back(d.sampleRank[s]);
    }
    // The widths are already current, so only the column edges are computed again.
    if (u.columnsMoved)
        PlaceColumns(d);
    // Samples were visited in sample order; sorting gives rank order.
    std::sort(u.ranks.begin(), u.ranks.end());
    return u;
}

void CopyDepthLabels(SheetState& st)
{
    for (int s = 1; s <= st.NumSamples && s < kSampleSlots; ++s)
        st.SampleHead[s][kDepthField] = st.SampleHead[s][kSampleNameField];
}

ScrollRange ScrollRangeFor(const DiagramPercent& d, int zoom, float scaleWidth)
{
    // Zoom 2 with a scale width of 500 gives a visible width of 1250.
    const double visible = 5.0 / std::max(zoom, 1) * scaleWidth;
    // columnX[kTaxa] + columnPad + gap is the right end of the last column, and one more gap lets
    // a further gap show: with columnX[135] = 3000, pad 20 and gap 25, reach = 3000 - 1250 + 20 +
    // 50 = 1820.
    const double reach
        = double(d.columnX[kTaxa]) - visible + double(d.columnPad) + 2.0 * d.columnGap;
    const double maximum = std::nearbyint(std::min(reach, 32767.0));
    ScrollRange range;
    range.maximum = int(std::max(maximum, 0.0));
    range.largeStep = int(std::nearbyint(visible));
    // Tested on the unclamped value, so a negative reach hides the bar.
    range.shown = maximum > 0;
    return range;
}

} // namespace bf
