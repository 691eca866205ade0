// The scripted platform answers questions as queued and never lets a wrong script pass silently.
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

using namespace bf;

// The queued Yes survives the first box, because a box with only Ok takes a queued answer only
// when it is Ok. The Yes then answers the Yes/No question. The later queued Ok is taken by the
// last box, so the queue ends empty and no box counts as unscripted.
TEST(ScriptedPlatform, QuestionsTakeQueuedAnswersAndOkBoxesDoNotStealThem)
{
    ScriptedPlatform p;
    p.queueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(p.messageBox("Saved.", "Info", MsgIcon::Information, MsgButtons::Ok), MsgAnswer::Ok);
    EXPECT_EQ(p.messageBox("Save?", "Q", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    p.queueAnswer(MsgAnswer::Ok);
    EXPECT_EQ(p.messageBox("Done.", "Info", MsgIcon::None, MsgButtons::Ok), MsgAnswer::Ok);
    EXPECT_TRUE(p.answers.isEmpty());
    EXPECT_EQ(p.unscriptedBoxes, 0);
    // Every box is recorded in the order shown, Ok boxes included, so index 1 is the question.
    ASSERT_EQ(p.boxes.size(), 3);
    EXPECT_EQ(p.boxes[1].text, "Save?");
    EXPECT_EQ(p.boxes[1].title, "Q");
    EXPECT_EQ(p.boxes[1].icon, MsgIcon::Question);
}

// The first three boxes find nothing queued. The fourth finds Yes, which is not one of OkCancel's
// buttons, so the Yes is dropped and Cancel answers. That makes four unscripted boxes.
TEST(ScriptedPlatform, UnscriptedOrMisfittingQuestionsGetTheCautiousButton)
{
    ScriptedPlatform p;
    EXPECT_EQ(p.messageBox("a", "", MsgIcon::None, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(p.messageBox("b", "", MsgIcon::None, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
    EXPECT_EQ(p.messageBox("c", "", MsgIcon::None, MsgButtons::OkCancel), MsgAnswer::Cancel);
    p.queueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(p.messageBox("d", "", MsgIcon::None, MsgButtons::OkCancel), MsgAnswer::Cancel);
    EXPECT_EQ(p.unscriptedBoxes, 4);
}

// The two save names are taken in queue order. The open dialog has its own empty queue, so it
// counts one unscripted dialog and gives nullopt. Each request is recorded even when unscripted.
TEST(ScriptedPlatform, DialogsClockAndRecords)
{
    ScriptedPlatform p;
    p.queueSaveFile(QString("/tmp/a.csv"));
    p.queueSaveFile(std::nullopt);
    FileRequest request;
    request.title = "Save as";
    EXPECT_EQ(p.saveFileName(request), QString("/tmp/a.csv"));
    EXPECT_EQ(p.saveFileName(request), std::nullopt);
    EXPECT_EQ(p.openFileName(request), std::nullopt);
    EXPECT_EQ(p.unscriptedDialogs, 1);
    EXPECT_EQ(p.saveRequests.size(), 2);
    EXPECT_EQ(p.openRequests.at(0).title, "Save as");

    const QDateTime start = p.now();
    p.advance(1500);
    EXPECT_EQ(start.msecsTo(p.now()), 1500);
    // The literal's terminating zero is the fifth byte, and the buffer is recorded as handed in.
    p.playSound(QByteArray("RIFF", 5));
    EXPECT_EQ(p.sounds.at(0).size(), 5);
}
