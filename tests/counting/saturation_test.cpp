// The saturation curve's points, drawing and file, driven by counting strokes without a window.
#include "counting/CountingEngine.h"
#include "counting/SaturationCurve.h"
#include "counting/Totals.h"
#include "support/CountingRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace bf;

namespace {

constexpr int Q = 81, W = 87, BkSp = 8;

// The counting window's part: every changed total records the point.
class CurveHost : public test::Recorder {
public:
    SaturationCurve curve;
    const SheetState* st = nullptr;
    void redrawSaturation() override
    {
        test::Recorder::redrawSaturation();
        curve.Record(*st);
    }
};

class Saturation : public ::testing::Test {
protected:
    std::unique_ptr<SheetState> st = test::MakeSheet(3);
    CurveHost host;
    CountingEngine engine { *st, host, host, host.sheetEvents };

    void SetUp() override
    {
        st->CurSample = 3; // the newest sample: no out-of-date question
        host.st = st.get();
        host.onTimer = [this] { engine.RepeatLockEnded(); };
    }
    void stroke(int k)
    {
        engine.KeyDown(k, 0);
        engine.KeyUp(k, 0);
        host.advance(100);
    }
    std::map<int64_t, int> points() const { return host.curve.Points(); }
};

bool SameLine(const SaturationLine& a, const SaturationLine& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

TEST_F(Saturation, StrokesAABGiveThreePointsTheirDrawingAndTheirFile)
{
    stroke(Q);
    stroke(Q);
    stroke(W);
    EXPECT_EQ(points(), (std::map<int64_t, int> { { 1, 1 }, { 2, 1 }, { 3, 2 } }));
    EXPECT_EQ(host.curve.TotalCount(), 3);
    EXPECT_EQ(host.curve.Richness(), 2);

    const SaturationPlot plot = PlotSaturation(host.curve, {});
    const std::vector<SaturationLine> curve
        = { { 0, 0, 10, 10 }, { 10, 10, 20, 10 }, { 20, 10, 30, 20 } };
    ASSERT_EQ(plot.curve.size(), curve.size());
    for (size_t i = 0; i < curve.size(); ++i)
        EXPECT_TRUE(SameLine(plot.curve[i], curve[i])) << i;
    ASSERT_EQ(plot.axes.size(), 2u);
    EXPECT_TRUE(SameLine(plot.axes[0], { 0, 0, 30, 0 }));
    EXPECT_TRUE(SameLine(plot.axes[1], { 0, 0, 0, 20 }));
    ASSERT_EQ(plot.labels.size(), 4u);
    const char* texts[] = { "0", "3", "0", "2" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plot.labels[i].text, texts[i]) << i;
    EXPECT_DOUBLE_EQ(plot.labels[1].x, 9.7 * 3); // (9.9 - 0.2 x one digit) x T
    EXPECT_DOUBLE_EQ(plot.labels[3].x, -0.8 * 3); // (-0.45 - 0.35 x one digit) x T
    EXPECT_DOUBLE_EQ(plot.labels[3].y, 10.6 * 2);
    EXPECT_DOUBLE_EQ(plot.scale.top, 11.53 * 2);
    EXPECT_DOUBLE_EQ(plot.scale.height, -13.4 * 2);
    EXPECT_DOUBLE_EQ(plot.scale.left, -1.32 * 3);
    EXPECT_DOUBLE_EQ(plot.scale.width, 12.4 * 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("Saturation.csv");
    ASSERT_FALSE(SaveSaturationFile(path, st->SampleHead[3][2], host.curve).failed());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
        QByteArray("\"30\"\r\n\"No. of individuals\",\"Diversity\"\r\n1,1\r\n2,1\r\n3,2\r\n"
                   "\"(End)\"\r\n"));
}

TEST_F(Saturation, AfterASwitchTheFirstStrokeAddsNoPoint)
{
    st->Counts[3][5] = 40;
    UpdateTotals(*st, 3);
    host.curve.Clear(); // the switch to this sample
    st->SampleJustChanged = true;
    host.curve.Record(*st);
    EXPECT_TRUE(points().empty());
    stroke(Q); // 41: the switch flag is cleared only after this stroke
    stroke(Q); // 42
    stroke(W); // 43
    EXPECT_EQ(points(), (std::map<int64_t, int> { { 42, 2 }, { 43, 3 } }));
    const SaturationPlot plot = PlotSaturation(host.curve, {});
    ASSERT_EQ(plot.curve.size(), 1u);
    EXPECT_TRUE(SameLine(plot.curve[0], { 420, 20, 430, 30 }));
}

TEST_F(Saturation, UndoDropsThePointAboveTheLowerTotal)
{
    stroke(Q);
    stroke(Q);
    stroke(W);
    stroke(BkSp); // Undo takes back W
    EXPECT_EQ(st->View.Total[0], 2);
    EXPECT_EQ(points(), (std::map<int64_t, int> { { 1, 1 }, { 2, 1 } }));
    EXPECT_EQ(host.curve.TotalCount(), 2);
}

TEST_F(Saturation, ABackwardStrokeRecordsTheRichnessAtTheLowerTotal)
{
    stroke(Q);
    stroke(W);
    stroke(W);
    engine.KeyDown(BkSp, 0); // Undo held: Q counts backwards
    stroke(Q);
    engine.KeyUp(BkSp, 0);
    EXPECT_EQ(st->View.Total[0], 2);
    EXPECT_EQ(points(), (std::map<int64_t, int> { { 1, 1 }, { 2, 1 } })); // W alone is left
}

// Record steps straight on the curve: total, richness, switch flag; then the points expected.
TEST(SaturationCurveTest, PointsFollowTheTotal)
{
    struct Step {
        int64_t total;
        int richness;
        bool justChanged;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::map<int64_t, int> points;
    };
    const std::vector<Case> cases = {
        { "total 1 holds richness 1 even after a switch", { { 1, 3, true } }, { { 1, 1 } } },
        { "a gap where the switch flag was set",
            { { 5, 2, false }, { 6, 2, true }, { 7, 3, false } }, { { 5, 2 }, { 7, 3 } } },
        { "a lower total drops every point above it",
            { { 10, 2, false }, { 11, 3, false }, { 12, 3, false }, { 9, 2, false } },
            { { 9, 2 } } },
        { "a negative total keeps no point", { { 4, 2, false }, { -3, 2, false } }, {} },
        { "a total of 0 keeps no point", { { 4, 2, false }, { 0, 0, false } }, {} },
        { "a total in the millions is one point", { { 3'000'000, 7, false } },
            { { 3'000'000, 7 } } },
        { "totals above 32,767 join up", { { 40'000, 5, false }, { 40'001, 6, false } },
            { { 40'000, 5 }, { 40'001, 6 } } },
    };
    for (const Case& c : cases) {
        SaturationCurve curve;
        for (const Step& s : c.steps)
            curve.Record(s.total, s.richness, s.justChanged);
        EXPECT_EQ(curve.Points(), c.points) << c.name;
    }
}

TEST(SaturationCurveTest, ANegativeTotalDrawsTheAxesAloneOnTheKeptScale)
{
    SaturationCurve curve;
    curve.Record(4, 2, false);
    const SaturationPlot before = PlotSaturation(curve, {});
    curve.Record(-3, 2, false);
    const SaturationPlot plot = PlotSaturation(curve, before.scale);
    EXPECT_TRUE(plot.curve.empty());
    ASSERT_EQ(plot.axes.size(), 2u);
    EXPECT_TRUE(SameLine(plot.axes[1], { 0, 0, 0, 20 }));
    EXPECT_DOUBLE_EQ(plot.scale.left, before.scale.left); // no positive total: x scale kept
    EXPECT_DOUBLE_EQ(plot.scale.width, before.scale.width);
    EXPECT_EQ(plot.labels[1].text, "-3");
}

TEST(SaturationCurveTest, AMillionsTotalDrawsAndWritesWhatItHas)
{
    SaturationCurve curve;
    curve.Record(2'999'999, 6, false);
    curve.Record(3'000'000, 7, false);
    const SaturationPlot plot = PlotSaturation(curve, {});
    ASSERT_EQ(plot.curve.size(), 1u);
    EXPECT_TRUE(SameLine(plot.curve[0], { 29'999'990, 60, 30'000'000, 70 }));
    EXPECT_EQ(plot.labels[1].text, "3000000");
    EXPECT_DOUBLE_EQ(plot.labels[1].x, (9.9 - 0.2 * 7) * 3'000'000);
    int told = 0;
    const QByteArray bytes = SaturationFileBytes("deep", curve, [&](int64_t) { ++told; });
    EXPECT_EQ(bytes,
        "\"deep\"\r\n\"No. of individuals\",\"Diversity\"\r\n2999999,6\r\n3000000,7\r\n"
        "\"(End)\"\r\n");
    EXPECT_EQ(told, 2);
}

// Only points at consecutive totals are joined: 1 to the origin and to 2, and 4 stands alone,
// at full resolution and in a picture's pixel columns alike.
TEST(SaturationCurveTest, PointsAtOneTwoAndFourDrawTwoSegments)
{
    SaturationCurve curve;
    curve.Record(1, 1, false);
    curve.Record(2, 2, false);
    curve.Record(4, 3, false);
    EXPECT_EQ(curve.Points(), (std::map<int64_t, int> { { 1, 1 }, { 2, 2 }, { 4, 3 } }));
    for (int columns : { 0, 150 }) {
        const SaturationPlot plot = PlotSaturation(curve, {}, columns);
        ASSERT_EQ(plot.curve.size(), 2u) << columns;
        EXPECT_TRUE(SameLine(plot.curve[0], { 0, 0, 10, 10 })) << columns;
        EXPECT_TRUE(SameLine(plot.curve[1], { 10, 10, 20, 20 })) << columns;
    }
}

// Where the richness changes a few times within a pixel column, the lines pass through the
// points on both sides of every change, so a step stands at the stroke that made it and not
// slanted across the column; a level stretch is one line.
TEST(SaturationCurveTest, EveryStepIsDrawnBetweenThePointsOnItsTwoSides)
{
    SaturationCurve curve;
    auto richness = [](int64_t n) {
        int r = 1;
        for (int64_t step : { 2, 9, 100, 101, 171, 243, 244, 246, 312, 389, 455, 520 })
            r += n >= step ? 2 : 0;
        return r;
    };
    for (int64_t n = 1; n <= 600; ++n)
        curve.Record(n, richness(n), false);
    const SaturationPlot plot = PlotSaturation(curve, {}, 150); // about four points a column
    std::vector<int64_t> corners, steps;
    for (const SaturationLine& l : plot.curve) {
        if (corners.empty() || corners.back() != int64_t(l.x1 / 10))
            corners.push_back(int64_t(l.x1 / 10));
        corners.push_back(int64_t(l.x2 / 10));
    }
    steps.push_back(0);
    for (int64_t n = 2; n <= 600; ++n) {
        if (richness(n) != richness(n - 1)) {
            if (steps.back() != n - 1)
                steps.push_back(n - 1);
            steps.push_back(n);
        }
    }
    steps.push_back(600);
    EXPECT_EQ(corners, steps);
}

// A long count drawn into a picture's pixel columns, with peaks and dips of one total and a
// stretch where the richness changes at every stroke: the lines join end to end from the
// origin to the last point, every end is a point of the curve, and in each column the ends (and
// the level lines over it) reach the lowest and the highest richness of the column's points,
// with a few lines a column however many points it holds. A gap wider than a column stays a
// gap.
TEST(SaturationCurveTest, ALongCurveDrawsAFewLinesAColumnReachingEveryRichnessOfIt)
{
    SaturationCurve curve;
    auto richness = [](int64_t n) {
        if (n == 1)
            return 1; // the first stroke finds one taxon
        int r = int(std::min(120.0, 1 + 3 * std::sqrt(double(n))));
        if (n % 997 == 0)
            r += 5; // a peak of one total
        if (n % 1499 == 0)
            r -= 3; // a dip
        if (n >= 20'000 && n < 22'000)
            r += int(n % 2); // a change at every stroke
        return r;
    };
    for (int64_t n = 1; n <= 40'000; ++n)
        curve.Record(n, richness(n), false);
    const int columns = 150;
    SaturationPlot plot = PlotSaturation(curve, {}, columns);
    const SaturationScale& scale = plot.scale;
    auto column
        = [&](double x) { return int(std::floor((x - scale.left) / scale.width * columns)); };
    std::map<int, std::pair<int, int>> points, ends; // column: lowest and highest richness
    auto widen = [](std::map<int, std::pair<int, int>>& at, int c, int r) {
        auto [it, added] = at.try_emplace(c, r, r);
        it->second = { std::min(it->second.first, r), std::max(it->second.second, r) };
    };
    for (int64_t n = 1; n <= 40'000; ++n)
        widen(points, column(10.0 * double(n)), richness(n));
    ASSERT_FALSE(plot.curve.empty());
    EXPECT_TRUE(SameLine(plot.curve.front(),
        { 0, 0, plot.curve.front().x2, 10.0 * richness(int64_t(plot.curve.front().x2 / 10)) }));
    EXPECT_DOUBLE_EQ(plot.curve.back().x2, 400'000);
    for (size_t i = 0; i < plot.curve.size(); ++i) {
        const SaturationLine& l = plot.curve[i];
        if (i > 0) {
            EXPECT_EQ(l.x1, plot.curve[i - 1].x2) << i;
            EXPECT_EQ(l.y1, plot.curve[i - 1].y2) << i;
        }
        ASSERT_EQ(l.x2, std::round(l.x2)) << i;
        ASSERT_EQ(l.y2, 10.0 * richness(int64_t(l.x2 / 10))) << i;
        // A level line holds every point it passes over.
        if (l.y1 == l.y2) {
            for (int c = column(l.x1); c <= column(l.x2); ++c)
                widen(ends, c, int(l.y1 / 10));
        }
        if (l.x1 > 0)
            widen(ends, column(l.x1), int(l.y1 / 10));
        widen(ends, column(l.x2), int(l.y2 / 10));
    }
    EXPECT_EQ(ends, points);
    EXPECT_LE(plot.curve.size(), size_t(columns) * 20);

    // Switch away and back at 40,000: counting resumes at 40,002 after a gap of 2,000 totals.
    curve.Clear();
    for (int64_t n = 1; n <= 40'000; ++n)
        curve.Record(n, richness(n), false);
    for (int64_t n = 42'000; n <= 44'000; ++n)
        curve.Record(n, richness(n), false);
    plot = PlotSaturation(curve, {}, columns);
    const auto across = std::find_if(plot.curve.begin(), plot.curve.end(),
        [](const SaturationLine& l) { return l.x1 < 400'000 + 1 && l.x2 > 400'000; });
    EXPECT_EQ(across, plot.curve.end()); // nothing drawn over the gap
    EXPECT_DOUBLE_EQ(plot.curve.back().x2, 440'000);
}

TEST(SaturationCurveTest, AQuoteInTheSampleNameCannotBreakTheFile)
{
    SaturationCurve curve;
    curve.Record(1, 1, false);
    EXPECT_TRUE(SaturationFileBytes("core \"A\"", curve).startsWith("\"core 'A'\"\r\n"));
}

TEST(SaturationCurveTest, TheFileTakesTheEncodingOfEverySheetFile)
{
    SaturationCurve curve;
    curve.Record(1, 1, false);
    // Windows-1252 when every character fits in it, UTF-8 otherwise.
    EXPECT_TRUE(SaturationFileBytes(QString::fromUtf8("Šumava 2"), curve)
                    .startsWith("\"\x8A"
                                "umava 2\""));
    EXPECT_TRUE(SaturationFileBytes(QString::fromUtf8("Ω 3"), curve).startsWith("\"\xCE\xA9 3\""));
}

TEST(SaturationCurveTest, AFailedWriteNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing folder/Saturation.csv");
    SaturationCurve curve;
    curve.Record(1, 1, false);
    const FileFailure failure = SaveSaturationFile(path, "10", curve);
    EXPECT_EQ(failure.file, path);
    EXPECT_EQ(failure.reason, QStringLiteral("No such file or directory"));
}

} // namespace
