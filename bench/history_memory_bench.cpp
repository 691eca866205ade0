// The memory a day of counting takes: 40,000 strokes into the shown counting window (offscreen,
// repainted as they go) on a full sheet, and the growth of the heap and of the resident size of
// the process, per stroke. Reports, asserts nothing.
#include "OffscreenBench.h"
#include "datasheet/SheetState.h"

#include <QFile>
#include <malloc.h>

namespace {

using namespace bf;

// Bytes of the heap in use.
double HeapInUse()
{
    malloc_trim(0);
    return double(mallinfo2().uordblks);
}

// Resident size of the process in bytes.
double Resident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

void BM_HistoryMemory(benchmark::State& state)
{
    const int strokes = int(state.range(0));
    bench::ShownProgram shown;
    CountingWindow& w = *shown.w;
    ScriptedPlatform& platform = shown.platform;
    w.st.NumSamples = 250;
    w.st.MaxSerial = 250;
    for (int s = 1; s <= 250; ++s)
        w.st.SampleHead[s][1] = QString::number(s);
    w.st.CurSample = 250;
    w.ShowSample();
    w.FocusBack();
    const int keys[] = { Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_A, Qt::Key_S, Qt::Key_D };
    auto stroke = [&](int i) {
        test::SendKey(w.focusSinkBox, true, keys[i % 6]);
        test::SendKey(w.focusSinkBox, false, keys[i % 6]);
        w.keys.repeatLockEnded();
        platform.setNow(platform.now().addMSecs(230));
        if (i % 50 == 0)
            QApplication::processEvents();
    };
    for (int i = 0; i < 200; ++i) // the first strokes make what every stroke reuses
        stroke(i);
    QApplication::processEvents();
    const double heap0 = HeapInUse(), rss0 = Resident();
    for (auto _ : state) {
        for (int i = 0; i < strokes; ++i)
            stroke(i);
        QApplication::processEvents();
    }
    const double heap1 = HeapInUse(), rss1 = Resident();
    state.counters["heap_bytes_per_stroke"] = (heap1 - heap0) / strokes;
    state.counters["rss_bytes_per_stroke"] = (rss1 - rss0) / strokes;
    state.counters["rss_growth_MiB"] = (rss1 - rss0) / 1048576.0;
    state.counters["rss_end_MiB"] = rss1 / 1048576.0;
    state.counters["history"] = double(w.st.HistCount);
}

BENCHMARK(BM_HistoryMemory)
    ->ArgNames({ "strokes" })
    ->Arg(40000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bf::bench::RunOffscreen(argc, argv); }
