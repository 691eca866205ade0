// Sample switching and the next sample: the sample selector, the "Go" button, the serial
// label, the commands that open the next-sample window, and samples added or moved elsewhere.
#include "CountingWindow.h"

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

void CountingWindow::WireSampleControls()
{
    sampleSelector->setFocusPolicy(Qt::ClickFocus);
    connect(sampleSelector, &QComboBox::activated, this, &CountingWindow::sampleChosen);
    connect(goButton, &QPushButton::clicked, this, &CountingWindow::onGoClicked);
    connect(nextSampleButton, &QPushButton::clicked, this, &CountingWindow::NextSampleCommand);
    connect(nextSampleAction, &QAction::triggered, this, &CountingWindow::onNextSampleTriggered);
}

// The list holds every sample in column order and the shown one is chosen by its position, so
// two samples of one name can both be shown. The program's own writes raise no choice.
void CountingWindow::FillSampleList()
{
    const QSignalBlocker quiet(sampleSelector);
    sampleSelector->clear();
    for (int s = 1; s <= st.NumSamples; ++s)
        sampleSelector->addItem(st.SampleHead[s][kSampleNameField]);
    sampleSelector->setCurrentIndex(st.CurSample - 1);
}

void CountingWindow::sampleChosen(int index)
{
    if (index < 0 || index >= st.NumSamples)
        return;
    editMode.FinishFocusedEdit(); // logged for the sample it was made in
    st.CurSample = int16_t(index + 1);
    ShowSwitchedSample();
    if (st.AmendMode)
        noteBox->setFocus(Qt::OtherFocusReason);
    else
        FocusBack();
}

// The newest sample has the highest serial number; the first of them when several share it.
void CountingWindow::onGoClicked()
{
    int newest = 1;
    for (int s = 2; s <= st.NumSamples; ++s) {
        if (Val(st.SampleHead[s][kSerialField]) > Val(st.SampleHead[newest][kSerialField]))
            newest = s;
    }
    // The box being edited ends its edit for the sample it was made in, before the newest
    // sample is written into it (the button takes no focus from it).
    editMode.FinishFocusedEdit();
    st.CurSample = int16_t(newest);
    ShowSwitchedSample();
    FocusBack();
}

// Loads the shown sample into the window and re-arms the out-of-date question, so the first
// stroke into an older sample asks before it counts.
void CountingWindow::ShowSwitchedSample()
{
    st.SampleJustChanged = true;
    {
        const QSignalBlocker quiet(sampleSelector);
        sampleSelector->setCurrentIndex(st.CurSample - 1);
    }
    // Showing a sample is no count: a total of 1 here must not restamp its count start.
    engine.RecountTotals(TotalsCause::Shown);
    RestartSaturation(); // the curve shown is the new sample's, whether or not its total differs
    ShowSample();
    ShowView();
    RecordHistory(ChangeSampleEntry(st, st.CurSample));
    serialChanged();
    st.NextSampleMode = false;
}

void CountingWindow::serialChanged()
{
    if (st.NumSamples <= 1)
        return;
    for (QAction* a : { barStyleAction, curveStyleAction, barCurveStyleAction, dotStyleAction,
             dotCurveStyleAction })
        a->setEnabled(true);
}

void CountingWindow::SampleAdded(const AddSampleOutcome& added)
{
    sampleNameBox->setText(added.name);
    AppendHistoryDisplay(added.historyText);
    FillSampleList();
    RestartSaturation(); // the new sample's empty picture, not the curve of the sample before
    ShowSample();
    serialChanged();
    if (added.moved)
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true; // the columns' order changed
    ShowView();
    focusSinkBox->clear();
    FocusBack();
}

// The selector follows without raising its own handler, which would switch samples again.
void CountingWindow::SampleMoved(bool moved)
{
    if (moved) {
        FillSampleList();
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true;
        ShowView();
    }
    const QSignalBlocker quiet(sampleSelector);
    sampleSelector->setCurrentIndex(st.CurSample - 1);
}

void CountingWindow::onNextSampleTriggered()
{
    editMode.FinishFocusedEdit(); // the baseline takes the edit as made
    SnapshotData(st);
    NextFile();
}

void CountingWindow::NextSampleCommand()
{
    onNextSampleTriggered();
    if (st.NextSampleMode)
        host.HoldDiagram(); // the next-sample window is up
}

void CountingWindow::NextFile()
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
