// The diagram window's menus and pop-up menus: basis, style, colour, tools, the cross-hair,
// the copies and the dendrogram with its matrix file.
#include "diagram/window/frmDiagram.h"

#include "datasheet/FileFailure.h"
#include "datasheet/SheetState.h"
#include "diagram/ConissMatrix.h"
#include "diagram/window/DiagramHost.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

namespace bf {

namespace {

    QAction* Item(QMenu* menu, const QString& caption, bool ticked = false)
    {
        // Every item made here can be ticked and starts with the given tick. The handlers, not Qt,
        // decide the tick after a click.
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        a->setChecked(ticked);
        return a;
    }

    // The stored value is 128 × 256 = 32768, a whole number that a float holds exactly.
    constexpr quint32 kDefaultColour = 0 + 128 * 256 + 0 * 65536; // RGB(0,128,0) as stored

    // The name proposed for the matrix file: the sheet's name with " CONISS", beside the sheet.
    QString MatrixFileName(const QString& sheetPath)
    {
        // An empty sheet path proposes a bare "CONISS.csv". Otherwise only the last suffix is
        // dropped: "/data/core.v2.csv" gives "/data/core.v2 CONISS.csv".
        if (sheetPath.isEmpty())
            return QStringLiteral("CONISS.csv");
        const QFileInfo info(sheetPath);
        return info.path() + QLatin1Char('/') + info.completeBaseName()
            + QStringLiteral(" CONISS.csv");
    }

} // namespace

void frmDiagram::BuildMenus()
{
    // The initial ticks set here (Subtotal-1, Bar and curve, Taxa name) decide the starting basis,
    // the starting style and whether tooltips are shown. These menus must exist before any handler
    // or Style() runs.
    mnuBasis = menuBar()->addMenu(QStringLiteral("% &Basis"));
    mnuSub1 = Item(mnuBasis, QStringLiteral("Subtotal-1"), true);
    mnuSub2 = Item(mnuBasis, QStringLiteral("Subtotal-2"));
    mnuAll = Item(mnuBasis, QStringLiteral("All total"));

    mnuDrawMode = menuBar()->addMenu(QStringLiteral("&Style"));
    mnuBar = Item(mnuDrawMode, QStringLiteral("&Bar"));
    mnuArea = Item(mnuDrawMode, QStringLiteral("&Curve"));
    mnuDot = Item(mnuDrawMode, QStringLiteral("&Dot (>0.5% only)"));
    mnuDrawMode->addSeparator();
    mnuCurve = Item(mnuDrawMode, QStringLiteral("Bar and curve"), true);
    mnuDotCurve = Item(mnuDrawMode, QStringLiteral("Dot and curve"));
    mnuDrawMode->addSeparator();
    // The colour items are plain actions, not checkable, so the undo step in wire leaves them
    // alone.
    mnuColour = mnuDrawMode->addMenu(QStringLiteral("Colour"));
    mnuDefaultDGColour = mnuColour->addAction(QStringLiteral("Default"));
    mnuCustomDGColour = mnuColour->addAction(QStringLiteral("Custom"));

    nmuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    mnuVertical = Item(nmuTools, QStringLiteral("Vertical line"));
    mnuHorizontal = Item(nmuTools, QStringLiteral("Horizontal line"));
    mnuTaxaName = Item(nmuTools, QStringLiteral("Taxa name"), true);
    nmuTools->addSeparator();
    nmuConiss = Item(nmuTools, QStringLiteral("&CONISS"));

    RB1 = new QMenu(this);
    mnuCopyDiagram = RB1->addAction(QStringLiteral("&Copy"));
    RB1->addSeparator();
    // The vertical and horizontal line items appear three times: in the menu bar and in two
    // pop-ups. Their handlers keep all three copies ticked alike.
    mnuVertical1 = Item(RB1, QStringLiteral("Vertical line"));
    mnuHorizontal1 = Item(RB1, QStringLiteral("Horizontal line"));
    RB3 = new QMenu(this);
    mnuCopyTaxaName = RB3->addAction(QStringLiteral("&Copy"));
    RBConiss = new QMenu(this);
    mnuCopyConiss = RBConiss->addAction(QStringLiteral("&Copy"));
    RBConiss->addSeparator();
    mnuSaveConiss = RBConiss->addAction(QStringLiteral("Save matrix"));
    RBConiss->addSeparator();
    mnuVertical2 = Item(RBConiss, QStringLiteral("Vertical line"));
    mnuHorizontal2 = Item(RBConiss, QStringLiteral("Horizontal line"));

    // A checkable item ticks itself before it reports the click; each handler sets the ticks
    // it wants, so the item's own toggle is undone first.
    auto wire = [this](QAction* a, void (frmDiagram::*handler)()) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // Undoing the toggle means each handler reads the tick as it was before the click,
            // which is why the tool handlers take the opposite of isChecked() as the new state.
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    wire(mnuSub1, &frmDiagram::mnuSub1_Click);
    wire(mnuSub2, &frmDiagram::mnuSub2_Click);
    wire(mnuAll, &frmDiagram::mnuAll_Click);
    wire(mnuBar, &frmDiagram::mnuBar_Click);
    wire(mnuArea, &frmDiagram::mnuArea_Click);
    wire(mnuDot, &frmDiagram::mnuDot_Click);
    wire(mnuCurve, &frmDiagram::mnuCurve_Click);
    wire(mnuDotCurve, &frmDiagram::mnuDotCurve_Click);
    wire(mnuDefaultDGColour, &frmDiagram::mnuDefaultDGColour_Click);
    wire(mnuCustomDGColour, &frmDiagram::mnuCustomDGColour_Click);
    // One handler serves all three copies of an item, so the same tick logic runs whichever menu
    // was used.
    for (QAction* a : { mnuVertical, mnuVertical1, mnuVertical2 })
        wire(a, &frmDiagram::mnuVertical_Click);
    for (QAction* a : { mnuHorizontal, mnuHorizontal1, mnuHorizontal2 })
        wire(a, &frmDiagram::mnuHorizontal_Click);
    wire(mnuTaxaName, &frmDiagram::mnuTaxaName_Click);
    wire(nmuConiss, &frmDiagram::nmuConiss_Click);
    wire(mnuCopyDiagram, &frmDiagram::mnuCopyDiagram_Click);
    wire(mnuCopyTaxaName, &frmDiagram::mnuCopyTaxaName_Click);
    wire(mnuCopyConiss, &frmDiagram::mnuCopyConiss_Click);
    wire(mnuSaveConiss, &frmDiagram::mnuSaveConiss_Click);
}

// ---- Style and colour ------------------------------------------------------------------------

void frmDiagram::TickStyle(DiagramStyle style)
{
    // Exactly one style item ends up ticked, so Style() reads back the style passed here.
    mnuBar->setChecked(style == DiagramStyle::Bar);
    mnuArea->setChecked(style == DiagramStyle::Curve);
    mnuDot->setChecked(style == DiagramStyle::Dot);
    mnuCurve->setChecked(style == DiagramStyle::BarAndCurve);
    mnuDotCurve->setChecked(style == DiagramStyle::DotAndCurve);
}

void frmDiagram::mnuBar_Click()
{
    TickStyle(DiagramStyle::Bar);
    DrawDiagram();
}

void frmDiagram::mnuArea_Click()
{
    TickStyle(DiagramStyle::Curve);
    DrawDiagram();
}

void frmDiagram::mnuDot_Click()
{
    TickStyle(DiagramStyle::Dot);
    DrawDiagram();
}

void frmDiagram::mnuCurve_Click()
{
    TickStyle(DiagramStyle::BarAndCurve);
    DrawDiagram();
}

void frmDiagram::mnuDotCurve_Click()
{
    TickStyle(DiagramStyle::DotAndCurve);
    DrawDiagram();
}

void frmDiagram::mnuDefaultDGColour_Click()
{
    // Only the stored value changes; the redraw picks it up through ColourOf.
    st.DiagramColour = float(kDefaultColour);
    DrawDiagram();
}

// The colour dialog speaks 0xRRGGBB; the stored colour is red + 256 green + 65536 blue.
void frmDiagram::mnuCustomDGColour_Click()
{
    // The red and blue bytes are swapped for the dialog: a stored 255 (red) is offered as
    // 0xFF0000.
    const auto v = quint32(st.DiagramColour);
    const quint32 initial = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    // A cancelled dialog gives no value and leaves the colour unchanged.
    const std::optional<quint32> chosen = platform.chooseColour(initial);
    if (!chosen)
        return;
    const quint32 c = *chosen;
    // The reverse swap: a dialog result of 0x0000FF (blue) is stored as 255 × 65536 = 16711680.
    st.DiagramColour = float(((c >> 16) & 0xFF) + (c & 0xFF00) + ((c & 0xFF) << 16));
    DrawDiagram();
}

// ---- Basis -----------------------------------------------------------------------------------

void frmDiagram::TickBasis(int basis)
{
    // The basis codes are 1 for Subtotal-1, 2 for Subtotal-2 and 0 for All total, the same codes
    // ChooseBasis passes to the host.
    mnuSub1->setChecked(basis == 1);
    mnuSub2->setChecked(basis == 2);
    mnuAll->setChecked(basis == 0);
}

namespace {

    // The counting window's basis handling runs first when the basis changes; then the
    // diagram is drawn on it (the dendrogram is redrawn, not recomputed).
    void ChooseBasis(frmDiagram& w, int basis)
    {
        // The host applies the basis before CalcDiagramPercent, so the percentages are worked out
        // on the new basis. The names are redrawn because the column positions come from the new
        // diagram.
        const frmDiagram::Busy busy(w);
        w.host.SelectBasis(basis);
        w.TickBasis(basis);
        w.CalcDiagramPercent();
        w.DrawDiagram();
        w.DrawTaxaNames();
        // The dendrogram is touched only when it is on screen.
        if (w.Picture2->isVisibleTo(&w))
            w.DrawConiss();
    }

} // namespace

void frmDiagram::mnuSub1_Click()
{
    ChooseBasis(*this, 1);
    // Only the Subtotal-1 choice also re-enables the counting window.
    host.SetCountingWindowEnabled(true);
}

void frmDiagram::mnuSub2_Click() { ChooseBasis(*this, 2); }
void frmDiagram::mnuAll_Click() { ChooseBasis(*this, 0); }

// ---- Tools -------------------------------------------------------------------------------------

void frmDiagram::mnuVertical_Click()
{
    // Because wire undid the toggle, this is the opposite of the state before the click.
    // TargetLine reads only mnuVertical, so all three copies must agree.
    const bool on = !mnuVertical->isChecked();
    for (QAction* a : { mnuVertical, mnuVertical1, mnuVertical2 })
        a->setChecked(on);
    DrawSampleLine();
}

void frmDiagram::mnuHorizontal_Click()
{
    const bool on = !mnuHorizontal->isChecked();
    for (QAction* a : { mnuHorizontal, mnuHorizontal1, mnuHorizontal2 })
        a->setChecked(on);
    DrawSampleLine();
}

void frmDiagram::mnuTaxaName_Click()
{
    // Turning names off clears any tooltip at once. Turning them on shows one from the next mouse
    // move over a column.
    mnuTaxaName->setChecked(!mnuTaxaName->isChecked());
    if (!mnuTaxaName->isChecked())
        Picture1->setToolTip(QString());
}

// ---- Copies
// ---------------------------------------------------------------------------------------

void frmDiagram::mnuCopyDiagram_Click() { platform.setClipboardImage(Picture1->Background()); }

void frmDiagram::mnuCopyTaxaName_Click()
{
    // The strip is redrawn on white only for the clipboard copy, then redrawn in its screen
    // colour. The copy must be taken between the two draws.
    const QColor shown = stripColour_;
    stripColour_ = Qt::white;
    DrawTaxaNames();
    platform.setClipboardImage(Picture4->Background());
    stripColour_ = shown;
    DrawTaxaNames();
}

void frmDiagram::mnuCopyConiss_Click() { platform.setClipboardImage(Picture2->Background()); }

// ---- The dendrogram
// ---------------------------------------------------------------------------------

void frmDiagram::CloseDendrogram()
{
    // DiagramBusy stays set for the whole resize. The minimum width is lowered before the window
    // shrinks because a window cannot be resized below its minimum; std::max keeps that minimum
    // from going negative.
    DiagramBusy = true;
    Picture2->hide();
    const int w = Picture2->width();
    setMinimumWidth(std::max(0, minimumWidth() - w));
    resize(width() - w, height());
    Frame3->move(Frame3->x() - w, Frame3->y());
    nmuConiss->setChecked(false);
    DiagramBusy = false;
}

void frmDiagram::nmuConiss_Click()
{
    const Busy busy(*this);
    // The tick was undone by wire, so on is the state the user asked for.
    const bool on = !nmuConiss->isChecked();
    if (!on) {
        CloseDendrogram();
        return;
    }
    nmuConiss->setChecked(true);
    DiagramBusy = true;
    Picture2->show();
    const int w = Picture2->width();
    Frame3->move(Frame3->x() + w, Frame3->y());
    setMinimumWidth(minimumWidth() + w);
    resize(width() + w, height());
    DiagramBusy = false;
    // The dendrogram is placed right beside the diagram and given its height after the window has
    // grown.
    Picture2->move(Picture1->x() + Picture1->width(), Picture1->y());
    Picture2->resize(w, Picture1->height());
    DrawConiss(); // computes the clustering first
    ConissShown = true;
}

void frmDiagram::mnuSaveConiss_Click()
{
    FileFailure failure;
    {
        // The busy guard ends with this block, so any error message below is shown after it has
        // been released.
        const Busy busy(*this);
        // The tables are made afresh from the sheet as it is now.
        CalcDiagramPercent();
        coniss = bf::CalcConiss(st, diagram);
        QProgressBar* bar = host.CountingProgressBar();
        // The clustering is redone from the current sheet first so the file matches it. The bar
        // counts merges, with at least 1 as its range, and the save callback moves it row by row.
        bar->setRange(0, std::max<int>(int(coniss.merges.size()), 1));
        bar->setValue(0);
        bar->show();
        FileRequest request;
        request.proposedName = MatrixFileName(st.FilePath);
        const std::optional<QString> path = platform.saveFileName(request);
        if (!path)
            return;
        // The save's result is kept outside the block so an error can be reported after the busy
        // state ends.
        failure = SaveConissMatrix(*path, coniss, [bar](int row) { bar->setValue(row); });
        if (!failure.failed())
            PlayIfSoundOn(platform, st.SoundOn, st.SndSave);
    }
    if (failure.failed()) {
        platform.beep();
        platform.messageBox(FailureMessage(kFileInUseMessage, failure), QStringLiteral("Error"),
            MsgIcon::Exclamation, MsgButtons::Ok);
    }
}

} // namespace bf
