// The diagram window on a full sheet (250 samples, 120 or all 135 taxa counted), open offscreen at
// its home size: one stroke from the key press to the diagram and names redrawn (and, when
// painted, flushed to the window's backing store), at zoom 1 and at the widest zoom-out, beside
// the same stroke with the diagram closed; a stroke that moves the columns (it raises a column's
// largest percentage every time); opening the window; switching the dendrogram on.
#include "OffscreenBench.h"
#include "app/Program.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/Numbers.h"
#include "diagram/window/DiagramWindow.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

using namespace bf;
using Clock = std::chrono::steady_clock;

// Realistic counts: a few abundant taxa, many rare ones, empty slots above `taxa`; depths 10 cm
// apart.
void FillSheet(CountingWindow& w, int samples, int taxa)
{
    SheetState& st = w.st;
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> member(0, 3);
    st.NumSamples = int16_t(samples);
    st.MaxSerial = int16_t(samples);
    static const char* names[] = { "Pinus", "Quercus", "Alnus", "Betula", "Poaceae", "Cyperaceae",
        "Artemisia", "Plantago", "Calluna", "Sphagnum", "Ericaceae", "Tilia" };
    for (int k = 1; k <= kTaxa; ++k) {
        st.KeyTable[4][k]
            = k > taxa ? QStringLiteral("---") : QStringLiteral("%1 %2").arg(names[k % 12]).arg(k);
        st.KeyTable[2][k] = member(random) == 0 ? QStringLiteral("1") : QStringLiteral("0");
        st.KeyTable[3][k] = member(random) == 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
    for (int s = 1; s <= samples; ++s) {
        st.SampleHead[s][1] = Str(s);
        st.SampleHead[s][2] = Str(10 * s);
        for (int k = 1; k <= taxa; ++k) {
            std::geometric_distribution<int> count(k <= 6 ? 0.02 : k <= 30 ? 0.2 : 0.7);
            st.Counts[s][k] = count(random);
        }
    }
    st.CurSample = int16_t(samples);
    w.engine.RecountTotals(TotalsCause::Shown);
    w.ShowSample();
    w.samples.FillSampleList();
}

struct Session : bench::ShownProgram {
    explicit Session(int taxa = 120)
    {
        FillSheet(program->Counting(), 250, taxa);
        st().SampleJustChanged = false;
    }
    SheetState& st() { return program->st; }
    CountingWindow& w() { return program->Counting(); }
};

void Report(benchmark::State& state, std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["max_ms"] = times.back();
}

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Strokes on the shown sample, timed from the key press to the end of its handling and, when
// `painted`, to the repaint flushed to the backing store.
void TimeStrokes(benchmark::State& state, Session& s, bool painted)
{
    const int keys[] = { Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_A, Qt::Key_S };
    std::vector<double> times;
    std::size_t i = 0;
    QApplication::processEvents();
    for (auto _ : state) {
        const int key = keys[i++ % 5];
        const auto start = Clock::now();
        test::SendKey(s.w().focusSinkBox, true, key);
        if (painted)
            QApplication::processEvents();
        const auto end = Clock::now();
        state.SetIterationTime(Ms(start, end) / 1000);
        times.push_back(Ms(start, end));
        test::SendKey(s.w().focusSinkBox, false, key);
        s.w().keys.repeatLockEnded();
        QApplication::processEvents();
    }
    Report(state, times);
}

// Args: the horizontal-scale slider value (5 is zoom 1, 1 the widest zoom-out), the taxa counted
// (120 or 135), painted (0 or 1).
void BM_StrokeWithDiagram(benchmark::State& state)
{
    Session s(int(state.range(1)));
    s.program->LaunchDiagram(3);
    DiagramWindow& d = *s.program->DiagramIfLoaded();
    d.scaleSlider->setValue(int(state.range(0)));
    s.w().FocusBack();
    const int bands = d.bandRedraws;
    TimeStrokes(state, s, state.range(2) != 0);
    state.counters["samples"] = double(d.diagram.numSamples);
    state.counters["by_rows"] = double(d.bandRedraws - bands) / double(state.iterations());
}

// The same strokes with the diagram closed: what the diagram adds is the difference.
void BM_StrokeWithoutDiagram(benchmark::State& state)
{
    Session s(int(state.range(0)));
    s.w().FocusBack();
    TimeStrokes(state, s, state.range(1) != 0);
}

// Every stroke changes the largest percentage of a column (the shown sample is the only one
// that holds the taxon of the Q key), so the columns move and the diagram is drawn whole.
void BM_StrokeMovingTheColumns(benchmark::State& state)
{
    Session s(135);
    SheetState& st = s.st();
    const auto before = st.Counts[250];
    test::SendKey(s.w().focusSinkBox, true, Qt::Key_Q);
    test::SendKey(s.w().focusSinkBox, false, Qt::Key_Q);
    s.w().keys.repeatLockEnded();
    int q = 1;
    while (q < kTaxa && st.Counts[250][q] == before[q])
        ++q;
    for (int sample = 1; sample < 250; ++sample)
        st.Counts[sample][q] = 0;
    s.w().engine.RecountTotals(TotalsCause::Shown);
    s.w().ShowSample();
    s.program->LaunchDiagram(3);
    s.w().FocusBack();
    TimeStrokes(state, s, state.range(0) != 0);
}

void BM_OpenDiagram(benchmark::State& state)
{
    Session s;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        s.program->LaunchDiagram(3);
        const auto end = Clock::now();
        state.SetIterationTime(Ms(start, end) / 1000);
        times.push_back(Ms(start, end));
        s.program->CloseDiagram();
        QApplication::processEvents();
    }
    Report(state, times);
}

void BM_DendrogramOn(benchmark::State& state)
{
    Session s;
    s.program->LaunchDiagram(3);
    DiagramWindow& d = *s.program->DiagramIfLoaded();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        d.conissAction->trigger();
        const auto end = Clock::now();
        state.SetIterationTime(Ms(start, end) / 1000);
        times.push_back(Ms(start, end));
        d.conissAction->trigger();
        QApplication::processEvents();
    }
    Report(state, times);
}

BENCHMARK(BM_StrokeWithDiagram)
    ->ArgNames({ "zoomSlider", "taxa", "painted" })
    ->Args({ 5, 120, 0 })
    ->Args({ 1, 120, 0 })
    ->Args({ 5, 135, 0 })
    ->Args({ 1, 135, 0 })
    ->Args({ 5, 135, 1 })
    ->Args({ 1, 135, 1 })
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeWithoutDiagram)
    ->ArgNames({ "taxa", "painted" })
    ->Args({ 135, 0 })
    ->Args({ 135, 1 })
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeMovingTheColumns)
    ->ArgName("painted")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDiagram)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DendrogramOn)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bf::bench::RunOffscreen(argc, argv); }
