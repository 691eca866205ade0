// The counting window's side of the counting engine.
#include "counting/window/CountingWindowNotices.h"

#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace bf {

void CountingWindowNotices::saveSheet(SaveMode mode) { w.fileCommands.Save(mode); }
void CountingWindowNotices::writeBackup() { w.fileCommands.AlarmBackup(); }
void CountingWindowNotices::startRepeatLock() { w.keys.repeatLockTimer.start(); }
void CountingWindowNotices::stopRepeatLock() { w.keys.repeatLockTimer.stop(); }
void CountingWindowNotices::historyAppended(const QString& text) { w.history.CatchUp(text); }

void CountingWindowNotices::countStartStamped()
{
    w.dateLabels[1]->setText(w.st.Dates[w.st.CurSample][2]);
}

void CountingWindowNotices::clearFocusSink()
{
    if (!w.focusSinkBox->text().isEmpty())
        w.focusSinkBox->clear();
}

void CountingWindowNotices::focusSink() { w.FocusBack(); }
void CountingWindowNotices::redrawSaturation() { w.saturation.DrawSaturation(); }

// The question's box takes the keyboard: releases made while it shows never reach the window.
void CountingWindowNotices::keyboardTaken() { w.keys.ForgetHeldKeys(); }

// The selector follows without raising its own handler, which would switch samples again. It
// lists the samples in column order, so the shown one is found by position: two samples may
// share a name.
void CountingWindowNotices::sampleShown()
{
    w.ShowSample();
    const QSignalBlocker quiet(w.sampleSelector);
    w.sampleSelector->setCurrentIndex(w.st.CurSample - 1); // by position: names may repeat
}

} // namespace bf
