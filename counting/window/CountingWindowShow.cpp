// Showing the state in the counting window: the shown sample, totals, serial, dates, parameters
// and the counting view (the taxa through the board). These write boxes only; the tables stay the
// truth.
#include "CountingWindow.h"

#include "datasheet/History.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bf {

void CountingWindow::ShowSample()
{
    const int s = st.CurSample;
    sampleNameBox->setText(st.SampleHead[s][kSampleNameField]);
    for (int k = 1; k <= kTaxa; ++k)
        board.ShowTaxon(k);
    noteBox->setPlainText(st.Note[s]);
    ShowParameters();
    ShowSerial();
    ShowDates();
    ShowTotals();
    editMode.TakeFocusedText(); // a box being edited now shows this sample: no edit of the user's
}

void CountingWindow::ShowTotals()
{
    // A box written with the text it shows would be painted again for nothing (a key's release).
    for (int i = 0; i < 3; ++i) {
        const QString total = QString::number(st.View.Total[i]);
        if (totalBoxes[i]->text() != total)
            totalBoxes[i]->setText(total);
    }
    board.ShowBold();
}

// A change of the serial label enables the diagram styles once the sheet has two samples
// (Open, a switch, an Undo that moves to another sample, a new sample).
void CountingWindow::ShowSerial()
{
    ShowSerial(st.SampleHead[st.CurSample][kSerialField] + QLatin1Char('/')
        + QString::number(st.MaxSerial));
}

void CountingWindow::ShowSerial(const QString& serial)
{
    if (st.View.Serial == serial)
        return;
    st.View.Serial = serial;
    serialLabel->setText(serial);
    samples.serialChanged();
}

void CountingWindow::ShowDates()
{
    for (int j = 0; j < 3; ++j) {
        const QString d = st.Dates[st.CurSample][j + 1];
        dateLabels[j]->setText(d.isEmpty() ? kEmptyCell : d);
    }
}

void CountingWindow::ShowParameters()
{
    for (int i = 1; i <= kParams; ++i) {
        if (!st.ParName[i].isEmpty())
            ShowParameterCaption(i, st.ParName[i]);
        parameterBoxes[i]->setText(st.ParVal[st.CurSample][i]);
    }
}

void CountingWindow::ShowView()
{
    const CountingView& v = st.View;
    ShowTotals();
    board.PaintHighlight();
    if (!st.AmendMode && board.pageTabs->currentIndex() != v.Tab)
        ShowPage(v.Tab);
    ShowCommandStates();
    if (st.AmendMode)
        editMode.KeepEditModeCommands();
    board.ShowPercentOrCounts();
}

// Each command from its own flag; edit mode keeps Save, Reset, Undo and New off, whatever the
// flags hold, and "Resume" gives them back as the flags stand then.
void CountingWindow::ShowCommandStates()
{
    const CountingView& v = st.View;
    const bool counting = !st.AmendMode;
    saveButton->setEnabled(counting && v.SaveButtonEnabled);
    saveAction->setEnabled(counting && v.SaveMenuEnabled);
    nextSampleButton->setEnabled(v.NextButtonEnabled);
    nextSampleAction->setEnabled(v.NextMenuEnabled);
    resetButton->setEnabled(counting && v.ResetButtonEnabled);
    resetAction->setEnabled(counting && v.ResetMenuEnabled);
    saveHistoryAction->setEnabled(v.SaveHistoryEnabled);
    newSheetAction->setEnabled(counting && v.NewEnabled);
    undoAction->setEnabled(counting && v.UndoEnabled);
}

void CountingWindow::WrapPathDisplayInBox()
{
    fileLocationBox->setPlainText(WrapPathDisplay(fileLocationBox->toPlainText()));
}

} // namespace bf
