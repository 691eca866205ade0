// The counting window: controls, the board of taxon boxes, start-up, box placement and italics.
#include "frmMain.h"

#include "counting/Program.h"
#include "counting/frmTwips.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>

#include <cmath>

namespace bf {

namespace {

// Design places of the 45 page-1 name boxes (twips): rows of the pad from top to bottom, columns
// from left to right; the value is the place number.
constexpr int kPlaceLefts[9] = {240, 1560, 2880, 4560, 5880, 7200, 8880, 10200, 11520};
// Design tops of the five pad rows, top to bottom, in twips.
constexpr int kPlaceTops[5] = {360, 1200, 2140, 3000, 3840};
constexpr int kPlaceGrid[5][9] = {
    {28, 29, 30, 34, 35, 36, 40, 41, 42}, {31, 32, 33, 37, 38, 39, 43, 44, 45},
    {1, 2, 3, 10, 11, 12, 19, 20, 21},    {4, 5, 6, 13, 14, 15, 22, 23, 24},
    {7, 8, 9, 16, 17, 18, 25, 26, 27}};

// The sizes are in twips. The count box starts 300 below its name box's top. Its bottom is at 300
// + 285 = 585, and the number label starts 30 below that, at 615.
constexpr int kNameWidth = 1185, kNameHeight = 345, kCountHeight = 285;
constexpr int kCountDrop = 300, kLabelDrop = 615, kLabelShift = 15;
constexpr int kLabelWidth = 450, kLabelHeight = 195;
// The last column's left edge is 11520 and its width is 1185, so it ends at 12705. That leaves 240
// on the right, the same margin as the first column's left. The lowest label ends at 3840 + 615 +
// 195 = 4650, within the height of 4740.
constexpr int kFrameWidth = 12945, kFrameHeight = 4740;

// Design top and left of place p (twips).
QPoint DesignPlace(int p)
{
    // This is a linear search of the 45 cells. Any p outside 1..45 falls through to (0, 0).
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c)
            if (kPlaceGrid[r][c] == p)
                return QPoint(kPlaceLefts[c], kPlaceTops[r]);
    return QPoint();
}

QLineEdit* MakeBox(QWidget* parent, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    // One pixel of text margin on each side of the box's text.
    box->setTextMargins(1, 0, 1, 0);
    return box;
}

QLabel* Caption(const QString& text, QWidget* parent = nullptr)
{
    return new QLabel(text, parent);
}

} // namespace

// Places go on a grid: the board tabs and the side panel form the top row, and the sample and
// command bars (under the board) sit beside the history box in the second row.
frmMain::frmMain(Program& program)
    : prog(program), st(program.st), platform(program.platform)
{
    setWindowTitle(QStringLiteral("Brackenfold 3.2.5"));
    Picture1 = new QWidget;
    auto* grid = new QGridLayout(Picture1);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // BuildBoard creates SSTab1, so it has to run before SSTab1 is added to the grid.
    BuildBoard();
    grid->addWidget(SSTab1, 0, 0);
    grid->addWidget(BuildSidePanel(), 0, 1);
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    // The sample bar must be built before the command bar, because BuildCommandBar sets the focus
    // policy of Command9, which BuildSampleBar creates.
    lowerLayout->addWidget(BuildSampleBar());
    lowerLayout->addWidget(BuildCommandBar());
    lowerLayout->addStretch();
    grid->addWidget(lower, 1, 0);
    grid->addWidget(BuildHistoryBox(), 1, 1);
    grid->setColumnStretch(1, 1);
    // Row 2 is empty and takes all the spare height, so the two filled rows keep their natural
    // size.
    grid->setRowStretch(2, 1);

    Text0 = new QLineEdit(Picture1);
    Text0->hide();
    // Text99 is the focus sink that FocusBack moves the focus to. With ClickFocus it is never
    // reached by Tab, only by a click or a call to setFocus.
    Text99 = new QLineEdit(Picture1);
    Text99->setFrame(false);
    Text99->setGeometry(-40, -40, 8, 8); // takes the focus, shows nothing
    Text99->setFocusPolicy(Qt::ClickFocus);

    auto* scroll = new QScrollArea;
    scroll->setWidget(Picture1);
    // With a resizable widget, Picture1 grows to fill a larger viewport and scrolls inside a
    // smaller one.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    setCentralWidget(scroll);

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setMaximumWidth(300);
    ProgressBar1->hide();
    statusBar()->addPermanentWidget(ProgressBar1);
    statusBar()->setSizeGripEnabled(true);

    // Menus are built before FitToScreen because the menu bar's height is part of the wanted size.
    BuildMenus();
    ConnectFileCommands();
    WatchMinorEvents();
    // The timer repeats. Its interval is set in Form_Load, which also stops it.
    Timer1.setSingleShot(false);
    FitToScreen();
}

// The whole board when the screen has room for it; otherwise the window fills the screen's
// available area and the content scrolls.
void frmMain::FitToScreen()
{
    // The wanted size is the board's size hint plus the menu and status bar heights and 4 pixels
    // of slack. boundedTo takes the smaller value in each dimension. For example, on a 1280x720
    // screen the room is 1264x656, so a wanted 1000x700 becomes 1000x656 and the content scrolls
    // vertically.
    const QSize wanted = Picture1->sizeHint() + QSize(4, menuBar()->sizeHint().height() +
                                                        statusBar()->sizeHint().height() + 4);
    const QSize room = platform.screenSize() - QSize(16, 64);
    resize(wanted.boundedTo(room));
}

frmMain::~frmMain() = default;

void frmMain::BuildBoard()
{
    SSTab1 = new QTabWidget;
    const QStringList tabs = {QStringLiteral("Neutral"), QStringLiteral("Shift 1 or 2"),
                              QStringLiteral("Shift 1 and 2")};
    QFont labelFont = font();
    labelFont.setPointSize(7);
    // Key index k = page * kPageKeys + place. With 45 places, page 0 holds keys 1..45, page 1
    // holds 46..90 and page 2 holds 91..135.
    for (int pg = 0; pg < 3; ++pg) {
        Frame1[pg] = new QFrame;
        Frame1[pg]->setFixedSize(Px(kFrameWidth), Px(kFrameHeight));
        Frame1[pg]->setAutoFillBackground(true);
        for (int p = 1; p <= kPageKeys; ++p) {
            const int k = pg * kPageKeys + p;
            // These texts are placeholders; ShowTaxon replaces the name and count.
            Text1[k] = MakeBox(Frame1[pg], QStringLiteral("Quercus-D"));
            Text2[k] = MakeBox(Frame1[pg], QStringLiteral("0"));
            Label1[k] = Caption(QStringLiteral("88"), Frame1[pg]);
            Label1[k]->setFont(labelFont);
            Label1[k]->setForegroundRole(QPalette::PlaceholderText);
            Text1[k]->resize(Px(kNameWidth), Px(kNameHeight));
            Text2[k]->resize(Px(kNameWidth), Px(kCountHeight));
            Label1[k]->resize(Px(kLabelWidth), Px(kLabelHeight));
        }
        // Every box starts at its design place. ArrangeBoxes may later move a place to the
        // position stored for it in the sheet.
        for (int p = 1; p <= kPageKeys; ++p) {
            const QPoint place = DesignPlace(p);
            const int k = pg * kPageKeys + p;
            Text1[k]->move(Px(place.x()), Px(place.y()));
            Text2[k]->move(Px(place.x()), Px(place.y() + kCountDrop));
            Label1[k]->move(Px(place.x() + kLabelShift), Px(place.y() + kLabelDrop));
        }
        SSTab1->addTab(Frame1[pg], tabs[pg]);
    }
    QFont nameFont = font();
    nameFont.setPointSize(8);
    // The name font is set after all three pages exist. Text1[0], the sample name box, is made
    // later in BuildSampleBar and keeps the window font.
    for (int k = 1; k <= kTaxa; ++k)
        Text1[k]->setFont(nameFont);
    // A fixed size policy stops the grid from stretching the board's tabs.
    SSTab1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QWidget* frmMain::BuildSidePanel()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildTotalsBox());
    layout->addWidget(BuildNoteBox(), 1);
    layout->addWidget(BuildParameterBox());
    return panel;
}

QWidget* frmMain::BuildTotalsBox()
{
    auto* box = new QGroupBox(tr("Totals"));
    auto* grid = new QGridLayout(box);
    const QStringList captions = {QStringLiteral("All total:"), QStringLiteral("Subtotal-1:"),
                                  QStringLiteral("Subtotal-2:")};
    Label6 = Caption(QStringLiteral("Alarm and % basis"));
    grid->addWidget(Label6, 0, 2);
    for (int i = 0; i < 3; ++i) {
        Label2[i] = Caption(captions[i]);
        Text3[i] = MakeBox(nullptr, QStringLiteral("0"));
        Text3[i]->setReadOnly(true);
        Text3[i]->setAlignment(Qt::AlignRight);
        Text3[i]->setFocusPolicy(Qt::NoFocus);
        // The three radio buttons share the group box as their parent, so Qt keeps exactly one of
        // them checked. NoFocus keeps a click on one from taking the focus.
        Option1[i] = new QRadioButton(QStringLiteral("Set alarm"));
        Option1[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(Label2[i], i + 1, 0);
        grid->addWidget(Text3[i], i + 1, 1);
        grid->addWidget(Option1[i], i + 1, 2);
    }
    // At start-up the first button, the one on the all-taxa total's row, is the chosen basis.
    Option1[0]->setChecked(true);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* frmMain::BuildNoteBox()
{
    auto* box = new QGroupBox;
    auto* layout = new QVBoxLayout(box);
    Label7[0] = Caption(QStringLiteral("Note:"));
    Text4 = new QPlainTextEdit(QStringLiteral("Note: \r\n"));
    Text4->setMinimumHeight(50);
    layout->addWidget(Label7[0]);
    layout->addWidget(Text4, 1);
    return box;
}

QWidget* frmMain::BuildParameterBox()
{
    Frame5 = new QGroupBox;
    auto* grid = new QGridLayout(Frame5);
    grid->setVerticalSpacing(3);
    // Parameters are numbered from 1, so parameter i goes in grid row i - 1.
    for (int i = 1; i <= kParams; ++i) {
        Label10[i] = Caption(QStringLiteral("Additional info-%1:").arg(i));
        Text5[i] = MakeBox(nullptr, QString());
        Command7[i] = new QPushButton(QStringLiteral("Rename"));
        Command7[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(Label10[i], i - 1, 0);
        grid->addWidget(Text5[i], i - 1, 1);
        grid->addWidget(Command7[i], i - 1, 2);
    }
    grid->setColumnStretch(1, 1);
    return Frame5;
}

QWidget* frmMain::BuildSampleBar()
{
    auto* box = new QGroupBox(tr("Sample"));
    auto* grid = new QGridLayout(box);
    // Index 0 of Text1 is the sample name box; taxon name boxes are 1..kTaxa.
    Text1[0] = MakeBox(nullptr, QString());
    Label3 = Caption(QStringLiteral("Serial No.:"));
    Label4 = Caption(QStringLiteral("888/888"));
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    grid->addWidget(Caption(tr("Name:")), 0, 0);
    grid->addWidget(Text1[0], 0, 1, 1, 2);
    grid->addWidget(Label3, 0, 3, Qt::AlignRight);
    grid->addWidget(Label4, 0, 4);
    Label11 = Caption(QStringLiteral("Sheet created:"));
    Label12 = Caption(QStringLiteral("Count start:"));
    Label13 = Caption(QStringLiteral("Last saved: "));
    const std::array<QLabel*, 3> captions = {Label11, Label12, Label13};
    for (int i = 0; i < 3; ++i) {
        Label14[i] = Caption(QStringLiteral("---"));
        grid->addWidget(captions[i], 1 + i, 0);
        grid->addWidget(Label14[i], 1 + i, 1, 1, 2);
    }
    Frame4 = new QGroupBox;
    auto* f4 = new QGridLayout(Frame4);
    f4->setContentsMargins(6, 4, 6, 4);
    Label15 = Caption(QStringLiteral("Latest sample:"));
    Combo2 = new QComboBox;
    Combo2->setMinimumWidth(140);
    Command9 = new QPushButton(QStringLiteral("Go"));
    Text6 = new QPlainTextEdit;
    Text6->setReadOnly(true);
    // The height is three text lines plus 10 pixels, and lines do not wrap, so a longer path
    // display is not shown in full here.
    Text6->setFixedHeight(3 * fontMetrics().lineSpacing() + 10);
    Text6->setLineWrapMode(QPlainTextEdit::NoWrap);
    f4->addWidget(Label15, 0, 0);
    f4->addWidget(Combo2, 0, 1);
    f4->addWidget(Command9, 0, 2);
    f4->addWidget(Text6, 1, 0, 1, 3);
    // Frame4 spans rows 1..3 in columns 3..4, beside the three date rows.
    grid->addWidget(Frame4, 1, 3, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    return box;
}

QWidget* frmMain::BuildCommandBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    Command2[0] = new QPushButton(QStringLiteral("Reset"));
    Command3[0] = new QPushButton(QStringLiteral("Modify"));
    Command3[1] = new QPushButton(QStringLiteral("Resume"));
    Command4 = new QPushButton(QStringLiteral("Open"));
    Command5[0] = new QPushButton(QStringLiteral("Save"));
    Command5[1] = new QPushButton(QStringLiteral("Next sample"));
    Command6 = new QPushButton(QStringLiteral("%"));
    Command8 = new QPushButton(QStringLiteral("Alignment"));
    // The row shows the buttons in this order, which differs from the order they were created in.
    for (QPushButton* b : {Command4, Command5[0], Command5[1], Command2[0], Command3[0],
                           Command3[1], Command6, Command8}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(80);
        row->addWidget(b);
    }
    Command9->setFocusPolicy(Qt::NoFocus);
    row->addStretch();
    connect(Command8, &QPushButton::clicked, this, &frmMain::Command8_Click);
    return bar;
}

QWidget* frmMain::BuildHistoryBox()
{
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    Label5 = Caption(QStringLiteral("History:"));
    Label7[1] = Caption(QStringLiteral("History:"));
    Label7[2] = Caption(QStringLiteral("Saturation:"));
    Label9 = Caption(QStringLiteral("Diversity"));
    Combo1 = new QComboBox;
    Combo1->setEditable(true);
    Combo1->setMaxVisibleItems(20);
    Text7 = new QPlainTextEdit;
    Text7->setReadOnly(true);
    // A maximum block count of 0 means Qt keeps every line, however long the history grows.
    Text7->setMaximumBlockCount(0);
    Text7->setLineWrapMode(QPlainTextEdit::NoWrap);
    Picture2 = new QLabel;
    Picture2->setFixedSize(150, 100);
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setAutoFillBackground(true);
    Picture2->setBackgroundRole(QPalette::Base);
    grid->addWidget(Label5, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(Label7[1], 1, 0, Qt::AlignTop);
    grid->addWidget(Text7, 1, 1, 2, 1);
    grid->addWidget(Label7[2], 0, 2);
    grid->addWidget(Picture2, 1, 2);
    grid->addWidget(Label9, 2, 2, Qt::AlignHCenter | Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    // A change of the selected item calls Combo1_Click, and any change of the edit text calls
    // Combo1_Change, including text set by code.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
    return box;
}

// Start-up of the window; the state values it sets come from StartUpState, the window's own
// settings follow in the start-up order, and the first empty sheet ends it.
void frmMain::Form_Load()
{
    // StartUpState runs first because the later steps and NewSheet read the state it sets.
    StartUpState(st);
    Timer1.setInterval(70);
    Timer1.stop();
    Text6->setPlainText(QStringLiteral("File location: ---"));
    // This wraps the "File location: ---" text just set, so Text6 starts in its wrapped form.
    WrapPathDisplayInBox();
    for (QLabel* l : Label14)
        l->setText(QStringLiteral("---"));
    for (int k = 1; k <= kTaxa; ++k) {
        SetBoxColour(Text1[k], Qt::white);
        SetBoxColour(Text2[k], Qt::white);
    }
    ConissShown = false;
    // FormReady stays false from here until NewSheet has built the first empty sheet.
    FormReady = false;
    for (int i = 1; i <= kParams; ++i)
        Text5[i]->setText(QStringLiteral("---"));
    for (int k = 0; k <= kTaxa; ++k) {
        Text1[k]->setFocusPolicy(Qt::ClickFocus);
        // The board makes no count box for index 0, so Text2[0] is checked before use.
        if (Text2[k])
            Text2[k]->setFocusPolicy(Qt::ClickFocus);
    }
    for (int i = 1; i <= kParams; ++i)
        Command7[i]->hide();
    NewSheet();
    FormReady = true;
}

// The page frames' counter places follow the key place map: place p shows counter key number
// KeyRow[2][p]. An entry that is not a whole number 1..45 is ignored, so a damaged file can
// leave a box at its design place but never moves a box off the board.
void frmMain::ArrangeBoxes()
{
    for (int p = 1; p <= kPageKeys; ++p) {
        // The place map entry picks the key shown at place p. For example, "7" moves key 7 on page
        // 0, 52 on page 1 and 97 on page 2 to the stored top and left of place p. "7.5", "0" and
        // "46" are skipped.
        const double n = Val(st.KeyRow[2][p]);
        if (n != std::floor(n) || n < 1 || n > kPageKeys)
            continue;
        const int top = st.BoxTop[p], left = st.BoxLeft[p];
        for (int pg = 0; pg < 3; ++pg) {
            const int k = kPageKeys * pg + int(n);
            Text1[k]->move(Px(left), Px(top));
            Text2[k]->move(Px(left), Px(top + kCountDrop));
            Label1[k]->move(Px(left + kLabelShift), Px(top + kLabelDrop));
        }
    }
}

void frmMain::SizeBoards()
{
    // Pages 2 and 3 take page 1's frame size.
    for (int pg = 1; pg < 3; ++pg)
        Frame1[pg]->setFixedSize(Frame1[0]->size());
    // The design places are read once, from the page-1 name boxes converted to twips. Later calls
    // keep that first set, which ArrangeBoxes draws on. Twips up to 12945 fit in int16_t.
    if (!boxPlacesTaken_) {
        for (int p = 1; p <= kPageKeys; ++p) {
            st.BoxTop[p] = int16_t(Twips(Text1[p]->y()));
            st.BoxLeft[p] = int16_t(Twips(Text1[p]->x()));
        }
        boxPlacesTaken_ = true;
    }
    QFont countFont = Text2[1]->font();
    countFont.setPointSize(9);
    for (int k = 1; k <= kTaxa; ++k) {
        Text2[k]->setFont(countFont);
        Text2[k]->setFixedHeight(Px(kCountHeight));
    }
    // Pages 2 and 3 copy the sizes of the page-1 boxes: place i gives keys i + 45 and i + 90.
    for (int i = 1; i <= kPageKeys; ++i) {
        for (int k : {i + kPageKeys, i + 2 * kPageKeys}) {
            Text1[k]->resize(Text1[i]->size());
            Text2[k]->resize(Text2[i]->size());
        }
    }
}

// Genus names are set in italics, family names (ending "ae" or "AE") and empty slots upright.
// A sheet of genus names only shows no italics at all: then nothing needs telling apart.
void frmMain::ItaliciseGenera()
{
    // kind starts at 0 (genus). "Rosaceae" becomes 1 and "---" becomes 2. The suffix test is
    // case-sensitive, so a name ending in "Ae" stays a genus.
    std::array<int, kTaxa + 1> kind{}; // 0 genus, 1 family, 2 empty
    bool allGenera = true;
    for (int k = 1; k <= kTaxa; ++k) {
        const QString t = Text1[k]->text();
        if (t == QLatin1String("---"))
            kind[k] = 2;
        else if (t.endsWith(QLatin1String("ae")) || t.endsWith(QLatin1String("AE")))
            kind[k] = 1;
        if (kind[k] != 0)
            allGenera = false;
    }
    // An empty slot also counts against allGenera, so a sheet with any empty slot still italicises
    // its genera when the menu item is checked.
    const bool on = mnuItalic->isChecked() && !allGenera;
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = Text1[k]->font();
        f.setItalic(on && kind[k] == 0);
        Text1[k]->setFont(f);
    }
}

void frmMain::ShowPage(int page)
{
    SSTab1->setCurrentIndex(page);
}

void frmMain::FocusBack()
{
    Text99->setFocus(Qt::OtherFocusReason);
}

bool frmMain::FocusBackAllowed() const
{
    return !st.AmendMode && !st.DiagramOpen;
}

// While counting the Tab key never moves the focus away from the focus sink.
bool frmMain::focusNextPrevChild(bool next)
{
    // Returning true tells Qt the focus change was handled, so nothing moves. Tab only moves the
    // focus in amend mode.
    if (!st.AmendMode)
        return true;
    return QMainWindow::focusNextPrevChild(next);
}

void frmMain::SetBoxColour(QWidget* box, const QColor& colour)
{
    QPalette pal = box->palette();
    // Palettes equal to the wanted colour are left alone, which avoids a palette change and
    // repaint for each of the many boxes recoloured together. Base is the line edit's background.
    if (pal.color(QPalette::Base) == colour)
        return;
    pal.setColor(QPalette::Base, colour);
    box->setPalette(pal);
}

} // namespace bf
