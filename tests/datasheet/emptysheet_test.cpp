// Creating the empty data sheet over a fresh or a used state.
#include "datasheet/Baseline.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/SheetState.h"

#include <gtest/gtest.h>

using namespace bf;

namespace {
// The 890 ms shows up as the hundredths "89" in the history time.
const QDateTime kNow(QDate(2026, 12, 14), QTime(13, 5, 7, 890));

// Checks that key order and row maps are the identity, and that KeyTable rows 0 and 1 hold the key
// numbers. Rows 2 and 3 hold subtotal flags "0", and row 4 holds names "---". Every undo slot
// refers to sample 1 with key 0.
void ExpectEmptySheet(const SheetState& st)
{
    EXPECT_EQ(st.NumSamples, 1);
    EXPECT_EQ(st.CurSample, 1);
    EXPECT_EQ(st.SampleHead[1][1], "1");
    EXPECT_EQ(st.SampleHead[1][2], "-9999");
    EXPECT_EQ(st.SampleHead[0][2], "-9999");
    EXPECT_EQ(st.Note[1], "---");
    EXPECT_EQ(st.Header[1][1], "Untitled");
    EXPECT_EQ(st.Header[2][2], "Subtotal-1");
    EXPECT_EQ(st.NoteHead[4], "Note: ");
    for (int k = 1; k <= kTaxa; ++k) {
        ASSERT_EQ(st.KeyIndex[k], k);
        ASSERT_EQ(st.RowOfKey[k], k);
        ASSERT_EQ(st.KeyTable[0][k], QString::number(k));
        ASSERT_EQ(st.KeyTable[1][k], QString::number(k));
        ASSERT_EQ(st.KeyTable[2][k], "0");
        ASSERT_EQ(st.KeyTable[3][k], "0");
        ASSERT_EQ(st.KeyTable[4][k], "---");
        ASSERT_EQ(st.Counts[1][k], 0);
    }
    EXPECT_EQ(st.HistCount, 0);
    EXPECT_EQ(st.HistText, QStringList { "Created: )" });
    EXPECT_EQ(st.HistTime, QStringList { "14/12/2026_13:05:07:89" });
    EXPECT_TRUE(st.NotModified);
    EXPECT_TRUE(st.NoCountSinceOpen);
    EXPECT_TRUE(st.NeverSaved);
    EXPECT_FALSE(st.NonNumericName);
    EXPECT_TRUE(st.FilePath.isEmpty());
    // Baseline of row 0 plus the single sample, taken by MakeEmptySheet so a later Reset returns
    // here.
    ASSERT_EQ(st.CountsAtOpen.size(), 2u);
    for (int i = 0; i < kUndoDepth; ++i) {
        ASSERT_EQ(st.UndoStack[0][i], 1);
        ASSERT_EQ(st.UndoStack[1][i], 0);
    }
}
} // namespace

// StartUpState supplies the default parameter names and the flags checked below; MakeEmptySheet
// alone leaves them.
TEST(EmptySheetTest, FreshStateBecomesTheEmptySheet)
{
    SheetState st;
    StartUpState(st);
    MakeEmptySheet(st, kNow);
    ExpectEmptySheet(st);
    EXPECT_EQ(st.ParName[1], "Additional info-1:");
    EXPECT_EQ(st.ParName[6], "Additional info-6:");
    EXPECT_EQ(st.ParCopy[0][6], "Additional info-6:");
    EXPECT_TRUE(st.CountingOn);
    EXPECT_TRUE(st.AlarmArmed);
    EXPECT_EQ(st.BackupNo, 99);
}

// Over a used state, parameter values and dates become empty strings rather than "---", the
// parameter names shown are kept, and the page and reversed key order reset.
TEST(EmptySheetTest, ReplacesAUsedSheetAndResetReturnsToIt)
{
    SheetState st;
    MakeEmptySheet(st, kNow);
    // A used sheet: several samples, counts, names, a moved key order, strokes on the stack.
    st.NumSamples = 3;
    st.CurSample = 3;
    st.Counts[1][5] = 40;
    st.KeyTable[4][5] = "Alnus";
    st.KeyTable[2][5] = "1";
    // Both maps are swapped together so they stay inverse of each other; the empty sheet must
    // restore the identity in both.
    std::swap(st.KeyIndex[1], st.KeyIndex[2]);
    std::swap(st.RowOfKey[1], st.RowOfKey[2]);
    st.ParVal[1][2] = "old value";
    st.Dates[1][1] = "01/01/2020 (10:00:00)";
    st.ParName[2] = "Depth";
    st.UndoStack[0][0] = 3;
    st.UndoStack[1][0] = 17;
    st.FilePath = "/data/site.csv";
    st.NotModified = false;
    st.Page = 2;
    st.ReverseKey = true;

    MakeEmptySheet(st, kNow);
    ExpectEmptySheet(st);
    EXPECT_TRUE(st.ParVal[1][2].isEmpty());
    EXPECT_TRUE(st.Dates[1][1].isEmpty());
    EXPECT_EQ(st.ParName[2], "Depth"); // the names shown stay
    EXPECT_EQ(st.Page, 0);
    EXPECT_FALSE(st.ReverseKey);

    // Counting and editing after the empty sheet, then Reset, brings the empty sheet back.
    st.Counts[1][9] = 3;
    st.KeyTable[4][9] = "Betula";
    st.KeyTable[3][9] = "1";
    // The baseline is the empty sheet, so counts, names and flags made since are undone.
    RevertData(st);
    ExpectEmptySheet(st);
    EXPECT_EQ(st.ParName[2], "Depth");
}
