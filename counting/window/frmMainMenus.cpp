// The counting window's menu tree, the Display menu, and the small handlers that only move the
// focus back to the focus sink, set the pointer or swallow a key.
#include "frmMain.h"

#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace bf {

// A caption of "-" makes a separator. Its action is returned like any other, so a caller can hide
// it, as is done for break7.
QAction* frmMain::AddItem(QMenu* menu, const QString& caption)
{
    if (caption == QLatin1String("-"))
        return menu->addSeparator();
    return menu->addAction(caption);
}

namespace {

    // Ctrl with a letter never runs an editing command (copy, paste, undo, select all) in a box of
    // the counting window. The key still reaches every filter installed before this one, so the
    // key preview sees it and Ctrl can act as a page modifier; the box itself never gets it.
    class CtrlLetterGuard : public QObject {
    public:
        using QObject::QObject;

    protected:
        // Handles both event types: accepting the ShortcutOverride tells Qt that the box wants the
        // key, so no shortcut fires for it, and the KeyPress that follows is stopped here.
        // Ctrl+Shift+A also matches, since only the Control bit is tested.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const QEvent::Type t = event->type();
            // Every other event type takes the normal QObject path.
            if (t != QEvent::ShortcutOverride && t != QEvent::KeyPress)
                return QObject::eventFilter(watched, event);
            auto* key = static_cast<QKeyEvent*>(event);
            const bool ctrlLetter = (key->modifiers() & Qt::ControlModifier)
                && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
            // Keys other than Ctrl with A to Z (plain letters, Ctrl with a digit) go on unchanged.
            if (!ctrlLetter)
                return false;
            event->accept(); // as a shortcut override: the box "wants" it, so no shortcut eats it
            return true;
        }
    };

    // Makes the action checkable and sets its tick, and returns it so the call can wrap AddItem in
    // one expression.
    QAction* Ticked(QAction* a, bool on)
    {
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    }

} // namespace

// Items appear in the order of the AddItem calls. mnuNew is built hidden and disabled;
// ShowCommandStates may enable it later from st.View.NewEnabled, but nothing here shows it.
void frmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("File"));
    mnuNew = AddItem(mnuFile, QStringLiteral("New data sheet"));
    mnuNew->setVisible(false);
    mnuNew->setEnabled(false);
    mnuOpen = AddItem(mnuFile, QStringLiteral("Open"));
    break7 = AddItem(mnuFile, QStringLiteral("-"));
    // This separator is kept but hidden, so Open is followed directly by "Next sample".
    break7->setVisible(false);
    mnuNext = AddItem(mnuFile, QStringLiteral("Next sample"));
    break5 = AddItem(mnuFile, QStringLiteral("-"));
    mnuSave = AddItem(mnuFile, QStringLiteral("Save"));
    mnuSaveAs = AddItem(mnuFile, QStringLiteral("Save as "));
    mnuSaveCopy = AddItem(mnuFile, QStringLiteral("Save copy (back up)"));
    break99 = AddItem(mnuFile, QStringLiteral("-"));
    mnuTemplate = AddItem(mnuFile, QStringLiteral("Create template"));
    break4 = AddItem(mnuFile, QStringLiteral("-"));
    mnuSaveHistory = AddItem(mnuFile, QStringLiteral("Save history"));
    mnuSaveSaturation = AddItem(mnuFile, QStringLiteral("Save Saturation curve"));
    // The submenu lists subtotal-1, subtotal-2 and then all total, while the basis numbers used by
    // SavePercentTable are all = 0, subtotal-1 = 1 and subtotal-2 = 2.
    mnuPercent = mnuFile->addMenu(QStringLiteral("Save percentage table"));
    mnuPercentSub1 = AddItem(mnuPercent, QStringLiteral("% by subtotal-1"));
    mnuPercentSub2 = AddItem(mnuPercent, QStringLiteral("% by subtotal-2"));
    mnuPercentAll = AddItem(mnuPercent, QStringLiteral("% by all total"));
    BreakSaveSaturation = AddItem(mnuFile, QStringLiteral("-"));
    mnuSummary = AddItem(mnuFile, QStringLiteral("Summary"));
    break999 = AddItem(mnuFile, QStringLiteral("-"));
    mnuQuit = AddItem(mnuFile, QStringLiteral("Quit"));

    mnuEdit = bar->addMenu(QStringLiteral("Edit"));
    mnuUndo = AddItem(mnuEdit, QStringLiteral("Undo"));
    mnuReset = AddItem(mnuEdit, QStringLiteral("Reset"));
    break6 = AddItem(mnuEdit, QStringLiteral("-"));
    mnuFind = AddItem(mnuEdit, QStringLiteral("Find"));
    break11 = AddItem(mnuEdit, QStringLiteral("-"));
    mnuStartAmend = AddItem(mnuEdit, QStringLiteral("Modify template"));
    mnuFinishAmend = AddItem(mnuEdit, QStringLiteral("Resume counting"));

    // Called after File and Edit exist, so the menu bar reads File, Edit, Display, Tools, Diagram,
    // About, "Are you tired?".
    BuildDisplayMenu();
    BuildToolDiagramAboutMenus();
    BuildPopupMenus();
}

void frmMain::BuildDisplayMenu()
{
    mnuDisplay = menuBar()->addMenu(QStringLiteral("Display"));
    mnuFontSizeMother = mnuDisplay->addMenu(QStringLiteral("Font size"));
    // mnuFontSize is indexed by the point size itself, so only entries 6 to 10 are used; size 8
    // starts ticked.
    for (int size = 6; size <= 10; ++size) {
        mnuFontSize[size] = Ticked(AddItem(mnuFontSizeMother, QString::number(size)), size == 8);
        connect(mnuFontSize[size], &QAction::triggered, this,
            [this, size] { mnuFontSize_Click(size); });
    }
    breakfont = AddItem(mnuDisplay, QStringLiteral("-"));
    mnuAlignment = mnuDisplay->addMenu(QStringLiteral("Alignment"));
    // The tick starts on Left; mnuAlign_Click and Command8_Click keep exactly one of the two
    // ticked.
    mnuAlign[0] = Ticked(AddItem(mnuAlignment, QStringLiteral("Left")), true);
    mnuAlign[1] = Ticked(AddItem(mnuAlignment, QStringLiteral("Right")), false);
    for (int i = 0; i < 2; ++i)
        connect(mnuAlign[i], &QAction::triggered, this, [this, i] { mnuAlign_Click(i); });
    breakalignment = AddItem(mnuDisplay, QStringLiteral("-"));
    mnuItalic = Ticked(AddItem(mnuDisplay, QStringLiteral("Italicise genera")), false);
    // A checkable action ticks itself before "triggered"; the handler does the one toggle.
    connect(mnuItalic, &QAction::triggered, this, [this] {
        mnuItalic->setChecked(!mnuItalic->isChecked());
        mnuItalic_Click();
    });
}

void frmMain::BuildToolDiagramAboutMenus()
{
    mnuTool = menuBar()->addMenu(QStringLiteral("Tools"));
    mnuKeyCodeReader = AddItem(mnuTool, QStringLiteral("Key settings"));
    mnuSubtotal = AddItem(mnuTool, QStringLiteral("Subtotal settings"));
    break3 = AddItem(mnuTool, QStringLiteral("-"));
    mnuInitial = AddItem(mnuTool, QStringLiteral("Initialise"));
    break998 = AddItem(mnuTool, QStringLiteral("-"));
    mnuDiagnose = AddItem(mnuTool, QStringLiteral("Diagnose"));
    // Built disabled; mnuAboutQP1_Click is the only place that enables it.
    mnuDiagnose->setEnabled(false);
    connect(mnuInitial, &QAction::triggered, this, &frmMain::mnuInitial_Click);
    connect(mnuKeyCodeReader, &QAction::triggered, this, &frmMain::mnuKeyCodeReader_Click);
    connect(mnuSubtotal, &QAction::triggered, this, &frmMain::mnuSubtotal_Click);

    mnuDiagram = menuBar()->addMenu(QStringLiteral("Diagram"));
    mnuBar = AddItem(mnuDiagram, QStringLiteral("Bar"));
    mnuArea = AddItem(mnuDiagram, QStringLiteral("Curve"));
    mnuDot = AddItem(mnuDiagram, QStringLiteral("Dot (>0.5% only)"));
    break10 = AddItem(mnuDiagram, QStringLiteral("-"));
    mnuCurve = AddItem(mnuDiagram, QStringLiteral("Bar and curve"));
    mnuDotCurve = AddItem(mnuDiagram, QStringLiteral("Dot and curve"));
    // Each style item opens the diagram window in its style.
    const std::array<QAction*, 5> styles = { mnuBar, mnuArea, mnuDot, mnuCurve, mnuDotCurve };
    for (int i = 0; i < 5; ++i) {
        connect(styles[i], &QAction::triggered, this, [this, i] {
            // repaint() paints at once, unlike update(), which is queued, so the area under the
            // closed menu is drawn before LaunchDiagram runs.
            repaint();
            host.LaunchDiagram(i);
        });
    }

    mnuAbout = menuBar()->addMenu(QStringLiteral("About"));
    mnuAboutBF1 = AddItem(mnuAbout, QStringLiteral("Brackenfold 3.2"));
    mnuAboutDravlin = AddItem(mnuAbout, QStringLiteral("Special Keyboard"));
    mnuBreak998 = AddItem(mnuAbout, QStringLiteral("-"));
    mnuAboutQP1 = AddItem(mnuAbout, QStringLiteral("History 1 (Quillpad QP-1)"));
    mnuAboutR47 = AddItem(mnuAbout, QStringLiteral("History 2 (Dravlin R-47)"));

    nmuRefresh = menuBar()->addMenu(QStringLiteral("Are you tired?"));
    mnuCoffee = AddItem(nmuRefresh, QStringLiteral("Coffee"));
    mnuBeach = AddItem(nmuRefresh, QStringLiteral("Beach"));
    mnuFavorite = AddItem(nmuRefresh, QStringLiteral("My favorite"));
    // The item is disabled but still connected, so enabling it is enough for it to work.
    mnuFavorite->setEnabled(false);
    connect(mnuFavorite, &QAction::triggered, this, &frmMain::mnuFavorite_Click);
}

// The hidden menus: the Move pop-up of edit mode, the Ctrl+letter catcher and the saturation
// curve's pop-up. Their captions are never seen; their actions stay live.
void frmMain::BuildPopupMenus()
{
    // The three submenus hold 45 items each, listed from the highest range down. Each array is
    // indexed by the taxon number it moves to (mnuMoveTo3[91..135], mnuMoveTo2[46..90],
    // mnuMoveTo1[1..45]). No handlers are connected in this method.
    mnuRightButton = new QMenu(QStringLiteral("RB"), this);
    mnuMove2 = mnuRightButton->addMenu(QStringLiteral("Move"));
    mnu91to135 = mnuMove2->addMenu(QStringLiteral("91-135 (Shift 1 and 2)"));
    for (int k = 91; k <= 135; ++k)
        mnuMoveTo3[k] = AddItem(mnu91to135, QString::number(k));
    mnu46to90 = mnuMove2->addMenu(QStringLiteral("46-90 (Shift 1 or 2)"));
    for (int k = 46; k <= 90; ++k)
        mnuMoveTo2[k] = AddItem(mnu46to90, QString::number(k));
    mnu1to45 = mnuMove2->addMenu(QStringLiteral("1-45 (Neutral)"));
    for (int k = 1; k <= 45; ++k)
        mnuMoveTo1[k] = AddItem(mnu1to45, QString::number(k));

    mnuByPass = new QMenu(QStringLiteral("ByPass"), this);
    // Index i gives the letter and the key. For example, i = 2 gives "C", Ctrl+C and
    // mnuLetter_Click(2).
    for (int i = 0; i < 26; ++i) {
        const QChar letter(u'A' + i);
        mnuAtoZ[i] = AddItem(mnuByPass, QString(letter));
        mnuAtoZ[i]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i)));
        mnuAtoZ[i]->setShortcutContext(Qt::WindowShortcut);
        // An action that sits only in a menu that is never shown gets no working shortcut; adding
        // it to the window makes its WindowShortcut live.
        addAction(mnuAtoZ[i]); // live while the menu itself is never shown
        connect(mnuAtoZ[i], &QAction::triggered, this, [this, i] { mnuLetter_Click(i); });
    }

    // Only built here; the copy and save actions are not connected in this method.
    mnuDiversityRB = new QMenu(QStringLiteral("DiversityRB"), this);
    mnuCopyDiversity = AddItem(mnuDiversityRB, QStringLiteral("Copy image"));
    mnuBreakDiv = AddItem(mnuDiversityRB, QStringLiteral("-"));
    mnuSaveDiversity = AddItem(mnuDiversityRB, QStringLiteral("Save data"));
}

// ---- Display menu and the Alignment button ------------------------------------------------

void frmMain::mnuFontSize_Click(int Index)
{
    // The ticks are made exclusive by hand. Only the name boxes Text1[1..kTaxa] change size; the
    // count boxes keep theirs.
    for (int size = 6; size <= 10; ++size)
        mnuFontSize[size]->setChecked(size == Index);
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = Text1[k]->font();
        f.setPointSize(Index);
        Text1[k]->setFont(f);
    }
}

// A box filled by the program shows the start of its text (MakeBox); this caret is the user's
// choice and stays until the box is filled again.
void frmMain::PutNameCarets(bool atEnd)
{
    for (int k = 1; k <= kTaxa; ++k) {
        // The box's signals are blocked while its caret moves, so nothing connected to it runs.
        // With atEnd, a name of five characters gets its caret at 5.
        const QSignalBlocker asChosen(Text1[k]);
        Text1[k]->setCursorPosition(atEnd ? int(Text1[k]->text().size()) : 0);
    }
}

// Ticks the chosen side (0 Left, 1 Right) and puts every caret at the start or the end to match,
// then returns the focus to the sink.
void frmMain::mnuAlign_Click(int Index)
{
    mnuAlign[0]->setChecked(Index == 0);
    mnuAlign[1]->setChecked(Index == 1);
    PutNameCarets(Index == 1);
    FocusBack();
}

void frmMain::Command8_Click()
{
    // The alignment of box 91 decides for all boxes: if it lacks AlignRight, every box turns
    // right-aligned, otherwise every box turns left-aligned. The menu ticks then follow.
    const bool toRight = !(Text1[91]->alignment() & Qt::AlignRight);
    for (int k = 1; k <= kTaxa; ++k)
        Text1[k]->setAlignment(toRight ? Qt::AlignRight : Qt::AlignLeft);
    PutNameCarets(toRight);
    mnuAlign[0]->setChecked(!toRight);
    mnuAlign[1]->setChecked(toRight);
    FocusBack();
}

void frmMain::mnuItalic_Click()
{
    // Flips the tick, then applies the italics. The menu's lambda flips first, so a menu click
    // ends as a single toggle.
    mnuItalic->setChecked(!mnuItalic->isChecked());
    ItaliciseGenera();
}

void frmMain::mnuFavorite_Click() { host.ShowFavorite(); }

// The board draws nothing over its controls, so a repaint leaves it clean.
void frmMain::Command1_Click() { Picture1->update(); }

void frmMain::mnuKeyCodeReader_Click() { host.ShowKeySettings(); }

void frmMain::mnuSubtotal_Click() { host.ShowSubtotal(); }

// As with the about windows, the Initialise window is shown first and this window is disabled
// after.
void frmMain::mnuInitial_Click()
{
    host.ShowInitial();
    setEnabled(false);
}

// ---- Focus sink handlers -----------------------------------------------------------------

void frmMain::Form_Activate()
{
    // Back from a message box (a refused count, a refused quote) in edit mode, the caret stays
    // in the box being edited.
    QWidget* editing = focusWidget();
    // In edit mode, when the focus is in one of this window's boxes other than the sink, nothing
    // moves, so the caret stays where the user was typing.
    if (st.AmendMode && editing && editing != Text99 && isAncestorOf(editing))
        return;
    // Otherwise the sink takes the focus and page 0 is shown, but only in edit mode or while the
    // diagram is open.
    if (st.AmendMode || st.DiagramOpen) {
        FocusBack();
        ShowPage(0);
    }
}

void frmMain::Form_MouseMove()
{
    // The move takes the focus back only when FocusBackAllowed agrees.
    if (FocusBackAllowed())
        FocusBack();
}

void frmMain::PointerAndFocus()
{
    // The arrow pointer is set on every move, even when the focus is left where it is.
    platform.setPointer(Pointer::Arrow);
    if (FocusBackAllowed())
        FocusBack();
}

void frmMain::Frame1_MouseMove() { PointerAndFocus(); }
void frmMain::Frame4_MouseMove() { PointerAndFocus(); }
void frmMain::Frame5_MouseMove() { PointerAndFocus(); }

void frmMain::Frame4_Click() { FocusBackUnlessEditing(); }

void frmMain::Frame5_MouseDown() { Frame4_Click(); }
void frmMain::Picture1_Click() { Frame4_Click(); }
void frmMain::Picture1_MouseMove() { Form_MouseMove(); }

// Remembers the page shown when the press began, so SSTab1_MouseUp can return to it.
void frmMain::SSTab1_MouseDown() { TabAtMouseDown = SSTab1->currentIndex(); }

void frmMain::SSTab1_MouseMove() { platform.setPointer(Pointer::Arrow); }

// While counting the page follows the modifier keys only: a click on a tab is undone.
void frmMain::SSTab1_MouseUp()
{
    // In edit mode a click on a tab is allowed to change the page.
    if (st.AmendMode)
        return;
    FocusBack();
    // This runs queued (see "later"), after the tab bar has switched to the clicked tab, so it
    // undoes that switch and returns to the page from the press.
    ShowPage(TabAtMouseDown);
}

void frmMain::Text6_GotFocus() { FocusBack(); }
void frmMain::Text7_MouseUp() { FocusBack(); }

// The window is installed as the filter only once per watched object, however many routes it has.
// Routes for the same object are kept in the order they were added.
void frmMain::Route(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handler)
{
    const bool watching = std::any_of(eventRoutes_.cbegin(), eventRoutes_.cend(),
        [watched](const EventRoute& r) { return r.watched == watched; });
    if (!watching)
        watched->installEventFilter(this);
    eventRoutes_.push_back({ watched, type, std::move(handler) });
}

// The one table of the window's mouse and focus events: which control, which event, which
// handler. A handler returns true when the event must go no further.
void frmMain::WatchMinorEvents()
{
    // "run" calls the handler at once and always lets the event go on to the control.
    const auto run = [this](void (frmMain::*handler)()) {
        return [this, handler](QEvent*) {
            (this->*handler)();
            return false;
        };
    };
    // "later" queues the handler, so it runs only after the control has handled the event, for
    // example after the tab bar has changed its tab on release.
    const auto later = [this](void (frmMain::*handler)()) {
        return [this, handler](QEvent*) {
            QMetaObject::invokeMethod(this, handler, Qt::QueuedConnection);
            return false;
        };
    };
    // "swallow" stops the event, so the control never sees it.
    const auto swallow = [](QEvent*) { return true; };

    QTabBar* tabs = SSTab1->tabBar();
    // Without mouse tracking, MouseMove reaches these widgets only while a button is held.
    for (QWidget* w : { static_cast<QWidget*>(Frame1[0]), static_cast<QWidget*>(Frame1[1]),
             static_cast<QWidget*>(Frame1[2]), static_cast<QWidget*>(Frame4),
             static_cast<QWidget*>(Frame5), Picture1, static_cast<QWidget*>(tabs) })
        w->setMouseTracking(true);
    Route(tabs, QEvent::MouseButtonPress, run(&frmMain::SSTab1_MouseDown));
    Route(tabs, QEvent::MouseMove, run(&frmMain::SSTab1_MouseMove));
    Route(tabs, QEvent::MouseButtonRelease, later(&frmMain::SSTab1_MouseUp));
    // The wheel never turns the page or the shown sample: strokes would land elsewhere.
    Route(tabs, QEvent::Wheel, swallow);
    Route(Combo2, QEvent::Wheel, swallow);
    Route(Frame4, QEvent::MouseMove, run(&frmMain::Frame4_MouseMove));
    Route(Frame4, QEvent::MouseButtonPress, run(&frmMain::Frame4_Click));
    Route(Frame5, QEvent::MouseMove, run(&frmMain::Frame5_MouseMove));
    Route(Frame5, QEvent::MouseButtonPress, run(&frmMain::Frame5_MouseDown));
    Route(Picture1, QEvent::MouseMove, run(&frmMain::Picture1_MouseMove));
    Route(Picture1, QEvent::MouseButtonPress, run(&frmMain::Picture1_Click));
    for (QFrame* frame : Frame1)
        Route(frame, QEvent::MouseMove, run(&frmMain::Frame1_MouseMove));
    // Opening the drop-down list takes the focus for a moment: that is no leaving.
    Route(Combo1, QEvent::FocusOut, [this](QEvent* e) {
        // Any other way of losing the focus runs Combo1_Validate.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            Combo1_Validate();
        return false;
    });
    Route(Text6, QEvent::FocusIn, later(&frmMain::Text6_GotFocus));
    Route(Text7->viewport(), QEvent::MouseButtonRelease, run(&frmMain::Text7_MouseUp));
    Route(Command6, QEvent::MouseButtonPress, run(&frmMain::Command6_MouseDown));
    // The second press of a quick double click arrives as a double-click event, so it is routed
    // like a press; Command6_MouseDown acts only when the percent view is not already shown.
    Route(Command6, QEvent::MouseButtonDblClick, run(&frmMain::Command6_MouseDown));
    Route(Command6, QEvent::MouseButtonRelease, run(&frmMain::Command6_MouseUp));
    Route(Text0, QEvent::MouseButtonRelease, run(&frmMain::Text0_MouseUp));
    for (QLineEdit* total : Text3) {
        Route(total, QEvent::MouseButtonRelease, run(&frmMain::Text3_MouseUp));
        Route(total, QEvent::FocusIn, run(&frmMain::Text3_GotFocus));
    }

    // The guard is owned by the window and shared by every box.
    auto* guard = new CtrlLetterGuard(this);
    QList<QWidget*> boxes = { Text4, Text6, Text7, Text99, Combo1, Combo2, Text0 };
    // The loop starts at index 0, and the null check below skips any entry that does not exist.
    for (int k = 0; k <= kTaxa; ++k)
        boxes << Text1[k] << Text2[k];
    for (int i = 0; i < 3; ++i)
        boxes << Text3[i];
    for (int i = 1; i <= kParams; ++i)
        boxes << Text5[i];
    for (QWidget* box : boxes)
        if (box)
            box->installEventFilter(guard);
    // The editable combo box types in its own line edit, which receives the keys itself, so the
    // guard is installed there as well as on Combo1.
    Combo1->lineEdit()->installEventFilter(guard);
    connect(mnuSaveHistory, &QAction::triggered, this, &frmMain::mnuSaveHistory_Click);
}

// Routes are tried in order. A route whose handler returns false lets later routes for the same
// object and event run too. The first one that returns true stops the event.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    for (const EventRoute& r : eventRoutes_) {
        if (r.watched == watched && r.type == t && r.handler(event))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event)
{
    // ActivationChange comes both when the window gains activation and when it loses it; only
    // gaining it runs Form_Activate.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QMainWindow::changeEvent(event);
}

} // namespace bf
