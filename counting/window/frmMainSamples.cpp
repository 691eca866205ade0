// Sample switching and the next sample: the selector Combo2, the "Go" button, the serial label
// and the commands that open the next-sample window.
#include "frmMain.h"

#include "counting/Totals.h"
#include "datasheet/AddSample.h"
#include "datasheet/Baseline.h"
#include "datasheet/History.h"
#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace bf {

void frmMain::WireSampleControls()
{
    Combo2->setFocusPolicy(Qt::ClickFocus);
    connect(Combo2, &QComboBox::activated, this, &frmMain::Combo2_Click);
    connect(Command9, &QPushButton::clicked, this, &frmMain::Command9_Click);
    connect(Command5[1], &QPushButton::clicked, this, &frmMain::NextSampleCommand);
    connect(mnuNext, &QAction::triggered, this, &frmMain::mnuNext_Click);
}

// The list holds every sample in column order and the shown one is chosen by its position, so
// two samples of one name can both be shown. The program's own writes raise no choice.
void frmMain::FillSampleList()
{
    const QSignalBlocker quiet(Combo2);
    Combo2->clear();
    for (int s = 1; s <= st.NumSamples; ++s)
        Combo2->addItem(st.SampleHead[s][kSampleNameField]);
    Combo2->setCurrentIndex(st.CurSample - 1);
}

void frmMain::Combo2_Click(int index)
{
    if (index < 0 || index >= st.NumSamples)
        return;
    st.CurSample = int16_t(index + 1);
    ShowSwitchedSample();
    if (st.AmendMode)
        Text4->setFocus(Qt::OtherFocusReason);
    else
        FocusBack();
}

// The newest sample has the highest serial number; the first of them when several share it.
void frmMain::Command9_Click()
{
    int newest = 1;
    for (int s = 2; s <= st.NumSamples; ++s) {
        if (Val(st.SampleHead[s][kSerialField]) > Val(st.SampleHead[newest][kSerialField]))
            newest = s;
    }
    st.CurSample = int16_t(newest);
    ShowSwitchedSample();
    FocusBack();
}

// Loads the shown sample into the window and re-arms the out-of-date question, so the first
// stroke into an older sample asks before it counts.
void frmMain::ShowSwitchedSample()
{
    st.SampleJustChanged = true;
    {
        const QSignalBlocker quiet(Combo2);
        Combo2->setCurrentIndex(st.CurSample - 1);
    }
    // Showing a sample is no count: a total of 1 here must not restamp its count start.
    engine.RecountTotals(TotalsCause::Shown);
    RestartSaturation(); // the curve shown is the new sample's, whether or not its total differs
    ShowSample();
    ShowView();
    RecordHistory(ChangeSampleEntry(st, st.CurSample));
    Label4_Change();
    st.NextSampleMode = false;
}

void frmMain::Label4_Change()
{
    if (st.NumSamples <= 1)
        return;
    for (QAction* a : { mnuBar, mnuArea, mnuCurve, mnuDot, mnuDotCurve })
        a->setEnabled(true);
}

void frmMain::ShowNewSample(const AddSampleOutcome& added)
{
    Text1[0]->setText(added.name);
    AppendHistoryDisplay(added.historyText);
    FillSampleList();
    RestartSaturation(); // the new sample's empty picture, not the curve of the sample before
    ShowSample();
    Label4_Change();
    if (added.moved)
        st.View.SaveEnabled = true; // the sheet's column order changed
    ShowView();
    Text99->clear();
    FocusBack();
}

void frmMain::mnuNext_Click()
{
    FinishFocusedEdit(); // the baseline takes the edit as made
    SnapshotData(st);
    NextFile();
}

void frmMain::NextSampleCommand()
{
    mnuNext_Click();
    if (st.NextSampleMode)
        host.HoldDiagram(); // the next-sample window is up
}

void frmMain::NextFile()
{
    if (SampleLimitReached(st)) {
        platform.messageBox(
            kSampleLimitText, kSampleLimitTitle, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    host.ShowNextSample();
    st.NextSampleMode = true;
}

} // namespace bf
