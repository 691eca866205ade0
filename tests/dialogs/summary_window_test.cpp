// The summary window: opened from File > "Summary" or the summary image, closed by the user.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/SummaryWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // SetUp starts the Program, so the counting window and its helper windows exist before any
    // test body runs.
    class SummaryWindowTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            program = std::make_unique<Program>(platform);
            program->Start();
        }
        CountingWindow& w() { return program->Counting(); }
    };

    TEST_F(SummaryWindowTest, SummaryListsTheShownSampleAndClosingGivesTheWindowBack)
    {
        SheetState& st = program->st;
        // The expected summary lists only taxa with a count, highest first, with equal counts kept
        // in key order: Betula (40), then Alnus (key 1, 12) before Corylus (key 5, 12), and a
        // closing "---".
        st.KeyTable[4][1] = "Alnus";
        st.KeyTable[4][2] = "Betula";
        st.KeyTable[4][5] = "Corylus";
        st.Counts[1][5] = 12;
        st.Counts[1][2] = 40;
        st.Counts[1][1] = 12;
        w().summaryAction->trigger();
        SummaryWindow* summary = program->SummaryIfLoaded();
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(summary->isVisible());
        EXPECT_EQ(summary->windowTitle(), "Summary");
        // While the summary is open the counting window is disabled.
        EXPECT_FALSE(w().isEnabled());
        EXPECT_EQ(summary->summaryBox->toPlainText(),
            "1: Betula (n = 40)\n2: Alnus (n = 12)\n3: Corylus (n = 12)\n---");
        summary->close();
        QApplication::processEvents();
        EXPECT_EQ(program->SummaryIfLoaded(), nullptr);
        EXPECT_TRUE(w().isEnabled());

        st.UnloadingAll = true; // enabled again even while the program closes
        // A left press on the summary image opens the summary just as the File menu action does.
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w().helperWindows.summaryImage, &click);
        ASSERT_NE(program->SummaryIfLoaded(), nullptr);
        EXPECT_FALSE(w().isEnabled());
        program->SummaryIfLoaded()->close();
        // Unlike the about windows, closing the summary enables the counting window even while
        // UnloadingAll is set.
        EXPECT_TRUE(w().isEnabled());
        st.UnloadingAll = false;
    }

    // The box keeps margins of 24 pixels across and 43 down from the window's outer size, and
    // stops at no size where the window is smaller than those.
    TEST_F(SummaryWindowTest, TheBoxFollowsTheWindowAndNeverGetsANegativeSize)
    {
        w().helperWindows.LaunchSummary();
        SummaryWindow* summary = program->SummaryIfLoaded();
        ASSERT_NE(summary, nullptr);
        // With no counts set the summary holds only the closing "---".
        EXPECT_EQ(summary->summaryBox->toPlainText(), "---");
        // The box size is the outer size minus 24 across and 43 down, floored at zero; for
        // example, 400x300 gives 404-24 = 380 and 304-43 = 261, 21x40 gives 25-24 = 1 and 44-43 =
        // 1, and 20x39 gives 0x0.
        const struct {
            QSize window, box;
        } cases[] = { { { 400, 300 }, { 380, 261 } }, { { 10, 10 }, { 0, 0 } },
            { { 200, 30 }, { 180, 0 } }, { { 15, 100 }, { 0, 61 } }, { { 20, 39 }, { 0, 0 } },
            { { 21, 40 }, { 1, 1 } } };
        for (const auto& c : cases) {
            summary->resize(c.window);
            // The offscreen window's frame is 2 pixels wide.
            ASSERT_EQ(summary->frameGeometry().size(), c.window + QSize(4, 4));
            EXPECT_EQ(summary->summaryBox->size(), c.box)
                << c.window.width() << "x" << c.window.height();
        }
    }

    TEST_F(SummaryWindowTest, PointerShowsTheSizingEdges)
    {
        w().helperWindows.LaunchSummary();
        SummaryWindow* s = program->SummaryIfLoaded();
        s->resize(300, 300);
        // In a 300x300 window, (299, 299) is the bottom-right corner and gets the diagonal
        // pointer, (299, 100) is on the right edge only, (100, 299) is on the bottom edge only,
        // and (100, 100) is inside and gets the arrow.
        s->onMouseMoved(299, 299);
        EXPECT_EQ(platform.pointer(), Pointer::SizeNWSE);
        s->onMouseMoved(299, 100);
        EXPECT_EQ(platform.pointer(), Pointer::SizeWE);
        s->onMouseMoved(100, 299);
        EXPECT_EQ(platform.pointer(), Pointer::SizeNS);
        s->onMouseMoved(100, 100);
        EXPECT_EQ(platform.pointer(), Pointer::Arrow);
    }

} // namespace
} // namespace bf
