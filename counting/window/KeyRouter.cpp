// The road of a key: preview, release wait, held keys, and the guard around engine steps.
#include "counting/window/KeyRouter.h"

#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"
#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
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

    bool IsKeyEvent(QEvent::Type t)
    {
        return t == QEvent::ShortcutOverride || t == QEvent::KeyPress || t == QEvent::KeyRelease;
    }

} // namespace

KeyRouter::KeyRouter(CountingWindow& window)
    : w(window)
{
}

void KeyRouter::Install()
{
    qApp->installEventFilter(this);
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(kReleaseWaitMs);
    connect(&releaseTimer_, &QTimer::timeout, this, &KeyRouter::FlushWaitingRelease);
    repeatLockTimer.setSingleShot(true);
    repeatLockTimer.setInterval(CountingEngine::kRepeatLockMs);
    connect(&repeatLockTimer, &QTimer::timeout, this, &KeyRouter::repeatLockEnded);
}

// In edit mode the boxes being typed in are left alone: the step runs outside the guard and
// shows nothing.
void KeyRouter::keyPressed(int KeyCode, int Shift)
{
    if (w.st.AmendMode)
        return w.engine.KeyDown(KeyCode, Shift);
    Run([&] { w.engine.KeyDown(KeyCode, Shift); });
}

void KeyRouter::keyReleased(int KeyCode, int Shift)
{
    w.fileCommands.alarmBackups.Finish();
    if (w.st.AmendMode)
        return w.engine.KeyUp(KeyCode, Shift);
    Run([&] { w.engine.KeyUp(KeyCode, Shift); });
}

// The find window has the counting window disabled while it shows; its Count counts all the same.
void KeyRouter::CountFoundTaxon(int keyIndex)
{
    Run([&] { w.engine.CountFoundTaxon(keyIndex); });
}

void KeyRouter::AcceptKeysFrom(QWidget* window)
{
    if (window && !IsAcceptedWindow(window))
        acceptedWindows_.append(window);
}

bool KeyRouter::IsCountingWindow(const QWidget* window) const { return window == &w; }

bool KeyRouter::IsAcceptedWindow(const QWidget* window) const
{
    return std::any_of(acceptedWindows_.cbegin(), acceptedWindows_.cend(),
        [window](const QPointer<QWidget>& p) { return p && p == window; });
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (IsKeyEvent(t) || t == QEvent::InputMethod) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        QWidget* top = widget->window();
        if (IsCountingWindow(top)) {
            if (t == QEvent::InputMethod) // typed text never lands in a box while counting
                return !w.isEnabled() || !w.st.AmendMode;
            return CountKeyEvent(static_cast<QKeyEvent*>(event), true);
        }
        if (t == QEvent::InputMethod || !IsAcceptedWindow(top))
            return false;
        // A key a control of that window leaves alone goes on to its parents: it counted once.
        if (event == routed_ && t == routedType_ && routedAt_ && widget != routedAt_
            && widget->isAncestorOf(routedAt_))
            return false;
        routed_ = event;
        routedType_ = t;
        routedAt_ = widget;
        return CountKeyEvent(static_cast<QKeyEvent*>(event), false);
    }
    return WatchKeyboardOwner(watched, event);
}

// The counting window or a window whose keys count lost the keyboard, or a popup took it.
bool KeyRouter::WatchKeyboardOwner(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (watched == &w
            || (watched->isWidgetType() && IsAcceptedWindow(static_cast<QWidget*>(watched))))
            ReleaseHeldKeys();
        return false;
    case QEvent::Show: {
        // A popup (the sample list, a menu) takes the keyboard without deactivating the window:
        // the releases made while it shows go to it.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget != &w && widget->windowType() == Qt::Popup)
            ReleaseHeldKeys();
        return false;
    }
    case QEvent::EnabledChange:
        if (watched == &w && !w.isEnabled())
            ReleaseHeldKeys();
        return false;
    default:
        return false;
    }
}

// While counting every key of the counting window is swallowed here: it counts, or does
// nothing, but never edits a box, moves the focus, presses a button or runs a shortcut. In edit
// mode keys go on to the controls; their releases still reach the engine (a released modifier
// lowers the page). While the counting window is disabled (a dialog has it) no key reaches the
// engine from anywhere, and none of its own controls gets one.
bool KeyRouter::CountKeyEvent(QKeyEvent* event, bool fromCountingWindow)
{
    if (!w.isEnabled()) {
        if (fromCountingWindow && event->type() == QEvent::ShortcutOverride)
            event->accept();
        return fromCountingWindow;
    }
    const bool swallow = fromCountingWindow && !w.st.AmendMode;
    if (event->type() == QEvent::ShortcutOverride) {
        // An accepted override keeps the shortcut from running; the key then comes as a press.
        if (swallow)
            event->accept();
        return swallow;
    }
    if (Busy())
        return swallow; // a key that arrives while a stroke still runs (a nested event loop)
    int code = VirtualKeyCode(*event);
    const quint32 key = PhysicalKey(*event, code);
    if (releaseWaiting_.waiting) {
        if (event->type() == QEvent::KeyPress && key == releaseWaiting_.key
            && event->timestamp() == releaseWaiting_.time) {
            // The waiting release and this press are one auto-repeat of a key still held.
            releaseWaiting_.waiting = false;
            releaseTimer_.stop();
            keyPressed(heldKeys_.value(key, code), ShiftState(*event));
            return swallow;
        }
        FlushWaitingRelease(); // a key-up comes before the event that follows it
    }
    if (event->type() == QEvent::KeyPress) {
        if (event->isAutoRepeat() && heldKeys_.contains(key))
            code = heldKeys_.value(key);
        else
            heldKeys_.insert(key, code);
        const int64_t before = w.st.View.Total[0];
        keyPressed(code, ShiftState(*event));
        // A key of another window that counted brings the counting window to the front.
        if (!fromCountingWindow && w.st.View.Total[0] > before) {
            w.show();
            w.raise();
            w.activateWindow();
        }
        return swallow;
    }
    // Only the real release of a key whose press the road saw is a key-up: auto-repeat
    // releases, and releases of keys pressed in another window, are ignored.
    if (event->isAutoRepeat())
        return swallow;
    if (event->nativeScanCode() != 0 && event->timestamp() != 0) {
        // The X server sends each auto-repeat as a release and a press with one time stamp; on a
        // busy machine Qt may report that release as a real one, and a held Undo key would then
        // take strokes back. The release waits until the next key event or a short while.
        releaseWaiting_ = { key, event->timestamp(), ShiftState(*event), true };
        releaseTimer_.start();
        return swallow;
    }
    FinishKeyRelease(key, ShiftState(*event));
    return swallow;
}

void KeyRouter::FlushWaitingRelease()
{
    if (!releaseWaiting_.waiting)
        return;
    if (Busy()) {
        releaseTimer_.start(); // a modal box of a running stroke is up: try again later
        return;
    }
    releaseWaiting_.waiting = false;
    releaseTimer_.stop();
    FinishKeyRelease(releaseWaiting_.key, releaseWaiting_.shift);
}

void KeyRouter::FinishKeyRelease(quint32 key, int shift)
{
    const auto held = heldKeys_.constFind(key);
    if (held == heldKeys_.constEnd())
        return;
    int code = held.value();
    heldKeys_.erase(held);
    // Two physical keys with one code (left and right Shift): the page modifier is down until
    // the last of them goes up, so the first release is a key-up of no key.
    const bool pageKey = code != 0 && (code == w.st.Shift1Key || code == w.st.Shift2Key);
    if (pageKey && std::find(heldKeys_.cbegin(), heldKeys_.cend(), code) != heldKeys_.cend())
        code = 0;
    keyReleased(code, shift);
}

void KeyRouter::ForgetHeldKeys()
{
    heldKeys_.clear();
    releaseWaiting_.waiting = false;
    releaseTimer_.stop();
}

void KeyRouter::ReleaseHeldKeys()
{
    if (Busy()) {
        releaseWaitingForStep_ = true;
        return;
    }
    ForgetHeldKeys();
    const SheetState& st = w.st;
    if (!st.Shift1Held && !st.Shift2Held && st.Page == 0 && st.UndoPresses == 0
        && !st.View.PercentShown)
        return;
    Run([this] {
        w.engine.ReleaseAllHeld();
        if (w.st.View.PercentShown)
            w.engine.PercentViewOff();
    });
}

void KeyRouter::repeatLockEnded()
{
    if (Busy()) {
        timerWaiting_ = true; // ends the lock once the running stroke is over
        return;
    }
    w.engine.RepeatLockEnded();
}

void KeyRouter::Run(const std::function<void()>& step)
{
    if (Busy()) // a step inside a step: the outer one shows the outcome
        return step();
    before_.sample = w.st.CurSample;
    before_.counts = w.st.Counts[w.st.CurSample];
    before_.names = w.st.KeyTable[kNameField];
    ++depth_;
    step();
    --depth_;
    // Only the boxes of taxa whose count or name the step changed are written, so a stroke
    // costs the same on any sheet; the rest of the view (totals, bold, highlight, tab, commands
    // and the "%" view) is painted from st.View.
    w.board.ShowChangedTaxa(before_);
    w.ShowView();
    if (timerWaiting_) {
        timerWaiting_ = false;
        w.engine.RepeatLockEnded();
    }
    if (releaseWaitingForStep_) {
        releaseWaitingForStep_ = false;
        ReleaseHeldKeys();
    }
}

} // namespace bf
