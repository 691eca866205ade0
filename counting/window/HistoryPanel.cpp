// The history display of the counting window: recording an entry, the drop-down's handlers and
// File > "Save history".
#include "HistoryPanel.h"

#include "CountingWindow.h"
#include "HistoryDisplay.h"
#include "datasheet/History.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

namespace bf {

HistoryPanel::HistoryPanel(CountingWindow& window)
    : w_(window)
    , lines_(new HistoryListModel(&window))
{
}

void HistoryPanel::Connect()
{
    QObject::connect(
        w_.historyList, &QComboBox::currentIndexChanged, &w_, [this] { lineChosen(); });
    QObject::connect(w_.historyList, &QComboBox::editTextChanged, &w_, [this] { listEdited(); });
    QObject::connect(
        w_.saveHistoryAction, &QAction::triggered, &w_, [this] { onSaveHistoryTriggered(); });
}

// One entry: the log, then the displays that show it (drop-down item, its text, history box
// line). Appending keeps this O(1) however long the history grows.
void HistoryPanel::Record(const QString& text)
{
    AddHistory(w_.st, text, w_.platform.now());
    CatchUp(text);
}

void HistoryPanel::CatchUp(const QString& text)
{
    lines_->Sync(w_.st.HistText, w_.st.HistCount);
    w_.historyList->setEditText(text);
    w_.historyBox->Sync();
}

void HistoryPanel::StartSheet()
{
    lines_->StartSheet(w_.st.HistText);
    w_.historyList->setEditText(QStringLiteral("(Start)"));
    w_.historyBox->Sync();
}

void HistoryPanel::listEdited()
{
    SheetState& st = w_.st;
    if (!st.AmendMode && w_.FormReady && w_.focusSinkBox->isEnabled())
        w_.FocusBack();
    st.View.SaveHistoryEnabled = true;
    w_.ShowCommandStates();
}

void HistoryPanel::lineChosen() { w_.FocusBackUnlessEditing(); }

void HistoryPanel::listLeft() { w_.FocusBackUnlessEditing(); }

void HistoryPanel::onSaveHistoryTriggered()
{
    SheetState& st = w_.st;
    Platform& platform = w_.platform;
    QProgressBar* bar = w_.progressBar;
    w_.editMode.FinishFocusedEdit(); // its history line belongs in the file
    bar->setMaximum(std::max(st.HistCount, 1));
    bar->show();
    FileRequest request;
    request.filter = QStringLiteral("DataFile(*.csv)|*.csv");
    request.overwritePrompt = true;
    request.proposedName = w_.host.ProgramPath(QStringLiteral("References/History.csv"));
    const std::optional<QString> path = platform.saveFileName(request);
    if (path) {
        bar->setValue(0);
        const FileFailure failure = SaveHistoryFile(st, *path, platform.now());
        bar->setValue(bar->maximum());
        if (failure.failed())
            platform.messageBox(
                FailureMessage(
                    QStringLiteral("Save failed (file is being usd by another application)."),
                    failure),
                QStringLiteral("Error!"), MsgIcon::None, MsgButtons::Ok);
        else
            w_.PlayIfSoundOn(st.SndSave);
    }
    platform.setPointer(Pointer::Default);
    bar->hide();
    bar->setValue(0);
    w_.FocusBackUnlessEditing();
}

} // namespace bf
