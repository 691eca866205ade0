// The diagram's percentages by depth rank, its column and row layout, scale and scroll range.
#include "datasheet/SheetState.h"
#include "diagram/DiagramPercent.h"
#include "support/DiagramSheet.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace bf;
using namespace bf::test;

namespace {

std::vector<int> Ranks(const DiagramPercent& d)
{
    return std::vector<int>(d.sampleRank.begin() + 1, d.sampleRank.end());
}

std::vector<float> Rows(const DiagramPercent& d)
{
    return std::vector<float>(d.rowY.begin() + 1, d.rowY.end());
}

} // namespace

TEST(DiagramPercent, ColumnGapForEveryZoom)
{
    const int expected[] = { 50, 25, 17, 12, 10, 8, 7, 6, 6, 5 };
    for (int zoom = 1; zoom <= 10; ++zoom)
        EXPECT_EQ(ColumnGap(zoom), expected[zoom - 1]) << "zoom " << zoom;
    EXPECT_EQ(ColumnGap(0), 50); // a zoom of 0 is taken as 1
}

TEST(DiagramPercent, DepthRanksByNameValue)
{
    const struct {
        std::initializer_list<const char*> names;
        std::vector<int> ranks;
        bool nonNumeric;
    } cases[] = {
        { { "10", "5", "5" }, { 3, 1, 2 }, false }, // equal names keep their sample order
        { { "10", "5", "A" }, { 1, 2, 3 }, true }, // one name not a number: sample order
        { { "-2.5", "100", "0" }, { 1, 3, 2 }, false },
        // Equal in single precision, though not in double: sample order decides.
        { { "1.00000001", "1" }, { 1, 2 }, false },
        { { "1.0001", "1" }, { 2, 1 }, false },
    };
    for (const auto& c : cases) {
        auto st = DiagramSheet(c.names);
        st->NonNumericName = !c.nonNumeric;
        const DiagramPercent d = CalcDiagramPercent(*st, 5);
        EXPECT_EQ(Ranks(d), c.ranks) << st->SampleHead[1][2].toStdString();
        EXPECT_EQ(st->NonNumericName, c.nonNumeric);
        EXPECT_EQ(d.nonNumericName, c.nonNumeric);
        for (int s = 1; s <= d.numSamples; ++s)
            EXPECT_EQ(d.sampleOfRank[d.sampleRank[s]], s);
    }
}

TEST(DiagramPercent, RowPositions)
{
    const struct {
        std::initializer_list<const char*> names;
        std::vector<float> rows; // by depth rank
        std::vector<float> sampleY; // by sample
    } cases[] = {
        { { "0", "10", "40" }, { 10, 15, 30 }, { 10, 15, 30 } },
        { { "A", "B", "C" }, { 10, 20, 30 }, { 10, 20, 30 } },
        // Out of depth order: each rank at the depth of the sample holding it.
        { { "40", "0", "10" }, { 10, 15, 30 }, { 30, 10, 15 } },
        // Equal first and last depths: evenly spaced rather than a division by zero.
        { { "5", "5.0", "5.00" }, { 10, 20, 30 }, { 10, 20, 30 } },
        { { "-10", "-5" }, { 10, 20 }, { 10, 20 } },
    };
    for (const auto& c : cases) {
        auto st = DiagramSheet(c.names);
        const DiagramPercent d = CalcDiagramPercent(*st, 5);
        EXPECT_EQ(Rows(d), c.rows) << st->SampleHead[1][2].toStdString();
        for (int s = 1; s <= d.numSamples; ++s)
            EXPECT_EQ(d.SampleY(s), c.sampleY[s - 1]) << "sample " << s;
    }
}

TEST(DiagramPercent, DepthsComeFromTheDepthLabels)
{
    auto st = DiagramSheet({ "0", "10", "40" });
    st->SampleHead[2][0] = QStringLiteral("30"); // label copied before the name changed
    EXPECT_EQ(Rows(CalcDiagramPercent(*st, 5)), (std::vector<float> { 10, 25, 30 }));
    CopyDepthLabels(*st);
    EXPECT_EQ(st->SampleHead[2][0], QStringLiteral("10"));
    EXPECT_EQ(Rows(CalcDiagramPercent(*st, 5)), (std::vector<float> { 10, 15, 30 }));
}

TEST(DiagramPercent, PlotScaleKeepsAMarginAroundTheRows)
{
    const struct {
        int n;
        float top, height;
    } cases[] = { { 1, 10, 100 }, { 2, 9.75f, 10.5f }, { 3, 9.5f, 21 }, { 4, 9, 32 }, { 10, 8, 94 },
        { 250, -52, 2614 } };
    for (const auto& c : cases) {
        const PlotScale p = PlotScaleFor(c.n);
        EXPECT_FLOAT_EQ(p.top, c.top) << c.n << " samples";
        EXPECT_FLOAT_EQ(p.height, c.height) << c.n << " samples";
    }
}

TEST(DiagramPercent, FractionsByRankAndSheetRow)
{
    // Sample 1 (depth 20) holds rank 2; key index 1 sits in sheet row 2 and key 2 in row 1.
    auto st = DiagramSheet({ "20", "10" }, { { 3, 1 }, { 1, 0, 1 } });
    std::swap(st->RowOfKey[1], st->RowOfKey[2]);
    std::swap(st->KeyIndex[1], st->KeyIndex[2]);
    const DiagramPercent d = CalcDiagramPercent(*st, 5);
    EXPECT_EQ(d.basisSum[1], 4);
    EXPECT_EQ(d.basisSum[2], 2);
    EXPECT_FLOAT_EQ(d.Pct(2, 0), 1.0f);
    EXPECT_FLOAT_EQ(d.Pct(2, 2), 0.75f);
    EXPECT_FLOAT_EQ(d.Pct(2, 1), 0.25f);
    EXPECT_FLOAT_EQ(d.Pct(1, 2), 0.5f);
    EXPECT_FLOAT_EQ(d.Pct(1, 3), 0.5f);
    EXPECT_EQ(d.taxonName[1], QStringLiteral("Taxon 2"));
    EXPECT_EQ(d.taxonName[2], QStringLiteral("Taxon 1"));
    // Columns: 5, then each as wide as its largest percentage plus the gap of zoom 5 (10).
    EXPECT_FLOAT_EQ(d.columnX[1], 5);
    EXPECT_FLOAT_EQ(d.columnX[2], 5 + 25 + 10);
    EXPECT_FLOAT_EQ(d.columnX[3], 40 + 75 + 10);
    EXPECT_FLOAT_EQ(d.columnX[4], 125 + 50 + 10);
    EXPECT_FLOAT_EQ(d.columnX[5], 185 + 10); // an empty column is one gap wide
    EXPECT_FLOAT_EQ(d.columnX[136], 185 + 10 * 132);
}

TEST(DiagramPercent, BasisChoices)
{
    // Keys 1 and 2 belong to Subtotal-1, key 3 to Subtotal-2 only; sample 2 has only key 3.
    const struct {
        int basis;
        float key3; // fraction of key 3 in sample 1
        float base2; // base flag of sample 2
        int64_t sum1;
        float width3; // width of column 3: its largest percentage and the gap
    } cases[] = {
        { 0, 0.6f, 1, 5, 110 },
        { 1, 1.5f, 0, 2, 160 }, // a non-member at 150 % of the Subtotal-1 sum
        { 2, 1.0f, 1, 3, 110 }, { -1, 0.0f, 0, 0, 10 }, // no basis chosen: every weight 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basis);
        auto st = DiagramSheet({ "A", "B" }, { { 1, 1, 3 }, { 0, 0, 4 } });
        st->KeyTable[2][1] = st->KeyTable[2][2] = QStringLiteral("1");
        st->KeyTable[3][3] = QStringLiteral("1");
        st->AlarmBasis = c.basis;
        const DiagramPercent d = CalcDiagramPercent(*st, 5);
        EXPECT_EQ(d.basisSum[1], c.sum1);
        EXPECT_FLOAT_EQ(d.Pct(1, 3), c.key3);
        EXPECT_FLOAT_EQ(d.Pct(2, 0), c.base2);
        if (c.base2 == 0) // no counts on the basis: 0 throughout, not a marker value
            for (int col = 0; col <= kTaxa; ++col)
                EXPECT_EQ(d.Pct(2, col), 0.0f);
        EXPECT_FLOAT_EQ(d.columnX[4] - d.columnX[3], c.width3);
    }
}

TEST(DiagramPercent, ScrollRange)
{
    // Sample 1 all key 1, sample 2 all key 2: two columns of 100 %, then 133 empty ones.
    auto st = DiagramSheet({ "A", "B" }, { { 4 }, { 0, 4 } });
    const struct {
        int zoom;
        int maximum, largeStep;
    } cases[] = {
        { 5, 1545 - 500 + 0 + 20, 500 }, // ColumnX(135) 225 + 132 x 10
        { 10, 875 - 250 + 0 + 10, 250 }, // ColumnX(135) 215 + 132 x 5
        { 3, 2483 - 833 + 34, 833 }, // ColumnX(135) 239 + 132 x 17; visible width 833.33
    };
    for (const auto& c : cases) {
        const DiagramPercent d = CalcDiagramPercent(*st, c.zoom);
        const ScrollRange r = ScrollRangeFor(d, c.zoom);
        EXPECT_EQ(r.maximum, c.maximum) << "zoom " << c.zoom;
        EXPECT_EQ(r.largeStep, c.largeStep) << "zoom " << c.zoom;
        EXPECT_EQ(r.smallStep, 10);
        EXPECT_TRUE(r.shown);
    }
    // Nothing beyond the visible width: no range, the bar hidden.
    auto narrow = CalcDiagramPercent(*st, 1);
    const ScrollRange none = ScrollRangeFor(narrow, 1, 50000);
    EXPECT_EQ(none.maximum, 0);
    EXPECT_FALSE(none.shown);
}

TEST(DiagramPercent, VeryWideDiagramScrollsTo32767AtMost)
{
    // One member of Subtotal-1 counted once, every other taxon three times: 134 columns of 300 %.
    std::vector<int> counts(kTaxa, 3);
    counts[0] = 1;
    auto st = DiagramSheet({ "A", "B" }, { counts, counts });
    st->KeyTable[2][1] = QStringLiteral("1");
    st->AlarmBasis = 1;
    const DiagramPercent d = CalcDiagramPercent(*st, 5);
    EXPECT_FLOAT_EQ(d.columnPad, 300);
    EXPECT_GT(d.columnX[kTaxa], 32767 + 500);
    EXPECT_EQ(ScrollRangeFor(d, 5).maximum, 32767);
}

namespace {

// Every result CalcDiagramPercent gives, compared exactly.
void ExpectSameDiagram(const DiagramPercent& got, const DiagramPercent& want)
{
    EXPECT_EQ(got.numSamples, want.numSamples);
    EXPECT_EQ(got.pct, want.pct);
    EXPECT_EQ(got.basisSum, want.basisSum);
    EXPECT_EQ(got.columnX, want.columnX);
    EXPECT_EQ(got.columnPad, want.columnPad);
    EXPECT_EQ(got.widest, want.widest);
    EXPECT_EQ(got.rowY, want.rowY);
    EXPECT_EQ(got.sampleRank, want.sampleRank);
    EXPECT_EQ(got.taxonName, want.taxonName);
    EXPECT_EQ(got.counts, want.counts);
}

} // namespace

// Strokes, Undo-like steps and a sample emptied or counted from nothing, on each basis: the
// diagram brought up to date sample by sample equals one computed afresh, and says which ranks
// changed and whether the columns moved.
TEST(DiagramPercent, AnUpdateAfterStrokesEqualsAFreshComputation)
{
    for (int basis = 0; basis <= 2; ++basis) {
        SCOPED_TRACE(basis);
        auto st = RealisticSheet(40, 7);
        st->AlarmBasis = basis;
        std::mt19937 rnd(unsigned(basis) + 3);
        DiagramPercent d = CalcDiagramPercent(*st, 5);
        int moved = 0, kept = 0;
        for (int step = 0; step < 400; ++step) {
            const int s = 1 + int(rnd() % 40);
            const int k = 1 + int(rnd() % kTaxa);
            switch (step % 10) {
            case 7: // the sample emptied: its base flag falls
                st->Counts[s].fill(0);
                break;
            case 8: // a sample counted from nothing: one grain is 100 %
                st->Counts[s].fill(0);
                st->Counts[s][k] = 1;
                break;
            case 9: // two samples at once, one backwards
                st->Counts[s][k] -= 1;
                st->Counts[1 + (s % 40)][k] += 3;
                break;
            default:
                st->Counts[s][k] += 1;
            }
            const DiagramPercent before = d;
            const DiagramUpdate u = UpdateDiagramPercent(d, *st, 5);
            ASSERT_FALSE(u.whole);
            ExpectSameDiagram(d, CalcDiagramPercent(*st, 5));
            EXPECT_EQ(u.columnsMoved, before.columnX != d.columnX);
            (u.columnsMoved ? moved : kept) += 1;
            for (int r = 1; r <= 40; ++r) {
                bool same = true;
                for (int c = 0; c <= kTaxa; ++c)
                    same = same && before.Pct(r, c) == d.Pct(r, c);
                const bool listed = std::find(u.ranks.begin(), u.ranks.end(), r) != u.ranks.end();
                EXPECT_EQ(listed, !same) << "rank " << r;
            }
            if (testing::Test::HasFailure())
                return;
        }
        EXPECT_GT(moved, 20); // both kinds of stroke were met
        EXPECT_GT(kept, 20);
    }
}

TEST(DiagramPercent, AnUpdateComputesAfreshWhenMoreThanCountsChanged)
{
    auto st = RealisticSheet(12, 5);
    const std::vector<std::function<void(SheetState&)>> changes = {
        [](SheetState& s) { s.SampleHead[3][2] = QStringLiteral("5.5"); },
        [](SheetState& s) { s.SampleHead[3][0] = QStringLiteral("5.5"); },
        [](SheetState& s) { s.AlarmBasis = 2; },
        [](SheetState& s) { s.KeyTable[3][4] = QStringLiteral("1"); }, // Subtotal-2 grows
        [](SheetState& s) { s.KeyTable[4][9] = QStringLiteral("Alnus"); },
        [](SheetState& s) { std::swap(s.RowOfKey[1], s.RowOfKey[2]); },
        [](SheetState& s) { s.NumSamples = 11; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        DiagramPercent d = CalcDiagramPercent(*st, 5);
        changes[i](*st);
        EXPECT_TRUE(UpdateDiagramPercent(d, *st, 5).whole);
        ExpectSameDiagram(d, CalcDiagramPercent(*st, 5));
    }
    DiagramPercent d = CalcDiagramPercent(*st, 5);
    EXPECT_TRUE(UpdateDiagramPercent(d, *st, 7).whole); // another zoom
    EXPECT_EQ(d.columnGap, 7);
    const DiagramUpdate none = UpdateDiagramPercent(d, *st, 7);
    EXPECT_FALSE(none.whole || none.columnsMoved);
    EXPECT_TRUE(none.ranks.empty());
}
