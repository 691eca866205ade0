// Redrawing the saturation curve after a stroke: with the points a long count leaves behind,
// and at a total in the millions (the points are kept by total, never in a table of the total).
#include "OffscreenBench.h"
#include "app/Program.h"
#include "counting/SaturationCurve.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPlatform.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace bf;

// The counting window's redraw with `points` consecutive points up to a total of `total`; the
// richness rises as it does in a count, fast at first, then slowly.
void BM_DrawSaturation(benchmark::State& state)
{
    test::ProgramFolder folder;
    ScriptedPlatform platform;
    platform.setProgramFolder(folder.path());
    Program program(platform);
    program.Start();
    CountingWindow& w = program.Counting();
    SheetState& st = program.st;
    const int64_t points = state.range(0), total = state.range(1);
    for (int64_t n = total - points + 1; n <= total; ++n)
        w.saturation.SatCurve.Record(n, int(std::min(135.0, 1 + 3 * std::sqrt(double(n)))), false);
    st.Counts[1][1] = int32_t(total);
    UpdateTotals(st, 1);
    st.SampleJustChanged = false;
    for (auto _ : state)
        w.saturation.DrawSaturation();
    state.counters["points"] = double(w.saturation.SatCurve.Points().size());
}

BENCHMARK(BM_DrawSaturation)
    ->ArgNames({ "points", "total" })
    ->Args({ 100, 100 })
    ->Args({ 5000, 5000 })
    ->Args({ 100000, 100000 })
    ->Args({ 3, 3000000 })
    ->Unit(benchmark::kMicrosecond);

// The model alone: record the stroke's point, then lay out the drawing.
void BM_PlotSaturation(benchmark::State& state)
{
    SaturationCurve curve;
    const int64_t points = state.range(0);
    for (int64_t n = 1; n <= points; ++n)
        curve.Record(n, int(std::min(135.0, 1 + 3 * std::sqrt(double(n)))), false);
    for (auto _ : state) {
        curve.Record(points, 135, false);
        benchmark::DoNotOptimize(PlotSaturation(curve, {}));
    }
}

BENCHMARK(BM_PlotSaturation)->Arg(5000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bf::bench::RunOffscreen(argc, argv); }
