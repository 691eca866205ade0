// One counting stroke, from the key press delivered to the counting window (offscreen) to
// counts, totals, undo entry, history entry and highlight, on a full sheet.
#include "app/Program.h"
#include "counting/Totals.h"
#include "counting/window/frmMain.h"
#include "datasheet/Numbers.h"
#include "platform/ScriptedPlatform.h"
#include "support/ProgramFolder.h"
#include "support/SendKeys.h"

#include <QLineEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

using namespace bf;

// A sheet of `samples` samples x 135 taxa, counts 0..60 (totals in the thousands), the newest
// sample shown, and `history` entries already in the log and the history box.
void FillSheet(frmMain& w, int samples, int history)
{
    SheetState& st = w.st;
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> count(0, 60), member(0, 3);
    st.NumSamples = int16_t(samples);
    st.MaxSerial = int16_t(samples);
    for (int k = 1; k <= kTaxa; ++k) {
        st.KeyTable[4][k] = QStringLiteral("Taxon %1").arg(k);
        st.KeyTable[2][k] = member(random) == 0 ? QStringLiteral("1") : QStringLiteral("0");
        st.KeyTable[3][k] = member(random) == 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
    for (int s = 1; s <= samples; ++s) {
        st.SampleHead[s][1] = Str(s);
        st.SampleHead[s][2] = Str(10 * s);
        for (int k = 1; k <= kTaxa; ++k)
            st.Counts[s][k] = count(random);
    }
    st.CurSample = int16_t(samples);
    w.engine.RecountTotals(TotalsCause::Shown);
    w.ShowSample();
    for (int i = 0; i < history; ++i)
        w.RecordHistory(QStringLiteral("%1: Taxon %1").arg(1 + i % kTaxa));
}

void BM_Stroke(benchmark::State& state)
{
    test::ProgramFolder folder;
    ScriptedPlatform platform;
    platform.setProgramFolder(folder.path());
    platform.setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    platform.setScreenSize(QSize(1600, 1000));
    Program program(platform);
    program.Start();
    frmMain& w = program.Main();
    test::ActivateWindow(&w);
    FillSheet(w, int(state.range(0)), int(state.range(1)));
    w.FocusBack();

    const int keys[] = { Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_A, Qt::Key_S };
    std::vector<double> times;
    times.reserve(size_t(state.max_iterations));
    size_t i = 0;
    for (auto _ : state) {
        const int key = keys[i++ % 5];
        const auto start = std::chrono::steady_clock::now();
        test::SendKey(w.Text99, true, key);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
        test::SendKey(w.Text99, false, key);
        w.Timer1_Timer();
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["max_us"] = times.back();
    state.counters["history"] = double(w.st.HistCount);
}

BENCHMARK(BM_Stroke)
    ->ArgNames({ "samples", "history" })
    ->Args({ 1, 0 })
    ->Args({ 250, 0 })
    ->Args({ 1, 40000 })
    ->Args({ 250, 40000 })
    ->Iterations(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
