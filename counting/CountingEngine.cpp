// The counting engine: key routing, pages, repeat lock, count step, undo, alarm and "%" view.
#include "counting/CountingEngine.h"

#include "counting/KeyMap.h"
#include "counting/PercentView.h"
#include "counting/Totals.h"
#include "datasheet/History.h"
#include "datasheet/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace bf {

CountingEngine::CountingEngine(SheetState& state, CountingHost& h)
    : st(state)
    , host(h)
{
}

// A key without a code binds nothing, also when a settings record holds 0 for a modifier.
bool CountingEngine::IsPageModifier(int keyCode) const
{
    return keyCode != 0 && (keyCode == st.Shift1Key || keyCode == st.Shift2Key);
}

// While the key settings are unusable the built-in modifiers apply from the very first stroke,
// so that the lookup below already knows them.
void CountingEngine::UseBuiltInModifiers()
{
    if (st.KeySettingOK)
        return;
    st.Shift1Key = kBuiltInShift1;
    st.Shift2Key = kBuiltInShift2;
    st.UndoKey = kBuiltInUndo;
}

void CountingEngine::Form_KeyDown(int keyCode, int shift)
{
    if (!st.AmendMode)
        ProcessKey(keyCode, shift);
}

void CountingEngine::PressModifier(int k)
{
    int rise = 0;
    if (k == st.Shift1Key && st.Shift2Held)
        ++rise;
    if (k == st.Shift2Key && st.Shift1Held)
        ++rise;
    if (k == st.Shift2Key && !st.Shift2Held)
        ++rise;
    if (k == st.Shift1Key && !st.Shift1Held)
        ++rise;
    st.Page = int16_t(std::min(st.Page + rise, 2));
    if (k == st.Shift1Key)
        st.Shift1Held = true;
    if (k == st.Shift2Key)
        st.Shift2Held = true;
}

// True when the stroke is a repeat of the same key within the lock and must be dropped.
bool CountingEngine::RepeatLocked(int k)
{
    if (k == st.LastCountKey && st.KeyIsDown != 0)
        return true;
    if (!IsPageModifier(k)) {
        st.LastCountKey = int16_t(k);
        host.startTimer1();
        st.KeyIsDown = 1;
    }
    return false;
}

bool CountingEngine::LookupAccepts(int k) const
{
    if (!st.CountingOn)
        return false;
    if (!st.KeySettingOK)
        return k == kBuiltInShift1 || k == kBuiltInShift2 || k == kBuiltInUndo
            || BuiltInKeyIndex(k) != 0;
    for (int r = 1; r <= 49; ++r)
        if (BoundKeyCode(st, r) == k)
            return true;
    return false;
}

void CountingEngine::ShowTab(int tab)
{
    st.View.Tab = tab;
    host.showTab(tab);
}

void CountingEngine::EnableAfterCounterKey(int k)
{
    if (k == st.UndoKey || IsPageModifier(k) || st.AmendMode)
        return;
    st.View.ResetEnabled = true;
    st.View.SaveEnabled = true;
    st.View.SaveHistoryEnabled = true;
}

// The question before counting into a sample that is not the newest. True when the stroke
// must end uncounted.
bool CountingEngine::OutOfDateRefused(int k, bool& answeredYes)
{
    if (Val(st.SampleHead[st.CurSample][1]) == st.NumSamples || !st.SampleJustChanged
        || IsPageModifier(k))
        return false;
    if (st.SoundOn)
        host.playSound(st.SndError);
    else
        host.beep();
    if (!host.askYesNo(kOutOfDateText, kOutOfDateTitle)) {
        st.SampleJustChanged = true;
        return true;
    }
    st.SampleJustChanged = false;
    answeredYes = true;
    return false;
}

void CountingEngine::ProcessKey(int k, int shift)
{
    UseBuiltInModifiers();
    if (IsPageModifier(k))
        PressModifier(k);
    if (RepeatLocked(k)) {
        st.LastCountKey = int16_t(k);
        return;
    }
    host.enableWindow();
    if (BoundKeyCode(st, 50) == k)
        host.saveSheet(st.NotModified ? 99 : 0);
    if (!LookupAccepts(k))
        return;

    st.NoCountSinceOpen = false;
    st.View.NextMenuEnabled = false;
    if (!st.AmendMode && (st.Page == 1 || st.Page == 2))
        ShowTab(st.Page);
    EnableAfterCounterKey(k);
    if (k != st.UndoKey && !IsPageModifier(k) && st.UndoPresses > 0) {
        st.ReverseKey = true;
        ++st.UndoPresses;
    } else {
        st.ReverseKey = false;
    }

    bool answeredYes = false;
    if (k == st.UndoKey || st.AmendMode) {
        host.clearFocusSink();
    } else {
        st.NotModified = false;
        st.View.NewEnabled = true;
        st.View.UndoEnabled = true;
        if (k != 0) {
            if (OutOfDateRefused(k, answeredYes))
                return;
            CountKey(k, shift);
            if (!IsPageModifier(k)) {
                AlarmAndSound();
                st.SampleJustChanged = false;
            }
        }
    }

    if (k == st.UndoKey && st.UndoPresses == 0)
        st.UndoPresses = 1;
    if (answeredYes) {
        st.Page = 0;
        ShowTab(0);
        st.Shift1Held = false;
        st.Shift2Held = false;
    }
    if (st.DiagramOpen && !IsPageModifier(k) && k != 0)
        host.strokeDiagramHook();
}

// The alarm rings when a stroke leaves the chosen total on a non-zero multiple of 100 while
// armed; it is armed again one below a multiple of 100 and by every backward stroke.
void CountingEngine::AlarmAndSound()
{
    const int64_t x = st.View.Total[std::clamp(st.AlarmBasis, 0, 2)];
    bool due = false;
    if (x != 0) {
        if (x % 100 == 0)
            due = true;
        else if ((x + 1) % 100 == 0)
            st.AlarmArmed = true;
    }
    if (!st.SoundOn)
        return;
    if (due && st.AlarmArmed) {
        host.playSound(st.SndAlarm);
        st.AlarmArmed = false;
        host.writeBackup();
    } else if (st.ReverseKey) {
        host.playSound(st.SndUndo);
        st.AlarmArmed = true;
    } else {
        host.playSound(st.Page == 0 ? st.SndKey1 : st.Page == 1 ? st.SndKey2 : st.SndKey3);
    }
}

void CountingEngine::Form_KeyUp(int k, int /*shift*/)
{
    if (IsPageModifier(k))
        st.Page = int16_t(std::max(st.Page - 1, 0));
    if (k == st.Shift1Key)
        st.Shift1Held = false;
    if (k == st.Shift2Key)
        st.Shift2Held = false;
    if (!st.AmendMode && (st.Page == 0 || st.Page == 1))
        ShowTab(st.Page);
    if (st.UndoPresses == 1 && !st.AmendMode) {
        Undo();
        // One Undo per press: the Undo key's own release must not take back a second stroke.
        if (k != st.UndoKey)
            st.UndoPresses = 2;
    }
    if (k == st.UndoKey)
        st.UndoPresses = 0;
}

void CountingEngine::Timer1_Timer()
{
    st.KeyIsDown = 0;
    host.stopTimer1();
}

void CountingEngine::ReleaseAllHeld()
{
    st.Shift1Held = false;
    st.Shift2Held = false;
    st.Page = 0;
    st.UndoPresses = 0;
    st.ReverseKey = false;
    if (!st.AmendMode)
        ShowTab(0);
}

void CountingEngine::CountKey(int k, int /*shift*/)
{
    UseBuiltInModifiers();
    const int keyIndex = KeyIndexOf(st, k, st.Page);
    if (keyIndex != 0)
        Text0_Change(KeyText(keyIndex));
    host.clearFocusSink();
    if (IsPageModifier(k))
        return;
    PushUndo(st.CurSample, st.ReverseKey ? -keyIndex : keyIndex);
    const int a = std::abs(st.UndoStack[1][0]);
    if (a == 0 || k == st.UndoKey)
        return;
    RecordStroke(a);
}

void CountingEngine::RecordStroke(int a)
{
    QString entry = Str(a) + QStringLiteral(": ") + st.KeyTable[4][a];
    if (st.ReverseKey)
        entry.prepend(QStringLiteral("(Amend) "));
    RecordHistory(entry);
    st.View.Bold[a] = true;
    Highlight(a, CountingView::kStrokeColour);
}

// The stroke of the taxon's counter key with its page's modifiers held, taken from the key
// index itself: its key code may be unbound, shared, or mean another taxon in the built-in map.
void CountingEngine::CountTaxon(int keyIndex)
{
    if (keyIndex < 1 || keyIndex > kTaxa || st.AmendMode || !st.CountingOn)
        return;
    host.enableWindow();
    st.Page = int16_t(PageOfKey(keyIndex));
    st.NoCountSinceOpen = false;
    st.View.NextMenuEnabled = false;
    ShowTab(st.Page);
    st.View.ResetEnabled = st.View.SaveEnabled = st.View.SaveHistoryEnabled = true;
    st.ReverseKey = false;
    st.NotModified = false;
    st.View.NewEnabled = st.View.UndoEnabled = true;
    bool answeredYes = false;
    if (OutOfDateRefused(0, answeredYes))
        return;
    Text0_Change(KeyText(keyIndex));
    host.clearFocusSink();
    PushUndo(st.CurSample, keyIndex);
    RecordStroke(keyIndex);
    AlarmAndSound();
    st.SampleJustChanged = false;
    if (st.DiagramOpen)
        host.strokeDiagramHook();
}

void CountingEngine::Text0_Change(const QString& keyText)
{
    if (keyText.size() == 1)
        return;
    const int sign = st.ReverseKey ? -1 : 1;
    const int k = int(std::abs(Val(keyText)));
    if (k >= 1 && k <= kTaxa)
        st.Counts[st.CurSample][k] += sign;
    // The count boxes show Counts itself, so the copy back into Counts and the second pass the
    // design makes when the count channel is emptied change nothing and are left out.
    RecountTotals(st, host, TotalsCause::Counted);
}

// Entry 0 is the newest; the oldest entry drops off the end.
void CountingEngine::PushUndo(int sample, int signedKey)
{
    for (auto& column : st.UndoStack)
        std::copy_backward(column.begin(), column.end() - 1, column.end());
    st.UndoStack[0][0] = int16_t(sample);
    st.UndoStack[1][0] = int16_t(signedKey);
}

void CountingEngine::PopUndo()
{
    for (auto& column : st.UndoStack) {
        std::copy(column.begin() + 1, column.end(), column.begin());
        column.back() = 0;
    }
}

void CountingEngine::Highlight(int keyIndex, uint32_t colour)
{
    st.HighlightedBox = int16_t(keyIndex);
    st.View.HighlightColour = colour;
}

void CountingEngine::RecordHistory(const QString& text)
{
    AddHistory(st, text, host.now());
    host.historyAppended(text);
    st.View.SaveHistoryEnabled = true;
}

void CountingEngine::SwitchToSample(int s)
{
    st.CurSample = int16_t(s);
    RecountTotals(st, host, TotalsCause::Shown);
    RecordHistory(QStringLiteral("(Change sample: ") + st.SampleHead[s][2] + QLatin1Char(')'));
    host.sampleShown();
}

bool CountingEngine::Undo()
{
    bool switched = false;
    const int signedKey = st.UndoStack[1][0];
    const int a = std::abs(signedKey);
    const int s = st.UndoStack[0][0];
    // An entry that names no taxon, or no sample of this sheet, holds nothing to take back.
    if (a >= 1 && a <= kTaxa && s >= 1 && s <= st.NumSamples) {
        const int d = signedKey > 0 ? 1 : -1;
        if (s != st.CurSample) {
            SwitchToSample(s);
            switched = true;
        }
        st.Counts[st.CurSample][a] -= d;
        // The sheet no longer matches its file: Save, and with it the close prompt, must offer
        // to write the stroke taken back.
        st.View.SaveEnabled = true;
        if (st.AmendMode) // the count box's own handling recounts at once in edit mode
            RecountTotals(st, host, TotalsCause::Counted);
        const int64_t x = st.View.Total[std::clamp(st.AlarmBasis, 0, 2)];
        if (st.SoundOn)
            host.playSound((x - 1) % 100 == 0 ? st.SndAlarm : st.SndUndo);
        Highlight(a, CountingView::kUndoColour);
        PopUndo();
        RecordHistory(QString::fromLatin1(d > 0 ? "(Undo) " : "(Undo-amend) ") + Str(a)
            + QStringLiteral(": ") + st.KeyTable[4][a]);
    }
    RecountTotals(st, host, TotalsCause::Counted);
    if (st.UndoStack[1][0] == 0)
        st.View.UndoEnabled = false;
    st.AlarmArmed = true;
    return switched;
}

void CountingEngine::Option1_Click(int index)
{
    st.AlarmBasis = std::clamp(index, 0, 2);
    st.AlarmArmed = true;
    host.basisChanged();
    if (!st.DiagramOpen)
        host.focusSink();
}

void CountingEngine::Command6_MouseDown()
{
    st.View.PercentText = PercentViewTexts(st, st.CurSample);
    st.CountingOn = false;
    st.View.PercentShown = true;
}

void CountingEngine::Command6_MouseUp()
{
    st.View.PercentShown = false;
    st.CountingOn = true;
    host.focusSink();
}

} // namespace bf
