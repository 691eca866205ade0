// The keyboard recognition window: shown while a typing key is unknown, capturing key codes,
// refusing incomplete boxes and writing field 1 of records 51 to 62 only.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "dialogs/RecognitionWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // The twelve keys in record order, with the text each one types.
    struct TypingKey {
        Qt::Key key;
        const char* text;
        int code;
    };
    const TypingKey kKeys[12] = { { Qt::Key_Shift, "", 16 }, { Qt::Key_Control, "", 17 },
        { Qt::Key_Delete, "\x7f", 46 }, { Qt::Key_Backspace, "\b", 8 },
        { Qt::Key_Escape, "\x1b", 27 }, { Qt::Key_Return, "\r", 13 }, { Qt::Key_Space, " ", 32 },
        { Qt::Key_F1, "", 112 }, { Qt::Key_Left, "", 37 }, { Qt::Key_Up, "", 38 },
        { Qt::Key_Right, "", 39 }, { Qt::Key_Down, "", 40 } };

    void Press(QWidget* box, Qt::Key key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    }

    class RecognitionWindowTest : public test::ProgramTest {
    protected:
        RecognitionWindow& StartWithUnknownKeyboard()
        {
            folder.setKeyField(51, 1, QStringLiteral("999"));
            before = folder.read(QStringLiteral("References/KeySetting.csv"));
            program = std::make_unique<Program>(platform);
            program->Start();
            EXPECT_NE(program->RecognitionIfLoaded(), nullptr);
            return *program->RecognitionIfLoaded();
        }

        QByteArray before;
    };

    TEST_F(RecognitionWindowTest, UnknownKeyOpensTheWindowWithOnlyTheFirstBox)
    {
        RecognitionWindow& w = StartWithUnknownKeyboard();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), "Initialize");
        EXPECT_FALSE(program->Counting().isVisible());
        EXPECT_FALSE(program->st.KeyboardKnown);
        EXPECT_FALSE(w.KeysRecognized);
        EXPECT_TRUE(w.keyCodeBoxes[0]->isEnabled());
        for (int i = 1; i < 12; ++i) {
            EXPECT_FALSE(w.keyCodeBoxes[i]->isEnabled()) << i;
            EXPECT_TRUE(w.keyCodeBoxes[i]->text().isEmpty());
        }
        EXPECT_FALSE(w.okButton->isEnabled());
        EXPECT_TRUE(platform.boxes.isEmpty());
    }

    // The heading is set at 16 points, or smaller as far as its whole text needs to fit.
    TEST_F(RecognitionWindowTest, HeadingIsLargeAndBoldAndThePictureShows)
    {
        RecognitionWindow& f = StartWithUnknownKeyboard();
        EXPECT_EQ(f.welcomeLabel->text(), "Welcome to Brackenfold.");
        EXPECT_LE(f.welcomeLabel->font().pointSizeF(), 16);
        EXPECT_GE(f.welcomeLabel->font().pointSizeF(), 10);
        EXPECT_LE(QFontMetrics(f.welcomeLabel->font()).horizontalAdvance(f.welcomeLabel->text()),
            f.welcomeLabel->width());
        EXPECT_TRUE(f.welcomeLabel->font().bold());
        EXPECT_FALSE(f.keyboardImage->pixmap().isNull());
        EXPECT_TRUE(f.keyboardImage->isVisibleTo(&f));
    }

    TEST_F(RecognitionWindowTest, OkWritesTheTwelveCodesAndNothingElse)
    {
        RecognitionWindow& w = StartWithUnknownKeyboard();
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(w.keyCodeBoxes[i]->isEnabled()) << i;
            Press(w.keyCodeBoxes[i], kKeys[i].key, QString::fromLatin1(kKeys[i].text));
        }
        EXPECT_EQ(w.keyCodeBoxes[6]->text(), " 32"); // the blank Space types lands in front
        EXPECT_EQ(w.keyCodeBoxes[0]->text(), "16");
        EXPECT_TRUE(w.okButton->isEnabled());
        w.onOkClicked();
        EXPECT_TRUE(platform.boxes.isEmpty());
        EXPECT_EQ(w.keyCodeBoxes[6]->text(), "32");
        // The shipped file holds 16 for Shift: after OK the file is the shipped one again, byte
        // for byte, though the test had changed record 51 to "999".
        const QByteArray after = folder.read(QStringLiteral("References/KeySetting.csv"));
        QByteArray expected = before;
        expected.replace("\"Shift\",\"999\"", "\"Shift\",\"16\"");
        EXPECT_EQ(after, expected);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(program->st.KeyRow[1][51 + i], QString::number(kKeys[i].code));
        QApplication::processEvents();
        EXPECT_EQ(program->RecognitionIfLoaded(), nullptr);
        // The first run goes on in the next-sample window; closing it gives the counting window
        // back.
        ASSERT_NE(program->NextSampleIfLoaded(), nullptr);
        EXPECT_FALSE(program->Counting().isVisible());
        program->NextSampleIfLoaded()->close();
        EXPECT_TRUE(program->Counting().isVisible());
        EXPECT_TRUE(program->Counting().isEnabled());
    }

    TEST_F(RecognitionWindowTest, ALetterInFrontOfTheCodeIsRefused)
    {
        RecognitionWindow& w = StartWithUnknownKeyboard();
        for (int i = 0; i < 12; ++i)
            Press(w.keyCodeBoxes[i], kKeys[i].key, QString::fromLatin1(kKeys[i].text));
        Press(w.keyCodeBoxes[3], Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(w.keyCodeBoxes[3]->text(), "a65");
        w.onOkClicked();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text, "Please fill all boxes.");
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::None);
        EXPECT_EQ(folder.read(QStringLiteral("References/KeySetting.csv")), before);
        EXPECT_TRUE(w.isVisible());
    }

    TEST_F(RecognitionWindowTest, EmptyOrZeroOrPaddedBoxesAreRefused)
    {
        for (const QString bad :
            { QString(), QStringLiteral("0"), QStringLiteral("016"), QStringLiteral("16x") }) {
            platform.boxes.clear();
            RecognitionWindow& w = StartWithUnknownKeyboard();
            for (int i = 0; i < 12; ++i)
                w.keyCodeBoxes[i]->setText(QString::number(kKeys[i].code));
            w.keyCodeBoxes[5]->setText(bad);
            w.onOkClicked();
            ASSERT_EQ(platform.boxes.size(), 1) << bad.toStdString();
            EXPECT_EQ(platform.lastBox().text, "Please fill all boxes.");
        }
    }

    TEST_F(RecognitionWindowTest, FromTheMenuWithKnownKeysEveryBoxShowsItsCode)
    {
        program = std::make_unique<Program>(platform);
        program->Start();
        CountingWindow& main = program->Counting();
        main.onInitialiseTriggered();
        RecognitionWindow* w = program->RecognitionIfLoaded();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(main.isEnabled());
        EXPECT_TRUE(w->KeysRecognized);
        EXPECT_EQ(w->keyCodeBoxes[11]->text(), "40");
        EXPECT_TRUE(w->okButton->isEnabled());
        // The next box holds a code already, so the focus goes straight to OK.
        Press(w->keyCodeBoxes[2], Qt::Key_Delete, QStringLiteral("\x7f"));
        EXPECT_EQ(w->keyCodeBoxes[2]->text(), "46");
        w->close();
        QApplication::processEvents();
        EXPECT_TRUE(main.isEnabled());
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(program->RecognitionIfLoaded(), nullptr);
    }

    // Holding a key a little long repeats its key-down in the box the focus has moved to.
    TEST_F(RecognitionWindowTest, AHeldKeyFillsOnlyItsOwnBox)
    {
        RecognitionWindow& w = StartWithUnknownKeyboard();
        Press(w.keyCodeBoxes[0], Qt::Key_Shift, QString());
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
        QApplication::sendEvent(w.keyCodeBoxes[1], &repeat);
        EXPECT_EQ(w.keyCodeBoxes[0]->text(), "16");
        EXPECT_TRUE(w.keyCodeBoxes[1]->text().isEmpty());
        EXPECT_FALSE(w.keyCodeBoxes[2]->isEnabled());
    }

    // A box empties itself when the user moves into it, not when the window gets the keyboard back
    // from another window with the focus still in that box.
    TEST_F(RecognitionWindowTest, ReturningToTheWindowKeepsTheFocusedBox)
    {
        RecognitionWindow& w = StartWithUnknownKeyboard();
        Press(w.keyCodeBoxes[0], Qt::Key_Shift, QString());
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w.keyCodeBoxes[0], &back);
        EXPECT_EQ(w.keyCodeBoxes[0]->text(), "16");
        QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w.keyCodeBoxes[0], &click);
        EXPECT_TRUE(w.keyCodeBoxes[0]->text().isEmpty());
    }

    // Showing the window puts the focus somewhere; it must not be the first box, whose focus
    // handler would empty it before the user pressed anything.
    TEST_F(RecognitionWindowTest, FromTheMenuTheFirstBoxKeepsItsCodeWhenShown)
    {
        program = std::make_unique<Program>(platform);
        program->Start();
        program->Counting().onInitialiseTriggered();
        RecognitionWindow* w = program->RecognitionIfLoaded();
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(w->keyCodeBoxes[0]->text(), "16");
        w->onOkClicked();
        EXPECT_TRUE(platform.boxes.isEmpty());
    }

} // namespace
} // namespace bf
