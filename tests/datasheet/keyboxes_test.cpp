// Binding keys by pressing them, the checks of the key settings window's OK, and committing.
#include "datasheet/KeyBoxes.h"
#include "datasheet/KeyCapture.h"
#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace bf;

namespace {

SheetState Shipped()
{
    SheetState st;
    EXPECT_TRUE(ReadKeySettings(st, QStringLiteral(BF_SOURCE_DIR "/References/KeySetting.csv")));
    return st;
}

// One key event in a capture box: a key going down (typing `typed`) or up.
struct Ev {
    bool down;
    int code;
    const char* typed = "";
};
Ev Down(int code, const char* typed = "") { return { true, code, typed }; }
Ev Up(int code) { return { false, code }; }

} // namespace

// Each case gets a fresh counter-key box whose previous pair is "q"/"81", replays the events in
// order, and checks the label and code it ends with. The code is always that of the last key down:
// in "A released after Shift", Shift (16) went down after A, so the box reads "[Shift]"/"16" even
// though A came up later. Typed text builds up over separate strokes, as "a then b" gives "ab"
// with code 66. Tab gives code 9 with an empty label.
TEST(KeyCaptureTest, SequencesGiveTheLabelAndCodeOfTheLastKeyDown)
{
    const SheetState st = Shipped();
    struct Case {
        const char* what;
        std::vector<Ev> events;
        const char* label;
        const char* code;
    } cases[] = {
        { "Shift held around A", { Down(16), Down(65, "A"), Up(65), Up(16) }, "A", "65" },
        { "Shift alone", { Down(16), Up(16) }, "[Shift]", "16" },
        { "A released after Shift", { Down(65, "a"), Down(16), Up(65), Up(16) }, "[Shift]", "16" },
        { "F5 from F1's code", { Down(116), Up(116) }, "[F5]", "116" },
        { "F12 is the last function key", { Down(123), Up(123) }, "[F12]", "123" },
        { "Delete", { Down(46), Up(46) }, "[Delete]", "46" },
        { "BkSp deletes nothing", { Down(65, "a"), Up(65), Down(8, "\b"), Up(8) }, "[BkSp]", "8" },
        { "Tab", { Down(9, "\t"), Up(9) }, "", "9" },
        { "Enter", { Down(13, "\r"), Up(13) }, "[Enter]", "13" },
        { "Esc", { Down(27, "\x1b"), Up(27) }, "[Esc]", "27" },
        { "Space", { Down(32, " "), Up(32) }, "[Space]", "32" },
        { "a then b", { Down(65, "a"), Up(65), Down(66, "b"), Up(66) }, "ab", "66" },
        { "a comma", { Down(188, ","), Up(188) }, ",", "188" },
    };
    for (const Case& c : cases) {
        // A new box per case keeps one case's keys out of the next.
        KeyCapture box(st, KeyCapture::Kind::CounterKey, QStringLiteral("q"), QStringLiteral("81"));
        for (const Ev& e : c.events) {
            if (e.down)
                box.keyDown(e.code, QString::fromLatin1(e.typed));
            else
                box.keyUp(e.code);
        }
        // The streamed `what` names the failing case, since all cases share these two assertions.
        EXPECT_EQ(box.label(), QLatin1String(c.label)) << c.what;
        EXPECT_EQ(box.code(), QLatin1String(c.code)) << c.what;
    }
}

// Alt (18) types nothing and has no name, so the box shows an empty label while it has focus.
// finish() still succeeds, and it puts the previous pair "q"/"81" back rather than keeping the
// empty one.
TEST(KeyCaptureTest, AKeyThatNamesNothingBringsThePreviousPairBackOnLeaving)
{
    const SheetState st = Shipped();
    KeyCapture box(st, KeyCapture::Kind::CounterKey, QStringLiteral("q"), QStringLiteral("81"));
    box.keyDown(18, QString()); // Alt types nothing and is no typing key
    box.keyUp(18);
    EXPECT_EQ(box.label(), "");
    EXPECT_TRUE(box.finish());
    EXPECT_EQ(box.label(), "q");
    EXPECT_EQ(box.code(), "81");
}

// Function keys are named by their distance from F1's code. With F1's record set to 999, key 116
// (F5 in the shipped file) gets no name and the label stays empty.
TEST(KeyCaptureTest, FunctionKeysAreUnnamedWhileF1IsUnknown)
{
    SheetState st = Shipped();
    st.KeyRow[1][kF1Record] = QStringLiteral("999");
    KeyCapture box(st, KeyCapture::Kind::CounterKey, QStringLiteral("q"), QStringLiteral("81"));
    box.keyDown(116, QString());
    box.keyUp(116);
    EXPECT_EQ(box.label(), "");
}

// Both key codes are tried to show that the refusal follows the typed double quote, not the key.
// After "a" was typed, the refused key brings back "q"/"81", its key up changes nothing, and the
// next key starts a new label ("b", not "ab"). The same code 51 typing "3" is taken as usual.
TEST(KeyCaptureTest, ADoubleQuotationMarkIsRefusedAndThePreviousPairComesBack)
{
    const SheetState st = Shipped();
    for (const int code : { 51, 222 }) { // the "3" key on AZERTY, Shift+' on US
        KeyCapture box(st, KeyCapture::Kind::CounterKey, QStringLiteral("q"), QStringLiteral("81"));
        box.keyDown(65, QStringLiteral("a"));
        EXPECT_EQ(box.keyDown(code, QStringLiteral("\"")), KeyCapture::Down::Refused);
        EXPECT_EQ(box.label(), "q");
        EXPECT_EQ(box.code(), "81");
        box.keyUp(code);
        EXPECT_EQ(box.label(), "q");
        // The next key starts afresh.
        box.keyDown(66, QStringLiteral("b"));
        box.keyUp(66);
        EXPECT_EQ(box.label(), "b");
        EXPECT_EQ(box.code(), "66");
    }
    // "3" typed on the "3" key is a label like any other.
    KeyCapture three(st, KeyCapture::Kind::CounterKey, QStringLiteral("q"), QStringLiteral("81"));
    EXPECT_EQ(three.keyDown(51, QStringLiteral("3")), KeyCapture::Down::Taken);
    EXPECT_EQ(three.label(), "3");
}

// Unlike a counter-key box, which builds "ab" from two strokes, a functional box keeps only the
// latest key. ";" then "p" gives "p"/"80", not ";p".
TEST(KeyCaptureTest, AFunctionalBoxHoldsOnlyWhatItsLatestKeyTyped)
{
    const SheetState st = Shipped();
    KeyCapture box(st, KeyCapture::Kind::Functional, QStringLiteral("[Shift]"), "16");
    box.keyDown(186, QStringLiteral(";"));
    box.keyUp(186);
    box.keyDown(80, QStringLiteral("p"));
    box.keyUp(80);
    EXPECT_EQ(box.label(), "p");
    EXPECT_EQ(box.code(), "80");
}

namespace {

// The shipped boxes with some changed: {box kind, index, text}.
struct Change {
    // Any kind other than 'l', 'c' or 'p' falls to the functional names in Layout.
    char kind; // 'l' label, 'c' code, 'p' place, 'f' functional name
    int index;
    const char* text;
};

// Starts from the boxes the shipped settings give and applies the changes in order, so a later
// change to the same box wins.
KeyBoxes Layout(const std::vector<Change>& changes)
{
    KeyBoxes b = KeyBoxesFromSettings(Shipped());
    for (const Change& c : changes) {
        auto& box = c.kind == 'l' ? b.label[c.index]
            : c.kind == 'c'       ? b.code[c.index]
            : c.kind == 'p'       ? b.place[c.index]
                                  : b.func[c.index];
        box = QString::fromLatin1(c.text);
    }
    return b;
}

} // namespace

// CheckKeyBoxes stops at the first failure in its check order. The pair cases show that label and
// place pairs are taken by their first index: (5,3) beats (7,2) and (5,2) beats (7,3). Counter-key
// clashes at any index come before functional-name clashes. first is the later box and second the
// earlier one it repeats. Places compare as numbers ("02" clashes with "2"). Labels compare with
// case. A place that is no whole number reports second as 0.
TEST(KeyBoxesTest, TheFirstDuplicateInCheckOrderIsReported)
{
    using B = KeyBoxFailure::Boxes;
    struct Case {
        const char* what;
        std::vector<Change> changes;
        B boxes;
        QString message;
        KeyPage page;
        // first and second are box indices, or 0 where no second box is involved.
        int first, second;
    } cases[] = {
        { "shipped layout", {}, B::None, QString(), KeyPage::Definition, 0, 0 },
        { "same label, other codes", { { 'l', 9, "q" } }, B::Label, kSameKeyCode,
            KeyPage::Definition, 9, 1 },
        { "same code, other labels", { { 'c', 9, "81" } }, B::Label, kSameKeyCode,
            KeyPage::Definition, 9, 1 },
        { "labels compare with their case", { { 'l', 2, "Q" } }, B::None, QString(),
            KeyPage::Definition, 0, 0 },
        { "two empty keys", { { 'l', 3, "" }, { 'c', 3, "" }, { 'l', 7, "" }, { 'c', 7, "" } },
            B::Label, kSameKeyCode, KeyPage::Definition, 7, 3 },
        { "same place", { { 'p', 4, "2" } }, B::Place, kSamePlace, KeyPage::Number, 4, 2 },
        { "same place by number", { { 'p', 4, "02" } }, B::Place, kSamePlace, KeyPage::Number, 4,
            2 },
        { "place pair (5,3) before label pair (7,2)", { { 'l', 7, "w" }, { 'p', 5, "3" } },
            B::Place, kSamePlace, KeyPage::Number, 5, 3 },
        { "label pair (5,2) before place pair (7,3)", { { 'l', 5, "w" }, { 'p', 7, "3" } },
            B::Label, kSameKeyCode, KeyPage::Definition, 5, 2 },
        { "same functional name", { { 'f', 3, "[Shift]" } }, B::Functional, kSameFunctional,
            KeyPage::Code, 3, 0 },
        { "counter keys before functional names", { { 'f', 3, "[Shift]" }, { 'l', 45, "q" } },
            B::Label, kSameKeyCode, KeyPage::Definition, 45, 1 },
        { "Save's code on a counter key", { { 'c', 2, "13" } }, B::Code, kSameFunctional,
            KeyPage::Code, 50, 2 },
        { "Undo and Shift-2 share a code", { { 'c', 49, "17" } }, B::Code, kSameFunctional,
            KeyPage::Code, 49, 47 },
        { "a fraction for a place", { { 'p', 6, "6.5" } }, B::Place, kPlaceOutOfRange,
            KeyPage::Number, 6, 0 },
        { "no number for a place", { { 'p', 6, "six" } }, B::Place, kPlaceOutOfRange,
            KeyPage::Number, 6, 0 },
    };
    for (const Case& c : cases) {
        const KeyBoxFailure f = CheckKeyBoxes(Layout(c.changes));
        EXPECT_EQ(f.boxes, c.boxes) << c.what;
        EXPECT_EQ(f.message, c.message) << c.what;
        // page, first and second are checked only when the check failed; for the shipped layout
        // they are not looked at.
        if (f) {
            EXPECT_EQ(f.page, c.page) << c.what;
            EXPECT_EQ(f.first, c.first) << c.what;
            EXPECT_EQ(f.second, c.second) << c.what;
        }
    }
}

// In the shipped boxes, code 48 repeats code 46 and still passes. The same repeat of Shift-2's
// code at 47 fails as a Code clash.
TEST(KeyBoxesTest, TheSecondShiftOnePlaceMayRepeatShiftOne)
{
    KeyBoxes b = KeyBoxesFromSettings(Shipped());
    ASSERT_EQ(b.code[48], b.code[46]);
    EXPECT_FALSE(CheckKeyBoxes(b));
    b.code[48] = b.code[47]; // but not Shift-2
    EXPECT_EQ(CheckKeyBoxes(b).boxes, KeyBoxFailure::Boxes::Code);
}

// Committing sets KeySettingOK even though it started false. Functional name 0 lands in records 46
// and 48, and the code boxes set the Shift and Undo keys: "46.4" gives UndoKey 46. Places not
// touched, such as record 2's "2", keep their text, and typing-key record 51 keeps its shipped
// place.
TEST(KeyBoxesTest, CommitTakesTheBoxesAndMakesTheSettingsUsable)
{
    SheetState st = Shipped();
    st.KeySettingOK = false;
    KeyBoxes b = KeyBoxesFromSettings(st);
    b.label[2] = QStringLiteral("p");
    b.code[2] = QStringLiteral("80");
    b.func[0] = QStringLiteral("[Up]");
    b.code[46] = b.code[48] = QStringLiteral("38");
    b.code[49] = QStringLiteral("46.4");
    ASSERT_FALSE(CheckKeyBoxes(b));
    CommitKeyBoxes(st, b);
    EXPECT_TRUE(st.KeySettingOK);
    EXPECT_EQ(st.KeyRow[0][2], "p");
    EXPECT_EQ(st.KeyRow[1][2], "80");
    EXPECT_EQ(st.KeyRow[2][2], "2");
    EXPECT_EQ(st.KeyRow[0][46], "[Up]");
    EXPECT_EQ(st.KeyRow[0][48], "[Up]");
    EXPECT_EQ(st.KeyRow[1][48], "38");
    EXPECT_EQ(st.Shift1Key, 38);
    EXPECT_EQ(st.Shift2Key, 17);
    EXPECT_EQ(st.UndoKey, 46);
    EXPECT_EQ(st.KeyRow[2][51], "51"); // typing keys untouched
}
