// The picture, note, diagnostic and about windows, and what they do to the counting window.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/AboutWindow.h"
#include "dialogs/DiagnosticWindow.h"
#include "dialogs/KeySettingsWindow.h"
#include "dialogs/NoteWindow.h"
#include "dialogs/PictureWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace bf {
namespace {

    using About = CountingWindowHost::About;

    // Each test builds its own Program on the scripted platform; the screen size set in SetUp is
    // the full-screen rectangle the picture windows are expected to cover.
    class SmallWindowsTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            // The picture test expects QRect(0, 0, 1280, 800), so changing this size means
            // changing that expectation too.
            platform.setScreenSize(QSize(1280, 800));
        }
        // Start has to come after any change to the program folder, because the missing-picture
        // test removes its file first and then expects the favourite action disabled.
        CountingWindow& Start()
        {
            program = std::make_unique<Program>(platform);
            program->Start();
            return program->Counting();
        }
    };

    TEST_F(SmallWindowsTest, CoffeeAndBeachFillTheScreenUntilAKeyOrAClickHidesThem)
    {
        CountingWindow& w = Start();
        // Each case pairs a menu action with a pointer to the PictureWindow label it should show,
        // so one loop can check all three pictures against the one window.
        struct Case {
            QAction* item;
            QLabel* PictureWindow::*image;
        };
        // All three actions reuse one PictureWindow: a key hides it without unloading it, since
        // PictureIfLoaded still returns it afterwards, and the next action shows it with a
        // different label.
        for (const Case& c : { Case { w.coffeeAction, &PictureWindow::coffeeImage },
                 Case { w.beachAction, &PictureWindow::beachImage },
                 Case { w.favoriteAction, &PictureWindow::favoriteImage } }) {
            ASSERT_TRUE(c.item->isEnabled());
            c.item->trigger();
            PictureWindow* pic = program->PictureIfLoaded();
            ASSERT_NE(pic, nullptr);
            EXPECT_TRUE(pic->isVisible());
            EXPECT_TRUE(pic->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(pic->geometry(), QRect(0, 0, 1280, 800));
            // Only the chosen label may be visible inside the window; isVisibleTo judges this
            // relative to the picture window alone.
            for (QLabel* image : { pic->coffeeImage, pic->beachImage, pic->favoriteImage })
                EXPECT_EQ(image->isVisibleTo(pic), image == pic->*c.image);
            EXPECT_FALSE((pic->*c.image)->pixmap().isNull());
            // While a picture is up the platform pointer is the cross, and hiding the picture must
            // give back the arrow.
            EXPECT_EQ(platform.pointer(), Pointer::Cross);
            // Unlike the about and summary windows, a picture leaves the counting window enabled.
            EXPECT_TRUE(w.isEnabled());
            test::SendKey(pic, true, Qt::Key_Q);
            EXPECT_FALSE(pic->isVisible());
            EXPECT_EQ(platform.pointer(), Pointer::Arrow);
        }
        EXPECT_EQ(program->st.Counts[1][1], 0); // the key counted nothing
        w.beachAction->trigger();
        // A mouse press on the shown label hides the window just as a key does.
        test::SendMouse(program->PictureIfLoaded()->beachImage, true);
        EXPECT_FALSE(program->PictureIfLoaded()->isVisible());
    }

    TEST_F(SmallWindowsTest, WithoutTheUsersPictureOnlyMyFavoriteIsDisabled)
    {
        // With the user's picture removed before Start, only the favourite action is disabled, and
        // the coffee picture still shows.
        folder.remove("References/My_favorite.jpg");
        CountingWindow& w = Start();
        EXPECT_FALSE(w.favoriteAction->isEnabled());
        w.coffeeAction->trigger();
        EXPECT_TRUE(
            program->PictureIfLoaded()->coffeeImage->isVisibleTo(program->PictureIfLoaded()));
    }

    TEST_F(SmallWindowsTest, DiagnoseBecomesUsableOnlyAfterTheQuillpadHistory)
    {
        CountingWindow& w = Start();
        EXPECT_FALSE(w.diagnoseAction->isEnabled());
        // Opening the Quillpad history is what enables Diagnose, which is disabled until then.
        w.aboutQuillpadAction->trigger();
        EXPECT_TRUE(w.diagnoseAction->isEnabled());
        AboutWindow* about = program->AboutIfLoaded(About::QuillpadQP1);
        ASSERT_NE(about, nullptr);
        // The leading space is part of the title this window has.
        EXPECT_EQ(about->windowTitle(), " History (Quillpad QP-1)");
        about->close();
        // processEvents lets the events queued by the close run before the diagnostic window is
        // opened.
        QApplication::processEvents();

        w.diagnoseAction->trigger();
        DiagnosticWindow* test = program->DiagnosticIfLoaded();
        ASSERT_NE(test, nullptr);
        EXPECT_EQ(test->windowTitle(), "Form1");
        EXPECT_TRUE(test->isVisible());
        EXPECT_TRUE(w.isEnabled()); // the diagnostic window leaves it alone
        // Opening the window prints "Test" once.
        EXPECT_EQ(test->Printed, QStringList { "Test" });
        test::SendMouse(test, true);
        // DiagramOpen is set only after the press; after onClicked the list reads Test, False,
        // True.
        program->st.DiagramOpen = true;
        test->onClicked();
        EXPECT_EQ(test->Printed, QStringList({ "Test", "False", "True" }));
        program->st.DiagramOpen = false;
        // A double click empties the printed list whatever it held.
        test->onDoubleClicked();
        EXPECT_TRUE(test->Printed.isEmpty());
    }

    TEST_F(SmallWindowsTest, AboutWindowsHoldTheCountingWindowUntilTheyClose)
    {
        CountingWindow& w = Start();
        // Each row gives the menu action, the about window it loads and its exact title; the
        // Quillpad title keeps its leading space.
        const std::vector<std::tuple<QAction*, About, QString>> cases = {
            { w.aboutProgramAction, About::Brackenfold, "Brackenfold 3.2" },
            { w.aboutSpecialKeyboardAction, About::SpecialKeyboard,
                "Brackenfold special keyboard" },
            { w.aboutQuillpadAction, About::QuillpadQP1, " History (Quillpad QP-1)" },
            { w.aboutDravlinAction, About::DravlinR47, "History (Dravlin R-47)" },
        };
        for (const auto& [item, which, title] : cases) {
            item->trigger();
            AboutWindow* about = program->AboutIfLoaded(which);
            ASSERT_NE(about, nullptr) << title.toStdString();
            EXPECT_EQ(about->windowTitle(), title);
            EXPECT_TRUE(about->isVisible());
            // An open about window disables the counting window, and closing it followed by
            // processEvents must both unload it and enable the counting window again.
            EXPECT_FALSE(w.isEnabled());
            about->close();
            QApplication::processEvents();
            EXPECT_EQ(program->AboutIfLoaded(which), nullptr);
            EXPECT_TRUE(w.isEnabled()) << title.toStdString();
        }
        w.aboutProgramAction->trigger();
        // The static_cast relies on the Brackenfold entry being a ProgramAboutWindow, which is the
        // type that holds the title, producer and contact labels checked below.
        auto* bf1 = static_cast<ProgramAboutWindow*>(program->AboutIfLoaded(About::Brackenfold));
        ASSERT_NE(bf1, nullptr);
        EXPECT_EQ(bf1->titleLabel->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        EXPECT_EQ(bf1->producedByLabel->text(), "Produced by:");
        EXPECT_EQ(bf1->producedByLabel->palette().color(QPalette::WindowText), QColor(150, 0, 0));
        EXPECT_EQ(bf1->contactLabels[1]->palette().color(QPalette::WindowText), QColor(0, 100, 0));
        program->st.UnloadingAll = true; // the program is closing: the window stays disabled
        bf1->close();
        EXPECT_FALSE(w.isEnabled());
        program->st.UnloadingAll = false;
    }

    TEST_F(SmallWindowsTest, TheNoteHoldsItsFourParagraphsAndOkClosesIt)
    {
        CountingWindow& w = Start();
        // The note is opened directly rather than from a menu, and it leaves the counting window
        // enabled.
        program->ShowNote();
        NoteWindow* note = program->NoteIfLoaded();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->windowTitle(), "Message from Brackenfold");
        EXPECT_EQ(note->headingLabel->text(), "Useful information:");
        // The expected text, including the space before the newline, must match the note's text
        // character for character.
        EXPECT_TRUE(note->paragraphBoxes[1]->toPlainText().startsWith(
            "This may potentially prevents Brackenfold from counting or \n"));
        EXPECT_TRUE(note->paragraphBoxes[3]->toPlainText().endsWith(
            "use and every time after changing key settings. \n"));
        for (QPlainTextEdit* box : note->paragraphBoxes)
            EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(w.isEnabled());
        // Ok unloads the note once the queued events have run.
        note->okButton->click();
        QApplication::processEvents();
        EXPECT_EQ(program->NoteIfLoaded(), nullptr);
    }

    TEST_F(SmallWindowsTest, NoticeOfTheKeySettingsWindowOpensTheNote)
    {
        Start();
        program->ShowKeySettings();
        KeySettingsWindow* keys = program->KeySettingsIfLoaded();
        ASSERT_NE(keys, nullptr);
        // The notice button of the key settings window opens the same note window.
        keys->noticeButton->click();
        ASSERT_NE(program->NoteIfLoaded(), nullptr);
        EXPECT_TRUE(program->NoteIfLoaded()->isVisible());
    }

} // namespace
} // namespace bf
