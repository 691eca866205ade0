// The diagram's model on a full sheet (250 samples x 135 taxa): the percentages and layout run
// after every counted stroke while the diagram is open, the clustering when the dendrogram shows.
#include "diagram/Coniss.h"
#include "diagram/DiagramPercent.h"
#include "support/DiagramSheet.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bf;

void BM_CalcDiagramPercent(benchmark::State& state)
{
    auto st = test::RealisticSheet(250);
    st->AlarmBasis = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcDiagramPercent(*st, 5));
}
BENCHMARK(BM_CalcDiagramPercent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CalcConiss(benchmark::State& state)
{
    auto st = test::RealisticSheet(250);
    st->AlarmBasis = int(state.range(0));
    const DiagramPercent d = CalcDiagramPercent(*st, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcConiss(*st, d));
}
BENCHMARK(BM_CalcConiss)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the window does when the dendrogram is switched on after a stroke: both in a row.
void BM_DiagramAndConiss(benchmark::State& state)
{
    auto st = test::RealisticSheet(250);
    for (auto _ : state) {
        const DiagramPercent d = CalcDiagramPercent(*st, 5);
        benchmark::DoNotOptimize(CalcConiss(*st, d));
    }
}
BENCHMARK(BM_DiagramAndConiss)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
