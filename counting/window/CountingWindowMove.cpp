// Moving a taxon in edit mode: the Move pop-up with its three place lists, and TransferTaxa.
#include "CountingWindow.h"

#include "counting/TaxonEdits.h"
#include "datasheet/SheetState.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace bf {

void CountingWindow::WireMoveMenu()
{
    const std::array<QMenu*, 3> lists = { movePage1Menu, movePage2Menu, movePage3Menu };
    const std::array<std::array<QAction*, 136>*, 3> items
        = { &moveToPage1Actions, &moveToPage2Actions, &moveToPage3Actions };
    for (int page = 0; page < 3; ++page) {
        connect(lists[page], &QMenu::aboutToShow, this, [this, page] { ShowMovePlaces(page); });
        for (int j = page * kPageKeys + 1; j <= (page + 1) * kPageKeys; ++j)
            connect((*items[page])[j], &QAction::triggered, this, [this, j] { TransferTaxa(j); });
    }
}

// The place list shows its page, and offers only the places that hold no count in any sample;
// the taxon's own place is not offered either.
void CountingWindow::ShowMovePlaces(int page)
{
    ShowPage(page);
    const std::array<std::array<QAction*, 136>*, 3> items
        = { &moveToPage1Actions, &moveToPage2Actions, &moveToPage3Actions };
    for (int j = page * kPageKeys + 1; j <= (page + 1) * kPageKeys; ++j)
        (*items[page])[j]->setEnabled(j != MoveSource && PlaceIsFree(st, j));
}

void CountingWindow::ChooseMoveSource(int k)
{
    MoveSource = int16_t(k);
    for (int j = 1; j <= kTaxa; ++j) {
        QFont f = board.KeyNumberLabel(j)->font();
        if (f.bold() == (j == k))
            continue;
        f.setBold(j == k);
        board.KeyNumberLabel(j)->setFont(f);
    }
    boardPopup->popup(QCursor::pos());
}

void CountingWindow::TransferTaxa(int Target)
{
    const int S = MoveSource;
    const int T = Target;
    FinishFocusedEdit(); // a name typed into the box being edited is logged before it moves
    if (!MoveTaxon(st, S, T))
        return; // its own place, or a place with counts: nothing moves
    board.ShowTaxon(T);
    board.ShowTaxon(S);
    TakeFocusedText();
    QFont f = board.KeyNumberLabel(S)->font();
    f.setBold(false);
    board.KeyNumberLabel(S)->setFont(f);
    board.SetHighlight(T, kUndoHighlight);
    history.Record(QStringLiteral("(Move) ") + NameBox(T)->text() + QStringLiteral(": ")
        + QString::number(S) + QStringLiteral(" to ") + QString::number(T));
    RecountShown();
    MarkChanged();
}

} // namespace bf
