// The picture, note, diagnostic and about windows, and what they do to the counting window.
#include "app/Program.h"
#include "counting/window/frmMain.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmKeyCode.h"
#include "dialogs/frmNote.h"
#include "dialogs/frmPicture.h"
#include "dialogs/frmTest.h"
#include "platform/ScriptedPlatform.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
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

    class SmallWindowsTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setScreenSize(QSize(1280, 800));
        }
        frmMain& Start()
        {
            program = std::make_unique<Program>(platform);
            program->Start();
            return program->Main();
        }
    };

    TEST_F(SmallWindowsTest, CoffeeAndBeachFillTheScreenUntilAKeyOrAClickHidesThem)
    {
        frmMain& w = Start();
        struct Case {
            QAction* item;
            QLabel* frmPicture::*image;
        };
        for (const Case& c : { Case { w.mnuCoffee, &frmPicture::imgCoffee },
                 Case { w.mnuBeach, &frmPicture::imgBeach },
                 Case { w.mnuFavorite, &frmPicture::imgFavorite } }) {
            ASSERT_TRUE(c.item->isEnabled());
            c.item->trigger();
            frmPicture* pic = program->PictureIfLoaded();
            ASSERT_NE(pic, nullptr);
            EXPECT_TRUE(pic->isVisible());
            EXPECT_TRUE(pic->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(pic->geometry(), QRect(0, 0, 1280, 800));
            for (QLabel* image : { pic->imgCoffee, pic->imgBeach, pic->imgFavorite })
                EXPECT_EQ(image->isVisibleTo(pic), image == pic->*c.image);
            EXPECT_FALSE((pic->*c.image)->pixmap().isNull());
            EXPECT_EQ(platform.pointer(), Pointer::Cross);
            EXPECT_TRUE(w.isEnabled());
            test::SendKey(pic, true, Qt::Key_Q);
            EXPECT_FALSE(pic->isVisible());
            EXPECT_EQ(platform.pointer(), Pointer::Arrow);
        }
        EXPECT_EQ(program->st.Counts[1][1], 0); // the key counted nothing
        w.mnuBeach->trigger();
        test::SendMouse(program->PictureIfLoaded()->imgBeach, true);
        EXPECT_FALSE(program->PictureIfLoaded()->isVisible());
    }

    TEST_F(SmallWindowsTest, WithoutTheUsersPictureOnlyMyFavoriteIsDisabled)
    {
        folder.remove("References/My_favorite.jpg");
        frmMain& w = Start();
        EXPECT_FALSE(w.mnuFavorite->isEnabled());
        w.mnuCoffee->trigger();
        EXPECT_TRUE(program->PictureIfLoaded()->imgCoffee->isVisibleTo(program->PictureIfLoaded()));
    }

    TEST_F(SmallWindowsTest, DiagnoseBecomesUsableOnlyAfterTheQuillpadHistory)
    {
        frmMain& w = Start();
        EXPECT_FALSE(w.mnuDiagnose->isEnabled());
        w.mnuAboutQP1->trigger();
        EXPECT_TRUE(w.mnuDiagnose->isEnabled());
        frmAbout* about = program->AboutIfLoaded(About::QuillpadQP1);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), " History (Quillpad QP-1)");
        about->close();
        QApplication::processEvents();

        w.mnuDiagnose->trigger();
        frmTest* test = program->TestIfLoaded();
        ASSERT_NE(test, nullptr);
        EXPECT_EQ(test->windowTitle(), "Form1");
        EXPECT_TRUE(test->isVisible());
        EXPECT_TRUE(w.isEnabled()); // the diagnostic window leaves it alone
        EXPECT_EQ(test->Printed, QStringList { "Test" });
        test::SendMouse(test, true);
        program->st.DiagramOpen = true;
        test->Form_Click();
        EXPECT_EQ(test->Printed, QStringList({ "Test", "False", "True" }));
        program->st.DiagramOpen = false;
        test->Form_DblClick();
        EXPECT_TRUE(test->Printed.isEmpty());
    }

    TEST_F(SmallWindowsTest, AboutWindowsHoldTheCountingWindowUntilTheyClose)
    {
        frmMain& w = Start();
        const std::vector<std::tuple<QAction*, About, QString>> cases = {
            { w.mnuAboutBF1, About::Brackenfold, "Brackenfold 3.2" },
            { w.mnuAboutDravlin, About::SpecialKeyboard, "Brackenfold special keyboard" },
            { w.mnuAboutQP1, About::QuillpadQP1, " History (Quillpad QP-1)" },
            { w.mnuAboutR47, About::DravlinR47, "History (Dravlin R-47)" },
        };
        for (const auto& [item, which, title] : cases) {
            item->trigger();
            frmAbout* about = program->AboutIfLoaded(which);
            ASSERT_NE(about, nullptr) << title.toStdString();
            EXPECT_EQ(about->windowTitle(), title);
            EXPECT_TRUE(about->isVisible());
            EXPECT_FALSE(w.isEnabled());
            about->close();
            QApplication::processEvents();
            EXPECT_EQ(program->AboutIfLoaded(which), nullptr);
            EXPECT_TRUE(w.isEnabled()) << title.toStdString();
        }
        w.mnuAboutBF1->trigger();
        auto* bf1 = static_cast<frmAboutBF1*>(program->AboutIfLoaded(About::Brackenfold));
        ASSERT_NE(bf1, nullptr);
        EXPECT_EQ(bf1->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        EXPECT_EQ(bf1->Label2[0]->text(), "Produced by:");
        EXPECT_EQ(bf1->Label2[0]->palette().color(QPalette::WindowText), QColor(150, 0, 0));
        EXPECT_EQ(bf1->Label3[1]->palette().color(QPalette::WindowText), QColor(0, 100, 0));
        program->st.UnloadingAll = true; // the program is closing: the window stays disabled
        bf1->close();
        EXPECT_FALSE(w.isEnabled());
        program->st.UnloadingAll = false;
    }

    TEST_F(SmallWindowsTest, TheNoteHoldsItsFourParagraphsAndOkClosesIt)
    {
        frmMain& w = Start();
        program->ShowNote();
        frmNote* note = program->NoteIfLoaded();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->windowTitle(), "Message from Brackenfold");
        EXPECT_EQ(note->Label1->text(), "Useful information:");
        EXPECT_TRUE(note->Text1[1]->toPlainText().startsWith(
            "This may potentially prevents Brackenfold from counting or \n"));
        EXPECT_TRUE(note->Text1[3]->toPlainText().endsWith(
            "use and every time after changing key settings. \n"));
        for (QPlainTextEdit* box : note->Text1)
            EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(w.isEnabled());
        note->Command1->click();
        QApplication::processEvents();
        EXPECT_EQ(program->NoteIfLoaded(), nullptr);
    }

    TEST_F(SmallWindowsTest, NoticeOfTheKeySettingsWindowOpensTheNote)
    {
        Start();
        program->ShowKeySettings();
        frmKeyCode* keys = program->KeyCodeIfLoaded();
        ASSERT_NE(keys, nullptr);
        keys->Command3->click();
        ASSERT_NE(program->NoteIfLoaded(), nullptr);
        EXPECT_TRUE(program->NoteIfLoaded()->isVisible());
    }

} // namespace
} // namespace bf
