// The counting window's side of the counting engine.
#include "counting/window/frmMainHost.h"

#include "counting/window/frmMain.h"
#include "datasheet/SheetState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace bf {

void frmMainHost::saveSheet(SaveMode mode) { w.SaveDataFile(mode); }
void frmMainHost::writeBackup() { w.AlarmBackup(); }
void frmMainHost::startTimer1() { w.Timer1.start(); }
void frmMainHost::stopTimer1() { w.Timer1.stop(); }
void frmMainHost::historyAppended(const QString& text) { w.AppendHistoryDisplay(text); }

void frmMainHost::countStartStamped() { w.Label14[1]->setText(w.st.Dates[w.st.CurSample][2]); }

void frmMainHost::clearFocusSink()
{
    if (!w.Text99->text().isEmpty())
        w.Text99->clear();
}

void frmMainHost::focusSink() { w.FocusBack(); }
void frmMainHost::redrawSaturation() { w.DrawSaturation(); }

// The question's box takes the keyboard: releases made while it shows never reach the window.
void frmMainHost::keyboardTaken() { w.keys.ForgetHeldKeys(); }

// The selector follows without raising its own handler, which would switch samples again. It
// lists the samples in column order, so the shown one is found by position: two samples may
// share a name.
void frmMainHost::sampleShown()
{
    w.ShowSample();
    const QSignalBlocker quiet(w.Combo2);
    w.Combo2->setCurrentIndex(w.st.CurSample - 1); // by position: names may repeat
}

void frmMainHost::strokeDiagramHook() { w.host.DiagramAfterStroke(); }
void frmMainHost::basisChanged() { w.host.DiagramBasisChanged(); }

} // namespace bf
