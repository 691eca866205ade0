// One counting stroke as the analyst feels it: from the key press delivered to the shown counting
// window (offscreen) to counts, totals, undo entry, history entry, highlight and the repaint of
// what changed, flushed to the window's backing store; on a full sheet with a long history.
// BM_StrokeUnpainted times the same stroke without the repaint. BM_StrokeOnACountedSample first
// counts strokes into the shown sample through the same key road, so the saturation curve and
// the history hold what that count leaves behind.
#include "OffscreenBench.h"
#include "counting/Totals.h"
#include "datasheet/Numbers.h"

#include <QDebug>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <random>

namespace {

using namespace bf;

// A sheet of `samples` samples x 135 taxa, counts 0..60 (totals in the thousands), the newest
// sample shown, and `history` entries already in the log and the history box.
void FillSheet(CountingWindow& w, int samples, int history)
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
        w.history.Record(QStringLiteral("%1: Taxon %1").arg(1 + i % kTaxa));
}

// Counts the widgets painted while it is installed.
class PaintCounter : public QObject {
public:
    QSet<QObject*> painted;
    int paints = 0;
    QMap<QString, int> byWidget; // every paint of the run, by class and parent class

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted.insert(watched);
            ++paints;
            const QString name = QLatin1String(watched->metaObject()->className()) + " in "
                + (watched->parent() ? watched->parent()->metaObject()->className() : "-");
            ++byWidget[name];
        }
        return false;
    }
};

// Posted updates are painted and flushed to the backing store, as the event loop does after
// the key event.
void Repaint() { QApplication::processEvents(); }

struct Session : bench::ShownProgram {
    Session(int samples, int history)
    {
        FillSheet(*w, samples, history);
        w->FocusBack();
        Repaint();
    }
};

void Report(benchmark::State& state, std::vector<double>& times, const char* prefix)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    const std::string p(prefix);
    state.counters[p + "median_us"] = times[times.size() / 2];
    state.counters[p + "p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters[p + "max_us"] = times.back();
}

const int kKeys[] = { Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_A, Qt::Key_S };

// Strokes counted into the shown sample as the analyst counts them, each repainted.
void CountStrokes(CountingWindow& w, int strokes)
{
    for (int i = 0; i < strokes; ++i) {
        const int key = kKeys[i % 5];
        test::SendKey(w.focusSinkBox, true, key);
        test::SendKey(w.focusSinkBox, false, key);
        w.keys.repeatLockEnded();
        if (i % 50 == 0)
            Repaint();
    }
    Repaint();
}

void RunStrokes(benchmark::State& state, bool painted, int counted = 0)
{
    Session session(int(state.range(0)), counted ? 0 : int(state.range(1)));
    CountingWindow& w = *session.w;
    CountStrokes(w, counted);
    PaintCounter counter;
    qApp->installEventFilter(&counter);

    const int* keys = kKeys;
    std::vector<double> times, ringing;
    times.reserve(size_t(state.max_iterations));
    size_t i = 0;
    int strokes = 0;
    for (auto _ : state) {
        const int key = keys[i++ % 5];
        const bool armed = w.st.AlarmArmed;
        counter.painted.clear();
        counter.paints = 0;
        const auto start = std::chrono::steady_clock::now();
        test::SendKey(w.focusSinkBox, true, key);
        if (painted)
            Repaint();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        (armed && !w.st.AlarmArmed ? ringing : times).push_back(seconds * 1e6);
        ++strokes;
        test::SendKey(w.focusSinkBox, false, key);
        w.keys.repeatLockEnded();
        Repaint();
    }
    qApp->removeEventFilter(&counter);
    Report(state, times, "");
    Report(state, ringing, "ringing_");
    state.counters["ringing"] = double(ringing.size());
    state.counters["history"] = double(w.st.HistCount);
    state.counters["curve_points"] = double(w.saturation.SatCurve.Points().size());
    if (painted) { // the widgets painted by the last stroke
        state.counters["widgets_painted"] = double(counter.painted.size());
        if (qEnvironmentVariableIsSet("BF_LIST_PAINTED"))
            for (auto it = counter.byWidget.cbegin(); it != counter.byWidget.cend(); ++it)
                qInfo().noquote() << it.value() << "paints:" << it.key();
    }
}

void BM_Stroke(benchmark::State& state) { RunStrokes(state, true); }
void BM_StrokeUnpainted(benchmark::State& state) { RunStrokes(state, false); }
void BM_StrokeOnACountedSample(benchmark::State& state)
{
    RunStrokes(state, true, int(state.range(1)));
}

BENCHMARK(BM_Stroke)
    ->ArgNames({ "samples", "history" })
    ->Args({ 1, 0 })
    ->Args({ 250, 0 })
    ->Args({ 250, 40000 })
    ->Iterations(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StrokeUnpainted)
    ->ArgNames({ "samples", "history" })
    ->Args({ 1, 0 })
    ->Args({ 250, 40000 })
    ->Iterations(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The cost of a stroke may not grow with the strokes already counted on the sample.
BENCHMARK(BM_StrokeOnACountedSample)
    ->ArgNames({ "samples", "counted" })
    ->Args({ 250, 300 })
    ->Args({ 250, 40000 })
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bf::bench::RunOffscreen(argc, argv); }
