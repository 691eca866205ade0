// The counting engine: key routing, pages, repeat lock, count step, undo, alarm and "%" view.
#pragma once

#include "counting/CountingHost.h"
#include "counting/CountingServices.h"
#include "counting/Totals.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetState.h"

namespace bf {

// Works on the sheet state alone; the clock, sounds and questions come from the services, what
// the window must show in the middle of a step goes to the host as a notice, and a counted
// stroke and a new basis are announced to every window on the notifier. The counting
// window's key router forwards key events, the 70 ms timer, the Undo command, the "Set alarm"
// options and the "%" button here, then repaints from SheetState::View.
class CountingEngine {
public:
    // interval of repeatLockTimer, the only place it is set
    static constexpr int kRepeatLockMs = 70;
    static constexpr int kAlarmStep = 100; // the alarm rings at every multiple of this total
    static inline const QString kOutOfDateText = QStringLiteral(
        "The datasheet that you are trying to modify is not the latest one. Do you continue?");
    static inline const QString kOutOfDateTitle = QStringLiteral("Warning!!");
    static inline const QString kCountLimitTitle = QStringLiteral("Error");

    CountingEngine(
        SheetState& st, CountingServices& services, CountingHost& host, SheetNotifier& sheetEvents);

    // Key events of the counting window. Auto-repeated key-downs come here too; repeated
    // key-ups must not (only the real release of a key is a key-up).
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    // The central key controller: every key that counts comes here, also the keys typed into
    // the diagram window. A question asked in the middle of the stroke took the keyboard: held
    // modifiers and a held Undo key end once the stroke is over.
    void ProcessKey(int keyCode, int shift);
    // The find window's "Count": one stroke of taxon `keyIndex` (1..135) on its own page, through
    // the same steps as a key that counts it, but without a key code (the taxon's key may be
    // unbound, shared or mapped elsewhere). Counts nothing in edit mode or while "%" is held.
    void CountFoundTaxon(int keyIndex);
    // repeatLockTimer fired: the repeat lock ends.
    void RepeatLockEnded();
    // Another window or a modal box took the keyboard: held page modifiers and a held Undo key
    // end without their releases (no Undo runs), so no later stroke counts on the wrong page
    // or backwards.
    void ReleaseAllHeld();

    // Turns an accepted key into a stroke: count step, undo entry, history, bold, highlight.
    void CountKey(int keyCode, int shift);
    // The count step: one stroke on taxon `keyIndex` (1..135) of the shown sample, forwards or
    // backwards, then the totals.
    void CountStep(int keyIndex);

    // Takes back the newest stroke. Returns true when it switched CurSample to the stroke's
    // sample (the host has then been told through sampleShown()).
    bool Undo();

    // A "Set alarm" option (0 all taxa, 1 Subtotal-1, 2 Subtotal-2) was selected.
    void ChooseBasis(int index);
    // The "%" button pressed and released.
    void PercentViewOn();
    void PercentViewOff();

    // Records a history entry: the window's history box first, then the log.
    void RecordHistory(const QString& text);
    // UpdateTotals(CurSample) and, when a total changed, TotalsChanged.
    void RecountTotals(TotalsCause cause);

private:
    // What ProcessKey and CountFoundTaxon hand on to the stroke proper.
    struct Stroke {
        int code = 0; // the key code; 0 for a found taxon
        int keyIndex = 0; // the found taxon, 0 when the key code decides
        bool modifier = false; // a page modifier
        bool undoKey = false;
    };
    Stroke KeyStroke(int keyCode) const;
    void CountStroke(const Stroke& stroke, int shift);
    void CountIndex(const Stroke& stroke, int keyIndex);
    void EndKeysTakenByQuestion();
    bool StrokeStaysInRange(const Stroke& stroke);
    bool CountStaysInRange(int sample, int keyIndex, int step);
    bool IsPageModifier(int keyCode) const;
    void UseBuiltInModifiers();
    void PressModifier(int keyCode);
    bool RepeatLocked(int keyCode);
    bool LookupAccepts(int keyCode) const;
    void EnableAfterCounterKey(const Stroke& stroke);
    bool OutOfDateRefused(const Stroke& stroke, bool& answeredYes);
    void AlarmAndSound();
    void PushUndo(int sample, int signedKey);
    void PopUndo();
    void Highlight(int keyIndex, uint32_t colour);
    void ShowTab(int tab);
    void SwitchToSample(int sample);

    SheetState& st;
    CountingServices& services;
    CountingHost& host;
    SheetNotifier& sheetEvents;
    // the running stroke asked the out-of-date question or said a count is at its limit
    bool questionAsked_ = false;
};

} // namespace bf
