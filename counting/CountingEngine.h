// The counting engine: key routing, pages, repeat lock, count step, undo, alarm and "%" view.
#pragma once

#include "counting/CountingHost.h"
#include "datasheet/SheetState.h"

namespace bf {

// Works on the sheet state alone; everything that needs the window goes through the host.
// The counting window forwards its key events, its 70 ms timer, the Undo command, the
// "Set alarm" options and the "%" button here, then repaints from SheetState::View.
class CountingEngine {
public:
    static constexpr int kRepeatLockMs = 70; // interval of Timer1
    static inline const QString kOutOfDateText = QStringLiteral(
        "The datasheet that you are trying to modify is not the latest one. Do you continue?");
    static inline const QString kOutOfDateTitle = QStringLiteral("Warning!!");

    CountingEngine(SheetState& st, CountingHost& host);

    // Key events of the counting window. Auto-repeated key-downs come here too; repeated
    // key-ups must not (only the real release of a key is a key-up).
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyUp(int keyCode, int shift);
    // The central key controller; the find and diagram windows call it as well.
    void ProcessKey(int keyCode, int shift);
    // Timer1 fired: the repeat lock ends.
    void Timer1_Timer();
    // Another window or a modal box took the keyboard: held page modifiers and a held Undo key
    // end without their releases (no Undo runs), so no later stroke counts on the wrong page
    // or backwards.
    void ReleaseAllHeld();

    // Turns an accepted key into a stroke: count step, undo entry, history, bold, highlight.
    void CountKey(int keyCode, int shift);
    // The find window's "Count": one specimen of key index k counted on its page as its key
    // would count it, from the key index itself (never through a key code). Counts nothing in
    // edit mode or while the "%" view is held.
    void CountTaxon(int keyIndex);
    // The count step for a key text ("07", "135"; empty names no taxon).
    void Text0_Change(const QString& keyText);

    // Takes back the newest stroke. Returns true when it switched CurSample to the stroke's
    // sample (the host has then been told through sampleShown()).
    bool Undo();

    // A "Set alarm" option (0 all taxa, 1 Subtotal-1, 2 Subtotal-2) was selected.
    void Option1_Click(int index);
    // The "%" button pressed and released.
    void Command6_MouseDown();
    void Command6_MouseUp();

    // Records a history entry: the window's history box first, then the log.
    void RecordHistory(const QString& text);

private:
    bool IsPageModifier(int keyCode) const;
    void UseBuiltInModifiers();
    void PressModifier(int keyCode);
    bool RepeatLocked(int keyCode);
    bool LookupAccepts(int keyCode) const;
    void EnableAfterCounterKey(int keyCode);
    bool OutOfDateRefused(int keyCode, bool& answeredYes);
    void AlarmAndSound();
    void PushUndo(int sample, int signedKey);
    void PopUndo();
    void RecordStroke(int keyIndex); // history entry, bold and highlight of a counted stroke
    void Highlight(int keyIndex, uint32_t colour);
    void ShowTab(int tab);
    void SwitchToSample(int sample);

    SheetState& st;
    CountingHost& host;
};

} // namespace bf
