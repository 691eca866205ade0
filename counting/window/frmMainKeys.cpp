// Key processing of the counting window: the entries of the key road, the repeat-lock timer,
// Undo, the alarm basis, the "%" button and the repaint after each step of the counting engine.
#include "frmMain.h"

#include "counting/Totals.h"
#include "datasheet/SheetState.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace bf {

void frmMain::SetUpKeys()
{
    keys.Install();
    Timer1.setSingleShot(true);
    Timer1.setInterval(CountingEngine::kRepeatLockMs);
    connect(&Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    connect(mnuUndo, &QAction::triggered, this, &frmMain::mnuUndo_Click);
    for (int i = 0; i < 3; ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    }
}

void frmMain::AcceptKeysFrom(QWidget* window) { keys.AcceptKeysFrom(window); }

// The find window has this window disabled while it shows; its Count counts all the same.
void frmMain::CountFoundTaxon(int keyIndex)
{
    keys.Run([&] { engine.CountFoundTaxon(keyIndex); });
}

// In edit mode keys count nothing (a released modifier only lowers the page), and the boxes
// being typed in are left alone.
void frmMain::Form_KeyDown(int KeyCode, int Shift)
{
    if (st.AmendMode)
        return engine.Form_KeyDown(KeyCode, Shift);
    keys.Run([&] { engine.Form_KeyDown(KeyCode, Shift); });
}

void frmMain::Form_KeyUp(int KeyCode, int Shift)
{
    alarmBackups.Finish();
    if (st.AmendMode)
        return engine.Form_KeyUp(KeyCode, Shift);
    keys.Run([&] { engine.Form_KeyUp(KeyCode, Shift); });
}

void frmMain::Timer1_Timer() { keys.TimerFired(); }

void frmMain::Undo()
{
    keys.Run([this] { engine.Undo(); });
}

void frmMain::mnuUndo_Click() { Undo(); }

void frmMain::Option1_Click(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    if (!Option1[Index]->isChecked()) {
        const QSignalBlocker quiet(Option1[Index]);
        Option1[Index]->setChecked(true);
    }
    keys.Run([&] { engine.Option1_Click(Index); });
    ShowBasisMarks();
}

void frmMain::ShowBasisMarks()
{
    for (int k = 1; k <= kTaxa; ++k) {
        const bool marked = IsBasisMarked(st, k);
        if (Text1[k]->font().underline() == marked)
            continue;
        QFont f = Text1[k]->font();
        f.setUnderline(marked);
        Text1[k]->setFont(f);
    }
}

void frmMain::Command6_MouseDown()
{
    if (!st.View.PercentShown)
        keys.Run([this] { engine.Command6_MouseDown(); });
}

void frmMain::Command6_MouseUp()
{
    if (st.View.PercentShown)
        keys.Run([this] { engine.Command6_MouseUp(); });
}

void frmMain::Text0_MouseUp() { FocusBackUnlessEditing(); }

void frmMain::Text3_MouseUp() { FocusBackUnlessEditing(); }

void frmMain::Text3_GotFocus() { FocusBack(); }

void frmMain::ReleaseHeldKeys() { keys.ReleaseHeldKeys(); }

// Only the boxes of taxa whose count or name the step changed are written, so a stroke costs
// the same on any sheet; the rest of the view (totals, bold, highlight, tab, commands and the
// "%" view) is painted from st.View.
void frmMain::ShowCountingView(const CountingSnapshot& before)
{
    const auto& counts = st.Counts[st.CurSample];
    const bool allCounts = before.sample != st.CurSample;
    for (int k = 1; k <= kTaxa; ++k) {
        if (!st.View.PercentShown && (allCounts || before.counts[k] != counts[k]))
            Text2[k]->setText(QString::number(counts[k]));
        if (before.names[k] != st.KeyTable[kNameField][k])
            Text1[k]->setText(st.KeyTable[kNameField][k]);
    }
    ShowView();
}

void frmMain::ShowCommandStates()
{
    const CountingView& v = st.View;
    Command5[0]->setEnabled(v.SaveEnabled);
    mnuSave->setEnabled(v.SaveEnabled);
    Command5[1]->setEnabled(v.NextButtonEnabled);
    mnuNext->setEnabled(v.NextMenuEnabled);
    Command2[0]->setEnabled(v.ResetEnabled);
    mnuReset->setEnabled(v.ResetEnabled);
    mnuSaveHistory->setEnabled(v.SaveHistoryEnabled);
    mnuNew->setEnabled(v.NewEnabled);
    mnuUndo->setEnabled(v.UndoEnabled);
}

} // namespace bf
