// The road of a key: only the enabled counting window and the windows registered with it count;
// the wheel never changes the shown sample or page; the shipped settings' last pad key; the
// find window's Count; the board's small button.
#include "app/Program.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/KeySettings.h"
#include "dialogs/NextSampleWindow.h"
#include "dialogs/RecognitionWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <limits>

namespace bf {
namespace {

    class KeyRoad : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            w = &StartCounting();
        }

        SheetState& st() { return program->st; }
        void tap(QWidget* target, int key, Qt::KeyboardModifiers mods = {})
        {
            test::SendKey(target, true, key, mods);
            test::SendKey(target, false, key, mods);
            if (w->keys.repeatLockTimer.isActive())
                w->keys.repeatLockEnded();
        }
        void tap(int key) { tap(w->focusWidget() ? w->focusWidget() : w->focusSinkBox, key); }
        void nextSample(const QString& name)
        {
            w->samples.nextSampleAsked(NextSampleFrom::Menu);
            NextSampleWindow* next = program->NextSampleIfLoaded();
            ASSERT_NE(next, nullptr);
            next->sampleNameBox->setText(name);
            next->onOkClicked();
            QApplication::processEvents();
        }
        void wheel(QWidget* target, int delta)
        {
            const QPointF at(target->width() / 2.0, target->height() / 2.0);
            QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        }

        CountingWindow* w = nullptr;
    };

    // The next-sample window has the counting window disabled; the name typed into the
    // counting window by mistake counts nothing and does not give the window back.
    TEST_F(KeyRoad, KeysTypedIntoTheDisabledCountingWindowCountNothing)
    {
        tap(Qt::Key_Q);
        ASSERT_EQ(st().Counts[1][1], 1);
        w->samples.nextSampleAsked(NextSampleFrom::Menu);
        ASSERT_NE(program->NextSampleIfLoaded(), nullptr);
        ASSERT_FALSE(w->isEnabled());
        const auto counts = st().Counts;
        const int saves = int(platform.saveRequests.size());
        for (QWidget* target :
            { static_cast<QWidget*>(w), static_cast<QWidget*>(w->focusSinkBox) }) {
            for (int key : { Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_5, Qt::Key_Q,
                     Qt::Key_Return, Qt::Key_Backspace })
                tap(target, key);
            tap(target, Qt::Key_Q, Qt::ShiftModifier);
        }
        EXPECT_TRUE(st().Counts == counts) << "no count changed";
        EXPECT_EQ(st().UndoStack[1][0], 1) << "no stroke pushed";
        EXPECT_EQ(int(platform.saveRequests.size()), saves) << "the Save key saved nothing";
        EXPECT_FALSE(w->isEnabled()) << "a key does not give the window back";
        EXPECT_EQ(st().Page, 0);
        program->NextSampleIfLoaded()->close();
        QApplication::processEvents();
        EXPECT_TRUE(w->isEnabled());
        w->FocusBack();
        tap(Qt::Key_Q);
        EXPECT_EQ(st().Counts[1][1], 2) << "enabled again, keys count";
    }

    // The wheel over the sample selector or the page tabs changes neither; the next stroke
    // counts into the sample on show.
    TEST_F(KeyRoad, WheelChangesNeitherTheShownSampleNorThePage)
    {
        nextSample(QStringLiteral("10"));
        nextSample(QStringLiteral("20"));
        nextSample(QStringLiteral("30"));
        ASSERT_EQ(st().NumSamples, 3);
        ASSERT_EQ(st().CurSample, 3);
        for (int delta : { 120, -120, 240, -240 }) {
            wheel(w->sampleSelector, delta);
            wheel(w->board.pageTabs->tabBar(), delta);
        }
        EXPECT_EQ(st().CurSample, 3);
        EXPECT_EQ(w->sampleSelector->currentIndex(), 2);
        EXPECT_EQ(w->board.pageTabs->currentIndex(), 0);
        w->FocusBack();
        tap(Qt::Key_Q);
        EXPECT_EQ(st().Counts[3][1], 1);
        EXPECT_EQ(st().Counts[2][1], 0);
    }

    // The shipped KeySetting.csv binds record 45 to the key "9": it counts taxa 45, 90, 135.
    TEST_F(KeyRoad, ShippedSettingsLastPadKeyCountsOnEveryPage)
    {
        ASSERT_EQ(st().KeyRow[kKeyCodeField][45], QStringLiteral("57"));
        const QWidget* target = w->focusSinkBox;
        tap(Qt::Key_9);
        test::SendKey(const_cast<QWidget*>(target), true, Qt::Key_Shift);
        tap(Qt::Key_9);
        test::SendKey(const_cast<QWidget*>(target), true, Qt::Key_Control, Qt::ShiftModifier);
        tap(Qt::Key_9);
        test::SendKey(const_cast<QWidget*>(target), false, Qt::Key_Control, Qt::ShiftModifier);
        test::SendKey(const_cast<QWidget*>(target), false, Qt::Key_Shift);
        EXPECT_EQ(st().Counts[1][45], 1);
        EXPECT_EQ(st().Counts[1][90], 1);
        EXPECT_EQ(st().Counts[1][135], 1);
        EXPECT_EQ(st().GrandTotal, 3);
    }

    // Keys typed into a window registered with the counting window count once each, whatever
    // control of it has the focus, and its own controls still get them.
    TEST_F(KeyRoad, RegisteredWindowCountsEachKeyOnce)
    {
        QWidget other;
        auto* box = new QLineEdit(&other);
        auto* button = new QPushButton(QStringLiteral("x"), &other);
        w->keys.AcceptKeysFrom(&other);
        ASSERT_TRUE(test::ActivateWindow(&other));
        box->setFocus();
        tap(box, Qt::Key_Q);
        EXPECT_EQ(st().Counts[1][1], 1);
        EXPECT_EQ(box->text(), QStringLiteral("q")) << "the window's own control got the key";
        tap(button, Qt::Key_W); // a button leaves W to its window: it counts once all the same
        EXPECT_EQ(st().Counts[1][2], 1);
        tap(&other, Qt::Key_E);
        EXPECT_EQ(st().Counts[1][3], 1);
        // A key sent to the window itself counts once too.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
        QApplication::sendEvent(&other, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
        QApplication::sendEvent(&other, &release);
        w->keys.repeatLockEnded();
        EXPECT_EQ(st().Counts[1][10], 1);
        EXPECT_EQ(st().GrandTotal, 4);
        // While the counting window is disabled nothing counts from there either.
        w->setEnabled(false);
        tap(box, Qt::Key_Q);
        EXPECT_EQ(st().Counts[1][1], 1);
        w->setEnabled(true);
    }

    // A stroke that would carry a count past the range of its cell says why in a message of the
    // platform and leaves the window as it was: count box, total, history, Save.
    TEST_F(KeyRoad, AStrokeAtACountsLimitSaysWhyAndLeavesTheWindowAsItWas)
    {
        st().KeyTable[kNameField][1] = QStringLiteral("Quercus");
        st().Counts[1][1] = std::numeric_limits<int32_t>::max();
        UpdateTotals(st(), 1);
        w->ShowSample();
        const auto counts = st().Counts;
        const QStringList history = st().HistText.mid(0);
        for (const bool found : { false, true }) {
            SCOPED_TRACE(found ? "the find window's Count" : "the key");
            if (found)
                w->keys.CountFoundTaxon(1);
            else
                tap(Qt::Key_Q);
            ASSERT_EQ(platform.boxes.size(), 1);
            EXPECT_EQ(platform.lastBox().text,
                QStringLiteral("The count of Quercus cannot go above 2147483647."));
            EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error"));
            EXPECT_EQ(platform.lastBox().icon, MsgIcon::Exclamation);
            EXPECT_EQ(platform.lastBox().buttons, MsgButtons::Ok);
            platform.boxes.clear();
            EXPECT_EQ(st().Counts, counts);
            EXPECT_EQ(st().HistText, history);
            EXPECT_EQ(w->board.CountBox(1)->text(), QStringLiteral("2147483647"));
            EXPECT_EQ(w->totalBoxes[0]->text(), QStringLiteral("2147483647"));
            EXPECT_FALSE(w->fileCommands.SaveOffered());
            EXPECT_FALSE(w->undoAction->isEnabled());
        }
        tap(Qt::Key_W);
        EXPECT_EQ(st().Counts[1][2], 1) << "the next stroke counts";
        EXPECT_EQ(w->totalBoxes[0]->text(), QStringLiteral("2147483648"));
    }

    // The find window's Count: the found taxon on its own page, through the count step,
    // whatever key (if any) is bound to it.
    TEST_F(KeyRoad, FoundTaxonCountsThroughTheCountStep)
    {
        st().KeyRow[kKeyCodeField][7] = QString(); // no key counts taxon 97 any more
        TakeKeyCodes(st());
        w->keys.CountFoundTaxon(97);
        EXPECT_EQ(st().Counts[1][97], 1);
        EXPECT_EQ(st().HighlightedBox, 97);
        EXPECT_EQ(st().HistText.value(st().HistCount), QStringLiteral("97: ---"));
        EXPECT_EQ(platform.sounds.last(), st().SndKey3) << "the sound of its page";
        w->countingControls.Undo();
        EXPECT_EQ(st().Counts[1][97], 0);
        w->setEnabled(false); // as the find window leaves it while it shows
        w->keys.CountFoundTaxon(3);
        EXPECT_EQ(st().Counts[1][3], 1);
        w->setEnabled(true);
        st().AmendMode = true;
        w->keys.CountFoundTaxon(5);
        EXPECT_EQ(st().Counts[1][5], 0) << "nothing counts in edit mode";
        st().AmendMode = false;
    }

    // Shift held, Ctrl pressed, its release lost to another window: Ctrl pressed again still
    // counts on page 3.
    TEST_F(KeyRoad, CtrlPressedAgainAfterAReleaseTheRoadNeverSawCountsOnPageThree)
    {
        QWidget* t = w->focusSinkBox;
        QWidget stranger; // a window whose keys do not count
        const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
        test::SendKey(t, true, Qt::Key_Shift, Qt::ShiftModifier);
        test::SendKey(t, true, Qt::Key_Control, both);
        test::SendKey(&stranger, false, Qt::Key_Control, Qt::ShiftModifier);
        test::SendKey(t, true, Qt::Key_Control, both);
        tap(t, Qt::Key_Q, both);
        EXPECT_EQ(st().Counts[1][91], 1);
        EXPECT_EQ(st().Counts[1][46], 0);
    }

    // The board's small button clears the board's drawing and leaves its controls.
    TEST_F(KeyRoad, BoardHasTheSmallCommandButton)
    {
        ASSERT_NE(w->clearBoardButton, nullptr);
        EXPECT_EQ(w->clearBoardButton->text(), QStringLiteral("Command1"));
        EXPECT_EQ(w->clearBoardButton->parentWidget(), w->boardPicture);
        w->clearBoardButton->click();
        EXPECT_TRUE(w->board.NameBox(1)->isVisibleTo(w));
    }

    // The history entries of a stroke and of its Undo start with the key label's caption.
    TEST_F(KeyRoad, HistoryEntriesUseTheKeyLabelCaption)
    {
        tap(Qt::Key_Q);
        EXPECT_EQ(st().HistText.value(st().HistCount),
            w->board.KeyNumberLabel(1)->text() + QStringLiteral(": ---"));
        w->countingControls.Undo();
        EXPECT_EQ(st().HistText.value(st().HistCount),
            QStringLiteral("(Undo) ") + w->board.KeyNumberLabel(1)->text()
                + QStringLiteral(": ---"));
    }

} // namespace
} // namespace bf
