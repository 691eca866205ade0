// What the counting engine tells the counting window, and the two file commands it asks of it.
#pragma once

#include "datasheet/SheetWriter.h"

#include <QString>

namespace bf {

// The counting window (CountingWindow) implements this; tests implement it with a recorder. The
// clock, sounds, the beep and questions come from CountingServices instead; what the other
// windows hear (a counted stroke, a new basis) is announced on the SheetNotifier. Every call is
// made on the window thread from inside a key, mouse or timer event, and must not re-enter the
// engine.
class CountingHost {
public:
    virtual ~CountingHost() = default;

    // The Save key: saves the data sheet in `mode` (SaveMode::SheetUnstamped when nothing
    // changed since opening, else SaveMode::Sheet).
    virtual void saveSheet(SaveMode mode) = 0;
    // Writes the automatic backup; reports or swallows its own failures.
    virtual void writeBackup() = 0;

    // The 70 ms repeat-lock timer: start (or restart) it, stop it. The window calls
    // CountingEngine::RepeatLockEnded when it fires.
    virtual void startRepeatLock() = 0;
    virtual void stopRepeatLock() = 0;

    // A history entry was recorded in the log: show it in the history drop-down and the history
    // box.
    virtual void historyAppended(const QString& text) = 0;
    // The all-taxa total changed: clear the saturation picture when it is 0, else redraw it.
    virtual void redrawSaturation() { }
    // Dates(CurSample, 2) was stamped: show it in the count start date line.
    virtual void countStartStamped() { }
    // Empty the focus sink (focusSinkBox).
    virtual void clearFocusSink() { }
    // Give the focus back to the focus sink (focusSinkBox).
    virtual void focusSink() { }
    // A question or a message took the keyboard in the middle of a stroke or an Undo: the keys
    // held now are released where the window cannot see it. The engine has ended their held
    // state itself.
    virtual void keyboardTaken() { }
    // Undo moved to another sample: show CurSample whole (name box, selector, serial label,
    // count boxes, note, parameters and dates) without touching SampleJustChanged.
    virtual void sampleShown() { }
};

} // namespace bf
