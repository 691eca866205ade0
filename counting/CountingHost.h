// What the counting engine needs from the counting window: questions, sounds, files, redraws.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace bf {

// The counting window (frmMain) implements this; tests implement it with a recorder. Every call
// is made on the window thread from inside a key, mouse or timer event, and must not re-enter
// the engine.
class CountingHost {
public:
    virtual ~CountingHost() = default;

    // Local time; history entries and the count start stamp take it from here.
    virtual QDateTime now() = 0;
    // A modal Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    virtual void beep() = 0;
    // Plays a WAV buffer without waiting; a new sound cuts the old one.
    virtual void playSound(const QByteArray& wav) = 0;

    // Saves the data sheet (mode 99 when nothing changed since opening, else 0).
    virtual void saveSheet(int mode) = 0;
    // Writes the automatic backup; reports or swallows its own failures.
    virtual void writeBackup() = 0;

    // The 70 ms repeat-lock timer: start (or restart) it, stop it. The window calls
    // CountingEngine::Timer1_Timer when it fires.
    virtual void startTimer1() = 0;
    virtual void stopTimer1() = 0;

    // A history entry was recorded in the log: show it in the history drop-down and the history
    // box.
    virtual void historyAppended(const QString& text) = 0;
    // The all-taxa total changed: clear the saturation picture when it is 0, else redraw it.
    virtual void redrawSaturation() { }
    // Dates(CurSample, 2) was stamped: show it in the count start date line.
    virtual void countStartStamped() { }
    // Empty the focus sink Text99.
    virtual void clearFocusSink() { }
    // Give the focus back to the focus sink Text99.
    virtual void focusSink() { }
    // Show this tab (0..2) of the taxon pages; the engine also keeps it in View.Tab.
    virtual void showTab(int /*tab*/) { }
    // Enable the counting window (a stroke reached it).
    virtual void enableWindow() { }
    // Undo moved to another sample: show CurSample whole (name box, selector, serial label,
    // count boxes, note, parameters and dates) without touching SampleJustChanged.
    virtual void sampleShown() { }
    // After a stroke while the diagram window is open: recompute and redraw the diagram and
    // close a shown dendrogram.
    virtual void strokeDiagramHook() { }
    // A new alarm and percentage basis was chosen: bring the diagram (and a shown dendrogram)
    // up to date on it.
    virtual void basisChanged() { }
};

} // namespace bf
