// The one road of a key into the counting engine: the application-wide key preview, the release
// wait, held keys and the guard that keeps one engine step from running inside another.
#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

namespace bf {

class CountingWindow;

// What an engine step may change, taken before it runs, so that only the boxes it touched are
// written afterwards.
struct CountingSnapshot {
    int sample = 0;
    std::array<int32_t, 136> counts {};
    std::array<QString, 136> names {};
};

// Owned by the counting window. Every key event of the counting window (while it is enabled)
// and of the windows registered with AcceptKeysFrom comes here first, before any control:
// it is turned into a virtual-key code, paired with its press by the physical key, and handed
// to keyPressed / keyReleased, which run the engine step through Run().
class KeyRouter : public QObject {
public:
    explicit KeyRouter(CountingWindow& window);

    // Installs the application-wide filter and the repeat-lock timer; the counting window's
    // last step of construction.
    void Install();

    // Key codes are virtual-key codes, Shift the modifier state (1 Shift, 2 Ctrl, 4 Alt). In
    // edit mode keys count nothing (a released modifier only lowers the page).
    void keyPressed(int KeyCode, int Shift);
    void keyReleased(int KeyCode, int Shift);
    // The find window's "Count": one stroke of taxon keyIndex on its own page through the
    // count step (never through a key code); nothing in edit mode or while "%" is held.
    void CountFoundTaxon(int keyIndex);

    QTimer repeatLockTimer; // key debounce: the engine starts and stops it

    // Keys typed into `window` (a top-level window) count as if typed into the counting
    // window; they still go on to the window's own controls. Their releases are key-ups, and
    // the window taking or losing the keyboard ends held keys like the counting window's.
    void AcceptKeysFrom(QWidget* window);

    // One key event (press, release, shortcut override) on the road. True when it must go no
    // further: every key of the counting window while it counts, and every key while the
    // counting window is disabled (then it counts nothing). Keys of other windows are never
    // swallowed.
    bool CountKeyEvent(QKeyEvent* event, bool fromCountingWindow);

    // Runs an engine step and then shows what it changed. A step asked for while another runs
    // (from a nested event loop of a modal box) runs inside it and the outer step shows it.
    void Run(const std::function<void()>& step);
    bool Busy() const { return depth_ > 0; }

    // The repeat-lock timer fired: the lock ends now, or once the running step is over.
    void repeatLockEnded();
    // Another window, a popup or a modal box took the keyboard (or the mouse from the "%"
    // button): held modifiers, a held Undo key and the "%" view end without their releases,
    // now or once the running step is over.
    void ReleaseHeldKeys();
    // A question of the engine took the keyboard in the middle of a stroke: the engine ends
    // the held state itself; the presses seen so far will never be released here.
    void ForgetHeldKeys();
    // A waiting hardware release becomes a key-up (the next key event or kReleaseWaitMs).
    void FlushWaitingRelease();

    // A hardware key release waits for the next key event or this long, so that an
    // auto-repeat reported as a release and a press is never taken for a real key-up.
    static constexpr int kReleaseWaitMs = 40;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsCountingWindow(const QWidget* window) const;
    bool IsAcceptedWindow(const QWidget* window) const;
    bool WatchKeyboardOwner(QObject* watched, QEvent* event);
    void FinishKeyRelease(quint32 key, int shift);

    CountingWindow& w;
    QVector<QPointer<QWidget>> acceptedWindows_;
    // The last key event taken from a registered window, and where: Qt hands a key that a
    // control leaves alone on to its parents, and the road must take it once.
    const QEvent* routed_ = nullptr;
    QEvent::Type routedType_ = QEvent::None;
    QPointer<QWidget> routedAt_;
    QHash<quint32, int> heldKeys_; // physical key -> virtual-key code given at its press
    struct WaitingRelease {
        quint32 key = 0;
        ulong time = 0;
        int shift = 0;
        bool waiting = false;
    };
    WaitingRelease releaseWaiting_; // a hardware key release not yet taken as a key-up
    QTimer releaseTimer_;
    CountingSnapshot before_;
    int depth_ = 0; // > 0 while an engine step runs (a modal box may be up)
    // What waits for the running step to end.
    bool timerWaiting_ = false;
    bool releaseWaitingForStep_ = false;
};

} // namespace bf
