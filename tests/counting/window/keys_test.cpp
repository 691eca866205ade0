// The counting window counting from real key events: pages, Undo key, auto-repeat, key preview,
// the "%" button, Undo across samples, the alarm and lost releases.
#include "app/Program.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/SheetReader.h"
#include "dialogs/NextSampleWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace bf {
namespace {

    class CountingWindowTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            w = &StartCounting();
        }

        SheetState& st() { return program->st; }
        int count(int k) { return st().Counts[st().CurSample][k]; }
        QWidget* target() { return w->focusWidget() ? w->focusWidget() : w->focusSinkBox; }

        // One key event the way the window system delivers it: a press first offers itself as a
        // shortcut, then arrives at the widget with the focus.
        void key(bool press, int code, Qt::KeyboardModifiers mods, bool repeat = false)
        {
            EXPECT_FALSE(test::SendKey(target(), press, code, mods, repeat)) << "a shortcut ran";
        }
        void down(int code, Qt::KeyboardModifiers mods = {}) { key(true, code, mods); }
        void up(int code, Qt::KeyboardModifiers mods = {}) { key(false, code, mods); }
        // A tap of a key, then the repeat lock ends as the 70 ms timer fires.
        void tap(int code, Qt::KeyboardModifiers mods = {})
        {
            down(code, mods);
            up(code, mods);
            fireTimer();
        }
        void fireTimer()
        {
            if (w->keys.repeatLockTimer.isActive())
                w->keys.repeatLockEnded();
        }
        int sounds(const QByteArray& wav) { return int(platform.sounds.count(wav)); }
        QString lastHistory() { return st().HistText.value(st().HistCount); }

        CountingWindow* w = nullptr;
    };

    // Pages follow the two modifiers in any order; the tab follows while they are held.
    TEST_F(CountingWindowTest, KeyQCountsOnThePageOfTheHeldModifiers)
    {
        const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        struct Case {
            std::vector<int> modifiers; // pressed in this order, released in reverse
            int keyIndex;
        } cases[] = { { {}, 1 }, { { Qt::Key_Shift }, 46 }, { { Qt::Key_Control }, 46 },
            { { Qt::Key_Shift, Qt::Key_Control }, 91 },
            { { Qt::Key_Control, Qt::Key_Shift }, 91 } };
        int byPass = 0;
        QObject::connect(w->ctrlLetterActions['Q' - 'A'], &QAction::triggered, [&] { ++byPass; });
        for (const Case& c : cases) {
            SCOPED_TRACE(c.keyIndex);
            const int before = count(c.keyIndex);
            Qt::KeyboardModifiers held = none;
            for (int m : c.modifiers) {
                down(m, held);
                held |= m == Qt::Key_Shift ? shift : ctrl;
            }
            EXPECT_EQ(w->board.pageTabs->currentIndex(), int(c.modifiers.size()));
            down(Qt::Key_Q, held);
            up(Qt::Key_Q, held);
            for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m) {
                held &= ~(*m == Qt::Key_Shift ? shift : ctrl);
                up(*m, held);
            }
            fireTimer();
            EXPECT_EQ(count(c.keyIndex), before + 1);
            EXPECT_EQ(lastHistory(), QStringLiteral("%1: ---").arg(c.keyIndex));
            EXPECT_EQ(w->board.CountBox(c.keyIndex)->text(), QString::number(before + 1));
            EXPECT_TRUE(w->board.CountBox(c.keyIndex)->font().bold());
            EXPECT_EQ(
                w->board.NameBox(c.keyIndex)->palette().color(QPalette::Base), kStrokeHighlight);
            EXPECT_EQ(w->board.pageTabs->currentIndex(), 0);
            EXPECT_EQ(st().Page, 0);
        }
        EXPECT_EQ(byPass, 0) << "Ctrl+Q ran its shortcut instead of counting";
        EXPECT_EQ(w->totalBoxes[0]->text(), QStringLiteral("5"));
        EXPECT_EQ(w->board.NameBox(1)->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_TRUE(w->saveButton->isEnabled());
        EXPECT_TRUE(w->undoAction->isEnabled());
    }

    // Edit > "Reset" and the Reset button are two commands: "Resume" on an unchanged sheet turns
    // the menu item on and leaves the button off, and keys that count nothing (a page modifier
    // tapped, the Undo key with nothing to take back) change neither; a stroke turns both on.
    TEST_F(CountingWindowTest, EditResetKeepsItsOwnStateThroughResumeAndAShiftTap)
    {
        for (const bool byButton : { true, false }) {
            SCOPED_TRACE(byButton ? "buttons" : "menu");
            st().NotModified = true; // unchanged (a modifier's tap counts as a change of it)
            byButton ? w->modifyButton->click() : w->modifyTemplateAction->trigger();
            EXPECT_FALSE(w->resetAction->isEnabled());
            byButton ? w->resumeButton->click() : w->resumeCountingAction->trigger();
            for (const int key : { Qt::Key_Shift, Qt::Key_Control, Qt::Key_Backspace }) {
                SCOPED_TRACE(key);
                tap(key);
                EXPECT_TRUE(w->resetAction->isEnabled());
                EXPECT_FALSE(w->resetButton->isEnabled());
            }
        }
        tap(Qt::Key_Q);
        EXPECT_TRUE(w->resetAction->isEnabled());
        EXPECT_TRUE(w->resetButton->isEnabled());
    }

    TEST_F(CountingWindowTest, BackspaceTapTakesTheLastStrokeBack)
    {
        tap(Qt::Key_Q);
        tap(Qt::Key_E);
        tap(Qt::Key_Backspace);
        EXPECT_EQ(count(1), 1);
        EXPECT_EQ(count(3), 0);
        EXPECT_EQ(lastHistory(), QStringLiteral("(Undo) 3: ---"));
        EXPECT_EQ(w->board.CountBox(3)->text(), QStringLiteral("0"));
        EXPECT_EQ(w->totalBoxes[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(w->board.NameBox(3)->palette().color(QPalette::Base), kUndoHighlight);
        EXPECT_EQ(sounds(st().SndUndo), 1);
    }

    // Counter keys pressed while BkSp is held count backwards; releasing BkSp then takes nothing.
    TEST_F(CountingWindowTest, BackspaceHeldMakesKeysCountBackwards)
    {
        tap(Qt::Key_Q);
        down(Qt::Key_Backspace);
        down(Qt::Key_E);
        up(Qt::Key_E);
        fireTimer();
        down(Qt::Key_Q);
        up(Qt::Key_Q);
        up(Qt::Key_Backspace);
        EXPECT_EQ(count(3), -1);
        EXPECT_EQ(count(1), 0);
        EXPECT_EQ(st().HistText.value(st().HistCount - 1), QStringLiteral("(Amend) 3: ---"));
        EXPECT_EQ(lastHistory(), QStringLiteral("(Amend) 1: ---"));
        EXPECT_EQ(w->board.CountBox(3)->text(), QStringLiteral("-1"));
        EXPECT_EQ(w->totalBoxes[0]->text(), QStringLiteral("-1"));
    }

    // Auto-repeat presses count once the lock has ended; auto-repeat and real releases undo
    // nothing.
    TEST_F(CountingWindowTest, HeldKeyCountsByAutoRepeatAndItsReleaseUndoesNothing)
    {
        down(Qt::Key_Q);
        EXPECT_TRUE(w->keys.repeatLockTimer.isActive());
        EXPECT_TRUE(w->keys.repeatLockTimer.isSingleShot());
        EXPECT_EQ(w->keys.repeatLockTimer.interval(), 70);
        key(false, Qt::Key_Q, {}, true);
        key(true, Qt::Key_Q, {}, true); // within the lock: dropped
        EXPECT_EQ(count(1), 1);
        for (int i = 0; i < 3; ++i) {
            fireTimer();
            key(false, Qt::Key_Q, {}, true);
            key(true, Qt::Key_Q, {}, true);
        }
        EXPECT_EQ(count(1), 4);
        up(Qt::Key_Q);
        EXPECT_EQ(count(1), 4);
        EXPECT_EQ(lastHistory(), QStringLiteral("1: ---"));
    }

    TEST_F(CountingWindowTest, KeysNeverEditABoxOrMoveTheFocus)
    {
        for (QLineEdit* box : { w->board.NameBox(5), w->board.CountBox(5), w->sampleNameBox }) {
            box->setFocus();
            const QString before = box->text();
            tap(Qt::Key_Q);
            tap(Qt::Key_Delete);
            tap(Qt::Key_Backspace); // takes the q back again
            tap(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), before);
        }
        EXPECT_EQ(count(1), 0);
        EXPECT_EQ(count(5), 0);
        w->FocusBack();
        tap(Qt::Key_Tab);
        tap(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(w->focusWidget(), w->focusSinkBox);
        EXPECT_TRUE(w->focusSinkBox->text().isEmpty());

        // A key in the sample selector counts and hands the focus back to the focus sink.
        w->sampleSelector->setFocus();
        tap(Qt::Key_W);
        EXPECT_EQ(count(2), 1);
        EXPECT_EQ(w->focusWidget(), w->focusSinkBox);
    }

    TEST_F(CountingWindowTest, KeysGoToTheBoxesInEditMode)
    {
        st().AmendMode = true;
        w->board.NameBox(5)->setFocus();
        w->board.NameBox(5)->selectAll();
        for (int k : { Qt::Key_P, Qt::Key_I, Qt::Key_N, Qt::Key_U, Qt::Key_S })
            tap(k);
        EXPECT_EQ(w->board.NameBox(5)->text(), QStringLiteral("pinus"));
        EXPECT_EQ(count(1), 0);
    }

    TEST_F(CountingWindowTest, PercentButtonHeldShowsPercentagesAndBlocksCounting)
    {
        tap(Qt::Key_Q);
        for (int i = 0; i < 2; ++i)
            tap(Qt::Key_A);
        test::SendMouse(w->percentButton, true);
        EXPECT_FALSE(st().CountingOn);
        EXPECT_EQ(w->board.CountBox(1)->text(), QStringLiteral("33.3"));
        EXPECT_EQ(w->board.CountBox(4)->text(), QStringLiteral("66.7"));
        EXPECT_EQ(w->totalBoxes[0]->text(), QStringLiteral("3"));
        tap(Qt::Key_E);
        EXPECT_EQ(count(3), 0);
        EXPECT_EQ(w->board.CountBox(3)->text(), QStringLiteral("0"));
        test::SendMouse(w->percentButton, false);
        EXPECT_TRUE(st().CountingOn);
        EXPECT_EQ(w->board.CountBox(1)->text(), QStringLiteral("1"));
        EXPECT_EQ(w->board.CountBox(4)->text(), QStringLiteral("2"));
        tap(Qt::Key_E);
        EXPECT_EQ(count(3), 1);
    }

    TEST_F(CountingWindowTest, UndoFromTheMenuWalksBackAcrossSamples)
    {
        SheetState& s = st();
        s.NumSamples = 2;
        s.MaxSerial = 2;
        s.SampleHead[1][2] = QStringLiteral("10");
        s.SampleHead[2] = { QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("20") };
        w->ShowSample();
        platform.queueAnswer(MsgAnswer::Yes); // sample 1 is not the newest
        tap(Qt::Key_Q);
        ASSERT_EQ(s.Counts[1][1], 1);
        s.CurSample = 2;
        w->ShowSample();
        tap(Qt::Key_W);
        ASSERT_EQ(s.Counts[2][2], 1);

        w->undoAction->trigger();
        EXPECT_EQ(s.Counts[2][2], 0);
        EXPECT_EQ(s.CurSample, 2);
        w->undoAction->trigger();
        EXPECT_EQ(s.CurSample, 1);
        EXPECT_EQ(s.Counts[1][1], 0);
        EXPECT_EQ(s.Counts[2][2], 0);
        EXPECT_EQ(w->sampleNameBox->text(), QStringLiteral("10"));
        EXPECT_EQ(w->board.CountBox(1)->text(), QStringLiteral("0"));
        EXPECT_EQ(s.HistText.value(s.HistCount - 1), QStringLiteral("(Change sample: 10)"));
        EXPECT_EQ(lastHistory(), QStringLiteral("(Undo) 1: ---"));
        EXPECT_FALSE(w->undoAction->isEnabled());
        w->undoAction->trigger(); // nothing left: changes nothing
        EXPECT_EQ(s.Counts[1][1], 0);
        EXPECT_EQ(platform.unscriptedBoxes, 0);
    }

    // 98 -> 99 -> 100 rings, back to 99 with BkSp held, forward to 100 rings again; each ring
    // writes one backup, the first the master backup.
    TEST_F(CountingWindowTest, AlarmRingsAndBacksUpAtEveryHundredOnTheChosenTotal)
    {
        const QDir backups(folder.file(QStringLiteral("References/Back up files")));
        auto backupFiles
            = [&] { return backups.entryList({ QStringLiteral("*.csv") }, QDir::Files); };
        ASSERT_TRUE(backupFiles().isEmpty());
        st().Counts[1][1] = 98;
        w->engine.RecountTotals(TotalsCause::Shown);
        tap(Qt::Key_Q);
        EXPECT_EQ(sounds(st().SndAlarm), 0);
        EXPECT_TRUE(backupFiles().isEmpty());
        tap(Qt::Key_Q);
        EXPECT_EQ(sounds(st().SndAlarm), 1);
        EXPECT_EQ(backupFiles(), QStringList { QStringLiteral("Master_back_up.csv") });
        down(Qt::Key_Backspace);
        tap(Qt::Key_Q);
        up(Qt::Key_Backspace);
        EXPECT_EQ(count(1), 99);
        EXPECT_EQ(backupFiles().size(), 1);
        tap(Qt::Key_Q);
        EXPECT_EQ(count(1), 100);
        EXPECT_EQ(sounds(st().SndAlarm), 2);
        EXPECT_EQ(backupFiles(),
            (QStringList {
                QStringLiteral("Auto_back_up_(0).csv"), QStringLiteral("Master_back_up.csv") }));
        EXPECT_EQ(w->totalBoxes[0]->text(), QStringLiteral("100"));
    }

    // A sound file that could not be read turns the sounds off for the run; the hundredth stroke
    // still writes the automatic backup, silently.
    class CountingWithoutSounds : public CountingWindowTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            folder.remove(QStringLiteral("Sound files/Error.wav"));
            w = &StartCounting();
        }
    };

    TEST_F(CountingWithoutSounds, TheHundredthStrokeStillWritesTheBackup)
    {
        ASSERT_FALSE(st().SoundOn);
        const QString master
            = folder.file(QStringLiteral("References/Back up files/Master_back_up.csv"));
        for (int i = 1; i <= 99; ++i)
            tap(Qt::Key_Q);
        EXPECT_FALSE(QFile::exists(master));
        tap(Qt::Key_Q);
        EXPECT_EQ(count(1), 100);
        const SheetReadResult backup = ReadDataSheetFile(master);
        ASSERT_TRUE(backup.ok()) << backup.error.toStdString();
        EXPECT_TRUE(backup.sheet->IsBackup);
        EXPECT_EQ(backup.sheet->tables.Counts[1][1], 100);
        EXPECT_TRUE(platform.sounds.isEmpty());
        EXPECT_EQ(platform.beeps, 1); // the start-up message's
    }

    // The Save key saves, also while "%" is held, and the file holds the counts, not percentages.
    TEST_F(CountingWindowTest, SaveKeySavesTheCountsEvenWhilePercentagesShow)
    {
        tap(Qt::Key_Q);
        tap(Qt::Key_W);
        tap(Qt::Key_W);
        test::SendMouse(w->percentButton, true);
        const QString file = folder.file(QStringLiteral("sheet.csv"));
        platform.queueSaveFile(file);
        tap(Qt::Key_Return);
        test::SendMouse(w->percentButton, false);
        EXPECT_TRUE(platform.saveFiles.isEmpty());
        const QByteArray saved = folder.read(QStringLiteral("sheet.csv"));
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_FALSE(saved.contains("66.7"));
        EXPECT_FALSE(saved.contains("33.3"));
        EXPECT_EQ(count(1), 1);
        EXPECT_EQ(count(2), 2);
        EXPECT_EQ(platform.unscriptedBoxes, 0);
    }

    TEST_F(CountingWindowTest, ChoosingASubtotalUnderlinesItsMembersAndRearms)
    {
        st().KeyTable[2][4] = QStringLiteral("1");
        w->basisOptions[1]->click();
        EXPECT_EQ(st().AlarmBasis, 1);
        EXPECT_TRUE(w->board.NameBox(4)->font().underline());
        EXPECT_FALSE(w->board.NameBox(5)->font().underline());
        st().AlarmArmed = false;
        w->countingControls.basisChosen(0);
        EXPECT_TRUE(w->basisOptions[0]->isChecked());
        EXPECT_TRUE(st().AlarmArmed);
        EXPECT_FALSE(w->board.NameBox(4)->font().underline());
    }

    // A held modifier or Undo key whose release went to another window ends with the loss of the
    // keyboard; the late release changes nothing.
    TEST_F(CountingWindowTest, LostReleasesEndTheHeldKeys)
    {
        down(Qt::Key_Shift);
        down(Qt::Key_Control, Qt::ShiftModifier);
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(w, &deactivate);
        EXPECT_EQ(st().Page, 0);
        tap(Qt::Key_Q);
        EXPECT_EQ(count(1), 1);
        up(Qt::Key_Control, Qt::ShiftModifier);
        up(Qt::Key_Shift);

        down(Qt::Key_Backspace);
        QCoreApplication::sendEvent(w, &deactivate);
        tap(Qt::Key_Q);
        up(Qt::Key_Backspace);
        EXPECT_EQ(count(1), 2) << "counted backwards, or the late release took a stroke back";

        test::SendMouse(w->percentButton, true);
        QCoreApplication::sendEvent(w, &deactivate);
        EXPECT_TRUE(st().CountingOn);
        EXPECT_EQ(w->board.CountBox(1)->text(), QStringLiteral("2"));
    }

    // Left and right Shift share one code: the page stays up until the last of them is released,
    // whichever goes first (X11 hardware codes 50 and 62 for Shift, 37 for Ctrl).
    TEST_F(CountingWindowTest, BothShiftKeysHeldKeepThePageUntilTheLastIsReleased)
    {
        const auto physical = [&](bool press, int key, quint32 scan, Qt::KeyboardModifiers mods) {
            QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, scan, 0, 0);
            QApplication::sendEvent(target(), &event);
        };
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier, both = shift | Qt::ControlModifier;
        physical(true, Qt::Key_Shift, 50, {});
        physical(true, Qt::Key_Shift, 62, shift);
        physical(true, Qt::Key_Control, 37, shift);
        physical(false, Qt::Key_Shift, 50, both);
        tap(Qt::Key_Q, both);
        EXPECT_EQ(count(91), 1) << "Right Shift and Ctrl are still down";
        physical(false, Qt::Key_Control, 37, both);
        tap(Qt::Key_W, shift);
        EXPECT_EQ(count(47), 1) << "Right Shift is still down";
        physical(false, Qt::Key_Shift, 62, shift);
        tap(Qt::Key_E);
        EXPECT_EQ(count(3), 1);
        EXPECT_EQ(st().Page, 0);
    }

    // The X server sends an auto-repeat as a release and a press with one time stamp; on a busy
    // machine Qt may report both as real. A held Undo key then stays held: the stroke it counted
    // backwards is not taken back, and only its own release (after the short wait) is a key-up.
    TEST_F(CountingWindowTest, AnAutoRepeatReportedAsReleaseAndPressTakesNothingBack)
    {
        const auto physical = [&](bool press, int key, quint32 scan, ulong at) {
            QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, {}, scan, 0, 0);
            event.setTimestamp(at);
            QApplication::sendEvent(target(), &event);
        };
        constexpr quint32 kBkSp = 22, kShift = 50;
        tap(Qt::Key_Q);
        physical(true, Qt::Key_Backspace, kBkSp, 1000);
        tap(Qt::Key_W);
        for (ulong at : { 1700ul, 1740ul, 1780ul }) {
            physical(false, Qt::Key_Backspace, kBkSp, at);
            physical(true, Qt::Key_Backspace, kBkSp, at);
            fireTimer();
        }
        physical(false, Qt::Key_Backspace, kBkSp, 2000);
        w->keys.FlushWaitingRelease();
        EXPECT_EQ(count(1), 1);
        EXPECT_EQ(count(2), -1) << "the backward stroke was taken back";
        EXPECT_EQ(st().UndoPresses, 0);

        // A real tap of the Undo key still takes back the newest stroke once its release is in.
        physical(true, Qt::Key_Backspace, kBkSp, 3000);
        physical(false, Qt::Key_Backspace, kBkSp, 3100);
        fireTimer();
        w->keys.FlushWaitingRelease();
        EXPECT_EQ(count(2), 0);

        // A waiting release is a key-up before the key that follows it.
        physical(true, Qt::Key_Shift, kShift, 4000);
        physical(false, Qt::Key_Shift, kShift, 4100);
        tap(Qt::Key_E);
        EXPECT_EQ(count(3), 1) << "counted on the page of a released Shift";
    }

    // The out-of-date question takes the keyboard: No counts nothing and the held page ends.
    TEST_F(CountingWindowTest, OutOfDateQuestionEndsTheHeldPage)
    {
        st().NumSamples = 2;
        st().MaxSerial = 2;
        platform.queueAnswer(MsgAnswer::No);
        down(Qt::Key_Shift);
        tap(Qt::Key_Q, Qt::ShiftModifier);
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, QStringLiteral("Warning!!"));
        EXPECT_EQ(count(46), 0);
        EXPECT_EQ(st().Page, 0);
        up(Qt::Key_Shift);
        platform.queueAnswer(MsgAnswer::Yes);
        tap(Qt::Key_Q);
        EXPECT_EQ(count(1), 1);
        EXPECT_EQ(platform.unscriptedBoxes, 0);
    }

    // A popup (the sample list) takes the keyboard without deactivating the window: a modifier or
    // Undo key released into it must not leave the next strokes on page 2 or counting backwards.
    TEST_F(CountingWindowTest, ReleasesIntoThePopupSampleListEndTheHeldKeys)
    {
        w->samples.FillSampleList();
        for (int held : { int(Qt::Key_Shift), int(Qt::Key_Backspace) }) {
            SCOPED_TRACE(held);
            const int before = count(1);
            down(held);
            w->sampleSelector->showPopup();
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr);
            test::SendKey(popup, false, held);
            w->sampleSelector->hidePopup();
            w->FocusBack();
            tap(Qt::Key_Q);
            EXPECT_EQ(count(1), before + 1);
            EXPECT_EQ(count(46), 0);
        }
    }

    // Undo goes back to the sample the stroke was counted in, by position: after a switch by the
    // sample list to a sample of the same name, and after the counted sample moved in depth order.
    TEST_F(CountingWindowTest, UndoFindsTheCountedSampleAfterASwitchOrAMove)
    {
        SheetState& s = st();
        s.NumSamples = 3;
        s.MaxSerial = 3;
        s.SampleHead[1] = { QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10") };
        s.SampleHead[2] = { QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("20") };
        s.SampleHead[3] = { QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("20") };
        s.CurSample = 3;
        w->samples.FillSampleList();
        w->ShowSample();
        tap(Qt::Key_Q);
        ASSERT_EQ(s.Counts[3][1], 1);
        w->samples.sampleChosen(1); // the older "20"
        ASSERT_EQ(s.CurSample, 2);
        tap(Qt::Key_Backspace);
        EXPECT_EQ(s.CurSample, 3);
        EXPECT_EQ(w->sampleSelector->currentIndex(), 2);
        EXPECT_EQ(s.Counts[3][1], 0);
        EXPECT_EQ(s.Counts[2][1], 0);

        s.SampleHead[3][2] = s.SampleHead[3][0] = QStringLiteral("30");
        w->samples.FillSampleList();
        tap(Qt::Key_W); // counted in "30", the newest
        w->samples.NextFile();
        NextSampleWindow& next = program->NextSample();
        next.sampleNameBox->setText(QStringLiteral("15"));
        next.onOkClicked(); // "15" goes before "20" and "30"
        ASSERT_EQ(s.NumSamples, 4);
        ASSERT_EQ(s.SampleHead[4][2], QStringLiteral("30"));
        ASSERT_EQ(s.Counts[4][2], 1);
        w->undoAction->trigger();
        EXPECT_EQ(s.Counts[4][2], 0);
        EXPECT_EQ(s.CurSample, 4);
        for (int sample = 1; sample <= 3; ++sample)
            EXPECT_EQ(s.Counts[sample][2], 0) << sample;
    }

} // namespace
} // namespace bf
