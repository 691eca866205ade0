// The counting window: controls, start-up, and the Shift pages made after the first paint.
#include "CountingWindow.h"

#include "counting/window/PointerAndFocus.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

#include <QAction>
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

CountingWindow::CountingWindow(SheetState& state, Platform& platformServices,
    SheetNotifier& notifier, CountingWindowHost& programHost)
    : host(programHost)
    , st(state)
    , platform(platformServices)
    , sheetEvents(notifier)
    , board(st, [this](int k) {
        pointerAndFocus->GuardTaxonBoxes(k);
        editMode.WatchTaxonBoxes(k);
    })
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
    board.BuildBoard(font());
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
    pointerAndFocus = new PointerAndFocus(*this);
    samples.Wire();
    history.Connect();
    saturation.Connect();
    editMode.Wire();
    helperWindows.Wire();
    FitToScreen();
    keys.Install();
    countingControls.Wire();
    sheetEvents.Subscribe(samples);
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
    sheetEvents.Unsubscribe(samples);
    qDeleteAll(findChildren<CountingWindowWatcher*>(Qt::FindDirectChildrenOnly));
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CountingWindowWatcher::CountingWindowWatcher(CountingWindow& window)
    : QObject(&window)
    , w(window)
{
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
            w.board.BuildShiftPages();
            deleteLater();
        }

        bool painted_ = false;
        bool made_ = false;
    };

} // namespace

void CountingWindow::BuildShiftPagesAfterFirstPaint()
{
    if (!board.ShiftPagesBuilt())
        new ShiftPageMaker(*this);
}

// Start-up of the window; the state values it sets come from StartUpState, the window's own
// settings follow in the start-up order, and the first empty sheet ends it.
void CountingWindow::onLoad()
{
    StartUpState(st);
    keys.repeatLockTimer.stop();
    fileLocationBox->setPlainText(QStringLiteral("File location: ---"));
    WrapPathDisplayInBox();
    for (QLabel* l : dateLabels)
        l->setText(kEmptyCell);
    for (int k = 1; k <= board.BuiltTaxa(); ++k)
        board.PrepareTaxonBoxes(k);
    FormReady = false;
    for (int i = 1; i <= kParams; ++i)
        parameterBoxes[i]->setText(kEmptyCell);
    sampleNameBox->setFocusPolicy(Qt::ClickFocus);
    for (int i = 1; i <= kParams; ++i)
        renameParameterButtons[i]->hide();
    fileCommands.NewSheet();
    FormReady = true;
}

void CountingWindow::ShowPage(int page) { board.pageTabs->setCurrentIndex(page); }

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

} // namespace bf
