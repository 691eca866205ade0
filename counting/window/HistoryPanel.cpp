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
    : w(window)
    , lines_(new HistoryListModel(&window))
{
}

void HistoryPanel::Connect()
{
    QObject::connect(w.historyList, &QComboBox::currentIndexChanged, &w, [this] { lineChosen(); });
    QObject::connect(w.historyList, &QComboBox::editTextChanged, &w, [this] { listEdited(); });
    QObject::connect(
        w.saveHistoryAction, &QAction::triggered, &w, [this] { onSaveHistoryTriggered(); });
}

// One entry: the log, then the displays that show it (drop-down item, its text, history box
// line). Appending keeps this O(1) however long the history grows.
void HistoryPanel::Record(const QString& text)
{
    AddHistory(w.st, text, w.platform.now());
    CatchUp(text);
}

void HistoryPanel::CatchUp(const QString& text)
{
    // Takes in only the entries past those the model already shows, up to HistCount, so each entry
    // costs one new line.
    lines_->Sync(w.st.HistText, w.st.HistCount);
    // Setting the text raises editTextChanged when the text differs, so listEdited runs and turns
    // on "Save history".
    w.historyList->setEditText(text);
    // The box reads its lines from the model, so it syncs after the model has taken in the new
    // entry.
    w.historyBox->Sync();
}

void HistoryPanel::StartSheet()
{
    lines_->StartSheet(w.st.HistText);
    // This text matches the "(Start)" line the model has just added for the new sheet.
    w.historyList->setEditText(QStringLiteral("(Start)"));
    w.historyBox->Sync();
}

void HistoryPanel::listEdited()
{
    SheetState& st = w.st;
    // The focus goes back to the sink only while counting, once the form is ready, and while the
    // sink can take it.
    if (!st.AmendMode && w.FormReady && w.focusSinkBox->isEnabled())
        w.FocusBack();
    st.View.SaveHistoryEnabled = true;
    w.ShowCommandStates();
}

void HistoryPanel::lineChosen() { w.FocusBackUnlessEditing(); }

void HistoryPanel::listLeft() { w.FocusBackUnlessEditing(); }

void HistoryPanel::onSaveHistoryTriggered()
{
    SheetState& st = w.st;
    Platform& platform = w.platform;
    QProgressBar* bar = w.progressBar;
    w.editMode.FinishFocusedEdit(); // its history line belongs in the file
    // At least 1, so an empty log still gives a bar with a real range rather than a 0..0 busy bar.
    bar->setMaximum(std::max(st.HistCount, 1));
    bar->show();
    FileRequest request;
    request.filter = QStringLiteral("DataFile(*.csv)|*.csv");
    request.overwritePrompt = true;
    request.proposedName = w.host.ProgramPath(QStringLiteral("References/History.csv"));
    // No path means the dialog was cancelled: nothing is saved, and the cleanup below still runs.
    const std::optional<QString> path = platform.saveFileName(request);
    if (path) {
        bar->setValue(0);
        const FileFailure failure = SaveHistoryFile(st, *path, platform.now());
        // The bar fills whether or not the save failed.
        bar->setValue(bar->maximum());
        if (failure.failed())
            platform.messageBox(
                FailureMessage(
                    QStringLiteral("Save failed (file is being usd by another application)."),
                    failure),
                QStringLiteral("Error!"), MsgIcon::None, MsgButtons::Ok);
        else
            w.PlayIfSoundOn(st.SndSave);
    }
    // Runs on every path, saved, failed or cancelled, so the pointer and bar always come back to
    // rest.
    platform.setPointer(Pointer::Default);
    bar->hide();
    bar->setValue(0);
    w.FocusBackUnlessEditing();
}

} // namespace bf
