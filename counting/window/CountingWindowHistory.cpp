// The history display of the counting window: recording an entry, the drop-down's handlers and
// File > "Save history".
#include "CountingWindow.h"

#include "datasheet/History.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>

namespace bf {

// One entry: the log, then the displays that show it (drop-down item, its text, history box
// line). Appending keeps this O(1) however long the history grows.
void CountingWindow::RecordHistory(const QString& text)
{
    AddHistory(st, text, platform.now());
    AppendHistoryDisplay(text);
}

void CountingWindow::AppendHistoryDisplay(const QString& text)
{
    historyLines_->Sync(st.HistText, st.HistCount);
    historyList->setEditText(text);
    historyBox->Sync();
}

void CountingWindow::ResetHistoryDisplay()
{
    historyLines_->StartSheet(st.HistText);
    historyList->setEditText(QStringLiteral("(Start)"));
    historyBox->Sync();
}

void CountingWindow::historyListEdited()
{
    if (!st.AmendMode && FormReady && focusSinkBox->isEnabled())
        FocusBack();
    st.View.SaveHistoryEnabled = true;
    ShowCommandStates();
}

void CountingWindow::historyLineChosen() { FocusBackUnlessEditing(); }

void CountingWindow::historyListLeft() { FocusBackUnlessEditing(); }

void CountingWindow::onSaveHistoryTriggered()
{
    editMode.FinishFocusedEdit(); // its history line belongs in the file
    progressBar->setMaximum(std::max(st.HistCount, 1));
    progressBar->show();
    FileRequest request;
    request.filter = QStringLiteral("DataFile(*.csv)|*.csv");
    request.overwritePrompt = true;
    request.proposedName = host.ProgramPath(QStringLiteral("References/History.csv"));
    const std::optional<QString> path = platform.saveFileName(request);
    if (path) {
        progressBar->setValue(0);
        const FileFailure failure = SaveHistoryFile(st, *path, platform.now());
        progressBar->setValue(progressBar->maximum());
        if (failure.failed())
            platform.messageBox(
                FailureMessage(
                    QStringLiteral("Save failed (file is being usd by another application)."),
                    failure),
                QStringLiteral("Error!"), MsgIcon::None, MsgButtons::Ok);
        else
            PlayIfSoundOn(st.SndSave);
    }
    platform.setPointer(Pointer::Default);
    progressBar->hide();
    progressBar->setValue(0);
    FocusBackUnlessEditing();
}

} // namespace bf
