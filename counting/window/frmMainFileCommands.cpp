// The counting window's file commands: Open, Save, Save as, Save copy, the percentage tables,
// the template, Reset, and closing the program (close prompt and Quit).
#include "frmMain.h"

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

    bool AskYesNo(frmMain& w, const QString& text)
    {
        return w.platform.messageBox(text, kCaution, MsgIcon::None, MsgButtons::YesNo)
            == MsgAnswer::Yes;
    }

    // File > "Save" and the Save button: the sheet to its own file. The save takes the baseline
    // once the file holds the sheet; a save that fails leaves Reset returning to what is on disk.
    void SaveSequence(frmMain& w)
    {
        w.BusyStart(w.st.NumSamples != 0 ? kTaxa : 0);
        w.SaveDataFile(SaveKeyMode(w.st));
        w.FocusBackUnlessEditing();
        w.BusyEnd();
    }

    void SavePercentTable(frmMain& w, int basis)
    {
        w.Option1_Click(basis); // as a click on the option
        w.SaveDataFile(SavePercentAll + basis);
        w.st.AlarmArmed = true;
    }

} // namespace

void frmMain::ConnectFileCommands()
{
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(Command5[0], &QPushButton::clicked, this, [this] { Command5_Click(0); });
    connect(Command2[0], &QPushButton::clicked, this, [this] { Command2_Click(0); });
    const std::pair<QAction*, void (frmMain::*)()> items[] = { { mnuOpen, &frmMain::mnuOpen_Click },
        { mnuSave, &frmMain::mnuSave_Click }, { mnuSaveAs, &frmMain::mnuSaveAs_Click },
        { mnuSaveCopy, &frmMain::mnuSaveCopy_Click },
        { mnuPercentAll, &frmMain::mnuPercentAll_Click },
        { mnuPercentSub1, &frmMain::mnuPercentSub1_Click },
        { mnuPercentSub2, &frmMain::mnuPercentSub2_Click },
        { mnuTemplate, &frmMain::mnuTemplate_Click }, { mnuReset, &frmMain::mnuReset_Click },
        { mnuQuit, &frmMain::mnuQuit_Click } };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
}

// ---- Open and save ---------------------------------------------------------------------------

void frmMain::Command4_Click()
{
    OpenDataFile();
    ItaliciseGenera();
    CheckSampleNamesNumeric(st);
}

void frmMain::mnuOpen_Click() { Command4_Click(); }

void frmMain::mnuSave_Click() { SaveSequence(*this); }

void frmMain::Command5_Click(int Index)
{
    if (Index == 0) {
        SaveSequence(*this);
        setEnabled(true);
        return;
    }
    NextSampleCommand();
}

void frmMain::mnuSaveAs_Click() { SaveDataFile(SaveSheetAs); }
void frmMain::mnuSaveCopy_Click() { SaveDataFile(SaveSheetCopy); }
void frmMain::mnuPercentAll_Click() { SavePercentTable(*this, 0); }
void frmMain::mnuPercentSub1_Click() { SavePercentTable(*this, 1); }
void frmMain::mnuPercentSub2_Click() { SavePercentTable(*this, 2); }

// ---- Reset -----------------------------------------------------------------------------------

void frmMain::Command2_Click(int) { AbortCount(); }
void frmMain::mnuReset_Click() { AbortCount(); }

void frmMain::AbortCount()
{
    PlayIfSoundOn(st.SndError);
    if (st.GrandTotal != 0) {
        const bool yes = AskYesNo(*this,
            QStringLiteral("This action will abort all inputs after last saving. Do you proceed?"));
        if (yes) {
            RevertData(st);
            ShowRevertedSheet();
            RecordHistory(QStringLiteral("(Reset)"));
            for (int i = 0; i <= 100; ++i)
                st.UndoStack[1][i] = 0; // no Undo reaches behind the reset
        }
        st.View.ResetEnabled = !yes;
        ShowView();
    }
    if (st.DiagramOpen)
        host.DiagramAfterReset();
    FocusBackUnlessEditing();
}

void frmMain::ShowRevertedSheet()
{
    const int s = st.CurSample;
    for (int k = 1; k <= kTaxa; ++k)
        ShowTaxon(k);
    for (int p = 1; p <= kParams; ++p) {
        const QString& v = st.ParVal[s][p];
        Text5[p]->setText(v.isEmpty() ? kEmptyCell : v);
        Label10[p]->setText(st.ParName[p]);
    }
    const bool totalsChanged = UpdateTotals(st, s);
    ShowTotals();
    if (totalsChanged)
        DrawSaturation();
}

// ---- Closing ---------------------------------------------------------------------------------

// Edit mode disables Save while the sheet may well hold changes: closing then asks as it would
// after "Resume", which enables Save.
bool frmMain::SaveButtonEnabled() const { return st.AmendMode || Command5[0]->isEnabledTo(this); }

void frmMain::Form_Unload(bool& Cancel)
{
    FinishFocusedEdit();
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

void frmMain::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    if (!host.Ended())
        Form_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void frmMain::mnuQuit_Click()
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
void frmMain::UnloadAll()
{
    st.UnloadingAll = true;
    host.UnloadOtherWindows();
}

} // namespace bf
