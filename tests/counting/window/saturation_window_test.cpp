// The saturation curve in the counting window: the picture follows the strokes, the switches
// of sample and Undo; its pop-up copies it and saves its file.
#include "app/Program.h"
#include "counting/SaturationCurve.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"
#include "support/SheetTestUtil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace bf {
namespace {

    constexpr int kQ = Qt::Key_Q, kW = Qt::Key_W, kBkSp = Qt::Key_Backspace;
    const QByteArray kHeader = "\"No. of individuals\",\"Diversity\"\r\n";

    class SaturationWindowTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
            program = std::make_unique<Program>(platform);
            program->Start();
            test::ActivateWindow(&w());
            w().FocusBack();
        }
        void TearDown() override
        {
            w().saturationPopup->hide();
            ProgramTest::TearDown();
        }
        CountingWindow& w() { return program->Counting(); }

        void Stroke(int key)
        {
            QWidget* target = w().focusWidget() ? w().focusWidget() : w().focusSinkBox;
            test::SendKey(target, true, key);
            test::SendKey(target, false, key);
            if (w().keys.repeatLockTimer.isActive())
                w().keys.repeatLockEnded();
        }
        void NextSample(const QString& name)
        {
            w().samples.nextSampleAsked(NextSampleFrom::Menu);
            NextSampleWindow* next = program->NextSampleIfLoaded();
            ASSERT_NE(next, nullptr);
            next->sampleNameBox->setText(name);
            next->onOkClicked();
            QApplication::processEvents();
        }
        void RightClickPicture()
        {
            const QPointF at(10, 10);
            QMouseEvent press(QEvent::MouseButtonPress, at, w().saturationPicture->mapToGlobal(at),
                Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(w().saturationPicture, &press);
        }
        // "Save data" into a file of the program folder; its bytes.
        QByteArray SaveData(const char* name = "References/Saturation.csv")
        {
            platform.queueSaveFile(folder.file(name));
            w().saveSaturationDataAction->trigger();
            return folder.read(name);
        }
        std::map<int64_t, int> Points() { return w().saturation.SatCurve.Points(); }
        // Whether the picture shows something, and whether any of it is the red curve.
        bool Drawn() { return !w().saturationPicture->pixmap().isNull(); }
        bool CurveDrawn()
        {
            const QImage image = w().saturation.SaturationPicture;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                        return true;
                }
            return false;
        }
    };

    TEST_F(SaturationWindowTest, StrokesQQWDrawTheCurveAndSaveDataWritesIt)
    {
        EXPECT_TRUE(w().saturationPicture->pixmap().isNull()); // nothing counted: nothing drawn
        Stroke(kQ);
        Stroke(kQ);
        Stroke(kW);
        EXPECT_EQ(Points(), (std::map<int64_t, int> { { 1, 1 }, { 2, 1 }, { 3, 2 } }));
        ASSERT_FALSE(w().saturationPicture->pixmap().isNull());
        const QImage image = w().saturation.SaturationPicture;
        bool red = false, grey = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red |= c.red() > 200 && c.green() < 80 && c.blue() < 80;
                grey |= c.red() < 140 && c.red() == c.green() && c.green() == c.blue();
            }
        EXPECT_TRUE(red) << "the curve";
        EXPECT_TRUE(grey) << "the axes";

        RightClickPicture();
        EXPECT_TRUE(w().saturationPopup->isVisible());
        EXPECT_TRUE(w().copySaturationAction->isEnabled());
        EXPECT_TRUE(w().saveSaturationDataAction->isEnabled());
        w().saturationPopup->hide();
        const int sounds = int(platform.sounds.size());
        EXPECT_EQ(SaveData(), "\"-9999\"\r\n" + kHeader + "1,1\r\n2,1\r\n3,2\r\n\"(End)\"\r\n");
        ASSERT_EQ(platform.saveRequests.size(), 1);
        EXPECT_EQ(
            platform.saveRequests[0].proposedName, folder.path() + "/References/Saturation.csv");
        EXPECT_EQ(platform.saveRequests[0].filter, "DataFile(*.csv)|*.csv");
        EXPECT_TRUE(platform.saveRequests[0].overwritePrompt);
        EXPECT_EQ(platform.sounds.size(), sounds); // no sound plays
        EXPECT_FALSE(w().progressBar->isVisible());
        EXPECT_EQ(platform.pointer(), Pointer::Default);
        EXPECT_EQ(QApplication::focusWidget(), w().focusSinkBox);

        w().copySaturationAction->trigger();
        EXPECT_EQ(platform.clipboardImage, image);
    }

    TEST_F(SaturationWindowTest, SaveSaturationCurveMenuWritesTheSameFileAndACancelWritesNone)
    {
        NextSample("12.5");
        Stroke(kQ);
        platform.queueSaveFile(std::nullopt);
        w().saveSaturationAction->trigger();
        EXPECT_FALSE(QFile::exists(folder.file("References/Saturation.csv")));
        EXPECT_TRUE(platform.boxes.isEmpty());
        platform.queueSaveFile(folder.file("References/Saturation.csv"));
        w().saveSaturationAction->trigger();
        EXPECT_EQ(folder.read("References/Saturation.csv"),
            "\"12.5\"\r\n" + kHeader + "1,1\r\n\"(End)\"\r\n");
    }

    TEST_F(SaturationWindowTest, AnEmptyCurveOffersNeitherItem)
    {
        RightClickPicture();
        EXPECT_FALSE(w().copySaturationAction->isEnabled());
        EXPECT_FALSE(w().saveSaturationDataAction->isEnabled());
        w().saturationPopup->hide();
        Stroke(kQ);
        Stroke(kBkSp); // back to a total of 0: the axes alone
        RightClickPicture();
        EXPECT_FALSE(w().saveSaturationDataAction->isEnabled());
        EXPECT_TRUE(Drawn());
        EXPECT_FALSE(CurveDrawn());
    }

    TEST_F(SaturationWindowTest, TheTooltipNamesTheCurve)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5),
            w().saturationPicture->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(w().saturationPicture, &move);
        EXPECT_EQ(w().saturationPicture->toolTip(), "Taxa diversity vs. total count");
    }

    TEST_F(SaturationWindowTest, AfterASwitchOnlyTheSecondAndThirdStrokesAddPoints)
    {
        NextSample("10");
        NextSample("20");
        SheetState& st = program->st;
        st.Counts[2][5] = 40; // the newest sample holds 40 counts
        w().samples.sampleChosen(0);
        w().samples.sampleChosen(1); // back to the newest: no question before counting
        EXPECT_EQ(st.View.Total[0], 40);
        EXPECT_TRUE(Points().empty());
        Stroke(kQ); // 41: the first stroke after a switch adds no point
        Stroke(kQ); // 42
        Stroke(kW); // 43
        EXPECT_EQ(Points(), (std::map<int64_t, int> { { 42, 2 }, { 43, 3 } }));
        EXPECT_EQ(SaveData(), "\"20\"\r\n" + kHeader + "42,2\r\n43,3\r\n\"(End)\"\r\n");
    }

    TEST_F(SaturationWindowTest, UndoAtTotalThreeDropsThePointAtThree)
    {
        Stroke(kQ);
        Stroke(kQ);
        Stroke(kW);
        Stroke(kBkSp);
        EXPECT_EQ(program->st.View.Total[0], 2);
        EXPECT_EQ(Points(), (std::map<int64_t, int> { { 1, 1 }, { 2, 1 } }));
        EXPECT_EQ(w().saturation.SatCurve.TotalCount(), 2);
    }

    TEST_F(SaturationWindowTest, ResetTakesTheCurveBackWithTheCounts)
    {
        Stroke(kQ);
        Stroke(kQ);
        Stroke(kW);
        platform.queueAnswer(MsgAnswer::Yes);
        w().fileCommands.AbortCount(); // back to the empty sheet
        EXPECT_EQ(program->st.View.Total[0], 0);
        EXPECT_TRUE(Points().empty());
        EXPECT_FALSE(CurveDrawn()); // the axes alone
    }

    // Totals far beyond a 16-bit table, and below zero: the curve keeps only its points.
    TEST_F(SaturationWindowTest, HugeAndNegativeTotalsDrawWithoutATableOfThatSize)
    {
        SheetState& st = program->st;
        Stroke(kW);
        st.Counts[1][2] = 2'999'999;
        Stroke(kQ);
        EXPECT_EQ(st.View.Total[0], 3'000'000);
        EXPECT_EQ(Points(), (std::map<int64_t, int> { { 1, 1 }, { 3'000'000, 2 } }));
        EXPECT_FALSE(w().saturationPicture->pixmap().isNull());
        EXPECT_EQ(SaveData(), "\"-9999\"\r\n" + kHeader + "1,1\r\n3000000,2\r\n\"(End)\"\r\n");

        st.Counts[1][2] = -6;
        st.Counts[1][1] = 0;
        Stroke(kQ); // total -5
        EXPECT_EQ(st.View.Total[0], -5);
        EXPECT_TRUE(Points().empty());
        EXPECT_FALSE(w().saturationPicture->pixmap().isNull()); // the axes alone
    }

    // A new sample starts with nothing counted: the curve of the sample before it goes.
    TEST_F(SaturationWindowTest, ANewSampleShowsNoCurveOfTheSampleBefore)
    {
        Stroke(kQ);
        Stroke(kQ);
        Stroke(kW);
        ASSERT_FALSE(w().saturationPicture->pixmap().isNull());
        NextSample("10");
        EXPECT_EQ(program->st.View.Total[0], 0);
        EXPECT_TRUE(Points().empty());
        EXPECT_TRUE(Drawn()); // the empty axes
        EXPECT_FALSE(CurveDrawn());
        Stroke(kW);
        EXPECT_EQ(Points(), (std::map<int64_t, int> { { 1, 1 } }));
    }

    // The total under the x axis is read whole at five digits and more: nothing of it runs
    // over the picture's right edge.
    TEST_F(SaturationWindowTest, ALongTotalFitsInThePicture)
    {
        SheetState& st = program->st;
        for (int64_t total : { 40'040, 1'234'567 }) {
            st.Counts[1][2] = int32_t(total - 1 - st.Counts[1][1]);
            Stroke(kQ);
            ASSERT_EQ(st.View.Total[0], total);
            const QImage image = w().saturation.SaturationPicture;
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                inked += image.pixelColor(image.width() - 1, y) != QColor(Qt::white);
            EXPECT_EQ(inked, 0) << total;
            int labelInk = 0; // the label is there, in the band under the axis
            for (int y = image.height() * 3 / 4; y < image.height(); ++y)
                for (int x = image.width() / 2; x < image.width(); ++x)
                    labelInk += image.pixelColor(x, y) != QColor(Qt::white);
            EXPECT_GT(labelInk, 20) << total;
        }
    }

    // The picture is drawn again into the same image on every stroke and its labels are kept
    // laid out: after a count whose total passes 99 and 100 it is the picture another window
    // draws at once from the same points, and the picture shown.
    TEST_F(SaturationWindowTest, APictureRedrawnStrokeByStrokeIsThePictureDrawnAtOnce)
    {
        for (int i = 0; i < 104; ++i)
            Stroke(i % 40 == 39 ? kW : kQ);
        ASSERT_EQ(program->st.View.Total[0], 104);
        const QImage strokeByStroke = w().saturation.SaturationPicture;
        EXPECT_EQ(w().saturationPicture->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            strokeByStroke);

        test::ProgramFolder otherFolder;
        ScriptedPlatform otherPlatform;
        otherPlatform.setProgramFolder(otherFolder.path());
        Program other(otherPlatform);
        other.Start();
        other.st.Counts[1] = program->st.Counts[1];
        UpdateTotals(other.st, 1);
        other.st.SampleJustChanged = false;
        other.Counting().saturation.SatCurve = w().saturation.SatCurve;
        other.Counting().saturation.DrawSaturation();
        EXPECT_EQ(other.Counting().saturation.SaturationPicture, strokeByStroke);
        EXPECT_TRUE(CurveDrawn());
    }

    // A curve of `last` totals whose richness at total n is richness(n) (0: no point there),
    // shown as the picture of a stroke that reached `last`.
    QImage DrawnCurve(CountingWindow& w, SheetState& st, int64_t last,
        const std::function<int(int64_t)>& richness)
    {
        SaturationCurve curve;
        for (int64_t n = 1; n <= last; ++n) {
            if (const int r = richness(n)) // a total without a point stays a gap
                curve.Record(n, r, false);
        }
        w.saturation.SatCurve = curve;
        const int now = richness(last);
        for (int k = 1; k <= kTaxa; ++k)
            st.Counts[st.CurSample][k] = k == 1 ? int32_t(last - now + 1) : k <= now ? 1 : 0;
        UpdateTotals(st, st.CurSample);
        st.SampleJustChanged = false;
        w.saturation.DrawSaturation();
        return w.saturation.SaturationPicture;
    }

    // How strongly a pixel shows the red curve: 0 on white or grey, 255 on full red.
    int Redness(const QImage& image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return std::max(0, c.red() - std::max(c.green(), c.blue()));
    }

    // The rows a pixel column spans, as far as lines reach into it.
    struct Span {
        double top = std::numeric_limits<double>::infinity();
        double bottom = -std::numeric_limits<double>::infinity();
        bool empty() const { return top > bottom; }
    };

    // The saturation picture against the lines through every point as they stand: a line for
    // each total with a point whose total before has one too (or total 1, from the origin), in
    // a picture whose x runs from -1.32 T to 11.08 T and whose y from 11.53 R down to -1.87 R.
    // Column by column: every point shows within half a pixel of where it lies, every row
    // whose middle those lines cross in the column's middle half is drawn, and no pixel is
    // drawn strongly that they do not come near. A point above or below its neighbours inside
    // one column shows, and a steep part keeps its column, however many points a column holds.
    TEST_F(SaturationWindowTest, EachColumnShowsTheRowsTheLinesThroughEveryPointCross)
    {
        struct Case {
            const char* what;
            int64_t last;
            std::function<int(int64_t)> richness;
        };
        auto rising = [](int64_t n) { return int(std::min<int64_t>(14, 1 + n / 40)); };
        const Case cases[] = {
            { "a peak of one total inside a column", 600,
                [&](int64_t n) { return n == 570 ? 15 : rising(n); } },
            { "a dip of one total inside a column", 600,
                [&](int64_t n) { return n == 580 ? 9 : rising(n); } },
            { "a steep rise within a few totals", 600,
                [](int64_t n) {
                    return n < 300 ? 3 : int(std::min<int64_t>(14, 3 + (n - 300) * 2));
                } },
            { "steps of three taxa at one stroke, a column holding several points", 600,
                [](int64_t n) {
                    int r = 2;
                    for (int64_t step : { 100, 171, 243, 312, 389, 455, 520 })
                        r += n >= step ? 3 : 0;
                    return r;
                } },
            { "a climb of five taxa every seven strokes, a point or two a column", 200,
                [](int64_t n) { return n < 40 ? 2 : int(7 + 5 * ((n - 40) / 7)); } },
            { "a zigzag of many points a column", 30'000,
                [](int64_t n) { return 20 + int(n % 97 % 13) + int(n / 3000); } },
            { "runs broken by totals without a point", 1'990,
                [](int64_t n) { return n % 500 < 20 ? 0 : 2 + int(n % 211 / 30); } },
            { "a short count, a column a point", 12, [](int64_t n) { return int(1 + n / 3); } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const QImage picture = DrawnCurve(w(), program->st, c.last, c.richness);
            const int width = picture.width(), height = picture.height();
            const double t = double(c.last), r = c.richness(c.last);
            auto px = [&](double total) { return (10 * total + 1.32 * t) / (12.4 * t) * width; };
            auto py = [&](double rich) { return (10 * rich - 11.53 * r) / (-13.4 * r) * height; };
            // For each column: the rows the lines cross within its middle half (a line that
            // only cuts the corner of a pixel may leave it white), and the rows they cross
            // within the reach of a pen a pixel wide.
            std::vector<Span> crossed(size_t(width), Span {}), reached = crossed;
            auto add = [&](std::vector<Span>& spans, double from, double to, double x1, double y1,
                           double x2, double y2) {
                for (int x = std::max(0, int(std::floor(x1 - to)));
                     x <= std::min(width - 1, int(std::floor(x2 - from))); ++x) {
                    const double a = std::max(x1, x + from), b = std::min(x2, x + to);
                    if (a > b)
                        continue;
                    for (double at : { a, b }) {
                        const double y = x2 == x1 ? y1 : y1 + (y2 - y1) * (at - x1) / (x2 - x1);
                        spans[size_t(x)].top = std::min(spans[size_t(x)].top, y);
                        spans[size_t(x)].bottom = std::max(spans[size_t(x)].bottom, y);
                    }
                }
            };
            for (int64_t n = 1; n <= c.last; ++n) {
                const int before = n == 1 ? 0 : c.richness(n - 1);
                if (c.richness(n) == 0 || (n > 1 && before == 0))
                    continue;
                const double x1 = px(double(n - 1)), y1 = py(before);
                const double x2 = px(double(n)), y2 = py(c.richness(n));
                add(crossed, 0.25, 0.75, x1, y1, x2, y2);
                add(reached, -0.5, 1.5, x1, y1, x2, y2);
            }
            // The axes and their labels are drawn over the curve: their pixels are left out.
            const double axisX = px(0), axisY = py(0);
            auto onAxis = [&](int x, int y) {
                return std::abs(x + 0.5 - axisX) < 2 || std::abs(y + 0.5 - axisY) < 2
                    || x + 0.5 < axisX;
            };
            int undrawn = 0, astray = 0;
            // Every point on a line shows within half a pixel of where it lies (a point on the
            // edge of a pixel may be drawn in the one beside it).
            auto drawnNear = [&](double x, double y) {
                for (double dx : { -0.5, 0.5 })
                    for (double dy : { -0.5, 0.5 }) {
                        const int ix = int(std::floor(x + dx)), iy = int(std::floor(y + dy));
                        if (ix < 0 || iy < 0 || ix >= width || iy >= height || onAxis(ix, iy)
                            || Redness(picture, ix, iy) > 0)
                            return true;
                    }
                return false;
            };
            for (int64_t n = 1; n <= c.last; ++n) {
                const bool joined = c.richness(n) != 0
                    && (n == 1 || c.richness(n - 1) != 0 || (n < c.last && c.richness(n + 1) != 0));
                if (joined && !drawnNear(px(double(n)), py(c.richness(n))) && undrawn++ == 0)
                    ADD_FAILURE() << "total " << n << " undrawn near " << px(double(n)) << ","
                                  << py(c.richness(n));
            }
            // In each column, every row whose middle the lines cross is drawn (a level line, the
            // row it lies in).
            for (int x = 0; x < width; ++x) {
                const Span& in = crossed[size_t(x)];
                if (in.empty())
                    continue;
                int from = int(std::ceil(in.top - 0.5)), to = int(std::floor(in.bottom - 0.5));
                if (from > to)
                    from = to = int(std::floor((in.top + in.bottom) / 2));
                for (int y = std::max(0, from); y <= std::min(height - 1, to); ++y) {
                    if (!onAxis(x, y) && Redness(picture, x, y) == 0 && undrawn++ == 0)
                        ADD_FAILURE() << "column " << x << " crosses row " << y << " undrawn";
                }
            }
            for (int x = 0; x < width; ++x) {
                const Span& near = reached[size_t(x)];
                for (int y = 0; y < height; ++y) {
                    // A pixel more for the pen's width and the smoothing at a corner.
                    const bool reach = !near.empty() && y >= std::floor(near.top) - 1
                        && y <= std::floor(near.bottom) + 1;
                    if (!reach && !onAxis(x, y) && Redness(picture, x, y) >= 128 && astray++ == 0)
                        ADD_FAILURE() << "column " << x << " drawn at row " << y << ", not "
                                      << near.top << " to " << near.bottom;
                }
            }
            EXPECT_EQ(undrawn, 0) << "points and pixels the lines cross, not drawn";
            EXPECT_EQ(astray, 0) << "pixels drawn where no line reaches";
        }
    }

    TEST_F(SaturationWindowTest, AFailedSaveIsReportedAndAnOpenedSheetStartsAnEmptyCurve)
    {
        Stroke(kQ);
        platform.queueAnswer(MsgAnswer::Ok);
        platform.queueSaveFile(folder.file("no such folder/Saturation.csv"));
        w().saveSaturationDataAction->trigger();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().text,
            "The file could not be written.\n" + folder.file("no such folder/Saturation.csv")
                + ": No such file or directory");
        EXPECT_FALSE(w().progressBar->isVisible());

        const QString sheet = folder.file("site.csv");
        ASSERT_TRUE(QFile::copy(test::Fixture("v3.csv"), sheet));
        platform.queueAnswer(MsgAnswer::Yes); // abort the counts made
        platform.queueOpenFile(sheet);
        w().fileCommands.onOpen();
        ASSERT_EQ(program->st.FilePath, sheet);
        // The points of the old sheet are gone; at most the opened total is recorded.
        EXPECT_EQ(Points().count(1), 0u);
        EXPECT_LE(Points().size(), 1u);
        EXPECT_EQ(w().saturation.SatCurve.TotalCount(), program->st.View.Total[0]);
    }

} // namespace
} // namespace bf
