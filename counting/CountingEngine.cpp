// The counting engine: key routing, pages, repeat lock, count step, undo, alarm and "%" view.
#include "counting/CountingEngine.h"

#include "counting/KeyMap.h"
#include "counting/PercentView.h"
#include "counting/Totals.h"
#include "datasheet/History.h"
#include "datasheet/KeySettings.h"
#include "datasheet/Numbers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace bf {

namespace {

    // `count` moved by `step` (+1 or -1), or nothing when that leaves the range a count cell
    // holds.
    std::optional<int32_t> Stepped(int32_t count, int step)
    {
        constexpr int64_t lo = std::numeric_limits<int32_t>::min();
        constexpr int64_t hi = std::numeric_limits<int32_t>::max();
        const int64_t next = int64_t(count) + step;
        if (next < lo || next > hi)
            return std::nullopt;
        return int32_t(next);
    }

    QString CountLimitText(const QString& taxon, int step)
    {
        return step > 0 ? QStringLiteral("The count of %1 cannot go above %2.")
                              .arg(taxon, Str(std::numeric_limits<int32_t>::max()))
                        : QStringLiteral("The count of %1 cannot go below %2.")
                              .arg(taxon, Str(std::numeric_limits<int32_t>::min()));
    }

} // namespace

CountingEngine::CountingEngine(
    SheetState& state, CountingServices& desk, CountingHost& h, SheetNotifier& notifier)
    : st(state)
    , services(desk)
    , host(h)
    , sheetEvents(notifier)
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

void CountingEngine::KeyDown(int keyCode, int shift)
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
    if (k == st.LastCountKey && st.KeyIsDown)
        return true;
    if (!IsPageModifier(k)) {
        st.LastCountKey = int16_t(k);
        host.startRepeatLock();
        st.KeyIsDown = true;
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
    for (int r = 1; r <= kUndoRecord; ++r)
        if (BoundKeyCode(st, r) == k)
            return true;
    return false;
}

// The window shows View.Tab once the step is over.
void CountingEngine::ShowTab(int tab) { st.View.Tab = tab; }

void CountingEngine::EnableAfterCounterKey(const Stroke& stroke)
{
    if (stroke.undoKey || stroke.modifier || st.AmendMode)
        return;
    CountingView& v = st.View;
    v.ResetButtonEnabled = v.ResetMenuEnabled = true;
    v.SaveButtonEnabled = v.SaveMenuEnabled = true;
    v.SaveHistoryEnabled = true;
}

// The question before counting into a sample that is not the newest. True when the stroke
// must end uncounted.
bool CountingEngine::OutOfDateRefused(const Stroke& stroke, bool& answeredYes)
{
    if (Val(st.SampleHead[st.CurSample][kSerialField]) == st.NumSamples || !st.SampleJustChanged
        || stroke.modifier)
        return false;
    if (st.SoundOn)
        services.playSound(st.SndError);
    else
        services.beep();
    questionAsked_ = true;
    host.keyboardTaken();
    if (!services.askYesNo(kOutOfDateText, kOutOfDateTitle)) {
        st.SampleJustChanged = true;
        return true;
    }
    st.SampleJustChanged = false;
    answeredYes = true;
    return false;
}

CountingEngine::Stroke CountingEngine::KeyStroke(int k) const
{
    return { k, 0, IsPageModifier(k), k == st.UndoKey };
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
    if (BoundKeyCode(st, kSaveRecord) == k)
        host.saveSheet(SaveKeyMode(st));
    if (!LookupAccepts(k))
        return;
    CountStroke(KeyStroke(k), shift);
}

void CountingEngine::CountFoundTaxon(int keyIndex)
{
    if (keyIndex < 1 || keyIndex > kTaxa || !st.CountingOn || st.AmendMode)
        return;
    UseBuiltInModifiers();
    st.Page = int16_t(PageOfKey(keyIndex));
    CountStroke({ 0, keyIndex, false, false }, st.Page);
}

// From the accepted lookup on: direction, the out-of-date question, the count, the alarm and
// the sound, the stroke announced.
void CountingEngine::CountStroke(const Stroke& stroke, int shift)
{
    questionAsked_ = false;
    if (!StrokeStaysInRange(stroke))
        return EndKeysTakenByQuestion();
    st.NoCountSinceOpen = false;
    st.View.NextMenuEnabled = false;
    if (!st.AmendMode && (st.Page == 1 || st.Page == 2))
        ShowTab(st.Page);
    EnableAfterCounterKey(stroke);
    if (!stroke.undoKey && !stroke.modifier && st.UndoPresses > 0) {
        st.ReverseKey = true;
        ++st.UndoPresses;
    } else {
        st.ReverseKey = false;
    }

    const bool counts = stroke.code != 0 || stroke.keyIndex != 0; // key code 0 never counts
    bool answeredYes = false;
    if (stroke.undoKey || st.AmendMode) {
        host.clearFocusSink();
    } else {
        st.NotModified = false;
        st.View.NewEnabled = true;
        st.View.UndoEnabled = true;
        if (counts) {
            if (OutOfDateRefused(stroke, answeredYes))
                return EndKeysTakenByQuestion();
            if (stroke.keyIndex != 0)
                CountIndex(stroke, stroke.keyIndex);
            else
                CountKey(stroke.code, shift);
            if (!stroke.modifier) {
                AlarmAndSound();
                st.SampleJustChanged = false;
            }
        }
    }

    if (stroke.undoKey && st.UndoPresses == 0)
        st.UndoPresses = 1;
    if (answeredYes) {
        st.Page = 0;
        ShowTab(0);
        st.Shift1Held = false;
        st.Shift2Held = false;
    }
    if (!stroke.modifier && counts)
        sheetEvents.CountStroked();
    EndKeysTakenByQuestion();
}

// A stroke that would take a count out of the range a count cell holds changes nothing: no
// count, no total, no history, no undo entry, no alarm, no command enabled. It says why and ends
// there. False when it was refused.
bool CountingEngine::StrokeStaysInRange(const Stroke& stroke)
{
    if (stroke.undoKey || st.AmendMode)
        return true; // such a stroke counts nothing
    const int k = stroke.keyIndex != 0 ? stroke.keyIndex
        : stroke.code != 0             ? KeyIndexOf(st, stroke.code, st.Page)
                                       : 0;
    const bool backward = !stroke.modifier && st.UndoPresses > 0;
    return CountStaysInRange(st.CurSample, k, backward ? -1 : 1);
}

// False, after a message that names the taxon and the limit, when moving the count of taxon
// `keyIndex` in `sample` by `step` would leave the range a count cell holds. The message box
// takes the keyboard as a question does.
bool CountingEngine::CountStaysInRange(int sample, int keyIndex, int step)
{
    if (keyIndex < 1 || keyIndex > kTaxa || Stepped(st.Counts[sample][keyIndex], step))
        return true;
    if (st.SoundOn)
        services.playSound(st.SndError);
    questionAsked_ = true;
    host.keyboardTaken();
    services.warn(CountLimitText(st.KeyTable[kNameField][keyIndex], step), kCountLimitTitle);
    return false;
}

// The question's box took the keyboard: the releases of keys held through it never come, so
// their held state ends here, after the stroke counted on the page in use.
void CountingEngine::EndKeysTakenByQuestion()
{
    if (!questionAsked_)
        return;
    questionAsked_ = false;
    if (st.Shift1Held || st.Shift2Held || st.Page != 0 || st.UndoPresses != 0)
        ReleaseAllHeld();
}

// The alarm rings when a stroke leaves the chosen total on a non-zero multiple of 100 while
// armed; it is armed again one below a multiple of 100 and by every backward stroke. With the
// sounds off nothing plays, but the alarm keeps its course and its backup is still written: a
// damaged reference file must not silently end the backups.
void CountingEngine::AlarmAndSound()
{
    const int64_t x = st.View.Total[std::clamp(st.AlarmBasis, 0, 2)];
    bool due = false;
    if (x != 0) {
        if (x % kAlarmStep == 0)
            due = true;
        else if ((x + 1) % kAlarmStep == 0)
            st.AlarmArmed = true;
    }
    auto play = [this](const QByteArray& sound) {
        if (st.SoundOn)
            services.playSound(sound);
    };
    if (due && st.AlarmArmed) {
        play(st.SndAlarm);
        st.AlarmArmed = false;
        host.writeBackup();
    } else if (st.ReverseKey) {
        play(st.SndUndo);
        st.AlarmArmed = true;
    } else {
        play(st.Page == 0 ? st.SndKey1 : st.Page == 1 ? st.SndKey2 : st.SndKey3);
    }
}

void CountingEngine::KeyUp(int k, int /*shift*/)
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
        // (An Undo refused at a count's limit has already ended the held keys.)
        if (k != st.UndoKey && st.UndoPresses == 1)
            st.UndoPresses = 2;
    }
    if (k == st.UndoKey)
        st.UndoPresses = 0;
}

void CountingEngine::RepeatLockEnded()
{
    st.KeyIsDown = false;
    host.stopRepeatLock();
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
    CountIndex(KeyStroke(k), KeyIndexOf(st, k, st.Page));
}

// The stroke of `keyIndex` (0 names no taxon): count step, undo entry, history, bold, highlight.
void CountingEngine::CountIndex(const Stroke& stroke, int keyIndex)
{
    if (keyIndex != 0)
        CountStep(keyIndex);
    host.clearFocusSink();
    if (stroke.modifier)
        return;
    PushUndo(st.CurSample, st.ReverseKey ? -keyIndex : keyIndex);
    const int a = std::abs(st.UndoStack[1][0]);
    if (a == 0 || stroke.undoKey)
        return;
    QString entry = KeyLabelCaption(st, a) + QStringLiteral(": ") + st.KeyTable[kNameField][a];
    if (st.ReverseKey)
        entry.prepend(QStringLiteral("(Amend) "));
    RecordHistory(entry);
    st.View.Bold[a] = true;
    Highlight(a, CountingView::kStrokeColour);
}

void CountingEngine::CountStep(int keyIndex)
{
    const int sign = st.ReverseKey ? -1 : 1;
    if (keyIndex >= 1 && keyIndex <= kTaxa) {
        int32_t& count = st.Counts[st.CurSample][keyIndex];
        count = Stepped(count, sign).value_or(count); // the stroke was refused before it came here
    }
    // The count boxes show Counts itself: there is nothing to copy back.
    RecountTotals(TotalsCause::Counted);
}

void CountingEngine::RecountTotals(TotalsCause cause)
{
    bf::RecountTotals(st, host, services, cause);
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
    AddHistory(st, text, services.now());
    host.historyAppended(text);
    st.View.SaveHistoryEnabled = true;
}

void CountingEngine::SwitchToSample(int s)
{
    st.CurSample = int16_t(s);
    RecountTotals(TotalsCause::Shown);
    RecordHistory(ChangeSampleEntry(st, s));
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
        // Taking back a stroke would carry the count past its limit (the count was edited
        // since): the Undo ends with the stroke still on the stack.
        if (!CountStaysInRange(s, a, -d)) {
            EndKeysTakenByQuestion();
            return false;
        }
        if (s != st.CurSample) {
            SwitchToSample(s);
            switched = true;
        }
        st.Counts[st.CurSample][a] -= d;
        // The sheet no longer matches its file: Save, and with it the close prompt, must offer
        // to write the stroke taken back.
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true;
        if (st.AmendMode) // the count box's own handling recounts at once in edit mode
            RecountTotals(TotalsCause::Counted);
        const int64_t x = st.View.Total[std::clamp(st.AlarmBasis, 0, 2)];
        if (st.SoundOn)
            services.playSound((x - 1) % kAlarmStep == 0 ? st.SndAlarm : st.SndUndo);
        Highlight(a, CountingView::kUndoColour);
        PopUndo();
        RecordHistory(QString::fromLatin1(d > 0 ? "(Undo) " : "(Undo-amend) ")
            + KeyLabelCaption(st, a) + QStringLiteral(": ") + st.KeyTable[kNameField][a]);
    }
    RecountTotals(TotalsCause::Counted);
    if (st.UndoStack[1][0] == 0)
        st.View.UndoEnabled = false;
    st.AlarmArmed = true;
    return switched;
}

void CountingEngine::ChooseBasis(int index)
{
    st.AlarmBasis = std::clamp(index, 0, 2);
    st.AlarmArmed = true;
    sheetEvents.BasisChanged();
    if (!st.DiagramOpen)
        host.focusSink();
}

void CountingEngine::PercentViewOn()
{
    st.View.PercentText = PercentViewTexts(st, st.CurSample);
    st.CountingOn = false;
    st.View.PercentShown = true;
}

void CountingEngine::PercentViewOff()
{
    st.View.PercentShown = false;
    st.CountingOn = true;
    host.focusSink();
}

} // namespace bf
