// Showing the state in the counting window: the shown sample, one taxon, totals, the highlight
// and the history display. These write boxes only; the tables stay the truth.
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
        ShowTaxon(k);
    noteBox->setPlainText(st.Note[s]);
    ShowParameters();
    ShowSerial();
    ShowDates();
    ShowTotals();
    TakeFocusedText(); // a box being edited now shows this sample: no edit of the user's
}

void CountingWindow::ShowTaxon(int k)
{
    nameBoxes[k]->setText(st.KeyTable[kNameField][k]);
    countBoxes[k]->setText(QString::number(st.Counts[st.CurSample][k]));
    st.View.Bold[k] = st.Counts[st.CurSample][k] != 0;
    ShowCountBold(k);
}

void CountingWindow::ShowCountBold(int k)
{
    const bool bold = st.View.Bold[k];
    if (boldShown_[k] == (bold ? 1 : 0))
        return;
    boldShown_[k] = bold ? 1 : 0;
    for (QLineEdit* box : { nameBoxes[k], countBoxes[k] }) {
        if (box->font().bold() == bold)
            continue;
        QFont f = box->font();
        f.setBold(bold);
        box->setFont(f);
    }
}

void CountingWindow::ShowTotals()
{
    // A box written with the text it shows would be painted again for nothing (a key's release).
    for (int i = 0; i < 3; ++i) {
        const QString total = QString::number(st.View.Total[i]);
        if (totalBoxes[i]->text() != total)
            totalBoxes[i]->setText(total);
    }
    for (int k = 1; k <= builtTaxa_; ++k)
        ShowCountBold(k);
}

// A change of the serial label enables the diagram styles once the sheet has two samples
// (Open, a switch, an Undo that moves to another sample, a new sample).
void CountingWindow::ShowSerial()
{
    const QString serial = st.SampleHead[st.CurSample][kSerialField] + QLatin1Char('/')
        + QString::number(st.MaxSerial);
    if (serialLabel->text() == serial)
        return;
    serialLabel->setText(serial);
    serialChanged();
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

void CountingWindow::SetHighlight(int k, const QColor& colour)
{
    st.HighlightedBox = int16_t(k >= 1 && k <= kTaxa ? k : 0);
    st.View.HighlightColour = colour.rgb() & 0xFFFFFF;
    PaintHighlight();
}

void CountingWindow::ClearHighlight()
{
    st.HighlightedBox = 0;
    PaintHighlight();
}

// One taxon at a time carries the highlight; the box painted before goes back to white.
void CountingWindow::PaintHighlight()
{
    const int k = st.HighlightedBox;
    if (paintedBox_ != 0 && paintedBox_ != k) {
        SetBoxColour(nameBoxes[paintedBox_], Qt::white);
        SetBoxColour(countBoxes[paintedBox_], Qt::white);
    }
    paintedBox_ = 0;
    if (k < 1 || k > kTaxa)
        return;
    const QColor colour = QColor::fromRgb(QRgb(st.View.HighlightColour));
    SetBoxColour(nameBoxes[k], colour);
    SetBoxColour(countBoxes[k], colour);
    paintedBox_ = k;
}

void CountingWindow::ShowView()
{
    const CountingView& v = st.View;
    ShowTotals();
    PaintHighlight();
    if (!st.AmendMode && pageTabs->currentIndex() != v.Tab)
        ShowPage(v.Tab);
    ShowCommandStates();
    if (st.AmendMode)
        KeepEditModeCommands();
    ShowPercentOrCounts();
}

// While "%" is held the count boxes show the percentages; on release the counts come back.
void CountingWindow::ShowPercentOrCounts()
{
    const bool shown = st.View.PercentShown;
    if (shown == percentShown_ && !shown)
        return;
    for (int k = 1; k <= kTaxa; ++k)
        countBoxes[k]->setText(
            shown ? st.View.PercentText[k] : QString::number(st.Counts[st.CurSample][k]));
    percentShown_ = shown;
}

void CountingWindow::WrapPathDisplayInBox()
{
    fileLocationBox->setPlainText(WrapPathDisplay(fileLocationBox->toPlainText()));
}

} // namespace bf
