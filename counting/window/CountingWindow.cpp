// The counting window: controls, the board of taxon boxes, start-up, box placement and italics.
#include "CountingWindow.h"

#include "counting/KeyMap.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

#include <QApplication>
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
#include <QTimer>

#include <cmath>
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

} // namespace

CountingWindow::CountingWindow(SheetState& state, Platform& platformServices,
    SheetNotifier& notifier, CountingWindowHost& programHost)
    : host(programHost)
    , st(state)
    , platform(platformServices)
    , sheetEvents(notifier)
{
    setWindowTitle(kProgramTitle);
    // The boxes here are written on every stroke. Their text is set glyph by glyph from the
    // font's own advances, as Windows sets it in its controls, with no kerning pass to shape
    // each new text again. The pictures keep their own fonts.
    QFont plain = font();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    setFont(plain);
    boardPicture = new QWidget;
    auto* columns = new QHBoxLayout(boardPicture);
    columns->setContentsMargins(8, 6, 8, 6);
    columns->setSpacing(10);
    BuildBoard();
    columns->addLayout(BuildLeftColumn());
    columns->addLayout(BuildRightColumn(), 1);

    focusSinkBox = new QLineEdit(boardPicture);
    focusSinkBox->setFrame(false);
    focusSinkBox->setGeometry(-40, -40, 8, 8); // takes the focus, shows nothing
    focusSinkBox->setFocusPolicy(Qt::ClickFocus);
    // No caret: a caret blinking in a box nobody sees would wake the program twice a second.
    // While counting the window takes every key before its boxes, so nothing is typed here.
    focusSinkBox->setReadOnly(true);
    clearBoardButton = new QPushButton(QStringLiteral("Command1"), boardPicture);
    clearBoardButton->setGeometry(PxRect(1560, 120, 255, 255));
    clearBoardButton->setFocusPolicy(Qt::NoFocus);
    connect(clearBoardButton, &QPushButton::clicked, this, &CountingWindow::onClearBoardClicked);
    clearBoardButton->lower(); // the page tabs lie over its place; it must not cover their captions

    auto* scroll = new QScrollArea;
    scroll->setWidget(boardPicture);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    setCentralWidget(scroll);

    progressBar = new QProgressBar;
    progressBar->setMaximumWidth(300);
    progressBar->hide();
    statusBar()->addPermanentWidget(progressBar);
    statusBar()->setSizeGripEnabled(true);

    NameControls();
    BuildMenus();
    ConnectFileCommands();
    WatchMinorEvents();
    WireSampleControls();
    WireEditMode();
    ConnectHelpers();
    FitToScreen();
    SetUpKeys();
    sheetEvents.Subscribe(*this);
}

// The whole board when the screen has room for it; otherwise the window fills the screen's
// available area and the content scrolls.
void CountingWindow::FitToScreen()
{
    const QSize wanted = boardPicture->sizeHint()
        + QSize(4, menuBar()->sizeHint().height() + statusBar()->sizeHint().height() + 4);
    const QSize room = platform.screenSize() - QSize(16, 64);
    resize(wanted.boundedTo(room));
    CentreOnScreen(this, platform.screenSize());
}

// Qt destroys the window's controls after this, when the object is a CountingWindow no more,
// and a control still gets events and sends signals as it goes. None may reach the window: its
// watchers go first, and nothing a control sends stays connected to it; nor does the notifier.
CountingWindow::~CountingWindow()
{
    sheetEvents.Unsubscribe(*this);
    qDeleteAll(findChildren<CountingWindowWatcher*>(Qt::FindDirectChildrenOnly));
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CountingWindowWatcher::CountingWindowWatcher(CountingWindow& window)
    : QObject(&window)
    , w(window)
{
}

void CountingWindow::BuildBoard()
{
    pageTabs = new QTabWidget;
    const QStringList tabs = { QStringLiteral("Neutral"), QStringLiteral("Shift 1 or 2"),
        QStringLiteral("Shift 1 and 2") };
    labelFont_ = font();
    labelFont_.setPointSize(7);
    nameFont_ = font();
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
void CountingWindow::MakeTaxonBoxes(int page)
{
    QFrame* board = pageBoards[page];
    // A page already on the screen shows boxes made on it only when told to.
    const bool shown = board->isVisible();
    for (int p = 1; p <= kPageKeys; ++p) {
        const int k = page * kPageKeys + p;
        const QPoint place = HomePlace(p);
        // Made empty: a new sheet writes every box before the window shows, and a text
        // given here would be laid out for nothing.
        nameBoxes[k] = MakeBox(board, QString());
        nameBoxes[k]->setFont(nameFont_);
        nameBoxes[k]->resize(Px(kNameWidth), Px(kNameHeight));
        nameBoxes[k]->move(Px(place.x()), Px(place.y()));
        nameBoxes[k]->setAccessibleName(QStringLiteral("Name of taxon %1").arg(k));
        countBoxes[k] = MakeBox(board, QString());
        countBoxes[k]->setAccessibleName(QStringLiteral("Count of taxon %1").arg(k));
        countBoxes[k]->resize(Px(kNameWidth), Px(kCountHeight));
        countBoxes[k]->move(Px(place.x()), Px(place.y() + kCountDrop));
        keyNumberLabels[k] = Caption(QStringLiteral("88"), board);
        keyNumberLabels[k]->setFont(labelFont_);
        keyNumberLabels[k]->setForegroundRole(QPalette::PlaceholderText);
        keyNumberLabels[k]->resize(Px(kLabelWidth), Px(kLabelHeight));
        keyNumberLabels[k]->move(Px(place.x() + kLabelShift), Px(place.y() + kLabelDrop));
        if (shown) {
            for (QWidget* w :
                { static_cast<QWidget*>(nameBoxes[k]), static_cast<QWidget*>(countBoxes[k]),
                    static_cast<QWidget*>(keyNumberLabels[k]) })
                w->show();
        }
    }
    builtTaxa_ = (page + 1) * kPageKeys;
}

// After start-up, the Shift pages' boxes are wired as the constructor wired the first page's,
// then given what start-up wrote into the first page's (SizeBoards has set the count font): a
// program that makes them once its window is painted shows the same board as one that made them all
// before. Their places are the first page's: every page puts its boxes where the key place map (or
// the home places) put the first page's.
void CountingWindow::BuildShiftPages()
{
    if (ShiftPagesBuilt())
        return;
    const int first = builtTaxa_ + 1;
    MakeTaxonBoxes(1);
    MakeTaxonBoxes(2);
    for (int k = first; k <= kTaxa; ++k) {
        GuardTaxonBoxes(k);
        WatchTaxonBoxes(k);
        PrepareTaxonBoxes(k);
        SizeTaxonBoxes(k);
        ResetTaxonBoxes(k);
        if (st.KeyLabelsNumbered)
            keyNumberLabels[k]->setText(KeyLabelCaption(st, k));
        ShowCountBold(k);
        const int twin = FirstPageTwin(k);
        nameBoxes[k]->move(nameBoxes[twin]->pos());
        countBoxes[k]->move(countBoxes[twin]->pos());
        keyNumberLabels[k]->move(keyNumberLabels[twin]->pos());
    }
}

namespace {

    // Makes the Shift pages once the counting window has been painted, and in any case before
    // the first event that could run this program's code: the user's (a key, a click, the
    // focus, a drop, a close), a QTimer's, or any but a drawing one sent to this program's own
    // objects. Qt's drawing and its housekeeping on its own objects (queued layouts, deferred
    // deletions, its views' own timers) go on meanwhile.
    class ShiftPageMaker : public CountingWindowWatcher {
    public:
        explicit ShiftPageMaker(CountingWindow& window)
            : CountingWindowWatcher(window)
        {
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched == &w && !painted_) {
                painted_ = true;
                QTimer::singleShot(0, this, [this] { Make(); });
            }
            if (CouldRunProgramCode(watched, event))
                Make();
            return false;
        }

    private:
        static bool CouldRunProgramCode(QObject* watched, QEvent* event)
        {
            switch (event->type()) {
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::UpdateLater:
            case QEvent::Expose:
            case QEvent::PlatformSurface:
            case QEvent::WinIdChange:
            case QEvent::Show:
            case QEvent::ShowToParent:
            case QEvent::Hide:
            case QEvent::HideToParent:
            case QEvent::Polish:
            case QEvent::PolishRequest:
            case QEvent::ChildPolished:
            case QEvent::ChildAdded:
            case QEvent::ChildRemoved:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::LayoutRequest:
            case QEvent::ScreenChangeInternal:
            case QEvent::StyleChange:
            case QEvent::FontChange:
            case QEvent::PaletteChange:
            case QEvent::ZOrderChange:
            case QEvent::CursorChange:
            case QEvent::ToolTipChange:
            case QEvent::InputMethodQuery:
                return false;
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::DragLeave:
            case QEvent::Drop:
            case QEvent::Close:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::FocusAboutToChange:
            case QEvent::Leave:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
            case QEvent::ActivationChange:
            case QEvent::ApplicationStateChange:
            case QEvent::Clipboard:
            case QEvent::Quit:
                return true;
            case QEvent::Timer: // a QTimer's runs connected code; a Qt view's its own
                if (watched->inherits("QTimer")
                    || qstrcmp(watched->metaObject()->className(), "QSingleShotTimer") == 0)
                    return true;
                break;
            default:
                if (event->isInputEvent())
                    return true;
                break;
            }
            return qstrncmp(watched->metaObject()->className(), "bf::", 4) == 0;
        }

        void Make()
        {
            if (std::exchange(made_, true))
                return; // the filter came first; the wait after painting ends here
            qApp->removeEventFilter(this);
            w.BuildShiftPages();
            deleteLater();
        }

        bool painted_ = false;
        bool made_ = false;
    };

} // namespace

void CountingWindow::BuildShiftPagesAfterFirstPaint()
{
    if (!ShiftPagesBuilt())
        new ShiftPageMaker(*this);
}

// White, and taking the focus only when clicked.
void CountingWindow::PrepareTaxonBoxes(int k)
{
    SetBoxColour(nameBoxes[k], Qt::white);
    SetBoxColour(countBoxes[k], Qt::white);
    nameBoxes[k]->setFocusPolicy(Qt::ClickFocus);
    countBoxes[k]->setFocusPolicy(Qt::ClickFocus);
}

// Start-up of the window; the state values it sets come from StartUpState, the window's own
// settings follow in the start-up order, and the first empty sheet ends it.
void CountingWindow::onLoad()
{
    StartUpState(st);
    repeatLockTimer.stop();
    fileLocationBox->setPlainText(QStringLiteral("File location: ---"));
    WrapPathDisplayInBox();
    for (QLabel* l : dateLabels)
        l->setText(kEmptyCell);
    for (int k = 1; k <= builtTaxa_; ++k)
        PrepareTaxonBoxes(k);
    FormReady = false;
    for (int i = 1; i <= kParams; ++i)
        parameterBoxes[i]->setText(kEmptyCell);
    sampleNameBox->setFocusPolicy(Qt::ClickFocus);
    for (int i = 1; i <= kParams; ++i)
        renameParameterButtons[i]->hide();
    NewSheet();
    FormReady = true;
}

// The page frames' counter places follow the key place map: place p shows counter key number
// KeyRow[kKeyPlaceField][p]. A damaged map (an entry that is not a whole number 1..45, or a number
// named twice) still gives every box a place of its own, so no box is lost under another.
void CountingWindow::ArrangeBoxes()
{
    const std::array<int, kPageKeys + 1> map = KeyPlaceMap(st);
    for (int p = 1; p <= kPageKeys; ++p) {
        const int top = st.BoxTop[p], left = st.BoxLeft[p];
        for (int pg = 0; pg < builtTaxa_ / kPageKeys; ++pg) {
            const int k = kPageKeys * pg + map[p];
            nameBoxes[k]->move(Px(left), Px(top));
            countBoxes[k]->move(Px(left), Px(top + kCountDrop));
            keyNumberLabels[k]->move(Px(left + kLabelShift), Px(top + kLabelDrop));
        }
    }
}

void CountingWindow::SizeBoards()
{
    for (int pg = 1; pg < 3; ++pg)
        pageBoards[pg]->setFixedSize(pageBoards[0]->size());
    if (!boxPlacesTaken_) {
        for (int p = 1; p <= kPageKeys; ++p) {
            st.BoxTop[p] = int16_t(Twips(nameBoxes[p]->y()));
            st.BoxLeft[p] = int16_t(Twips(nameBoxes[p]->x()));
        }
        boxPlacesTaken_ = true;
    }
    countFont_ = countBoxes[1]->font();
    countFont_.setPointSize(9);
    boldShown_ = MakeBoldUnknown(); // every count box takes the weight of the first
    for (int k = 1; k <= builtTaxa_; ++k)
        SizeTaxonBoxes(k);
}

// The count box in the count font at its fixed height; a Shift page's boxes as large as the
// first page's.
void CountingWindow::SizeTaxonBoxes(int k)
{
    countBoxes[k]->setFont(countFont_);
    countBoxes[k]->setFixedHeight(Px(kCountHeight));
    if (k > kPageKeys) {
        nameBoxes[k]->resize(nameBoxes[FirstPageTwin(k)]->size());
        countBoxes[k]->resize(countBoxes[FirstPageTwin(k)]->size());
    }
}

// Genus names are set in italics, family names (ending "ae" or "AE") and empty slots upright.
// A sheet of genus names only shows no italics at all: then nothing needs telling apart.
void CountingWindow::ItaliciseGenera()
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
    const bool on = italicAction->isChecked() && !allGenera;
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = nameBoxes[k]->font();
        f.setItalic(on && kind[k] == 0);
        nameBoxes[k]->setFont(f);
    }
}

void CountingWindow::ShowPage(int page) { pageTabs->setCurrentIndex(page); }

void CountingWindow::FocusBack() { focusSinkBox->setFocus(Qt::OtherFocusReason); }

void CountingWindow::PlayIfSoundOn(const QByteArray& wav)
{
    bf::PlayIfSoundOn(platform, st.SoundOn, wav);
}

bool CountingWindow::FocusBackAllowed() const { return !st.AmendMode && !st.DiagramOpen; }

// While counting the Tab key never moves the focus away from the focus sink.
bool CountingWindow::focusNextPrevChild(bool next)
{
    if (!st.AmendMode)
        return true;
    return QMainWindow::focusNextPrevChild(next);
}

void CountingWindow::SetBoxColour(QWidget* box, const QColor& colour)
{
    QPalette pal = box->palette();
    if (pal.color(QPalette::Base) == colour)
        return;
    pal.setColor(QPalette::Base, colour);
    box->setPalette(pal);
}

} // namespace bf
