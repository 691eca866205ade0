// Taking and restoring the baseline of the sheet tables.
#include "datasheet/Baseline.h"
#include "datasheet/SheetState.h"

#include <gtest/gtest.h>

using namespace bf;

namespace {
SheetState TwoSampleSheet()
{
    SheetState st;
    st.NumSamples = 2;
    st.CurSample = 1;
    for (int k = 1; k <= kTaxa; ++k) {
        st.KeyTable[0][k] = st.KeyTable[1][k] = QString::number(k);
        st.KeyTable[2][k] = st.KeyTable[3][k] = "0";
        st.KeyTable[4][k] = "---";
    }
    st.KeyTable[4][7] = "Pinus";
    for (int p = 1; p <= kParams; ++p) {
        st.ParName[p] = QString("Additional info-%1").arg(p);
        st.ParVal[1][p] = st.ParVal[2][p] = "---";
    }
    st.Counts[1][7] = 12;
    st.Counts[2][9] = 4;
    st.Note[1] = "saved note";
    return st;
}
} // namespace

TEST(BaselineTest, ResetBringsBackCountsNamesFlagsAndParameters)
{
    SheetState st = TwoSampleSheet();
    SnapshotData(st);
    ASSERT_EQ(st.CountsAtOpen.size(), 3u);

    // Strokes in two samples, a rename, a membership, parameters and a note after the snapshot.
    st.Counts[1][7] += 5;
    st.Counts[2][9] += 5;
    st.Counts[2][100] = 3;
    st.KeyTable[4][7] = "Picea";
    st.KeyTable[2][9] = "1";
    st.ParVal[2][3] = "12 cm";
    st.ParName[3] = "Depth";
    st.Note[1] = "new note";
    RevertData(st);

    EXPECT_EQ(st.Counts[1][7], 12);
    EXPECT_EQ(st.Counts[2][9], 4);
    EXPECT_EQ(st.Counts[2][100], 0);
    EXPECT_EQ(st.KeyTable[4][7], "Pinus");
    EXPECT_EQ(st.KeyTable[2][9], "0");
    EXPECT_EQ(st.ParVal[2][3], "---");
    EXPECT_EQ(st.ParName[3], "Additional info-3");
    EXPECT_EQ(st.Note[1], "new note"); // notes are not part of the baseline

    // Reverting does not change the baseline: Reset can be repeated.
    st.Counts[1][7] = 99;
    RevertData(st);
    EXPECT_EQ(st.Counts[1][7], 12);
}

TEST(BaselineTest, SnapshotWithNoSamplesKeepsOldBaseline)
{
    SheetState st = TwoSampleSheet();
    SnapshotData(st);
    st.NumSamples = 0;
    st.Counts[1][7] = 50;
    SnapshotData(st);
    EXPECT_EQ(st.CountsAtOpen.size(), 3u);
    EXPECT_EQ(st.CountsAtOpen[1][7], 12);
}

TEST(BaselineTest, SampleAddedWithoutSnapshotKeepsItsCounts)
{
    SheetState st = TwoSampleSheet();
    SnapshotData(st);
    st.NumSamples = 3;
    st.Counts[3][1] = 8;
    RevertData(st); // must not read past the baseline
    EXPECT_EQ(st.Counts[3][1], 8);
    SizeBaseline(st);
    ASSERT_EQ(st.CountsAtOpen.size(), 4u);
    EXPECT_EQ(st.CountsAtOpen[1][7], 12); // sizing keeps what the baseline holds
    EXPECT_EQ(st.CountsAtOpen[3][1], 0);
}
