// The saturation curve of the shown sample: its points, its drawing and its file.
#include "counting/SaturationCurve.h"

#include "datasheet/CsvFields.h"
#include "datasheet/SheetState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bf {

// Richness counts taxa, so a byte holds it.
static_assert(kTaxa <= 255);

void SaturationCurve::Record(int64_t total, int richness, bool sampleJustChanged)
{
    totalCount_ = total;
    richness_ = richness;
    // A lower total (a backward stroke, an Undo) takes the points above it away.
    DropAbove(total);
    int kept = 0;
    if (!sampleJustChanged && total >= 1 && richness > 0)
        kept = richness;
    if (total == 1)
        kept = 1;
    if (kept == 0)
        return;
    const auto byte = uint8_t(std::min(kept, 255));
    const int64_t last = LastTotal();
    if (!runs_.empty() && last == total) {
        richnessAt_.back() = byte;
        return;
    }
    if (runs_.empty() || last != total - 1)
        runs_.push_back({ total, richnessAt_.size() });
    richnessAt_.push_back(byte);
}

void SaturationCurve::Clear()
{
    richnessAt_.clear();
    runs_.clear();
}

int64_t SaturationCurve::LastTotal() const
{
    if (runs_.empty())
        return 0;
    return runs_.back().firstTotal + int64_t(richnessAt_.size() - runs_.back().first) - 1;
}

void SaturationCurve::DropAbove(int64_t total)
{
    while (!runs_.empty() && runs_.back().firstTotal > total) {
        richnessAt_.resize(runs_.back().first);
        runs_.pop_back();
    }
    const int64_t last = LastTotal();
    if (!runs_.empty() && last > total)
        richnessAt_.resize(richnessAt_.size() - size_t(last - total));
}

void SaturationCurve::ForEachPoint(
    const std::function<void(int64_t total, int richness)>& point) const
{
    for (size_t r = 0; r < runs_.size(); ++r) {
        const size_t end = r + 1 < runs_.size() ? runs_[r + 1].first : richnessAt_.size();
        for (size_t i = runs_[r].first; i < end; ++i)
            point(runs_[r].firstTotal + int64_t(i - runs_[r].first), richnessAt_[i]);
    }
}

std::map<int64_t, int> SaturationCurve::Points() const
{
    std::map<int64_t, int> points;
    ForEachPoint(
        [&](int64_t total, int richness) { points.emplace_hint(points.end(), total, richness); });
    return points;
}

void SaturationCurve::Record(const SheetState& st)
{
    Record(st.View.Total[0], RichnessOf(st), st.SampleJustChanged);
}

int RichnessOf(const SheetState& st)
{
    int richness = 0;
    for (int k = 1; k <= kTaxa; ++k)
        richness += st.Counts[st.CurSample][k] != 0;
    return richness;
}

namespace {

    SaturationScale ScaleFor(int64_t total, int richness, SaturationScale scale)
    {
        const double r = richness, t = double(total);
        if (richness > 0) {
            scale.top = 11.53 * r;
            scale.height = -13.4 * r;
        }
        if (total > 0) {
            scale.left = -1.32 * t;
            scale.width = 12.4 * t;
        }
        return scale;
    }

    // Searches over the richness of a pixel column's points compare a block of bytes at a time:
    // a long count has a thousand points a column, most of them alike.
    constexpr size_t kBlock = 32;

    // The index of the first of `count` bytes from `p` that is not `value`; `count` when none.
    // Eight bytes are compared at once, as one word.
    size_t FirstOther(const uint8_t* p, size_t count, uint8_t value)
    {
        const uint64_t same = 0x0101010101010101ULL * value;
        size_t i = 0;
        for (; i + kBlock <= count; i += kBlock) {
            uint64_t other = 0;
            for (size_t k = i; k < i + kBlock; k += 8) {
                uint64_t word = 0;
                std::memcpy(&word, p + k, 8);
                other |= word ^ same;
            }
            if (other != 0)
                break;
        }
        while (i < count && p[i] == value)
            ++i;
        return i;
    }

    // The lowest and highest of `count` bytes from `p`; the loop over a block of fixed length
    // lets the compiler take many bytes an instruction.
    void LowAndHigh(const uint8_t* p, size_t count, uint8_t& low, uint8_t& high)
    {
        uint8_t lo = 255, hi = 0;
        size_t i = 0;
        for (; i + kBlock <= count; i += kBlock) {
            for (size_t k = i; k < i + kBlock; ++k) {
                lo = std::min(lo, p[k]);
                hi = std::max(hi, p[k]);
            }
        }
        for (; i < count; ++i) {
            lo = std::min(lo, p[i]);
            hi = std::max(hi, p[i]);
        }
        low = lo;
        high = hi;
    }

    // The richness changes this often at most within one pixel column before the column is
    // drawn by its extremes alone.
    constexpr int kChangesDrawn = 8;

    // Points at consecutive totals are joined; a total without a point leaves a gap. The point
    // at total 1 is joined to the origin. A point between two of the same richness lies on the
    // level line through them and adds nothing: the line is drawn through the points where the
    // richness changes, the last before and the first after each change, and the ends of the
    // run. Drawn into pixel columns, a column where the richness changes more often than that
    // is drawn through its first point, its lowest and its highest (in the order they were
    // counted) and its last point: it still reaches every richness its points reach, within
    // the pixel column that holds them.
    std::vector<SaturationLine> CurveLines(
        const SaturationCurve& curve, const SaturationScale& scale, int columns)
    {
        const bool byColumn = columns > 0 && scale.width > 0;
        auto column = [&](int64_t n) {
            return std::floor((10.0 * double(n) - scale.left) / scale.width * columns);
        };
        // The last total of the run [t, last] in the pixel column of t.
        auto lastInColumn = [&](int64_t t, int64_t last) {
            if (!byColumn)
                return t;
            const double c = column(t);
            const double edge = ((c + 1) * scale.width / columns + scale.left) / 10.0;
            int64_t end = std::clamp<int64_t>(int64_t(std::ceil(edge)) - 1, t, last);
            while (end < last && column(end + 1) <= c)
                ++end;
            while (end > t && column(end) > c)
                --end;
            return end;
        };
        std::vector<SaturationLine> lines;
        if (byColumn)
            lines.reserve(size_t(columns) * 4);
        const std::vector<SaturationCurve::Run>& runs = curve.Runs();
        for (size_t r = 0; r < runs.size(); ++r) {
            const int64_t first = runs[r].firstTotal;
            const size_t next = r + 1 < runs.size() ? runs[r + 1].first : curve.PointCount();
            const int64_t last = first + int64_t(next - runs[r].first) - 1;
            const uint8_t* richness = curve.RichnessData() + runs[r].first;
            auto at = [&](int64_t n) { return richness[n - first]; };
            // The line drawn so far ends at total `from` (0: the origin; -1: nothing yet).
            int64_t from = first == 1 ? 0 : -1;
            // A level line that goes on level is drawn on as one line.
            auto to = [&](int64_t n) {
                if (n == from)
                    return;
                if (from >= 0) {
                    const SaturationLine line { 10.0 * double(from),
                        from == 0 ? 0.0 : 10.0 * at(from), 10.0 * double(n), 10.0 * at(n) };
                    SaturationLine* before = lines.empty() ? nullptr : &lines.back();
                    if (before && before->x2 == line.x1 && before->y1 == line.y1
                        && before->y2 == line.y1 && line.y2 == line.y1)
                        before->x2 = line.x2;
                    else
                        lines.push_back(line);
                }
                from = n;
            };
            for (int64_t n = first; n <= last;) {
                const int64_t end = lastInColumn(n, last);
                const size_t count = size_t(end - n + 1);
                const uint8_t* p = richness + (n - first);
                to(n);
                if (end == n) { // a column of one point
                    ++n;
                    continue;
                }
                // Where the richness changes in [n, end], up to the most a column draws.
                int64_t changes[kChangesDrawn + 1];
                int found = 0;
                for (size_t i = 0; found <= kChangesDrawn;) {
                    i += FirstOther(p + i, count - i, p[i]);
                    if (i == count)
                        break;
                    changes[found++] = n + int64_t(i);
                }
                if (found <= kChangesDrawn) {
                    for (int k = 0; k < found; ++k) {
                        to(changes[k] - 1);
                        to(changes[k]);
                    }
                } else {
                    uint8_t low = 0, high = 0;
                    LowAndHigh(p, count, low, high);
                    auto firstAt = [&](uint8_t value) {
                        return n + (static_cast<const uint8_t*>(std::memchr(p, value, count)) - p);
                    };
                    const int64_t lowAt = firstAt(low), highAt = firstAt(high);
                    to(std::min(lowAt, highAt));
                    to(std::max(lowAt, highAt));
                }
                to(end);
                n = end + 1;
            }
        }
        return lines;
    }

} // namespace

SaturationPlot PlotSaturation(
    const SaturationCurve& curve, const SaturationScale& previous, int columns)
{
    const int64_t total = curve.TotalCount();
    const int richness = curve.Richness();
    const double t = double(total), r = richness;
    const QString totalText = QString::number(total);
    const QString richnessText = QString::number(richness);
    SaturationPlot plot;
    plot.scale = ScaleFor(total, richness, previous);
    plot.curve = CurveLines(curve, plot.scale, columns);
    plot.axes = { { 0, 0, 10 * t, 0 }, { 0, 0, 0, 10 * r } };
    plot.labels = {
        { 0, -0.2 * r, QStringLiteral("0") },
        { (9.9 - 0.2 * double(totalText.size())) * t, -0.2 * r, totalText },
        { -0.45 * t, 0.9 * r, QStringLiteral("0") },
        { (-0.45 - 0.35 * double(richnessText.size())) * t, 10.6 * r, richnessText },
    };
    return plot;
}

QByteArray SaturationFileBytes(const QString& sampleName, const SaturationCurve& curve,
    const std::function<void(int64_t total)>& progress)
{
    CsvWriter out(4096 + 24 * qsizetype(curve.PointCount()));
    out.text(sampleName);
    out.endRow();
    out.text(QStringLiteral("No. of individuals"));
    out.text(QStringLiteral("Diversity"));
    out.endRow();
    curve.ForEachPoint([&](int64_t total, int richness) {
        if (progress)
            progress(total);
        out.integer(total);
        out.integer(richness);
        out.endRow();
    });
    out.text(QStringLiteral("(End)"));
    out.endRow();
    return out.bytes();
}

FileFailure SaveSaturationFile(const QString& path, const QString& sampleName,
    const SaturationCurve& curve, const std::function<void(int64_t total)>& progress)
{
    return SaveBytesAtomically(path, SaturationFileBytes(sampleName, curve, progress));
}

} // namespace bf
