// The columns of the percentage diagram as lines and dots: bars, closing bars, curve gaps at
// samples without counts, the dot threshold, the ticks, and rows at equal first and last depths.
#include "diagram/DiagramShapes.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // A diagram of N samples in sample order (rows at 10 r) whose column 1 holds `fractions`
    // (a negative fraction stands for a sample without counts on the basis) and whose column
    // widths are `width` each.
    DiagramPercent Column(const std::vector<double>& fractions, float width = 50)
    {
        // Row r of pct starts at r * kDiagramColumns. Slot 0 is set to 1 only for samples given a
        // fraction, and slot 1 holds column 1's fraction. A negative fraction leaves both slots at
        // 0.
        DiagramPercent d;
        const int n = int(fractions.size());
        d.numSamples = n;
        d.nonNumericName = true;
        // Sized for rows 0 to n, so samples are indexed directly by rank; row 0 stays all zero.
        d.pct.assign(std::size_t(n + 1) * kDiagramColumns, 0.0f);
        d.rowY.assign(n + 1, 0.0f);
        for (int r = 1; r <= n; ++r) {
            // Rows sit at y = 10, 20, 30 and so on, and Split depends on that spacing to turn a y
            // back into a rank.
            d.rowY[r] = 10.0f * float(r);
            if (fractions[r - 1] >= 0) {
                d.pct[std::size_t(r) * kDiagramColumns] = 1.0f;
                d.pct[std::size_t(r) * kDiagramColumns + 1] = float(fractions[r - 1]);
            }
        }
        // Edges run up to kTaxa + 1 so that the last column has a right end. With the default
        // width 50, column 1 spans 5 to 55 and column 2 starts at 55.
        for (int c = 1; c <= kTaxa + 1; ++c)
            d.columnX[c] = 5.0f + width * float(c - 1);
        return d;
    }

    DiagramView View(int n)
    {
        DiagramView v;
        // Only the vertical scale for n samples is set here. Zoom and scroll keep DiagramView's
        // own values unless a test sets them.
        v.scale = PlotScaleFor(n);
        return v;
    }

    // The ranks (by y) of the horizontal colour lines, and the rank pairs of the slanted ones.
    struct Drawn {
        std::vector<int> bars;
        std::vector<std::pair<int, int>> segments;
    };
    Drawn Split(const DiagramShapes& s)
    {
        Drawn d;
        for (const QLineF& l : s.colourLines) {
            // Dividing by the row spacing of 10 and rounding gives each end's rank. A line from y
            // 10 to 20 becomes the segment (1, 2); a line with both ends at y 30 becomes the bar
            // 3.
            const int a = int(std::lround(l.y1() / 10)), b = int(std::lround(l.y2() / 10));
            if (a == b)
                d.bars.push_back(a);
            else
                d.segments.emplace_back(a, b);
        }
        // Bars are sorted, so the comparison ignores the order they were drawn in. Segments keep
        // their drawing order, and each case spells that order out.
        std::sort(d.bars.begin(), d.bars.end());
        return d;
    }

    TEST(DiagramShapes, ClosingBarsAndCurveGapsAroundSamplesWithoutCounts)
    {
        struct Case {
            const char* what;
            DiagramStyle style;
            std::vector<double> fractions;
            std::vector<int> bars;
            std::vector<std::pair<int, int>> segments;
        };
        // Each case lists the expected bar ranks and curve segments. In the first, rank 3 has no
        // counts, so the curve splits into the runs 1 to 2 and 4 to 5, and each end of each run
        // gets a bar: 1, 2, 4, 5.
        const std::vector<Case> cases = {
            { "curve, middle rank empty: two runs closed by bars", DiagramStyle::Curve,
                { 0.1, 0.2, -1, 0.3, 0.4 }, { 1, 2, 4, 5 }, { { 1, 2 }, { 4, 5 } } },
            { "curve, last rank empty: the run ends with a bar at N-1 (the empty rank's bar has "
              "no length)",
                DiagramStyle::Curve, { 0.1, 0.2, 0.3, -1 }, { 1, 3 }, { { 1, 2 }, { 2, 3 } } },
            { "curve, first rank empty", DiagramStyle::Curve, { -1, 0.2, 0.3 }, { 2, 3 },
                { { 2, 3 } } },
            { "bar: a bar on every rank that has a length, no curve", DiagramStyle::Bar,
                { 0.1, -1, 0.3, 0 }, { 1, 3 }, {} },
            { "bar and curve: the curve breaks at the empty rank", DiagramStyle::BarAndCurve,
                { 0.1, -1, 0.3, 0.2 }, { 1, 3, 4 }, { { 3, 4 } } },
            { "bar and curve: a fraction of 0 gets no bar, the curve reaches the baseline",
                DiagramStyle::BarAndCurve, { 0, 0.2, 0 }, { 2 }, { { 1, 2 }, { 2, 3 } } },
            { "curve: no closing bar of length 0", DiagramStyle::Curve, { 0, 0.2, -1, 0 }, { 2 },
                { { 1, 2 } } },
            { "dot and curve: no bars", DiagramStyle::DotAndCurve, { 0.1, 0.2, -1 }, {},
                { { 1, 2 } } },
            { "dot: neither bars nor curve", DiagramStyle::Dot, { 0.1, 0.2 }, {}, {} },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const DiagramPercent d = Column(c.fractions);
            DiagramShapes s;
            // Only column 1 is drawn, with the view's default zoom and scroll, so the shapes stay
            // in the helper's coordinates.
            AddColumnShapes(s, d, 1, c.style, View(d.numSamples));
            const Drawn drawn = Split(s);
            EXPECT_EQ(drawn.bars, c.bars);
            EXPECT_EQ(drawn.segments, c.segments);
            // Whatever the style or the samples without counts, the column gets exactly one
            // baseline. It sits at its left edge, x 5, and runs from the first row at 10 to the
            // last at 10 N.
            ASSERT_EQ(s.baselines.size(), 1u);
            EXPECT_EQ(s.baselines[0], QLineF(5, 10, 5, 10.0 * d.numSamples));
        }
    }

    // The window keeps one shapes object for all its drawings: a drawing made through it after
    // another has none of the other's closing bars, whether the samples stay as many or fewer.
    TEST(DiagramShapes, AReusedShapesObjectKeepsNoClosingBarOfTheDrawingBefore)
    {
        struct Case {
            const char* what;
            std::vector<double> before, after;
            std::vector<int> bars; // the bars of `after` in the Curve style
        };
        // In each case the second drawing's bars close only its own runs. With no empty rank, the
        // curve runs unbroken from 1 to 5, and the bars that closed the gap before must be gone.
        const std::vector<Case> cases = {
            { "the empty rank of the drawing before is counted now", { 0.1, 0.2, -1, 0.3, 0.4 },
                { 0.1, 0.2, 0.25, 0.3, 0.4 }, { 1, 5 } },
            { "fewer samples than the drawing before", { 0.1, -1, 0.2, 0.3, 0.4, -1, 0.5 },
                { 0.1, 0.2, 0.3, 0.4 }, { 1, 4 } },
            { "another empty rank", { 0.1, 0.2, -1, 0.3, 0.4, 0.5 },
                { 0.1, 0.2, 0.3, 0.4, -1, 0.5 }, { 1, 4, 6 } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const DiagramPercent before = Column(c.before), after = Column(c.after);
            DiagramShapes reused, fresh;
            // The same object is filled twice, first with the drawing whose closing bars must not
            // survive.
            DiagramShapesOf(reused, before, DiagramStyle::Curve, View(before.numSamples));
            DiagramShapesOf(reused, after, DiagramStyle::Curve, View(after.numSamples));
            // A fresh object drawn from the same data is the reference for everything the reused
            // one holds.
            DiagramShapesOf(fresh, after, DiagramStyle::Curve, View(after.numSamples));
            EXPECT_EQ(Split(reused).bars, c.bars);
            EXPECT_EQ(Split(fresh).bars, c.bars);
            // Everything else as a fresh object draws it (compared whole, shown by the bars).
            EXPECT_TRUE(reused.colourLines == fresh.colourLines);
            EXPECT_TRUE(reused.baselines == fresh.baselines && reused.ticks == fresh.ticks);
        }
    }

    TEST(DiagramShapes, ABandKeepsTheShapesThatReachIntoItWithEveryBaselineAndTick)
    {
        const DiagramPercent d = Column({ 0.1, 0.2, 0.3, 0.4, 0.5 });
        const DiagramView view = View(5);
        DiagramShapes whole, part;
        AddColumnShapes(whole, d, 1, DiagramStyle::DotAndCurve, view);
        // The band from 15 to 25 holds only the row at 20. The part keeps the two segments
        // reaching into it from ranks 1 and 3 and the single dot at 20, and it has no bars because
        // DotAndCurve draws none.
        AddColumnShapes(part, d, 1, DiagramStyle::DotAndCurve, view, RowBand { 15, 25 });
        const Drawn drawn = Split(part);
        EXPECT_TRUE(drawn.bars.empty());
        EXPECT_EQ(drawn.segments, (std::vector<std::pair<int, int>> { { 1, 2 }, { 2, 3 } }));
        ASSERT_EQ(part.dots.size(), 1u);
        EXPECT_DOUBLE_EQ(part.dots[0].y(), 20);
        // Baselines and ticks span the whole column, so the band leaves them exactly as the whole
        // drawing has them.
        EXPECT_EQ(part.baselines, whole.baselines);
        EXPECT_EQ(part.ticks, whole.ticks);

        // clear() empties the object, so the bar drawing below starts from nothing.
        part.clear();
        // A band of zero height at 30 still takes the row lying exactly on it, which gives only
        // rank 3's bar.
        AddColumnShapes(part, d, 1, DiagramStyle::Bar, view, RowBand { 30, 30 });
        EXPECT_EQ(Split(part).bars, (std::vector<int> { 3 }));
    }

    TEST(DiagramShapes, DotsOnlyAboveHalfAPercent)
    {
        // 0.005 lies on the threshold and gets no dot; 0.0051 gets one, 0 gets none and 0.5 gets
        // one. Dots land at x = 5 + 100 p, so at 5.51 on y 20 and at 55 on y 40.
        const DiagramPercent d = Column({ 0.005, 0.0051, 0, 0.5 });
        DiagramShapes s;
        AddColumnShapes(s, d, 1, DiagramStyle::Dot, View(4));
        ASSERT_EQ(s.dots.size(), 2u);
        EXPECT_DOUBLE_EQ(s.dots[0].y(), 20);
        EXPECT_NEAR(s.dots[0].x(), 5 + 100 * 0.0051, 1e-4);
        EXPECT_DOUBLE_EQ(s.dots[1].y(), 40);
        EXPECT_NEAR(s.dots[1].x(), 55, 1e-4);
    }

    TEST(DiagramShapes, TicksEveryTenPercentWhileTheColumnIsWideEnough)
    {
        struct Case {
            float width;
            std::vector<double> at;
        };
        // 35 wide: 0, 10 and 20; the tick at 30 would need a width above 35.
        const std::vector<Case> cases
            = { { 35, { 0, 10, 20 } }, { 35.5f, { 0, 10, 20, 30 } }, { 5, { 0 } }, { 15, { 0 } } };
        // Ticks sit at x = 5 + t for t = 0, 10, 20 and so on. Every case has the tick at 0. Beyond
        // it, the cases show a tick at t only while the width is above t + 5: width 15 gives none
        // at 10, and 35.5 reaches 30.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.width);
            const DiagramPercent d = Column({ 0.1, 0.2 }, c.width);
            const DiagramView view = View(2);
            DiagramShapes s;
            AddColumnShapes(s, d, 1, DiagramStyle::Bar, view);
            // Ticks come in pairs, so the count is twice the number of positions.
            ASSERT_EQ(s.ticks.size(), 2 * c.at.size());
            const double top = view.scale.top, height = view.scale.height, bottom = top + height;
            for (std::size_t i = 0; i < c.at.size(); ++i) {
                // In each pair, the first tick hangs from the top by 8/1000 of the height. The
                // second rises from the bottom to 12/1000 of the height above it.
                EXPECT_EQ(
                    s.ticks[2 * i], QLineF(5 + c.at[i], top, 5 + c.at[i], top + height * 8 / 1000));
                EXPECT_EQ(s.ticks[2 * i + 1],
                    QLineF(5 + c.at[i], bottom, 5 + c.at[i], top + height * 988 / 1000));
            }
        }
    }

    TEST(DiagramShapes, ZoomAndScrollPlaceTheColumnAndHideOnesOutside)
    {
        // At width 60, column 1 spans 5 to 65. The fractions 0.25 and 0.5 give bars on the rows at
        // 10 and 20.
        const DiagramPercent d = Column({ 0.25, 0.5 }, 60);
        DiagramView view = View(2);
        view.zoom = 2;
        view.scroll = 40;
        DiagramShapes s;
        // The first colour line is row 1's bar. It runs from the baseline at 2 (5 - 40) = -70 to 2
        // (100 × 0.25 + 5 - 40) = -20, with both ends left of the picture.
        AddColumnShapes(s, d, 1, DiagramStyle::Bar, view);
        // x(p) = z (100 p + ColumnX - h): the baseline at 2 (5 - 40) = -70.
        EXPECT_EQ(s.colourLines[0], QLineF(-70, 10, -20, 10));
        EXPECT_TRUE(ColumnVisible(d, 1, view)); // its right end (65 - 40) x 2 is inside
        view.scroll = 66;
        // At scroll 66 the right end maps to 2 (65 - 66) = -2, left of the picture, so the column
        // is hidden.
        EXPECT_FALSE(ColumnVisible(d, 1, view));
        view.scroll = 0;
        // Column 5 starts at 245: 490 < 500 shows, column 6 at 305 does not.
        EXPECT_TRUE(ColumnVisible(d, 5, view));
        EXPECT_FALSE(ColumnVisible(d, 6, view));
        // DiagramShapesOf records the columns it drew. At scroll 0 these are 1 to 5, matching
        // ColumnVisible above.
        DiagramShapesOf(s, d, DiagramStyle::Bar, view);
        EXPECT_EQ(s.columns, (std::vector<int> { 1, 2, 3, 4, 5 }));
    }

    TEST(DiagramShapes, EqualFirstAndLastDepthsDrawEvenlyWithoutNaN)
    {
        SheetState st;
        st.NumSamples = 3;
        const char* names[] = { "5", "5.0", "5.00" };
        // Three samples whose names differ as text but all read as depth 5. Taxon 1 is counted 1,
        // 2 and 3 times and taxon 2 three times in each.
        for (int s = 1; s <= 3; ++s) {
            st.SampleHead[s][0] = st.SampleHead[s][2] = QString::fromLatin1(names[s - 1]);
            st.Counts[s][1] = s;
            st.Counts[s][2] = 3;
        }
        // KeyIndex and RowOfKey map each key to the sheet row of the same number.
        for (int k = 1; k <= kTaxa; ++k)
            st.KeyIndex[k] = st.RowOfKey[k] = int16_t(k);
        // With equal first and last depths there is no depth range to divide by. The rows must
        // still come out evenly at 10, 20 and 30, with no coordinate NaN or infinite.
        const DiagramPercent d = CalcDiagramPercent(st, 5);
        // The names parse as numbers, so the depth-based placement is the one exercised.
        ASSERT_FALSE(d.nonNumericName);
        DiagramShapes s;
        DiagramShapesOf(s, d, DiagramStyle::DotAndCurve, View(3));
        ASSERT_FALSE(s.colourLines.empty());
        for (const QLineF& l : s.colourLines) {
            EXPECT_TRUE(std::isfinite(l.y1()) && std::isfinite(l.y2()));
            EXPECT_TRUE(std::isfinite(l.x1()) && std::isfinite(l.x2()));
        }
        EXPECT_FLOAT_EQ(d.rowY[1], 10);
        EXPECT_FLOAT_EQ(d.rowY[2], 20);
        EXPECT_FLOAT_EQ(d.rowY[3], 30);
    }

    // Shapes handed out in pixels are the scale's shapes with every coordinate mapped as the
    // picture maps it, bit for bit: a whole redraw and a redraw of some rows land on the same
    // pixels, in every style, scrolled or not, within a band or not.
    TEST(DiagramShapes, ShapesInPixelsAreTheScalesShapesMappedOneByOne)
    {
        // Eight samples at width 40: one without counts, fractions below and above the dot
        // threshold, and zeros.
        DiagramPercent d = Column({ 0.1, 0.237, -1, 0.004, 0.61, 0.33, 0.0, 0.0071 }, 40);
        // Columns 2 to 4 get 0.013 r c for each sample with counts; for example, sample 1 in
        // column 2 gets 0.026.
        for (int c = 2; c <= 4; ++c) { // more columns, each with fractions of its own
            for (int r = 1; r <= d.numSamples; ++r) {
                if (d.HasBase(r))
                    d.pct[std::size_t(r) * kDiagramColumns + c] = 0.013f * float(r * c);
            }
        }
        const PixelMapping pixels { 0, 7.75, 500, 83.5, 473, 291 };
        // Maps each end of each line through the PixelMapping's X and Y, one coordinate at a time.
        auto mapLines = [&](const std::vector<QLineF>& in) {
            std::vector<QLineF> out;
            for (const QLineF& l : in)
                out.emplace_back(
                    pixels.X(l.x1()), pixels.Y(l.y1()), pixels.X(l.x2()), pixels.Y(l.y2()));
            return out;
        };
        // Five styles, two scrolls and two bands make 20 combinations. Each is drawn once in scale
        // units and once in pixels.
        for (DiagramStyle style : { DiagramStyle::Bar, DiagramStyle::Curve, DiagramStyle::Dot,
                 DiagramStyle::BarAndCurve, DiagramStyle::DotAndCurve }) {
            for (double scroll : { 0.0, 37.3 }) {
                for (const RowBand& band : { RowBand {}, RowBand { 24.5, 51 } }) {
                    SCOPED_TRACE(testing::Message() << "style " << int(style) << ", scroll "
                                                    << scroll << ", band " << band.top);
                    DiagramView view = View(d.numSamples);
                    view.zoom = 1.4;
                    view.scroll = scroll;
                    DiagramShapes inScale, inPixels;
                    DiagramShapesOf(inScale, d, style, view, band);
                    DiagramShapesOf(inPixels, d, style, view, band, pixels);
                    // At least one line or dot must exist, or the comparisons below would pass on
                    // empty vectors.
                    ASSERT_FALSE(inScale.colourLines.empty() && inScale.dots.empty());
                    EXPECT_EQ(inPixels.colourLines, mapLines(inScale.colourLines));
                    EXPECT_EQ(inPixels.baselines, mapLines(inScale.baselines));
                    EXPECT_EQ(inPixels.ticks, mapLines(inScale.ticks));
                    std::vector<QPointF> dots;
                    for (const QPointF& p : inScale.dots)
                        dots.emplace_back(pixels.X(p.x()), pixels.Y(p.y()));
                    EXPECT_EQ(inPixels.dots.size(), dots.size());
                    for (std::size_t i = 0; i < dots.size() && i < inPixels.dots.size(); ++i) {
                        // Exact equality on doubles: each pixel coordinate must be the mapped
                        // scale coordinate exactly, not just close to it.
                        EXPECT_EQ(inPixels.dots[i].x(), dots[i].x());
                        EXPECT_EQ(inPixels.dots[i].y(), dots[i].y());
                    }
                    EXPECT_EQ(inPixels.columns, inScale.columns);
                }
            }
        }
    }

} // namespace
} // namespace bf
