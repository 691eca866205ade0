// Edit mode of the counting window: Modify and Resume, count and name edits with their history,
// note and parameter boxes, renaming a parameter, moving a taxon, and the double-quote guard.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/FirstSampleWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "dialogs/ParameterNameWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"
#include "support/SheetTestUtil.h"
#include "widgets/QuoteGuard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // Fixture for the edit-mode tests. Each test gets a fresh Program on the scripted platform,
    // started with its counting window active. The helpers reach that window, its sheet state and
    // the newest history line.
    class EditMode : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            // The clock is fixed before the Program is built, so anything stamped during start-up
            // reads this time in every run.
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 450)));
            program = std::make_unique<Program>(platform);
            program->Start();
            // Stops the test at once if the key settings did not load, because every test here
            // relies on the default board they give.
            ASSERT_TRUE(st().KeySettingOK);
            // The focus assertions throughout rely on the window being active; an inactive window
            // would not move the focus where the tests expect.
            ASSERT_TRUE(test::ActivateWindow(&w()));
        }

        CountingWindow& w() { return program->Counting(); }
        SheetState& st() { return program->st; }
        // These tests index HistText so that entry HistCount is the newest line, the same one
        // last() returns. So HistText[HistCount - 1] is the line before it, and mid(before + 1,
        // HistCount - before) holds exactly the lines added since HistCount was read.
        QString lastHistory() const { return program->st.HistText.last(); }

        // Three samples; taxon 5 "Pinus" (both subtotals) counted in samples 1 and 3, place 50
        // named but never counted, place 60 holding +2 and -2. Sample 2 is shown.
        void ThreeSamples()
        {
            // NumSamples and MaxSerial are set together, so the selector and the Go button both
            // see sample 3 as the newest.
            st().NumSamples = st().MaxSerial = 3;
            st().CurSample = 2;
            for (int s = 1; s <= 3; ++s) {
                st().SampleHead[s][1] = QString::number(s);
                // Column 2 of SampleHead is the sample name that the selector lists, so the three
                // entries read "10", "20" and "30".
                st().SampleHead[s][2] = QString::number(s * 10);
            }
            st().KeyTable[2][5] = st().KeyTable[3][5] = QStringLiteral("1");
            st().KeyTable[4][5] = QStringLiteral("Pinus");
            st().KeyTable[4][50] = QStringLiteral("Abies");
            // Counts is indexed [sample][place]: Pinus has 3 in sample 1, 7 in sample 3, and 0 in
            // the sample shown.
            st().Counts[1][5] = 3;
            st().Counts[3][5] = 7;
            // Place 60 sums to zero across samples (+2 then -2), yet the move tests expect it not
            // to be offered as a free place: holding counts is enough to block it.
            st().Counts[1][60] = 2;
            st().Counts[2][60] = -2;
            // The selector is filled from SampleHead before ShowSample, so the selector entries
            // and the boxes shown agree on sample 2.
            w().samples.FillSampleList();
            w().ShowSample();
        }

        // Clicks the button as a user would; some tests instead call the editMode handlers
        // directly to control each focus step.
        void Modify() { w().modifyButton->click(); }
    };

    TEST_F(EditMode, ModifyAndResumeSwitchTheBoardAndTheCommands)
    {
        // A page other than the first is shown first, so the jump back to tab index 0 on Modify
        // can be seen.
        w().ShowPage(2);
        Modify();
        EXPECT_TRUE(st().AmendMode);
        EXPECT_EQ(w().board.pageTabs->currentIndex(), 0);
        // Edit mode paints the first page's board in this colour; after Resume the test only
        // checks that it is gone, not which colour returns.
        EXPECT_EQ(
            w().board.pageBoards[0]->palette().color(QPalette::Window), QColor(200, 100, 100));
        EXPECT_EQ(lastHistory(), "(Modify)");
        EXPECT_EQ(w().focusWidget(), w().noteBox);
        EXPECT_TRUE(w().noteBox->isEnabled() && w().parameterBoxes[1]->isEnabled());
        EXPECT_TRUE(w().board.KeyNumberLabel(1)->isEnabled()
            && w().renameParameterButtons[1]->isVisibleTo(&w()));
        EXPECT_FALSE(w().modifyButton->isEnabled() || w().modifyTemplateAction->isEnabled());
        EXPECT_TRUE(w().resumeButton->isEnabled() && w().resumeCountingAction->isEnabled());
        // In edit mode every command that opens, saves, undoes or resets the sheet is off, so
        // nothing can replace or store the sheet halfway through an edit.
        for (QAction* a :
            { w().openAction, w().saveAction, w().saveAsAction, w().undoAction, w().resetAction })
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_FALSE(w().openButton->isEnabled() || w().saveButton->isEnabled());
        EXPECT_FALSE(w().totalBoxes[0]->isEnabled());

        w().resumeCountingAction->trigger();
        EXPECT_FALSE(st().AmendMode);
        EXPECT_EQ(lastHistory(), "(Resume)");
        EXPECT_NE(
            w().board.pageBoards[0]->palette().color(QPalette::Window), QColor(200, 100, 100));
        // Resume returns the focus to focusSinkBox, the widget that receives counting keystrokes,
        // as the key tests below show.
        EXPECT_EQ(w().focusWidget(), w().focusSinkBox);
        EXPECT_FALSE(w().noteBox->isEnabled() || w().parameterBoxes[1]->isEnabled());
        EXPECT_FALSE(w().board.KeyNumberLabel(1)->isEnabled()
            || w().renameParameterButtons[1]->isVisibleTo(&w()));
        EXPECT_TRUE(w().saveButton->isEnabled() && w().openAction->isEnabled());
        // On a fresh sheet the Next sample action stays off after Resume, as it does later when
        // the button is on.
        EXPECT_FALSE(w().nextSampleAction->isEnabled());
    }

    TEST_F(EditMode, KeysNeverCountInEditMode)
    {
        Modify();
        w().FocusBack();
        // Keys are sent two ways, as real key events to the focus sink and straight to the key
        // handlers, and neither path may add a count.
        test::SendKey(w().focusSinkBox, true, Qt::Key_Q);
        test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
        w().keys.keyPressed(81, 0);
        w().keys.keyReleased(81, 0);
        // Place 1 is where this key counts while counting, as ModifyDisablesUndoAfterAStroke
        // shows, so a zero here means the stroke was ignored.
        EXPECT_EQ(st().Counts[st().CurSample][1], 0);
        EXPECT_EQ(w().totalBoxes[0]->text(), "0");
    }

    TEST_F(EditMode, CountEntriesMustBeWholeNumbers)
    {
        const struct {
            const char* text;
            bool accepted;
        } cases[] = { { "", false }, { "007", false }, { "1.5", false }, { " 3", false },
            { "1e3", false }, { "-4", true }, { "2147483648", false }, { "12", true } };
        Modify();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            // Boxes are cleared for each case, so the size check below counts only the message box
            // raised by this entry.
            platform.boxes.clear();
            // Setting "5" is itself an accepted entry (Counts becomes 5). The press then records
            // "5" as the text a refused entry falls back to.
            w().board.CountBox(2)->setText(QStringLiteral("5"));
            w().editMode.countBoxPressed(2);
            // Validation runs as the text changes; no focus loss is needed for an accepted value
            // to reach Counts.
            w().board.CountBox(2)->setText(QString::fromLatin1(c.text));
            if (c.accepted) {
                EXPECT_TRUE(platform.boxes.isEmpty());
                EXPECT_EQ(st().Counts[st().CurSample][2], QString::fromLatin1(c.text).toInt());
                // The page total equals this single count because every other place on a fresh
                // sheet is 0; for "-4" the total reads "-4".
                EXPECT_EQ(w().totalBoxes[0]->text(), QString::fromLatin1(c.text));
                EXPECT_FALSE(st().NoCountSinceOpen);
            } else {
                ASSERT_EQ(platform.boxes.size(), 1);
                EXPECT_EQ(platform.lastBox().text, "Please input digit(s).");
                EXPECT_EQ(platform.lastBox().title, "Error");
                EXPECT_EQ(platform.lastBox().icon, MsgIcon::Exclamation);
                // A refused entry puts back the text from the press, and the stored count keeps
                // the earlier accepted 5, not the rejected text.
                EXPECT_EQ(w().board.CountBox(2)->text(), "5");
                EXPECT_EQ(st().Counts[st().CurSample][2], 5);
            }
        }
    }

    // The button takes the focus from the box being edited; the menu entry leaves it there. Either
    // way the box's edit is logged once, before "(Resume)".
    TEST_F(EditMode, LeavingEditModeLogsTheBoxBeingEditedOnce)
    {
        for (const bool byButton : { true, false }) {
            SCOPED_TRACE(byButton ? "button" : "menu");
            Modify();
            // MouseFocusReason is used so the box's focus handlers run as they would for a real
            // click.
            w().board.NameBox(3)->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(w().focusWidget(), w().board.NameBox(3));
            const QString name = byButton ? QStringLiteral("Abies") : QStringLiteral("Larix");
            w().board.NameBox(3)->setText(name);
            const int before = st().HistCount;
            if (byButton) {
                w().resumeButton->setFocus(Qt::MouseFocusReason);
                w().resumeButton->click();
            } else {
                w().resumeCountingAction->trigger();
            }
            EXPECT_EQ(st().KeyTable[4][3], name);
            // Exactly two lines are added, the name line and then "(Resume)". Either path finishes
            // the box before leaving edit mode, and neither logs it twice.
            ASSERT_EQ(st().HistCount, before + 2);
            EXPECT_EQ(st().HistText[before + 1], "3: Taxa name [" + name + "]");
            EXPECT_EQ(lastHistory(), "(Resume)");
            // Refocusing the box and leaving it again must add nothing, because the edit is
            // already committed.
            w().board.NameBox(3)->setFocus(Qt::MouseFocusReason);
            w().FocusBack();
            EXPECT_EQ(st().HistCount, before + 2);
        }
    }

    // "Modify" shows the first page and Edit > "Modify template" keeps the page shown. "Resume"
    // and Edit > "Resume counting" are one command: a name typed on a Shift page is logged once,
    // before "(Resume)", and counting resumes on the first page.
    TEST_F(EditMode, ModifyAndResumeFromAShiftPage)
    {
        for (const bool byButton : { true, false }) {
            SCOPED_TRACE(byButton ? "buttons" : "menu");
            w().ShowPage(2);
            // The button and the menu entry differ only in the page they leave shown: the button
            // goes to tab 0 and the menu entry keeps tab 2.
            byButton ? w().modifyButton->click() : w().modifyTemplateAction->trigger();
            ASSERT_TRUE(st().AmendMode);
            EXPECT_EQ(w().board.pageTabs->currentIndex(), byButton ? 0 : 2);
            w().ShowPage(2);
            // Box 100 is focused while page 2 is shown, so Resume has to finish a box that is off
            // the first page.
            QLineEdit* box = w().board.NameBox(100);
            box->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(w().focusWidget(), box);
            const QString name = byButton ? QStringLiteral("Tilia") : QStringLiteral("Ulmus");
            box->setText(name);
            const int before = st().HistCount;
            byButton ? w().resumeButton->click() : w().resumeCountingAction->trigger();
            EXPECT_FALSE(st().AmendMode);
            // Both ways of resuming return to tab 0, whatever page was being edited.
            EXPECT_EQ(w().board.pageTabs->currentIndex(), 0);
            EXPECT_EQ(w().focusWidget(), w().focusSinkBox);
            ASSERT_EQ(st().HistCount, before + 2);
            EXPECT_EQ(st().HistText[before + 1], "100: Taxa name [" + name + "]");
            EXPECT_EQ(lastHistory(), "(Resume)");
        }
    }

    // Saved from the close prompt in edit mode, a name emptied in the box being edited is written
    // as "---" and its history line is logged, as its focus loss would have done.
    TEST_F(EditMode, SavingFromTheClosePromptFinishesTheBoxBeingEdited)
    {
        // A name is given first so that clearing it is a real change from "Betula" to empty.
        st().KeyTable[4][4] = QStringLiteral("Betula");
        w().ShowSample();
        Modify();
        w().board.NameBox(4)->setFocus(Qt::MouseFocusReason);
        w().board.NameBox(4)->clear();
        const QString path = folder.path() + QStringLiteral("/closed.csv");
        // Queued answers are used in order: Yes to the close prompt's save question, then this
        // path for the save dialog.
        platform.queueAnswer(MsgAnswer::Yes);
        platform.queueSaveFile(path);
        // close() returns true here, meaning the save went through and the window accepted
        // closing.
        EXPECT_TRUE(w().close());
        const auto rows = test::Records(test::FileBytes(path));
        ASSERT_GT(rows.size(), 5u);
        // In the saved file, record index place + 1 holds a place's row: rows[5] is place 4,
        // column 0 its number and column 3 its name. An empty name is written as "---".
        EXPECT_EQ(rows[5].value(0), "4");
        EXPECT_EQ(rows[5].value(3), "---");
        // mid(0) copies the whole history so contains() can search it; the cleared name is logged
        // with empty brackets.
        EXPECT_TRUE(st().HistText.mid(0).contains(QStringLiteral("4: Taxa name []")));
    }

    // A template saved in edit mode takes the box being edited as its focus loss leaves it.
    TEST_F(EditMode, ATemplateSavedInEditModeFinishesTheBoxBeingEdited)
    {
        st().KeyTable[4][2] = QStringLiteral("Alnus");
        w().ShowSample();
        Modify();
        w().board.NameBox(2)->setFocus(Qt::MouseFocusReason);
        w().board.NameBox(2)->clear();
        const QString path = folder.path() + QStringLiteral("/template.csv");
        platform.queueSaveFile(path);
        w().templateAction->trigger();
        // Record 3 is place 2 in the template, by the same place + 1 offset as in the saved sheet.
        EXPECT_EQ(test::Records(test::FileBytes(path)).at(3).value(3), "---");
        const int n = st().HistCount;
        EXPECT_EQ(lastHistory(), "2: Taxa name []");
        w().FocusBack(); // the box leaves the focus: nothing more to log
        EXPECT_EQ(st().HistCount, n);
    }

    // File > "Save history" in edit mode writes the edit still being typed: its line is logged
    // first, and only once.
    TEST_F(EditMode, SaveHistoryInEditModeWritesTheEditBeingTyped)
    {
        Modify();
        w().board.NameBox(3)->setFocus(Qt::MouseFocusReason);
        w().board.NameBox(3)->setText(QStringLiteral("Abies"));
        // Save history stays on in edit mode, unlike the sheet's own file commands.
        ASSERT_TRUE(w().saveHistoryAction->isEnabled());
        const QString path = folder.path() + QStringLiteral("/History.csv");
        platform.queueSaveFile(path);
        w().saveHistoryAction->trigger();
        const QString written = QString::fromUtf8(test::FileBytes(path));
        // Counting occurrences catches both faults: a missing line (0) and a line written twice
        // (2).
        EXPECT_EQ(written.count(QStringLiteral("3: Taxa name [Abies]")), 1)
            << written.toStdString();
        const int n = st().HistCount;
        // Moving the focus away afterwards must log nothing, because the save already finished the
        // box.
        w().FocusBack();
        EXPECT_EQ(st().HistCount, n);
    }

    // Showing another sample rewrites the box being edited. What the program wrote there is no
    // edit of the user's: no "Replace" or name line, and the sheet stays unmodified. What the
    // user typed before is logged once, for the sample it was typed in.
    TEST_F(EditMode, ABoxRewrittenForAnotherSampleLogsOnlyWhatTheUserTyped)
    {
        const struct {
            const char* what;
            std::function<QLineEdit*(CountingWindow&)> box;
            // Each case names the box to focus, the text typed into it (if any), and the single
            // edit line expected (if any).
            const char* typed; // nullptr: nothing typed
            const char* logged;
        } cases[] = {
            { "count box", [](CountingWindow& w) { return w.board.CountBox(5); }, nullptr,
                nullptr },
            { "sample name box", [](CountingWindow& w) { return w.sampleNameBox; }, nullptr,
                nullptr },
            { "count box typed in", [](CountingWindow& w) { return w.board.CountBox(5); }, "4",
                "5 (Pinus): Replace 0 by 4" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Sample data is rebuilt on every pass, but history keeps growing, so the count is
            // taken again after Modify.
            ThreeSamples(); // sample 2 shown: Pinus 0 here, 7 in the newest sample
            Modify();
            // NotModified is set again so that only this case's edits can clear it.
            st().NotModified = true;
            QLineEdit* box = c.box(w());
            box->setFocus(Qt::MouseFocusReason);
            if (c.typed)
                box->setText(QString::fromLatin1(c.typed));
            const int before = st().HistCount;
            w().goButton->click(); // the button takes no focus: the box is still being edited
            // Go jumps to the newest sample, 3, so the focused box now shows sample 3's values
            // written by the program.
            ASSERT_EQ(st().CurSample, 3);
            // Moving the focus to another box makes the rewritten box run its focus-loss handling,
            // which is where a false "Replace" line would appear.
            w().board.NameBox(9)->setFocus(Qt::MouseFocusReason);
            w().FocusBack();
            QStringList logged = st().HistText.mid(before + 1, st().HistCount - before);
            // Command lines such as "(Modify)" start with '(' and are dropped, leaving only edit
            // lines to compare.
            logged.removeIf([](const QString& line) { return line.startsWith(u'('); });
            EXPECT_EQ(
                logged, c.logged ? QStringList { QString::fromLatin1(c.logged) } : QStringList())
                << logged.join(u'|').toStdString();
            // NotModified stays true exactly when nothing is logged: a rewrite by the program
            // alone does not mark the sheet changed.
            EXPECT_EQ(st().NotModified, c.logged == nullptr);
            EXPECT_EQ(st().Counts[3][5], 7);
            // The typed "4" lands in sample 2, where it was typed ("Replace 0 by 4"), while sample
            // 3 keeps its 7.
            EXPECT_EQ(st().Counts[2][5], c.typed ? 4 : 0);
            EXPECT_EQ(st().SampleHead[3][2], "30");
            // Resuming puts the window back in counting mode so the next pass's Modify starts from
            // the same state.
            w().resumeButton->click();
        }
    }

    // A name changed and ended by a double-click on its box is logged once: the end of edit mode
    // that follows does not log it again.
    TEST_F(EditMode, ANameEndedByADoubleClickIsLoggedOnce)
    {
        Modify();
        QLineEdit* box = w().board.NameBox(3);
        box->setFocus(Qt::MouseFocusReason); // the double-click's first press
        box->setText(QStringLiteral("Abies"));
        // The event is placed at the box's centre so it lands inside the box, in local and in
        // global coordinates.
        const QPointF at(box->width() / 2.0, box->height() / 2.0);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        // The event is sent straight to the box, so the focus set above stands in for the
        // double-click's first press.
        QApplication::sendEvent(box, &twice);
        EXPECT_FALSE(st().AmendMode);
        w().FocusBack();
        EXPECT_EQ(st().HistText.toList().count(QStringLiteral("3: Taxa name [Abies]")), 1);
        EXPECT_EQ(lastHistory(), "(Resume)");
    }

    // While counting, a right press on a name or count box opens no Move pop-up and chooses no
    // taxon to move; the focus stays in the focus sink.
    TEST_F(EditMode, ARightPressWhileCountingOpensNoMovePopup)
    {
        // FocusBack first puts the focus in the sink, the state the checks below expect to
        // survive.
        ThreeSamples();
        w().FocusBack();
        for (QLineEdit* box :
            { w().board.NameBox(5), w().board.CountBox(5), w().board.NameBox(50) }) {
            test::MouseThroughWindow(box, QEvent::MouseButtonPress, Qt::RightButton);
            test::MouseThroughWindow(box, QEvent::MouseButtonRelease, Qt::RightButton);
            EXPECT_FALSE(w().boardPopup->isVisible());
            // MoveSource 0 means no taxon is chosen; in edit mode a right press sets it to the
            // pressed place, as the move tests show.
            EXPECT_EQ(w().editMode.MoveSource, 0);
            EXPECT_EQ(w().focusWidget(), w().focusSinkBox);
        }
    }

    TEST_F(EditMode, RenamingTheSecondSampleRenamesTheSecondEntryOfTheSelectorOnly)
    {
        ThreeSamples();
        Modify();
        // Renaming edits the sample shown (2), which sits at selector index 1.
        w().sampleNameBox->setText(QStringLiteral("25"));
        ASSERT_EQ(w().sampleSelector->count(), 3);
        EXPECT_EQ(w().sampleSelector->itemText(0), "10");
        EXPECT_EQ(w().sampleSelector->itemText(1), "25");
        EXPECT_EQ(w().sampleSelector->itemText(2), "30");
        // The selector keeps index 1, so renaming does not switch samples or reorder entries.
        EXPECT_EQ(w().sampleSelector->currentIndex(), 1);
        EXPECT_EQ(st().SampleHead[1][2], "10");
        EXPECT_EQ(st().SampleHead[2][2], "25");
        EXPECT_EQ(st().SampleHead[3][2], "30");
        EXPECT_EQ(st().CurSample, 2);
    }

    // Undo is offered after a stroke; edit mode takes it away, and a count edit there does not
    // bring it back.
    TEST_F(EditMode, ModifyDisablesUndoAfterAStroke)
    {
        w().FocusBack();
        // One stroke adds 1 at place 1 in sample 1 and makes Undo available.
        test::SendKey(w().focusSinkBox, true, Qt::Key_Q);
        test::SendKey(w().focusSinkBox, false, Qt::Key_Q);
        ASSERT_EQ(st().Counts[1][1], 1);
        ASSERT_TRUE(w().undoAction->isEnabled());
        Modify();
        EXPECT_FALSE(w().undoAction->isEnabled());
        // A count typed in edit mode is not a stroke, so it gives Undo nothing to take back and
        // leaves it off.
        w().board.CountBox(2)->setText(QStringLiteral("4"));
        EXPECT_FALSE(w().undoAction->isEnabled());
        w().countingControls.Undo(); // not offered, and nothing it could take back is lost
        w().resumeButton->click();
        // After Resume, Undo is offered again for the stroke made before Modify.
        EXPECT_TRUE(w().undoAction->isEnabled());
    }

    // Text committed by an input method never reaches a box of the disabled counting window,
    // whatever mode it is in.
    TEST_F(EditMode, AnInputMethodTypesNothingIntoTheDisabledWindow)
    {
        for (const bool editing : { false, true }) {
            SCOPED_TRACE(editing ? "edit mode" : "counting");
            // Modify runs only on the second pass; the first pass tests the counting window as
            // started.
            if (editing)
                Modify();
            w().board.NameBox(5)->setFocus(Qt::MouseFocusReason);
            const QString name = w().board.NameBox(5)->text();
            // The original values are recorded so the checks below can prove the commits changed
            // nothing.
            const QString value = st().ParVal[1][1];
            w().setEnabled(false); // a dialog has the window
            for (QWidget* box : { static_cast<QWidget*>(w().board.NameBox(5)),
                     static_cast<QWidget*>(w().board.CountBox(5)),
                     static_cast<QWidget*>(w().noteBox),
                     static_cast<QWidget*>(w().parameterBoxes[1]),
                     static_cast<QWidget*>(w().focusSinkBox) }) {
                // A commit string is how an input method hands over finished text, which bypasses
                // ordinary key events.
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("7"));
                QApplication::sendEvent(box, &commit);
            }
            EXPECT_EQ(w().board.NameBox(5)->text(), name);
            EXPECT_EQ(st().KeyTable[4][5], name);
            EXPECT_EQ(w().board.CountBox(5)->text(), "0");
            EXPECT_EQ(st().Counts[1][5], 0);
            // "---" is what an empty note holds; any committed "7" would have replaced it.
            EXPECT_EQ(st().Note[1], "---");
            EXPECT_EQ(st().ParVal[1][1], value);
            EXPECT_EQ(w().focusSinkBox->text(), "");
            // The window is enabled again for the next pass and for teardown.
            w().setEnabled(true);
        }
    }

    TEST_F(EditMode, NamesOnlyLeaveResetAndNextSampleDisabled)
    {
        // A fresh sheet starts unmodified, which the checks after Resume compare against.
        ASSERT_TRUE(st().NotModified);
        Modify();
        w().sampleNameBox->setText(QStringLiteral("120"));
        // The focus handlers are called directly so the name's history line is written at
        // nameBoxLeft.
        w().editMode.nameBoxFocused(7);
        w().board.NameBox(7)->setText(QStringLiteral("Alnus"));
        w().editMode.nameBoxLeft(7);
        EXPECT_EQ(lastHistory(), "7: Taxa name [Alnus]");
        EXPECT_EQ(st().SampleHead[1][2], "120");
        w().resumeButton->click();
        // A sample name and a taxon name alone leave the sheet unmodified, so Reset and Next
        // sample buttons stay off while the Reset menu action is on.
        EXPECT_TRUE(st().NotModified);
        EXPECT_FALSE(w().resetButton->isEnabled());
        EXPECT_FALSE(w().nextSampleButton->isEnabled());
        EXPECT_TRUE(w().resetAction->isEnabled());

        Modify();
        // A count edit, by contrast, clears NotModified and logs a Replace line naming the taxon.
        w().editMode.countBoxFocused(7);
        w().board.CountBox(7)->setText(QStringLiteral("4"));
        w().editMode.countBoxLeft(7);
        EXPECT_EQ(lastHistory(), "7 (Alnus): Replace 0 by 4");
        EXPECT_FALSE(st().NotModified);
        EXPECT_TRUE(w().nextSampleButton->isEnabled()); // the total became 4, in edit mode too
        w().resumeButton->click();
        EXPECT_TRUE(w().resetButton->isEnabled());
        EXPECT_TRUE(w().nextSampleButton->isEnabled());
        EXPECT_FALSE(w().nextSampleAction->isEnabled());
    }

    TEST_F(EditMode, DoubleClickOnAChangedBoxEndsEditMode)
    {
        Modify();
        w().board.CountBox(4)->setFocus(Qt::MouseFocusReason); // the double-click's first press
        ASSERT_EQ(w().focusWidget(), w().board.CountBox(4));
        // Double-clicking a box whose text has not changed keeps edit mode.
        w().editMode.countBoxDoubleClicked(4);
        EXPECT_TRUE(st().AmendMode); // unchanged: nothing happens
        w().board.CountBox(4)->setText(QStringLiteral("9"));
        // Once the text differs, the double-click ends edit mode. "---" is the name shown for
        // place 4, which has no name.
        w().editMode.countBoxDoubleClicked(4);
        EXPECT_FALSE(st().AmendMode);
        EXPECT_EQ(st().HistText[st().HistCount - 1], "4 (---): Replace 0 by 9");
        // The line before the newest is a different line, so the count edit was logged once, not
        // again by the end of edit mode.
        EXPECT_NE(st().HistText[st().HistCount - 2], "4 (---): Replace 0 by 9"); // logged once

        Modify();
        w().noteBox->setPlainText(QStringLiteral("peat"));
        // The note box ends edit mode the same way, and the note is stored for the current sample,
        // 1.
        w().editMode.noteBoxDoubleClicked();
        EXPECT_FALSE(st().AmendMode);
        EXPECT_EQ(st().Note[1], "peat");
    }

    TEST_F(EditMode, ValueBoxesShowThePlaceholderWhileEmpty)
    {
        Modify();
        st().NotModified = true;
        // Focusing an empty value box clears its "---" so the user types into an empty box.
        w().editMode.parameterBoxFocused(2);
        EXPECT_EQ(w().parameterBoxes[2]->text(), "");
        // Leaving it empty writes "---" back into the box and the table, and marks the sheet
        // modified.
        w().editMode.parameterBoxLeft(2);
        EXPECT_EQ(w().parameterBoxes[2]->text(), "---");
        EXPECT_EQ(st().ParVal[1][2], "---");
        EXPECT_FALSE(st().NotModified);
        // Typed values reach ParVal at once, with no focus loss needed.
        w().parameterBoxes[2]->setText(QStringLiteral("7.2"));
        EXPECT_EQ(st().ParVal[1][2], "7.2");
    }

    TEST_F(EditMode, RenamingAParameterFromTheCountingWindow)
    {
        Modify();
        // A label that already ends in ":" is left as it is; no second colon is added.
        w().editMode.parameterNameClicked(3); // already ends in ":"
        EXPECT_EQ(w().parameterNameLabels[3]->text(), "Additional info-3:");
        // Renaming opens the parameter-name window with the current name minus its colon, and
        // disables the counting window until it closes.
        w().editMode.onRenameParameterClicked(3);
        ParameterNameWindow& p = program->ParameterName();
        EXPECT_TRUE(p.isVisible());
        EXPECT_FALSE(w().isEnabled());
        EXPECT_EQ(p.oldNameLabel->text(), "Additional info-3");
        EXPECT_EQ(p.newNameBox->text(), "Additional info-3");
        EXPECT_EQ(p.Parameter(), 3);
        EXPECT_EQ(p.Caller(), ParameterNameCaller::CountingWindow);
        // The name box drops the double quote as it is typed, so "p\"H" becomes "pH".
        p.newNameBox->setText(QStringLiteral("p\"H"));
        EXPECT_EQ(p.newNameBox->text(), "pH");
        p.onOkClicked();
        EXPECT_FALSE(p.isVisible());
        EXPECT_TRUE(w().isEnabled());
        // OK shows the new name with a colon on the label, and ParHead row 4 keeps it without one.
        EXPECT_EQ(w().parameterNameLabels[3]->text(), "pH:");
        EXPECT_EQ(st().ParHead[4][3], "pH");

        w().editMode.onRenameParameterClicked(4);
        p.newNameBox->setText(QStringLiteral("Depth"));
        // Closing by the close box cancels: the label keeps its old name and the counting window
        // is enabled again.
        p.close(); // the close box cancels
        EXPECT_EQ(w().parameterNameLabels[4]->text(), "Additional info-4:");
        EXPECT_TRUE(w().isEnabled());
    }

    TEST_F(EditMode, RenamingAParameterFromTheNextSampleWindow)
    {
        NextSampleWindow& next = program->NextSample();
        next.show();
        // Called from the Next sample window, the same dialog records its caller and disables that
        // window instead.
        next.onRenameClicked(2);
        ParameterNameWindow& p = program->ParameterName();
        EXPECT_FALSE(next.isEnabled());
        EXPECT_EQ(p.Caller(), ParameterNameCaller::NextSample);
        EXPECT_EQ(p.newNameBox->text(), "Additional info-2");
        p.newNameBox->setText(QStringLiteral("Core"));
        p.onOkClicked();
        EXPECT_TRUE(next.isEnabled());
        EXPECT_EQ(next.parameterNameLabels[2]->text(), "Core:");
        EXPECT_EQ(st().ParName[2], "Additional info-2:"); // only when the sample is added
    }

    TEST_F(EditMode, MovingATaxonCarriesItsCountsInEverySample)
    {
        ThreeSamples();
        Modify();
        // Choosing a source marks its key number in bold and shows the pop-up, which is hidden so
        // the test can drive the actions directly.
        w().editMode.ChooseMoveSource(5);
        w().boardPopup->hide();
        EXPECT_TRUE(w().board.KeyNumberLabel(5)->font().bold());
        // Showing places for page index 1 switches to that tab and enables the actions of free
        // places only: 50 (named, never counted) but not 60.
        w().editMode.ShowMovePlaces(1);
        EXPECT_EQ(w().board.pageTabs->currentIndex(), 1);
        EXPECT_TRUE(w().moveToPage2Actions[50]->isEnabled());
        EXPECT_FALSE(w().moveToPage2Actions[60]->isEnabled()); // +2 and -2
        w().editMode.ShowMovePlaces(0);
        EXPECT_FALSE(w().moveToPage1Actions[5]->isEnabled()); // its own place
        // Moving 5 to 50 logs one "(Move)" line with the name and both places, empties place 5 and
        // highlights the new box.
        w().moveToPage2Actions[50]->trigger();
        EXPECT_EQ(lastHistory(), "(Move) Pinus: 5 to 50");
        EXPECT_EQ(w().board.NameBox(50)->text(), "Pinus");
        EXPECT_EQ(w().board.NameBox(5)->text(), "---");
        EXPECT_EQ(w().board.CountBox(5)->text(), "0");
        EXPECT_EQ(w().board.NameBox(50)->palette().color(QPalette::Base), QColor(255, 255, 135));
        EXPECT_FALSE(w().board.KeyNumberLabel(5)->font().bold());
        EXPECT_FALSE(st().NotModified);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(st().Counts[s][5], 0) << s;
        EXPECT_EQ(st().Counts[1][50], 3);
        EXPECT_EQ(st().Counts[3][50], 7);
        // Subtotal flags move too: place 50 gets "1" and place 5 is reset to "0".
        EXPECT_EQ(st().KeyTable[2][50], "1");
        EXPECT_EQ(st().KeyTable[2][5], "0");
        EXPECT_EQ(st().KeyTable[3][5], "0");
        EXPECT_EQ(st().KeyTable[4][5], "---");
        // Selector index 2 is sample 3, where place 50 must now show the carried 7.
        w().samples.sampleChosen(2); // sample 3
        EXPECT_EQ(w().board.CountBox(50)->text(), "7");
        EXPECT_EQ(w().board.CountBox(5)->text(), "0");
    }

    // A right press opens the Move pop-up and leaves the focus where it was; after the move no
    // box logs an edit that nobody made.
    TEST_F(EditMode, AMoveLeavesNoMisleadingHistoryLine)
    {
        ThreeSamples();
        // Selector index 0 shows sample 1, so the focused count box reads 3 before the move.
        w().samples.sampleChosen(0); // sample 1: Pinus counted 3
        Modify();
        w().board.CountBox(5)->setFocus(Qt::MouseFocusReason); // clicked before, as a user may
        ASSERT_EQ(w().focusWidget(), w().board.CountBox(5));
        // A right press on another box chooses it as source (7) without taking the focus from box
        // 5.
        test::MouseThroughWindow(w().board.NameBox(7), QEvent::MouseButtonPress, Qt::RightButton);
        EXPECT_EQ(w().editMode.MoveSource, 7);
        EXPECT_TRUE(w().boardPopup->isVisible());
        EXPECT_EQ(w().focusWidget(), w().board.CountBox(5)); // the press gave box 7 no focus
        w().boardPopup->hide();
        // A second right press replaces the source, so only the last press counts.
        test::MouseThroughWindow(w().board.CountBox(5), QEvent::MouseButtonPress, Qt::RightButton);
        EXPECT_EQ(w().editMode.MoveSource, 5);
        w().boardPopup->hide();
        ASSERT_EQ(w().focusWidget(), w().board.CountBox(5));
        w().moveToPage2Actions[50]->trigger();
        EXPECT_EQ(lastHistory(), "(Move) Pinus: 5 to 50");
        // Box 5 now reads 0, written by the move while it still has the focus.
        EXPECT_EQ(w().board.CountBox(5)->text(), "0");
        const int moved = st().HistCount;
        st().NotModified = true;
        // Box 5 loses the focus here. A false "Replace 3 by 0" would add a line and clear
        // NotModified; the checks prove neither happens.
        w().board.NameBox(8)->setFocus(Qt::MouseFocusReason); // box 5 loses the focus
        w().sampleNameBox->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(st().HistCount, moved);
        EXPECT_TRUE(st().NotModified);
        EXPECT_EQ(st().Counts[1][50], 3);
    }

    // A name typed into the box of the taxon being moved is logged before the move.
    TEST_F(EditMode, ANameTypedBeforeAMoveIsLoggedBeforeIt)
    {
        ThreeSamples();
        Modify();
        w().board.NameBox(5)->setFocus(Qt::MouseFocusReason);
        w().board.NameBox(5)->setText(QStringLiteral("Pinus sylvestris"));
        // The source is set directly so that TransferTaxa runs with the name box still focused and
        // unfinished.
        w().editMode.MoveSource = 5;
        w().editMode.TransferTaxa(50);
        const int n = st().HistCount;
        ASSERT_GE(n, 1);
        // The typed name is logged first, and the move line that follows uses that new name.
        EXPECT_EQ(st().HistText[n - 1], "5: Taxa name [Pinus sylvestris]");
        EXPECT_EQ(st().HistText[n], "(Move) Pinus sylvestris: 5 to 50");
        w().FocusBack();
        EXPECT_EQ(st().HistCount, n);
    }

    TEST_F(EditMode, RefusedMovesChangeNothing)
    {
        ThreeSamples();
        Modify();
        const int before = st().HistCount;
        w().editMode.MoveSource = 5;
        // Place 60 holds counts and place 5 is the source itself; both moves are refused without a
        // message line or a change to the tables.
        w().editMode.TransferTaxa(60); // +2 and -2: not free
        w().editMode.TransferTaxa(5); // its own place
        EXPECT_EQ(st().HistCount, before);
        EXPECT_EQ(st().KeyTable[4][5], "Pinus");
        EXPECT_EQ(st().Counts[1][5], 3);
        EXPECT_EQ(st().Counts[1][60], 2);
        EXPECT_EQ(st().KeyTable[4][60], "---");
    }

    TEST_F(EditMode, UndoAfterAMoveTakesBackTheStrokeAtTheNewPlace)
    {
        ThreeSamples();
        // The newest undo entry is seeded as sample 3, place 5, as if Pinus had just been counted
        // there.
        st().UndoStack[0][0] = 3;
        st().UndoStack[1][0] = 5;
        Modify();
        w().editMode.MoveSource = 5;
        w().editMode.TransferTaxa(50);
        w().resumeButton->click();
        // The undo follows the taxon to its new place: sample 3's place 50 goes from 7 to 6, and
        // place 5 stays 0.
        w().countingControls.Undo();
        EXPECT_EQ(st().Counts[3][50], 6);
        EXPECT_EQ(st().Counts[3][5], 0);
        EXPECT_EQ(lastHistory(), "(Undo) 50: Pinus");
    }

    TEST_F(EditMode, AQuoteTypedOrPastedNeverReachesTheTables)
    {
        Modify();
        QLineEdit* name = w().board.NameBox(4);
        name->setFocus(Qt::MouseFocusReason);
        name->setText(QStringLiteral("Betula"));
        name->setCursorPosition(3);
        // A real quote key press in the middle of the text is refused before insertion, so the
        // cursor stays at 3 and a caution box appears.
        QKeyEvent quote(
            QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, 48, 0, 0, QStringLiteral("\""));
        QApplication::sendEvent(name, &quote);
        EXPECT_EQ(st().KeyTable[4][4], "Betula");
        EXPECT_EQ(name->cursorPosition(), 3);
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, "Caution!");
        // The accented letter typed next lands at position 3, proving the cursor and the table
        // both survived the refused quote.
        QKeyEvent eacute(QEvent::KeyPress, Qt::Key_Eacute, {}, 11, 0, 0, QString(QChar(0xe9)));
        QApplication::sendEvent(name, &eacute);
        EXPECT_EQ(st().KeyTable[4][4], QString::fromUtf8("Bet\xc3\xa9ula"));

        // The clipboard text holds a quote and a tab; pasting into the parameter box drops both,
        // giving "abc".
        QApplication::clipboard()->setText(QStringLiteral("a\"b\tc"));
        w().parameterBoxes[1]->setFocus(Qt::MouseFocusReason);
        w().parameterBoxes[1]->paste();
        EXPECT_EQ(st().ParVal[1][1], "abc");
        w().noteBox->setFocus(Qt::MouseFocusReason);
        w().noteBox->paste();
        EXPECT_FALSE(st().Note[1].contains(u'"'));
        // Three caution boxes: one for the typed quote and one for each pasted text that held a
        // quote.
        EXPECT_EQ(platform.boxes.size(), 3);
    }

    TEST_F(EditMode, EditsReachTheSavedFile)
    {
        Modify();
        // Every kind of edit is made in one session before a single save: name, count, note, value
        // and parameter name.
        w().board.NameBox(1)->setText(QStringLiteral("Quercus"));
        w().board.CountBox(2)->setText(QStringLiteral("6"));
        w().noteBox->setPlainText(QStringLiteral("silty peat"));
        w().parameterBoxes[1]->setText(QStringLiteral("7.2"));
        w().editMode.onRenameParameterClicked(3);
        program->ParameterName().newNameBox->setText(QStringLiteral("pH"));
        program->ParameterName().onOkClicked();
        w().resumeButton->click();
        const QString path = folder.path() + QStringLiteral("/site.csv");
        platform.queueSaveFile(path);
        w().fileCommands.onSave(SheetFileCommands::Via::Menu);
        const auto rows = test::Records(test::FileBytes(path));
        // Records are searched rather than indexed, since only their presence somewhere in the
        // file is checked.
        ASSERT_GT(rows.size(), 145u);
        bool name = false, count = false, note = false, value = false, pH = false;
        for (const QStringList& r : rows) {
            name = name || r.contains(QStringLiteral("Quercus"));
            // A count record carries the place in column 0 and the count in column 4.
            count = count || (r.value(0) == "2" && r.value(4) == "6");
            note = note || r.contains(QStringLiteral("silty peat"));
            // Parameter records carry the name in column 3 and the value in column 4; parameter 1
            // keeps its default name.
            value = value || (r.value(3) == "Additional info-1" && r.value(4) == "7.2");
            pH = pH || r.value(3) == "pH";
        }
        EXPECT_TRUE(name);
        EXPECT_TRUE(count);
        EXPECT_TRUE(note);
        EXPECT_TRUE(value);
        EXPECT_TRUE(pH);
    }

    // A template from nothing: names typed in edit mode, File > "Create template", the template
    // opened again asks for the first sample's name.
    TEST_F(EditMode, ATemplateBuiltFromNothing)
    {
        Modify();
        // Every key on the first page gets a name, so the template written below has no "---"
        // names there.
        for (int k = 1; k <= kPageKeys; ++k)
            w().board.NameBox(k)->setText(QStringLiteral("Taxon %1").arg(k));
        w().resumeButton->click();
        const QString path = folder.path() + QStringLiteral("/template.csv");
        platform.queueSaveFile(path);
        w().templateAction->trigger();
        const auto rows = test::Records(test::FileBytes(path));
        ASSERT_GT(rows.size(), 46u);
        // Template records use the same place + 1 offset: rows[2] is place 1 and rows[46] is place
        // 45.
        EXPECT_EQ(rows[2].value(3), "Taxon 1");
        EXPECT_EQ(rows[46].value(3), "Taxon 45");
        platform.queueAnswer(MsgAnswer::Yes); // abort the data shown
        platform.queueOpenFile(path);
        // Opening a template shows the first-sample window to ask for a name, and loads the
        // template's names into KeyTable.
        w().fileCommands.onOpen();
        ASSERT_NE(program->FirstSampleIfLoaded(), nullptr);
        EXPECT_TRUE(program->FirstSampleIfLoaded()->isVisible());
        EXPECT_EQ(st().KeyTable[4][45], "Taxon 45");
    }

} // namespace
} // namespace bf
