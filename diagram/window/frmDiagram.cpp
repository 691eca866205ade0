// The diagram window's controls, set-up, layout, opening and closing.
#include "diagram/window/frmDiagram.h"

#include "datasheet/SampleOrder.h"
#include "datasheet/SheetState.h"
#include "diagram/window/DiagramHost.h"
#include "platform/Controls.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QMenuBar>
#include <QProgressBar>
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
    // Used when the sheet holds no size yet; SetOuterSize takes kFrameW and kCaptionH off again,
    // so the default width of 9735 resizes the window to Px(9720), the home client width.
    constexpr int kDefaultOuterH = 7545, kDefaultOuterW = 9735;
    constexpr int kFrameW = 15; // the window's side borders
    constexpr int kCaptionH = 345; // its caption
    // The target slider stands beside the diagram, left of it, so it covers nothing of the picture;
    // the up-down buttons stand left of the slider.
    constexpr int kSliderLeft = 360, kSliderW = 255, kUpDownW = 240;
    // 360 + 255 = 615 twips: each picture starts at the slider's right edge.
    constexpr int kPictureLeft = kSliderLeft + kSliderW, kPictureTop = 2040, kPicture2W = 1335;
    // 7455 - 255 = 7200 twips, so the right edge stays at 615 + 7200 = 7815, where a picture 7455
    // wide starting at 360 would end.
    constexpr int kPictureW = 7455 - kSliderW; // the home width, its right edge where it was
    // Form_Resize uses this both for the window's minimum size and as the floor of the pictures'
    // width and height.
    constexpr int kMinPicture = 500; // the pictures never become smaller than this

    // With the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    int Round(double v) { return int(std::nearbyint(v)); }

    void Place(QWidget* w, int left, int top, int width, int height)
    {
        // Twips are turned into pixels by PxRect, and each side is kept at 15 twips or more, so a
        // window shrunk far never gives a control a zero or negative size.
        w->setGeometry(PxRect(left, top, std::max(width, 15), std::max(height, 15)));
    }

    // The names' font: Arial 12 pixels high, about 5 pixels a character.
    QFont NameFont(bool italic)
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(12);
        f.setItalic(italic);
        const int average = QFontMetrics(f).averageCharWidth();
        if (average > 5)
            f.setStretch(std::max(50, 100 * 5 / average));
        return f;
    }

} // namespace

frmDiagram::frmDiagram(SheetState& state, Platform& p, DiagramHost& h)
    : st(state)
    , platform(p)
    , host(h)
    , nameFont_(NameFont(false))
    , nameFontItalic_(NameFont(true))
{
    setWindowTitle(QStringLiteral("Diagram"));
    // Closing hides the window and keeps the object, so OpenInStyle opens the same window again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont arial(QStringLiteral("Arial"), 9);
    arial.setStyleHint(QFont::SansSerif);
    setFont(arial);
    BuildControls();
    BuildMenus();
    WireControls();
    PlaceHomeLayout();
    // The filter is set on the whole application, and the destructor takes it off again. loaded_
    // is set before InitDiagram, and until it is set, resizeEvent and Form_Resize do nothing.
    qApp->installEventFilter(this);
    loaded_ = true;
    InitDiagram(); // Form_Load
}

frmDiagram::~frmDiagram() { qApp->removeEventFilter(this); }

void frmDiagram::BuildControls()
{
    client = new QWidget(this);
    setCentralWidget(client);
    Picture4 = new ScaledPicture(client);
    Picture1 = new ScaledPicture(client);
    Picture2 = new ScaledPicture(client);
    // Hidden at first: Form_Resize leaves room for the dendrogram only while it is visible.
    Picture2->hide();
    // Named for assistive tools, and for the checks that drive the window from outside.
    Picture4->setAccessibleName(QStringLiteral("Taxa names"));
    Picture1->setAccessibleName(QStringLiteral("Percentage diagram"));
    Picture2->setAccessibleName(QStringLiteral("Dendrogram"));
    Picture3 = new QWidget(client);
    Picture3->setAutoFillBackground(true);
    Slider1 = new QSlider(Qt::Vertical, client);
    // Sample 1 at the top, as the rows.
    Slider1->setInvertedAppearance(true);
    Slider1->setInvertedControls(true);
    Slider1->setPageStep(1);
    Slider1->setStyleSheet(QStringLiteral(
        "QSlider::groove:vertical { width: 3px; background: rgba(0, 0, 0, 60); }"
        "QSlider::handle:vertical { height: 9px; margin: 0 -6px; background: #e0e0e0;"
        " border: 1px solid #707070; border-radius: 2px; }"
        "QSlider::add-page:vertical, QSlider::sub-page:vertical { background: transparent; }"));
    UpDown1 = new QWidget(client);
    auto* updown = new QVBoxLayout(UpDown1);
    updown->setContentsMargins(0, 0, 0, 0);
    updown->setSpacing(0);
    UpDownUp = new QToolButton(UpDown1);
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(UpDown1);
    UpDownDown->setArrowType(Qt::DownArrow);
    // With NoFocus, a click on an arrow doesn't take keyboard focus from the slider that
    // Form_Activate focuses.
    for (QToolButton* b : { UpDownUp, UpDownDown }) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        updown->addWidget(b);
    }
    Frame3 = new QFrame(client);
    Frame3->setFrameShape(QFrame::NoFrame);
    Combo2 = new QComboBox(Frame3);
    Check1 = new QCheckBox(Frame3);
    Check1->setChecked(true);
    Check1->setAutoFillBackground(true);
    Slider2 = new QSlider(Qt::Horizontal, Frame3);
    Slider2->setRange(0, 10);
    Slider2->setValue(5);
    Slider2->setPageStep(1);
    Slider2->setTickPosition(QSlider::TicksBelow);
    HScroll1 = new QScrollBar(Qt::Horizontal, client);
    auto* status = new QStatusBar(client);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // With mouse tracking on, these widgets get mouse moves even while no button is held.
    for (QWidget* w : { static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture2),
             static_cast<QWidget*>(Picture4), Picture3, client, static_cast<QWidget*>(Frame3),
             UpDown1 })
        w->setMouseTracking(true);
    stripColour_ = palette().window().color();
}

// The controls at their home places (twips, in the client area of 9720 x 6855).
void frmDiagram::PlaceHomeLayout()
{
    // The names picture is 2055 twips high and Picture1 starts at 2040, so the two overlap by 15
    // twips.
    Place(Picture4, kPictureLeft, 0, kPictureW, 2055);
    Place(Picture1, kPictureLeft, kPictureTop, kPictureW, 4095);
    Place(Picture2, 7800, kPictureTop, kPicture2W, 4095);
    Place(Slider1, kSliderLeft, 2160, kSliderW, 3855);
    Place(UpDown1, kSliderLeft - kUpDownW, 1920, kUpDownW, 375);
    Place(Frame3, 7800, 1800, 1935, 855);
    Place(Check1, 120, 280, 1335, 255);
    Place(Combo2, 360, 240, 1455, 345);
    Check1->raise(); // over the left part of the list: its drop-down button shows beside it
    Place(Slider2, 285, 600, 1605, 255);
    Place(HScroll1, kPictureLeft, 6360, kPictureW, 255);
    Place(Picture3, 0, 6600, 1575, 375);
    // Each raise puts a control over all its siblings, so UpDown1, raised last, lies on top.
    Slider1->raise();
    Frame3->raise();
    UpDown1->raise();
}

void frmDiagram::WireControls()
{
    connect(Slider1, &QSlider::valueChanged, this, &frmDiagram::Slider1_Change);
    // valueChanged goes to Slider1_Change while the handle moves; the sample line and the box
    // follow when it is released.
    connect(Slider1, &QSlider::sliderReleased, this, [this] {
        DrawSampleLine();
        AlignSampleBox();
    });
    connect(UpDownUp, &QToolButton::clicked, this, &frmDiagram::UpDown1_UpClick);
    connect(UpDownDown, &QToolButton::clicked, this, &frmDiagram::UpDown1_DownClick);
    // activated fires only on a user's choice, not when setCurrentIndex is called from code.
    connect(Combo2, &QComboBox::activated, this, &frmDiagram::Combo2_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmDiagram::Check1_Click);
    connect(Slider2, &QSlider::valueChanged, this, &frmDiagram::Slider2_Change);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmDiagram::HScroll1_Change);
}

// ---- Opening -----------------------------------------------------------------------------

// A window that is loaded but not open is set up afresh: the sheet may have changed since.
void frmDiagram::OpenInStyle(DiagramStyle style)
{
    TickStyle(style);
    // An open window keeps its set-up; only the style is ticked and the window shown again.
    if (!st.DiagramOpen)
        InitDiagram();
    LaunchDiagram();
}

void frmDiagram::SetOuterSize(int widthTwips, int heightTwips)
{
    // The inverse of the saving at the end of Form_Resize: frame and caption come off the outer
    // twips, leaving the client size.
    resize(Px(widthTwips - kFrameW), Px(heightTwips - kCaptionH));
}

void frmDiagram::LaunchDiagram()
{
    // A diagram needs at least two samples.
    if (st.NumSamples <= 1)
        return;
    const Busy busy(*this);
    host.CountingProgressBar()->show();
    CalcDiagramPercent();
    {
        // The scroll goes back to 0 with its signals blocked, so HScroll1_Change draws nothing
        // here.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setValue(0);
    }
    // A stored size of zero means none was saved.
    if (st.DiagramHeight == 0)
        st.DiagramHeight = kDefaultOuterH;
    if (st.DiagramWidth == 0)
        st.DiagramWidth = kDefaultOuterW;
    SetOuterSize(st.DiagramWidth, st.DiagramHeight);
    // Set before Form_Resize, since AlignSampleBox places the sample box only while the window
    // counts as open.
    st.DiagramOpen = true;
    Form_Resize(); // the first showing lays the window out and draws it
    show();
    raise();
    activateWindow();
}

// ---- Set-up ---------------------------------------------------------------------------------

void frmDiagram::InitDiagram()
{
    const int n = st.NumSamples;
    // A single sample leaves the window as it was.
    if (n == 1)
        return;
    // Menu item i shows the caption of basis label kLabelOfItem[i]: mnuSub1 shows label 1, mnuSub2
    // label 2 and mnuAll label 0.
    static const int kLabelOfItem[3] = { 1, 2, 0 };
    QAction* items[3] = { mnuSub1, mnuSub2, mnuAll };
    for (int i = 0; i < 3; ++i) {
        QString caption = host.BasisCaption(kLabelOfItem[i]);
        caption.chop(1); // the labels end in ":"
        items[i]->setText(AsWritten(caption));
    }
    TickBasis(st.AlarmBasis);
    TargetSample = st.CurSample;
    plot = PlotScaleFor(n);
    // The distances from the client's right and bottom edges that Form_Resize keeps: 9720 - 7200 =
    // 2520 across, so a client 9720 wide gives the home picture width back.
    MarginPictureW = kClientW - kPictureW;
    MarginPictureH = kClientH - 4095;
    // 6855 - 6360 = 495: the scroll bar stays 495 twips above the client's bottom edge.
    MarginScrollTop = kClientH - 6360;
    MarginSliderH = kClientH - 3855;
    MarginBoxLeft = kClientW - 7800;
    MarginPicture3Top = kClientH - 6600;
    Check1->hide();
    Picture1->SetScale(0, plot.top, 500, plot.height);
    CopyDepthLabels(st);
    {
        // Range and value change with signals blocked, so Slider1_Change doesn't run during
        // set-up; the target sample is clamped to 1..n.
        const QSignalBlocker quiet(Slider1);
        Slider1->setRange(1, std::max(n, 1));
        Slider1->setValue(std::clamp(TargetSample, 1, std::max(n, 1)));
    }
    {
        const QSignalBlocker quiet(Combo2);
        Combo2->clear();
        for (int s = 1; s <= n; ++s)
            Combo2->addItem(st.SampleHead[s][2]);
        Combo2->setCurrentIndex(Slider1->value() - 1);
    }
    // The percentages come first, since both drawings read them; the overlay is cleared, and the
    // sample box then moves to the slider's sample.
    CalcDiagramPercent();
    DrawDiagram();
    DrawTaxaNames();
    Picture1->Clear();
    AlignSampleBox();
    Check1->show();
}

// ---- Layout -------------------------------------------------------------------------------------

void frmDiagram::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Resizes before loading, or while the window is closed, lay nothing out.
    if (loaded_ && st.DiagramOpen)
        Form_Resize();
}

void frmDiagram::Form_Resize()
{
    // DiagramBusy is set around DrawConiss, so a resize during it returns here instead of
    // redrawing.
    if (DiagramBusy || !loaded_)
        return;
    const Busy busy(*this);
    const int dendrogram = Picture2->isVisibleTo(this) ? kPicture2W : 0;
    // The margins are client twips, so the menu bar's height is added to the minimum in pixels.
    setMinimumSize(Px(MarginPictureW + kMinPicture + dendrogram),
        Px(MarginPictureH + kMinPicture) + menuBar()->sizeHint().height());
    const int W = Twips(client->width()), H = Twips(client->height());
    // At the home width of 9720 with no dendrogram: 9720 - 2520 = 7200 twips; a shown dendrogram
    // takes 1335 more.
    const int pw = std::max(W - MarginPictureW - dendrogram, kMinPicture);
    const int ph = std::max(H - MarginPictureH, kMinPicture);
    Place(Picture1, kPictureLeft, kPictureTop, pw, ph);
    Place(Picture4, kPictureLeft, 0, pw, 2055);
    Place(HScroll1, kPictureLeft, H - MarginScrollTop, pw, 255);
    Place(Slider1, kSliderLeft, 2160, kSliderW, std::max(H - MarginSliderH, 255));
    Picture1->SetScale(0, plot.top, 500, plot.height);
    Place(Picture3, 0, H - MarginPicture3Top, 1575, 375);
    // Frame3 keeps the height AlignSampleBox gave it and follows the right edge, MarginBoxLeft
    // twips in from it.
    Place(Frame3, W - MarginBoxLeft, Twips(Frame3->y()), 1935, 855);
    // The up-down buttons stay 240 twips below the frame's top, as AlignSampleBox places them.
    Place(UpDown1, kSliderLeft - kUpDownW, Twips(Frame3->y()) + 240, kUpDownW, 375);
    if (auto* status = client->findChild<QStatusBar*>())
        Place(status, 0, H - 255, W, 255);
    // The scroll range follows the diagram and zoom; it is set with signals blocked so no scroll
    // redraw runs, and range.shown decides whether the bar is seen.
    const ScrollRange range = ScrollRangeFor(diagram, ZoomValue());
    {
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setRange(0, range.maximum);
        HScroll1->setPageStep(500);
        HScroll1->setSingleStep(10);
    }
    HScroll1->setVisible(range.shown);
    // The dendrogram stands at Picture1's right edge.
    Place(Picture2, kPictureLeft + pw, kPictureTop, kPicture2W, ph);
    DrawDiagram();
    DrawTaxaNames();
    AlignSampleBox();
    if (ConissShown && Picture2->isVisibleTo(this))
        DrawConiss();
    // The size is stored as outer twips, the inverse of SetOuterSize, so the next opening restores
    // it.
    st.DiagramHeight = Twips(height()) + kCaptionH;
    st.DiagramWidth = Twips(width()) + kFrameW;
}

void frmDiagram::AlignSampleBox()
{
    if (!st.DiagramOpen)
        return;
    const int s = Slider1->value();
    SliderSample = s;
    const double y = LineY(s);
    const double heightTwips = Twips(Picture1->height());
    // The sample's line, mapped into Picture1's height in twips less 60, then moved up 90; a line
    // at ScaleTop gives o = -90.
    const double o = (y - Picture1->ScaleTop()) * (heightTwips - 60) / Picture1->ScaleHeight() - 90;
    Check1->setText(AsWritten(st.SampleHead[s][0]));
    {
        const QSignalBlocker quiet(Combo2);
        Combo2->setCurrentIndex(s - 1);
    }
    // The frame's top comes 300 twips above that mark: for a line at ScaleTop, 390 twips above
    // Picture1's top.
    const int top = Round(Twips(Picture1->y()) + o - 300);
    Frame3->move(Frame3->x(), Px(top));
    UpDown1->move(UpDown1->x(), Px(top + 240));
}

void frmDiagram::Form_Activate() { Slider1->setFocus(Qt::ActiveWindowFocusReason); }

void frmDiagram::changeEvent(QEvent* event)
{
    // Only gaining activation focuses the slider; losing it is passed on untouched.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QMainWindow::changeEvent(event);
}

// ---- Refreshes from the counting window ------------------------------------------------------

// The percentages and columns again; true when the window is open and was redrawn.
bool frmDiagram::RedrawColumns()
{
    if (!st.DiagramOpen)
        return false;
    CalcDiagramPercent();
    DrawDiagram();
    DrawTaxaNames();
    return true;
}

void frmDiagram::Refresh()
{
    const Busy busy(*this);
    // The dendrogram is drawn again only when the columns were redrawn and it is shown.
    if (!RedrawColumns() || !Picture2->isVisibleTo(this))
        return;
    DiagramBusy = true;
    DrawConiss();
    DiagramBusy = false;
}

// A counted stroke changed one sample's counts: its percentages are taken in, and only the rows
// they touch are drawn again, unless a column's largest percentage changed and the columns
// moved. The clustering changes too: the dendrogram is taken down, not redrawn.
void frmDiagram::RefreshAfterStroke()
{
    if (!st.DiagramOpen)
        return;
    const DiagramUpdate change = UpdateDiagramPercent(diagram, st, ZoomValue());

    // RedrawRanks runs only when neither flag is set; if it returns false, the whole diagram is
    // drawn, but the names only when the columns changed.
    if (change.whole || change.columnsMoved || !RedrawRanks(change.ranks)) {
        ApplyScrollRange();
        DrawDiagram();
        if (change.whole || change.columnsMoved)
            DrawTaxaNames();
    } else if (!change.ranks.empty()) {
        DrawSampleLine(); // a stroke takes the cross-hair away, as a whole redraw does
    }
    // The stroke changed the clustering, so a shown dendrogram no longer fits.
    if (Picture2->isVisibleTo(this))
        CloseDendrogram();
}

void frmDiagram::RefreshAfterNewSample()
{
    const Busy busy(*this);
    InitDiagram();
    Form_Resize(); // the scroll range and a shown dendrogram follow the new samples
}

void frmDiagram::BasisChanged()
{
    // With neither the diagram nor the dendrogram shown, nothing needs redrawing.
    if (!st.DiagramOpen && !Picture2->isVisibleTo(this))
        return;
    const Busy busy(*this);
    if (st.DiagramOpen) {
        CalcDiagramPercent();
        DrawDiagram();
        DrawTaxaNames();
    }
    if (Picture2->isVisibleTo(this)) {
        DiagramBusy = true;
        DrawConiss();
        DiagramBusy = false;
    }
}

// ---- Closing
// ---------------------------------------------------------------------------------------

void frmDiagram::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void frmDiagram::Form_Unload()
{
    // The open state is read before it is cleared, so the host is told of the closing when the
    // window was open or still on screen, and any drag in progress is dropped.
    const bool wasOpen = st.DiagramOpen;
    st.DiagramOpen = false;
    Dragging = RangeDrag = false;
    Picture2->hide();
    nmuConiss->setChecked(false);
    ConissShown = false;
    if (wasOpen || isVisible())
        host.DiagramClosed();
}

} // namespace bf
