// The diagram window's menus and pop-up menus: basis, style, colour, tools, the cross-hair,
// the copies and the dendrogram with its matrix file.
#include "diagram/window/DiagramWindow.h"

#include "datasheet/FileFailure.h"
#include "datasheet/SheetState.h"
#include "diagram/ConissMatrix.h"
#include "diagram/window/DiagramHost.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>

namespace bf {

namespace {

    // Every item made here is checkable and starts with the given tick; the handlers wired below
    // set all ticks themselves.
    QAction* Item(QMenu* menu, const QString& caption, bool ticked = false)
    {
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        a->setChecked(ticked);
        return a;
    }

    // The colour that the Default colour item puts back into st.DiagramColour before the diagram
    // is redrawn.
    constexpr RgbColour kDefaultColour { 0x008000 }; // RGB(0,128,0)

    // The name proposed for the matrix file: the sheet's name with " CONISS", beside the sheet.
    QString MatrixFileName(const QString& sheetPath)
    {
        // A sheet with no path gets a bare file name, with no folder.
        if (sheetPath.isEmpty())
            return QStringLiteral("CONISS.csv");
        // completeBaseName drops only the last suffix, so "/data/core.v2.csv" gives "/data/core.v2
        // CONISS.csv".
        const QFileInfo info(sheetPath);
        return info.path() + QLatin1Char('/') + info.completeBaseName()
            + QStringLiteral(" CONISS.csv");
    }

} // namespace

// Builds the three menu-bar menus and the three pop-ups, then wires every action. It must run
// before any Tick or handler method, since they all use these action pointers.
void DiagramWindow::BuildMenus()
{
    basisMenu = menuBar()->addMenu(QStringLiteral("% &Basis"));
    // Subtotal-1 starts ticked, as TickBasis(1) would leave it.
    basisSub1Action = Item(basisMenu, QStringLiteral("Subtotal-1"), true);
    basisSub2Action = Item(basisMenu, QStringLiteral("Subtotal-2"));
    basisAllAction = Item(basisMenu, QStringLiteral("All total"));

    styleMenu = menuBar()->addMenu(QStringLiteral("&Style"));
    barStyleAction = Item(styleMenu, QStringLiteral("&Bar"));
    curveStyleAction = Item(styleMenu, QStringLiteral("&Curve"));
    dotStyleAction = Item(styleMenu, QStringLiteral("&Dot (>0.5% only)"));
    styleMenu->addSeparator();
    barCurveStyleAction = Item(styleMenu, QStringLiteral("Bar and curve"), true);
    dotCurveStyleAction = Item(styleMenu, QStringLiteral("Dot and curve"));
    styleMenu->addSeparator();
    colourMenu = styleMenu->addMenu(QStringLiteral("Colour"));
    // The colour items are plain actions, not checkable, so the wiring below does not undo any
    // tick on them.
    defaultColourAction = colourMenu->addAction(QStringLiteral("Default"));
    customColourAction = colourMenu->addAction(QStringLiteral("Custom"));

    toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    verticalLineAction = Item(toolsMenu, QStringLiteral("Vertical line"));
    horizontalLineAction = Item(toolsMenu, QStringLiteral("Horizontal line"));
    taxaNameAction = Item(toolsMenu, QStringLiteral("Taxa name"), true);
    toolsMenu->addSeparator();
    conissAction = Item(toolsMenu, QStringLiteral("&CONISS"));

    // The pop-ups belong to the window. The mouse handlers show diagramPopup for the diagram,
    // dendrogramPopup for the dendrogram and namesPopup for the name strip.
    diagramPopup = new QMenu(this);
    copyDiagramAction = diagramPopup->addAction(QStringLiteral("&Copy"));
    diagramPopup->addSeparator();
    diagramVerticalLineAction = Item(diagramPopup, QStringLiteral("Vertical line"));
    diagramHorizontalLineAction = Item(diagramPopup, QStringLiteral("Horizontal line"));
    namesPopup = new QMenu(this);
    copyTaxaNameAction = namesPopup->addAction(QStringLiteral("&Copy"));
    dendrogramPopup = new QMenu(this);
    copyConissAction = dendrogramPopup->addAction(QStringLiteral("&Copy"));
    dendrogramPopup->addSeparator();
    saveConissAction = dendrogramPopup->addAction(QStringLiteral("Save matrix"));
    dendrogramPopup->addSeparator();
    dendrogramVerticalLineAction = Item(dendrogramPopup, QStringLiteral("Vertical line"));
    dendrogramHorizontalLineAction = Item(dendrogramPopup, QStringLiteral("Horizontal line"));

    // A checkable item ticks itself before it reports the click; each handler sets the ticks
    // it wants, so the item's own toggle is undone first.
    auto wire = [this](QAction* a, void (DiagramWindow::*handler)()) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // Copy, save and colour items are not checkable, so they skip the undo.
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    wire(basisSub1Action, &DiagramWindow::onBasisSub1Triggered);
    wire(basisSub2Action, &DiagramWindow::onBasisSub2Triggered);
    wire(basisAllAction, &DiagramWindow::onBasisAllTriggered);
    wire(barStyleAction, &DiagramWindow::onBarStyleTriggered);
    wire(curveStyleAction, &DiagramWindow::onCurveStyleTriggered);
    wire(dotStyleAction, &DiagramWindow::onDotStyleTriggered);
    wire(barCurveStyleAction, &DiagramWindow::onBarCurveStyleTriggered);
    wire(dotCurveStyleAction, &DiagramWindow::onDotCurveStyleTriggered);
    wire(defaultColourAction, &DiagramWindow::onDefaultColourTriggered);
    wire(customColourAction, &DiagramWindow::onCustomColourTriggered);
    // The menu and both pop-ups each have a line item, and all three share one handler that sets
    // the three ticks together.
    for (QAction* a :
        { verticalLineAction, diagramVerticalLineAction, dendrogramVerticalLineAction })
        wire(a, &DiagramWindow::onVerticalLineTriggered);
    for (QAction* a :
        { horizontalLineAction, diagramHorizontalLineAction, dendrogramHorizontalLineAction })
        wire(a, &DiagramWindow::onHorizontalLineTriggered);
    wire(taxaNameAction, &DiagramWindow::onTaxaNameTriggered);
    wire(conissAction, &DiagramWindow::onConissTriggered);
    wire(copyDiagramAction, &DiagramWindow::onCopyDiagramTriggered);
    wire(copyTaxaNameAction, &DiagramWindow::onCopyTaxaNameTriggered);
    wire(copyConissAction, &DiagramWindow::onCopyConissTriggered);
    wire(saveConissAction, &DiagramWindow::onSaveConissTriggered);
}

// ---- Style and colour ------------------------------------------------------------------------

void DiagramWindow::TickStyle(DiagramStyle style)
{
    // Exactly one of the five style items is left ticked, and style_ keeps the choice for later
    // drawing.
    style_ = style;
    barStyleAction->setChecked(style == DiagramStyle::Bar);
    curveStyleAction->setChecked(style == DiagramStyle::Curve);
    dotStyleAction->setChecked(style == DiagramStyle::Dot);
    barCurveStyleAction->setChecked(style == DiagramStyle::BarAndCurve);
    dotCurveStyleAction->setChecked(style == DiagramStyle::DotAndCurve);
}

void DiagramWindow::onBarStyleTriggered()
{
    TickStyle(DiagramStyle::Bar);
    DrawDiagram();
}

void DiagramWindow::onCurveStyleTriggered()
{
    TickStyle(DiagramStyle::Curve);
    DrawDiagram();
}

void DiagramWindow::onDotStyleTriggered()
{
    TickStyle(DiagramStyle::Dot);
    DrawDiagram();
}

void DiagramWindow::onBarCurveStyleTriggered()
{
    TickStyle(DiagramStyle::BarAndCurve);
    DrawDiagram();
}

void DiagramWindow::onDotCurveStyleTriggered()
{
    TickStyle(DiagramStyle::DotAndCurve);
    DrawDiagram();
}

void DiagramWindow::onDefaultColourTriggered()
{
    // DrawDiagram paints with st.DiagramColour, so the colour is stored before the redraw.
    st.DiagramColour = kDefaultColour;
    DrawDiagram();
}

void DiagramWindow::onCustomColourTriggered()
{
    // The dialog opens on the current colour. An empty result means it was cancelled, and the
    // colour and the picture stay as they were.
    const std::optional<quint32> chosen = platform.chooseColour(st.DiagramColour.rgb);
    if (!chosen)
        return;
    // Only the low 24 bits are kept, so 0xFF336699 is stored as 0x336699.
    st.DiagramColour = RgbColour { *chosen & 0xFFFFFF };
    DrawDiagram();
}

// ---- Basis -----------------------------------------------------------------------------------

void DiagramWindow::TickBasis(int basis)
{
    // Basis 1 and 2 are the subtotals and 0 is the all total. Any other value leaves no item
    // ticked.
    basisSub1Action->setChecked(basis == 1);
    basisSub2Action->setChecked(basis == 2);
    basisAllAction->setChecked(basis == 0);
}

namespace {

    // The counting window's basis handling runs first when the basis changes; then the
    // diagram is drawn on it (the dendrogram is redrawn, not recomputed).
    void ChooseBasis(DiagramWindow& w, int basis)
    {
        // One Busy covers the whole chain. The Busy objects inside DrawDiagram and DrawConiss only
        // deepen busyDepth_, so the pointer comes back once, at the end.
        const DiagramWindow::Busy busy(w);
        w.host.SelectBasis(basis);
        w.TickBasis(basis);
        // The percentages come first. DrawDiagram draws nothing while diagram.numSamples differs
        // from the sheet's count.
        w.CalcDiagramPercent();
        w.DrawDiagram();
        w.DrawTaxaNames();
        // The dendrogram is drawn again only while it is on view.
        if (w.dendrogramPicture->isVisibleTo(&w))
            w.DrawConiss();
    }

} // namespace

void DiagramWindow::onBasisSub1Triggered()
{
    ChooseBasis(*this, 1);
    // Of the three basis items, only Subtotal-1 turns the counting window back on here.
    host.SetCountingWindowEnabled(true);
}

void DiagramWindow::onBasisSub2Triggered() { ChooseBasis(*this, 2); }
void DiagramWindow::onBasisAllTriggered() { ChooseBasis(*this, 0); }

// ---- Tools -------------------------------------------------------------------------------------

void DiagramWindow::onVerticalLineTriggered()
{
    // The wiring has already undone the click's toggle, so the menu item still holds the old
    // state. Reading it works for a click on any of the three, because they are kept equal.
    const bool on = !verticalLineAction->isChecked();
    for (QAction* a :
        { verticalLineAction, diagramVerticalLineAction, dendrogramVerticalLineAction })
        a->setChecked(on);
    // DrawSampleLine clears the overlays; a cross-hair that is still wanted comes back through
    // TargetLine on the next mouse move.
    DrawSampleLine();
}

void DiagramWindow::onHorizontalLineTriggered()
{
    const bool on = !horizontalLineAction->isChecked();
    for (QAction* a :
        { horizontalLineAction, diagramHorizontalLineAction, dendrogramHorizontalLineAction })
        a->setChecked(on);
    DrawSampleLine();
}

void DiagramWindow::onTaxaNameTriggered()
{
    // The tick is flipped here because the wiring undid the click's toggle. Turning it off clears
    // the tooltip at once, instead of leaving the last name showing.
    taxaNameAction->setChecked(!taxaNameAction->isChecked());
    if (!taxaNameAction->isChecked())
        diagramPicture->setToolTip(QString());
}

// ---- Copies ---------------------------------------------------------------------------------

void DiagramWindow::onCopyDiagramTriggered()
{
    platform.setClipboardImage(diagramPicture->Background());
}

void DiagramWindow::onCopyTaxaNameTriggered()
{
    // The strip is drawn white for the copy and then in its own colour again. The colour differs
    // from namesDrawn_, so OnlyPlacesDiffer fails and both calls redraw the strip whole.
    const QColor shown = stripColour_;
    stripColour_ = Qt::white;
    DrawTaxaNames();
    platform.setClipboardImage(taxonNamesPicture->Background());
    stripColour_ = shown;
    DrawTaxaNames();
}

void DiagramWindow::onCopyConissTriggered()
{
    platform.setClipboardImage(dendrogramPicture->Background());
}

// ---- The dendrogram -------------------------------------------------------------------------

void DiagramWindow::CloseDendrogram()
{
    // The window and its minimum width both shrink by the dendrogram's width, and the sample box
    // moves left by that same width. The minimum is never taken below 0.
    DiagramBusy = true;
    dendrogramPicture->hide();
    const int w = dendrogramPicture->width();
    setMinimumWidth(std::max(0, minimumWidth() - w));
    resize(width() - w, height());
    sampleBox->move(sampleBox->x() - w, sampleBox->y());
    // Unticking CONISS lets the next click open the dendrogram again.
    conissAction->setChecked(false);
    DiagramBusy = false;
}

void DiagramWindow::onConissTriggered()
{
    const Busy busy(*this);
    // The wiring undid the toggle, so the tick still says whether the dendrogram is open.
    const bool on = !conissAction->isChecked();
    if (!on) {
        CloseDendrogram();
        return;
    }
    conissAction->setChecked(true);
    DiagramBusy = true;
    dendrogramPicture->show();
    const int w = dendrogramPicture->width();
    // These steps mirror CloseDendrogram: the box moves right, then the minimum width and the
    // window grow by the dendrogram's width.
    sampleBox->move(sampleBox->x() + w, sampleBox->y());
    setMinimumWidth(minimumWidth() + w);
    resize(width() + w, height());
    DiagramBusy = false;
    // The dendrogram sits just right of the diagram, at the same top and height.
    dendrogramPicture->move(diagramPicture->x() + diagramPicture->width(), diagramPicture->y());
    dendrogramPicture->resize(w, diagramPicture->height());
    DrawConiss(); // computes the clustering first
    // ConissShown is set only once the dendrogram has been drawn.
    ConissShown = true;
}

void DiagramWindow::onSaveConissTriggered()
{
    // The failure is kept outside the inner block, so the message box shows after Busy has hidden
    // the progress bar and put the pointer back.
    FileFailure failure;
    {
        const Busy busy(*this);
        // The tables are made afresh from the sheet as it is now.
        CalcDiagramPercent();
        coniss = bf::CalcConiss(st, diagram);
        // One progress step is counted per merge, with at least 1 so that an empty clustering
        // still gives a positive range.
        progress.Restart(std::max<int>(int(coniss.merges.size()), 1));
        progress.Show();
        FileRequest request;
        request.proposedName = MatrixFileName(st.FilePath);
        const std::optional<QString> path = platform.saveFileName(request);
        // Cancelling the save dialog writes nothing; Busy still hides the progress bar on the way
        // out.
        if (!path)
            return;
        // The writer reports each row it writes, and that row number moves the progress bar.
        failure = SaveConissMatrix(*path, coniss, [this](int row) { progress.Set(row); });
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
