// The counting engine driven by key events, its timer and its commands, without a window.
#include "counting/CountingEngine.h"
#include "counting/Totals.h"
#include "datasheet/KeySettings.h"
#include "support/CountingRecorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace bf;

namespace {

// Key codes as KeyDown and KeyUp take them; with the built-in map Q, W and E count taxa 1, 2 and 3
// on the first page, and P counts nothing.
constexpr int Q = 81, W = 87, E = 69, P = 80, Comma = 188, Enter = 13;
// Shift1 and Shift2 turn the page, one page per modifier held; BkSp is the Undo key, which takes
// back a stroke when pressed alone and makes counter keys count backwards while held.
constexpr int Shift1 = 16, Shift2 = 17, BkSp = 8;

// Each test gets a fresh three-sample sheet and one Recorder that serves the engine as host,
// dialog side and sheet-event sink, so every sound, question, save, backup and history line the
// engine produces can be read back from host.
class Counting : public ::testing::Test {
protected:
    std::unique_ptr<SheetState> st = test::MakeSheet(3);
    test::Recorder host;
    // Members initialise in declaration order, so st and host must stay above engine, which binds
    // to both when it is built.
    CountingEngine engine { *st, host, host, host.sheetEvents };

    void SetUp() override
    {
        // Sample 3 is the newest of the three, so strokes count without the out-of-date question
        // that OutOfDateSampleAsksOnceAfterEachChange raises for sample 2.
        st->CurSample = 3;
        // The Recorder's clock fires this when host.advance passes the engine's timer, which is
        // how the per-key repeat lock ends here; without it a second stroke of the same key would
        // never count.
        host.onTimer = [this] { engine.RepeatLockEnded(); };
    }
    void down(int k) { engine.KeyDown(k, 0); }
    void up(int k) { engine.KeyUp(k, 0); }
    // A key pressed and released, then time for the repeat lock to pass.
    void stroke(int k)
    {
        down(k);
        up(k);
        // 100 ms is past the 70 ms repeat lock, so a stroke of the same key right after this one
        // counts again.
        host.advance(100);
    }
    // Defaults to sample 3, the one shown after SetUp.
    int32_t count(int k, int s = 3) const { return st->Counts[s][k]; }
    // Setting a cell by hand leaves the totals as they were, so UpdateTotals recomputes them for
    // the shown sample; the alarm and backup checks read those totals.
    void startAt(int k, int32_t value)
    {
        st->Counts[st->CurSample][k] = value;
        UpdateTotals(*st, st->CurSample);
    }
    // The key settings in use: counter key r bound to code 200 + r, Shift-1 16, Shift-2 17,
    // Undo 8, Save 13.
    void useKeySettings()
    {
        st->KeySettingOK = true;
        // Record r gets code 200 + r, so 201 counts taxon 1 and, with one modifier held, taxon 46,
        // as KeySettingsLastMatchingRecordWins shows.
        for (int r = 1; r <= kPageKeys; ++r)
            st->KeyRow[1][r] = Str(200 + r);
        // Records 46 and 48 both carry 16.
        st->KeyRow[1][46] = st->KeyRow[1][48] = QStringLiteral("16");
        st->KeyRow[1][47] = QStringLiteral("17");
        st->KeyRow[1][49] = QStringLiteral("8");
        st->KeyRow[1][50] = QStringLiteral("13");
        // TakeKeyCodes rereads the records into codes; tests that rewrite a record call it again.
        TakeKeyCodes(*st);
        st->Shift1Key = 16, st->Shift2Key = 17, st->UndoKey = 8;
    }
};

TEST_F(Counting, PagesFollowTheModifiersInAnyOrder)
{
    // Each step: key, true for down; then the page expected.
    struct Step {
        int key;
        bool down;
        int page;
    };
    // A second press of a held modifier, as auto-repeat sends, leaves the page as it is; the last
    // case ends with both modifiers still down.
    const std::vector<std::vector<Step>> cases = {
        { { Shift1, true, 1 }, { Shift1, false, 0 } },
        { { Shift2, true, 1 }, { Shift2, false, 0 } },
        { { Shift1, true, 1 }, { Shift2, true, 2 }, { Shift1, false, 1 }, { Shift2, false, 0 } },
        { { Shift2, true, 1 }, { Shift1, true, 2 }, { Shift2, false, 1 }, { Shift1, false, 0 } },
        { { Shift1, true, 1 }, { Shift2, true, 2 }, { Shift2, false, 1 }, { Shift1, false, 0 } },
        { { Shift1, true, 1 }, { Shift1, true, 1 }, { Shift1, true, 1 }, { Shift1, false, 0 } },
        { { Shift2, true, 1 }, { Shift1, true, 2 }, { Shift1, true, 2 }, { Shift2, true, 2 } },
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        // Starts each case with no key held, whatever the case before left down.
        engine.ReleaseAllHeld();
        for (size_t i = 0; i < cases[c].size(); ++i) {
            const Step& s = cases[c][i];
            s.down ? down(s.key) : up(s.key);
            EXPECT_EQ(st->Page, s.page) << "case " << c << " step " << i;
        }
    }
    EXPECT_EQ(count(1), 0) << "modifiers alone count nothing";
    EXPECT_EQ(st->UndoStack[1][0], 0) << "and push nothing";
    EXPECT_TRUE(host.history.isEmpty());
}

TEST_F(Counting, BuiltInMapCountsOnThreePages)
{
    // A counter key's entry moves 45 taxa per page: Q counts 1, 46 and 91.
    const struct {
        int key;
        int page1, page2, page3;
    } cases[]
        = { { Q, 1, 46, 91 }, { Comma, 26, 71, 116 }, { 112, 28, 73, 118 }, { 57, 45, 90, 135 } };
    // Each key is struck on page 0, again with Shift2 held (page 1), then with Shift1 added (page
    // 2).
    for (const auto& c : cases) {
        stroke(c.key);
        down(Shift2);
        stroke(c.key);
        down(Shift1);
        stroke(c.key);
        up(Shift1);
        up(Shift2);
        for (int k : { c.page1, c.page2, c.page3 })
            EXPECT_EQ(count(k), 1) << c.key << " -> " << k;
    }
    // Four keys on three pages make 12 counts, one history line each.
    EXPECT_EQ(st->GrandTotal, 12);
    stroke(P);
    EXPECT_EQ(st->GrandTotal, 12) << "P has no entry";
    EXPECT_EQ(host.history.size(), 12);
}

TEST_F(Counting, KeySettingsLastMatchingRecordWins)
{
    useKeySettings();
    st->KeyRow[1][3] = QStringLiteral("207"); // records 3 and 7 both hold 207
    TakeKeyCodes(*st);
    stroke(207);
    EXPECT_EQ(count(7), 1);
    EXPECT_EQ(count(3), 0);
    down(Shift1);
    stroke(203 + 100); // unbound code: nothing
    // With Shift1 held, 201 (record 1) counts taxon 46, one page of 45 on.
    stroke(201);
    EXPECT_EQ(count(46), 1);
    EXPECT_EQ(st->GrandTotal, 2);
    EXPECT_EQ(host.history.last(), "46: Taxon 46");
}

// A key code is read as a number, however it is written.
TEST_F(Counting, KeyCodesCountHoweverTheyAreWritten)
{
    useKeySettings();
    const struct {
        const char* code;
        bool binds;
    } cases[] = { { "299", true }, { "0299", true }, { " 299 ", true }, { "299.0", true },
        { "2.99e2", true }, { "-299", false }, { "299.5", false }, { "x299", false },
        { "", false } };
    // Counts are not reset between cases, so each case compares against the count before its own
    // stroke.
    for (const auto& c : cases) {
        st->KeyRow[1][3] = QString::fromLatin1(c.code);
        TakeKeyCodes(*st);
        const int before = count(3);
        stroke(299);
        EXPECT_EQ(count(3), before + (c.binds ? 1 : 0)) << '"' << c.code << '"';
    }
}

// Keys the program has no code for arrive as code 0; with a modifier record holding 0 they must
// still not turn the page.
TEST_F(Counting, KeyWithoutCodeNeverTurnsThePage)
{
    useKeySettings();
    // Shift-2's record now holds 0, the code keys without one arrive with.
    st->KeyRow[1][47] = QStringLiteral("0");
    TakeKeyCodes(*st);
    st->Shift2Key = 0;
    // Pressing a code-0 key must not act as Shift-2 being held.
    down(0);
    EXPECT_EQ(st->Page, 0);
    // Still page 0, so 201 counts taxon 1.
    stroke(201);
    EXPECT_EQ(count(1), 1);
    up(0);
    down(Shift1);
    // With Shift1 held, a code-0 release must not take a page off either.
    up(0);
    EXPECT_EQ(st->Page, 1) << "nor lower it";
}

TEST_F(Counting, RepeatLockPerKeyCode)
{
    // Same-key pairs within 70 ms count once; 69 ms still falls in the lock and 70 ms does not; a
    // different key counts at once.
    const struct {
        int first, second, gapMs, counted;
    } cases[]
        = { { Q, Q, 50, 1 }, { Q, Q, 150, 2 }, { Q, W, 10, 2 }, { Q, Q, 69, 1 }, { Q, Q, 70, 2 } };
    for (const auto& c : cases) {
        // Clears sample 3 and its totals so GrandTotal counts only this case's downs.
        st->Counts[3].fill(0);
        UpdateTotals(*st, 3);
        // One second clears any lock left by the case before.
        host.advance(1000);
        down(c.first);
        host.advance(c.gapMs);
        down(c.second);
        EXPECT_EQ(st->GrandTotal, c.counted) << c.first << "/" << c.second << " " << c.gapMs;
        up(c.first);
        up(c.second);
    }
    // Auto-repeat of a held key counts once per repeat that arrives after the lock.
    st->Counts[3].fill(0);
    host.advance(1000);
    // Downs come every 33 ms: the one at 66 falls inside the lock begun at 0, and each counted
    // repeat starts a new lock, so 132 and 165 fall inside the lock begun at 99.
    for (int i = 0; i < 10; ++i) {
        down(E);
        host.advance(33);
    }
    up(E);
    EXPECT_EQ(count(3), 4) << "repeats at 0, 99, 198, 297 ms pass the 70 ms lock";
}

TEST_F(Counting, SaveKeySavesAndCountsNothing)
{
    useKeySettings();
    // Enter is record 50, the Save key; on a sheet with no count it saves in SheetUnstamped mode
    // and pushes nothing.
    stroke(Enter);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.lastSaveMode, SaveMode::SheetUnstamped);
    EXPECT_EQ(st->GrandTotal, 0);
    EXPECT_TRUE(st->UndoStack[1][0] == 0 && host.history.isEmpty());
    stroke(201);
    // After a count the same key saves in Sheet mode.
    stroke(Enter);
    EXPECT_EQ(host.lastSaveMode, SaveMode::Sheet);
    // PercentViewOn stops counting but not the Save key.
    engine.PercentViewOn();
    stroke(Enter);
    EXPECT_EQ(host.saves, 3) << "the Save key still saves while \"%\" is held";
}

TEST_F(Counting, PercentButtonBlocksCountingAndShowsPercentages)
{
    // Makes taxa 1 to 3 the members of basis 1; basis b reads KeyTable[b + 1], as
    // AlarmFollowsTheChosenBasis and BasisMarksUnderlineMembers use for basis 2.
    for (int k : { 1, 2, 3 })
        st->KeyTable[2][k] = QStringLiteral("1");
    // Counts 1, 1, 2, 4: the members sum to 4, so they show 25, 25 and 50; taxon 4, outside the
    // basis, shows 4/4 = 100; taxon 5 with nothing shows 0; index 0 stays empty.
    st->Counts[3][1] = 1, st->Counts[3][2] = 1, st->Counts[3][3] = 2, st->Counts[3][4] = 4;
    UpdateTotals(*st, 3);
    engine.ChooseBasis(1);
    engine.PercentViewOn();
    EXPECT_TRUE(st->View.PercentShown);
    const char* expected[] = { "", "25", "25", "50", "100", "0" };
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(st->View.PercentText[k], expected[k]) << k;
    stroke(Q);
    down(Shift1);
    EXPECT_EQ(st->Page, 1) << "modifiers still change the page";
    up(Shift1);
    EXPECT_EQ(count(1), 1) << "no key counts while \"%\" is held";
    // The totals cover all taxa, basis 1 and basis 2: 8, 4 and 0.
    EXPECT_EQ(st->View.Total, (std::array<int64_t, 3> { 8, 4, 0 }));
    engine.PercentViewOff();
    EXPECT_FALSE(st->View.PercentShown);
    stroke(Q);
    EXPECT_EQ(count(1), 2);

    // Basis 0 takes every taxon, so 1 and 2 out of 3 give 33.3 and 66.7; the cells are set without
    // UpdateTotals, and PercentViewOn still works from them.
    engine.ChooseBasis(0);
    st->Counts[3].fill(0);
    st->Counts[3][1] = 1, st->Counts[3][2] = 2;
    engine.PercentViewOn();
    EXPECT_EQ(st->View.PercentText[1], "33.3");
    EXPECT_EQ(st->View.PercentText[2], "66.7");
    engine.PercentViewOff();
    engine.ChooseBasis(2); // nothing counted on Subtotal-2
    engine.PercentViewOn();
    // With a basis sum of 0 the text is 0.
    EXPECT_EQ(st->View.PercentText[1], "0");
    engine.PercentViewOff();
}

// The view takes its fractions from the percentage tables' own computation and rounds 100 x the
// fraction to one place, halves to even.
TEST_F(Counting, PercentViewSharesThePercentageTablesFractions)
{
    engine.ChooseBasis(0);
    // The sum is 16, giving fractions 0.0625, 0.1875, 0.25 and 0.5; PercentViewOn leaves the sum
    // in the sample's cell 0 and the fractions in Pct, the cells the percentage tables fill.
    st->Counts[3][1] = 1, st->Counts[3][2] = 3, st->Counts[3][3] = 4, st->Counts[3][4] = 8;
    engine.PercentViewOn();
    EXPECT_EQ(st->Counts[3][0], 16) << "the basis sum, as the tables leave it";
    EXPECT_FLOAT_EQ(st->Pct[3][3], 0.25f);
    const char* expected[] = { "", "6.2", "18.8", "25", "50" }; // 6.25 and 18.75 to even
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(st->View.PercentText[k], expected[k]) << k;
    engine.PercentViewOff();
    // Only cell 0 took the sum; the taxa's own counts are as set.
    EXPECT_EQ(count(2), 3);
}

TEST_F(Counting, BackwardStrokeOnZeroGivesMinusOne)
{
    // With the Undo key held, E counts taxon 3 backwards from 0.
    down(BkSp);
    stroke(E);
    EXPECT_EQ(count(3), -1);
    // Row 0 of the undo stack holds the sample and row 1 the taxon, negative for a backward
    // stroke.
    EXPECT_EQ(st->UndoStack[0][0], 3);
    EXPECT_EQ(st->UndoStack[1][0], -3);
    EXPECT_EQ(host.history.last(), "(Amend) 3: Taxon 3");
    EXPECT_EQ(host.sounds.last(), "undo");
    up(BkSp);
    EXPECT_EQ(count(3), -1) << "releasing the Undo key after backward strokes takes nothing back";
}

TEST_F(Counting, BackwardStrokeToZeroStaysBoldUntilRecount)
{
    stroke(E);
    down(BkSp);
    stroke(E);
    up(BkSp);
    EXPECT_EQ(count(3), 0);
    // The box stays bold and highlighted at 0 until UpdateTotals recounts the sample.
    EXPECT_TRUE(st->View.Bold[3]);
    EXPECT_EQ(st->HighlightedBox, 3);
    EXPECT_EQ(st->View.HighlightColour, CountingView::kStrokeColour);
    UpdateTotals(*st, 3);
    EXPECT_FALSE(st->View.Bold[3]);
}

TEST_F(Counting, StackKeepsTheNewest1001Strokes)
{
    // W is the oldest stroke; the kUndoDepth Q strokes after it push it off the full stack.
    stroke(W);
    for (int i = 0; i < kUndoDepth; ++i)
        stroke(Q);
    for (int i = 0; i < kUndoDepth; ++i)
        EXPECT_EQ(st->UndoStack[1][i], 1) << i;
    // Undoing every kept stroke empties the stack and disables Undo; one more call changes
    // nothing.
    for (int i = 0; i < kUndoDepth; ++i)
        engine.Undo();
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(count(2), 1) << "the first stroke was pushed out";
    EXPECT_FALSE(st->View.UndoEnabled);
    engine.Undo();
    EXPECT_EQ(count(2), 1);
}

// The same strokes with the sounds on and off: the backups come at the same strokes; with the
// sounds off (a sound or key settings file could not be read) nothing plays.
TEST_F(Counting, AlarmRingsAndBacksUpOnEveryHundred)
{
    // Each step: backward?, expected sound, backups so far.
    const struct {
        bool backward;
        const char* sound;
        int backups;
        // GrandTotal after the step, counted on from a start of 97.
        int total;
    } steps[] = {
        { false, "k1", 0, 98 },
        { false, "k1", 0, 99 },
        { false, "alarm", 1, 100 },
        { true, "undo", 1, 99 },
        { false, "alarm", 2, 100 },
        { false, "k1", 2, 101 },
        { true, "undo", 2, 100 },
        { false, "k1", 2, 101 },
        { true, "alarm", 3, 100 },
    };
    for (const bool soundOn : { true, false }) {
        SCOPED_TRACE(soundOn ? "sounds on" : "sounds off");
        st->SoundOn = soundOn;
        // Armed at the start of each pass, so both passes ring at the same steps.
        st->AlarmArmed = true;
        host.backups = 0;
        host.sounds.clear();
        startAt(1, 97);
        // Each ring disarms the alarm: the forward 101 and the backward return to 100 ring
        // nothing; the rings at 99 to 100 and at the second 101 to 100 each come after a backward
        // stroke, and backups come only with rings.
        for (const auto& s : steps) {
            if (s.backward)
                down(BkSp);
            stroke(Q);
            if (s.backward)
                up(BkSp);
            EXPECT_EQ(st->GrandTotal, s.total);
            // QStringList::value gives an empty string past the end, which is what the sounds-off
            // pass expects.
            EXPECT_EQ(host.sounds.value(host.sounds.size() - 1), soundOn ? s.sound : "") << s.total;
            EXPECT_EQ(host.backups, s.backups) << s.total;
        }
    }
}

TEST_F(Counting, AlarmFollowsTheChosenBasis)
{
    // Taxon 2 alone makes up basis 2; taxon 1's 150 lifts the grand total but not the basis.
    st->KeyTable[3][2] = QStringLiteral("1");
    startAt(1, 150);
    startAt(2, 98);
    engine.ChooseBasis(2);
    // W takes basis 2 from 98 to 99 and then 100, which rings, while the grand total only goes
    // from 248 to 250.
    stroke(W);
    stroke(W);
    EXPECT_EQ(host.sounds.last(), "alarm");
    engine.ChooseBasis(0); // re-arms
    // Disarmed by hand before basis 2 is chosen again; the stroke back to 100 below still rings.
    st->AlarmArmed = false;
    engine.ChooseBasis(2);
    down(BkSp);
    stroke(W);
    up(BkSp);
    stroke(W);
    EXPECT_EQ(host.sounds.last(), "alarm");
    // Two rings, two backups.
    EXPECT_EQ(host.backups, 2);
}

TEST_F(Counting, OutOfDateSampleAsksOnceAfterEachChange)
{
    st->CurSample = 2; // serial 2 of 3 samples
    // Answers are taken in order: two Noes, then a Yes.
    host.answers = { false, false, true };
    stroke(Q);
    stroke(Q);
    EXPECT_EQ(count(1, 2), 0) << "No counts nothing";
    EXPECT_EQ(host.questions.size(), 2) << "and asks again at the next key";
    EXPECT_EQ(host.questions.first(),
        "Warning!!|The datasheet that you are trying to modify is not the latest one. "
        "Do you continue?");
    EXPECT_EQ(host.sounds.count("error"), 2);
    // Shift1 is held before the Yes, so the counting stroke lands on page 1, taxon 46.
    down(Shift1);
    EXPECT_EQ(host.questions.size(), 2) << "a page modifier asks nothing";
    stroke(Q);
    EXPECT_EQ(count(46, 2), 1) << "Yes counts on the page in use";
    // The question took the keyboard, so the held Shift1 is dropped and the page and the tab
    // return to 0.
    EXPECT_EQ(st->Page, 0);
    EXPECT_EQ(st->View.Tab, 0);
    EXPECT_FALSE(st->Shift1Held);
    stroke(Q);
    EXPECT_EQ(count(1, 2), 1);
    EXPECT_EQ(host.questions.size(), 3) << "not asked again until the next change of sample";

    // With sounds off a No beeps instead of playing the error sound.
    st->SoundOn = false;
    // SampleJustChanged makes the next key ask again.
    st->SampleJustChanged = true;
    host.answers = { false };
    stroke(Q);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(Counting, UndoAcrossSamples)
{
    stroke(Q);
    stroke(Q);
    st->CurSample = 1; // the window shows another sample
    UpdateTotals(*st, 1);
    host.history.clear();
    // Undo first shows the stroke's sample again, so it returns true here and writes the
    // sample-switch line before the undo line.
    EXPECT_TRUE(engine.Undo());
    EXPECT_EQ(st->CurSample, 3);
    EXPECT_EQ(host.samplesShown, 1);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(count(1, 1), 0);
    EXPECT_EQ(host.history, (QStringList { "(Change sample: 30)", "(Undo) 1: Taxon 1" }));
    EXPECT_EQ(st->HistText.mid(st->HistText.size() - 2), host.history);
    EXPECT_EQ(st->HighlightedBox, 1);
    EXPECT_EQ(st->View.HighlightColour, CountingView::kUndoColour);
    EXPECT_EQ(host.sounds.last(), "undo");
    EXPECT_EQ(st->GrandTotal, 1);
    EXPECT_FALSE(engine.Undo()) << "already on the stroke's sample";
}

TEST_F(Counting, UndoKeyTakesBackOneStrokePerPress)
{
    stroke(Q);
    stroke(Q);
    stroke(Q);
    down(BkSp);
    up(BkSp);
    EXPECT_EQ(count(1), 2) << "pressed and released alone";
    EXPECT_EQ(host.history.last(), "(Undo) 1: Taxon 1");

    // Rollover: Q still down when BkSp goes down; Q's release undoes, BkSp's does not.
    down(Q);
    host.advance(100);
    down(BkSp);
    up(Q);
    up(BkSp);
    EXPECT_EQ(count(1), 2);

    // A held Undo key auto-repeats; its release takes back one stroke.
    host.advance(100);
    for (int i = 0; i < 5; ++i) {
        down(BkSp);
        host.advance(40);
    }
    up(BkSp);
    EXPECT_EQ(count(1), 1);

    // Held while three counter keys are pressed: they count backwards, nothing is taken back.
    host.advance(100);
    // Q goes from 1 to 0, W and E from 0 to -1; releasing the Undo key after them takes nothing
    // back.
    down(BkSp);
    stroke(Q);
    stroke(W);
    stroke(E);
    up(BkSp);
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(count(2), -1);
    EXPECT_EQ(count(3), -1);
}

TEST_F(Counting, UndoFromTheMenuTakesBackABackwardStroke)
{
    down(BkSp);
    stroke(E);
    up(BkSp);
    // A menu Undo of a backward stroke adds the one back and writes an Undo-amend line.
    engine.Undo();
    EXPECT_EQ(count(3), 0);
    EXPECT_EQ(host.history.last(), "(Undo-amend) 3: Taxon 3");
}

TEST_F(Counting, UndoSoundsTheAlarmLeavingAHundredOrOne)
{
    // Each case ends back at its start, armed: undoing onto 100, or from 1 back to 0, rings;
    // undoing 51 to 50 plays the undo sound.
    const struct {
        int32_t start;
        const char* sound;
    } cases[] = { { 100, "alarm" }, { 0, "alarm" }, { 50, "undo" } };
    for (const auto& c : cases) {
        startAt(1, c.start);
        stroke(Q);
        engine.Undo();
        EXPECT_EQ(host.sounds.last(), c.sound) << c.start;
        EXPECT_TRUE(st->AlarmArmed);
    }
    EXPECT_EQ(host.backups, 0) << "an Undo never writes a backup";
}

TEST_F(Counting, UndoOnAFreshStackOnlyDisablesTheCommand)
{
    // Set by hand so the test sees Undo clear it even with nothing to take back.
    st->View.UndoEnabled = true;
    EXPECT_FALSE(engine.Undo());
    EXPECT_FALSE(st->View.UndoEnabled);
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_TRUE(host.history.isEmpty());
}

TEST_F(Counting, CountStartIsStampedByAStroke)
{
    // Cell 2 of a sample's Dates row holds the count start, stamped with host.clock when the total
    // reaches 1.
    st->Dates[3][2] = QStringLiteral("---");
    stroke(Q);
    EXPECT_EQ(st->Dates[3][2], "05/03/2024 (09:30:00)");
    stroke(Q);
    // The backward stroke to 1 a minute later takes the new time.
    host.clock = host.clock.addSecs(60);
    down(BkSp);
    stroke(Q);
    up(BkSp);
    EXPECT_EQ(st->Dates[3][2], "05/03/2024 (09:31:00)") << "back to 1 renews it";

    // Showing a sample whose total is already 1 does not restamp it.
    st->Counts[2][5] = 1;
    st->Dates[2][2] = QStringLiteral("old");
    st->CurSample = 2;
    // RecountTotals for a shown sample leaves the stamp as it is.
    RecountTotals(*st, host, host, TotalsCause::Shown);
    EXPECT_EQ(st->Dates[2][2], "old");
}

TEST_F(Counting, StrokeEnablesCommandsAndRecordsHistory)
{
    // One stroke enables Save, Reset, history saving, Undo, New and Next, clears both unmodified
    // flags and appends one history line timed by host.clock.
    stroke(E);
    EXPECT_TRUE(st->View.SaveButtonEnabled && st->View.SaveMenuEnabled
        && st->View.ResetButtonEnabled && st->View.ResetMenuEnabled && st->View.SaveHistoryEnabled);
    EXPECT_TRUE(st->View.UndoEnabled && st->View.NewEnabled && st->View.NextMenuEnabled);
    EXPECT_FALSE(st->NotModified);
    EXPECT_FALSE(st->NoCountSinceOpen);
    EXPECT_EQ(st->HistText.last(), "3: Taxon 3");
    EXPECT_EQ(st->HistTime.last(), "05/03/2024_09:30:00:00");
    EXPECT_EQ(st->HistCount, 1);
}

TEST_F(Counting, LostReleasesEndHeldKeys)
{
    stroke(Q);
    down(Shift1);
    down(Shift2);
    down(BkSp);
    engine.ReleaseAllHeld();
    EXPECT_EQ(count(1), 1) << "ending the held Undo key takes nothing back";
    stroke(W);
    EXPECT_EQ(count(2), 1) << "counts forward on page 1";
}

TEST_F(Counting, EditModeCountsNothingAndKeepsTheTab)
{
    // In amend mode strokes count nothing, yet a modifier through ProcessKey still turns the page.
    st->AmendMode = true;
    stroke(Q);
    EXPECT_EQ(st->GrandTotal, 0);
    engine.ProcessKey(Shift1, 0);
    EXPECT_EQ(st->Page, 1);
    st->View.Tab = 7;
    // Two releases take the page to 0 and no lower; the tab set by hand stays.
    up(Shift1);
    up(Shift1);
    EXPECT_EQ(st->Page, 0);
    EXPECT_EQ(st->View.Tab, 7);
}

TEST_F(Counting, DiagramHookAfterStrokesOnly)
{
    // With the diagram open each stroke calls its hook; the modifier's press and release add none.
    st->DiagramOpen = true;
    stroke(Q);
    down(Shift1);
    up(Shift1);
    EXPECT_EQ(host.diagramHooks, 1);
}

TEST_F(Counting, BasisMarksUnderlineMembers)
{
    // Taxon 4 joins basis 1 and taxon 5 basis 2: only the chosen basis's members are marked,
    // choosing basis 0 marks none, and each ChooseBasis call is reported to the host.
    st->KeyTable[2][4] = QStringLiteral("1");
    st->KeyTable[3][5] = QStringLiteral("1");
    engine.ChooseBasis(2);
    EXPECT_TRUE(IsBasisMarked(*st, 5));
    EXPECT_FALSE(IsBasisMarked(*st, 4));
    engine.ChooseBasis(0);
    EXPECT_FALSE(IsBasisMarked(*st, 5));
    EXPECT_EQ(host.basisChanges, 2);
}

} // namespace

TEST_F(Counting, CtrlPressedAgainAfterAnUnseenReleaseKeepsPageThree)
{
    // With both modifiers seen and a second Shift2 press, the page stays 2, so Q counts taxon 91
    // and not 46.
    down(Shift1);
    down(Shift2);
    down(Shift2); // its release in between never reached the engine
    stroke(Q);
    EXPECT_EQ(count(91), 1);
    EXPECT_EQ(count(46), 0);
}

TEST_F(Counting, HistoryEntriesTakeTheKeyLabelCaptionAsItStands)
{
    st->KeyLabelsNumbered = false; // the key settings were never read: the labels read "88"
    stroke(Q);
    // The undo line repeats the label exactly as the stroke's line took it.
    EXPECT_EQ(st->HistText.last(), "88: Taxon 1");
    engine.Undo();
    EXPECT_EQ(st->HistText.last(), "(Undo) 88: Taxon 1");
}

TEST_F(Counting, FoundTaxonCountsOnItsPageWithoutAKeyCode)
{
    // CountFoundTaxon counts the given taxon with no key or page, pushes it like a stroke and
    // plays k2, where first-page Q strokes play k1.
    engine.CountFoundTaxon(50);
    EXPECT_EQ(count(50), 1);
    EXPECT_EQ(st->UndoStack[1][0], 50);
    EXPECT_EQ(host.sounds.last(), "k2");
    st->CountingOn = false;
    engine.CountFoundTaxon(50);
    EXPECT_EQ(count(50), 1) << "nothing counts while the \"%\" button is held";
}

namespace {

// The range of the 32-bit count cells: a stroke may reach either end but not pass it.
constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();

// What a refused stroke or Undo must leave as it was.
struct SheetSnapshot {
    explicit SheetSnapshot(const SheetState& st)
        : counts(st.Counts)
        , undo(st.UndoStack)
        , history(st.HistText.mid(0))
        , totals(st.View.Total)
        , commands { st.View.SaveButtonEnabled, st.View.SaveMenuEnabled, st.View.ResetButtonEnabled,
            st.View.ResetMenuEnabled, st.View.SaveHistoryEnabled, st.View.NewEnabled,
            st.View.UndoEnabled, st.View.NextMenuEnabled }
        , flags { st.NotModified, st.NoCountSinceOpen, st.AlarmArmed, st.SampleJustChanged }
        , shown(st.CurSample)
        , highlighted(st.HighlightedBox)
        , countStart(st.Dates[st.CurSample][2])
    {
    }
    // The defaulted comparison checks every member below, so any change in counts, stack, history,
    // totals, commands, flags, shown sample, highlight or count start fails the test.
    bool operator==(const SheetSnapshot&) const = default;

    decltype(SheetState::Counts) counts;
    decltype(SheetState::UndoStack) undo;
    QStringList history;
    // Totals over all taxa and over the two bases.
    std::array<int64_t, 3> totals;
    std::array<bool, 8> commands;
    std::array<bool, 4> flags;
    int shown, highlighted;
    QString countStart;
};

// LimitCase's actions take a CountLimit, and CountLimit's parameter is LimitCase, so one of them
// must be declared ahead.
class CountLimit;

// A stroke or an Undo that would carry a count past the range a count cell holds.
struct LimitCase {
    const char* name;
    std::function<void(CountLimit&)> prepare; // ends with the count at its limit
    // The single stroke or Undo the test expects to be refused.
    std::function<void(CountLimit&)> act;
    const char* warning;
};

// The using declarations and accessors make the fixture's protected helpers public, so the free
// lambdas in kLimitCases can call them.
class CountLimit : public Counting, public ::testing::WithParamInterface<LimitCase> {
public:
    using Counting::count;
    using Counting::down;
    using Counting::startAt;
    using Counting::stroke;
    using Counting::up;
    SheetState& sheet() { return *st; }
    CountingEngine& counting() { return engine; }
    // The count of taxon k in the shown sample set by hand (an edit), totals recomputed.
    void edit(int k, int32_t value) { startAt(k, value); }
};

// The refusal texts, with kTop's and kBottom's values written out.
const char* const kAbove1 = "Error|The count of Taxon 1 cannot go above 2147483647.";
const char* const kBelow3 = "Error|The count of Taxon 3 cannot go below -2147483648.";
const char* const kAbove2 = "Error|The count of Taxon 2 cannot go above 2147483647.";
const char* const kBelow2 = "Error|The count of Taxon 2 cannot go below -2147483648.";

// Each prepare leaves the target taxon at a limit, with the stroke that act undoes still on the
// undo stack.
const LimitCase kLimitCases[] = {
    { "StrokeAtTheTop", [](CountLimit& t) { t.startAt(1, kTop); },
        [](CountLimit& t) { t.stroke(Q); }, kAbove1 },
    // The Undo key's own press (which redraws the diagram) comes before the sheet is compared.
    { "BackwardStrokeAtTheBottom",
        [](CountLimit& t) {
            t.startAt(3, kBottom);
            t.down(BkSp);
        },
        [](CountLimit& t) {
            t.stroke(E);
            t.up(BkSp);
        },
        kBelow3 },
    { "FoundTaxonAtTheTop", [](CountLimit& t) { t.startAt(1, kTop); },
        [](CountLimit& t) { t.counting().CountFoundTaxon(1); }, kAbove1 },
    { "UndoOfABackwardStrokeAtTheTop",
        [](CountLimit& t) {
            // The backward W pushes -2; the edit then puts taxon 2 at kTop without touching the
            // stack, so Undo would add one back past the top.
            t.down(BkSp);
            t.stroke(W);
            t.up(BkSp);
            t.edit(2, kTop);
        },
        [](CountLimit& t) { t.counting().Undo(); }, kAbove2 },
    { "UndoKeyOnAStrokeAtTheBottom",
        [](CountLimit& t) {
            // The forward W is on the stack, and the Undo key held alone means its release undoes
            // it, from kBottom to below.
            t.stroke(W);
            t.edit(2, kBottom);
            t.down(BkSp);
        },
        [](CountLimit& t) { t.up(BkSp); }, kBelow2 },
    // A page modifier released while the Undo key is held runs the Undo.
    { "UndoByAModifiersReleaseAtTheBottom",
        [](CountLimit& t) {
            t.stroke(W);
            t.edit(2, kBottom);
            t.down(BkSp);
            t.down(Shift1);
        },
        [](CountLimit& t) { t.up(Shift1); }, kBelow2 },
    { "UndoOfAStrokeInAnotherSample",
        [](CountLimit& t) {
            // The Undo would switch from sample 1 to sample 3; refused, the snapshot's shown
            // sample stays 1.
            t.stroke(W);
            t.edit(2, kBottom);
            t.sheet().CurSample = 1;
            UpdateTotals(t.sheet(), 1);
        },
        [](CountLimit& t) { t.counting().Undo(); }, kBelow2 },
};

// Nothing changes but the message: no count, total, history line, undo entry, alarm, backup,
// enabled command or sample switch; the only sound is the error sound.
TEST_P(CountLimit, CountsNothingChangesNothingAndSaysWhy)
{
    const LimitCase& c = GetParam();
    // Opens the diagram so a stray hook call would be counted.
    st->DiagramOpen = true;
    c.prepare(*this);
    // As after a save, with the alarm disarmed: a stroke or an Undo would change these.
    st->View.SaveButtonEnabled = false;
    st->View.SaveMenuEnabled = false;
    st->NotModified = true;
    st->AlarmArmed = false;
    // Taken after prepare, so the Undo key's press and the edits belong to the expected state.
    const SheetSnapshot before(*st);
    host.sounds.clear();
    host.history.clear();
    // Counters zeroed so only act's calls are seen.
    host.diagramHooks = host.backups = host.samplesShown = host.stamps = 0;
    c.act(*this);
    EXPECT_TRUE(SheetSnapshot(*st) == before);
    EXPECT_EQ(host.warnings, QStringList { QString::fromLatin1(c.warning) });
    EXPECT_EQ(host.sounds, QStringList { "error" });
    EXPECT_TRUE(host.history.isEmpty());
    EXPECT_EQ(host.diagramHooks + host.backups + host.samplesShown + host.stamps, 0);
    // The message took the keyboard: no key is held any more, so the next stroke counts forward
    // on the first page, and a later release of the Undo key takes nothing back.
    EXPECT_EQ(host.keyboardTakings, 1);
    EXPECT_EQ(st->UndoPresses, 0);
    EXPECT_EQ(st->Page, 0);
    // The last case leaves sample 1 shown; back to 3 so E counts on the sample the snapshot read.
    st->CurSample = 3;
    stroke(E);
    up(BkSp);
    EXPECT_EQ(count(3), before.counts[3][3] + 1);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Counting, CountLimit, ::testing::ValuesIn(kLimitCases),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Up to the limit and away from it the count moves as ever; the totals are 64-bit sums.
TEST_F(Counting, CountsReachTheirLimitsAndLeaveThem)
{
    // Each case moves one step onto a limit or off it, then Undo returns it, with no warning.
    const struct {
        int32_t start;
        bool backward;
        int32_t end;
    } cases[] = { { kTop - 1, false, kTop }, { kBottom + 1, true, kBottom },
        { kTop, true, kTop - 1 }, { kBottom, false, kBottom + 1 } };
    for (const auto& c : cases) {
        startAt(1, c.start);
        if (c.backward)
            down(BkSp);
        stroke(Q);
        if (c.backward)
            up(BkSp);
        EXPECT_EQ(count(1), c.end) << c.start;
        engine.Undo();
        EXPECT_EQ(count(1), c.start) << "taken back";
    }
    EXPECT_TRUE(host.warnings.isEmpty());
    // kTop - 1 and kTop, then Q: taxon 1 reaches kTop and the totals hold 2 x kTop, more than a
    // 32-bit cell can hold.
    startAt(1, kTop - 1);
    startAt(2, kTop);
    stroke(Q);
    EXPECT_EQ(st->View.Total[0], 2 * int64_t(kTop));
    EXPECT_EQ(st->GrandTotal, 2 * int64_t(kTop));
}

} // namespace
