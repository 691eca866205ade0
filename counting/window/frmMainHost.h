// The counting window's side of the counting engine: questions, sounds, files, timer, redraws.
#pragma once

#include "counting/CountingHost.h"

#include <QObject>

namespace bf {

class frmMain;

// Forwards every request of the engine to the counting window and its platform. The window
// repaints the boxes from the state after each engine call; what must happen in the middle of a
// stroke (the history line, the tab, the count start line, a sample switch) happens here.
class frmMainHost : public CountingHost {
public:
    explicit frmMainHost(frmMain& window)
        : w(window)
    {
    }

    QDateTime now() override;
    bool askYesNo(const QString& text, const QString& title) override;
    void beep() override;
    void playSound(const QByteArray& wav) override;
    void saveSheet(int mode) override;
    void writeBackup() override;
    void startTimer1() override;
    void stopTimer1() override;
    void historyAppended(const QString& text) override;
    void countStartStamped() override;
    void clearFocusSink() override;
    void focusSink() override;
    void showTab(int tab) override;
    void enableWindow() override;
    void sampleShown() override;
    // The saturation curve is wired here when it is drawn.
    void redrawSaturation() override { }
    void strokeDiagramHook() override;
    void basisChanged() override;

private:
    frmMain& w;
};

// Key preview: watches the whole application and hands the counting window every key event,
// button press and activation change that concerns it, before any of its controls sees them.
class frmMainKeyPreview : public QObject {
public:
    explicit frmMainKeyPreview(frmMain& window)
        : w(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmMain& w;
};

} // namespace bf
