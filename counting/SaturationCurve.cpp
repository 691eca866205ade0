// The saturation curve of the shown sample: its points, its drawing and its file.
#include "counting/SaturationCurve.h"

#include "datasheet/CsvFields.h"
#include "datasheet/SheetState.h"

#include <algorithm>
#include <cmath>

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

    // Points at consecutive totals are joined; a total without a point leaves a gap. The point
    // at total 1 is joined to the origin. Within a run, the points that fall in one pixel column
    // are joined by one line from where the line before ended to the column's last point.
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
        const std::vector<SaturationCurve::Run>& runs = curve.Runs();
        for (size_t r = 0; r < runs.size(); ++r) {
            const int64_t first = runs[r].firstTotal;
            const size_t end = r + 1 < runs.size() ? runs[r + 1].first : curve.PointCount();
            const int64_t last = first + int64_t(end - runs[r].first) - 1;
            auto y = [&](int64_t n) {
                return 10.0 * curve.RichnessAt(runs[r].first + size_t(n - first));
            };
            double x1 = 10.0 * double(first), y1 = y(first);
            int64_t n = first + 1;
            if (first == 1) {
                x1 = y1 = 0;
                n = 1;
            }
            while (n <= last) {
                const int64_t to = lastInColumn(n, last);
                lines.push_back({ x1, y1, 10.0 * double(to), y(to) });
                x1 = 10.0 * double(to);
                y1 = y(to);
                n = to + 1;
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
