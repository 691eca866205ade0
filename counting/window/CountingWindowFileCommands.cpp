// The counting window's file commands: Open, Save, Save as, Save copy, the percentage tables,
// the template, Reset, and closing the program (close prompt and Quit).
#include "CountingWindow.h"

#include "counting/Totals.h"
#include "datasheet/Baseline.h"
#include "datasheet/History.h"
#include "datasheet/SampleOrder.h"
#include "datasheet/SheetState.h"
#include "datasheet/SheetWriter.h"
#include "platform/Platform.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace bf {

namespace {

    const QString kCaution = QStringLiteral("Caution!");

    bool AskYesNo(CountingWindow& w, const QString& text)
    {
        return w.platform.messageBox(text, kCaution, MsgIcon::None, MsgButtons::YesNo)
            == MsgAnswer::Yes;
    }

    // File > "Save" and the Save button: the sheet to its own file. The save takes the baseline
    // once the file holds the sheet; a save that fails leaves Reset returning to what is on disk.
    void SaveSequence(CountingWindow& w)
    {
        w.BusyStart(w.st.NumSamples != 0 ? kTaxa : 0);
        w.SaveDataFile(SaveKeyMode(w.st));
        w.FocusBackUnlessEditing();
        w.BusyEnd();
    }

    void SavePercentTable(CountingWindow& w, int basis)
    {
        w.countingControls.basisChosen(basis); // as a click on the option
        w.SaveDataFile(SaveMode::PercentTable, basis);
        w.st.AlarmArmed = true;
    }

} // namespace

void CountingWindow::ConnectFileCommands()
{
    connect(openButton, &QPushButton::clicked, this, &CountingWindow::onOpenClicked);
    connect(saveButton, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connect(resetButton, &QPushButton::clicked, this, [this] { onResetClicked(); });
    const std::pair<QAction*, void (CountingWindow::*)()> items[]
        = { { openAction, &CountingWindow::onOpenTriggered },
              { saveAction, &CountingWindow::onSaveTriggered },
              { saveAsAction, &CountingWindow::onSaveAsTriggered },
              { saveCopyAction, &CountingWindow::onSaveCopyTriggered },
              { percentAllAction, &CountingWindow::onPercentAllTriggered },
              { percentSub1Action, &CountingWindow::onPercentSub1Triggered },
              { percentSub2Action, &CountingWindow::onPercentSub2Triggered },
              { templateAction, &CountingWindow::onTemplateTriggered },
              { resetAction, &CountingWindow::onResetTriggered },
              { quitAction, &CountingWindow::onQuitTriggered } };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
}

// ---- Open and save ---------------------------------------------------------------------------

void CountingWindow::onOpenClicked()
{
    OpenDataFile();
    board.ItaliciseGenera(italicAction->isChecked());
    CheckSampleNamesNumeric(st);
}

void CountingWindow::onOpenTriggered() { onOpenClicked(); }

void CountingWindow::onSaveTriggered() { SaveSequence(*this); }

void CountingWindow::onSaveClicked()
{
    SaveSequence(*this);
    setEnabled(true);
}

void CountingWindow::onSaveAsTriggered() { SaveDataFile(SaveMode::SheetAs); }
void CountingWindow::onSaveCopyTriggered() { SaveDataFile(SaveMode::SheetCopy); }
void CountingWindow::onPercentAllTriggered() { SavePercentTable(*this, BasisAll); }
void CountingWindow::onPercentSub1Triggered() { SavePercentTable(*this, BasisSub1); }
void CountingWindow::onPercentSub2Triggered() { SavePercentTable(*this, BasisSub2); }

// ---- Reset -----------------------------------------------------------------------------------

void CountingWindow::onResetClicked() { AbortCount(); }
void CountingWindow::onResetTriggered() { AbortCount(); }

void CountingWindow::AbortCount()
{
    PlayIfSoundOn(st.SndError);
    if (st.GrandTotal != 0) {
        const bool yes = AskYesNo(*this,
            QStringLiteral("This action will abort all inputs after last saving. Do you proceed?"));
        if (yes) {
            RevertData(st);
            ShowRevertedSheet();
            history.Record(QStringLiteral("(Reset)"));
            for (int i = 0; i <= 100; ++i)
                st.UndoStack[1][i] = 0; // no Undo reaches behind the reset
        }
        st.View.ResetButtonEnabled = !yes; // the button alone: Edit > "Reset" stays as it was
        ShowView();
    }
    sheetEvents.SheetReset();
    FocusBackUnlessEditing();
}

void CountingWindow::ShowRevertedSheet()
{
    const int s = st.CurSample;
    for (int k = 1; k <= kTaxa; ++k)
        board.ShowTaxon(k);
    for (int p = 1; p <= kParams; ++p) {
        const QString& v = st.ParVal[s][p];
        parameterBoxes[p]->setText(v.isEmpty() ? kEmptyCell : v);
        ShowParameterCaption(p, st.ParName[p]);
    }
    const bool totalsChanged = UpdateTotals(st, s);
    ShowTotals();
    if (totalsChanged)
        saturation.DrawSaturation();
}

// ---- Closing ---------------------------------------------------------------------------------

// Edit mode disables Save while the sheet may well hold changes: closing then asks as it would
// after "Resume", which enables Save.
bool CountingWindow::SaveButtonEnabled() const
{
    return st.AmendMode || saveButton->isEnabledTo(this);
}

void CountingWindow::onClosing(bool& Cancel)
{
    editMode.FinishFocusedEdit();
    st.SaveResult = 1;
    if (SaveButtonEnabled()) {
        const QString name
            = st.FilePath.size() > 3 ? FileTitle(st.FilePath) : QStringLiteral("Untitled");
        const MsgAnswer a
            = platform.messageBox(QStringLiteral("Do you want to save the changes you made to '")
                    + name + QStringLiteral(".csv'?"),
                QStringLiteral("Brackenfold"), MsgIcon::None, MsgButtons::YesNoCancel);
        if (a == MsgAnswer::Cancel) {
            Cancel = true;
            return;
        }
        if (a == MsgAnswer::Yes) {
            SaveDataFile(SaveKeyMode(st));
            if (st.SaveResult == 2) {
                Cancel = true;
                return;
            }
        }
    }
    st.SoundOn = false;
    UnloadAll();
    host.EndProgram();
}

void CountingWindow::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    if (!host.Ended())
        onClosing(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void CountingWindow::onQuitTriggered()
{
    PlayIfSoundOn(st.SndError);
    if (!AskYesNo(*this, QStringLiteral("This action will abort current data. Do you proceed?")))
        return;
    RevertData(st);
    ShowRevertedSheet();
    st.SoundOn = false;
    UnloadAll();
    host.EndProgram();
}

// Closes the other windows (the program knows them and their order) as the program ends.
void CountingWindow::UnloadAll()
{
    st.UnloadingAll = true;
    host.UnloadOtherWindows();
}

} // namespace bf
