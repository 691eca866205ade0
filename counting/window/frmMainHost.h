// The counting window's side of the counting engine: the notices it shows in the middle of a
// step, the timer, and the Save key's and the alarm's file commands.
#pragma once

#include "counting/CountingHost.h"

namespace bf {

class frmMain;

// Forwards the engine's notices to the counting window. The window repaints the boxes from the
// state after each engine step; what must show in the middle of a stroke (the history line, the
// count start line, a sample switch) happens here.
class frmMainHost : public CountingHost {
public:
    explicit frmMainHost(frmMain& window)
        : w(window)
    {
    }

    void saveSheet(SaveMode mode) override;
    void writeBackup() override;
    void startTimer1() override;
    void stopTimer1() override;
    void historyAppended(const QString& text) override;
    void countStartStamped() override;
    void clearFocusSink() override;
    void focusSink() override;
    void keyboardTaken() override;
    void sampleShown() override;
    // The saturation curve is wired here when it is drawn.
    void redrawSaturation() override;
    void strokeDiagramHook() override;
    void basisChanged() override;

private:
    frmMain& w;
};

} // namespace bf
