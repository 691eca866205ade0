// The key settings window: binding keys by pressing them, the place map, handedness, and OK and
// Cancel with the key settings file and the counting window.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/KeyBoxes.h"
#include "datasheet/KeyCapture.h"
#include "datasheet/KeySettings.h"
#include "dialogs/KeySettingsWindow.h"
#include "dialogs/PadPlaces.h"
#include "dialogs/RecognitionWindow.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // Fixture that starts a Program on a scripted platform with the key settings file read
    // successfully, then drives the key settings window and the counting window through their real
    // widgets.
    class KeySettingsWindowTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            // A fixed clock and screen size keep timestamps and window layout the same on every
            // run.
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
            platform.setScreenSize(QSize(1600, 1000));
            // The file as it was before any test changed it; later checks compare against it to
            // show that a refused, failed or cancelled OK left the file untouched.
            shipped = folder.read(QStringLiteral("References/KeySetting.csv"));
            program = std::make_unique<Program>(platform);
            program->Start();
            // Each test starts from the map read out of the file rather than from the built-in
            // map.
            ASSERT_TRUE(st().KeySettingOK);
        }

        SheetState& st() { return program->st; }
        CountingWindow& main() { return program->Counting(); }
        QByteArray file() { return folder.read(QStringLiteral("References/KeySetting.csv")); }
        // Record r is line r of the file with its last byte removed by chopped(1); value(r) gives
        // an empty array for a line the file does not have.
        QByteArray record(int r) { return file().split('\n').value(r).chopped(1); }

        KeySettingsWindow& open()
        {
            // Opening through the menu action takes the same path a user's menu choice takes.
            main().keySettingsAction->trigger();
            KeySettingsWindow* w = program->KeySettingsIfLoaded();
            EXPECT_NE(w, nullptr);
            EXPECT_TRUE(test::ActivateWindow(w));
            return *w;
        }

        // A key pressed and released in a box that has the focus, as the window system sends it.
        void press(QWidget* box, int key, Qt::KeyboardModifiers mods = {})
        {
            // A down and an up event, so handlers that act on release see the whole stroke.
            test::SendKey(box, true, key, mods);
            test::SendKey(box, false, key, mods);
        }
        void focus(QWidget* box)
        {
            // MouseFocusReason together with processEvents lets the focus-in handlers run as they
            // would after a click.
            box->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
        // Counts of the shown sample after a stroke of `key` in the counting window.
        void stroke(int key)
        {
            ASSERT_TRUE(test::ActivateWindow(&main()));
            // FocusBack and the fallback to focusSinkBox make sure the key reaches whichever
            // widget the counting window routes strokes through.
            main().FocusBack();
            QWidget* target = main().focusWidget() ? main().focusWidget() : main().focusSinkBox;
            test::SendKey(target, true, key);
            test::SendKey(target, false, key);
            // Ends the repeat lock at once instead of waiting for its timer, so the next stroke in
            // the same test is taken.
            if (main().keys.repeatLockTimer.isActive())
                main().keys.repeatLockEnded();
        }
        // Count for key k in the currently shown sample.
        int count(int k) { return st().Counts[st().CurSample][k]; }

        QByteArray shipped;
    };

    TEST_F(KeySettingsWindowTest, TheMenuOpensTheWindowOverTheDisabledCountingWindow)
    {
        KeySettingsWindow& w = open();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), "Key settings");
        // No parent makes it a top-level window, and the counting window stays disabled while it
        // is open.
        EXPECT_EQ(w.parentWidget(), nullptr);
        EXPECT_FALSE(main().isEnabled());
        EXPECT_EQ(w.pageTabs->count(), 3);
        EXPECT_EQ(w.pageTabs->tabText(2), "Key number");
        EXPECT_EQ(w.pageTabs->currentIndex(), 0);
        // The page index starts at 0, and the "Default" button is hidden until page 2 is shown.
        EXPECT_FALSE(w.defaultButton->isVisible()); // "Default" only on the "Key number" page
        w.pageTabs->setCurrentIndex(2);
        EXPECT_TRUE(w.defaultButton->isVisible());
        EXPECT_EQ(w.labelBoxes[2]->text(), "w");
        EXPECT_EQ(w.codeBoxes[2]->text(), "87");
        EXPECT_EQ(w.functionalKeyBoxes[0]->text(), "[Shift]");
        // Rows 46 to 51 are the functional keys; row 51 has code 17 and shows "n/a" for its place,
        // because functional keys take no place on the board.
        EXPECT_EQ(w.codeBoxes[51]->text(), "17");
        EXPECT_EQ(w.placeBoxes[51]->text(), "n/a");
        EXPECT_FALSE(w.codeBoxes[2]->isEnabled());
        // The label box of key 1 sits at the top left of a rectangle given in twips and converted
        // to pixels by PxRect.
        EXPECT_EQ(w.labelBoxes[1]->pos(), PxRect(840, 1200, 480, 330).topLeft());
    }

    // Bound by pressing it, p counts taxon 2 at once; w, which counted it before, counts nothing.
    TEST_F(KeySettingsWindowTest, ABoundKeyCountsAtOnceAndTheOldKeyNoMore)
    {
        KeySettingsWindow& w = open();
        focus(w.labelBoxes[2]);
        // A press in the focused label box puts the key's name in the label box and its code in
        // the code box: P gives "p" and 80.
        press(w.labelBoxes[2], Qt::Key_P);
        EXPECT_EQ(w.labelBoxes[2]->text(), "p");
        EXPECT_EQ(w.codeBoxes[2]->text(), "80");
        w.okButton->click();
        // Each record holds the label, code and place, in quotes and separated by commas; row 2
        // keeps its place 2.
        EXPECT_EQ(record(2), "\"p\",\"80\",\"2\"");
        EXPECT_EQ(platform.sounds.count(st().SndSave), 1);
        // Passes whether the window was unloaded or only hidden after OK.
        EXPECT_EQ(program->KeySettingsIfLoaded() == nullptr || !w.isVisible(), true);
        EXPECT_TRUE(main().isEnabled());
        stroke(Qt::Key_P);
        EXPECT_EQ(count(2), 1);
        stroke(Qt::Key_W);
        EXPECT_EQ(count(2), 1);
        // Every taxon from 1 to kTaxa is checked, so the two strokes together counted only taxon
        // 2, once.
        for (int k = 1; k <= kTaxa; ++k)
            EXPECT_EQ(count(k), k == 2 ? 1 : 0) << k;
    }

    TEST_F(KeySettingsWindowTest, AValidOkEndsTheBuiltInKeyMap)
    {
        // Emptying field 1 (the code) of row 46 makes the file unreadable, so the restarted
        // program falls back to the built-in map and KeySettingOK is false.
        folder.setKeyField(46, 1, QString()); // the file cannot be read: built-in map
        program = std::make_unique<Program>(platform);
        program->Start();
        ASSERT_FALSE(st().KeySettingOK);
        KeySettingsWindow& w = open();
        // Rows 46 and 48 both get 16 because the first functional box sets both of these codes
        // (see the Up test below), so sharing a code there is allowed.
        w.codeBoxes[46]->setText(QStringLiteral("16"));
        w.codeBoxes[48]->setText(QStringLiteral("16"));
        w.labelBoxes[2]->setText(QStringLiteral("p"));
        w.codeBoxes[2]->setText(QStringLiteral("80"));
        w.okButton->click();
        EXPECT_TRUE(st().KeySettingOK);
        // Shift1Key is taken from the code of row 46.
        EXPECT_EQ(st().Shift1Key, 16);
        stroke(Qt::Key_P);
        EXPECT_EQ(count(2), 1);
        // Because the new map replaced the built-in one, W no longer counts taxon 2 and the count
        // stays at 1.
        stroke(Qt::Key_W); // counted taxon 2 through the built-in map before
        EXPECT_EQ(count(2), 1);
    }

    TEST_F(KeySettingsWindowTest, TheSaveKeysCodeOnACounterKeyIsRefusedAndTheFileStays)
    {
        KeySettingsWindow& w = open();
        focus(w.labelBoxes[2]);
        // Enter gives code 13, the code that row 50 (Save) already holds.
        press(w.labelBoxes[2], Qt::Key_Return); // Enter is the Save key
        EXPECT_EQ(w.labelBoxes[2]->text(), "[Enter]");
        EXPECT_EQ(w.codeBoxes[2]->text(), "13");
        // Cleared so the size check below counts only the message boxes shown by this OK.
        platform.boxes.clear();
        w.okButton->click();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text, kSameFunctional);
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::Exclamation);
        // A clash with a functional key's code shows the Code page, and both row 50 and row 2 are
        // marked red.
        EXPECT_EQ(w.pageTabs->currentIndex(), int(KeyPage::Code));
        EXPECT_EQ(w.codeBoxes[50]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(w.codeBoxes[2]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(file(), shipped);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(main().isEnabled());
        // KeyRow row 1 holds the codes; the refused OK left key 2's code at 87.
        EXPECT_EQ(st().KeyRow[1][2], "87");
    }

    TEST_F(KeySettingsWindowTest, DuplicatesShowTheirPageAndRedBoxes)
    {
        // Each case names the page expected after OK and, through a pointer to a member, the array
        // of boxes whose entries first and second should turn red.
        struct Case {
            int page;
            std::function<void(KeySettingsWindow&)> change;
            QString message;
            std::array<QLineEdit*, kMapBoxes> KeySettingsWindow::*boxes;
            int first, second;
        } cases[] = {
            { 0, [](KeySettingsWindow& w) { w.labelBoxes[9]->setText("q"); }, kSameKeyCode,
                &KeySettingsWindow::labelBoxes, 9, 1 },
            { 2, [](KeySettingsWindow& w) { w.placeBoxes[4]->setText("2"); }, kSamePlace,
                &KeySettingsWindow::placeBoxes, 4, 2 },
        };
        for (const Case& c : cases) {
            // The window is reopened for each case because Cancel at the end of the loop closes
            // it.
            KeySettingsWindow& w = open();
            c.change(w);
            platform.boxes.clear();
            w.okButton->click();
            ASSERT_EQ(platform.boxes.size(), 1);
            EXPECT_EQ(platform.lastBox().text, c.message);
            EXPECT_EQ(w.pageTabs->currentIndex(), c.page);
            // w.*c.boxes picks labelBoxes or placeBoxes from the case, so one body checks both
            // kinds of boxes.
            EXPECT_EQ((w.*c.boxes)[c.first]->palette().color(QPalette::Text), QColor(Qt::red));
            EXPECT_EQ((w.*c.boxes)[c.second]->palette().color(QPalette::Text), QColor(Qt::red));
            // A red mark ends as soon as a box of its kind gets the focus.
            focus((w.*c.boxes)[c.first]);
            // Focusing the first red box clears the mark on the second one too, since the clearing
            // covers every box of that kind.
            EXPECT_EQ((w.*c.boxes)[c.second]->palette().color(QPalette::Text), QColor(Qt::black));
            w.cancelButton->click();
            QApplication::processEvents();
        }
        // Neither refused OK nor either Cancel wrote the file.
        EXPECT_EQ(file(), shipped);
    }

    TEST_F(KeySettingsWindowTest, FunctionalNamesAlikeAreRefusedOnTheKeyCodePage)
    {
        KeySettingsWindow& w = open();
        // Functional box 3 given the name already in functional box 0.
        w.functionalKeyBoxes[3]->setText(QStringLiteral("[Shift]"));
        w.okButton->click();
        EXPECT_EQ(platform.lastBox().text, kSameFunctional);
        EXPECT_EQ(w.pageTabs->currentIndex(), int(KeyPage::Code));
        EXPECT_EQ(w.functionalKeyBoxes[3]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(w.functionalKeyBoxes[0]->palette().color(QPalette::Text), QColor(Qt::red));
    }

    TEST_F(KeySettingsWindowTest, PlaceBoxesTakeWholeNumbersFrom1To45)
    {
        KeySettingsWindow& w = open();
        w.pageTabs->setCurrentIndex(2);
        // Each entry is out of range (46, 0) or not a whole number (x, 2.5).
        for (const char* typed : { "46", "0", "x", "2.5" }) {
            focus(w.placeBoxes[7]);
            // Every focus-in empties the place box, which is why the text starts out as "" on each
            // pass.
            EXPECT_EQ(w.placeBoxes[7]->text(), "");
            w.placeBoxes[7]->setText(QLatin1String(typed));
            platform.boxes.clear();
            // Moving the focus to OK leaves the place box, and leaving it runs the range check.
            focus(w.okButton);
            ASSERT_EQ(platform.boxes.size(), 1) << typed;
            EXPECT_EQ(platform.lastBox().text, "Counte key index must be between 1 and 45.");
            EXPECT_EQ(platform.lastBox().title, "Error");
            // After the message the box shows again the place it had before, 7.
            EXPECT_EQ(w.placeBoxes[7]->text(), "7") << typed;
        }
        // An accepted number moves that counter key's label and code to the place; while two
        // places show one key, the later place has it.
        focus(w.placeBoxes[8]);
        // Placing key 7 at place 8: key 7's label moves to place 8's position, while key 8's label
        // stays there as well until it gets a place of its own.
        w.placeBoxes[8]->setText(QStringLiteral("7"));
        focus(w.okButton);
        EXPECT_EQ(w.labelBoxes[7]->pos(), w.placeBoxes[8]->pos());
        EXPECT_EQ(w.labelBoxes[8]->pos(), w.placeBoxes[8]->pos()); // displaced, left where it was
        focus(w.placeBoxes[7]);
        // Placing key 8 at place 7 completes the swap: key 8 now shows at place 7 and key 7 at
        // place 8.
        w.placeBoxes[7]->setText(QStringLiteral("8"));
        focus(w.okButton);
        EXPECT_EQ(w.labelBoxes[8]->pos(), w.placeBoxes[7]->pos());
        EXPECT_EQ(w.codeBoxes[8]->pos(), w.placeBoxes[7]->pos());
        EXPECT_EQ(w.labelBoxes[7]->pos(), w.placeBoxes[8]->pos());
        w.okButton->click();
        // KeyRow row 2 holds one entry for each place, so place 7 now holds "8".
        EXPECT_EQ(program->st.KeyRow[2][7], "8");
        // After OK the counting window lays out key 8's name box at the position of place 7.
        EXPECT_EQ(main().board.NameBox(8)->pos(), QPoint(Px(st().BoxLeft[7]), Px(st().BoxTop[7])));
    }

    // Around a message box the focus moves in two steps: the place box left runs its check and
    // shows the message, the message box takes the keyboard, and the place box clicked gets the
    // focus only as the window is active again. That focus-in is a visit like any other: the box
    // is emptied, and checked when it is left.
    TEST_F(KeySettingsWindowTest, APlaceBoxReachedAroundAMessageBoxIsEmptiedAndChecked)
    {
        const struct {
            // typed holds up to two digits for place box 4, with Key_unknown padding the one-digit
            // case; after and messages give the expected text and the expected number of message
            // boxes.
            Qt::Key typed[2];
            const char* after; // place box 4 once left
            int messages; // the one about place 3, and one about place 4
        } cases[] = { { { Qt::Key_7, Qt::Key_unknown }, "7", 1 },
            { { Qt::Key_4, Qt::Key_1 }, "41", 1 }, { { Qt::Key_9, Qt::Key_9 }, "4", 2 } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.after);
            KeySettingsWindow& w = open();
            w.pageTabs->setCurrentIndex(2);
            focus(w.placeBoxes[3]);
            // 46 is out of range, so leaving place 3 will show a message.
            w.placeBoxes[3]->setText(QStringLiteral("46"));
            QWidget message; // stands for the message box while it shows
            message.resize(200, 80);
            // While the message shows, another window becomes active, and this takes the keyboard
            // away from the key settings window.
            platform.onBox = [&](const ScriptedPlatform::Box&) {
                ASSERT_TRUE(test::ActivateWindow(&message));
            };
            platform.boxes.clear();
            // Setting the focus leaves place 3 first; its check shows the message, and that
            // message takes the focus before place 4 can get it.
            w.placeBoxes[4]->setFocus(Qt::MouseFocusReason); // the click on place 4
            platform.onBox = nullptr;
            ASSERT_EQ(platform.boxes.size(), 1);
            // Place 3 went back to 3 after the refused 46.
            EXPECT_EQ(w.placeBoxes[3]->text(), "3");
            message.hide();
            ASSERT_TRUE(test::ActivateWindow(&w));
            // Place 4 gets the focus only after the window is active again, and that focus-in
            // still empties it.
            ASSERT_EQ(w.focusWidget(), w.placeBoxes[4]);
            EXPECT_EQ(w.placeBoxes[4]->text(), "");
            for (Qt::Key key : c.typed) {
                if (key == Qt::Key_unknown)
                    continue;
                // Qt's digit key codes equal the ASCII codes of the digits, so QChar(key) gives
                // the typed character.
                QKeyEvent digit(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
                QApplication::sendEvent(w.placeBoxes[4], &digit);
            }
            focus(w.okButton);
            // "7" and "41" are kept as they are; "99" is out of range, so a second message follows
            // and the box goes back to 4.
            EXPECT_EQ(w.placeBoxes[4]->text(), QLatin1String(c.after));
            EXPECT_EQ(platform.boxes.size(), c.messages);
            w.cancelButton->click();
            QApplication::processEvents();
        }
    }

    // A click on a page tab, as the window system hands it to the window.
    void ClickTab(KeySettingsWindow& w, int page)
    {
        // The time rises by 1000 ms with each call, so two clicks never fall inside the
        // double-click interval.
        static int time = 1000;
        time += 1000; // no two clicks make a double-click
        QTabBar* bar = w.pageTabs->tabBar();
        // Centre of the tab, mapped into window coordinates because the event is delivered to the
        // window handle.
        const QPointF at = bar->mapTo(&w, QPointF(bar->tabRect(page).center()));
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            const bool press = type == QEvent::MouseButtonPress;
            // Going through qt_handleMouseEvent sends the press and release through the window
            // system path, so focus changes as they would for a real click, unlike
            // setCurrentIndex.
            qt_handleMouseEvent(w.windowHandle(), at, w.mapToGlobal(at),
                press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type, Qt::NoModifier,
                press ? time : time + 50);
        }
        QApplication::processEvents();
        // Stops the test if the click did not bring up the page.
        ASSERT_EQ(w.pageTabs->currentIndex(), page);
    }

    // A box left by showing another page is not visited again when its page is shown again:
    // it keeps what it showed, and the next key pressed goes into no box.
    TEST_F(KeySettingsWindowTest, ShowingAPageAgainIsNoVisitOfTheBoxLeftOnIt)
    {
        const struct {
            const char* typed; // into place 3
            const char* after; // place 3 once its page is shown again
            int messages;
        } places[] = { { "5", "5", 0 }, { "46", "3", 1 } };
        for (const auto& c : places) {
            SCOPED_TRACE(c.typed);
            KeySettingsWindow& w = open();
            ClickTab(w, int(KeyPage::Number));
            focus(w.placeBoxes[3]);
            for (const char* d = c.typed; *d; ++d) {
                // Qt::Key_0 plus the digit's value gives the key code of that digit.
                QKeyEvent digit(QEvent::KeyPress, Qt::Key_0 + (*d - '0'), Qt::NoModifier,
                    QString(QLatin1Char(*d)));
                QApplication::sendEvent(w.placeBoxes[3], &digit);
            }
            platform.boxes.clear();
            // Going to the Definition page and back leaves place box 3; the check runs only on
            // that leaving.
            ClickTab(w, int(KeyPage::Definition));
            ClickTab(w, int(KeyPage::Number));
            EXPECT_EQ(platform.boxes.size(), c.messages);
            EXPECT_EQ(w.placeBoxes[3]->text(), QLatin1String(c.after));
            // Coming back to the page does not give the focus back to the box, so the 7 sent next
            // has no place box to land in.
            EXPECT_FALSE(w.placeBoxes[3]->hasFocus());
            // With no focused widget, the key is sent to the window itself.
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
            QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(focused, &digit);
            EXPECT_EQ(w.placeBoxes[3]->text(), QLatin1String(c.after));
            focus(w.okButton);
            // Focusing OK runs no second check, since the box was not visited again.
            EXPECT_EQ(w.placeBoxes[3]->text(), QLatin1String(c.after));
            EXPECT_EQ(platform.boxes.size(), c.messages);
            w.cancelButton->click();
            QApplication::processEvents();
        }
        // A label box left the same way binds no key pressed after its page is back.
        KeySettingsWindow& w = open();
        focus(w.labelBoxes[2]);
        // Binds P to key 2 before the box is left by changing the page.
        press(w.labelBoxes[2], Qt::Key_P);
        ClickTab(w, int(KeyPage::Code));
        ClickTab(w, int(KeyPage::Definition));
        EXPECT_EQ(w.labelBoxes[2]->text(), "p");
        EXPECT_FALSE(w.labelBoxes[2]->hasFocus());
        // K goes to whatever has the focus after the page returns, and label box 2 keeps "p" and
        // code 80.
        press(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_K);
        EXPECT_EQ(w.labelBoxes[2]->text(), "p");
        EXPECT_EQ(w.codeBoxes[2]->text(), "80");
        // A box visited again after that is emptied as any visit empties it.
        focus(w.labelBoxes[2]);
        // A real focus-in empties the label box, and the next key binds again.
        EXPECT_EQ(w.labelBoxes[2]->text(), "");
        press(w.labelBoxes[2], Qt::Key_K);
        EXPECT_EQ(w.labelBoxes[2]->text(), "k");
    }

    // Another window taking the focus and giving it back is no visit either: a place box keeps
    // what was typed, and the typing goes on where it stopped.
    TEST_F(KeySettingsWindowTest, APlaceBoxKeepsItsTypingWhileAnotherWindowHasTheFocus)
    {
        KeySettingsWindow& w = open();
        w.pageTabs->setCurrentIndex(int(KeyPage::Number));
        focus(w.placeBoxes[3]);
        // Digits are sent to whatever widget has the focus at that moment, so the test also shows
        // where the focus went back to.
        auto type = [&](Qt::Key key, const char* text) {
            QKeyEvent digit(QEvent::KeyPress, key, Qt::NoModifier, QLatin1String(text));
            QApplication::sendEvent(QApplication::focusWidget(), &digit);
        };
        type(Qt::Key_1, "1");
        QWidget other;
        other.resize(200, 80);
        // Another window takes the focus; the place box is not left in the sense that runs the
        // check, and it keeps "1".
        ASSERT_TRUE(test::ActivateWindow(&other));
        EXPECT_EQ(w.placeBoxes[3]->text(), "1");
        other.hide();
        ASSERT_TRUE(test::ActivateWindow(&w));
        // Activating the window again returns the focus to place box 3 without emptying it.
        ASSERT_EQ(QApplication::focusWidget(), w.placeBoxes[3]);
        type(Qt::Key_2, "2");
        // The typing carries on from where it stopped.
        EXPECT_EQ(w.placeBoxes[3]->text(), "12");
        platform.boxes.clear();
        focus(w.okButton);
        EXPECT_EQ(w.placeBoxes[3]->text(), "12");
        // 12 is a valid place, so leaving the box shows no message.
        EXPECT_TRUE(platform.boxes.isEmpty());
    }

    // Clearing the red marks leaves the fixed boxes ("Shift-1" to "Save") looking disabled.
    TEST_F(KeySettingsWindowTest, FixedBoxesKeepTheirDisabledLookWhenALabelBoxGetsTheFocus)
    {
        KeySettingsWindow& w = open();
        // Colour of disabled text taken from row 46 and colour of active text from row 1; the
        // assert makes sure the two colours can be told apart.
        const QColor disabled
            = w.labelBoxes[46]->palette().color(QPalette::Disabled, QPalette::Text);
        const QColor enabled = w.labelBoxes[1]->palette().color(QPalette::Active, QPalette::Text);
        ASSERT_NE(disabled, enabled);
        // Focusing a label box clears the red marks, which repaints the palettes of the label
        // boxes.
        focus(w.labelBoxes[2]);
        // Rows 46 to 51 stay disabled, and their label and code boxes keep the disabled text
        // colour.
        for (int r = 46; r <= 51; ++r) {
            EXPECT_FALSE(w.labelBoxes[r]->isEnabled()) << r;
            EXPECT_EQ(
                w.labelBoxes[r]->palette().color(QPalette::Disabled, QPalette::Text), disabled)
                << r;
            EXPECT_EQ(w.codeBoxes[r]->palette().color(QPalette::Disabled, QPalette::Text), disabled)
                << r;
        }
    }

    TEST_F(KeySettingsWindowTest, CancelAndTheCloseBoxUndoDefaultAndEveryChange)
    {
        // Field 2 is the place: key 1 and key 2 swap places in the file before the restart.
        folder.setKeyField(1, 2, QStringLiteral("2"));
        folder.setKeyField(2, 2, QStringLiteral("1"));
        program = std::make_unique<Program>(platform);
        program->Start();
        const QByteArray before = file();
        // The first pass leaves by Cancel and the second by the close box; both must undo the
        // changes in the same way.
        for (int way = 0; way < 2; ++way) {
            KeySettingsWindow& w = open();
            w.pageTabs->setCurrentIndex(2);
            // KeyRow changes at once, so undoing it takes more than leaving the file unwritten.
            w.defaultButton->click(); // "Default" writes the identity map into KeyRow at once
            EXPECT_EQ(st().KeyRow[2][1], "1");
            w.labelBoxes[3]->setText(QStringLiteral("p"));
            if (way == 0)
                w.cancelButton->click();
            else
                w.close();
            QApplication::processEvents();
            // Both ways restore place 1 to "2" and label 3 to "e", enable the counting window,
            // leave the file as it was and unload the window.
            EXPECT_EQ(st().KeyRow[2][1], "2") << way;
            EXPECT_EQ(st().KeyRow[0][3], "e") << way;
            EXPECT_TRUE(main().isEnabled());
            EXPECT_EQ(file(), before);
            EXPECT_EQ(program->KeySettingsIfLoaded(), nullptr);
        }
        // The counting window is laid out by the restored map: key 2 at place 1.
        EXPECT_EQ(main().board.NameBox(2)->pos(), QPoint(Px(st().BoxLeft[1]), Px(st().BoxTop[1])));
    }

    TEST_F(KeySettingsWindowTest, AFailedWriteNamesTheFileAndKeepsTheSettings)
    {
        KeySettingsWindow& w = open();
        w.labelBoxes[2]->setText(QStringLiteral("p"));
        w.codeBoxes[2]->setText(QStringLiteral("80"));
        platform.boxes.clear();
        // A file size limit of 100 makes the write fail with "File too large" while OK runs; the
        // limit is lifted once the lambda returns.
        test::WithFileSizeLimit(100, [&] { w.okButton->click(); });
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, "Error");
        // The message is the fixed sentence, then the file path and the error.
        EXPECT_EQ(platform.lastBox().text,
            "The file could not be written.\n" + folder.keySettings() + ": File too large");
        EXPECT_EQ(file(), shipped);
        // A failed write leaves both the file and KeyRow unchanged, and the window stays open for
        // another try.
        EXPECT_EQ(st().KeyRow[1][2], "87");
        EXPECT_TRUE(w.isVisible());
        stroke(Qt::Key_W); // the counting window is disabled: nothing counts
        // Without the size limit the same OK writes the record.
        w.okButton->click(); // a second try succeeds
        EXPECT_EQ(record(2), "\"p\",\"80\",\"2\"");
    }

    TEST_F(KeySettingsWindowTest, FunctionalKeysBindTheirCodesAndGiveThemBackWithTheirNames)
    {
        KeySettingsWindow& w = open();
        focus(w.functionalKeyBoxes[0]);
        // The first functional box sets rows 46 and 48 together, so Up puts 38 in both.
        press(w.functionalKeyBoxes[0], Qt::Key_Up);
        EXPECT_EQ(w.functionalKeyBoxes[0]->text(), "[Up]");
        EXPECT_EQ(w.codeBoxes[46]->text(), "38");
        EXPECT_EQ(w.codeBoxes[48]->text(), "38");
        focus(w.functionalKeyBoxes[1]);
        // The second functional box sets rows 47 and 51 together.
        press(w.functionalKeyBoxes[1], Qt::Key_Down);
        EXPECT_EQ(w.codeBoxes[47]->text(), "40");
        EXPECT_EQ(w.codeBoxes[51]->text(), "40");
        // Alt has no name: the box and its code come back as they were.
        focus(w.functionalKeyBoxes[2]);
        // Alt puts its code 18 into row 49 while the box has the focus, but it has no name.
        press(w.functionalKeyBoxes[2], Qt::Key_Alt);
        EXPECT_EQ(w.codeBoxes[49]->text(), "18");
        // Leaving the box restores "[BkSp]" and code 8, because a key without a name is not kept.
        focus(w.okButton);
        EXPECT_EQ(w.functionalKeyBoxes[2]->text(), "[BkSp]");
        EXPECT_EQ(w.codeBoxes[49]->text(), "8");
        w.okButton->click();
        EXPECT_EQ(record(46), "\"[Up]\",\"38\",\"46\"");
        EXPECT_EQ(record(48), "\"[Up]\",\"38\",\"48\"");
        EXPECT_EQ(record(47), "\"[Down]\",\"40\",\"47\"");
        // Shift1Key and Shift2Key are taken from the codes of rows 46 and 47.
        EXPECT_EQ(st().Shift1Key, 38);
        EXPECT_EQ(st().Shift2Key, 40);
    }

    TEST_F(KeySettingsWindowTest, TheF1PresetBindsNineCounterKeysAndKeepsTheirLabels)
    {
        KeySettingsWindow& w = open();
        focus(w.functionalKeyBoxes[4]);
        // Pressing F2 in functional box 4 sets codes for nine counter keys at once.
        press(w.functionalKeyBoxes[4], Qt::Key_F2);
        // The nine keys get the codes in order: key 28 gets 113, key 29 gets 114, and so on until
        // key 42 gets 121.
        const int keys[9] = { 28, 29, 30, 34, 35, 36, 40, 41, 42 };
        for (int n = 0; n < 9; ++n)
            EXPECT_EQ(w.codeBoxes[keys[n]]->text(), QString::number(113 + n)) << keys[n];
        // The labels of those counter keys are kept rather than renamed after the new codes.
        EXPECT_EQ(w.labelBoxes[28]->text(), "[F1]");
        focus(w.okButton);
        // Once left, the functional box names the key that was pressed.
        EXPECT_EQ(w.functionalKeyBoxes[4]->text(), "[F2]");
    }

    TEST_F(KeySettingsWindowTest, CaptureBoxesTakeTabEnterEscAndBackspace)
    {
        KeySettingsWindow& w = open();
        const struct {
            Qt::Key key;
            const char* label;
            const char* code;
        } keys[] = { { Qt::Key_Escape, "[Esc]", "27" }, { Qt::Key_Backspace, "[BkSp]", "8" },
            { Qt::Key_Delete, "[Delete]", "46" }, { Qt::Key_F5, "[F5]", "116" } };
        // Esc, Backspace, Delete and F5 are each bound as keys; none of them closes the window,
        // edits the text or moves the focus.
        for (const auto& k : keys) {
            focus(w.labelBoxes[5]);
            press(w.labelBoxes[5], k.key);
            EXPECT_EQ(w.labelBoxes[5]->text(), QLatin1String(k.label));
            EXPECT_EQ(w.codeBoxes[5]->text(), QLatin1String(k.code));
            EXPECT_TRUE(w.labelBoxes[5]->hasFocus()) << k.label;
        }
        focus(w.labelBoxes[5]);
        // Tab is bound to code 9 instead of moving the focus, and the window stays open.
        press(w.labelBoxes[5], Qt::Key_Tab);
        EXPECT_TRUE(w.labelBoxes[5]->hasFocus()); // Tab moved nothing
        EXPECT_EQ(w.codeBoxes[5]->text(), "9");
        EXPECT_TRUE(w.isVisible());
    }

    // A modifier released after the key it modified does not rename the box.
    TEST_F(KeySettingsWindowTest, ShiftHeldAroundALetterBindsTheLetter)
    {
        KeySettingsWindow& w = open();
        focus(w.labelBoxes[6]);
        // Shift goes down first, A is pressed and released with Shift held, and Shift comes up
        // last; only A names the box.
        test::SendKey(w.labelBoxes[6], true, Qt::Key_Shift);
        test::SendKey(w.labelBoxes[6], true, Qt::Key_A, Qt::ShiftModifier);
        test::SendKey(w.labelBoxes[6], false, Qt::Key_A, Qt::ShiftModifier);
        test::SendKey(w.labelBoxes[6], false, Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_EQ(w.labelBoxes[6]->text(), "A");
        EXPECT_EQ(w.codeBoxes[6]->text(), "65");
        // LastTypedCode reports the code of A, not the code of Shift.
        EXPECT_EQ(w.LastTypedCode(), 65);
    }

    TEST_F(KeySettingsWindowTest, AQuoteInALabelBoxIsRefusedWithItsOwnMessage)
    {
        KeySettingsWindow& w = open();
        focus(w.labelBoxes[4]);
        // A key event whose text is a double quote, with key code Key_3.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("\""));
        QApplication::sendEvent(w.labelBoxes[4], &down);
        // The quote is refused at once with its own message, and no other box is shown.
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text, kQuoteKeyMessage);
        EXPECT_EQ(platform.lastBox().title, "Are you an AZERTY keyboard user?");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::None);
        // Label box 4 keeps "a" and code 65, so the quote never reached the record, which quotes
        // its fields.
        EXPECT_EQ(w.labelBoxes[4]->text(), "a");
        EXPECT_EQ(w.codeBoxes[4]->text(), "65");
    }

    TEST_F(KeySettingsWindowTest, HandednessLandsOnItsOwnPositionsHoweverOftenItIsChosen)
    {
        KeySettingsWindow& w = open();
        // Left edge of a place box, converted from pixels to twips so it compares with the
        // KeyMapBox values.
        auto leftOf = [&](int r) { return Twips(w.placeBoxes[r]->x()); };
        // Option 0 places key 1 at KeyMapBoxFor(1, true, true); option 1 places it at
        // KeyMapBox(1).
        w.handOptions[0]->click();
        const int left1 = leftOf(1), left49 = leftOf(49);
        EXPECT_EQ(left1, KeyMapBoxFor(1, true, true).left);
        w.handOptions[1]->click();
        EXPECT_EQ(leftOf(1), KeyMapBox(1).left);
        // Clicking the same option twice gives the same position, so moving the boxes does not add
        // up.
        w.handOptions[1]->click();
        EXPECT_EQ(leftOf(1), KeyMapBox(1).left);
        w.handOptions[0]->click();
        // Going back to option 0 gives exactly the positions of the first click for places 1 and
        // 49.
        EXPECT_EQ(leftOf(1), left1);
        EXPECT_EQ(leftOf(49), left49);
        EXPECT_EQ(w.labelBoxes[1]->pos(), w.placeBoxes[1]->pos()); // labels follow their places
    }

    // After a failed read the recognition window writes every record it could not read as
    // installed, so the next start reads the file.
    TEST_F(KeySettingsWindowTest, TheRecognitionWindowFillsUnreadRecordsWithTheInstalledOnes)
    {
        const QList<QByteArray> lines = shipped.split('\n');
        // Only the first 40 lines are kept, so reading the file fails on the records that are
        // missing.
        folder.write(QStringLiteral("References/KeySetting.csv"), lines.mid(0, 40).join('\n'));
        program = std::make_unique<Program>(platform);
        program->Start();
        ASSERT_FALSE(st().KeySettingOK);
        main().initialiseAction->trigger();
        // Answers the recognition window; if that fails fatally, the checks below are skipped.
        AnswerRecognition();
        if (HasFatalFailure())
            return;
        // The file now matches the shipped file: the missing records were filled with the
        // installed values.
        EXPECT_EQ(file(), shipped);
        SheetState back;
        // A fresh SheetState reads the rewritten file without error, as the next start would.
        EXPECT_TRUE(ReadKeySettings(back, folder.keySettings()));
    }

} // namespace
} // namespace bf
