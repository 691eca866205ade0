// The key settings window: binding keys by pressing them, the place map, handedness, and OK and
// Cancel with the key settings file and the counting window.
#include "app/Program.h"
#include "counting/PadPlaces.h"
#include "counting/window/frmMain.h"
#include "datasheet/KeyBoxes.h"
#include "datasheet/KeyCapture.h"
#include "datasheet/KeySettings.h"
#include "dialogs/frmInitial.h"
#include "dialogs/frmKeyCode.h"
#include "platform/ScriptedPlatform.h"
#include "platform/Twips.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/SendKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace bf {
namespace {

    class KeyCodeTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
            platform.setScreenSize(QSize(1600, 1000));
            // The file as installed, read before the program starts, so tests can check it was
            // left as it was or written back the same.
            shipped = folder.read(QStringLiteral("References/KeySetting.csv"));
            program = std::make_unique<Program>(platform);
            program->Start();
            ASSERT_TRUE(st().KeySettingOK);
        }

        SheetState& st() { return program->st; }
        frmMain& main() { return program->Main(); }
        QByteArray file() { return folder.read(QStringLiteral("References/KeySetting.csv")); }
        // Line r of the file holds the record of key r, as record(2) and record(46) show;
        // chopped(1) drops the line's last byte before the comparison.
        QByteArray record(int r) { return file().split('\n').value(r).chopped(1); }

        frmKeyCode& open()
        {
            main().mnuKeyCodeReader->trigger();
            frmKeyCode* w = program->KeyCodeIfLoaded();
            EXPECT_NE(w, nullptr);
            // The window must be active for the keys that SendKey sends to reach its boxes.
            EXPECT_TRUE(test::ActivateWindow(w));
            return *w;
        }

        // A key pressed and released in a box that has the focus, as the window system sends it.
        void press(QWidget* box, int key, Qt::KeyboardModifiers mods = {})
        {
            // Both a press and a release, since the capture boxes handle the release too (see the
            // Shift test below).
            test::SendKey(box, true, key, mods);
            test::SendKey(box, false, key, mods);
        }
        void focus(QWidget* box)
        {
            // processEvents lets the focus-in handlers run, which for example empty a place box,
            // before the test goes on.
            box->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
        // Counts of the shown sample after a stroke of `key` in the counting window.
        void stroke(int key)
        {
            ASSERT_TRUE(test::ActivateWindow(&main()));
            main().FocusBack();
            // When nothing has the focus, the keys go to Text99 instead.
            QWidget* target = main().focusWidget() ? main().focusWidget() : main().Text99;
            test::SendKey(target, true, key);
            test::SendKey(target, false, key);
            // When the stroke started Timer1, its handler is called at once, so the next stroke is
            // not held back by it and the test does not wait.
            if (main().Timer1.isActive())
                main().Timer1_Timer();
        }
        int count(int k) { return st().Counts[st().CurSample][k]; }

        QByteArray shipped;
    };

    TEST_F(KeyCodeTest, TheMenuOpensTheWindowOverTheDisabledCountingWindow)
    {
        frmKeyCode& w = open();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), "Key settings");
        // The window is top-level, with no parent, while the counting window under it is disabled.
        EXPECT_EQ(w.parentWidget(), nullptr);
        EXPECT_FALSE(main().isEnabled());
        EXPECT_EQ(w.SSTab1->count(), 3);
        EXPECT_EQ(w.SSTab1->tabText(2), "Key number");
        EXPECT_EQ(w.SSTab1->currentIndex(), 0);
        EXPECT_FALSE(w.Command5->isVisible()); // "Default" only on the "Key number" page
        w.SSTab1->setCurrentIndex(2);
        EXPECT_TRUE(w.Command5->isVisible());
        // In the installed file counter key 2 has label w and code 87, and fixed key 51 has code
        // 17 and no place ("n/a"); the code boxes are disabled because a code is set by pressing a
        // key in the label box.
        EXPECT_EQ(w.Text1[2]->text(), "w");
        EXPECT_EQ(w.Text2[2]->text(), "87");
        EXPECT_EQ(w.Text4[0]->text(), "[Shift]");
        EXPECT_EQ(w.Text2[51]->text(), "17");
        EXPECT_EQ(w.Text3[51]->text(), "n/a");
        EXPECT_FALSE(w.Text2[2]->isEnabled());
        // The position is given in twips and turned into pixels by PxRect.
        EXPECT_EQ(w.Text1[1]->pos(), PxRect(840, 1200, 480, 330).topLeft());
    }

    // Bound by pressing it, p counts taxon 2 at once; w, which counted it before, counts nothing.
    TEST_F(KeyCodeTest, ABoundKeyCountsAtOnceAndTheOldKeyNoMore)
    {
        frmKeyCode& w = open();
        focus(w.Text1[2]);
        // Pressing P writes the label "p" and the code 80, which is the value of Qt::Key_P.
        press(w.Text1[2], Qt::Key_P);
        EXPECT_EQ(w.Text1[2]->text(), "p");
        EXPECT_EQ(w.Text2[2]->text(), "80");
        // OK writes the file (records are label, code, place), plays the save sound once, closes
        // the window and enables the counting window again.
        w.Command4->click();
        EXPECT_EQ(record(2), "\"p\",\"80\",\"2\"");
        EXPECT_EQ(platform.sounds.count(st().SndSave), 1);
        EXPECT_EQ(program->KeyCodeIfLoaded() == nullptr || !w.isVisible(), true);
        EXPECT_TRUE(main().isEnabled());
        stroke(Qt::Key_P);
        EXPECT_EQ(count(2), 1);
        stroke(Qt::Key_W);
        EXPECT_EQ(count(2), 1);
        // Only taxon 2 was counted, and only once, across every key index.
        for (int k = 1; k <= kTaxa; ++k)
            EXPECT_EQ(count(k), k == 2 ? 1 : 0) << k;
    }

    TEST_F(KeyCodeTest, AValidOkEndsTheBuiltInKeyMap)
    {
        // Emptying field 1 of record 46 makes the file unreadable, and the new program falls back
        // to the built-in map with KeySettingOK false.
        folder.setKeyField(46, 1, QString()); // the file cannot be read: built-in map
        program = std::make_unique<Program>(platform);
        program->Start();
        ASSERT_FALSE(st().KeySettingOK);
        frmKeyCode& w = open();
        // Fixed keys 46 and 48 both take code 16, which becomes Shift1Key once OK succeeds.
        w.Text2[46]->setText(QStringLiteral("16"));
        w.Text2[48]->setText(QStringLiteral("16"));
        w.Text1[2]->setText(QStringLiteral("p"));
        w.Text2[2]->setText(QStringLiteral("80"));
        w.Command4->click();
        EXPECT_TRUE(st().KeySettingOK);
        EXPECT_EQ(st().Shift1Key, 16);
        stroke(Qt::Key_P);
        EXPECT_EQ(count(2), 1);
        stroke(Qt::Key_W); // counted taxon 2 through the built-in map before
        EXPECT_EQ(count(2), 1);
    }

    TEST_F(KeyCodeTest, TheSaveKeysCodeOnACounterKeyIsRefusedAndTheFileStays)
    {
        frmKeyCode& w = open();
        focus(w.Text1[2]);
        press(w.Text1[2], Qt::Key_Return); // Enter is the Save key
        EXPECT_EQ(w.Text1[2]->text(), "[Enter]");
        EXPECT_EQ(w.Text2[2]->text(), "13");
        platform.boxes.clear();
        // OK is refused: one error box, the Code page shown, the clashing pair (key 2 and fixed
        // key 50) in red, the file and KeyRow untouched, and the window still open over the
        // disabled counting window.
        w.Command4->click();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text, kSameFunctional);
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::Exclamation);
        EXPECT_EQ(w.SSTab1->currentIndex(), int(KeyPage::Code));
        EXPECT_EQ(w.Text2[50]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(w.Text2[2]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(file(), shipped);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(main().isEnabled());
        EXPECT_EQ(st().KeyRow[1][2], "87");
    }

    TEST_F(KeyCodeTest, DuplicatesShowTheirPageAndRedBoxes)
    {
        struct Case {
            int page;
            std::function<void(frmKeyCode&)> change;
            QString message;
            // A pointer to member picks the array of boxes each case checks; `first` and `second`
            // are the two boxes expected in red.
            std::array<QLineEdit*, kMapBoxes> frmKeyCode::*boxes;
            int first, second;
        } cases[] = {
            { 0, [](frmKeyCode& w) { w.Text1[9]->setText("q"); }, kSameKeyCode, &frmKeyCode::Text1,
                9, 1 },
            { 2, [](frmKeyCode& w) { w.Text3[4]->setText("2"); }, kSamePlace, &frmKeyCode::Text3, 4,
                2 },
        };
        for (const Case& c : cases) {
            frmKeyCode& w = open();
            c.change(w);
            platform.boxes.clear();
            w.Command4->click();
            ASSERT_EQ(platform.boxes.size(), 1);
            EXPECT_EQ(platform.lastBox().text, c.message);
            EXPECT_EQ(w.SSTab1->currentIndex(), c.page);
            EXPECT_EQ((w.*c.boxes)[c.first]->palette().color(QPalette::Text), QColor(Qt::red));
            EXPECT_EQ((w.*c.boxes)[c.second]->palette().color(QPalette::Text), QColor(Qt::red));
            // A red mark ends as soon as a box of its kind gets the focus.
            focus((w.*c.boxes)[c.first]);
            EXPECT_EQ((w.*c.boxes)[c.second]->palette().color(QPalette::Text), QColor(Qt::black));
            // Command1 is Cancel; processEvents lets the window close before the next case opens
            // it again.
            w.Command1->click();
            QApplication::processEvents();
        }
        // Neither refusal wrote the file.
        EXPECT_EQ(file(), shipped);
    }

    TEST_F(KeyCodeTest, FunctionalNamesAlikeAreRefusedOnTheKeyCodePage)
    {
        frmKeyCode& w = open();
        // Functional box 3 is given the name that box 0 already shows.
        w.Text4[3]->setText(QStringLiteral("[Shift]"));
        w.Command4->click();
        EXPECT_EQ(platform.lastBox().text, kSameFunctional);
        EXPECT_EQ(w.SSTab1->currentIndex(), int(KeyPage::Code));
        EXPECT_EQ(w.Text4[3]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(w.Text4[0]->palette().color(QPalette::Text), QColor(Qt::red));
    }

    TEST_F(KeyCodeTest, PlaceBoxesTakeWholeNumbersFrom1To45)
    {
        frmKeyCode& w = open();
        w.SSTab1->setCurrentIndex(2);
        // Refused values: above 45, zero, not a number, a fraction. Each visit empties the box on
        // focus-in, and leaving it with a bad value shows the error and puts back the old value,
        // 7.
        for (const char* typed : { "46", "0", "x", "2.5" }) {
            focus(w.Text3[7]);
            EXPECT_EQ(w.Text3[7]->text(), "");
            w.Text3[7]->setText(QLatin1String(typed));
            platform.boxes.clear();
            focus(w.Command4);
            ASSERT_EQ(platform.boxes.size(), 1) << typed;
            EXPECT_EQ(platform.lastBox().text, "Counte key index must be between 1 and 45.");
            EXPECT_EQ(platform.lastBox().title, "Error");
            EXPECT_EQ(w.Text3[7]->text(), "7") << typed;
        }
        // An accepted number moves that counter key's label and code to the place; while two
        // places show one key, the later place has it.
        focus(w.Text3[8]);
        // Worked example: place box 8 set to 7 moves key 7's label to place 8's spot, and key 8
        // stays there too until place 7 is given 8, which completes the swap.
        w.Text3[8]->setText(QStringLiteral("7"));
        focus(w.Command4);
        EXPECT_EQ(w.Text1[7]->pos(), w.Text3[8]->pos());
        EXPECT_EQ(w.Text1[8]->pos(), w.Text3[8]->pos()); // displaced, left where it was
        focus(w.Text3[7]);
        w.Text3[7]->setText(QStringLiteral("8"));
        focus(w.Command4);
        EXPECT_EQ(w.Text1[8]->pos(), w.Text3[7]->pos());
        EXPECT_EQ(w.Text2[8]->pos(), w.Text3[7]->pos());
        EXPECT_EQ(w.Text1[7]->pos(), w.Text3[8]->pos());
        // After OK, KeyRow[2][7] holds "8", and the counting window lays out key 8 at place 7's
        // BoxLeft and BoxTop, which are in twips.
        w.Command4->click();
        EXPECT_EQ(program->st.KeyRow[2][7], "8");
        EXPECT_EQ(main().Text1[8]->pos(), QPoint(Px(st().BoxLeft[7]), Px(st().BoxTop[7])));
    }

    // Around a message box the focus moves in two steps: the place box left runs its check and
    // shows the message, the message box takes the keyboard, and the place box clicked gets the
    // focus only as the window is active again. That focus-in is a visit like any other: the box
    // is emptied, and checked when it is left.
    TEST_F(KeyCodeTest, APlaceBoxReachedAroundAMessageBoxIsEmptiedAndChecked)
    {
        // Worked cases for place box 4: typing 7 gives "7", typing 4 then 1 gives "41", and typing
        // 9 twice gives 99, which is refused with a second message and the box back to "4".
        const struct {
            Qt::Key typed[2];
            const char* after; // place box 4 once left
            int messages; // the one about place 3, and one about place 4
        } cases[] = { { { Qt::Key_7, Qt::Key_unknown }, "7", 1 },
            { { Qt::Key_4, Qt::Key_1 }, "41", 1 }, { { Qt::Key_9, Qt::Key_9 }, "4", 2 } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.after);
            frmKeyCode& w = open();
            w.SSTab1->setCurrentIndex(2);
            focus(w.Text3[3]);
            // 46 is out of range, so leaving place box 3 shows a message.
            w.Text3[3]->setText(QStringLiteral("46"));
            // A plain widget is activated while the box shows, taking activation from the key
            // window the way a real message box takes the keyboard.
            QWidget message; // stands for the message box while it shows
            message.resize(200, 80);
            platform.onBox = [&](const ScriptedPlatform::Box&) {
                ASSERT_TRUE(test::ActivateWindow(&message));
            };
            platform.boxes.clear();
            // Focusing place 4 first makes place 3 lose the focus, and that runs its check, shows
            // the box and, through onBox, activates `message`.
            w.Text3[4]->setFocus(Qt::MouseFocusReason); // the click on place 4
            // The hook is cleared so that later boxes do not activate the widget again.
            platform.onBox = nullptr;
            ASSERT_EQ(platform.boxes.size(), 1);
            EXPECT_EQ(w.Text3[3]->text(), "3");
            message.hide();
            // Only once the key window is active again does place 4 get the focus, and that
            // focus-in empties it.
            ASSERT_TRUE(test::ActivateWindow(&w));
            ASSERT_EQ(w.focusWidget(), w.Text3[4]);
            EXPECT_EQ(w.Text3[4]->text(), "");
            for (Qt::Key key : c.typed) {
                if (key == Qt::Key_unknown)
                    continue;
                // The event carries the digit as text, so the line edit inserts it.
                QKeyEvent digit(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
                QApplication::sendEvent(w.Text3[4], &digit);
            }
            focus(w.Command4);
            EXPECT_EQ(w.Text3[4]->text(), QLatin1String(c.after));
            EXPECT_EQ(platform.boxes.size(), c.messages);
            w.Command1->click();
            QApplication::processEvents();
        }
    }

    // Clearing the red marks leaves the fixed boxes ("Shift-1" to "Save") looking disabled.
    TEST_F(KeyCodeTest, FixedBoxesKeepTheirDisabledLookWhenALabelBoxGetsTheFocus)
    {
        frmKeyCode& w = open();
        // The disabled text colour must differ from the enabled one, or the check below would
        // prove nothing.
        const QColor disabled = w.Text1[46]->palette().color(QPalette::Disabled, QPalette::Text);
        const QColor enabled = w.Text1[1]->palette().color(QPalette::Active, QPalette::Text);
        ASSERT_NE(disabled, enabled);
        // Focusing a label box clears the red marks; fixed boxes 46 to 51 must still show the
        // disabled colour afterwards.
        focus(w.Text1[2]);
        for (int r = 46; r <= 51; ++r) {
            EXPECT_FALSE(w.Text1[r]->isEnabled()) << r;
            EXPECT_EQ(w.Text1[r]->palette().color(QPalette::Disabled, QPalette::Text), disabled)
                << r;
            EXPECT_EQ(w.Text2[r]->palette().color(QPalette::Disabled, QPalette::Text), disabled)
                << r;
        }
    }

    TEST_F(KeyCodeTest, CancelAndTheCloseBoxUndoDefaultAndEveryChange)
    {
        // Key 1 is put at place 2 and key 2 at place 1, so the saved map differs from the identity
        // map that Default writes.
        folder.setKeyField(1, 2, QStringLiteral("2"));
        folder.setKeyField(2, 2, QStringLiteral("1"));
        program = std::make_unique<Program>(platform);
        program->Start();
        const QByteArray before = file();
        for (int way = 0; way < 2; ++way) {
            frmKeyCode& w = open();
            w.SSTab1->setCurrentIndex(2);
            w.Command5->click(); // "Default" writes the identity map into KeyRow at once
            EXPECT_EQ(st().KeyRow[2][1], "1");
            // A label change on top of Default; Cancel (way 0) and the close box (way 1) must each
            // undo both changes without writing the file.
            w.Text1[3]->setText(QStringLiteral("p"));
            if (way == 0)
                w.Command1->click();
            else
                w.close();
            QApplication::processEvents();
            EXPECT_EQ(st().KeyRow[2][1], "2") << way;
            EXPECT_EQ(st().KeyRow[0][3], "e") << way;
            EXPECT_TRUE(main().isEnabled());
            EXPECT_EQ(file(), before);
            EXPECT_EQ(program->KeyCodeIfLoaded(), nullptr);
        }
        // The counting window is laid out by the restored map: key 2 at place 1.
        EXPECT_EQ(main().Text1[2]->pos(), QPoint(Px(st().BoxLeft[1]), Px(st().BoxTop[1])));
    }

    TEST_F(KeyCodeTest, AFailedWriteNamesTheFileAndKeepsTheSettings)
    {
        frmKeyCode& w = open();
        w.Text1[2]->setText(QStringLiteral("p"));
        w.Text2[2]->setText(QStringLiteral("80"));
        platform.boxes.clear();
        // Under a 100-byte file size limit the write fails, and the message names the file and the
        // system's reason.
        test::WithFileSizeLimit(100, [&] { w.Command4->click(); });
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().text,
            "The file could not be written.\n" + folder.keySettings() + ": File too large");
        EXPECT_EQ(file(), shipped);
        // The refused write leaves KeyRow and the window as they were, so the user can try again.
        EXPECT_EQ(st().KeyRow[1][2], "87");
        EXPECT_TRUE(w.isVisible());
        stroke(Qt::Key_W); // the counting window is disabled: nothing counts
        // Outside the size limit the same click writes the record.
        w.Command4->click(); // a second try succeeds
        EXPECT_EQ(record(2), "\"p\",\"80\",\"2\"");
    }

    TEST_F(KeyCodeTest, FunctionalKeysBindTheirCodesAndGiveThemBackWithTheirNames)
    {
        frmKeyCode& w = open();
        focus(w.Text4[0]);
        // The Shift-1 box binds both fixed keys 46 and 48; the Shift-2 box below binds 47 and 51.
        press(w.Text4[0], Qt::Key_Up);
        EXPECT_EQ(w.Text4[0]->text(), "[Up]");
        EXPECT_EQ(w.Text2[46]->text(), "38");
        EXPECT_EQ(w.Text2[48]->text(), "38");
        focus(w.Text4[1]);
        press(w.Text4[1], Qt::Key_Down);
        EXPECT_EQ(w.Text2[47]->text(), "40");
        EXPECT_EQ(w.Text2[51]->text(), "40");
        // Alt has no name: the box and its code come back as they were.
        focus(w.Text4[2]);
        // Alt shows its code, 18, while the box is focused, but it has no name, so leaving the box
        // restores "[BkSp]" and 8.
        press(w.Text4[2], Qt::Key_Alt);
        EXPECT_EQ(w.Text2[49]->text(), "18");
        focus(w.Command4);
        EXPECT_EQ(w.Text4[2]->text(), "[BkSp]");
        EXPECT_EQ(w.Text2[49]->text(), "8");
        w.Command4->click();
        EXPECT_EQ(record(46), "\"[Up]\",\"38\",\"46\"");
        EXPECT_EQ(record(48), "\"[Up]\",\"38\",\"48\"");
        EXPECT_EQ(record(47), "\"[Down]\",\"40\",\"47\"");
        // OK also takes the new codes into the running settings as Shift1Key and Shift2Key.
        EXPECT_EQ(st().Shift1Key, 38);
        EXPECT_EQ(st().Shift2Key, 40);
    }

    TEST_F(KeyCodeTest, TheF1PresetBindsNineCounterKeysAndKeepsTheirLabels)
    {
        frmKeyCode& w = open();
        focus(w.Text4[4]);
        press(w.Text4[4], Qt::Key_F2);
        // Worked example: F2 in the F1 preset box gives the nine keys codes 113 to 121 in order,
        // 28 → 113 up to 42 → 121, while their labels (28 stays "[F1]") and the box's own name
        // "[F2]" are kept.
        const int keys[9] = { 28, 29, 30, 34, 35, 36, 40, 41, 42 };
        for (int n = 0; n < 9; ++n)
            EXPECT_EQ(w.Text2[keys[n]]->text(), QString::number(113 + n)) << keys[n];
        EXPECT_EQ(w.Text1[28]->text(), "[F1]");
        focus(w.Command4);
        EXPECT_EQ(w.Text4[4]->text(), "[F2]");
    }

    TEST_F(KeyCodeTest, CaptureBoxesTakeTabEnterEscAndBackspace)
    {
        frmKeyCode& w = open();
        const struct {
            Qt::Key key;
            const char* label;
            const char* code;
        } keys[] = { { Qt::Key_Escape, "[Esc]", "27" }, { Qt::Key_Backspace, "[BkSp]", "8" },
            { Qt::Key_Delete, "[Delete]", "46" }, { Qt::Key_F5, "[F5]", "116" } };
        // Each of these keys becomes a binding instead of acting on the window: the focus stays,
        // and Esc does not close the window.
        for (const auto& k : keys) {
            focus(w.Text1[5]);
            press(w.Text1[5], k.key);
            EXPECT_EQ(w.Text1[5]->text(), QLatin1String(k.label));
            EXPECT_EQ(w.Text2[5]->text(), QLatin1String(k.code));
            EXPECT_TRUE(w.Text1[5]->hasFocus()) << k.label;
        }
        focus(w.Text1[5]);
        // Tab is captured as well, with code 9, instead of moving the focus.
        press(w.Text1[5], Qt::Key_Tab);
        EXPECT_TRUE(w.Text1[5]->hasFocus()); // Tab moved nothing
        EXPECT_EQ(w.Text2[5]->text(), "9");
        EXPECT_TRUE(w.isVisible());
    }

    // A modifier released after the key it modified does not rename the box.
    TEST_F(KeyCodeTest, ShiftHeldAroundALetterBindsTheLetter)
    {
        frmKeyCode& w = open();
        focus(w.Text1[6]);
        // Shift goes down, then A with Shift held, then A up, then Shift up; the label ends as "A"
        // with code 65, and Label4 shows the last code.
        test::SendKey(w.Text1[6], true, Qt::Key_Shift);
        test::SendKey(w.Text1[6], true, Qt::Key_A, Qt::ShiftModifier);
        test::SendKey(w.Text1[6], false, Qt::Key_A, Qt::ShiftModifier);
        test::SendKey(w.Text1[6], false, Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_EQ(w.Text1[6]->text(), "A");
        EXPECT_EQ(w.Text2[6]->text(), "65");
        EXPECT_EQ(w.Label4->text(), "65");
    }

    TEST_F(KeyCodeTest, AQuoteInALabelBoxIsRefusedWithItsOwnMessage)
    {
        frmKeyCode& w = open();
        focus(w.Text1[4]);
        // The key event carries a double quote as its text; it is refused with its own message,
        // and key 4 keeps "a" and 65.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("\""));
        QApplication::sendEvent(w.Text1[4], &down);
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text, kQuoteKeyMessage);
        EXPECT_EQ(platform.lastBox().title, "Are you an AZERTY keyboard user?");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::None);
        EXPECT_EQ(w.Text1[4]->text(), "a");
        EXPECT_EQ(w.Text2[4]->text(), "65");
    }

    TEST_F(KeyCodeTest, HandednessLandsOnItsOwnPositionsHoweverOftenItIsChosen)
    {
        frmKeyCode& w = open();
        // The x position in twips, so it can be compared with KeyMapBox layouts.
        auto leftOf = [&](int r) { return Twips(w.Text3[r]->x()); };
        // Option 0 lays boxes out as KeyMapBoxFor(1, true, true) gives, and option 1 as
        // KeyMapBox(1); choosing an option twice or switching back must not move them further.
        w.Option1[0]->click();
        const int left1 = leftOf(1), left49 = leftOf(49);
        EXPECT_EQ(left1, KeyMapBoxFor(1, true, true).left);
        w.Option1[1]->click();
        EXPECT_EQ(leftOf(1), KeyMapBox(1).left);
        w.Option1[1]->click();
        EXPECT_EQ(leftOf(1), KeyMapBox(1).left);
        w.Option1[0]->click();
        EXPECT_EQ(leftOf(1), left1);
        EXPECT_EQ(leftOf(49), left49);
        EXPECT_EQ(w.Text1[1]->pos(), w.Text3[1]->pos()); // labels follow their places
    }

    // After a failed read the recognition window writes every record it could not read as
    // installed, so the next start reads the file.
    TEST_F(KeyCodeTest, TheRecognitionWindowFillsUnreadRecordsWithTheInstalledOnes)
    {
        const QList<QByteArray> lines = shipped.split('\n');
        // Only the first 40 lines are kept, so the file cannot be read and KeySettingOK is false.
        folder.write(QStringLiteral("References/KeySetting.csv"), lines.mid(0, 40).join('\n'));
        program = std::make_unique<Program>(platform);
        program->Start();
        ASSERT_FALSE(st().KeySettingOK);
        main().mnuInitial->trigger();
        frmInitial* initial = program->InitialIfLoaded();
        ASSERT_NE(initial, nullptr);
        // Twelve codes in box order (Shift, Ctrl, Delete, Backspace, Esc, Enter, Space, F1 and the
        // four arrows).
        const int codes[12] = { 16, 17, 46, 8, 27, 13, 32, 112, 37, 38, 39, 40 };
        for (int i = 0; i < 12; ++i)
            initial->Text1[i]->setText(QString::number(codes[i]));
        initial->Command1_Click();
        EXPECT_EQ(file(), shipped);
        // A fresh SheetState reads the written file, so the next start will read it too.
        SheetState back;
        EXPECT_TRUE(ReadKeySettings(back, folder.keySettings()));
    }

} // namespace
} // namespace bf
