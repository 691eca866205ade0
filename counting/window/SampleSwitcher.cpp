// Sample switching and the next sample: the sample selector, the "Go" button, the serial
// label, the commands that open the next-sample window, and samples added or moved elsewhere.
#include "SampleSwitcher.h"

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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace bf {

SampleSwitcher::SampleSwitcher(CountingWindow& window)
    : w_(window)
{
}

void SampleSwitcher::Wire()
{
    w_.sampleSelector->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(
        w_.sampleSelector, &QComboBox::activated, &w_, [this](int index) { sampleChosen(index); });
    QObject::connect(w_.goButton, &QPushButton::clicked, &w_, [this] { onGoClicked(); });
    QObject::connect(w_.nextSampleButton, &QPushButton::clicked, &w_,
        [this] { nextSampleAsked(NextSampleFrom::Button); });
    QObject::connect(w_.nextSampleAction, &QAction::triggered, &w_,
        [this] { nextSampleAsked(NextSampleFrom::Menu); });
}

// The list holds every sample in column order and the shown one is chosen by its position, so
// two samples of one name can both be shown. The program's own writes raise no choice.
void SampleSwitcher::FillSampleList()
{
    const SheetState& st = w_.st;
    QComboBox* selector = w_.sampleSelector;
    const QSignalBlocker quiet(selector);
    selector->clear();
    for (int s = 1; s <= st.NumSamples; ++s)
        selector->addItem(st.SampleHead[s][kSampleNameField]);
    selector->setCurrentIndex(st.CurSample - 1);
}

void SampleSwitcher::sampleChosen(int index)
{
    SheetState& st = w_.st;
    if (index < 0 || index >= st.NumSamples)
        return;
    w_.editMode.FinishFocusedEdit(); // logged for the sample it was made in
    st.CurSample = int16_t(index + 1);
    ShowSwitchedSample();
    if (st.AmendMode)
        w_.noteBox->setFocus(Qt::OtherFocusReason);
    else
        w_.FocusBack();
}

// The newest sample has the highest serial number; the first of them when several share it.
void SampleSwitcher::onGoClicked()
{
    SheetState& st = w_.st;
    int newest = 1;
    for (int s = 2; s <= st.NumSamples; ++s) {
        if (Val(st.SampleHead[s][kSerialField]) > Val(st.SampleHead[newest][kSerialField]))
            newest = s;
    }
    // The box being edited ends its edit for the sample it was made in, before the newest
    // sample is written into it (the button takes no focus from it).
    w_.editMode.FinishFocusedEdit();
    st.CurSample = int16_t(newest);
    ShowSwitchedSample();
    w_.FocusBack();
}

// Loads the shown sample into the window and re-arms the out-of-date question, so the first
// stroke into an older sample asks before it counts.
void SampleSwitcher::ShowSwitchedSample()
{
    SheetState& st = w_.st;
    st.SampleJustChanged = true;
    {
        const QSignalBlocker quiet(w_.sampleSelector);
        w_.sampleSelector->setCurrentIndex(st.CurSample - 1);
    }
    // Showing a sample is no count: a total of 1 here must not restamp its count start.
    w_.engine.RecountTotals(TotalsCause::Shown);
    // the curve shown is the new sample's, whether or not its total differs
    w_.saturation.RestartSaturation();
    w_.ShowSample();
    w_.ShowView();
    w_.history.Record(ChangeSampleEntry(st, st.CurSample));
    serialChanged();
    st.NextSampleMode = false;
}

void SampleSwitcher::serialChanged()
{
    if (w_.st.NumSamples <= 1)
        return;
    for (QAction* a : { w_.barStyleAction, w_.curveStyleAction, w_.barCurveStyleAction,
             w_.dotStyleAction, w_.dotCurveStyleAction })
        a->setEnabled(true);
}

void SampleSwitcher::SampleAdded(const AddSampleOutcome& added)
{
    SheetState& st = w_.st;
    w_.sampleNameBox->setText(added.name);
    w_.history.CatchUp(added.historyText);
    FillSampleList();
    // the new sample's empty picture, not the curve of the sample before
    w_.saturation.RestartSaturation();
    w_.ShowSample();
    serialChanged();
    if (added.moved)
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true; // the columns' order changed
    w_.ShowView();
    w_.focusSinkBox->clear();
    w_.FocusBack();
}

// The selector follows without raising its own handler, which would switch samples again.
void SampleSwitcher::SampleMoved(bool moved)
{
    SheetState& st = w_.st;
    if (moved) {
        FillSampleList();
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true;
        w_.ShowView();
    }
    const QSignalBlocker quiet(w_.sampleSelector);
    w_.sampleSelector->setCurrentIndex(st.CurSample - 1);
}

void SampleSwitcher::nextSampleAsked(NextSampleFrom from)
{
    w_.editMode.FinishFocusedEdit(); // the baseline takes the edit as made
    SnapshotData(w_.st);
    NextFile();
    if (from == NextSampleFrom::Button && w_.st.NextSampleMode)
        w_.host.HoldDiagram(); // the next-sample window is up
}

void SampleSwitcher::NextFile()
{
    if (SampleLimitReached(w_.st)) {
        w_.platform.messageBox(
            kSampleLimitText, kSampleLimitTitle, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    w_.host.ShowNextSample();
    w_.st.NextSampleMode = true;
}

} // namespace bf
