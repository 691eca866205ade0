// The saturation curve of the shown sample: the taxa found against the total counted, one point
// per total reached while counting, its drawing in picture coordinates and its file.
#pragma once

#include "datasheet/FileFailure.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace bf {

struct SheetState;

// The points are kept by total, so a total in the millions costs no more than the points it
// has; no table is ever sized by the total. Points at consecutive totals form a run, held as its
// first total and one byte of richness per point: a stroke adds its point in constant time, and
// a long count costs a byte a stroke.
class SaturationCurve {
public:
    // A stretch of points at consecutive totals: the point at `firstTotal` is richness[first].
    struct Run {
        int64_t firstTotal = 0;
        size_t first = 0;
    };

    // Records the shown sample's state (DrawSaturation's record step): drops the points above
    // `total`, and unless the sample was just switched records `richness` at `total`. A total
    // of exactly 1 always holds richness 1, also right after a switch.
    void Record(int64_t total, int richness, bool sampleJustChanged);
    // Reads the shown sample's richness and total from the state and records them.
    void Record(const SheetState& st);
    // A switch of sample: the old sample's points go.
    void Clear();

    int64_t TotalCount() const { return totalCount_; }
    int Richness() const { return richness_; }
    // Richness by total, totals 1 and up, ascending.
    std::map<int64_t, int> Points() const;
    size_t PointCount() const { return richnessAt_.size(); }
    const std::vector<Run>& Runs() const { return runs_; }
    // The richness of every point by index (0 .. PointCount() - 1, ascending totals).
    const uint8_t* RichnessData() const { return richnessAt_.data(); }
    // Calls `point(total, richness)` for every point, ascending.
    void ForEachPoint(const std::function<void(int64_t total, int richness)>& point) const;

private:
    // The highest total with a point, 0 when there is none.
    int64_t LastTotal() const;
    void DropAbove(int64_t total);
    std::vector<uint8_t> richnessAt_;
    std::vector<Run> runs_;
    int64_t totalCount_ = 0;
    int richness_ = 0;
};

// Number of taxa of the shown sample with a count other than 0.
int RichnessOf(const SheetState& st);

// The picture's scale: the coordinates at its left and top edges and its extent (height is
// negative when y points upwards).
struct SaturationScale {
    double left = 0, top = 0, width = 1, height = 1;
};

struct SaturationLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Text printed with its top left corner at (x, y).
struct SaturationLabel {
    double x = 0, y = 0;
    QString text;
};

// What the picture shows, in its own scale: x = 10 x total, y = 10 x richness.
struct SaturationPlot {
    SaturationScale scale;
    std::vector<SaturationLine> curve; // red; only between consecutive totals with a point
    std::vector<SaturationLine> axes; // grey: x then y
    std::vector<SaturationLabel> labels; // "0", T under the x axis, "0", R beside the y axis
};

// The drawing of `curve`; a part of the scale without data (no richness, no positive total)
// stays as `previous` had it. A level stretch is one line, the rest runs through every point.
// Drawn into a picture `columns` pixels wide, a pixel column where the richness changes more than
// a few times is drawn through four of its points (the first, the lowest, the highest and the
// last), so the drawing costs what the picture holds, not what the count holds, and each column
// still reaches every richness its points reach, in that column.
SaturationPlot PlotSaturation(
    const SaturationCurve& curve, const SaturationScale& previous, int columns = 0);

// The saturation curve file: the sample's name, the header, one line per point, "(End)".
// `progress` is told the total of each point as it is written (may be empty).
QByteArray SaturationFileBytes(const QString& sampleName, const SaturationCurve& curve,
    const std::function<void(int64_t total)>& progress = {});
// Writes that file at `path` atomically; a failure leaves the old file whole.
FileFailure SaveSaturationFile(const QString& path, const QString& sampleName,
    const SaturationCurve& curve, const std::function<void(int64_t total)>& progress = {});

} // namespace bf
