// Key processing of the counting window: key preview, the repeat-lock timer, Undo, the alarm
// basis, the "%" button and the repaint after each step of the counting engine.
#include "frmMain.h"

#include "counting/Totals.h"
#include "datasheet/SheetState.h"
#include "platform/VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace bf {

namespace {

    // The modifier state as the key handlers take it: 1 Shift, 2 Ctrl, 4 Alt.
    int ShiftState(const QKeyEvent& event)
    {
        const Qt::KeyboardModifiers m = event.modifiers();
        return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
            | (m & Qt::AltModifier ? 4 : 0);
    }

    // The physical key: its hardware code where the platform gives one, else its virtual-key code
    // (tagged so the two kinds never meet).
    quint32 PhysicalKey(const QKeyEvent& event, int code)
    {
        return event.nativeScanCode() != 0 ? event.nativeScanCode() : 0x10000u | quint32(code);
    }

} // namespace

void frmMain::SetUpKeys()
{
    qApp->installEventFilter(&keyPreview_);
    Timer1.setSingleShot(true);
    Timer1.setInterval(CountingEngine::kRepeatLockMs);
    connect(&Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(kReleaseWaitMs);
    connect(&releaseTimer_, &QTimer::timeout, this, &frmMain::FlushWaitingRelease);
    connect(mnuUndo, &QAction::triggered, this, &frmMain::mnuUndo_Click);
    for (int i = 0; i < 3; ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    }
}

// While counting every key is swallowed here: it counts, or does nothing, but never edits a
// box, moves the focus, presses a button or runs a shortcut. In edit mode keys go on to the
// controls; their releases still reach the engine (a released modifier lowers the page).
bool frmMain::PreviewKeyEvent(QKeyEvent* event)
{
    const bool counting = !st.AmendMode;
    if (event->type() == QEvent::ShortcutOverride) {
        // An accepted override keeps the shortcut from running; the key then comes as a press.
        if (counting)
            event->accept();
        return counting;
    }
    if (engineDepth_ > 0)
        return counting; // a key that arrives while a stroke still runs (a nested event loop)
    int code = VirtualKeyCode(*event);
    const quint32 key = PhysicalKey(*event, code);
    if (releaseWaiting_.waiting) {
        if (event->type() == QEvent::KeyPress && key == releaseWaiting_.key
            && event->timestamp() == releaseWaiting_.time) {
            // The waiting release and this press are one auto-repeat of a key still held.
            releaseWaiting_.waiting = false;
            releaseTimer_.stop();
            Form_KeyDown(heldKeys_.value(key, code), ShiftState(*event));
            return counting;
        }
        FlushWaitingRelease(); // a key-up comes before the event that follows it
    }
    if (event->type() == QEvent::KeyPress) {
        if (event->isAutoRepeat() && heldKeys_.contains(key))
            code = heldKeys_.value(key);
        else
            heldKeys_.insert(key, code);
        Form_KeyDown(code, ShiftState(*event));
        return counting;
    }
    // Only the real release of a key whose press the window saw is a key-up: auto-repeat
    // releases, and releases of keys pressed in another window or a box, are ignored.
    if (event->isAutoRepeat())
        return counting;
    if (event->nativeScanCode() != 0 && event->timestamp() != 0) {
        // The X server sends each auto-repeat as a release and a press with one time stamp; on a
        // busy machine Qt may report that release as a real one, and a held Undo key would then
        // take strokes back. The release waits until the next key event or a short while.
        releaseWaiting_ = { key, event->timestamp(), ShiftState(*event), true };
        releaseTimer_.start();
        return counting;
    }
    FinishKeyRelease(key, ShiftState(*event));
    return counting;
}

void frmMain::FlushWaitingRelease()
{
    if (!releaseWaiting_.waiting)
        return;
    if (engineDepth_ > 0) {
        releaseTimer_.start(); // a modal box of a running stroke is up: try again later
        return;
    }
    releaseWaiting_.waiting = false;
    releaseTimer_.stop();
    FinishKeyRelease(releaseWaiting_.key, releaseWaiting_.shift);
}

void frmMain::FinishKeyRelease(quint32 key, int shift)
{
    const auto held = heldKeys_.constFind(key);
    if (held == heldKeys_.constEnd())
        return;
    int code = held.value();
    heldKeys_.erase(held);
    // Two physical keys with one code (left and right Shift): the page modifier is down until
    // the last of them goes up, so the first release is a key-up of no key.
    const bool pageKey = code != 0 && (code == st.Shift1Key || code == st.Shift2Key);
    if (pageKey && std::find(heldKeys_.cbegin(), heldKeys_.cend(), code) != heldKeys_.cend())
        code = 0;
    Form_KeyUp(code, shift);
}

// In edit mode keys count nothing (a released modifier only lowers the page), and the boxes
// being typed in are left alone.
void frmMain::Form_KeyDown(int KeyCode, int Shift)
{
    if (st.AmendMode)
        return engine.Form_KeyDown(KeyCode, Shift);
    RunCounting([&] { engine.Form_KeyDown(KeyCode, Shift); });
}

void frmMain::Form_KeyUp(int KeyCode, int Shift)
{
    alarmBackups.Finish();
    if (st.AmendMode)
        return engine.Form_KeyUp(KeyCode, Shift);
    RunCounting([&] { engine.Form_KeyUp(KeyCode, Shift); });
}

void frmMain::Timer1_Timer()
{
    if (engineDepth_ > 0) {
        timerPending_ = true; // ends the lock once the running stroke is over
        return;
    }
    engine.Timer1_Timer();
}

void frmMain::Undo()
{
    RunCounting([this] { engine.Undo(); });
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
    RunCounting([&] { engine.Option1_Click(Index); });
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
        RunCounting([this] { engine.Command6_MouseDown(); });
}

void frmMain::Command6_MouseUp()
{
    if (st.View.PercentShown)
        RunCounting([this] { engine.Command6_MouseUp(); });
}

void frmMain::Text0_MouseUp() { FocusBackUnlessEditing(); }

void frmMain::Text3_MouseUp() { FocusBackUnlessEditing(); }

void frmMain::Text3_GotFocus() { FocusBack(); }

void frmMain::ReleaseHeldKeys()
{
    if (engineDepth_ > 0) {
        releasePending_ = true;
        return;
    }
    heldKeys_.clear();
    releaseWaiting_.waiting = false;
    releaseTimer_.stop();
    if (!st.Shift1Held && !st.Shift2Held && st.Page == 0 && st.UndoPresses == 0
        && !st.View.PercentShown)
        return;
    RunCounting([this] {
        engine.ReleaseAllHeld();
        if (st.View.PercentShown)
            engine.Command6_MouseUp();
    });
}

void frmMain::RunCounting(const std::function<void()>& step)
{
    if (engineDepth_ > 0) // a step inside a step: the outer one shows the outcome
        return step();
    CountingSnapshot& before = countingBefore_;
    before.sample = st.CurSample;
    before.counts = st.Counts[st.CurSample];
    before.names = st.KeyTable[4];
    ++engineDepth_;
    step();
    --engineDepth_;
    ShowCountingView(before);
    if (timerPending_) {
        timerPending_ = false;
        engine.Timer1_Timer();
    }
    if (releasePending_) {
        releasePending_ = false;
        ReleaseHeldKeys();
    }
}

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
        if (before.names[k] != st.KeyTable[4][k])
            Text1[k]->setText(st.KeyTable[4][k]);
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

void frmMain::SaveKeySave(int mode) { SaveDataFile(mode); }

} // namespace bf
