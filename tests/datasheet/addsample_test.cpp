// Adding a sample: placeholder, serial numbers, default names, refusals, depth order, baseline;
// naming the first sample of a template.
#include "datasheet/AddSample.h"
#include "datasheet/Baseline.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/SheetState.h"

#include <gtest/gtest.h>

#include <memory>

using namespace bf;

namespace {

// The fixed moment each addition is stamped with, so the dates written into a sample can be
// compared as text.
const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 5, 7));
// kNow in the day-first form with the time in brackets, as AddSample and NameFirstSample write it
// into Dates[s][1].
const QString kStamp = QStringLiteral("14/03/2026 (09:05:07)");

// StartUpState runs before MakeEmptySheet, as at program start. This leaves one uncounted
// placeholder sample, named "-9999" with serial 1, and a baseline already taken.
std::unique_ptr<SheetState> NewSheet()
{
    auto st = std::make_unique<SheetState>();
    StartUpState(*st);
    MakeEmptySheet(*st, kNow);
    return st;
}

// Every parameter name gets the default label, so a test changes only the fields it checks. Values
// and note stay empty unless a test sets them.
NewSampleEntry Entry(const QString& name)
{
    NewSampleEntry e;
    e.name = name;
    for (int k = 1; k <= kParams; ++k)
        e.parNames[k] = QStringLiteral("Additional info-%1:").arg(k);
    return e;
}

// Adds the names in order; every addition must succeed.
void AddAll(SheetState& st, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        ASSERT_TRUE(AddSample(st, Entry(n), kNow).added) << n;
}

// Reads column 2 of SampleHead, the sample name, for samples 1..NumSamples in column order;
// Serials below reads column 1 the same way.
QStringList Names(const SheetState& st)
{
    QStringList out;
    for (int s = 1; s <= st.NumSamples; ++s)
        out << st.SampleHead[s][2];
    return out;
}

QStringList Serials(const SheetState& st)
{
    QStringList out;
    for (int s = 1; s <= st.NumSamples; ++s)
        out << st.SampleHead[s][1];
    return out;
}

} // namespace

// An uncounted placeholder on a one-sample sheet is renamed in place rather than given a
// neighbour. NumSamples stays 1 and the serial stays 1; values and dates not given read "---".
TEST(AddSampleTest, PlaceholderIsNamedInPlace)
{
    auto st = NewSheet();
    NewSampleEntry e = Entry("10");
    e.note = "core top";
    e.values[2] = "3.5";
    e.parNames[2] = "Depth:";
    const AddSampleOutcome out = AddSample(*st, e, kNow);
    ASSERT_TRUE(out.added);
    EXPECT_EQ(st->NumSamples, 1);
    EXPECT_EQ(st->CurSample, 1);
    EXPECT_EQ(st->MaxSerial, 1);
    EXPECT_EQ(st->SampleHead[1][1], "1");
    EXPECT_EQ(st->SampleHead[1][2], "10");
    EXPECT_EQ(st->Note[1], "core top");
    EXPECT_EQ(st->ParVal[1][1], "---");
    EXPECT_EQ(st->ParVal[1][2], "3.5");
    // A parameter name in the entry replaces the sheet's name for that parameter.
    EXPECT_EQ(st->ParName[2], "Depth:");
    EXPECT_EQ(st->Dates[1][1], kStamp);
    EXPECT_EQ(st->Dates[1][2], "---");
    EXPECT_EQ(st->Dates[1][3], "---");
    // "10" is a number, so the sheet keeps numeric names.
    EXPECT_FALSE(st->NonNumericName);
    EXPECT_TRUE(st->SampleJustChanged);
    EXPECT_FALSE(st->NextSampleMode);
    EXPECT_FALSE(out.moved);
    EXPECT_EQ(out.historyText, "(New sample: 10)");
    EXPECT_EQ(st->HistText.last(), "(New sample: 10)");
    // The baseline is taken after the entries are written, so ParCopy already holds "3.5".
    EXPECT_EQ(st->ParCopy[1][2], "3.5"); // the baseline includes the entries
}

// A placeholder that holds counts is not renamed. "10" gets a new column after it with serial 2
// and starts with no counts.
TEST(AddSampleTest, CountedPlaceholderStaysItsOwnSample)
{
    auto st = NewSheet();
    st->Counts[1][1] = 3;
    AddAll(*st, { "10" });
    EXPECT_EQ(Names(*st), QStringList({ "-9999", "10" }));
    EXPECT_EQ(Serials(*st), QStringList({ "1", "2" }));
    EXPECT_EQ(st->Counts[1][1], 3);
    EXPECT_EQ(st->Counts[2][1], 0);
    EXPECT_EQ(st->CurSample, 2);
    EXPECT_EQ(st->MaxSerial, 2);
}

// q q q on the placeholder, "10", w w, "5", e: the columns end -9999, 5, 10 with serials 1, 3, 2
// and every stroke in its own sample, also after the baseline is reverted.
TEST(AddSampleTest, CountedSamplesKeepTheirCountsThroughDepthOrder)
{
    auto st = NewSheet();
    st->Counts[1][1] = 3;
    AddAll(*st, { "10" });
    st->Counts[2][2] = 2;
    AddAll(*st, { "5" });
    // Counted after the addition, so this stroke is outside the baseline that the addition took.
    st->Counts[st->CurSample][3] = 1;
    EXPECT_EQ(st->CurSample, 2);
    // "5" sorts before "10" by value, so it takes column 2 and "10" moves to column 3 with its
    // counts: Counts[3][2] is the 2 stroked there earlier.
    EXPECT_EQ(Names(*st), QStringList({ "-9999", "5", "10" }));
    EXPECT_EQ(Serials(*st), QStringList({ "1", "3", "2" }));
    EXPECT_EQ(st->Counts[1][1], 3);
    EXPECT_EQ(st->Counts[2][3], 1);
    EXPECT_EQ(st->Counts[3][2], 2);
    // The baseline was taken when "5" was added. Reverting clears only the stroke made since
    // (Counts[2][3]) and keeps the moved counts.
    RevertData(*st);
    EXPECT_EQ(st->Counts[1][1], 3);
    EXPECT_EQ(st->Counts[2][3], 0);
    EXPECT_EQ(st->Counts[3][2], 2);
}

// Numeric names are placed by value among 10, 20 and 30, and a name equal in value but different
// in text goes after its equal. By this table "20.50000" is still placed by value, but "20.500000"
// and "abc" are appended and mark the sheet non-numeric.
TEST(AddSampleTest, DepthOrderTable)
{
    const struct {
        const char* name;
        bool added;
        int position; // where the new sample ends, CurSample follows it
        QStringList order;
    } cases[] = {
        { "15", true, 2, { "10", "15", "20", "30" } },
        { "20", false, 0, { "10", "20", "30" } },
        { "20.0", true, 3, { "10", "20", "20.0", "30" } },
        { "5", true, 1, { "5", "10", "20", "30" } },
        { "40", true, 4, { "10", "20", "30", "40" } },
        { "20.50", true, 3, { "10", "20", "20.50", "30" } },
        { "20.50000", true, 3, { "10", "20", "20.50000", "30" } },
        { "20.500000", true, 4, { "10", "20", "30", "20.500000" } },
        { "abc", true, 4, { "10", "20", "30", "abc" } },
    };
    for (const auto& c : cases) {
        auto st = NewSheet();
        AddAll(*st, { "10", "20", "30" });
        // CurSample is set away from the end so a refused name can be seen to leave it unchanged.
        st->CurSample = 2;
        const AddSampleOutcome out = AddSample(*st, Entry(c.name), kNow);
        EXPECT_EQ(out.added, c.added) << c.name;
        EXPECT_EQ(Names(*st), c.order) << c.name;
        if (!c.added) {
            EXPECT_EQ(st->CurSample, 2) << c.name;
            EXPECT_EQ(st->MaxSerial, 3) << c.name;
            continue;
        }
        EXPECT_EQ(st->CurSample, c.position) << c.name;
        // The new sample takes serial 4, one above MaxSerial, whatever column it lands in.
        EXPECT_EQ(st->SampleHead[st->CurSample][1], "4") << c.name;
        EXPECT_EQ(st->MaxSerial, 4) << c.name;
        // The sample counts as moved whenever it is not appended as the last column.
        EXPECT_EQ(out.moved, c.position != 4) << c.name;
        EXPECT_EQ(
            st->NonNumericName, std::string(c.name) == "20.500000" || std::string(c.name) == "abc")
            << c.name;
    }
}

// "abc" and "ABC" are different names, and a refusal adds no history entry.
TEST(AddSampleTest, DuplicateNamesAreRefusedCaseSensitively)
{
    auto st = NewSheet();
    AddAll(*st, { "abc" });
    const int histCount = st->HistCount;
    EXPECT_FALSE(AddSample(*st, Entry("abc"), kNow).added);
    EXPECT_EQ(st->NumSamples, 1);
    EXPECT_EQ(st->HistCount, histCount);
    EXPECT_TRUE(AddSample(*st, Entry("ABC"), kNow).added);
    EXPECT_EQ(Names(*st), QStringList({ "abc", "ABC" }));

    auto fresh = NewSheet(); // the placeholder's own name is in use too
    EXPECT_FALSE(AddSample(*fresh, Entry("-9999"), kNow).added);
}

// An empty name becomes "<serial>: ---". The first renames the placeholder with serial 1, and the
// second, serial 2, is appended because such names are non-numeric.
TEST(AddSampleTest, EmptyNamesGetTheirNumber)
{
    auto st = NewSheet();
    AddSampleOutcome out = AddSample(*st, Entry(""), kNow);
    EXPECT_EQ(out.name, "1: ---");
    out = AddSample(*st, Entry(""), kNow);
    ASSERT_TRUE(out.added); // an empty name is never a duplicate
    EXPECT_EQ(out.name, "2: ---");
    EXPECT_EQ(out.historyText, "(New sample: 2: ---)");
    EXPECT_EQ(Names(*st), QStringList({ "1: ---", "2: ---" }));
    EXPECT_TRUE(st->NonNumericName);
    EXPECT_FALSE(out.moved);
}

// With a second sample present, the placeholder name in column 1 no longer leads to a rename.
// "xyz" is appended as column 3 with serial 3, one above the highest serial in the heads.
TEST(AddSampleTest, SheetOfSeveralSamplesStartingWithPlaceholderNameGetsAColumn)
{
    auto st = NewSheet();
    st->NumSamples = 2;
    st->SampleHead[2][1] = "2";
    st->SampleHead[2][2] = "abc";
    AddAll(*st, { "xyz" });
    EXPECT_EQ(st->NumSamples, 3);
    EXPECT_EQ(st->SampleHead[3][1], "3");
}

// "15" lands in column 2, pushing the counted "20" to column 3. The totals and view flags set by
// hand are cleared for the new, empty current sample.
TEST(AddSampleTest, NewSampleStartsAtZeroAndTheBaselineCoversIt)
{
    auto st = NewSheet();
    AddAll(*st, { "10", "20" });
    st->Counts[2][7] = 5;
    st->GrandTotal = 5;
    st->View.Total = { 5, 1, 1 };
    st->View.Bold[7] = true;
    st->Subtotal1Sum = 1;
    AddAll(*st, { "15" });
    EXPECT_EQ(st->CurSample, 2);
    EXPECT_EQ(st->Counts[3][7], 5); // the counted sample moved on, with its counts
    EXPECT_EQ(st->Counts[2][7], 0);
    EXPECT_EQ(st->GrandTotal, 0);
    EXPECT_EQ(st->View.Total[0], 0);
    EXPECT_FALSE(st->View.Bold[7]);
    EXPECT_EQ(st->Subtotal1Sum, 0);
    // One baseline row per sample plus row 0, taken after the move, so row 3 holds the counts of
    // "20".
    ASSERT_EQ(int(st->CountsAtOpen.size()), 4);
    EXPECT_EQ(st->CountsAtOpen[3][7], 5);
    st->Counts[2][1] = 9; // Reset goes back to the new, empty sample
    RevertData(*st);
    EXPECT_EQ(st->Counts[2][1], 0);
}

TEST(AddSampleTest, UndoEntriesFollowTheMovedSamples)
{
    auto st = NewSheet();
    AddAll(*st, { "10", "20" });
    st->UndoStack[0][0] = 2; // the newest stroke was counted in "20"
    st->UndoStack[1][0] = 4;
    AddAll(*st, { "15" });
    // Checked through the name, so the entry must now point at column 3, where "20" moved.
    EXPECT_EQ(st->SampleHead[st->UndoStack[0][0]][2], "20");
}

// The limit is reached at 250 samples, not at 249.
TEST(AddSampleTest, SampleLimit)
{
    auto st = NewSheet();
    st->NumSamples = 249;
    EXPECT_FALSE(SampleLimitReached(*st));
    st->NumSamples = 250;
    EXPECT_TRUE(SampleLimitReached(*st));
}

// "10" renames the placeholder (serial 1), and "5" gets serial 2 but sorts before it. "1" then
// takes serial 3 in the first column.
TEST(AddSampleTest, SerialsContinueFromTheHighest)
{
    auto st = NewSheet();
    AddAll(*st, { "10", "5" }); // serials 2 then 1 in column order
    EXPECT_EQ(HighestSerial(*st), 2);
    AddAll(*st, { "1" });
    EXPECT_EQ(Serials(*st), QStringList({ "3", "2", "1" }));
    st->NumSamples = 1;
    st->SampleHead[1][1] = "-10000";
    // A negative serial in the heads yields 0, not the negative value.
    EXPECT_EQ(HighestSerial(*st), 0);
}

// With both head boxes cleared and no name given, the first sample becomes "1: ---" with serial 1.
// A parameter name gains a trailing colon only when it lacks one, and one "(New sample: " entry is
// logged.
TEST(NameFirstSampleTest, TemplateWithEmptyBoxes)
{
    auto st = NewSheet();
    st->SampleHead[1][1].clear();
    st->SampleHead[1][2].clear();
    NewSampleEntry e;
    e.parNames[1] = "Depth";
    e.parNames[2] = "Core:";
    const AddSampleOutcome out = NameFirstSample(*st, e, kNow);
    EXPECT_EQ(out.name, "1: ---");
    EXPECT_EQ(st->SampleHead[1][1], "1");
    EXPECT_EQ(st->SampleHead[1][2], "1: ---");
    EXPECT_EQ(st->MaxSerial, 1);
    EXPECT_EQ(st->CurSample, 1);
    EXPECT_EQ(st->Note[1], "");
    for (int k = 1; k <= kParams; ++k)
        EXPECT_EQ(st->ParVal[1][k], "---");
    EXPECT_EQ(st->ParName[1], "Depth:");
    EXPECT_EQ(st->ParName[2], "Core:");
    EXPECT_EQ(st->Dates[1][1], kStamp);
    EXPECT_EQ(st->Dates[1][3], "---");
    EXPECT_TRUE(st->NonNumericName);
    EXPECT_EQ(st->HistText.filter("(New sample: ").size(), 1);

    AddAll(*st, { "x" }); // the next addition gets serial 2
    EXPECT_EQ(st->SampleHead[2][1], "2");
}

// The baseline is taken after the entries are written, so Reset keeps the value "wet" and the name
// "12.5".
TEST(NameFirstSampleTest, ResetKeepsTheEntries)
{
    auto st = NewSheet();
    NewSampleEntry e;
    e.name = "12.5";
    e.values[3] = "wet";
    NameFirstSample(*st, e, kNow);
    EXPECT_FALSE(st->NonNumericName);
    RevertData(*st);
    EXPECT_EQ(st->ParVal[1][3], "wet");
    EXPECT_EQ(st->SampleHead[1][2], "12.5");
}
