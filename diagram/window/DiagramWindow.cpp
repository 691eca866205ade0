// The diagram window's controls, set-up, layout, opening and closing.
#include "diagram/window/DiagramWindow.h"

#include "datasheet/SampleOrder.h"
#include "datasheet/SheetState.h"
#include "diagram/window/DiagramHost.h"
#include "widgets/Controls.h"
#include "widgets/QuietScrollBar.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace bf {

namespace {

    // The home client area and the window's outer size around it, in twips.
    constexpr int kClientW = 9720, kClientH = 6855;
    // The stored outer size falls back to these when it is still 0 (see LaunchDiagram).
    // SetOuterSize takes kFrameW off the width, so 9735 - 15 gives the home client width of 9720.
    constexpr int kDefaultOuterH = 7545, kDefaultOuterW = 9735;
    // Frame and caption allowances are taken off in SetOuterSize and added back at the end of
    // onResized, so a saved outer size gives the same window on the next launch.
    constexpr int kFrameW = 15; // the window's side borders
    constexpr int kCaptionH = 345; // its caption
    // The target slider stands beside the diagram, left of it, so it covers nothing of the picture;
    // the up-down buttons stand left of the slider.
    constexpr int kSliderLeft = 360, kSliderW = 255, kUpDownW = 240;
    // The picture starts where the slider ends: 360 + 255 = 615 twips from the client's left edge.
    constexpr int kPictureLeft = kSliderLeft + kSliderW, kPictureTop = 2040,
                  kDendrogramPictureW = 1335;
    // 7455 - 255 = 7200 twips wide. From a left edge of 615, the right edge lands at 7815.
    constexpr int kPictureW = 7455 - kSliderW; // the home width, its right edge where it was
    // onResized clamps the picture's width and height to at least this and builds the window's
    // minimum size from it.
    constexpr int kMinPicture = 500; // the pictures never become smaller than this

    // std::nearbyint follows the current rounding mode, which by default sends ties to even (2.5
    // gives 2).
    int Round(double v) { return int(std::nearbyint(v)); }

    void Place(QWidget* w, int left, int top, int width, int height)
    {
        // Width and height are kept at 15 twips or more, so a control in a cramped client never
        // gets an empty or negative size.
        w->setGeometry(PxRect(left, top, std::max(width, 15), std::max(height, 15)));
    }

    // The names' font: Arial 12 pixels high, about 5 pixels a character.
    QFont NameFont(bool italic)
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(12);
        f.setItalic(italic);
        // If the average glyph is wider than 5 pixels, the font is narrowed in proportion, in
        // integer percent. For example, an average of 7 gives 500 / 7 = 71 %. The stretch never
        // goes below 50 %.
        const int average = QFontMetrics(f).averageCharWidth();
        if (average > 5)
            f.setStretch(std::max(50, 100 * 5 / average));
        return f;
    }

} // namespace

// The order matters. Controls exist before menus and wiring use them. loaded_ is set before
// InitDiagram. Subscribing comes last, so sheet events arrive only after the window is set up.
DiagramWindow::DiagramWindow(
    SheetState& state, Platform& p, SheetNotifier& notifier, Progress& bar, DiagramHost& h)
    : st(state)
    , platform(p)
    , sheetEvents(notifier)
    , progress(bar)
    , host(h)
    , nameFont_(NameFont(false))
    , nameFontItalic_(NameFont(true))
{
    setWindowTitle(QStringLiteral("Diagram"));
    // Closing does not delete the window. The host's CloseDiagram deletes it later.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont arial(QStringLiteral("Arial"), 9);
    arial.setStyleHint(QFont::SansSerif);
    setFont(arial);
    BuildControls();
    BuildMenus();
    WireControls();
    PlaceHomeLayout();
    // The filter watches events for the whole application, not just this window. The destructor
    // removes it again.
    qApp->installEventFilter(this);
    loaded_ = true;
    InitDiagram(); // onLoad
    sheetEvents.Subscribe(*this);
}

DiagramWindow::~DiagramWindow()
{
    // Unsubscribing here too means a window deleted without going through onClosing stops hearing
    // the sheet.
    sheetEvents.Unsubscribe(*this);
    qApp->removeEventFilter(this);
}

void DiagramWindow::BuildControls()
{
    // Controls are placed on the client by absolute geometry in twips (Place), with no Qt layout.
    client = new QWidget(this);
    setCentralWidget(client);
    taxonNamesPicture = new ScaledPicture(client);
    diagramPicture = new ScaledPicture(client);
    dendrogramPicture = new ScaledPicture(client);
    // Its width (kDendrogramPictureW) counts in onResized only while it is visible to the window.
    dendrogramPicture->hide();
    // Named for assistive tools, and for the checks that drive the window from outside.
    taxonNamesPicture->setAccessibleName(QStringLiteral("Taxa names"));
    diagramPicture->setAccessibleName(QStringLiteral("Percentage diagram"));
    dendrogramPicture->setAccessibleName(QStringLiteral("Dendrogram"));
    cornerBox = new QWidget(client);
    cornerBox->setAutoFillBackground(true);
    targetSlider = new QSlider(Qt::Vertical, client);
    // Sample 1 at the top, as the rows.
    targetSlider->setInvertedAppearance(true);
    // With the appearance and the keys inverted, the minimum, sample 1, sits at the top and Up
    // moves toward it.
    targetSlider->setInvertedControls(true);
    // Each page click moves exactly one sample.
    targetSlider->setPageStep(1);
    targetSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:vertical { width: 3px; background: rgba(0, 0, 0, 60); }"
        "QSlider::handle:vertical { height: 9px; margin: 0 -6px; background: #e0e0e0;"
        " border: 1px solid #707070; border-radius: 2px; }"
        "QSlider::add-page:vertical, QSlider::sub-page:vertical { background: transparent; }"));
    targetUpDown = new QWidget(client);
    auto* updown = new QVBoxLayout(targetUpDown);
    updown->setContentsMargins(0, 0, 0, 0);
    updown->setSpacing(0);
    UpDownUp = new QToolButton(targetUpDown);
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(targetUpDown);
    UpDownDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : { UpDownUp, UpDownDown }) {
        // The buttons never take focus, so the keyboard stays on the slider that onActivated
        // focuses.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        updown->addWidget(b);
    }
    sampleBox = new QFrame(client);
    sampleBox->setFrameShape(QFrame::NoFrame);
    sampleSelector = new QComboBox(sampleBox);
    targetLineCheck = new QCheckBox(sampleBox);
    targetLineCheck->setChecked(true);
    targetLineCheck->setAutoFillBackground(true);
    scaleSlider = new QSlider(Qt::Horizontal, sampleBox);
    // Zoom is the value / 5 with a floor of 0.2, so the middle value 5 gives zoom 1 and 0 gives
    // 0.2.
    scaleSlider->setRange(0, 10);
    scaleSlider->setValue(5);
    scaleSlider->setPageStep(1);
    scaleSlider->setTickPosition(QSlider::TicksBelow);
    horizontalScroll = new QuietScrollBar(Qt::Horizontal, client);
    auto* status = new QStatusBar(client);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Tracking delivers moves without a button held, which the hover test over the target line
    // needs.
    for (QWidget* w : { static_cast<QWidget*>(diagramPicture),
             static_cast<QWidget*>(dendrogramPicture), static_cast<QWidget*>(taxonNamesPicture),
             cornerBox, client, static_cast<QWidget*>(sampleBox), targetUpDown })
        w->setMouseTracking(true);
    // The name strip's background is taken from the palette once, at build time.
    stripColour_ = palette().window().color();
}

// The controls at their home places (twips, in the client area of 9720 x 6855).
void DiagramWindow::PlaceHomeLayout()
{
    Place(taxonNamesPicture, kPictureLeft, 0, kPictureW, 2055);
    Place(diagramPicture, kPictureLeft, kPictureTop, kPictureW, 4095);
    // This is the home position only. onResized moves the dendrogram to the right of the resized
    // diagram.
    Place(dendrogramPicture, 7800, kPictureTop, kDendrogramPictureW, 4095);
    Place(targetSlider, kSliderLeft, 2160, kSliderW, 3855);
    Place(targetUpDown, kSliderLeft - kUpDownW, 1920, kUpDownW, 375);
    Place(sampleBox, 7800, 1800, 1935, 855);
    // These two positions are relative to sampleBox, their parent, not to the client.
    Place(targetLineCheck, 120, 280, 1335, 255);
    Place(sampleSelector, 360, 240, 1455, 345);
    // over the left part of the list: its drop-down button shows beside it
    targetLineCheck->raise();
    Place(scaleSlider, 285, 600, 1605, 255);
    Place(horizontalScroll, kPictureLeft, 6360, kPictureW, 255);
    Place(cornerBox, 0, 6600, 1575, 375);
    // Raised in this order, the slider, then the sample box, then the up-down buttons end on top
    // of any picture they overlap.
    targetSlider->raise();
    sampleBox->raise();
    targetUpDown->raise();
}

void DiagramWindow::WireControls()
{
    // valueChanged fires on every step. The target line is drawn and the box aligned only once, on
    // release.
    connect(targetSlider, &QSlider::valueChanged, this, &DiagramWindow::targetSliderMoved);
    connect(targetSlider, &QSlider::sliderReleased, this, [this] {
        DrawSampleLine();
        AlignSampleBox();
    });
    connect(UpDownUp, &QToolButton::clicked, this, &DiagramWindow::onTargetUpClicked);
    connect(UpDownDown, &QToolButton::clicked, this, &DiagramWindow::onTargetDownClicked);
    // activated fires only on a user's choice, not on the setCurrentIndex calls elsewhere in this
    // file.
    connect(sampleSelector, &QComboBox::activated, this, &DiagramWindow::sampleChosen);
    // clicked comes only from the user, not from setChecked.
    connect(targetLineCheck, &QCheckBox::clicked, this, &DiagramWindow::targetLineToggled);
    connect(scaleSlider, &QSlider::valueChanged, this, &DiagramWindow::scaleSliderMoved);
    connect(horizontalScroll, &QScrollBar::valueChanged, this, &DiagramWindow::horizontalScrolled);
}

// ---- Opening -----------------------------------------------------------------------------

// A window that is loaded but not open is set up afresh: the sheet may have changed since.
void DiagramWindow::OpenInStyle(DiagramStyle style)
{
    // The style is ticked first, so InitDiagram and LaunchDiagram draw in it.
    TickStyle(style);
    if (!st.DiagramOpen)
        InitDiagram();
    LaunchDiagram();
}

void DiagramWindow::SetOuterSize(int widthTwips, int heightTwips)
{
    // QWidget::resize excludes the window frame, so the frame and caption allowances come off the
    // stored outer size.
    resize(Px(widthTwips - kFrameW), Px(heightTwips - kCaptionH));
}

void DiagramWindow::LaunchDiagram()
{
    // With fewer than two samples nothing is shown and DiagramOpen stays unchanged.
    if (st.NumSamples <= 1)
        return;
    const Busy busy(*this);
    progress.Show();
    CalcDiagramPercent();
    {
        // The scroll returns to 0 with signals blocked, so horizontalScrolled does not draw before
        // the layout below.
        const QSignalBlocker quiet(horizontalScroll);
        horizontalScroll->setValue(0);
    }
    if (st.DiagramHeight == 0)
        st.DiagramHeight = kDefaultOuterH;
    if (st.DiagramWidth == 0)
        st.DiagramWidth = kDefaultOuterW;
    SetOuterSize(st.DiagramWidth, st.DiagramHeight);
    // This must be set before onResized: AlignSampleBox returns early while the diagram is not
    // open, and resizeEvent lays out only open windows.
    st.DiagramOpen = true;
    onResized(); // the first showing lays the window out and draws it
    show();
    raise();
    activateWindow();
}

// ---- Set-up ---------------------------------------------------------------------------------

void DiagramWindow::InitDiagram()
{
    const int n = st.NumSamples;
    if (n == 1)
        return;
    // This maps menu items (Sub1, Sub2, All) to the host's label indexes 1, 2 and 0.
    static const int kLabelOfItem[3] = { 1, 2, 0 };
    QAction* items[3] = { basisSub1Action, basisSub2Action, basisAllAction };
    for (int i = 0; i < 3; ++i) {
        QString caption = host.BasisCaption(kLabelOfItem[i]);
        caption.chop(1); // the labels end in ":"
        items[i]->setText(AsWritten(caption));
    }
    TickBasis(st.AlarmBasis);
    TargetSample = st.CurSample;
    plot = PlotScaleFor(n);
    // Each margin is a home control's distance from the client's right or bottom edge. For
    // example, 9720 - 7200 = 2520 and 6855 - 4095 = 2760. onResized keeps these distances as the
    // client changes size.
    MarginPictureW = kClientW - kPictureW;
    MarginPictureH = kClientH - 4095;
    MarginScrollTop = kClientH - 6360;
    MarginSliderH = kClientH - 3855;
    MarginBoxLeft = kClientW - 7800;
    MarginCornerBoxTop = kClientH - 6600;
    // The check box stays hidden while the diagram is set up and is shown again at the end.
    targetLineCheck->hide();
    diagramPicture->SetScale(0, plot.top, 500, plot.height);
    CopyDepthLabels(st);
    {
        const QSignalBlocker quiet(targetSlider);
        // The range is 1..n, raised to 1 when n is 0. The target is clamped into it, so a
        // CurSample outside the sheet still gives a valid position.
        targetSlider->setRange(1, std::max(n, 1));
        targetSlider->setValue(std::clamp(TargetSample, 1, std::max(n, 1)));
    }
    {
        const QSignalBlocker quiet(sampleSelector);
        sampleSelector->clear();
        for (int s = 1; s <= n; ++s)
            sampleSelector->addItem(st.SampleHead[s][kSampleNameField]);
        sampleSelector->setCurrentIndex(targetSlider->value() - 1);
    }
    CalcDiagramPercent();
    DrawDiagram();
    DrawTaxaNames();
    diagramPicture->Clear();
    AlignSampleBox();
    targetLineCheck->show();
}

// ---- Layout -------------------------------------------------------------------------------------

void DiagramWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A loaded but closed window keeps its layout. LaunchDiagram lays it out when it opens.
    if (loaded_ && st.DiagramOpen)
        onResized();
}

void DiagramWindow::onResized()
{
    // DiagramBusy is set around DrawConiss, so a resize arriving meanwhile leaves the layout
    // alone.
    if (DiagramBusy || !loaded_)
        return;
    const Busy busy(*this);
    const int dendrogram = dendrogramPicture->isVisibleTo(this) ? kDendrogramPictureW : 0;
    // The minimum size includes the menu bar's height because the margins are measured in the
    // client area below it.
    setMinimumSize(Px(MarginPictureW + kMinPicture + dendrogram),
        Px(MarginPictureH + kMinPicture) + menuBar()->sizeHint().height());
    const int W = Twips(client->width()), H = Twips(client->height());
    // With a client 9720 twips wide and no dendrogram, this gives 9720 - 2520 = 7200, the home
    // width.
    const int pw = std::max(W - MarginPictureW - dendrogram, kMinPicture);
    const int ph = std::max(H - MarginPictureH, kMinPicture);
    Place(diagramPicture, kPictureLeft, kPictureTop, pw, ph);
    Place(taxonNamesPicture, kPictureLeft, 0, pw, 2055);
    Place(horizontalScroll, kPictureLeft, H - MarginScrollTop, pw, 255);
    Place(targetSlider, kSliderLeft, 2160, kSliderW, std::max(H - MarginSliderH, 255));
    diagramPicture->SetScale(0, plot.top, 500, plot.height);
    Place(cornerBox, 0, H - MarginCornerBoxTop, 1575, 375);
    // The box keeps its current y (set by AlignSampleBox) and follows the right edge. At home,
    // 9720 - 1920 = 7800.
    Place(sampleBox, W - MarginBoxLeft, Twips(sampleBox->y()), 1935, 855);
    Place(targetUpDown, kSliderLeft - kUpDownW, Twips(sampleBox->y()) + 240, kUpDownW, 375);
    if (auto* status = client->findChild<QStatusBar*>())
        Place(status, 0, H - 255, W, 255);
    const ScrollRange range = ScrollRangeFor(diagram, ZoomValue());
    {
        const QSignalBlocker quiet(horizontalScroll);
        horizontalScroll->setRange(0, range.maximum);
        // One page is the scale's whole width of 500, and one step is 10 units.
        horizontalScroll->setPageStep(500);
        horizontalScroll->setSingleStep(10);
    }
    horizontalScroll->setVisible(range.shown);
    // The dendrogram sits directly to the right of the diagram, at the same top and height.
    Place(dendrogramPicture, kPictureLeft + pw, kPictureTop, kDendrogramPictureW, ph);
    DrawDiagram();
    DrawTaxaNames();
    AlignSampleBox();
    if (ConissShown && dendrogramPicture->isVisibleTo(this))
        DrawConiss();
    // The window's outer size is saved back, so the next LaunchDiagram reopens it at this size.
    st.DiagramHeight = Twips(height()) + kCaptionH;
    st.DiagramWidth = Twips(width()) + kFrameW;
}

void DiagramWindow::AlignSampleBox()
{
    if (!st.DiagramOpen)
        return;
    // SliderSample records the sample the box was last aligned to.
    const int s = targetSlider->value();
    SliderSample = s;
    const double y = LineY(s);
    const double heightTwips = Twips(diagramPicture->height());
    // This maps the line's y in the picture's scale to twips within the picture, less 90. For a
    // line at the scale's top, with the picture at 2040 twips, the box top becomes 2040 - 90 - 300
    // = 1650.
    const double o
        = (y - diagramPicture->ScaleTop()) * (heightTwips - 60) / diagramPicture->ScaleHeight()
        - 90;
    targetLineCheck->setText(AsWritten(st.SampleHead[s][kDepthField]));
    {
        const QSignalBlocker quiet(sampleSelector);
        sampleSelector->setCurrentIndex(s - 1);
    }
    const int top = Round(Twips(diagramPicture->y()) + o - 300);
    sampleBox->move(sampleBox->x(), Px(top));
    // The up-down buttons stay 240 twips below the box top, the same offset onResized uses.
    targetUpDown->move(targetUpDown->x(), Px(top + 240));
}

void DiagramWindow::onActivated() { targetSlider->setFocus(Qt::ActiveWindowFocusReason); }

void DiagramWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivated();
    QMainWindow::changeEvent(event);
}

// ---- What happened to the sheet -------------------------------------------------------------

// The percentages and columns again; true when the window is open and was redrawn.
bool DiagramWindow::RedrawColumns()
{
    if (!st.DiagramOpen)
        return false;
    CalcDiagramPercent();
    DrawDiagram();
    DrawTaxaNames();
    return true;
}

void DiagramWindow::Refresh()
{
    const Busy busy(*this);
    // RedrawColumns reports false when the window is closed, so the dendrogram is redrawn only for
    // an open window that shows it.
    if (!RedrawColumns() || !dendrogramPicture->isVisibleTo(this))
        return;
    DiagramBusy = true;
    DrawConiss();
    DiagramBusy = false;
}

// A counted stroke changed one sample's counts: its percentages are taken in, and only the rows
// they touch are drawn again, unless a column's largest percentage changed and the columns
// moved. The clustering changes too: the dendrogram is taken down, not redrawn.
void DiagramWindow::CountStroked()
{
    if (!st.DiagramOpen)
        return;
    const DiagramUpdate change = UpdateDiagramPercent(diagram, st, ZoomValue());

    // RedrawRanks is tried only when neither the whole diagram nor the columns changed. If it
    // fails, the full redraw runs instead.
    if (change.whole || change.columnsMoved || !RedrawRanks(change.ranks)) {
        ApplyScrollRange();
        DrawDiagram(true);
        // Names move only with the columns, so a full redraw caused by a failed band redraw leaves
        // them as they are.
        if (change.whole || change.columnsMoved)
            DrawTaxaNames();
    } else if (!change.ranks.empty()) {
        DrawSampleLine(); // a stroke takes the cross-hair away, as a whole redraw does
    }
    if (dendrogramPicture->isVisibleTo(this))
        CloseDendrogram();
}

void DiagramWindow::RefreshAfterNewSample()
{
    // The outer Busy spans both calls, so the progress bar and pointer are reset once, when it
    // ends, not after InitDiagram.
    const Busy busy(*this);
    InitDiagram();
    onResized(); // the scroll range and a shown dendrogram follow the new samples
}

void DiagramWindow::SampleAdded(const AddSampleOutcome&)
{
    // A window that is hidden, or open with nothing counted since the sheet was opened, is
    // unloaded by the host instead.
    if (st.DiagramOpen && !st.NoCountSinceOpen)
        RefreshAfterNewSample();
    else
        host.CloseDiagram();
}

void DiagramWindow::SheetReset()
{
    if (st.DiagramOpen)
        Refresh();
}

void DiagramWindow::SheetReplaced() { host.CloseDiagram(); }

void DiagramWindow::BasisChanged()
{
    // Nothing is recomputed when neither the diagram nor the dendrogram is shown.
    if (!st.DiagramOpen && !dendrogramPicture->isVisibleTo(this))
        return;
    const Busy busy(*this);
    if (st.DiagramOpen) {
        CalcDiagramPercent();
        DrawDiagram();
        DrawTaxaNames();
    }
    if (dendrogramPicture->isVisibleTo(this)) {
        DiagramBusy = true;
        DrawConiss();
        DiagramBusy = false;
    }
}

// ---- Closing --------------------------------------------------------------------------------

void DiagramWindow::closeEvent(QCloseEvent* event)
{
    onClosing();
    QMainWindow::closeEvent(event);
}

// A closing window hears the sheet no more: the program deletes it once it has closed.
void DiagramWindow::onClosing()
{
    // Unsubscribing comes first, so no sheet event reaches the window while it is closing.
    sheetEvents.Unsubscribe(*this);
    // The old value is captured before it is cleared, for the check below.
    const bool wasOpen = st.DiagramOpen;
    st.DiagramOpen = false;
    Dragging = RangeDrag = false;
    dendrogramPicture->hide();
    // The next opening starts without the dendrogram.
    conissAction->setChecked(false);
    ConissShown = false;
    // The host is told only if the window was open or visible, so a loaded window that never
    // showed does not hand control back.
    if (wasOpen || isVisible())
        host.DiagramClosed();
}

} // namespace bf
