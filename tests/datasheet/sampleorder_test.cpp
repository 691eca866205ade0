// The plain-number test of sample names and moving a sample to another position.
#include "datasheet/Baseline.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/SampleOrder.h"
#include "datasheet/SheetState.h"

#include <gtest/gtest.h>

using namespace bf;

// SheetWide allows six decimals and refuses eight, while AddTime allows four and refuses six. Both
// refuse a leading zero, a plus sign, a bare or trailing point, an exponent, blanks and units. A
// minus sign is allowed.
TEST(NumberTestTest, EndingsTable)
{
    const struct {
        const char* name;
        bool sheetWide;
        bool addTime;
    } cases[] = {
        { "10", true, true },
        { "10.5", true, true },
        { "10.50", true, true },
        { "10.0", true, true },
        { "10.0000", true, true },
        { "10.500000", true, false },
        { "10.000000", true, false },
        { "10.50000000", false, false },
        { "010", false, false },
        { "+10", false, false },
        { ".5", false, false },
        { "0.5", true, true },
        { "10 cm", false, false },
        { "1: ---", false, false },
        { "", false, false },
        { "-9999", true, true },
        { "-2.50", true, true },
        { "1e3", false, false },
        { "10.", false, false },
        { " 10", false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlainNumber(c.name, NumberTest::SheetWide), c.sheetWide) << c.name;
        EXPECT_EQ(IsPlainNumber(c.name, NumberTest::AddTime), c.addTime) << c.name;
    }
}

// Only names at positions 1 to NumSamples are looked at: one non-number sets the flag, and zero
// samples clear it.
TEST(NumberTestTest, SheetWideFlag)
{
    SheetState st;
    st.NumSamples = 3;
    st.SampleHead[1][2] = "5";
    st.SampleHead[2][2] = "10.5";
    st.SampleHead[3][2] = "20";
    st.NonNumericName = true;
    CheckSampleNamesNumeric(st);
    EXPECT_FALSE(st.NonNumericName);
    st.NumSamples = 4;
    st.SampleHead[4][2] = "4: ---";
    CheckSampleNamesNumeric(st);
    EXPECT_TRUE(st.NonNumericName);
    st.NumSamples = 0;
    CheckSampleNamesNumeric(st);
    EXPECT_FALSE(st.NonNumericName);
}

namespace {

// Six samples; sample s is named "S<s>" and carries s in every per-sample table.
SheetState SixSamples()
{
    // The fixed date makes the empty sheet the same on each run. The snapshot is taken after the
    // tables are filled, so each sample's baseline (CountsAtOpen, ParCopy) holds its own values.
    SheetState st;
    MakeEmptySheet(st, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    st.NumSamples = 6;
    for (int s = 1; s <= 6; ++s) {
        st.SampleHead[s][0] = QString("D%1").arg(s);
        st.SampleHead[s][1] = QString::number(s);
        st.SampleHead[s][2] = QString("S%1").arg(s);
        // Column 0 holds -s, the position rather than the sample, so Order can check it stays put.
        st.Counts[s][0] = -s; // scratch column stays in place
        st.Counts[s][1] = s;
        st.Counts[s][135] = 100 * s;
        st.Pct[s][2] = 0.1f * s;
        st.ParVal[s][6] = QString("P%1").arg(s);
        st.Note[s] = QString("N%1").arg(s);
        st.Dates[s][1] = QString("C%1").arg(s);
        st.Dates[s][3] = QString("M%1").arg(s);
    }
    SnapshotData(st);
    return st;
}

// The original sample number found at each position 1..6.
std::vector<int> Order(const SheetState& st)
{
    std::vector<int> order;
    for (int s = 1; s <= 6; ++s) {
        // The number after "S" in the name identifies the sample now at position s.
        const int orig = st.SampleHead[s][2].mid(1).toInt();
        EXPECT_EQ(st.SampleHead[s][1], QString::number(orig));
        EXPECT_EQ(st.Counts[s][1], orig);
        EXPECT_EQ(st.Counts[s][135], 100 * orig);
        EXPECT_FLOAT_EQ(st.Pct[s][2], 0.1f * orig);
        EXPECT_EQ(st.ParVal[s][6], QString("P%1").arg(orig));
        EXPECT_EQ(st.Note[s], QString("N%1").arg(orig));
        EXPECT_EQ(st.Dates[s][1], QString("C%1").arg(orig));
        EXPECT_EQ(st.Dates[s][3], QString("M%1").arg(orig));
        EXPECT_EQ(st.CountsAtOpen[s][1], orig);
        EXPECT_EQ(st.ParCopy[s][6], QString("P%1").arg(orig));
        // Depth labels belong to positions, not samples, so they must not move.
        EXPECT_EQ(st.SampleHead[s][0], QString("D%1").arg(s)); // depth label stays
        EXPECT_EQ(st.Counts[s][0], -s);
        order.push_back(orig);
    }
    return order;
}

} // namespace

// Moving position 5 to 2 shifts samples 2 to 4 one place later, so the current sample 3 becomes 4.
// Moving 2 back to 5 restores the order and takes the current sample, the moved one, to 5.
TEST(MoveSampleTest, LaterToEarlierAndBack)
{
    SheetState st = SixSamples();
    st.CurSample = 3;
    st.DragFrom = 5;
    st.DragTo = 2;
    EXPECT_TRUE(MoveSample(st));
    EXPECT_EQ(Order(st), (std::vector<int> { 1, 5, 2, 3, 4, 6 }));
    EXPECT_EQ(st.CurSample, 4); // the same sample, now one later

    st.CurSample = 2;
    st.DragFrom = 2;
    st.DragTo = 5;
    EXPECT_TRUE(MoveSample(st));
    EXPECT_EQ(Order(st), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(st.CurSample, 5);
}

// PositionAfterMove takes the current position, then the from and to positions. The moved sample
// goes to t, those between shift one place toward f, and those outside keep their place.
TEST(MoveSampleTest, CurrentSampleFollowsEveryCase)
{
    // f > t: moved, inside the shifted range, outside it.
    EXPECT_EQ(PositionAfterMove(5, 5, 2), 2);
    EXPECT_EQ(PositionAfterMove(2, 5, 2), 3);
    EXPECT_EQ(PositionAfterMove(4, 5, 2), 5);
    EXPECT_EQ(PositionAfterMove(1, 5, 2), 1);
    EXPECT_EQ(PositionAfterMove(6, 5, 2), 6);
    // f < t.
    EXPECT_EQ(PositionAfterMove(2, 2, 5), 5);
    EXPECT_EQ(PositionAfterMove(3, 2, 5), 2);
    EXPECT_EQ(PositionAfterMove(5, 2, 5), 4);
    EXPECT_EQ(PositionAfterMove(6, 2, 5), 6);
}

TEST(MoveSampleTest, SamePositionOrOutOfRangeMovesNothing)
{
    SheetState st = SixSamples();
    st.CurSample = 3;
    // Equal positions, position 0, 7 with only six samples, and 9 all move nothing.
    for (auto [f, t] :
        { std::pair { 4, 4 }, std::pair { 0, 2 }, std::pair { 2, 7 }, std::pair { 9, 1 } }) {
        st.DragFrom = int16_t(f);
        st.DragTo = int16_t(t);
        EXPECT_FALSE(MoveSample(st));
        EXPECT_EQ(Order(st), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
        EXPECT_EQ(st.CurSample, 3);
    }
}

// The count and edit made after the snapshot move with sample 5 to position 2. RevertData then
// gives each position its moved sample's baseline, so the order stays and Counts[2][1] is 5 again.
TEST(MoveSampleTest, ResetAfterMoveGivesEachSampleItsOwnBaseline)
{
    SheetState st = SixSamples();
    st.Counts[5][1] = 77; // counted after the save
    st.ParVal[5][6] = "edited"; // edited after the save
    st.DragFrom = 5;
    st.DragTo = 2;
    ASSERT_TRUE(MoveSample(st));
    EXPECT_EQ(st.Counts[2][1], 77);
    RevertData(st);
    EXPECT_EQ(Order(st), (std::vector<int> { 1, 5, 2, 3, 4, 6 }));
}

// The baseline tables are grown to the seven samples before the move, so sample 7's empty baseline
// can go to position 1 and old sample 1's to position 2.
TEST(MoveSampleTest, BaselineIsSizedBeforeTheMove)
{
    SheetState st = SixSamples();
    // A seventh sample added since the snapshot, then moved into depth order.
    st.NumSamples = 7;
    st.SampleHead[7][2] = "S7";
    st.Counts[7][1] = 7;
    st.DragFrom = 7;
    st.DragTo = 1;
    ASSERT_TRUE(MoveSample(st));
    ASSERT_EQ(st.CountsAtOpen.size(), 8u);
    EXPECT_EQ(st.SampleHead[1][2], "S7");
    EXPECT_EQ(st.CountsAtOpen[2][1], 1); // old sample 1's baseline moved with it
    EXPECT_EQ(st.CountsAtOpen[1][1], 0);
}

// Row 0 of UndoStack holds sample positions and row 1 holds keys. After moving 6 to 2, each
// entry's position is the one where its sample now sits (6 to 2, 5 to 6, 2 to 3, 3 to 4), and the
// keys stay the same.
TEST(MoveSampleTest, UndoEntriesFollowTheirSamples)
{
    SheetState st = SixSamples();
    // Strokes, newest first: taxon 1 in sample 6, taxon 3 in sample 5, backwards 4 in sample 2.
    const int16_t samples[] = { 6, 5, 2, 3 };
    const int16_t keys[] = { 1, 3, -4, 9 };
    for (int i = 0; i < 4; ++i) {
        st.UndoStack[0][i] = samples[i];
        st.UndoStack[1][i] = keys[i];
    }
    st.DragFrom = 6;
    st.DragTo = 2;
    ASSERT_TRUE(MoveSample(st));
    const int16_t expected[] = { 2, 6, 3, 4 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(st.UndoStack[0][i], expected[i]) << i;
        EXPECT_EQ(st.UndoStack[1][i], keys[i]);
        EXPECT_EQ(st.SampleHead[st.UndoStack[0][i]][2], QString("S%1").arg(samples[i]));
    }
}
