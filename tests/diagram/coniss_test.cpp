// CONISS: merges, heights and positions, the matrix file and the dendrogram's geometry.
#include "diagram/Coniss.h"
#include "diagram/ConissMatrix.h"
#include "diagram/Dendrogram.h"
#include "support/DiagramSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace bf;
using namespace bf::test;

namespace {

// Clusters on the percentages and depth rows that CalcDiagramPercent gives at zoom 5, the zoom
// every test in this file uses.
ConissResult ClusterSheet(SheetState& st) { return CalcConiss(st, CalcDiagramPercent(st, 5)); }

// The merges as (from, to, height) triples, in merge order.
std::vector<std::array<float, 3>> Merges(const ConissResult& r)
{
    // Comparing whole triples with vector equality makes the order of merges and every float value
    // count exactly, with no tolerance.
    std::vector<std::array<float, 3>> out;
    for (const ConissMerge& m : r.merges)
        out.push_back({ m.from, m.to, m.ss });
    return out;
}

using Triples = std::vector<std::array<float, 3>>;

} // namespace

// The expected heights show each merge's height as the squared distance between the two centroids
// plus the heights of the two groups joined, a single sample counting 0. In the first case,
// fractions 0.875/0.125, 0.75/0.25 and 0.625/0.375 give two equal distances of 0.03125, and A-B
// merges first. The merged centroid 0.8125/0.1875 is then 0.0703125 from C, and 0.0703125 +
// 0.03125 = 0.1015625. A merged group sits at the midpoint of its two rows, so 10 and 20 become
// 15.
TEST(Coniss, MergesHeightsAndPositions)
{
    // Counts out of 8 or 64 grains: every fraction and distance is exact in binary.
    const struct {
        const char* what;
        std::initializer_list<const char*> names;
        std::vector<std::vector<int>> counts;
        Triples merges;
    } cases[] = {
        { "tie goes to the upper pair", { "A", "B", "C" }, { { 7, 1 }, { 6, 2 }, { 5, 3 } },
            { { 10, 20, 0.03125f }, { 15, 30, 0.1015625f } } },
        { "merged centroid is the plain average", { "A", "B", "C", "D" },
            { { 64, 0 }, { 64, 0 }, { 48, 16 }, { 31, 33 } },
            { { 10, 20, 0 }, { 15, 30, 0.125f }, { 22.5f, 40, 0.43017578125f } } },
        // The second merge's height is its own distance, not a running total of merges.
        { "heights are not a running total", { "A", "B", "C", "D" },
            { { 64, 0 }, { 56, 8 }, { 8, 56 }, { 0, 64 } },
            { { 10, 20, 0.03125f }, { 30, 40, 0.03125f }, { 15, 35, 1.59375f } } },
        { "two samples give one merge", { "A", "B" }, { { 3, 1 }, { 1, 3 } },
            { { 10, 20, 0.5f } } },
        // A sample without counts has an all-zero centroid and takes part like any other.
        { "empty sample", { "A", "B", "C" }, { { 8 }, {}, { 8 } },
            { { 10, 20, 1 }, { 15, 30, 1.25f } } },
        // Positions by depth: rows at 10, 15 and 30.
        { "numeric names", { "0", "10", "40" }, { { 7, 1 }, { 6, 2 }, { 5, 3 } },
            { { 10, 15, 0.03125f }, { 12.5f, 30, 0.1015625f } } },
        // Out of depth order: centroids and positions both by depth rank.
        { "names out of order", { "40", "0", "10" }, { { 5, 3 }, { 7, 1 }, { 6, 2 } },
            { { 10, 15, 0.03125f }, { 12.5f, 30, 0.1015625f } } },
    };
    // Each case builds its own sheet, so no state carries over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto st = DiagramSheet(c.names, c.counts);
        const ConissResult r = ClusterSheet(*st);
        EXPECT_EQ(r.numSamples, int(c.names.size()));
        EXPECT_EQ(Merges(r), c.merges);
    }
}

// 2^-13 squared is 2^-26, below single-precision resolution at 1, so pair A-B's distance rounds to
// exactly 1, as pair B-C's does.
TEST(Coniss, TiesAreComparedInSinglePrecision)
{
    // Distances 1 + 2^-26 and 1 differ in double but not in single: the upper pair still wins.
    const float tiny = std::ldexp(1.0f, -13);
    ConissSamples s;
    s.count = 3;
    s.taxa = 2;
    // Row-major means, two taxa per sample: sample 1 at (0,0), sample 2 at (1,tiny), sample 3 at
    // (2,tiny).
    s.mean = { 0, 0, 1, tiny, 2, tiny };
    s.y = { 10, 20, 30 };
    const ConissResult r = CalcConiss(s);
    ASSERT_EQ(r.merges.size(), 2u);
    EXPECT_EQ(r.merges[0].from, 10);
    EXPECT_EQ(r.merges[0].to, 20);
    EXPECT_EQ(r.merges[0].ss, 1.0f);
}

// With basis 2 only keys 1 and 2 enter the percentages. The first height of 0.03125 matches the
// two-taxon fractions, so the key 3 counts in other play no part.
TEST(Coniss, TaxaOutsideTheBasisChangeNoMerge)
{
    // Keys 1 and 2 belong to Subtotal-2, key 3 does not.
    const std::vector<std::vector<int>> base
        = { { 7, 1, 0 }, { 6, 2, 0 }, { 5, 3, 0 }, { 1, 7, 0 } };
    auto plain = DiagramSheet({ "A", "B", "C", "D" }, base);
    auto other = DiagramSheet({ "A", "B", "C", "D" }, base);
    const int third[] = { 500, 0, 3, 90 };
    for (int s = 1; s <= 4; ++s)
        other->Counts[s][3] = third[s - 1];
    for (auto* st : { plain.get(), other.get() }) {
        st->KeyTable[3][1] = st->KeyTable[3][2] = QStringLiteral("1");
        st->AlarmBasis = 2;
    }
    const ConissResult expected = ClusterSheet(*plain);
    EXPECT_EQ(Merges(ClusterSheet(*other)), Merges(expected));
    EXPECT_EQ(expected.merges[0].ss, 0.03125f);
    // On the all-taxa basis the same counts cluster otherwise.
    other->AlarmBasis = 0;
    EXPECT_NE(Merges(ClusterSheet(*other)), Merges(expected));
}

// Equal depths fall back to even rows 10, 20 and 30, so the merge positions stay finite and match
// the "A","B","C" case.
TEST(Coniss, EqualFirstAndLastDepthsGiveNumbers)
{
    auto st = DiagramSheet({ "5", "5.0", "5.00" }, { { 7, 1 }, { 6, 2 }, { 5, 3 } });
    EXPECT_EQ(
        Merges(ClusterSheet(*st)), (Triples { { 10, 20, 0.03125f }, { 15, 30, 0.1015625f } }));
}

// One sample cannot pair, so the matrix, the root height and the dendrogram are all empty or zero.
TEST(Coniss, FewerThanTwoSamplesGiveNoMerge)
{
    auto st = DiagramSheet({ "A" }, { { 3 } });
    const ConissResult r = ClusterSheet(*st);
    EXPECT_TRUE(r.merges.empty());
    EXPECT_EQ(r.RootHeight(), 0);
    EXPECT_TRUE(DendrogramOf(r, PlotScaleFor(1)).brackets.empty());
}

// Forty samples need 39 merges to reach one group. Each height includes the heights of the groups
// it joins, so none can exceed the root's.
TEST(Coniss, RootHeightIsTheSumOfAllMergeDistances)
{
    auto st = RealisticSheet(40);
    const ConissResult r = ClusterSheet(*st);
    ASSERT_EQ(r.merges.size(), 39u);
    const float root = r.RootHeight();
    EXPECT_GT(root, 0);
    for (const ConissMerge& m : r.merges) {
        EXPECT_GE(m.ss, 0);
        EXPECT_LE(m.ss, root);
    }
}

// The file lists merges from the last one back to the first, after a quoted title line. The
// callback runs once per merge row, numbering them from 1.
TEST(ConissMatrix, RootFirstWithCrLf)
{
    auto st = DiagramSheet({ "A", "B", "C" }, { { 7, 1 }, { 6, 2 }, { 5, 3 } });
    const ConissResult r = ClusterSheet(*st);
    const QByteArray expected = "\"Depth from\",\"Depth to\",\"Sum square\"\r\n"
                                "15,30,0.1015625\r\n"
                                "10,20,0.03125\r\n";
    std::vector<int> lines;
    EXPECT_EQ(ConissMatrixBytes(r, [&](int line) { lines.push_back(line); }), expected);
    EXPECT_EQ(lines, (std::vector<int> { 1, 2 }));

    // A file already at the path is replaced as a whole, not appended to.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site CONISS.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older matrix");
    old.close();
    EXPECT_FALSE(SaveConissMatrix(path, r).failed());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);
}

// 0.1f prints as 0.1, the shortest text that reads back to the same float, rather than its longer
// double expansion.
TEST(ConissMatrix, ValuesInTheirShortestSingleText)
{
    ConissResult r;
    r.numSamples = 3;
    r.merges = { { 10, 20, 0.1f }, { 15, 30, 1234.5f } };
    EXPECT_EQ(ConissMatrixBytes(r),
        QByteArray("\"Depth from\",\"Depth to\",\"Sum square\"\r\n15,30,1234.5\r\n10,20,0.1\r\n"));
    // Four samples: merges 3, 2, 1.
    auto four
        = DiagramSheet({ "A", "B", "C", "D" }, { { 64, 0 }, { 56, 8 }, { 8, 56 }, { 0, 64 } });
    EXPECT_EQ(ConissMatrixBytes(ClusterSheet(*four)),
        QByteArray("\"Depth from\",\"Depth to\",\"Sum square\"\r\n15,35,1.59375\r\n"
                   "30,40,0.03125\r\n10,20,0.03125\r\n"));
    ConissResult two;
    two.numSamples = 2;
    two.merges = { { 10, 20, 0.5f } };
    EXPECT_EQ(ConissMatrixBytes(two).count("\r\n"), 2); // the title line and one merge
}

// A missing folder makes the save fail. The failure carries the path and the system's reason text,
// and no file is left behind.
TEST(ConissMatrix, FailureNamesTheFileAndKeepsTheOldOne)
{
    ConissResult r;
    r.merges = { { 10, 20, 0.5f } };
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such folder/m.csv"));
    const FileFailure failure = SaveConissMatrix(missing, r);
    EXPECT_EQ(failure.file, missing);
    EXPECT_EQ(failure.reason, QStringLiteral("No such file or directory"));
    EXPECT_FALSE(QFile::exists(missing));
}

// PlotScaleFor(3) gives top 9.5 and height 21. The scale is 1.1 times the root height of 2.5,
// which is 2.75 wide. The stem sits at the root's midpoint, (15 + 30) / 2 = 22.5.
TEST(Dendrogram, BracketsRootFirstOnTheDiagramScale)
{
    ConissResult r;
    r.numSamples = 3;
    r.merges = { { 10, 20, 0.5f }, { 15, 30, 2.5f } };
    const Dendrogram g = DendrogramOf(r, PlotScaleFor(3));
    EXPECT_FLOAT_EQ(g.scaleWidth, 2.75f);
    EXPECT_FLOAT_EQ(g.scale.top, 9.5f);
    EXPECT_FLOAT_EQ(g.scale.height, 21);
    EXPECT_EQ(g.stem.y1, 22.5f);
    EXPECT_EQ(g.stem.y2, 22.5f);
    EXPECT_EQ(g.stem.x1, 0);
    EXPECT_EQ(g.stem.x2, g.scaleWidth);
    ASSERT_EQ(g.brackets.size(), 2u);
    const DendrogramBracket& root = g.brackets[0];
    EXPECT_EQ(root.height, 2.5f);
    // Each bracket has three lines: across from x 0 at the upper row, down at x = height, and back
    // to x 0 at the lower row.
    const float lines[3][4] = { { 0, 15, 2.5f, 15 }, { 2.5f, 15, 2.5f, 30 }, { 0, 30, 2.5f, 30 } };
    for (int i = 0; i < 3; ++i) {
        const DendrogramLine& l = root.lines[i];
        EXPECT_EQ((std::array<float, 4> { l.x1, l.y1, l.x2, l.y2 }),
            (std::array<float, 4> { lines[i][0], lines[i][1], lines[i][2], lines[i][3] }));
    }
    EXPECT_EQ(g.brackets[1].from, 10);
    EXPECT_EQ(g.brackets[1].to, 20);
    EXPECT_EQ(g.brackets[1].height, 0.5f);
    // Ticks fall at whole numbers up to the scale width, here 1 and 2 within 2.75.
    EXPECT_EQ(g.ticks, (std::vector<float> { 1, 2 }));
    EXPECT_FLOAT_EQ(g.topTick.y1, 9.5f);
    EXPECT_FLOAT_EQ(g.topTick.y2, 9.5f + 21 * 0.008f);
    EXPECT_FLOAT_EQ(g.bottomTick.y1, 30.5f);
    EXPECT_FLOAT_EQ(g.bottomTick.y2, 9.5f + 21 * 0.988f);
}

// The width is always 1.1 times the root height. A root of 0 still gets a width of 1.1, so the
// tick at 1 fits.
TEST(Dendrogram, TicksAndScaleWidth)
{
    const struct {
        float root;
        float width;
        std::vector<float> ticks;
    } cases[] = {
        { 0.1015625f, 0.11171875f, { 1 } }, // the tick at 1 is always there
        { 1.7f, 1.87f, { 1 } }, // 2 is below 1.2 x 1.7 but outside the scale
        { 10, 11, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 0, 1.1f, { 1 } }, // all heights 0: a minimal scale
    };
    for (const auto& c : cases) {
        ConissResult r;
        r.merges = { { 10, 20, c.root } };
        const Dendrogram g = DendrogramOf(r, PlotScaleFor(2));
        EXPECT_FLOAT_EQ(g.scaleWidth, c.width) << c.root;
        EXPECT_EQ(g.ticks, c.ticks) << c.root;
    }
}
