// The fixture of the window tests: a fresh Program on a ScriptedPlatform, in a program folder of
// its own holding copies of the shipped files. A test fails when the program asked a question
// nothing was queued for.
#pragma once

#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/RecognitionWindow.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace bf::test {

class ProgramTest : public ::testing::Test {
protected:
    // The folder and the clock; a test may change either (or the folder's files) before it
    // starts the program.
    void SetUp() override
    {
        platform.setProgramFolder(folder.path());
        platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    }
    void TearDown() override
    {
        EXPECT_EQ(platform.unscriptedBoxes, 0) << "a question was shown that the test did not "
                                                  "answer";
    }

    // Builds and starts the program on the folder as the test left it, as the program itself
    // starts: the Shift pages are made once the counting window is painted, which the test
    // waits for.
    CountingWindow& StartProgram()
    {
        program = std::make_unique<Program>(platform);
        program->Start(Program::ShiftPages::AfterFirstPaint);
        CountingWindow& w = program->Counting();
        QDeadlineTimer deadline(5000);
        while (!w.board.ShiftPagesBuilt() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(w.board.ShiftPagesBuilt());
        return w;
    }

    // The program started for counting: the shipped key settings in use, the counting window
    // shown and active with the focus in its focus sink.
    CountingWindow& StartCounting()
    {
        platform.setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
        platform.setScreenSize(QSize(1600, 1000));
        CountingWindow& w = StartProgram();
        EXPECT_TRUE(program->st.KeySettingOK);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(ActivateWindow(&w));
        w.FocusBack();
        return w;
    }

    // The recognition window, now open, answered with the typing keys of the shipped settings
    // (Shift, Ctrl, Delete, BkSp, Esc, Enter, Space, F1, the arrows) and confirmed.
    void AnswerRecognition()
    {
        RecognitionWindow* recognition = program->RecognitionIfLoaded();
        ASSERT_NE(recognition, nullptr);
        const int codes[12] = { 16, 17, 46, 8, 27, 13, 32, 112, 37, 38, 39, 40 };
        for (int i = 0; i < 12; ++i)
            recognition->keyCodeBoxes[i]->setText(QString::number(codes[i]));
        recognition->onOkClicked();
    }

    ProgramFolder folder;
    ScriptedPlatform platform;
    std::unique_ptr<Program> program;
};

} // namespace bf::test
