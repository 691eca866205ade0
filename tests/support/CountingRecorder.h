// A counting sheet and a recording host for the counting engine tests (no window).
#pragma once

#include "counting/CountingHost.h"
#include "counting/CountingServices.h"
#include "datasheet/Numbers.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetState.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace bf::test {

// An empty sheet with `samples` samples (serial numbers 1..n, names "10", "20", ...), taxa
// named "Taxon k", sounds on with one-byte buffers telling the sounds apart, the built-in key
// map in use and counting ready as after the window has loaded.
inline std::unique_ptr<SheetState> MakeSheet(int samples = 1)
{
    auto st = std::make_unique<SheetState>();
    st->NumSamples = int16_t(samples);
    st->MaxSerial = int16_t(samples);
    st->CurSample = 1;
    for (int k = 1; k <= kTaxa; ++k) {
        st->KeyTable[0][k] = Str(k);
        st->KeyTable[1][k] = Str(k);
        st->KeyTable[2][k] = QStringLiteral("0");
        st->KeyTable[3][k] = QStringLiteral("0");
        st->KeyTable[4][k] = QStringLiteral("Taxon %1").arg(k);
    }
    for (int s = 1; s <= samples; ++s) {
        st->SampleHead[s][1] = Str(s);
        st->SampleHead[s][2] = Str(10 * s);
    }
    st->SndKey1 = "k1";
    st->SndKey2 = "k2";
    st->SndKey3 = "k3";
    st->SndUndo = "undo";
    st->SndAlarm = "alarm";
    st->SndError = "error";
    st->SoundOn = true;
    st->KeyLabelsNumbered = true;
    st->CountingOn = true;
    st->AlarmArmed = true;
    st->SampleJustChanged = true;
    st->NotModified = true;
    st->NoCountSinceOpen = true;
    st->HistText = QStringList { QStringLiteral("Created: )") };
    st->HistTime = QStringList { QStringLiteral("01/01/2024_00:00:00:00") };
    return st;
}

// Records every call, and every event announced on its notifier (the engine's `sheetEvents`);
// answers questions from a queue (Yes when empty) and keeps a fake clock that also drives the
// 70 ms repeat-lock timer.
class Recorder : public CountingServices, public CountingHost, public SheetListener {
public:
    Recorder() { sheetEvents.Subscribe(*this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    SheetNotifier sheetEvents;
    QDateTime clock = QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0));
    std::deque<bool> answers;
    QStringList questions, warnings, sounds, history;
    int beeps = 0, saves = 0, backups = 0, saturation = 0, stamps = 0;
    std::optional<SaveMode> lastSaveMode;
    int focusCleared = 0, diagramHooks = 0, basisChanges = 0, samplesShown = 0;
    int keyboardTakings = 0;
    bool timerRunning = false;
    qint64 timerStartedAt = 0; // ms on the fake clock
    std::function<void()> onTimer; // the test connects the engine's RepeatLockEnded

    QDateTime now() override { return clock; }
    bool askYesNo(const QString& text, const QString& title) override
    {
        questions << title + QLatin1Char('|') + text;
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void warn(const QString& text, const QString& title) override
    {
        warnings << title + QLatin1Char('|') + text;
    }
    void beep() override { ++beeps; }
    void playSound(const QByteArray& wav) override { sounds << QString::fromLatin1(wav); }
    void saveSheet(SaveMode mode) override { ++saves, lastSaveMode = mode; }
    void writeBackup() override { ++backups; }
    void startRepeatLock() override
    {
        timerRunning = true;
        timerStartedAt = clock.toMSecsSinceEpoch();
    }
    void stopRepeatLock() override { timerRunning = false; }
    void historyAppended(const QString& text) override { history << text; }
    void redrawSaturation() override { ++saturation; }
    void countStartStamped() override { ++stamps; }
    void clearFocusSink() override { ++focusCleared; }
    void keyboardTaken() override { ++keyboardTakings; }
    void sampleShown() override { ++samplesShown; }
    void CountStroked() override { ++diagramHooks; }
    void BasisChanged() override { ++basisChanges; }

    // Moves the fake clock on; the timer fires when its 70 ms have passed.
    void advance(int ms)
    {
        clock = clock.addMSecs(ms);
        if (timerRunning && clock.toMSecsSinceEpoch() - timerStartedAt >= 70 && onTimer)
            onTimer();
    }
};

} // namespace bf::test
