// Showing the state in the counting window: the shown sample, one taxon, totals, the highlight
// and the history display. These write boxes only; the tables stay the truth.
#include "frmMain.h"

#include "counting/Program.h"
#include "datasheet/History.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace bf {

void frmMain::ShowSample()
{
    const int s = st.CurSample;
    Text1[0]->setText(st.SampleHead[s][2]);
    for (int k = 1; k <= kTaxa; ++k)
        ShowTaxon(k);
    Text4->setPlainText(st.Note[s]);
    ShowParameters();
    ShowSerial();
    ShowDates();
    ShowTotals();
}

void frmMain::ShowTaxon(int k)
{
    // The name row of KeyTable is shared by every sample; only the count comes from the shown
    // sample.
    Text1[k]->setText(st.KeyTable[4][k]);
    Text2[k]->setText(QString::number(st.Counts[st.CurSample][k]));
    // The bold flag is written here too, so a box shown without UpdateTotals still matches its
    // count.
    st.View.Bold[k] = st.Counts[st.CurSample][k] != 0;
    ShowCountBold(k);
}

void frmMain::ShowCountBold(int k)
{
    const bool bold = st.View.Bold[k];
    for (QLineEdit* box : {Text1[k], Text2[k]}) {
        // The font is only replaced when the bold state actually changes.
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

void frmMain::ShowSerial()
{
    // The text is the sample's serial over the highest serial, for example "3/12".
    Label4->setText(st.SampleHead[st.CurSample][1] + QLatin1Char('/') +
                    QString::number(st.MaxSerial));
}

void frmMain::ShowDates()
{
    for (int j = 0; j < 3; ++j) {
        const QString d = st.Dates[st.CurSample][j + 1];
        // Dates 1..3 fill the created, count start and last saved labels in that order, and an
        // empty date shows "---".
        Label14[j]->setText(d.isEmpty() ? QStringLiteral("---") : d);
    }
}

void frmMain::ShowParameters()
{
    for (int i = 1; i <= kParams; ++i) {
        // An empty parameter name keeps the label's current text, which is either "Additional
        // info-i" or an earlier name.
        if (!st.ParName[i].isEmpty())
            Label10[i]->setText(st.ParName[i]);
        Text5[i]->setText(st.ParVal[st.CurSample][i]);
    }
}

void frmMain::SetHighlight(int k, const QColor& colour)
{
    // Any other highlighted box is cleared first. SetHighlight(0, colour) therefore just removes
    // the highlight, and HighlightedBox ends at 0.
    if (st.HighlightedBox > 0 && st.HighlightedBox != k)
        ClearHighlight();
    if (k < 1 || k > kTaxa)
        return;
    SetBoxColour(Text1[k], colour);
    SetBoxColour(Text2[k], colour);
    st.HighlightedBox = int16_t(k);
}

void frmMain::ClearHighlight()
{
    const int k = st.HighlightedBox;
    if (k >= 1 && k <= kTaxa) {
        SetBoxColour(Text1[k], Qt::white);
        SetBoxColour(Text2[k], Qt::white);
    }
    st.HighlightedBox = 0;
}

// One entry, in the window's order: drop-down item, its text, history box line, the log.
// Appending keeps this O(1) however long the history grows.
void frmMain::RecordHistory(const QString& text)
{
    AppendHistoryDisplay(text);
    // AddHistory reads the edit text back from Combo1, so it has to run after AppendHistoryDisplay
    // has set that text.
    AddHistory(st, Combo1->currentText(), platform.now());
}

void frmMain::AppendHistoryDisplay(const QString& text)
{
    Combo1->addItem(text);
    Combo1->setEditText(text);
    Text7->appendPlainText(text);
    // Each append scrolls to the bottom so the newest entry stays visible.
    Text7->verticalScrollBar()->setValue(Text7->verticalScrollBar()->maximum());
}

void frmMain::ResetHistoryDisplay()
{
    Combo1->addItem(QStringLiteral("(Start)"));
    Combo1->setEditText(QStringLiteral("(Start)"));
    Text7->setPlainText(QStringLiteral("(Start)"));
    Text7->moveCursor(QTextCursor::End);
}

void frmMain::SetCommandsEnabled(bool save, bool next, bool undo, bool reset)
{
    // Each button is switched together with its menu entry. Undo has a menu entry only.
    Command5[0]->setEnabled(save);
    mnuSave->setEnabled(save);
    Command5[1]->setEnabled(next);
    mnuNext->setEnabled(next);
    mnuUndo->setEnabled(undo);
    Command2[0]->setEnabled(reset);
    mnuReset->setEnabled(reset);
}

void frmMain::WrapPathDisplayInBox()
{
    Text6->setPlainText(WrapPathDisplay(Text6->toPlainText()));
}

} // namespace bf
