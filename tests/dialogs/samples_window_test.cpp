// Samples in the windows: next sample, the sample limit, switching by position, Go, Undo after
// a depth-order move, a template's first sample and the first-run hand-off.
#include "app/Program.h"
#include "counting/CountingEngine.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/AddSample.h"
#include "datasheet/ParameterNames.h"
#include "dialogs/FirstSampleWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "dialogs/RecognitionWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // Keys q, w, e count key indexes 1, 2, 3 on page 1 of the shipped key settings.
    constexpr int kQ = Qt::Key_Q, kW = Qt::Key_W, kE = Qt::Key_E;

    class SamplesWindowTest : public test::ProgramTest {
    protected:
        CountingWindow& Start()
        {
            CountingWindow& w = StartProgram();
            test::ActivateWindow(&w);
            w.FocusBack();
            return w;
        }

        // Next sample through the menu, named `name`, OK.
        void NextSample(const QString& name)
        {
            program->Counting().samples.nextSampleAsked(NextSampleFrom::Menu);
            NextSampleWindow* w = program->NextSampleIfLoaded();
            ASSERT_NE(w, nullptr);
            w->sampleNameBox->setText(name);
            w->onOkClicked();
            QApplication::processEvents();
        }

        // One stroke of a key, pressed and released in the counting window the way the window
        // system delivers it, then the repeat lock ends.
        void Stroke(int key)
        {
            CountingWindow& w = program->Counting();
            QWidget* target = w.focusWidget() ? w.focusWidget() : w.focusSinkBox;
            EXPECT_FALSE(test::SendKey(target, true, key)) << "a shortcut ran";
            EXPECT_FALSE(test::SendKey(target, false, key)) << "a shortcut ran";
            if (w.keys.repeatLockTimer.isActive())
                w.keys.repeatLockEnded();
        }

        // The first run (the keyboard not yet known), its recognition window answered: the
        // next-sample window that names the new sheet's sample, or null.
        NextSampleWindow* FirstRunNextSample()
        {
            folder.setKeyField(51, 1, QStringLiteral("999"));
            Start();
            AnswerRecognition();
            QApplication::processEvents();
            return program->NextSampleIfLoaded();
        }

        // The out-of-date questions shown so far.
        int OutOfDateQuestions() const
        {
            int n = 0;
            for (const auto& box : platform.boxes)
                n += box.title == CountingEngine::kOutOfDateTitle;
            return n;
        }
    };

    TEST_F(SamplesWindowTest, NextSampleNamesThePlaceholderThenAddsColumns)
    {
        CountingWindow& w = Start();
        w.samples.nextSampleAsked(NextSampleFrom::Menu);
        NextSampleWindow* next = program->NextSampleIfLoaded();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isVisible());
        EXPECT_FALSE(w.isEnabled());
        EXPECT_TRUE(program->st.NextSampleMode);
        // no renaming through "Next sample"
        EXPECT_FALSE(next->renameButtons[1]->isVisibleTo(next));
        EXPECT_EQ(next->parameterNameLabels[1]->text(), w.parameterNameLabels[1]->text());
        EXPECT_EQ(next->parameterBoxes[1]->text(), "---");
        next->sampleNameBox->setText("10");
        next->noteBox->setPlainText("top");
        next->parameterBoxes[2]->setText("wet");
        next->onOkClicked();
        QApplication::processEvents();
        EXPECT_EQ(program->NextSampleIfLoaded(), nullptr);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(program->st.NumSamples, 1);
        EXPECT_EQ(w.serialLabel->text(), "1/1");
        EXPECT_EQ(w.sampleNameBox->text(), "10");
        EXPECT_EQ(w.sampleSelector->count(), 1);
        EXPECT_EQ(w.sampleSelector->currentText(), "10");
        EXPECT_EQ(w.noteBox->toPlainText(), "top");
        EXPECT_EQ(w.parameterBoxes[2]->text(), "wet");
        EXPECT_EQ(w.dateLabels[0]->text(), "04/03/2026 (10:20:30)");
        EXPECT_EQ(w.dateLabels[1]->text(), "---");
        EXPECT_EQ(w.historyBox->toPlainText().split('\n').last(), "(New sample: 10)");

        NextSample("20");
        EXPECT_EQ(w.serialLabel->text(), "2/2");
        EXPECT_EQ(w.sampleSelector->count(), 2);
        EXPECT_TRUE(w.barStyleAction->isEnabled()); // a second sample enables the diagram styles
    }

    TEST_F(SamplesWindowTest, UsedNameIsRefusedAndTheWindowStays)
    {
        CountingWindow& w = Start();
        NextSample("abc");
        w.samples.nextSampleAsked(NextSampleFrom::Menu);
        NextSampleWindow* next = program->NextSampleIfLoaded();
        next->sampleNameBox->setText("abc");
        next->noteBox->setPlainText("kept");
        next->onOkClicked();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text, "The sample name is already used. Choose another name.");
        EXPECT_EQ(platform.lastBox().title, "Error!");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::Exclamation);
        QApplication::processEvents();
        ASSERT_EQ(program->NextSampleIfLoaded(), next);
        EXPECT_EQ(next->noteBox->toPlainText(), "kept");
        EXPECT_FALSE(w.isEnabled());
        next->onCancelClicked(); // Cancel adds nothing and gives the window back
        QApplication::processEvents();
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(program->st.NextSampleMode);
        EXPECT_EQ(program->st.NumSamples, 1);
    }

    TEST_F(SamplesWindowTest, CloseBoxGivesTheCountingWindowBack)
    {
        CountingWindow& w = Start();
        w.samples.nextSampleAsked(NextSampleFrom::Button);
        ASSERT_NE(program->NextSampleIfLoaded(), nullptr);
        EXPECT_FALSE(w.isEnabled());
        program->NextSampleIfLoaded()->close();
        EXPECT_TRUE(w.isEnabled());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(program->st.NextSampleMode);
    }

    TEST_F(SamplesWindowTest, SampleLimitRefusesWithEveryWindowEnabled)
    {
        CountingWindow& w = Start();
        program->st.NumSamples = 250;
        w.samples.nextSampleAsked(NextSampleFrom::Menu);
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(
            platform.lastBox().text, "Sample number reached 250. Please create new data sheet.");
        EXPECT_EQ(platform.lastBox().title, "Format regulation");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::Information);
        EXPECT_EQ(program->NextSampleIfLoaded(), nullptr);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(program->st.NextSampleMode);
    }

    // Two samples of one name: each is shown by its own place in the list, and the first stroke
    // after a switch into an older sample asks before it counts.
    TEST_F(SamplesWindowTest, SwitchingByPositionAndTheOutOfDateQuestion)
    {
        CountingWindow& w = Start();
        NextSample("");
        NextSample("x");
        SheetState& st = program->st;
        st.SampleHead[1][2] = "x"; // a duplicate, as a sheet file may hold
        st.Counts[1][5] = 7;
        w.samples.FillSampleList();
        w.samples.sampleChosen(0);
        EXPECT_EQ(st.CurSample, 1);
        EXPECT_EQ(w.board.CountBox(5)->text(), "7");
        EXPECT_EQ(w.totalBoxes[0]->text(), "7");
        EXPECT_EQ(w.serialLabel->text(), "1/2");
        EXPECT_EQ(w.sampleSelector->currentIndex(), 0);
        EXPECT_EQ(st.HistText.last(), "(Change sample: x)");
        EXPECT_TRUE(st.SampleJustChanged);

        platform.queueAnswer(MsgAnswer::No);
        Stroke(kQ);
        ASSERT_EQ(OutOfDateQuestions(), 1);
        EXPECT_EQ(platform.lastBox().text, CountingEngine::kOutOfDateText);
        EXPECT_EQ(st.Counts[1][1], 0); // No: nothing counted
        platform.queueAnswer(MsgAnswer::Yes);
        Stroke(kQ); // still out of date: asks again, Yes counts
        EXPECT_EQ(OutOfDateQuestions(), 2);
        EXPECT_EQ(st.Counts[1][1], 1);
        EXPECT_EQ(w.board.CountBox(1)->text(), "1");
        Stroke(kQ); // answered once for this switch
        EXPECT_EQ(OutOfDateQuestions(), 2);
        EXPECT_EQ(st.Counts[1][1], 2);

        emit w.sampleSelector->activated(1); // chosen from the list
        EXPECT_EQ(st.CurSample, 2);
        EXPECT_EQ(w.board.CountBox(5)->text(), "0");
        Stroke(kQ); // the newest sample counts without a question
        EXPECT_EQ(OutOfDateQuestions(), 2);
        EXPECT_EQ(st.Counts[2][1], 1);

        w.samples.sampleChosen(0);
        w.samples.onGoClicked(); // Go: the newest sample
        EXPECT_EQ(st.CurSample, 2);
        EXPECT_EQ(w.serialLabel->text(), "2/2");
        EXPECT_EQ(platform.unscriptedBoxes, 0);
    }

    // Showing a sample whose total is 1 is no count: its count start stays as it was stamped.
    // The totals shown still follow the sample, and "Next sample" is offered for a counted one.
    TEST_F(SamplesWindowTest, ShowingASampleOfOneCountKeepsItsCountStart)
    {
        CountingWindow& w = Start();
        NextSample("10");
        Stroke(kQ);
        SheetState& st = program->st;
        const QString stamped = st.Dates[1][2];
        ASSERT_NE(stamped, "---");
        NextSample("20");
        platform.advance(3600 * 1000);
        w.samples.sampleChosen(0);
        EXPECT_EQ(st.Dates[1][2], stamped);
        EXPECT_EQ(w.dateLabels[1]->text(), stamped);
        EXPECT_EQ(w.totalBoxes[0]->text(), "1");
        EXPECT_TRUE(w.nextSampleButton->isEnabled());
        platform.queueAnswer(MsgAnswer::Yes);
        Stroke(kW); // a real count bringing nothing back to 1 leaves it too
        EXPECT_EQ(st.Dates[1][2], stamped);
    }

    TEST_F(SamplesWindowTest, GoFindsTheHighestSerialWhereverDepthOrderPutIt)
    {
        CountingWindow& w = Start();
        NextSample("20");
        NextSample("30");
        NextSample("10"); // serial 3, moved to column 1
        w.samples.sampleChosen(2);
        w.samples.onGoClicked();
        EXPECT_EQ(program->st.CurSample, 1);
        EXPECT_EQ(w.sampleSelector->currentText(), "10");
        EXPECT_EQ(w.serialLabel->text(), "3/3");
    }

    // A stroke counted in "20", then "15" is inserted before it: Undo takes the stroke back from
    // "20", not from the sample now at its old place, and the selector shows "20" by its own place
    // even where another sample shares the name.
    TEST_F(SamplesWindowTest, UndoAfterDepthOrderMoveHitsTheCountedSample)
    {
        CountingWindow& w = Start();
        NextSample("10");
        NextSample("20");
        SheetState& st = program->st;
        Stroke(kQ);
        ASSERT_EQ(st.Counts[2][1], 1);
        NextSample("15");
        EXPECT_EQ(st.CurSample, 2);
        EXPECT_EQ(st.SampleHead[3][2], "20");
        EXPECT_EQ(st.Counts[3][1], 1);
        EXPECT_TRUE(w.saveButton->isEnabled()); // a move leaves unsaved changes
        st.SampleHead[1][2] = "20"; // a repeated name, as a sheet file may hold
        w.samples.FillSampleList();
        w.countingControls.Undo();
        EXPECT_EQ(st.Counts[3][1], 0);
        EXPECT_EQ(st.Counts[2][1], 0);
        EXPECT_EQ(st.CurSample, 3);
        EXPECT_EQ(w.sampleSelector->currentIndex(), 2);
        EXPECT_EQ(w.serialLabel->text(), "2/3");
    }

    TEST_F(SamplesWindowTest, TemplateFirstSampleIsNamed)
    {
        CountingWindow& w = Start();
        SheetState& st = program->st;
        // The sheet as opening a template leaves it: room for one sample, the sheet's names.
        st.SampleHead[1][1].clear();
        st.SampleHead[1][2].clear();
        st.ParName[1] = "Depth:";
        st.FilePath = "/data/core7.csv";
        program->ShowFirstSample();
        FirstSampleWindow* site = program->FirstSampleIfLoaded();
        ASSERT_NE(site, nullptr);
        EXPECT_FALSE(w.isEnabled());
        EXPECT_EQ(site->parameterNameLabels[1]->text(), "Depth");
        site->sampleNameBox->setText("12");
        EXPECT_EQ(st.SampleHead[1][2], "12"); // the name box stores at once
        site->parameterBoxes[1]->setText("1.5");
        site->onOkClicked();
        QApplication::processEvents();
        EXPECT_EQ(program->FirstSampleIfLoaded(), nullptr);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(w.windowTitle(), "Brackenfold 3.2.5 - [core7]");
        EXPECT_EQ(w.serialLabel->text(), "1/1");
        EXPECT_EQ(w.parameterNameLabels[1]->text(), "Depth:");
        EXPECT_EQ(w.parameterBoxes[1]->text(), "1.5");
        EXPECT_EQ(w.parameterBoxes[2]->text(), "---");
        EXPECT_EQ(st.SampleHead[1][1], "1");
        EXPECT_EQ(st.HistText.filter("(New sample: 12)").size(), 1);
        NextSample("");
        EXPECT_EQ(st.SampleHead[2][1], "2");
    }

    // Where every name of a sample window's parameter rows stands: each whole, right-aligned
    // before its value box, the boxes in one column inside the window, each named by its
    // parameter. Returns the window's width.
    template <typename Window> int ExpectNamesWhole(Window& w, const QString& secondName)
    {
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(k);
            QLabel* name = w.parameterNameLabels[k];
            QLineEdit* box = w.parameterBoxes[k];
            EXPECT_GE(name->width(), name->sizeHint().width());
            EXPECT_TRUE(name->alignment() & Qt::AlignRight);
            EXPECT_LE(name->geometry().right(), box->x());
            EXPECT_EQ(box->x(), w.parameterBoxes[1]->x());
            EXPECT_EQ(box->width(), w.parameterBoxes[1]->width());
            EXPECT_LE(box->mapTo(&w, QPoint(box->width(), 0)).x(), w.width());
            EXPECT_EQ(box->accessibleName(), WithoutColon(name->text()));
        }
        EXPECT_EQ(w.parameterNameLabels[2]->text(), secondName);
        EXPECT_EQ(w.sampleNameBox->mapTo(&w, QPoint(w.sampleNameBox->width(), 0)).x(),
            w.parameterBoxes[1]->mapTo(&w, QPoint(w.parameterBoxes[1]->width(), 0)).x());
        return w.width();
    }

    // A parameter name longer than its place widens the window, as the counting window shows
    // such a name whole before its box; a screen too narrow for it shows the name's start.
    TEST_F(SamplesWindowTest, LongParameterNamesShowWholeInTheSampleWindows)
    {
        platform.setScreenSize(QSize(1600, 1000));
        CountingWindow& w = Start();
        SheetState& st = program->st;
        const QString longName = QStringLiteral("Sample depth below surface (cm) & more:");
        st.ParName[2] = longName;

        program->ShowFirstSample();
        FirstSampleWindow* first = program->FirstSampleIfLoaded();
        ASSERT_NE(first, nullptr);
        EXPECT_GT(ExpectNamesWhole(*first, WithoutColon(longName)), Px(4350));
        EXPECT_EQ(first->okButton->width(), first->sampleNameBox->width() + Px(2400 - 240));
        first->onOkClicked();
        QApplication::processEvents();

        w.samples.nextSampleAsked(NextSampleFrom::Menu);
        NextSampleWindow* next = program->NextSampleIfLoaded();
        ASSERT_NE(next, nullptr);
        const int wide = ExpectNamesWhole(*next, longName);
        EXPECT_GT(wide, Px(4215));
        // OK and Cancel stay in the middle below the form.
        EXPECT_EQ(next->okButton->x(), Px(240) + (wide - Px(4215)) / 2);
        EXPECT_EQ(next->cancelButton->x(), Px(2040) + (wide - Px(4215)) / 2);
        // A name given on the spot is fitted too; short names give the designed width back.
        next->SetParameterName(5, longName + QStringLiteral(" and still more:"));
        EXPECT_GT(ExpectNamesWhole(*next, longName), wide);
        next->SetParameterName(2, QStringLiteral("Depth:"));
        next->SetParameterName(5, QStringLiteral("Age:"));
        EXPECT_EQ(next->width(), Px(4215));
        next->close();
        QApplication::processEvents();

        // On a screen too narrow the window stops at the screen's width and the long name shows
        // its start, whole in its tooltip.
        platform.setScreenSize(QSize(320, 400));
        w.samples.nextSampleAsked(NextSampleFrom::Menu);
        next = program->NextSampleIfLoaded();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->width(), 320);
        QLabel* cut = next->parameterNameLabels[2];
        EXPECT_LT(cut->width(), cut->sizeHint().width());
        EXPECT_TRUE(cut->alignment() & Qt::AlignLeft);
        EXPECT_EQ(cut->toolTip(), longName);
        EXPECT_EQ(next->parameterNameLabels[1]->toolTip(), QString());
        next->close();
    }

    // On the first run the names stand clear of the Rename buttons beside them, however long.
    TEST_F(SamplesWindowTest, OnTheFirstRunANameStandsClearOfItsRenameButton)
    {
        platform.setScreenSize(QSize(1600, 1000));
        NextSampleWindow* next = FirstRunNextSample();
        if (HasFatalFailure())
            return;
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->renameButtons[1]->isVisibleTo(next));
        for (const QString name :
            { QStringLiteral("Depth:"), QStringLiteral("Sample depth below surface (cm):") }) {
            SCOPED_TRACE(name.toStdString());
            next->SetParameterName(1, name);
            ExpectNamesWhole(*next, next->parameterNameLabels[2]->text());
            for (int k = 1; k <= 6; ++k) {
                QLabel* label = next->parameterNameLabels[k];
                const int textLeft = label->geometry().right() + 1 - label->sizeHint().width();
                EXPECT_GT(textLeft, next->renameButtons[k]->geometry().right()) << k;
            }
        }
        next->close();
    }

    TEST_F(SamplesWindowTest, TemplateCloseBoxNamesTheSampleAsOk)
    {
        CountingWindow& w = Start();
        program->ShowFirstSample();
        program->FirstSampleIfLoaded()->close();
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(program->st.SampleHead[1][2], "1: ---");
    }

    // First run: recognition OK -> next-sample window with Rename buttons, counting window hidden
    // -> OK names the placeholder and the counting window comes back. The program never quits.
    TEST_F(SamplesWindowTest, FirstRunHandOff)
    {
        QGuiApplication::setQuitOnLastWindowClosed(true);
        int lastClosed = 0;
        const auto watch
            = QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++lastClosed; });
        NextSampleWindow* next = FirstRunNextSample();
        if (HasFatalFailure())
            return;
        ASSERT_NE(next, nullptr);
        CountingWindow& w = program->Counting();
        EXPECT_TRUE(next->isVisible());
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(next->renameButtons[1]->isVisibleTo(next));
        EXPECT_TRUE(program->st.KeyboardKnown);
        next->sampleNameBox->setText("10");
        next->onOkClicked();
        QApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(program->st.NumSamples, 1);
        EXPECT_EQ(program->st.SampleHead[1][2], "10");
        EXPECT_EQ(lastClosed, 0);
        QObject::disconnect(watch);
    }

    // q q q, Next sample "10", w w, Next sample "5", e: the columns are -9999, 5, 10 with serials
    // 1, 3, 2 and every count in its own column.
    TEST_F(SamplesWindowTest, CountedPlaceholderAndDepthOrderEndToEnd)
    {
        Start();
        SheetState& st = program->st;
        for (int i = 0; i < 3; ++i)
            Stroke(kQ);
        NextSample("10");
        Stroke(kW);
        Stroke(kW);
        NextSample("5");
        Stroke(kE);
        ASSERT_EQ(st.NumSamples, 3);
        const char* names[] = { "-9999", "5", "10" };
        const char* serials[] = { "1", "3", "2" };
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(st.SampleHead[s][2], names[s - 1]);
            EXPECT_EQ(st.SampleHead[s][1], serials[s - 1]);
        }
        EXPECT_EQ(st.Counts[1][1], 3);
        EXPECT_EQ(st.Counts[2][3], 1);
        EXPECT_EQ(st.Counts[3][2], 2);
        EXPECT_EQ(st.Counts[1][2] + st.Counts[1][3] + st.Counts[2][1] + st.Counts[2][2]
                + st.Counts[3][1] + st.Counts[3][3],
            0);
        EXPECT_EQ(OutOfDateQuestions(), 0);
        EXPECT_TRUE(platform.boxes.isEmpty());
    }

} // namespace
} // namespace bf
