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
    : w(window)
{
}

void SampleSwitcher::Wire()
{
    w.sampleSelector->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(
        w.sampleSelector, &QComboBox::activated, &w, [this](int index) { sampleChosen(index); });
    QObject::connect(w.goButton, &QPushButton::clicked, &w, [this] { onGoClicked(); });
    QObject::connect(w.nextSampleButton, &QPushButton::clicked, &w,
        [this] { nextSampleAsked(NextSampleFrom::Button); });
    QObject::connect(w.nextSampleAction, &QAction::triggered, &w,
        [this] { nextSampleAsked(NextSampleFrom::Menu); });
}

// The list holds every sample in column order and the shown one is chosen by its position, so
// two samples of one name can both be shown. The program's own writes raise no choice.
void SampleSwitcher::FillSampleList()
{
    const SheetState& st = w.st;
    QComboBox* selector = w.sampleSelector;
    const QSignalBlocker quiet(selector);
    selector->clear();
    for (int s = 1; s <= st.NumSamples; ++s)
        selector->addItem(st.SampleHead[s][kSampleNameField]);
    selector->setCurrentIndex(st.CurSample - 1);
}

void SampleSwitcher::sampleChosen(int index)
{
    SheetState& st = w.st;
    if (index < 0 || index >= st.NumSamples)
        return;
    w.editMode.FinishFocusedEdit(); // logged for the sample it was made in
    st.CurSample = int16_t(index + 1);
    ShowSwitchedSample();
    if (st.AmendMode)
        w.noteBox->setFocus(Qt::OtherFocusReason);
    else
        w.FocusBack();
}

// The newest sample has the highest serial number; the first of them when several share it.
void SampleSwitcher::onGoClicked()
{
    SheetState& st = w.st;
    int newest = 1;
    for (int s = 2; s <= st.NumSamples; ++s) {
        if (Val(st.SampleHead[s][kSerialField]) > Val(st.SampleHead[newest][kSerialField]))
            newest = s;
    }
    // The box being edited ends its edit for the sample it was made in, before the newest
    // sample is written into it (the button takes no focus from it).
    w.editMode.FinishFocusedEdit();
    st.CurSample = int16_t(newest);
    ShowSwitchedSample();
    w.FocusBack();
}

// Loads the shown sample into the window and re-arms the out-of-date question, so the first
// stroke into an older sample asks before it counts.
void SampleSwitcher::ShowSwitchedSample()
{
    SheetState& st = w.st;
    st.SampleJustChanged = true;
    {
        const QSignalBlocker quiet(w.sampleSelector);
        w.sampleSelector->setCurrentIndex(st.CurSample - 1);
    }
    // Showing a sample is no count: a total of 1 here must not restamp its count start.
    w.engine.RecountTotals(TotalsCause::Shown);
    // the curve shown is the new sample's, whether or not its total differs
    w.saturation.RestartSaturation();
    w.ShowSample();
    w.ShowView();
    w.history.Record(ChangeSampleEntry(st, st.CurSample));
    serialChanged();
    st.NextSampleMode = false;
}

void SampleSwitcher::serialChanged()
{
    if (w.st.NumSamples <= 1)
        return;
    for (QAction* a : { w.barStyleAction, w.curveStyleAction, w.barCurveStyleAction,
             w.dotStyleAction, w.dotCurveStyleAction })
        a->setEnabled(true);
}

void SampleSwitcher::SampleAdded(const AddSampleOutcome& added)
{
    SheetState& st = w.st;
    w.sampleNameBox->setText(added.name);
    w.history.CatchUp(added.historyText);
    FillSampleList();
    // the new sample's empty picture, not the curve of the sample before
    w.saturation.RestartSaturation();
    w.ShowSample();
    serialChanged();
    if (added.moved)
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true; // the columns' order changed
    w.ShowView();
    w.focusSinkBox->clear();
    w.FocusBack();
}

// The selector follows without raising its own handler, which would switch samples again.
void SampleSwitcher::SampleMoved(bool moved)
{
    SheetState& st = w.st;
    if (moved) {
        FillSampleList();
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true;
        w.ShowView();
    }
    const QSignalBlocker quiet(w.sampleSelector);
    w.sampleSelector->setCurrentIndex(st.CurSample - 1);
}

void SampleSwitcher::nextSampleAsked(NextSampleFrom from)
{
    w.editMode.FinishFocusedEdit(); // the baseline takes the edit as made
    SnapshotData(w.st);
    NextFile();
    if (from == NextSampleFrom::Button && w.st.NextSampleMode)
        w.host.HoldDiagram(); // the next-sample window is up
}

void SampleSwitcher::NextFile()
{
    if (SampleLimitReached(w.st)) {
        w.platform.messageBox(
            kSampleLimitText, kSampleLimitTitle, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    w.host.ShowNextSample();
    w.st.NextSampleMode = true;
}

} // namespace bf
