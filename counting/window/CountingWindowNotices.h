// The counting window's side of the counting engine: the notices it shows in the middle of a
// step, the timer, and the Save key's and the alarm's file commands.
#pragma once

#include "counting/CountingHost.h"

namespace bf {

class CountingWindow;

// Forwards the engine's notices to the counting window. The window repaints the boxes from the
// state after each engine step; what must show in the middle of a stroke (the history line, the
// count start line, a sample switch) happens here.
class CountingWindowNotices : public CountingHost {
public:
    explicit CountingWindowNotices(CountingWindow& window)
        : w(window)
    {
    }

    void saveSheet(SaveMode mode) override;
    void writeBackup() override;
    void startRepeatLock() override;
    void stopRepeatLock() override;
    void historyAppended(const QString& text) override;
    void countStartStamped() override;
    void clearFocusSink() override;
    void focusSink() override;
    void keyboardTaken() override;
    void sampleShown() override;
    // The saturation curve is wired here when it is drawn.
    void redrawSaturation() override;

private:
    CountingWindow& w;
};

} // namespace bf
