// Test double of the platform: queued answers, file names and colours; records what was shown.
#include "support/ScriptedPlatform.h"

#include <QCoreApplication>

namespace bf {

// The clock starts at a fixed moment. The folder defaults to the application's directory only when
// a QCoreApplication exists, which applicationDirPath needs; otherwise it is empty.
ScriptedPlatform::ScriptedPlatform()
    : clock(QDate(2024, 3, 15), QTime(9, 30, 0))
    , folder_(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString())
{
}

namespace {

    // The answer to a box nobody scripted: No for Yes/No, Cancel where Cancel exists, Ok where Ok
    // is the only button.
    MsgAnswer cautiousAnswer(MsgButtons buttons)
    {
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Cancel;
        }
        return MsgAnswer::Cancel;
    }

    // YesNoCancel takes any answer but Ok, since its buttons are the other three.
    bool fits(MsgAnswer answer, MsgButtons buttons)
    {
        switch (buttons) {
        case MsgButtons::Ok:
            return answer == MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
        case MsgButtons::YesNoCancel:
            return answer != MsgAnswer::Ok;
        }
        return false;
    }

} // namespace

// A box first records what it showed, then takes its answer from the queue. An Ok-only box answers
// Ok whatever is queued. A wrong queued item is still dropped, so the later queued answers stay
// with the later boxes.
MsgAnswer ScriptedPlatform::messageBox(
    const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    // Ok is the answer kept by an Ok-only box.
    Box box { text, title, icon, buttons, MsgAnswer::Ok };
    if (buttons == MsgButtons::Ok) {
        if (!answers.isEmpty() && answers.head() == MsgAnswer::Ok)
            answers.dequeue();
    } else if (!answers.isEmpty() && fits(answers.head(), buttons)) {
        box.answer = answers.dequeue();
    } else {
        if (!answers.isEmpty())
            answers.dequeue(); // a wrong script: the test sees it through the counter
        box.answer = cautiousAnswer(buttons);
        ++unscriptedBoxes;
    }
    // The box is recorded before onBox runs, so onBox sees it as lastBox.
    boxes.append(box);
    if (onBox)
        onBox(box);
    return box.answer;
}

// An empty queue counts as an unscripted dialog and answers nullopt, as a Cancel would.
std::optional<QString> ScriptedPlatform::takeFileName(QQueue<std::optional<QString>>& queue)
{
    if (queue.isEmpty()) {
        ++unscriptedDialogs;
        return std::nullopt;
    }
    return queue.dequeue();
}

std::optional<QString> ScriptedPlatform::openFileName(const FileRequest& request)
{
    openRequests.append(request);
    return takeFileName(openFiles);
}

std::optional<QString> ScriptedPlatform::saveFileName(const FileRequest& request)
{
    saveRequests.append(request);
    return takeFileName(saveFiles);
}

// The initial colour is recorded whether or not a colour is queued.
std::optional<quint32> ScriptedPlatform::chooseColour(quint32 initial)
{
    colourRequests.append(initial);
    if (colours.isEmpty()) {
        ++unscriptedDialogs;
        return std::nullopt;
    }
    return colours.dequeue();
}

} // namespace bf
