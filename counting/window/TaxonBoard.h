// The counting window's taxon board: the page tabs, one frame per page, and on each page the name
// box, count box and key-number label of 45 taxa. It shows the taxa from the tables (names,
// counts, bold, the highlight, the "%" view), and it alone sets the boxes' fonts.
#pragma once

#include "datasheet/SheetState.h"

#include <QFont>
#include <array>
#include <functional>

class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace bf {

struct CountingSnapshot;

class TaxonBoard {
public:
    // wireTaxon(k): what the window does to the boxes of taxon k once they are made, its event
    // filters and signals; the Shift pages' boxes are wired as they are made.
    TaxonBoard(SheetState& state, std::function<void(int k)> wireTaxon);

    QTabWidget* pageTabs = nullptr; // "Neutral", "Shift 1 or 2", "Shift 1 and 2"
    std::array<QFrame*, 3> pageBoards {}; // one board frame per page

    // The boxes and key-number label of taxon k (1..135). The first page's are made with the
    // board; the two Shift pages' are made whole (BuildShiftPages) when one of them is first
    // reached, so no code sees a box that is not there.
    QLineEdit* NameBox(int k)
    {
        MakeShiftPagesFor(k);
        return nameBoxes_[k];
    }
    QLineEdit* CountBox(int k)
    {
        MakeShiftPagesFor(k);
        return countBoxes_[k];
    }
    QLabel* KeyNumberLabel(int k)
    {
        MakeShiftPagesFor(k);
        return keyNumberLabels_[k];
    }

    // The tabs, the page frames and the first page's boxes, in the window's font.
    void BuildBoard(const QFont& windowFont);
    // The taxa whose boxes are made: 45 until the Shift pages are, then 135. Start-up works on
    // these alone, so that the Shift pages can be made after the window's first paint.
    int BuiltTaxa() const { return builtTaxa_; }
    bool ShiftPagesBuilt() const { return builtTaxa_ == kTaxa; }
    // Makes the two Shift pages' 180 boxes and 90 labels (once), wired as the window wired the
    // first page's and given what start-up gave those: a board made late looks and works as one
    // made whole.
    void BuildShiftPages();
    void PrepareTaxonBoxes(int k); // white, focus on a click (start-up)
    void ResetTaxonBoxes(int k); // "---", "0", key-number label greyed (a new sheet)
    void ArrangeBoxes(); // the boxes on the places of the key place map
    void SizeBoards(); // board sizes and count-box fonts (first step of a new sheet)

    void ShowTaxon(int k); // name, count and bold of key index k
    void ShowBold(); // the bold of every taxon, as st.View.Bold says
    // The count and name boxes an engine step changed (a stroke writes only these).
    void ShowChangedTaxa(const CountingSnapshot& before);
    void SetHighlight(int k, const QColor& colour); // one taxon highlighted, the rest white
    void ClearHighlight();
    void PaintHighlight(); // HighlightedBox in View.HighlightColour, the rest white
    void ShowPercentOrCounts();
    quint32 TaxonColour(int k); // back colour of name box k, 0xRRGGBB
    void PaintTaxon(int k, quint32 colour); // name and count boxes of k

    // The name boxes' fonts and carets, as the Display menu and the basis set them.
    void ItaliciseGenera(bool italicOn); // italicOn: Display > "Italicise genera" is ticked
    void SetNameFontSize(int points);
    void ShowBasisMarks(); // underlines the members of the chosen subtotal
    void ClearUnderlines();
    void PutNameCarets(bool atEnd);

private:
    void MakeShiftPagesFor(int k)
    {
        if (k > builtTaxa_)
            BuildShiftPages();
    }
    void MakeTaxonBoxes(int page); // name and count boxes and key-number labels of a page
    // The count font and height; a Shift page's boxes sized as the first page's (SizeBoards).
    void SizeTaxonBoxes(int k);
    void ShowCountBold(int k); // name and count of k in bold as st.View.Bold says

    SheetState& st;
    std::function<void(int k)> wireTaxon_;
    std::array<QLineEdit*, kTaxa + 1> nameBoxes_ {}; // [1..135] taxon names
    std::array<QLineEdit*, kTaxa + 1> countBoxes_ {}; // [1..135] counts
    std::array<QLabel*, kTaxa + 1> keyNumberLabels_ {}; // [1..135] key-number labels
    int builtTaxa_ = 0; // the boxes of taxa 1..builtTaxa_ are made
    QFont nameFont_, labelFont_; // of the name boxes and key-number labels
    QFont countFont_; // of the count boxes, from SizeBoards
    int paintedBox_ = 0; // taxon whose boxes carry the highlight colour now
    // Whether the name and count boxes of each taxon were last set bold (1) or not (0), or -1
    // where a font was set since that did not keep the boxes' own weight: a stroke then looks at
    // the fonts of the boxes whose weight may change, not of all 270.
    std::array<signed char, kTaxa + 1> boldShown_ = MakeBoldUnknown();
    static std::array<signed char, kTaxa + 1> MakeBoldUnknown()
    {
        std::array<signed char, kTaxa + 1> a;
        a.fill(-1);
        return a;
    }
    bool percentShown_ = false; // the count boxes show percentages
    bool boxPlacesTaken_ = false; // BoxTop/BoxLeft are recorded at the first new sheet only
};

} // namespace bf
