// The taxon board: its boxes made, placed and sized, the Shift pages made late, and the taxa
// shown from the tables (names, counts, bold, highlight, "%" view, the name boxes' fonts).
#include "TaxonBoard.h"

#include "counting/KeyMap.h"
#include "counting/Totals.h"
#include "counting/window/KeyRouter.h"
#include "datasheet/KeySettings.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <utility>

namespace bf {

namespace {

    // Home places of the 45 page-1 name boxes (twips): rows of the pad from top to bottom,
    // columns from left to right; the value is the place number.
    constexpr int kPlaceLefts[9] = { 240, 1560, 2880, 4560, 5880, 7200, 8880, 10200, 11520 };
    constexpr int kPlaceTops[5] = { 360, 1200, 2140, 3000, 3840 };
    constexpr int kPlaceGrid[5][9] = { { 28, 29, 30, 34, 35, 36, 40, 41, 42 },
        { 31, 32, 33, 37, 38, 39, 43, 44, 45 }, { 1, 2, 3, 10, 11, 12, 19, 20, 21 },
        { 4, 5, 6, 13, 14, 15, 22, 23, 24 }, { 7, 8, 9, 16, 17, 18, 25, 26, 27 } };

    constexpr int kNameWidth = 1185, kNameHeight = 345, kCountHeight = 285;
    constexpr int kCountDrop = 300, kLabelDrop = 615, kLabelShift = 15;
    constexpr int kLabelWidth = 450, kLabelHeight = 195;
    constexpr int kFrameWidth = 12945, kFrameHeight = 4740;

    // The taxon on the first page whose place a Shift page's taxon k takes.
    int FirstPageTwin(int k) { return (k - 1) % kPageKeys + 1; }

    // Home top and left of place p (twips).
    QPoint HomePlace(int p)
    {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 9; ++c)
                if (kPlaceGrid[r][c] == p)
                    return QPoint(kPlaceLefts[c], kPlaceTops[r]);
        return QPoint();
    }

    void SetBoxColour(QWidget* box, const QColor& colour)
    {
        QPalette pal = box->palette();
        if (pal.color(QPalette::Base) == colour)
            return;
        pal.setColor(QPalette::Base, colour);
        box->setPalette(pal);
    }

} // namespace

TaxonBoard::TaxonBoard(SheetState& state, std::function<void(int k)> wireTaxon)
    : st(state)
    , wireTaxon_(std::move(wireTaxon))
{
}

// ---- Making, placing and sizing the boxes ------------------------------------------------------

void TaxonBoard::BuildBoard(const QFont& windowFont)
{
    pageTabs = new QTabWidget;
    const QStringList tabs = { QStringLiteral("Neutral"), QStringLiteral("Shift 1 or 2"),
        QStringLiteral("Shift 1 and 2") };
    labelFont_ = windowFont;
    labelFont_.setPointSize(7);
    nameFont_ = windowFont;
    nameFont_.setPointSize(8);
    for (int pg = 0; pg < 3; ++pg) {
        pageBoards[pg] = new QFrame;
        pageBoards[pg]->setFixedSize(Px(kFrameWidth), Px(kFrameHeight));
        pageBoards[pg]->setAutoFillBackground(true);
        pageTabs->addTab(pageBoards[pg], tabs[pg]);
    }
    MakeTaxonBoxes(0);
    pageTabs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The name and count boxes and key-number labels of one page, at their home places.
void TaxonBoard::MakeTaxonBoxes(int page)
{
    QFrame* board = pageBoards[page];
    // A page already on the screen shows boxes made on it only when told to.
    const bool shown = board->isVisible();
    for (int p = 1; p <= kPageKeys; ++p) {
        const int k = page * kPageKeys + p;
        const QPoint place = HomePlace(p);
        // Made empty: a new sheet writes every box before the window shows, and a text
        // given here would be laid out for nothing.
        nameBoxes_[k] = MakeBox(board, QString());
        nameBoxes_[k]->setFont(nameFont_);
        nameBoxes_[k]->resize(Px(kNameWidth), Px(kNameHeight));
        nameBoxes_[k]->move(Px(place.x()), Px(place.y()));
        nameBoxes_[k]->setAccessibleName(QStringLiteral("Name of taxon %1").arg(k));
        countBoxes_[k] = MakeBox(board, QString());
        countBoxes_[k]->setAccessibleName(QStringLiteral("Count of taxon %1").arg(k));
        countBoxes_[k]->resize(Px(kNameWidth), Px(kCountHeight));
        countBoxes_[k]->move(Px(place.x()), Px(place.y() + kCountDrop));
        keyNumberLabels_[k] = Caption(QStringLiteral("88"), board);
        keyNumberLabels_[k]->setFont(labelFont_);
        keyNumberLabels_[k]->setForegroundRole(QPalette::PlaceholderText);
        keyNumberLabels_[k]->resize(Px(kLabelWidth), Px(kLabelHeight));
        keyNumberLabels_[k]->move(Px(place.x() + kLabelShift), Px(place.y() + kLabelDrop));
        if (shown) {
            for (QWidget* w :
                { static_cast<QWidget*>(nameBoxes_[k]), static_cast<QWidget*>(countBoxes_[k]),
                    static_cast<QWidget*>(keyNumberLabels_[k]) })
                w->show();
        }
    }
    builtTaxa_ = (page + 1) * kPageKeys;
}

// After start-up, the Shift pages' boxes are wired as the window wired the first page's, then
// given what start-up wrote into the first page's (SizeBoards has set the count font): a program
// that makes them once its window is painted shows the same board as one that made them all
// before. Their places are the first page's: every page puts its boxes where the key place map
// (or the home places) put the first page's.
void TaxonBoard::BuildShiftPages()
{
    if (ShiftPagesBuilt())
        return;
    const int first = builtTaxa_ + 1;
    MakeTaxonBoxes(1);
    MakeTaxonBoxes(2);
    for (int k = first; k <= kTaxa; ++k) {
        wireTaxon_(k);
        PrepareTaxonBoxes(k);
        SizeTaxonBoxes(k);
        ResetTaxonBoxes(k);
        if (st.KeyLabelsNumbered)
            keyNumberLabels_[k]->setText(KeyLabelCaption(st, k));
        ShowCountBold(k);
        const int twin = FirstPageTwin(k);
        nameBoxes_[k]->move(nameBoxes_[twin]->pos());
        countBoxes_[k]->move(countBoxes_[twin]->pos());
        keyNumberLabels_[k]->move(keyNumberLabels_[twin]->pos());
    }
}

// White, and taking the focus only when clicked.
void TaxonBoard::PrepareTaxonBoxes(int k)
{
    SetBoxColour(nameBoxes_[k], Qt::white);
    SetBoxColour(countBoxes_[k], Qt::white);
    nameBoxes_[k]->setFocusPolicy(Qt::ClickFocus);
    countBoxes_[k]->setFocusPolicy(Qt::ClickFocus);
}

void TaxonBoard::ResetTaxonBoxes(int k)
{
    keyNumberLabels_[k]->setEnabled(false);
    nameBoxes_[k]->setText(kEmptyCell);
    countBoxes_[k]->setText(QStringLiteral("0"));
}

// The page frames' counter places follow the key place map: place p shows counter key number
// KeyRow[kKeyPlaceField][p]. A damaged map (an entry that is not a whole number 1..45, or a number
// named twice) still gives every box a place of its own, so no box is lost under another.
void TaxonBoard::ArrangeBoxes()
{
    const std::array<int, kPageKeys + 1> map = KeyPlaceMap(st);
    for (int p = 1; p <= kPageKeys; ++p) {
        const int top = st.BoxTop[p], left = st.BoxLeft[p];
        for (int pg = 0; pg < builtTaxa_ / kPageKeys; ++pg) {
            const int k = kPageKeys * pg + map[p];
            nameBoxes_[k]->move(Px(left), Px(top));
            countBoxes_[k]->move(Px(left), Px(top + kCountDrop));
            keyNumberLabels_[k]->move(Px(left + kLabelShift), Px(top + kLabelDrop));
        }
    }
}

void TaxonBoard::SizeBoards()
{
    for (int pg = 1; pg < 3; ++pg)
        pageBoards[pg]->setFixedSize(pageBoards[0]->size());
    if (!boxPlacesTaken_) {
        for (int p = 1; p <= kPageKeys; ++p) {
            st.BoxTop[p] = int16_t(Twips(nameBoxes_[p]->y()));
            st.BoxLeft[p] = int16_t(Twips(nameBoxes_[p]->x()));
        }
        boxPlacesTaken_ = true;
    }
    countFont_ = countBoxes_[1]->font();
    countFont_.setPointSize(9);
    boldShown_ = MakeBoldUnknown(); // every count box takes the weight of the first
    for (int k = 1; k <= builtTaxa_; ++k)
        SizeTaxonBoxes(k);
}

// The count box in the count font at its fixed height; a Shift page's boxes as large as the
// first page's.
void TaxonBoard::SizeTaxonBoxes(int k)
{
    countBoxes_[k]->setFont(countFont_);
    countBoxes_[k]->setFixedHeight(Px(kCountHeight));
    if (k > kPageKeys) {
        nameBoxes_[k]->resize(nameBoxes_[FirstPageTwin(k)]->size());
        countBoxes_[k]->resize(countBoxes_[FirstPageTwin(k)]->size());
    }
}

// ---- Showing the taxa -----------------------------------------------------------------------

void TaxonBoard::ShowTaxon(int k)
{
    NameBox(k)->setText(st.KeyTable[kNameField][k]);
    CountBox(k)->setText(QString::number(st.Counts[st.CurSample][k]));
    st.View.Bold[k] = st.Counts[st.CurSample][k] != 0;
    ShowCountBold(k);
}

void TaxonBoard::ShowCountBold(int k)
{
    const bool bold = st.View.Bold[k];
    if (boldShown_[k] == (bold ? 1 : 0))
        return;
    boldShown_[k] = bold ? 1 : 0;
    for (QLineEdit* box : { nameBoxes_[k], countBoxes_[k] }) {
        if (box->font().bold() == bold)
            continue;
        QFont f = box->font();
        f.setBold(bold);
        box->setFont(f);
    }
}

void TaxonBoard::ShowBold()
{
    for (int k = 1; k <= builtTaxa_; ++k)
        ShowCountBold(k);
}

// Only the boxes of taxa whose count or name the step changed are written, so a stroke costs
// the same on any sheet.
void TaxonBoard::ShowChangedTaxa(const CountingSnapshot& before)
{
    const auto& counts = st.Counts[st.CurSample];
    const auto& names = st.KeyTable[kNameField];
    const bool countsShown = !st.View.PercentShown;
    const bool allCounts = before.sample != st.CurSample;
    for (int k = 1; k <= kTaxa; ++k) {
        if (countsShown && (allCounts || before.counts[k] != counts[k]))
            CountBox(k)->setText(QString::number(counts[k]));
        if (before.names[k] != names[k])
            NameBox(k)->setText(names[k]);
    }
}

void TaxonBoard::SetHighlight(int k, const QColor& colour)
{
    st.HighlightedBox = int16_t(k >= 1 && k <= kTaxa ? k : 0);
    st.View.HighlightColour = colour.rgb() & 0xFFFFFF;
    PaintHighlight();
}

void TaxonBoard::ClearHighlight()
{
    st.HighlightedBox = 0;
    PaintHighlight();
}

// One taxon at a time carries the highlight; the box painted before goes back to white.
void TaxonBoard::PaintHighlight()
{
    const int k = st.HighlightedBox;
    if (paintedBox_ != 0 && paintedBox_ != k) {
        SetBoxColour(NameBox(paintedBox_), Qt::white);
        SetBoxColour(CountBox(paintedBox_), Qt::white);
    }
    paintedBox_ = 0;
    if (k < 1 || k > kTaxa)
        return;
    const QColor colour = QColor::fromRgb(QRgb(st.View.HighlightColour));
    SetBoxColour(NameBox(k), colour);
    SetBoxColour(CountBox(k), colour);
    paintedBox_ = k;
}

// While "%" is held the count boxes show the percentages; on release the counts come back.
void TaxonBoard::ShowPercentOrCounts()
{
    const bool shown = st.View.PercentShown;
    if (shown == percentShown_ && !shown)
        return;
    for (int k = 1; k <= kTaxa; ++k)
        CountBox(k)->setText(
            shown ? st.View.PercentText[k] : QString::number(st.Counts[st.CurSample][k]));
    percentShown_ = shown;
}

quint32 TaxonBoard::TaxonColour(int k)
{
    // The colour it is painted in, whether or not the window is disabled just now.
    return NameBox(k)->palette().color(QPalette::Active, QPalette::Base).rgb() & 0xFFFFFF;
}

void TaxonBoard::PaintTaxon(int k, quint32 colour)
{
    const QColor c = QColor::fromRgb(QRgb(colour));
    SetBoxColour(NameBox(k), c);
    SetBoxColour(CountBox(k), c);
}

// ---- The name boxes' fonts and carets -------------------------------------------------------

// Genus names are set in italics, family names (ending "ae" or "AE") and empty slots upright.
// A sheet of genus names only shows no italics at all: then nothing needs telling apart.
void TaxonBoard::ItaliciseGenera(bool italicOn)
{
    std::array<int, kTaxa + 1> kind {}; // 0 genus, 1 family, 2 empty
    bool allGenera = true;
    for (int k = 1; k <= kTaxa; ++k) {
        const QString& t = st.KeyTable[kNameField][k];
        if (t == kEmptyCell)
            kind[k] = 2;
        else if (t.endsWith(QLatin1String("ae")) || t.endsWith(QLatin1String("AE")))
            kind[k] = 1;
        if (kind[k] != 0)
            allGenera = false;
    }
    const bool on = italicOn && !allGenera;
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = NameBox(k)->font();
        f.setItalic(on && kind[k] == 0);
        NameBox(k)->setFont(f);
    }
}

void TaxonBoard::SetNameFontSize(int points)
{
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = NameBox(k)->font();
        f.setPointSize(points);
        NameBox(k)->setFont(f);
    }
}

void TaxonBoard::ShowBasisMarks()
{
    for (int k = 1; k <= kTaxa; ++k) {
        const bool marked = IsBasisMarked(st, k);
        if (NameBox(k)->font().underline() == marked)
            continue;
        QFont f = NameBox(k)->font();
        f.setUnderline(marked);
        NameBox(k)->setFont(f);
    }
}

void TaxonBoard::ClearUnderlines()
{
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = NameBox(k)->font();
        if (!f.underline())
            continue;
        f.setUnderline(false);
        NameBox(k)->setFont(f);
    }
}

// A box filled by the program shows the start of its text (MakeBox); this caret is the user's
// choice and stays until the box is filled again.
void TaxonBoard::PutNameCarets(bool atEnd)
{
    for (int k = 1; k <= kTaxa; ++k) {
        const QSignalBlocker asChosen(NameBox(k));
        NameBox(k)->setCursorPosition(atEnd ? int(NameBox(k)->text().size()) : 0);
    }
}

} // namespace bf
