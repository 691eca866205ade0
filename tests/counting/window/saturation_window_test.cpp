// The saturation curve in the counting window: the picture follows the strokes, the switches
// of sample and Undo; its pop-up copies it and saves its file.
#include "app/Program.h"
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
#include <gtest/gtest.h>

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
            if (w().repeatLockTimer.isActive())
                w().repeatLockEnded();
        }
        void NextSample(const QString& name)
        {
            w().onNextSampleTriggered();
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
        std::map<int64_t, int> Points() { return w().SatCurve.Points(); }
        // Whether the picture shows something, and whether any of it is the red curve.
        bool Drawn() { return !w().saturationPicture->pixmap().isNull(); }
        bool CurveDrawn()
        {
            const QImage image = w().SaturationPicture;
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
        const QImage image = w().SaturationPicture;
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
        w().sampleChosen(0);
        w().sampleChosen(1); // back to the newest: no question before counting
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
        EXPECT_EQ(w().SatCurve.TotalCount(), 2);
    }

    TEST_F(SaturationWindowTest, ResetTakesTheCurveBackWithTheCounts)
    {
        Stroke(kQ);
        Stroke(kQ);
        Stroke(kW);
        platform.queueAnswer(MsgAnswer::Yes);
        w().AbortCount(); // back to the empty sheet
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
            const QImage image = w().SaturationPicture;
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
        const QImage strokeByStroke = w().SaturationPicture;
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
        other.Counting().SatCurve = w().SatCurve;
        other.Counting().DrawSaturation();
        EXPECT_EQ(other.Counting().SaturationPicture, strokeByStroke);
        EXPECT_TRUE(CurveDrawn());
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
        w().onOpenClicked();
        ASSERT_EQ(program->st.FilePath, sheet);
        // The points of the old sheet are gone; at most the opened total is recorded.
        EXPECT_EQ(Points().count(1), 0u);
        EXPECT_LE(Points().size(), 1u);
        EXPECT_EQ(w().SatCurve.TotalCount(), program->st.View.Total[0]);
    }

} // namespace
} // namespace bf
