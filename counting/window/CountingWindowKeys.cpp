// Key processing of the counting window: the entries of the key road, the repeat-lock timer,
// Undo, the alarm basis, the "%" button and the repaint after each step of the counting engine.
#include "CountingWindow.h"

#include "counting/Totals.h"
#include "datasheet/SheetState.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace bf {

void CountingWindow::SetUpKeys()
{
    keys.Install();
    repeatLockTimer.setSingleShot(true);
    repeatLockTimer.setInterval(CountingEngine::kRepeatLockMs);
    connect(&repeatLockTimer, &QTimer::timeout, this, &CountingWindow::repeatLockEnded);
    connect(undoAction, &QAction::triggered, this, &CountingWindow::onUndoTriggered);
    for (int i = 0; i < 3; ++i) {
        connect(basisOptions[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                basisChosen(i);
        });
    }
}

void CountingWindow::AcceptKeysFrom(QWidget* window) { keys.AcceptKeysFrom(window); }

// The find window has this window disabled while it shows; its Count counts all the same.
void CountingWindow::CountFoundTaxon(int keyIndex)
{
    keys.Run([&] { engine.CountFoundTaxon(keyIndex); });
}

// In edit mode keys count nothing (a released modifier only lowers the page), and the boxes
// being typed in are left alone.
void CountingWindow::keyPressed(int KeyCode, int Shift)
{
    if (st.AmendMode)
        return engine.KeyDown(KeyCode, Shift);
    keys.Run([&] { engine.KeyDown(KeyCode, Shift); });
}

void CountingWindow::keyReleased(int KeyCode, int Shift)
{
    fileCommands.alarmBackups.Finish();
    if (st.AmendMode)
        return engine.KeyUp(KeyCode, Shift);
    keys.Run([&] { engine.KeyUp(KeyCode, Shift); });
}

void CountingWindow::repeatLockEnded() { keys.TimerFired(); }

void CountingWindow::Undo()
{
    keys.Run([this] { engine.Undo(); });
}

void CountingWindow::onUndoTriggered() { Undo(); }

void CountingWindow::basisChosen(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    if (!basisOptions[Index]->isChecked()) {
        const QSignalBlocker quiet(basisOptions[Index]);
        basisOptions[Index]->setChecked(true);
    }
    keys.Run([&] { engine.ChooseBasis(Index); });
    board.ShowBasisMarks();
}

void CountingWindow::percentButtonPressed()
{
    if (!st.View.PercentShown)
        keys.Run([this] { engine.PercentViewOn(); });
}

void CountingWindow::percentButtonReleased()
{
    if (st.View.PercentShown)
        keys.Run([this] { engine.PercentViewOff(); });
}

void CountingWindow::totalBoxReleased() { FocusBackUnlessEditing(); }

void CountingWindow::totalBoxFocused() { FocusBack(); }

void CountingWindow::ReleaseHeldKeys() { keys.ReleaseHeldKeys(); }

// Only the boxes of taxa whose count or name the step changed are written, so a stroke costs
// the same on any sheet; the rest of the view (totals, bold, highlight, tab, commands and the
// "%" view) is painted from st.View.
void CountingWindow::ShowCountingView(const CountingSnapshot& before)
{
    board.ShowChangedTaxa(before);
    ShowView();
}

// Each command from its own flag; edit mode keeps Save, Reset, Undo and New off, whatever the
// flags hold, and "Resume" gives them back as the flags stand then.
void CountingWindow::ShowCommandStates()
{
    const CountingView& v = st.View;
    const bool counting = !st.AmendMode;
    saveButton->setEnabled(counting && v.SaveButtonEnabled);
    saveAction->setEnabled(counting && v.SaveMenuEnabled);
    nextSampleButton->setEnabled(v.NextButtonEnabled);
    nextSampleAction->setEnabled(v.NextMenuEnabled);
    resetButton->setEnabled(counting && v.ResetButtonEnabled);
    resetAction->setEnabled(counting && v.ResetMenuEnabled);
    saveHistoryAction->setEnabled(v.SaveHistoryEnabled);
    newSheetAction->setEnabled(counting && v.NewEnabled);
    undoAction->setEnabled(counting && v.UndoEnabled);
}

} // namespace bf
