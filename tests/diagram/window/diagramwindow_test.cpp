// The diagram window beside the counting window: opening, strokes, names, tooltip, hover band,
// copies, dragging samples, keys typed in it, the dendrogram and its matrix file.
#include "app/Program.h"
#include "counting/Totals.h"
#include "counting/window/frmMain.h"
#include "datasheet/AddSample.h"
#include "datasheet/Baseline.h"
#include "datasheet/SheetState.h"
#include "diagram/window/frmDiagram.h"
#include "dialogs/frmNext.h"
#include "platform/ScriptedPlatform.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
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
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace bf {
namespace {

    class DiagramWindowTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setNow(test::FixedNow());
            program = std::make_unique<Program>(platform);
            program->Start();
        }

        frmMain& w() { return program->Main(); }
        SheetState& st() { return program->st; }
        frmDiagram& d() { return *program->DiagramIfLoaded(); }

        // A sheet of the named samples; counts[s - 1][k - 1] for the first taxa, the other
        // taxa empty slots. The newest sample is shown.
        void Sheet(const QStringList& names, const std::vector<std::vector<int>>& counts)
        {
            SheetState& s = st();
            const int n = int(names.size());
            s.NumSamples = s.CurSample = s.MaxSerial = int16_t(n);
            for (int k = 1; k <= kTaxa; ++k) {
                s.KeyTable[4][k] = k <= int(counts[0].size()) ? QStringLiteral("Taxon %1").arg(k)
                                                              : QStringLiteral("---");
            }
            for (int i = 1; i <= n; ++i) {
                s.SampleHead[i][1] = QString::number(i);
                s.SampleHead[i][2] = names[i - 1];
                for (int k = 1; k <= kTaxa; ++k)
                    s.Counts[i][k] = k <= int(counts[i - 1].size()) ? counts[i - 1][k - 1] : 0;
            }
            w().engine.RecountTotals(TotalsCause::Shown);
            w().ShowSample();
            w().FillSampleList();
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

        frmDiagram& Open(int style = 3)
        {
            program->LaunchDiagram(style);
            return d();
        }

        // A mouse event on a picture at a point of its scale.
        void Mouse(ScaledPicture* pic, QEvent::Type type, double x, double y,
            Qt::MouseButton button = Qt::NoButton)
        {
            const QPointF at = pic->ToPixel(x, y);
            QMouseEvent e(type, at, pic->mapToGlobal(at), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                Qt::NoModifier);
            QApplication::sendEvent(pic, &e);
        }

        // Presses the right button on the target line at y (the pointer rests on it first) and
        // drags the sample to `to`.
        void DragSample(frmDiagram& win, double y, double to)
        {
            Mouse(win.Picture1, QEvent::MouseMove, 100, y);
            ASSERT_EQ(win.pointer, Pointer::SizeNS);
            Mouse(win.Picture1, QEvent::MouseButtonPress, 100, y, Qt::RightButton);
            ASSERT_TRUE(win.RangeDrag);
            Mouse(win.Picture1, QEvent::MouseMove, 100, to, Qt::RightButton);
        }

        static bool Holds(const QImage& image, QRgb colour)
        {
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
        Sheet({ QStringLiteral("A") }, { { 3, 1 } });
        program->LaunchDiagram(0);
        EXPECT_FALSE(st().DiagramOpen);

        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 3, 1 }, { 1, 3 } });
        frmDiagram& win = Open(0);
        EXPECT_TRUE(st().DiagramOpen);
        EXPECT_TRUE(win.isVisible());
        EXPECT_TRUE(win.mnuBar->isChecked());
        EXPECT_FALSE(win.mnuCurve->isChecked());
        EXPECT_FLOAT_EQ(win.plot.top, 9.75f);
        EXPECT_FLOAT_EQ(win.plot.height, 10.5f);
        EXPECT_EQ(win.Combo2->count(), 2);
        EXPECT_EQ(win.Slider1->value(), 2); // the shown sample is the target

        w().setEnabled(false);
        win.close();
        EXPECT_FALSE(st().DiagramOpen);
        EXPECT_TRUE(w().isEnabled());
        QApplication::processEvents();
        EXPECT_EQ(program->DiagramIfLoaded(), nullptr);
    }

    TEST_F(DiagramWindowTest, TheStyleItemsFollowTheNumberOfSamples)
    {
        Sheet({ QStringLiteral("A") }, { { 1 } });
        for (QAction* a : { w().mnuBar, w().mnuArea, w().mnuDot, w().mnuCurve, w().mnuDotCurve })
            EXPECT_FALSE(a->isEnabled());
        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 1 }, { 2 } });
        for (QAction* a : { w().mnuBar, w().mnuArea, w().mnuDot, w().mnuCurve, w().mnuDotCurve })
            EXPECT_TRUE(a->isEnabled());
        w().mnuDotCurve->trigger();
        ASSERT_NE(program->DiagramIfLoaded(), nullptr);
        EXPECT_TRUE(d().mnuDotCurve->isChecked());
        EXPECT_TRUE(st().DiagramOpen);
    }

    TEST_F(DiagramWindowTest, AStrokeInTheCountingWindowGrowsTheCountedColumn)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { { 5, 5 }, { 5, 5 }, { 5, 5 } });
        frmDiagram& win = Open();
        const float before = win.diagram.Pct(3, 1);
        const QImage picture = win.Picture1->Background();
        test::SendKey(w().Text99, true, Qt::Key_Q); // key index 1 on page 1
        test::SendKey(w().Text99, false, Qt::Key_Q);
        EXPECT_EQ(st().Counts[3][1], 6);
        EXPECT_GT(win.diagram.Pct(3, 1), before);
        EXPECT_NE(win.Picture1->Background(), picture);
        EXPECT_FALSE(w().ProgressBar1->isVisible());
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
        for (int s = 1; s < n; ++s) {
            names << QString::number(s * 2 + (s % 7 == 0 ? 1 : 0)); // uneven depths
            std::vector<int> row;
            for (int k = 1; k <= 40; ++k)
                row.push_back(s % 11 == 0 ? 0 : int(rnd() % 30));
            counts.push_back(row);
        }
        names << QStringLiteral("61"); // the newest sample lies in the middle of the core
        counts.push_back(std::vector<int>(40, 0));
        Sheet(names, counts);
        frmDiagram& win = Open();
        const int keys[] = { Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R, Qt::Key_T, Qt::Key_Y };
        struct View {
            const char* what;
            int zoomSlider, scroll;
            QSize size;
        };
        const View views[] = { { "home size", 5, 0, win.size() },
            { "zoomed out, small", 1, 0, win.minimumSize() },
            { "zoomed in and scrolled", 10, 120, QSize(win.width() + 150, win.height() + 250) } };
        QAction* styles[] = { win.mnuBar, win.mnuArea, win.mnuDot, win.mnuCurve, win.mnuDotCurve };
        int strokes = 0, bands = win.bandRedraws;
        for (const View& v : views) {
            win.resize(v.size);
            QApplication::processEvents();
            win.Slider2->setValue(v.zoomSlider);
            win.HScroll1->setValue(v.scroll);
            for (QAction* style : styles) {
                SCOPED_TRACE(std::string(v.what) + ", " + style->text().toStdString());
                style->trigger();
                // From nothing (each stroke moves the columns) to a few hundred grains.
                for (int k = 1; k <= kTaxa; ++k)
                    st().Counts[n][k] = 0;
                for (int i = 0; i < 40; ++i) {
                    if (i == 20) // counted on as far as its neighbour: columns seldom move now
                        for (int k = 1; k <= kTaxa; ++k)
                            st().Counts[n][k] += st().Counts[30][k];
                    const int key = keys[(i * i) % 6];
                    test::SendKey(w().Text99, true, key);
                    test::SendKey(w().Text99, false, key);
                    w().Timer1_Timer();
                    ++strokes;
                    const QImage drawn = win.Picture1->Background().copy();
                    const DiagramPercent taken = win.diagram;
                    win.CalcDiagramPercent();
                    ASSERT_EQ(taken.pct, win.diagram.pct) << i;
                    ASSERT_EQ(taken.columnX, win.diagram.columnX) << i;
                    win.DrawDiagram();
                    ASSERT_EQ(drawn, win.Picture1->Background()) << "stroke " << i;
                }
            }
        }
        // Both roads were taken: rows alone, and the whole picture when the columns moved.
        EXPECT_GT(win.bandRedraws - bands, strokes / 3);
        EXPECT_LT(win.bandRedraws - bands, strokes);
    }

    TEST_F(
        DiagramWindowTest, KeysTypedInTheDiagramCountOnceAndRaiseTheCountingWindowOnlyWhenCounted)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 1, 1 }, { 1, 1 } });
        frmDiagram& win = Open();
        ASSERT_TRUE(test::ActivateWindow(&win));
        win.Slider1->setFocus();
        test::SendKey(win.Slider1, true, Qt::Key_Q);
        test::SendKey(win.Slider1, false, Qt::Key_Q);
        EXPECT_EQ(st().Counts[2][1], 2);
        EXPECT_EQ(st().View.Total[0], 3);
        QApplication::processEvents();

        ASSERT_TRUE(test::ActivateWindow(&win));
        win.Slider1->setFocus();
        w().Timer1_Timer();
        test::SendKey(win.Slider1, true, Qt::Key_F12); // bound to nothing
        test::SendKey(win.Slider1, false, Qt::Key_F12);
        QApplication::processEvents();
        EXPECT_EQ(st().View.Total[0], 3);
        EXPECT_TRUE(win.isActiveWindow());
    }

    TEST_F(DiagramWindowTest, NamesStayAboveTheirColumnsAfterAResize)
    {
        FullSheet(4);
        frmDiagram& win = Open();
        for (const QSize size : { win.size(), QSize(win.width() + 300, win.height() + 50) }) {
            win.resize(size);
            win.Form_Resize();
            const QImage strip = win.Picture4->Background().convertToFormat(QImage::Format_RGB32);
            const QRgb ground = strip.pixel(strip.width() - 1, 0);
            int checked = 0;
            for (int c = 1; c <= kTaxa; ++c) {
                const double left = win.diagram.columnX[c] * win.Zoom();
                if (left >= 500)
                    break;
                const int from = int(win.Picture1->PxX(left * 0.99)) - 1;
                const int to = int(win.Picture1->PxX(left)) + 14;
                bool ink = false;
                for (int x = std::max(from, 0); x <= to && x < strip.width() && !ink; ++x)
                    for (int y = 0; y < strip.height() && !ink; ++y)
                        ink = strip.pixel(x, y) != ground;
                EXPECT_TRUE(ink) << "column " << c << " at width " << size.width();
                ++checked;
            }
            EXPECT_GT(checked, 3);
        }
    }

    TEST_F(DiagramWindowTest, TheTooltipNamesTheColumnUnderThePointerAtZoomTwoWhileScrolled)
    {
        FullSheet(3);
        frmDiagram& win = Open();
        win.Slider2->setValue(10);
        ASSERT_TRUE(win.HScroll1->maximum() > 150);
        win.HScroll1->setValue(150);
        const double z = win.Zoom();
        ASSERT_DOUBLE_EQ(z, 2);
        for (int c = 1; c <= kTaxa; ++c) {
            const double mid = (win.diagram.columnX[c] + win.diagram.columnX[c + 1]) / 2;
            const double x = (mid - 150) * z;
            if (x < 0 || x >= 500)
                continue;
            EXPECT_EQ(win.ColumnAt(x), c);
            Mouse(win.Picture1, QEvent::MouseMove, x, 20);
            EXPECT_EQ(win.Picture1->toolTip(), QStringLiteral("Taxon %1").arg(c));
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
        for (int k = 1; k <= kTaxa; ++k)
            st().KeyTable[4][k] = QStringLiteral("Key %1").arg(k);
        frmDiagram& win = Open();
        const double z = win.Zoom();
        int named = 0;
        for (int c = 1; c <= kTaxa; ++c) {
            const double x = (win.diagram.columnX[c] + win.diagram.columnX[c + 1]) / 2 * z;
            if (x >= 500)
                break;
            Mouse(win.Picture1, QEvent::MouseMove, x, 20);
            EXPECT_EQ(win.Picture1->toolTip(), QStringLiteral("Key %1").arg(kTaxa + 1 - c))
                << "column " << c;
            // The column is as wide as the percentages of its own taxon.
            EXPECT_FLOAT_EQ(win.diagram.Pct(1, c),
                float(double(st().Counts[1][kTaxa + 1 - c]) / double(win.diagram.basisSum[1])));
            ++named;
        }
        EXPECT_GT(named, 3);
    }

    TEST_F(DiagramWindowTest, TheHoverBandIsCentredOnTheLineAsDrawn)
    {
        // Depths 0, 10 and 40: sample 2 is drawn at 15 (the rounded position would be 20).
        Sheet({ QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("40") },
            { { 1, 1 }, { 1, 1 }, { 1, 1 } });
        frmDiagram& win = Open();
        win.Slider1->setValue(2);
        EXPECT_FLOAT_EQ(win.LineY(2), 15);
        // Three samples: scale height 21, band (Y - y)^2 < 4.2.
        struct Case {
            double y;
            bool over;
        };
        for (const Case c : { Case { 15, true }, Case { 16.9, true }, Case { 13.1, true },
                 Case { 17.1, false }, Case { 20, false } }) {
            Mouse(win.Picture1, QEvent::MouseMove, 100, c.y);
            EXPECT_EQ(win.pointer == Pointer::SizeNS, c.over) << c.y;
        }
    }

    TEST_F(DiagramWindowTest, CopiesHoldNeitherTargetLineNorCrossHair)
    {
        FullSheet(3);
        frmDiagram& win = Open();
        win.mnuVertical->trigger();
        win.mnuHorizontal1->trigger();
        EXPECT_TRUE(win.mnuVertical2->isChecked());
        EXPECT_TRUE(win.mnuHorizontal->isChecked());
        Mouse(win.Picture1, QEvent::MouseMove, 250, 25); // away from the target line at 30
        const QImage shown = win.Picture1->Shown();
        EXPECT_TRUE(Holds(shown, qRgb(0, 0, 255)));
        EXPECT_TRUE(Holds(shown, qRgb(255, 50, 0)));
        win.mnuCopyDiagram->trigger();
        EXPECT_FALSE(platform.clipboardImage.isNull());
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(0, 0, 255)));
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(255, 50, 0)));
        EXPECT_TRUE(Holds(platform.clipboardImage, qRgb(0, 128, 0)));

        win.nmuConiss->trigger();
        Mouse(win.Picture2, QEvent::MouseMove, 0.01, 25);
        EXPECT_TRUE(Holds(win.Picture2->Shown(), qRgb(0, 0, 255)));
        win.mnuCopyConiss->trigger();
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(0, 0, 255)));
        EXPECT_FALSE(Holds(platform.clipboardImage, qRgb(255, 50, 0)));

        win.mnuCopyTaxaName->trigger();
        EXPECT_EQ(platform.clipboardImage.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    }

    TEST_F(DiagramWindowTest, RightDragMovesASampleWithItsCountsAndUndoEntries)
    {
        Sheet(
            { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") },
            { { 1 }, { 2 }, { 3 }, { 4 } });
        st().CurSample = 1;
        w().ShowSample();
        st().SampleJustChanged = false;
        test::SendKey(w().Text99, true, Qt::Key_Q); // counted in A
        test::SendKey(w().Text99, false, Qt::Key_Q);
        ASSERT_EQ(st().Counts[1][1], 2);
        frmDiagram& win = Open();
        win.Slider1->setValue(1);
        DragSample(win, 10, 29);
        EXPECT_EQ(st().DragFrom, 1);
        EXPECT_EQ(st().DragTo, 3);
        Mouse(win.Picture1, QEvent::MouseButtonRelease, 100, 29, Qt::RightButton);
        EXPECT_FALSE(win.RangeDrag);
        EXPECT_EQ(st().SampleHead[1][2], "B");
        EXPECT_EQ(st().SampleHead[2][2], "C");
        EXPECT_EQ(st().SampleHead[3][2], "A");
        EXPECT_EQ(st().Counts[3][1], 2);
        EXPECT_EQ(st().Counts[1][1], 2); // B's own count
        EXPECT_EQ(st().UndoStack[0][0], 3); // the stroke still names A
        EXPECT_EQ(st().CurSample, 3);
        EXPECT_EQ(win.Slider1->value(), 3);
        EXPECT_EQ(win.Check1->text(), "A"); // the sample box names the sample on the line
        EXPECT_EQ(win.Combo2->currentText(), "A");
        EXPECT_EQ(w().Combo2->itemText(0), "B");
        EXPECT_EQ(win.Combo2->itemText(2), "A");
        EXPECT_TRUE(w().mnuSave->isEnabled());
        EXPECT_TRUE(w().isEnabled());
        w().Undo();
        EXPECT_EQ(st().Counts[3][1], 1);
        EXPECT_EQ(st().Counts[1][1], 2);
    }

    TEST_F(DiagramWindowTest, DraggingTheLineSnapsToTheNearestSampleTheUpperOnATie)
    {
        // Depths 0, 10, 20 and 60: rows at 10, 15, 20 and 40.
        Sheet({ QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                  QStringLiteral("60") },
            { { 1 }, { 1 }, { 1 }, { 1 } });
        frmDiagram& win = Open();
        Mouse(win.Picture1, QEvent::MouseMove, 100, 40);
        ASSERT_EQ(win.pointer, Pointer::SizeNS);
        Mouse(win.Picture1, QEvent::MouseButtonPress, 100, 40, Qt::LeftButton);
        EXPECT_TRUE(win.Dragging);
        struct Case {
            double y;
            int sample;
        };
        // The picture's scale runs from 9 to 41: the margins above and below snap too.
        for (const Case c : { Case { 31, 4 }, Case { 29, 3 }, Case { 17.5, 2 }, Case { 12.5, 1 },
                 Case { 9.2, 1 }, Case { 40.8, 4 } }) {
            Mouse(win.Picture1, QEvent::MouseMove, 100, c.y, Qt::LeftButton);
            EXPECT_EQ(win.Slider1->value(), c.sample) << c.y;
            EXPECT_EQ(win.TargetSample, c.sample) << c.y;
        }
        Mouse(win.Picture1, QEvent::MouseButtonRelease, 100, 40.8, Qt::LeftButton);
        EXPECT_FALSE(win.Dragging);
        EXPECT_EQ(win.pointer, Pointer::Default);
        EXPECT_EQ(st().SampleHead[4][2], "60"); // a left drag moves no sample

        // Leaving the picture ends the drag where the line was.
        Mouse(win.Picture1, QEvent::MouseMove, 100, 40);
        Mouse(win.Picture1, QEvent::MouseButtonPress, 100, 40, Qt::LeftButton);
        ASSERT_TRUE(win.Dragging);
        Mouse(win.Picture1, QEvent::MouseMove, 100, 17.5, Qt::LeftButton);
        Mouse(win.Picture1, QEvent::MouseMove, 100, 55, Qt::LeftButton);
        EXPECT_FALSE(win.Dragging);
        Mouse(win.Picture1, QEvent::MouseMove, 100, 31, Qt::LeftButton);
        EXPECT_EQ(win.Slider1->value(), 2);
    }

    TEST_F(DiagramWindowTest, ASampleDragThatLeavesThePicturesMovesNothing)
    {
        Sheet(
            { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") },
            { { 1 }, { 2 }, { 3 }, { 4 } });
        frmDiagram& win = Open();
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
            win.Slider1->setValue(2);
            DragSample(win, 20, 39);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(st().DragTo, 4);
            EXPECT_EQ(win.Slider1->value(), 4);
            if (!c.release) {
                Mouse(win.Picture1, QEvent::MouseMove, c.x, c.y, Qt::RightButton);
                EXPECT_FALSE(win.RangeDrag);
                EXPECT_EQ(win.Slider1->value(), 2); // the line is back on B
                EXPECT_EQ(win.Check1->text(), "B");
                EXPECT_TRUE(Holds(win.Picture1->Shown(), qRgb(0, 0, 255)));
                EXPECT_FALSE(Holds(win.Picture1->Shown(), qRgb(255, 0, 0)));
                Mouse(win.Picture1, QEvent::MouseMove, 100, 39, Qt::RightButton);
                EXPECT_EQ(win.Slider1->value(), 2); // coming back does not take the drag up
            }
            Mouse(win.Picture1, QEvent::MouseButtonRelease, c.x, c.y, Qt::RightButton);
            EXPECT_FALSE(win.RangeDrag);
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(st().SampleHead[s][2], QString(QChar('A' + s - 1)));
            EXPECT_EQ(st().Counts[2][1], 2);
            EXPECT_FALSE(w().mnuSave->isEnabled());
            EXPECT_TRUE(w().isEnabled());
        }
    }

    TEST_F(DiagramWindowTest, NothingOfTheTargetSliderCoversThePicture)
    {
        FullSheet(6);
        frmDiagram& win = Open();
        for (const QSize size : { win.size(), QSize(win.width() + 200, win.height() + 300) }) {
            win.resize(size);
            QApplication::processEvents();
            win.Form_Resize();
            EXPECT_FALSE(win.Slider1->geometry().intersects(win.Picture1->geometry()));
            EXPECT_FALSE(win.UpDown1->geometry().intersects(win.Picture1->geometry()));
            EXPECT_FALSE(win.UpDown1->geometry().intersects(win.Slider1->geometry()));
            EXPECT_EQ(win.Picture4->x(), win.Picture1->x()); // the names stay above the columns
            EXPECT_EQ(win.HScroll1->x(), win.Picture1->x());
            EXPECT_GE(win.Slider1->x(), 0);
        }
    }

    TEST_F(DiagramWindowTest, AColumnWithoutCountsLeavesNoSpeckBesideItsBaseline)
    {
        // Taxon 2 is counted in no sample; taxa 1 and 3 in every one.
        Sheet({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { { 4, 0, 1 }, { 2, 0, 1 }, { 3, 0, 1 } });
        frmDiagram& win = Open(0);
        const QSize home = win.size();
        for (QAction* style : { win.mnuBar, win.mnuCurve }) {
            style->trigger();
            // At every fraction of a pixel where the empty column's baseline may fall.
            int green = 0;
            for (int wider = 0; wider < 24; ++wider) {
                win.resize(home.width() + wider, home.height());
                QApplication::processEvents();
                win.Form_Resize();
                const QImage image
                    = win.Picture1->Background().convertToFormat(QImage::Format_RGB32);
                const double z = win.Zoom();
                const int from = int(win.Picture1->PxX(win.diagram.columnX[2] * z)) - 3;
                const int to = int(win.Picture1->PxX(win.diagram.columnX[3] * z)) - 3;
                ASSERT_LT(from + 6, to);
                for (int y = 0; y < image.height(); ++y)
                    for (int x = from; x < to; ++x)
                        green += (image.pixel(x, y) & 0xFFFFFF) == 0x008000u;
                ASSERT_TRUE(Holds(image, qRgb(0, 128, 0))); // the counted columns are drawn
            }
            EXPECT_EQ(green, 0) << style->text().toStdString();
        }
    }

    TEST_F(DiagramWindowTest, StyleAndColourItems)
    {
        FullSheet(3);
        frmDiagram& win = Open(4);
        win.mnuBar->trigger();
        const std::vector<QAction*> styles
            = { win.mnuBar, win.mnuArea, win.mnuDot, win.mnuCurve, win.mnuDotCurve };
        for (QAction* a : styles)
            EXPECT_EQ(a->isChecked(), a == win.mnuBar);
        platform.queueColour(0x0000FFu);
        win.mnuCustomDGColour->trigger();
        EXPECT_TRUE(Holds(win.Picture1->Background(), qRgb(0, 0, 255)));
        EXPECT_FALSE(Holds(win.Picture1->Background(), qRgb(0, 128, 0)));
        platform.queueColour(std::nullopt); // Cancel keeps the colour
        win.mnuCustomDGColour->trigger();
        EXPECT_TRUE(Holds(win.Picture1->Background(), qRgb(0, 0, 255)));
        win.mnuDefaultDGColour->trigger();
        EXPECT_TRUE(Holds(win.Picture1->Background(), qRgb(0, 128, 0)));
        EXPECT_EQ(platform.colourRequests.value(0), 0x008000u);
    }

    TEST_F(DiagramWindowTest, TargetFollowsUpDownWithWrapAroundAndTheNameList)
    {
        FullSheet(4);
        frmDiagram& win = Open();
        win.Slider1->setValue(4);
        win.UpDown1_DownClick();
        EXPECT_EQ(win.Slider1->value(), 1);
        EXPECT_EQ(win.TargetSample, 1);
        win.UpDown1_UpClick();
        EXPECT_EQ(win.Slider1->value(), 4);
        win.Combo2_Click(1);
        EXPECT_EQ(win.Slider1->value(), 2);
        EXPECT_EQ(win.Check1->text(), "S2");
        win.Slider2->setValue(0);
        EXPECT_EQ(win.Slider2->value(), 1);
        EXPECT_EQ(win.diagram.columnGap, 50);
    }

    TEST_F(DiagramWindowTest, TheDendrogramWidensTheWindowAndAStrokeTakesItDown)
    {
        FullSheet(5);
        frmDiagram& win = Open();
        const int width = win.width();
        const int box = win.Frame3->x();
        win.nmuConiss->trigger();
        EXPECT_TRUE(win.nmuConiss->isChecked());
        EXPECT_TRUE(win.Picture2->isVisibleTo(&win));
        EXPECT_EQ(win.coniss.merges.size(), 4u);
        QApplication::processEvents();
        EXPECT_EQ(win.width(), width + win.Picture2->width());
        EXPECT_EQ(win.Picture2->x(), win.Picture1->x() + win.Picture1->width());
        // The sample box moves right by the dendrogram's width, beside it.
        EXPECT_EQ(win.Frame3->x(), box + win.Picture2->width());
        win.nmuConiss->trigger();
        QApplication::processEvents();
        EXPECT_EQ(win.Frame3->x(), box);
        win.nmuConiss->trigger();
        QApplication::processEvents();
        ASSERT_EQ(win.Frame3->x(), box + win.Picture2->width());

        test::SendKey(w().Text99, true, Qt::Key_Q);
        test::SendKey(w().Text99, false, Qt::Key_Q);
        EXPECT_FALSE(win.Picture2->isVisibleTo(&win));
        EXPECT_FALSE(win.nmuConiss->isChecked());
        QApplication::processEvents();
        EXPECT_EQ(win.width(), width);
    }

    // Every road that redraws the shown dendrogram ends with the progress bar hidden at 0 and the
    // default pointer.
    TEST_F(DiagramWindowTest, EveryRedrawOfTheDendrogramEndsWithTheProgressBarHidden)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { { 1, 2 }, { 2, 1 }, { 3, 3 } });
        SnapshotData(st());
        frmDiagram& win = Open();
        test::SendKey(w().Text99, true, Qt::Key_Q); // something for Reset to take back
        test::SendKey(w().Text99, false, Qt::Key_Q);
        win.nmuConiss->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(win.Picture2->isVisibleTo(&win));
        auto expectIdle = [&](const char* road) {
            EXPECT_TRUE(w().ProgressBar1->isHidden()) << road;
            EXPECT_EQ(w().ProgressBar1->value(), 0) << road;
            EXPECT_EQ(platform.pointer(), Pointer::Default) << road;
        };
        expectIdle("dendrogram switched on");

        win.resize(win.width() + 60, win.height() + 40);
        QApplication::processEvents();
        win.Form_Resize();
        expectIdle("resize");

        platform.queueAnswer(MsgAnswer::Yes);
        w().AbortCount();
        ASSERT_EQ(st().Counts[3][1], 3);
        ASSERT_TRUE(win.Picture2->isVisibleTo(&win));
        expectIdle("reset");

        NewSampleEntry entry;
        entry.name = QStringLiteral("D");
        const AddSampleOutcome added = AddSample(st(), entry, platform.now());
        ASSERT_TRUE(added.added);
        st().NoCountSinceOpen = false;
        program->ShowNewSample(added);
        ASSERT_EQ(win.coniss.merges.size(), 3u);
        expectIdle("added sample");

        win.mnuAll->trigger();
        expectIdle("basis");
    }

    TEST_F(DiagramWindowTest, SaveMatrixProposesANameOfItsOwnAndWritesEveryMerge)
    {
        FullSheet(4);
        st().FilePath = folder.file(QStringLiteral("site.csv"));
        frmDiagram& win = Open();
        win.nmuConiss->trigger();
        const QString path = folder.file(QStringLiteral("matrix.csv"));
        platform.queueSaveFile(path);
        win.mnuSaveConiss->trigger();
        ASSERT_EQ(platform.saveRequests.size(), 1);
        const FileRequest& asked = platform.saveRequests[0];
        EXPECT_EQ(asked.proposedName, folder.file(QStringLiteral("site CONISS.csv")));
        EXPECT_TRUE(asked.overwritePrompt);
        EXPECT_EQ(asked.filter, "DataFile(*.csv)|*.csv");
        const QList<QByteArray> lines = test::FileBytes(path).split('\n');
        ASSERT_EQ(lines.size(), 5); // title, three merges, nothing after the last CR LF
        EXPECT_EQ(lines[0], "\"Depth from\",\"Depth to\",\"Sum square\"\r");
        EXPECT_TRUE(lines[4].isEmpty());
        EXPECT_EQ(platform.sounds.size() > 0, st().SoundOn);

        const QString nowhere = folder.file(QStringLiteral("no such folder/matrix.csv"));
        platform.queueSaveFile(nowhere);
        win.mnuSaveConiss->trigger();
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().text,
            "The file is being used by another software. Please close the file and try again.\n"
                + nowhere + ": No such file or directory");
        EXPECT_FALSE(w().ProgressBar1->isVisible());
    }

    TEST_F(DiagramWindowTest, ABasisChosenInTheDiagramSelectsTheCountingWindowsOption)
    {
        FullSheet(3);
        for (int k = 1; k <= kTaxa; ++k)
            st().KeyTable[2][k] = k <= 2 ? QStringLiteral("1") : QStringLiteral("0");
        frmDiagram& win = Open();
        EXPECT_TRUE(win.mnuAll->isChecked());
        EXPECT_EQ(win.mnuSub1->text(), "Subtotal-1");
        win.mnuSub1->trigger();
        EXPECT_EQ(st().AlarmBasis, 1);
        EXPECT_TRUE(w().Option1[1]->isChecked());
        EXPECT_TRUE(win.mnuSub1->isChecked());
        EXPECT_FALSE(win.mnuAll->isChecked());
        // A taxon outside Subtotal-1 is taken on the subtotal's sum: it may pass 100 %.
        EXPECT_GT(win.diagram.Pct(1, 5), 0.0f);
        EXPECT_FLOAT_EQ(win.diagram.Pct(1, 1) + win.diagram.Pct(1, 2), 1.0f);
    }

    TEST_F(DiagramWindowTest, ResetAndANewSampleRedrawTheOpenDiagram)
    {
        Sheet({ QStringLiteral("A"), QStringLiteral("B") }, { { 1, 1 }, { 1, 1 } });
        SnapshotData(st());
        frmDiagram& win = Open();
        test::SendKey(w().Text99, true, Qt::Key_Q);
        test::SendKey(w().Text99, false, Qt::Key_Q);
        EXPECT_FLOAT_EQ(win.diagram.Pct(2, 1), 2.0f / 3.0f);
        platform.queueAnswer(MsgAnswer::Yes);
        w().AbortCount();
        EXPECT_EQ(st().Counts[2][1], 1);
        EXPECT_FLOAT_EQ(win.diagram.Pct(2, 1), 0.5f);

        NewSampleEntry entry;
        entry.name = QStringLiteral("C");
        const AddSampleOutcome added = AddSample(st(), entry, platform.now());
        ASSERT_TRUE(added.added);
        st().NoCountSinceOpen = false;
        program->ShowNewSample(added);
        ASSERT_EQ(program->DiagramIfLoaded(), &win);
        EXPECT_EQ(win.Slider1->maximum(), 3);
        EXPECT_EQ(win.Slider1->value(), 3); // the new sample is the target
        EXPECT_EQ(win.Combo2->count(), 3);
        EXPECT_EQ(win.diagram.numSamples, 3);
        EXPECT_FLOAT_EQ(win.plot.top, 9.5f);
    }

    TEST_F(DiagramWindowTest, TheNextSampleButtonHoldsTheDiagramUntilItsWindowCloses)
    {
        FullSheet(3);
        frmDiagram& win = Open();
        w().mnuNext_Click();
        ASSERT_NE(program->NextIfLoaded(), nullptr);
        EXPECT_TRUE(win.isEnabled()); // the menu item leaves it enabled
        program->NextIfLoaded()->close();
        QApplication::processEvents();
        w().NextSampleCommand();
        ASSERT_NE(program->NextIfLoaded(), nullptr);
        EXPECT_FALSE(win.isEnabled());
        program->NextIfLoaded()->close();
        EXPECT_TRUE(win.isEnabled());
    }

    TEST_F(DiagramWindowTest, OpeningASheetOfSeveralSamplesEnablesTheStyleItems)
    {
        EXPECT_FALSE(w().mnuBar->isEnabled());
        platform.queueOpenFile(test::Fixture(QStringLiteral("v3.csv")));
        w().mnuOpen->trigger();
        ASSERT_GT(st().NumSamples, 1);
        for (QAction* a : { w().mnuBar, w().mnuArea, w().mnuDot, w().mnuCurve, w().mnuDotCurve })
            EXPECT_TRUE(a->isEnabled());
    }

    TEST_F(DiagramWindowTest, OpeningASheetClosesTheDiagram)
    {
        FullSheet(3);
        Open();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.csv"));
        ASSERT_TRUE(
            QFile::copy(test::Fixture(QStringLiteral("v3.csv")), path) || QFile::exists(path));
        platform.queueAnswer(MsgAnswer::Yes);
        platform.queueOpenFile(path);
        w().mnuOpen->trigger();
        EXPECT_FALSE(st().DiagramOpen);
        EXPECT_TRUE(w().mnuCurve->isEnabled()); // the opened sheet has three samples
        QApplication::processEvents();
        EXPECT_EQ(program->DiagramIfLoaded(), nullptr);
    }

} // namespace
} // namespace bf
