// The history display of the counting window: recording an entry, the drop-down's handlers and
// File > "Save history".
#include "frmMain.h"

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
void frmMain::RecordHistory(const QString& text)
{
    AddHistory(st, text, platform.now());
    AppendHistoryDisplay(text);
}

void frmMain::AppendHistoryDisplay(const QString& text)
{
    historyLines_->Sync(st.HistText, st.HistCount);
    Combo1->setEditText(text);
    Text7->Sync();
}

void frmMain::ResetHistoryDisplay()
{
    historyLines_->StartSheet(st.HistText);
    Combo1->setEditText(QStringLiteral("(Start)"));
    Text7->Sync();
}

void frmMain::Combo1_Change()
{
    if (!st.AmendMode && FormReady && Text99->isEnabled())
        FocusBack();
    st.View.SaveHistoryEnabled = true;
    mnuSaveHistory->setEnabled(true);
}

void frmMain::Combo1_Click() { FocusBackUnlessEditing(); }

void frmMain::Combo1_Validate() { FocusBackUnlessEditing(); }

void frmMain::mnuSaveHistory_Click()
{
    FinishFocusedEdit(); // its history line belongs in the file
    ProgressBar1->setMaximum(std::max(st.HistCount, 1));
    ProgressBar1->show();
    FileRequest request;
    request.filter = QStringLiteral("DataFile(*.csv)|*.csv");
    request.overwritePrompt = true;
    request.proposedName = host.ProgramPath(QStringLiteral("References/History.csv"));
    const std::optional<QString> path = platform.saveFileName(request);
    if (path) {
        ProgressBar1->setValue(0);
        const FileFailure failure = SaveHistoryFile(st, *path, platform.now());
        ProgressBar1->setValue(ProgressBar1->maximum());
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
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    FocusBackUnlessEditing();
}

} // namespace bf
