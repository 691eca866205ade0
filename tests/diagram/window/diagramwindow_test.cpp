// The diagram window beside the counting window: opening, strokes, names, tooltip, hover band,
// copies, dragging samples, keys typed in it, the dendrogram and its matrix file.
#include "app/Program.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/AddSample.h"
#include "datasheet/Baseline.h"
#include "datasheet/SheetState.h"
#include "diagram/window/DiagramWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "support/ImageDifference.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"
#include "support/SheetTestUtil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace bf {
namespace {

    class DiagramWindowTest : public test::ProgramTest {
    protected:
        // Each test builds and starts a Program over the scripted platform, whose clock is fixed
        // before the program exists.
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setNow(test::FixedNow());
            program = std::make_unique<Program>(platform);
            program->Start();
        }

        // d() dereferences DiagramIfLoaded, so it may only be used once the diagram has been
        // loaded.
        CountingWindow& w() { return program->Counting(); }
        SheetState& st() { return program->st; }
        DiagramWindow& d() { return *program->DiagramIfLoaded(); }

        // A sheet of the named samples; counts[s - 1][k - 1] for the first taxa, the other
        // taxa empty slots. The newest sample is shown.
        void Sheet(const QStringList& names, const std::vector<std::vector<int>>& counts)
        {
            // Writes the sheet state directly, then refreshes the counting window so it matches.
            SheetState& s = st();
            const int n = int(names.size());
            // The sample count, the shown sample and the highest serial are all n, so the newest
            // sample is the one shown and counted.
            s.NumSamples = s.CurSample = s.MaxSerial = int16_t(n);
            // Names go in KeyTable row 4. Taxa within the first sample's count list become "Taxon
            // k"; the rest become "---".
            for (int k = 1; k <= kTaxa; ++k) {
                s.KeyTable[4][k] = k <= int(counts[0].size()) ? QStringLiteral("Taxon %1").arg(k)
                                                              : QStringLiteral("---");
            }
            for (int i = 1; i <= n; ++i) {
                // SampleHead column 1 takes the serial and column 2 the name. Tests pass depths as
                // names wherever row positions matter.
                s.SampleHead[i][1] = QString::number(i);
                s.SampleHead[i][2] = names[i - 1];
                for (int k = 1; k <= kTaxa; ++k)
                    s.Counts[i][k] = k <= int(counts[i - 1].size()) ? counts[i - 1][k - 1] : 0;
            }
            // The state changed behind the counting window, so totals, then the shown sample, then
            // the sample list are refreshed.
            w().engine.RecountTotals(TotalsCause::Shown);
            w().ShowSample();
            w().samples.FillSampleList();
        }

        // Every taxon counted in every sample, so that columns have width and names.
        void FullSheet(int samples)
        {
            QStringList names;
            std::vector<std::vector<int>> counts;
            for (int s = 1; s <= samples; ++s) {
                names << QStringLiteral("S%1").arg(s);
                std::vector<int> row;
                for (int k = 1; k <= kTaxa; ++k)
                    row.push_back((s * 7 + k * 13) % 40);
                counts.push_back(row);
            }
            Sheet(names, counts);
            for (int k = 1; k <= kTaxa; ++k)
                st().KeyTable[4][k] = QStringLiteral("Taxon %1").arg(k);
        }

        DiagramWindow& Open(int style = 3)
        {
            // LaunchDiagram can decline to open, as with a single sample; d() is then not usable.
            program->LaunchDiagram(style);
            return d();
        }

        // A mouse event on a picture at a point of its scale.
        void Mouse(ScaledPicture* pic, QEvent::Type type, double x, double y,
            Qt::MouseButton button = Qt::NoButton)
        {
            // Converts the scale point to the picture's pixels. A release carries no buttons still
            // held; every other event holds the given button.
            const QPointF at = pic->ToPixel(x, y);
            QMouseEvent e(type, at, pic->mapToGlobal(at), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                Qt::NoModifier);
            QApplication::sendEvent(pic, &e);
        }

        // Presses the right button on the target line at y (the pointer rests on it first) and
        // drags the sample to `to`.
        void DragSample(DiagramWindow& win, double y, double to)
        {
            // The first move puts the pointer on the target line, so the press finds the sizing
            // pointer and starts a range drag; the last move carries it to `to`. An ASSERT failure
            // here leaves only this helper, so callers check HasFatalFailure.
            Mouse(win.diagramPicture, QEvent::MouseMove, 100, y);
            ASSERT_EQ(win.pointer, Pointer::SizeNS);
            Mouse(win.diagramPicture, QEvent::MouseButtonPress, 100, y, Qt::RightButton);
            ASSERT_TRUE(win.RangeDrag);
            Mouse(win.diagramPicture, QEvent::MouseMove, 100, to, Qt::RightButton);
        }

        static bool Holds(const QImage& image, QRgb colour)
        {
            // Converted to RGB32 and compared on the low 24 bits, so alpha never keeps a colour
            // from matching.
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                for (int x = 0; x < rgb.width(); ++x) {
                    if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF))
                        return true;
                }
            }
            return false;
        }
    };

    TEST_F(DiagramWindowTest, OpensOnlyWithTwoSamplesAndClosingEnablesTheCountingWindow)
    {
        // With a single sample, LaunchDiagram leaves DiagramOpen false and opens nothing.
        Sheet({ QStringLiteral("A") }, { { 3, 1 } });
        program->LaunchDiagram(0);
        EXPECT_FALSE(st().DiagramOpen);

        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 3, 1 }, { 1, 3 } });
        // Style 0 opens with the bar style checked and the others unchecked.
        DiagramWindow& win = Open(0);
        EXPECT_TRUE(st().DiagramOpen);
        EXPECT_TRUE(win.isVisible());
        EXPECT_TRUE(win.barStyleAction->isChecked());
        EXPECT_FALSE(win.barCurveStyleAction->isChecked());
        // The plot scale for two samples; the reset test below expects top 9.5 for three.
        EXPECT_FLOAT_EQ(win.plot.top, 9.75f);
        EXPECT_FLOAT_EQ(win.plot.height, 10.5f);
        EXPECT_EQ(win.sampleSelector->count(), 2);
        EXPECT_EQ(win.targetSlider->value(), 2); // the shown sample is the target

        // The counting window is disabled by hand, so closing the diagram can be seen to enable it
        // again.
        w().setEnabled(false);
        win.close();
        EXPECT_FALSE(st().DiagramOpen);
        EXPECT_TRUE(w().isEnabled());
        // DiagramIfLoaded returns null only once pending events have been processed.
        QApplication::processEvents();
        EXPECT_EQ(program->DiagramIfLoaded(), nullptr);
    }

    TEST_F(DiagramWindowTest, TheStyleItemsFollowTheNumberOfSamples)
    {
        Sheet({ QStringLiteral("A") }, { { 1 } });
        // With a single sample, all five style items in the counting window are disabled.
        for (QAction* a : { w().barStyleAction, w().curveStyleAction, w().dotStyleAction,
                 w().barCurveStyleAction, w().dotCurveStyleAction })
            EXPECT_FALSE(a->isEnabled());
        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 1 }, { 2 } });
        for (QAction* a : { w().barStyleAction, w().curveStyleAction, w().dotStyleAction,
                 w().barCurveStyleAction, w().dotCurveStyleAction })
            EXPECT_TRUE(a->isEnabled());
        // Triggering a style in the counting window opens the diagram with that style checked.
        w().dotCurveStyleAction->trigger();
        ASSERT_NE(program->DiagramIfLoaded(), nullptr);
        EXPECT_TRUE(d().dotCurveStyleAction->isChecked());
        EXPECT_TRUE(st().DiagramOpen);
    }

    TEST_F(DiagramWindowTest, AStrokeInTheCountingWindowGrowsTheCountedColumn)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { { 5, 5 }, { 5, 5 }, { 5, 5 } });
        DiagramWindow& win = Open();
        // Sample 3 is the newest and shown, so Q counts taxon 1 there. On the all-taxa basis its
        // share goes from 5 of 10 to 6 of 11.
        const float before = win.diagram.Pct(3, 1);
        const QImage picture = win.diagramPicture->Background();
        test::SendKey(w().focusSinkBox, true, Qt::Key_Q); // key index 1 on page 1
        test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
        EXPECT_EQ(st().Counts[3][1], 6);
        EXPECT_GT(win.diagram.Pct(3, 1), before);
        EXPECT_NE(win.diagramPicture->Background(), picture);
        // A stroke's redraw leaves the counting window's progress bar hidden.
        EXPECT_FALSE(w().progressBar->isVisible());
    }

    // Strokes redraw only the rows they change, unless the columns move: the picture is the one a
    // whole redraw gives, pixel for pixel, in every style, at several zooms and sizes, with rows
    // closer than a pixel, samples without counts and a newest sample that lies among the others.
    TEST_F(DiagramWindowTest, AStrokeDrawsThePictureAWholeRedrawDraws)
    {
        const int n = 60;
        QStringList names;
        std::vector<std::vector<int>> counts;
        std::mt19937 rnd(5);
        // Samples 1 to 59 take depth 2 s, plus 1 for every seventh. Every eleventh gets no counts
        // at all, and the 40 taxa get counts from a fixed seed.
        for (int s = 1; s < n; ++s) {
            names << QString::number(s * 2 + (s % 7 == 0 ? 1 : 0)); // uneven depths
            std::vector<int> row;
            for (int k = 1; k <= 40; ++k)
                row.push_back(s % 11 == 0 ? 0 : int(rnd() % 30));
            counts.push_back(row);
        }
        names << QStringLiteral("61"); // the newest sample lies in the middle of the core
        // The newest sample starts with no counts.
        counts.push_back(std::vector<int>(40, 0));
        Sheet(names, counts);
        DiagramWindow& win = Open();
        const int keys[] = { Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R, Qt::Key_T, Qt::Key_Y };
        struct View {
            const char* what;
            int zoomSlider, scroll;
            QSize size;
        };
        // Three window states: the opening size, the minimum size at the lowest zoom step, and a
        // larger size at zoom step 10 scrolled by 120.
        const View views[] = { { "home size", 5, 0, win.size() },
            { "zoomed out, small", 1, 0, win.minimumSize() },
            { "zoomed in and scrolled", 10, 120, QSize(win.width() + 150, win.height() + 250) } };
        QAction* styles[] = { win.barStyleAction, win.curveStyleAction, win.dotStyleAction,
            win.barCurveStyleAction, win.dotCurveStyleAction };
        // bandRedraws counts redraws limited to rows; its growth over the loop is checked at the
        // end.
        int strokes = 0, bands = win.bandRedraws;
        for (const View& v : views) {
            win.resize(v.size);
            QApplication::processEvents();
            win.scaleSlider->setValue(v.zoomSlider);
            win.horizontalScroll->setValue(v.scroll);
            for (QAction* style : styles) {
                SCOPED_TRACE(std::string(v.what) + ", " + style->text().toStdString());
                style->trigger();
                // From nothing (each stroke moves the columns) to a few hundred grains.
                for (int k = 1; k <= kTaxa; ++k)
                    st().Counts[n][k] = 0;
                // Every style pass empties the newest sample again, so each one sees strokes that
                // move the columns.
                for (int i = 0; i < 40; ++i) {
                    if (i == 20) // counted on as far as its neighbour: columns seldom move now
                        for (int k = 1; k <= kTaxa; ++k)
                            st().Counts[n][k] += st().Counts[30][k];
                    // (i × i) mod 6 picks among the six keys unevenly; for example, i = 2 gives
                    // index 4, Key_T.
                    const int key = keys[(i * i) % 6];
                    test::SendKey(w().focusSinkBox, true, key);
                    test::SendKey(w().focusSinkBox, false, key);
                    // Ends the key-repeat lock so the next press counts as a new stroke.
                    w().keys.repeatLockEnded();
                    ++strokes;
                    // The picture left by the stroke is copied before the whole redraw below
                    // replaces it.
                    const QImage drawn = win.diagramPicture->Background().copy();
                    const DiagramPercent taken = win.diagram;
                    // Recomputing from the sheet must reproduce the percentages and column edges
                    // the stroke left. Any picture difference then comes from drawing alone.
                    win.CalcDiagramPercent();
                    ASSERT_EQ(taken.pct, win.diagram.pct) << i;
                    ASSERT_EQ(taken.columnX, win.diagram.columnX) << i;
                    // A whole redraw over the same data must give the stroke's picture pixel for
                    // pixel.
                    win.DrawDiagram();
                    ASSERT_EQ(drawn, win.diagramPicture->Background()) << "stroke " << i;
                }
            }
        }
        // Both roads were taken: rows alone, and the whole picture when the columns moved.
        EXPECT_GT(win.bandRedraws - bands, strokes / 3);
        // 3 views × 5 styles × 40 strokes make 600 strokes. More than 200 band redraws, but fewer
        // than 600, means both roads were taken.
        EXPECT_LT(win.bandRedraws - bands, strokes);
    }

    // Four samples, their rows far apart, the newest in the third row: a stroke moves its point of
    // each column by several pixels, and the curve with it all the way up and down to the rows
    // beside it. Redrawn by its rows, the picture is the one a whole redraw gives, in each style
    // with a curve.
    TEST_F(DiagramWindowTest, AStrokeRedrawsTheCurveOutToTheRowsBesideTheChangedOne)
    {
        // Taxon 1 is largest in sample 10 and taxon 2 in sample 20, so the columns stay where
        // they are while the newest sample is counted.
        Sheet({ QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("40"),
                  QStringLiteral("30") },
            { { 40, 10 }, { 10, 40 }, { 30, 30 }, { 5, 15 } });
        DiagramWindow& win = Open();
        // Depths 10, 20, 40 and 30 put the newest sample, at depth 30, at rank 3, between the rows
        // for 20 and 40.
        const int newest = 4, rank = win.diagram.sampleRank[newest];
        ASSERT_EQ(rank, 3);
        const double above = win.diagramPicture->PxY(win.diagram.rowY[rank - 1]);
        const double below = win.diagramPicture->PxY(win.diagram.rowY[rank + 1]);
        const double row = win.diagramPicture->PxY(win.diagram.rowY[rank]);
        // With more than 40 pixels between rows, a redraw that stops short of the neighbouring
        // rows would show.
        ASSERT_GT(row - above, 40) << "rows far apart";
        for (QAction* style :
            { win.curveStyleAction, win.barCurveStyleAction, win.dotCurveStyleAction }) {
            SCOPED_TRACE(style->text().toStdString());
            style->trigger();
            const QImage before = win.diagramPicture->Background().copy();
            // Taxon 1's share of the newest sample before the stroke: 5 of 20, which is 0.25;
            // after it, 6 of 21.
            const float share = win.diagram.Pct(rank, 1);
            const int bands = win.bandRedraws;
            test::SendKey(w().focusSinkBox, true, Qt::Key_Q); // taxon 1 of the newest sample
            test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
            w().keys.repeatLockEnded();
            ASSERT_EQ(win.bandRedraws, bands + 1) << "drawn by its rows";
            const QImage stroked = win.diagramPicture->Background().copy();
            // The curve moved by more than a pixel, and far up and down from the changed row.
            ASSERT_EQ(win.Zoom(), 1);
            // At zoom 1 the point moves by 100 (6/21 - 1/4), about 3.6 scale units, and this must
            // exceed 2 pixels.
            EXPECT_GT(win.diagramPicture->PxX(100.0 * win.diagram.Pct(rank, 1))
                    - win.diagramPicture->PxX(100.0 * share),
                2);
            // Compares every scanline byte for byte, keeping the first and last rows that changed.
            int first = stroked.height(), last = -1;
            for (int y = 0; y < stroked.height(); ++y) {
                if (std::memcmp(stroked.constScanLine(y), before.constScanLine(y),
                        size_t(stroked.bytesPerLine()))
                    != 0) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
            }
            // The change must reach past halfway to the row above and past halfway to the row
            // below, as the curve's segments do.
            EXPECT_LT(first, (above + row) / 2);
            EXPECT_GT(last, (row + below) / 2);
            win.CalcDiagramPercent();
            win.DrawDiagram();
            // A whole redraw must match the row redraw exactly.
            EXPECT_EQ(test::LargestDifference(stroked, win.diagramPicture->Background()), 0);
        }
    }

    TEST_F(
        DiagramWindowTest, KeysTypedInTheDiagramCountOnceAndRaiseTheCountingWindowOnlyWhenCounted)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 1, 1 }, { 1, 1 } });
        DiagramWindow& win = Open();
        ASSERT_TRUE(test::ActivateWindow(&win));
        win.targetSlider->setFocus();
        // A key sent to a control of the diagram window counts in the shown sample 2. Taxon 1 goes
        // from 1 to 2 and View.Total[0] to 3.
        test::SendKey(win.targetSlider, true, Qt::Key_Q);
        test::SendKey(win.targetSlider, false, Qt::Key_Q);
        EXPECT_EQ(st().Counts[2][1], 2);
        EXPECT_EQ(st().View.Total[0], 3);
        QApplication::processEvents();

        // Focus is back in the diagram and the repeat lock has ended, so F12 is handled as a fresh
        // key.
        ASSERT_TRUE(test::ActivateWindow(&win));
        win.targetSlider->setFocus();
        w().keys.repeatLockEnded();
        test::SendKey(win.targetSlider, true, Qt::Key_F12); // bound to nothing
        test::SendKey(win.targetSlider, false, Qt::Key_F12);
        QApplication::processEvents();
        // An unbound key counts nothing and leaves the diagram the active window.
        EXPECT_EQ(st().View.Total[0], 3);
        EXPECT_TRUE(win.isActiveWindow());
    }

    TEST_F(DiagramWindowTest, NamesStayAboveTheirColumnsAfterAResize)
    {
        FullSheet(4);
        DiagramWindow& win = Open();
        for (const QSize size : { win.size(), QSize(win.width() + 300, win.height() + 50) }) {
            win.resize(size);
            win.onResized();
            const QImage strip
                = win.taxonNamesPicture->Background().convertToFormat(QImage::Format_RGB32);
            // The strip's background colour, read from its top-right pixel.
            const QRgb ground = strip.pixel(strip.width() - 1, 0);
            int checked = 0;
            for (int c = 1; c <= kTaxa; ++c) {
                // Each column's left edge in zoomed units. Edges at 500 or beyond lie past the
                // picture and end the check.
                const double left = win.diagram.columnX[c] * win.Zoom();
                if (left >= 500)
                    break;
                // Searches from one pixel left of 99 % of the edge to 14 pixels right of it. Any
                // pixel unlike the background there counts as the column's name.
                const int from = int(win.diagramPicture->PxX(left * 0.99)) - 1;
                const int to = int(win.diagramPicture->PxX(left)) + 14;
                bool ink = false;
                for (int x = std::max(from, 0); x <= to && x < strip.width() && !ink; ++x)
                    for (int y = 0; y < strip.height() && !ink; ++y)
                        ink = strip.pixel(x, y) != ground;
                EXPECT_TRUE(ink) << "column " << c << " at width " << size.width();
                ++checked;
            }
            // More than three columns must have been checked at each size.
            EXPECT_GT(checked, 3);
        }
    }

    TEST_F(DiagramWindowTest, TheTooltipNamesTheColumnUnderThePointerAtZoomTwoWhileScrolled)
    {
        FullSheet(3);
        DiagramWindow& win = Open();
        // Scale slider step 10 gives zoom 2, which is asserted below.
        win.scaleSlider->setValue(10);
        ASSERT_TRUE(win.horizontalScroll->maximum() > 150);
        win.horizontalScroll->setValue(150);
        const double z = win.Zoom();
        ASSERT_DOUBLE_EQ(z, 2);
        for (int c = 1; c <= kTaxa; ++c) {
            const double mid = (win.diagram.columnX[c] + win.diagram.columnX[c + 1]) / 2;
            // A column's middle in picture units is (mid - scroll) × z. Only middles from 0 up to
            // 500 are tested.
            const double x = (mid - 150) * z;
            if (x < 0 || x >= 500)
                continue;
            // ColumnAt and the tooltip shown on a mouse move must agree on the column.
            EXPECT_EQ(win.ColumnAt(x), c);
            Mouse(win.diagramPicture, QEvent::MouseMove, x, 20);
            EXPECT_EQ(win.diagramPicture->toolTip(), QStringLiteral("Taxon %1").arg(c));
        }
        // Past the left edge of the last column it is named.
        EXPECT_EQ(win.ColumnAt((win.diagram.columnX[kTaxa] + 1 - 150) * z), kTaxa);
    }

    TEST_F(DiagramWindowTest, TheTooltipNamesTheTaxonOfTheColumnWhenKeyIndexesAreNotInRowOrder)
    {
        FullSheet(3);
        // Sheet row t holds key index 136 - t: row 1 is the taxon of key index 135.
        for (int t = 1; t <= kTaxa; ++t) {
            st().KeyIndex[t] = int16_t(kTaxa + 1 - t);
            st().RowOfKey[kTaxa + 1 - t] = int16_t(t);
        }
        // Key names follow key numbers, not sheet rows, so a tooltip that named by position would
        // show the wrong key.
        for (int k = 1; k <= kTaxa; ++k)
            st().KeyTable[4][k] = QStringLiteral("Key %1").arg(k);
        DiagramWindow& win = Open();
        const double z = win.Zoom();
        int named = 0;
        for (int c = 1; c <= kTaxa; ++c) {
            const double x = (win.diagram.columnX[c] + win.diagram.columnX[c + 1]) / 2 * z;
            if (x >= 500)
                break;
            Mouse(win.diagramPicture, QEvent::MouseMove, x, 20);
            // Column c shows the taxon of key kTaxa + 1 - c.
            EXPECT_EQ(win.diagramPicture->toolTip(), QStringLiteral("Key %1").arg(kTaxa + 1 - c))
                << "column " << c;
            // The column is as wide as the percentages of its own taxon.
            EXPECT_FLOAT_EQ(win.diagram.Pct(1, c),
                float(double(st().Counts[1][kTaxa + 1 - c]) / double(win.diagram.basisSum[1])));
            ++named;
        }
        // More than three columns fit in the picture and were checked.
        EXPECT_GT(named, 3);
    }

    TEST_F(DiagramWindowTest, TheHoverBandIsCentredOnTheLineAsDrawn)
    {
        // Depths 0, 10 and 40: sample 2 is drawn at 15 (the rounded position would be 20).
        Sheet({ QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("40") },
            { { 1, 1 }, { 1, 1 }, { 1, 1 } });
        DiagramWindow& win = Open();
        // Sample 2 becomes the target, so the hover band surrounds its line at 15.
        win.targetSlider->setValue(2);
        EXPECT_FLOAT_EQ(win.LineY(2), 15);
        // Three samples: scale height 21, band (Y - y)^2 < 4.2.
        struct Case {
            double y;
            bool over;
        };
        for (const Case c : { Case { 15, true }, Case { 16.9, true }, Case { 13.1, true },
                 Case { 17.1, false }, Case { 20, false } }) {
            // 16.9 is 1.9 off the line, which squares to 3.61 and is inside. 17.1 is 2.1 off,
            // which squares to 4.41 and is outside. 13.1 checks the band's lower side.
            Mouse(win.diagramPicture, QEvent::MouseMove, 100, c.y);
            EXPECT_EQ(win.pointer == Pointer::SizeNS, c.over) << c.y;
        }
    }

    // A long operation started while the pointer rests on the target line shows the hourglass
    // and ends with the sizing pointer again, whichever road started it; a stroke's redraw
    // (here of the whole picture: the newest sample holds the largest share of taxon 1) shows
    // no hourglass and ends with the sizing pointer too.
    TEST_F(DiagramWindowTest, ALongOperationStartedOnTheTargetLineEndsWithTheSizingPointer)
    {
        // Taxon 1's shares are 1/3, 2/3 and 5/6; the stroke on sample 3 raises the last to 6/7.
        Sheet({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { { 1, 2 }, { 2, 1 }, { 5, 1 } });
        DiagramWindow& win = Open();
        struct Road {
            const char* what;
            std::function<void()> run;
            bool hourglass;
        };
        // Every road runs with the pointer resting on the target line. `hourglass` says whether
        // the hourglass must appear along the way.
        const Road roads[] = {
            { "Style > Curve", [&] { win.curveStyleAction->trigger(); }, true },
            { "the zoom", [&] { win.scaleSlider->setValue(7); }, true },
            { "a basis", [&] { win.basisAllAction->trigger(); }, true },
            { "the dendrogram on", [&] { win.conissAction->trigger(); }, true },
            { "a resize",
                [&] {
                    win.resize(win.width() + 60, win.height() + 40);
                    QApplication::processEvents();
                    win.onResized();
                },
                true },
            { "the dendrogram off", [&] { win.conissAction->trigger(); }, true },
            { "a stroke",
                [&] {
                    test::SendKey(w().focusSinkBox, true, Qt::Key_Q);
                    test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
                    w().keys.repeatLockEnded();
                    ASSERT_EQ(st().Counts[3][1], 6);
                    EXPECT_EQ(win.bandRedraws, 0); // drawn whole
                },
                false },
        };
        for (const Road& road : roads) {
            SCOPED_TRACE(road.what);
            // LineY gives the drawn position of the current target's line, where the pointer is
            // put before each road.
            Mouse(win.diagramPicture, QEvent::MouseMove, 100, win.LineY(win.targetSlider->value()));
            ASSERT_EQ(win.pointer, Pointer::SizeNS);
            ASSERT_EQ(platform.pointer(), Pointer::SizeNS);
            // Only pointers set after this mark are searched for the hourglass.
            const qsizetype before = platform.pointers.size();
            road.run();
            EXPECT_EQ(platform.pointers.mid(before).contains(Pointer::Hourglass), road.hourglass);
            // Both the window's record and the platform's pointer must be back to sizing, and the
            // progress bar hidden.
            EXPECT_EQ(win.pointer, Pointer::SizeNS);
            EXPECT_EQ(platform.pointer(), Pointer::SizeNS);
            EXPECT_TRUE(w().progressBar->isHidden());
        }
    }

    TEST_F(DiagramWindowTest, CopiesHoldNeitherTargetLineNorCrossHair)
    {
        FullSheet(3);
        DiagramWindow& win = Open();
        // Each line item triggered here is mirrored by its counterpart, as the two checks below
        // show.
        win.verticalLineAction->trigger();
        win.diagramHorizontalLineAction->trigger();
        EXPECT_TRUE(win.dendrogramVerticalLineAction->isChecked());
        EXPECT_TRUE(win.horizontalLineAction->isChecked());
        Mouse(win.diagramPicture, QEvent::MouseMove, 250, 25); // away from the target line at 30
        const QImage shown = win.diagramPicture->Shown();
        // The shown picture holds both line colours. The clipboard copy below holds neither, yet
        // keeps the green columns.
        EXPECT_TRUE(Holds(shown, qRgb(0, 0, 255)));
        EXPECT_TRUE(Holds(shown, qRgb(255, 50, 0)));
        win.copyDiagramAction->trigger();
        EXPECT_FALSE(platform.clipboardImage.isNull());
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(0, 0, 255)));
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(255, 50, 0)));
        EXPECT_TRUE(Holds(platform.clipboardImage, qRgb(0, 128, 0)));

        win.conissAction->trigger();
        // The hover point lies in the dendrogram picture's own scale.
        Mouse(win.dendrogramPicture, QEvent::MouseMove, 0.01, 25);
        EXPECT_TRUE(Holds(win.dendrogramPicture->Shown(), qRgb(0, 0, 255)));
        win.copyConissAction->trigger();
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(0, 0, 255)));
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(255, 50, 0)));

        win.copyTaxaNameAction->trigger();
        // The copied names strip starts with a white pixel at its top-left corner.
        EXPECT_EQ(platform.clipboardImage.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    }

    TEST_F(DiagramWindowTest, RightDragMovesASampleWithItsCountsAndUndoEntries)
    {
        Sheet(
            { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") },
            { { 1 }, { 2 }, { 3 }, { 4 } });
        // Sample A is made current and shown, so the stroke below counts in A and raises its taxon
        // 1 count from 1 to 2.
        st().CurSample = 1;
        w().ShowSample();
        st().SampleJustChanged = false;
        test::SendKey(w().focusSinkBox, true, Qt::Key_Q); // counted in A
        test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
        ASSERT_EQ(st().Counts[1][1], 2);
        DiagramWindow& win = Open();
        win.targetSlider->setValue(1);
        // Drags from A's row at 10 to 29, whose nearest row is 30, so the drag runs from sample 1
        // to 3.
        DragSample(win, 10, 29);
        EXPECT_EQ(st().DragFrom, 1);
        EXPECT_EQ(st().DragTo, 3);
        // The release moves A to place 3, and B and C move up one place each.
        Mouse(win.diagramPicture, QEvent::MouseButtonRelease, 100, 29, Qt::RightButton);
        EXPECT_FALSE(win.RangeDrag);
        EXPECT_EQ(st().SampleHead[1][2], "B");
        EXPECT_EQ(st().SampleHead[2][2], "C");
        EXPECT_EQ(st().SampleHead[3][2], "A");
        // A's counts travel with it; the 2 now at place 1 is B's own count.
        EXPECT_EQ(st().Counts[3][1], 2);
        EXPECT_EQ(st().Counts[1][1], 2); // B's own count
        EXPECT_EQ(st().UndoStack[0][0], 3); // the stroke still names A
        EXPECT_EQ(st().CurSample, 3);
        EXPECT_EQ(win.targetSlider->value(), 3);
        EXPECT_EQ(win.targetLineCheck->text(), "A"); // the sample box names the sample on the line
        EXPECT_EQ(win.sampleSelector->currentText(), "A");
        EXPECT_EQ(w().sampleSelector->itemText(0), "B");
        EXPECT_EQ(win.sampleSelector->itemText(2), "A");
        EXPECT_TRUE(w().saveAction->isEnabled());
        EXPECT_TRUE(w().isEnabled());
        // Undo takes the stroke back from A at its new place and leaves B alone.
        w().countingControls.Undo();
        EXPECT_EQ(st().Counts[3][1], 1);
        EXPECT_EQ(st().Counts[1][1], 2);
    }

    TEST_F(DiagramWindowTest, DraggingTheLineSnapsToTheNearestSampleTheUpperOnATie)
    {
        // Depths 0, 10, 20 and 60: rows at 10, 15, 20 and 40.
        Sheet({ QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                  QStringLiteral("60") },
            { { 1 }, { 1 }, { 1 }, { 1 } });
        DiagramWindow& win = Open();
        // The press starts on the line of the target, sample 4, at 40.
        Mouse(win.diagramPicture, QEvent::MouseMove, 100, 40);
        ASSERT_EQ(win.pointer, Pointer::SizeNS);
        Mouse(win.diagramPicture, QEvent::MouseButtonPress, 100, 40, Qt::LeftButton);
        EXPECT_TRUE(win.Dragging);
        struct Case {
            double y;
            int sample;
        };
        // The picture's scale runs from 9 to 41: the margins above and below snap too.
        for (const Case c : { Case { 31, 4 }, Case { 29, 3 }, Case { 17.5, 2 }, Case { 12.5, 1 },
                 Case { 9.2, 1 }, Case { 40.8, 4 } }) {
            // 31 is nearer 40 than 20. 17.5 lies midway between 15 and 20 and 12.5 midway between
            // 10 and 15, and each tie takes the upper sample.
            Mouse(win.diagramPicture, QEvent::MouseMove, 100, c.y, Qt::LeftButton);
            EXPECT_EQ(win.targetSlider->value(), c.sample) << c.y;
            EXPECT_EQ(win.TargetSample, c.sample) << c.y;
        }
        Mouse(win.diagramPicture, QEvent::MouseButtonRelease, 100, 40.8, Qt::LeftButton);
        EXPECT_FALSE(win.Dragging);
        EXPECT_EQ(win.pointer, Pointer::Default);
        EXPECT_EQ(st().SampleHead[4][2], "60"); // a left drag moves no sample

        // Leaving the picture ends the drag where the line was.
        Mouse(win.diagramPicture, QEvent::MouseMove, 100, 40);
        // A second left drag, this time to test leaving the picture.
        Mouse(win.diagramPicture, QEvent::MouseButtonPress, 100, 40, Qt::LeftButton);
        ASSERT_TRUE(win.Dragging);
        Mouse(win.diagramPicture, QEvent::MouseMove, 100, 17.5, Qt::LeftButton);
        // 55 lies below the scale's end at 41, so the drag ends with sample 2, where the line last
        // was.
        Mouse(win.diagramPicture, QEvent::MouseMove, 100, 55, Qt::LeftButton);
        EXPECT_FALSE(win.Dragging);
        // A later move with the button held no longer moves the line.
        Mouse(win.diagramPicture, QEvent::MouseMove, 100, 31, Qt::LeftButton);
        EXPECT_EQ(win.targetSlider->value(), 2);
    }

    TEST_F(DiagramWindowTest, ASampleDragThatLeavesThePicturesMovesNothing)
    {
        Sheet(
            { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") },
            { { 1 }, { 2 }, { 3 }, { 4 } });
        DiagramWindow& win = Open();
        // The picture's scale runs from 9 to 41; the names lie above it, the scroll bar below.
        struct Case {
            const char* what;
            double x, y; // where the pointer goes, in the picture's scale
            bool release; // released there, without a move there first
        };
        const Case cases[] = {
            { "up over the names", 100, -5, false },
            { "down below the picture", 100, 60, false },
            { "out to the left", -20, 30, false },
            { "out to the right", 520, 30, false },
            { "released over the names", 100, -5, true },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case starts with B as the target and drags it to 39, whose nearest row is D's
            // at 40.
            win.targetSlider->setValue(2);
            DragSample(win, 20, 39);
            // DragSample's ASSERTs only leave the helper, so a fatal failure there ends the test
            // here.
            if (HasFatalFailure())
                return;
            EXPECT_EQ(st().DragTo, 4);
            EXPECT_EQ(win.targetSlider->value(), 4);
            if (!c.release) {
                // Moving out of the picture cancels the drag at once, before any release.
                Mouse(win.diagramPicture, QEvent::MouseMove, c.x, c.y, Qt::RightButton);
                EXPECT_FALSE(win.RangeDrag);
                EXPECT_EQ(win.targetSlider->value(), 2); // the line is back on B
                EXPECT_EQ(win.targetLineCheck->text(), "B");
                EXPECT_TRUE(Holds(win.diagramPicture->Shown(), qRgb(0, 0, 255)));
                EXPECT_FALSE(Holds(win.diagramPicture->Shown(), qRgb(255, 0, 0)));
                Mouse(win.diagramPicture, QEvent::MouseMove, 100, 39, Qt::RightButton);
                EXPECT_EQ(win.targetSlider->value(), 2); // coming back does not take the drag up
            }
            // Released outside, or in the last case released over the names with no move there
            // first, the sheet keeps A, B, C, D in order.
            Mouse(win.diagramPicture, QEvent::MouseButtonRelease, c.x, c.y, Qt::RightButton);
            EXPECT_FALSE(win.RangeDrag);
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(st().SampleHead[s][2], QString(QChar('A' + s - 1)));
            EXPECT_EQ(st().Counts[2][1], 2);
            // Nothing changed, so Save stays disabled and the counting window stays enabled.
            EXPECT_FALSE(w().saveAction->isEnabled());
            EXPECT_TRUE(w().isEnabled());
        }
    }

    TEST_F(DiagramWindowTest, NothingOfTheTargetSliderCoversThePicture)
    {
        FullSheet(6);
        DiagramWindow& win = Open();
        for (const QSize size : { win.size(), QSize(win.width() + 200, win.height() + 300) }) {
            win.resize(size);
            QApplication::processEvents();
            win.onResized();
            // Checked at the opening size and after growing, once events and onResized have laid
            // the window out.
            EXPECT_FALSE(win.targetSlider->geometry().intersects(win.diagramPicture->geometry()));
            EXPECT_FALSE(win.targetUpDown->geometry().intersects(win.diagramPicture->geometry()));
            EXPECT_FALSE(win.targetUpDown->geometry().intersects(win.targetSlider->geometry()));
            // the names stay above the columns
            EXPECT_EQ(win.taxonNamesPicture->x(), win.diagramPicture->x());
            EXPECT_EQ(win.horizontalScroll->x(), win.diagramPicture->x());
            EXPECT_GE(win.targetSlider->x(), 0);
        }
    }

    TEST_F(DiagramWindowTest, AColumnWithoutCountsLeavesNoSpeckBesideItsBaseline)
    {
        // Taxon 2 is counted in no sample; taxa 1 and 3 in every one.
        Sheet({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { { 4, 0, 1 }, { 2, 0, 1 }, { 3, 0, 1 } });
        // Opened in style 0, then bar and bar-and-curve are drawn in turn.
        DiagramWindow& win = Open(0);
        const QSize home = win.size();
        for (QAction* style : { win.barStyleAction, win.barCurveStyleAction }) {
            style->trigger();
            // At every fraction of a pixel where the empty column's baseline may fall.
            int green = 0;
            // Widening one pixel at a time shifts the empty column's baseline across fractions of
            // a pixel.
            for (int wider = 0; wider < 24; ++wider) {
                win.resize(home.width() + wider, home.height());
                QApplication::processEvents();
                win.onResized();
                const QImage image
                    = win.diagramPicture->Background().convertToFormat(QImage::Format_RGB32);
                const double z = win.Zoom();
                // The search spans from 3 pixels left of column 2's left edge to 3 pixels left of
                // column 3's. It covers the empty column and its baseline but not column 3.
                const int from = int(win.diagramPicture->PxX(win.diagram.columnX[2] * z)) - 3;
                const int to = int(win.diagramPicture->PxX(win.diagram.columnX[3] * z)) - 3;
                ASSERT_LT(from + 6, to);
                for (int y = 0; y < image.height(); ++y)
                    for (int x = from; x < to; ++x)
                        green += (image.pixel(x, y) & 0xFFFFFF) == 0x008000u;
                ASSERT_TRUE(Holds(image, qRgb(0, 128, 0))); // the counted columns are drawn
            }
            // No green pixel may appear around the empty column at any of the 24 widths.
            EXPECT_EQ(green, 0) << style->text().toStdString();
        }
    }

    TEST_F(DiagramWindowTest, StyleAndColourItems)
    {
        FullSheet(3);
        DiagramWindow& win = Open(4);
        win.barStyleAction->trigger();
        const std::vector<QAction*> styles = { win.barStyleAction, win.curveStyleAction,
            win.dotStyleAction, win.barCurveStyleAction, win.dotCurveStyleAction };
        for (QAction* a : styles)
            EXPECT_EQ(a->isChecked(), a == win.barStyleAction);
        // The next colour dialog answers blue; the nullopt below answers Cancel.
        platform.queueColour(0x0000FFu);
        win.customColourAction->trigger();
        EXPECT_TRUE(Holds(win.diagramPicture->Background(), qRgb(0, 0, 255)));
        EXPECT_FALSE(Holds(win.diagramPicture->Background(), qRgb(0, 128, 0)));
        platform.queueColour(std::nullopt); // Cancel keeps the colour
        win.customColourAction->trigger();
        EXPECT_TRUE(Holds(win.diagramPicture->Background(), qRgb(0, 0, 255)));
        win.defaultColourAction->trigger();
        EXPECT_TRUE(Holds(win.diagramPicture->Background(), qRgb(0, 128, 0)));
        // The first recorded colour request carries 0x008000, the green in use at the time.
        EXPECT_EQ(platform.colourRequests.value(0), 0x008000u);
    }

    TEST_F(DiagramWindowTest, TargetFollowsUpDownWithWrapAroundAndTheNameList)
    {
        FullSheet(4);
        DiagramWindow& win = Open();
        win.targetSlider->setValue(4);
        // Down from the last sample wraps to the first, and up from the first wraps to the last.
        win.onTargetDownClicked();
        EXPECT_EQ(win.targetSlider->value(), 1);
        EXPECT_EQ(win.TargetSample, 1);
        win.onTargetUpClicked();
        EXPECT_EQ(win.targetSlider->value(), 4);
        // The name list counts from 0, so entry 1 is sample 2.
        win.sampleChosen(1);
        EXPECT_EQ(win.targetSlider->value(), 2);
        EXPECT_EQ(win.targetLineCheck->text(), "S2");
        // 0 lies below the slider's range, and the slider takes it as 1.
        win.scaleSlider->setValue(0);
        EXPECT_EQ(win.scaleSlider->value(), 1);
        EXPECT_EQ(win.diagram.columnGap, 50);
    }

    // A stroke that moves some names redraws only the strips they leave and take: the name strip
    // is the one a whole redraw gives (the Copy command draws it whole, white, then whole again).
    TEST_F(DiagramWindowTest, NamesMovedByAStrokeLeaveTheStripAWholeRedrawGives)
    {
        QStringList names;
        std::vector<std::vector<int>> counts;
        std::mt19937 rnd(11);
        // 30 samples at depths 5 to 150, with counts from 0 to 11 on 40 taxa from a fixed seed.
        for (int s = 1; s <= 30; ++s) {
            names << QString::number(s * 5);
            std::vector<int> row;
            for (int k = 1; k <= 40; ++k)
                row.push_back(int(rnd() % 12));
            counts.push_back(row);
        }
        counts.back().assign(40, 0); // the shown sample is counted from nothing
        Sheet(names, counts);
        DiagramWindow& win = Open();
        const int keys[] = { Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_A, Qt::Key_S };
        int moved = 0;
        for (int i = 0; i < 60; ++i) {
            const QImage before = win.taxonNamesPicture->Background().copy();
            // (7 i) mod 5 cycles through all five keys.
            const int key = keys[(i * 7) % 5];
            test::SendKey(w().focusSinkBox, true, key);
            test::SendKey(w().focusSinkBox, false, key);
            w().keys.repeatLockEnded();
            const QImage drawn = win.taxonNamesPicture->Background().copy();
            // Strokes that leave the strip unchanged are skipped; only strokes that moved names
            // are compared.
            if (drawn == before)
                continue;
            ++moved;
            // The Copy command redraws the strip whole, so the result must match the partial
            // redraw the stroke left.
            win.copyTaxaNameAction->trigger();
            ASSERT_EQ(drawn, win.taxonNamesPicture->Background()) << "stroke " << i;
        }
        // More than five strokes must have moved names.
        EXPECT_GT(moved, 5);
    }

    TEST_F(DiagramWindowTest, TheDendrogramWidensTheWindowAndAStrokeTakesItDown)
    {
        FullSheet(5);
        DiagramWindow& win = Open();
        const int width = win.width();
        const int box = win.sampleBox->x();
        win.conissAction->trigger();
        EXPECT_TRUE(win.conissAction->isChecked());
        EXPECT_TRUE(win.dendrogramPicture->isVisibleTo(&win));
        // Five samples are joined in four merges.
        EXPECT_EQ(win.coniss.merges.size(), 4u);
        QApplication::processEvents();
        // The window grows by exactly the dendrogram's width, and the dendrogram sits right after
        // the diagram picture.
        EXPECT_EQ(win.width(), width + win.dendrogramPicture->width());
        EXPECT_EQ(
            win.dendrogramPicture->x(), win.diagramPicture->x() + win.diagramPicture->width());
        // The sample box moves right by the dendrogram's width, beside it.
        EXPECT_EQ(win.sampleBox->x(), box + win.dendrogramPicture->width());
        // Switching off and on again: the sample box returns, then moves out again.
        win.conissAction->trigger();
        QApplication::processEvents();
        EXPECT_EQ(win.sampleBox->x(), box);
        win.conissAction->trigger();
        QApplication::processEvents();
        ASSERT_EQ(win.sampleBox->x(), box + win.dendrogramPicture->width());

        // A stroke hides the dendrogram, unchecks its item and gives the window back its former
        // width.
        test::SendKey(w().focusSinkBox, true, Qt::Key_Q);
        test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
        EXPECT_FALSE(win.dendrogramPicture->isVisibleTo(&win));
        EXPECT_FALSE(win.conissAction->isChecked());
        QApplication::processEvents();
        EXPECT_EQ(win.width(), width);
    }

    // Every road that redraws the shown dendrogram ends with the progress bar hidden at 0 and the
    // default pointer.
    TEST_F(DiagramWindowTest, EveryRedrawOfTheDendrogramEndsWithTheProgressBarHidden)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { { 1, 2 }, { 2, 1 }, { 3, 3 } });
        // The snapshot gives Reset (AbortCount) a sheet to go back to.
        SnapshotData(st());
        DiagramWindow& win = Open();
        test::SendKey(w().focusSinkBox, true, Qt::Key_Q); // something for Reset to take back
        test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
        win.conissAction->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(win.dendrogramPicture->isVisibleTo(&win));
        // Checked after each road: the progress bar hidden at 0 and the default pointer.
        auto expectIdle = [&](const char* road) {
            EXPECT_TRUE(w().progressBar->isHidden()) << road;
            EXPECT_EQ(w().progressBar->value(), 0) << road;
            EXPECT_EQ(platform.pointer(), Pointer::Default) << road;
        };
        expectIdle("dendrogram switched on");

        win.resize(win.width() + 60, win.height() + 40);
        QApplication::processEvents();
        win.onResized();
        expectIdle("resize");

        // Yes answers Reset's question, and sample 3's taxon 1 count goes back from 4 to 3.
        platform.queueAnswer(MsgAnswer::Yes);
        w().fileCommands.AbortCount();
        ASSERT_EQ(st().Counts[3][1], 3);
        ASSERT_TRUE(win.dendrogramPicture->isVisibleTo(&win));
        expectIdle("reset");

        NewSampleEntry entry;
        entry.name = QStringLiteral("D");
        // A fourth sample, D, is announced through the sheet events. The dendrogram is redone with
        // 3 merges.
        const AddSampleOutcome added = AddSample(st(), entry, platform.now());
        ASSERT_TRUE(added.added);
        st().NoCountSinceOpen = false;
        program->sheetEvents.SampleAdded(added);
        ASSERT_EQ(win.coniss.merges.size(), 3u);
        expectIdle("added sample");

        win.basisAllAction->trigger();
        expectIdle("basis");
    }

    TEST_F(DiagramWindowTest, SaveMatrixProposesANameOfItsOwnAndWritesEveryMerge)
    {
        FullSheet(4);
        // The sheet's file is site.csv in the test folder, and the proposed name is built on it.
        st().FilePath = folder.file(QStringLiteral("site.csv"));
        DiagramWindow& win = Open();
        win.conissAction->trigger();
        const QString path = folder.file(QStringLiteral("matrix.csv"));
        platform.queueSaveFile(path);
        win.saveConissAction->trigger();
        ASSERT_EQ(platform.saveRequests.size(), 1);
        const FileRequest& asked = platform.saveRequests[0];
        // The proposed name is the sheet's base name with " CONISS" added, in the same folder.
        EXPECT_EQ(asked.proposedName, folder.file(QStringLiteral("site CONISS.csv")));
        EXPECT_TRUE(asked.overwritePrompt);
        EXPECT_EQ(asked.filter, "DataFile(*.csv)|*.csv");
        const QList<QByteArray> lines = test::FileBytes(path).split('\n');
        ASSERT_EQ(lines.size(), 5); // title, three merges, nothing after the last CR LF
        // Lines end in CR LF, so each piece split on LF keeps its trailing CR.
        EXPECT_EQ(lines[0], "\"Depth from\",\"Depth to\",\"Sum square\"\r");
        EXPECT_TRUE(lines[4].isEmpty());
        // A sound plays only when sound is on.
        EXPECT_EQ(platform.sounds.size() > 0, st().SoundOn);

        // A path inside a folder that does not exist makes the write fail. The result is one beep
        // and an Error box whose text ends with the path and the system's reason.
        const QString nowhere = folder.file(QStringLiteral("no such folder/matrix.csv"));
        platform.queueSaveFile(nowhere);
        win.saveConissAction->trigger();
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().text,
            "The file is being used by another software. Please close the file and try again.\n"
                + nowhere + ": No such file or directory");
        EXPECT_FALSE(w().progressBar->isVisible());
    }

    TEST_F(DiagramWindowTest, ABasisChosenInTheDiagramSelectsTheCountingWindowsOption)
    {
        FullSheet(3);
        // KeyTable row 2 marks taxa 1 and 2 with "1" and the rest with "0". The checks show these
        // two make up Subtotal-1.
        for (int k = 1; k <= kTaxa; ++k)
            st().KeyTable[2][k] = k <= 2 ? QStringLiteral("1") : QStringLiteral("0");
        DiagramWindow& win = Open();
        EXPECT_TRUE(win.basisAllAction->isChecked());
        EXPECT_EQ(win.basisSub1Action->text(), "Subtotal-1");
        win.basisSub1Action->trigger();
        // The choice reaches the sheet's AlarmBasis and checks the counting window's option 1.
        EXPECT_EQ(st().AlarmBasis, 1);
        EXPECT_TRUE(w().basisOptions[1]->isChecked());
        EXPECT_TRUE(win.basisSub1Action->isChecked());
        EXPECT_FALSE(win.basisAllAction->isChecked());
        // A taxon outside Subtotal-1 is taken on the subtotal's sum: it may pass 100 %.
        EXPECT_GT(win.diagram.Pct(1, 5), 0.0f);
        // On the subtotal basis, the shares of its two taxa add up to 1.
        EXPECT_FLOAT_EQ(win.diagram.Pct(1, 1) + win.diagram.Pct(1, 2), 1.0f);
    }

    TEST_F(DiagramWindowTest, ResetAndANewSampleRedrawTheOpenDiagram)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 1, 1 }, { 1, 1 } });
        SnapshotData(st());
        DiagramWindow& win = Open();
        // The stroke counts in sample 2, taxon 1, giving 2 of 3.
        test::SendKey(w().focusSinkBox, true, Qt::Key_Q);
        test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
        EXPECT_FLOAT_EQ(win.diagram.Pct(2, 1), 2.0f / 3.0f);
        platform.queueAnswer(MsgAnswer::Yes);
        // Reset, answered Yes, returns the count to 1, giving 1 of 2.
        w().fileCommands.AbortCount();
        EXPECT_EQ(st().Counts[2][1], 1);
        EXPECT_FLOAT_EQ(win.diagram.Pct(2, 1), 0.5f);

        NewSampleEntry entry;
        entry.name = QStringLiteral("C");
        const AddSampleOutcome added = AddSample(st(), entry, platform.now());
        ASSERT_TRUE(added.added);
        st().NoCountSinceOpen = false;
        // The announced sample keeps the same diagram window, now set up on three samples with C
        // as the target.
        program->sheetEvents.SampleAdded(added);
        ASSERT_EQ(program->DiagramIfLoaded(), &win);
        EXPECT_EQ(win.targetSlider->maximum(), 3);
        EXPECT_EQ(win.targetSlider->value(), 3); // the new sample is the target
        EXPECT_EQ(win.sampleSelector->count(), 3);
        EXPECT_EQ(win.diagram.numSamples, 3);
        EXPECT_FLOAT_EQ(win.plot.top, 9.5f);
    }

    TEST_F(DiagramWindowTest, TheNextSampleButtonHoldsTheDiagramUntilItsWindowCloses)
    {
        FullSheet(3);
        DiagramWindow& win = Open();
        // From the menu the diagram stays enabled; from the button it is disabled until the Next
        // sample window closes.
        w().samples.nextSampleAsked(NextSampleFrom::Menu);
        ASSERT_NE(program->NextSampleIfLoaded(), nullptr);
        EXPECT_TRUE(win.isEnabled()); // the menu item leaves it enabled
        program->NextSampleIfLoaded()->close();
        QApplication::processEvents();
        w().samples.nextSampleAsked(NextSampleFrom::Button);
        ASSERT_NE(program->NextSampleIfLoaded(), nullptr);
        EXPECT_FALSE(win.isEnabled());
        // Closing re-enables the diagram even before the event loop runs.
        program->NextSampleIfLoaded()->close();
        EXPECT_TRUE(win.isEnabled());
    }

    // The controls themselves: the button and the menu item share one handler, and each tells it
    // where it was asked from.
    TEST_F(DiagramWindowTest, TheNextSampleButtonAndMenuItemEachTakeTheirOwnRoad)
    {
        FullSheet(3);
        DiagramWindow& win = Open();
        const struct {
            const char* control;
            std::function<void()> ask;
            bool diagramEnabled;
        } cases[] = {
            { "menu item", [&] { w().nextSampleAction->trigger(); }, true },
            { "button", [&] { w().nextSampleButton->click(); }, false },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control);
            // as a counted sample leaves them; the sheet here was filled in behind the window
            w().nextSampleAction->setEnabled(true);
            w().nextSampleButton->setEnabled(true);
            // Each control reaches the shared handler with its own origin, which shows in whether
            // the diagram stays enabled.
            c.ask();
            ASSERT_NE(program->NextSampleIfLoaded(), nullptr);
            EXPECT_EQ(win.isEnabled(), c.diagramEnabled);
            program->NextSampleIfLoaded()->close();
            QApplication::processEvents();
            EXPECT_TRUE(win.isEnabled());
        }
    }

    TEST_F(DiagramWindowTest, OpeningASheetOfSeveralSamplesEnablesTheStyleItems)
    {
        // A freshly started program has no sheet of several samples, so the style items start
        // disabled; the fixture holds more than one sample.
        EXPECT_FALSE(w().barStyleAction->isEnabled());
        platform.queueOpenFile(test::Fixture(QStringLiteral("v3.csv")));
        w().openAction->trigger();
        ASSERT_GT(st().NumSamples, 1);
        for (QAction* a : { w().barStyleAction, w().curveStyleAction, w().dotStyleAction,
                 w().barCurveStyleAction, w().dotCurveStyleAction })
            EXPECT_TRUE(a->isEnabled());
    }

    // Every road that changes the sheet announces it once on the program's notifier, whichever
    // window it starts in: the windows that show the sheet hear it there, and nowhere else.
    TEST_F(DiagramWindowTest, EachRoadAnnouncesWhatHappenedToTheSheetOnce)
    {
        // Records each notification in arrival order, so a duplicate or an extra event shows in
        // the log.
        class Heard : public SheetListener {
        public:
            std::vector<std::string> log;
            void CountStroked() override { log.push_back("stroke"); }
            void BasisChanged() override { log.push_back("basis"); }
            void SheetReset() override { log.push_back("reset"); }
            void SheetReplaced() override { log.push_back("replaced"); }
            void SampleAdded(const AddSampleOutcome& added) override
            {
                log.push_back("added " + added.name.toStdString());
            }
            void SampleMoved(bool moved) override { log.push_back(moved ? "moved" : "kept"); }
        } heard;
        FullSheet(4);
        SnapshotData(st());
        DiagramWindow& win = Open();
        // Subscribed after opening, so only the roads below are heard.
        program->sheetEvents.Subscribe(heard);
        // Clears the log, runs one road and expects exactly the named notifications in that order.
        auto road = [&](const char* what, const std::function<void()>& act,
                        const std::vector<std::string>& expected) {
            heard.log.clear();
            act();
            EXPECT_EQ(heard.log, expected) << what;
        };

        road("a stroke, pressed and released",
            [&] {
                test::SendKey(w().focusSinkBox, true, Qt::Key_Q);
                test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
            },
            { "stroke" });
        road("a basis chosen in the counting window", [&] { w().basisOptions[1]->click(); },
            { "basis" });
        road("a basis chosen in the diagram", [&] { win.basisAllAction->trigger(); }, { "basis" });
        // Yes answers Reset's question.
        platform.queueAnswer(MsgAnswer::Yes);
        road("Reset", [&] { w().fileCommands.AbortCount(); }, { "reset" });
        road("a sample dragged to another place",
            [&] {
                win.targetSlider->setValue(1);
                DragSample(win, 10, 29);
                Mouse(win.diagramPicture, QEvent::MouseButtonRelease, 100, 29, Qt::RightButton);
            },
            { "moved" });
        road("Next sample",
            [&] {
                w().samples.nextSampleAsked(NextSampleFrom::Menu);
                ASSERT_NE(program->NextSampleIfLoaded(), nullptr);
                program->NextSampleIfLoaded()->sampleNameBox->setText(QStringLiteral("E"));
                program->NextSampleIfLoaded()->onOkClicked();
                QApplication::processEvents();
            },
            { "added E" });
        ASSERT_EQ(program->DiagramIfLoaded(), &win); // set up again on the five samples

        platform.queueAnswer(MsgAnswer::Yes); // the changes are not kept
        platform.queueOpenFile(test::Fixture(QStringLiteral("v3.csv")));
        // Opening a sheet is heard as a replacement followed by a basis change.
        road("Open", [&] { w().openAction->trigger(); }, { "replaced", "basis" });
        // Unsubscribed before `heard` goes out of scope.
        program->sheetEvents.Unsubscribe(heard);
    }

    TEST_F(DiagramWindowTest, OpeningASheetClosesTheDiagram)
    {
        FullSheet(3);
        Open();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.csv"));
        // QFile::copy fails when the destination already exists, so an existing file is accepted
        // too.
        ASSERT_TRUE(
            QFile::copy(test::Fixture(QStringLiteral("v3.csv")), path) || QFile::exists(path));
        // Yes lets the current sheet be given up for the opened one.
        platform.queueAnswer(MsgAnswer::Yes);
        platform.queueOpenFile(path);
        w().openAction->trigger();
        EXPECT_FALSE(st().DiagramOpen);
        // The style items stay enabled for the opened sheet after the diagram closes.
        EXPECT_TRUE(w().barCurveStyleAction->isEnabled()); // the opened sheet has three samples
        QApplication::processEvents();
        // The window is gone only once pending events have been processed.
        EXPECT_EQ(program->DiagramIfLoaded(), nullptr);
    }

} // namespace
} // namespace bf
