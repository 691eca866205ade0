// The saturation curve of the shown sample: its points, its drawing and its file.
#include "counting/SaturationCurve.h"

#include "datasheet/CsvFields.h"
#include "datasheet/SheetState.h"

namespace bf {

void SaturationCurve::Record(int64_t total, int richness, bool sampleJustChanged)
{
    totalCount_ = total;
    richness_ = richness;
    // A lower total (a backward stroke, an Undo) takes the points above it away.
    points_.erase(points_.upper_bound(total), points_.end());
    if (!sampleJustChanged && total >= 1 && richness > 0)
        points_[total] = richness;
    if (total == 1)
        points_[1] = 1;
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

    // Points at consecutive totals are joined; a total without a point leaves a gap.
    std::vector<SaturationLine> CurveLines(const std::map<int64_t, int>& points)
    {
        std::vector<SaturationLine> lines;
        lines.reserve(points.size());
        const auto first = points.find(1);
        if (first != points.end())
            lines.push_back({ 0, 0, 10, 10.0 * first->second });
        for (auto it = points.begin(); it != points.end(); ++it) {
            const auto next = std::next(it);
            if (next == points.end() || next->first != it->first + 1)
                continue;
            lines.push_back({ 10.0 * double(it->first), 10.0 * it->second,
                10.0 * double(next->first), 10.0 * next->second });
        }
        return lines;
    }

} // namespace

SaturationPlot PlotSaturation(const SaturationCurve& curve, const SaturationScale& previous)
{
    const int64_t total = curve.TotalCount();
    const int richness = curve.Richness();
    const double t = double(total), r = richness;
    const QString totalText = QString::number(total);
    const QString richnessText = QString::number(richness);
    SaturationPlot plot;
    plot.scale = ScaleFor(total, richness, previous);
    plot.curve = CurveLines(curve.Points());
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
    CsvWriter out(4096 + 24 * qsizetype(curve.Points().size()));
    out.text(sampleName);
    out.endRow();
    out.text(QStringLiteral("No. of individuals"));
    out.text(QStringLiteral("Diversity"));
    out.endRow();
    for (const auto& [total, richness] : curve.Points()) {
        if (progress)
            progress(total);
        out.integer(total);
        out.integer(richness);
        out.endRow();
    }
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
