// Showing the state in the counting window: the shown sample, one taxon, totals, the highlight
// and the history display. These write boxes only; the tables stay the truth.
#include "frmMain.h"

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

void frmMain::ShowSample()
{
    const int s = st.CurSample;
    Text1[0]->setText(st.SampleHead[s][kSampleNameField]);
    for (int k = 1; k <= kTaxa; ++k)
        ShowTaxon(k);
    Text4->setPlainText(st.Note[s]);
    ShowParameters();
    ShowSerial();
    ShowDates();
    ShowTotals();
    TakeFocusedText(); // a box being edited now shows this sample: no edit of the user's
}

void frmMain::ShowTaxon(int k)
{
    Text1[k]->setText(st.KeyTable[kNameField][k]);
    Text2[k]->setText(QString::number(st.Counts[st.CurSample][k]));
    st.View.Bold[k] = st.Counts[st.CurSample][k] != 0;
    ShowCountBold(k);
}

void frmMain::ShowCountBold(int k)
{
    const bool bold = st.View.Bold[k];
    for (QLineEdit* box : { Text1[k], Text2[k] }) {
        if (box->font().bold() == bold)
            continue;
        QFont f = box->font();
        f.setBold(bold);
        box->setFont(f);
    }
}

void frmMain::ShowTotals()
{
    for (int i = 0; i < 3; ++i)
        Text3[i]->setText(QString::number(st.View.Total[i]));
    for (int k = 1; k <= kTaxa; ++k)
        ShowCountBold(k);
}

// A change of the serial label enables the diagram styles once the sheet has two samples
// (Open, a switch, an Undo that moves to another sample, a new sample).
void frmMain::ShowSerial()
{
    const QString serial = st.SampleHead[st.CurSample][kSerialField] + QLatin1Char('/')
        + QString::number(st.MaxSerial);
    if (Label4->text() == serial)
        return;
    Label4->setText(serial);
    Label4_Change();
}

void frmMain::ShowDates()
{
    for (int j = 0; j < 3; ++j) {
        const QString d = st.Dates[st.CurSample][j + 1];
        Label14[j]->setText(d.isEmpty() ? kEmptyCell : d);
    }
}

void frmMain::ShowParameters()
{
    for (int i = 1; i <= kParams; ++i) {
        if (!st.ParName[i].isEmpty())
            Label10[i]->setText(st.ParName[i]);
        Text5[i]->setText(st.ParVal[st.CurSample][i]);
    }
}

void frmMain::SetHighlight(int k, const QColor& colour)
{
    st.HighlightedBox = int16_t(k >= 1 && k <= kTaxa ? k : 0);
    st.View.HighlightColour = colour.rgb() & 0xFFFFFF;
    PaintHighlight();
}

void frmMain::ClearHighlight()
{
    st.HighlightedBox = 0;
    PaintHighlight();
}

// One taxon at a time carries the highlight; the box painted before goes back to white.
void frmMain::PaintHighlight()
{
    const int k = st.HighlightedBox;
    if (paintedBox_ != 0 && paintedBox_ != k) {
        SetBoxColour(Text1[paintedBox_], Qt::white);
        SetBoxColour(Text2[paintedBox_], Qt::white);
    }
    paintedBox_ = 0;
    if (k < 1 || k > kTaxa)
        return;
    const QColor colour = QColor::fromRgb(QRgb(st.View.HighlightColour));
    SetBoxColour(Text1[k], colour);
    SetBoxColour(Text2[k], colour);
    paintedBox_ = k;
}

void frmMain::ShowView()
{
    const CountingView& v = st.View;
    ShowTotals();
    PaintHighlight();
    if (!st.AmendMode && SSTab1->currentIndex() != v.Tab)
        ShowPage(v.Tab);
    ShowCommandStates();
    if (st.AmendMode)
        KeepEditModeCommands();
    ShowPercentOrCounts();
}

// While "%" is held the count boxes show the percentages; on release the counts come back.
void frmMain::ShowPercentOrCounts()
{
    const bool shown = st.View.PercentShown;
    if (shown == percentShown_ && !shown)
        return;
    for (int k = 1; k <= kTaxa; ++k)
        Text2[k]->setText(
            shown ? st.View.PercentText[k] : QString::number(st.Counts[st.CurSample][k]));
    percentShown_ = shown;
}

void frmMain::WrapPathDisplayInBox() { Text6->setPlainText(WrapPathDisplay(Text6->toPlainText())); }

} // namespace bf
