// The counting window's menu tree, the Display menu, and the small handlers that only move the
// focus back to the focus sink, set the pointer or swallow a key.
#include "CountingWindow.h"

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

QAction* CountingWindow::AddItem(QMenu* menu, const QString& caption)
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
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const QEvent::Type t = event->type();
            if (t != QEvent::ShortcutOverride && t != QEvent::KeyPress)
                return QObject::eventFilter(watched, event);
            auto* key = static_cast<QKeyEvent*>(event);
            const bool ctrlLetter = (key->modifiers() & Qt::ControlModifier)
                && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
            if (!ctrlLetter)
                return false;
            event->accept(); // as a shortcut override: the box "wants" it, so no shortcut eats it
            return true;
        }
    };

    QAction* Ticked(QAction* a, bool on)
    {
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    }

} // namespace

void CountingWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();
    fileMenu = bar->addMenu(QStringLiteral("File"));
    newSheetAction = AddItem(fileMenu, QStringLiteral("New data sheet"));
    newSheetAction->setVisible(false);
    newSheetAction->setEnabled(false);
    openAction = AddItem(fileMenu, QStringLiteral("Open"));
    hiddenFileSeparator = AddItem(fileMenu, QStringLiteral("-"));
    hiddenFileSeparator->setVisible(false);
    nextSampleAction = AddItem(fileMenu, QStringLiteral("Next sample"));
    AddItem(fileMenu, QStringLiteral("-"));
    saveAction = AddItem(fileMenu, QStringLiteral("Save"));
    saveAsAction = AddItem(fileMenu, QStringLiteral("Save as "));
    saveCopyAction = AddItem(fileMenu, QStringLiteral("Save copy (back up)"));
    AddItem(fileMenu, QStringLiteral("-"));
    templateAction = AddItem(fileMenu, QStringLiteral("Create template"));
    AddItem(fileMenu, QStringLiteral("-"));
    saveHistoryAction = AddItem(fileMenu, QStringLiteral("Save history"));
    saveSaturationAction = AddItem(fileMenu, QStringLiteral("Save Saturation curve"));
    percentTableMenu = fileMenu->addMenu(QStringLiteral("Save percentage table"));
    percentSub1Action = AddItem(percentTableMenu, QStringLiteral("% by subtotal-1"));
    percentSub2Action = AddItem(percentTableMenu, QStringLiteral("% by subtotal-2"));
    percentAllAction = AddItem(percentTableMenu, QStringLiteral("% by all total"));
    AddItem(fileMenu, QStringLiteral("-"));
    summaryAction = AddItem(fileMenu, QStringLiteral("Summary"));
    AddItem(fileMenu, QStringLiteral("-"));
    quitAction = AddItem(fileMenu, QStringLiteral("Quit"));

    editMenu = bar->addMenu(QStringLiteral("Edit"));
    undoAction = AddItem(editMenu, QStringLiteral("Undo"));
    resetAction = AddItem(editMenu, QStringLiteral("Reset"));
    AddItem(editMenu, QStringLiteral("-"));
    findAction = AddItem(editMenu, QStringLiteral("Find"));
    AddItem(editMenu, QStringLiteral("-"));
    modifyTemplateAction = AddItem(editMenu, QStringLiteral("Modify template"));
    resumeCountingAction = AddItem(editMenu, QStringLiteral("Resume counting"));

    BuildDisplayMenu();
    BuildToolDiagramAboutMenus();
    BuildPopupMenus();
}

void CountingWindow::BuildDisplayMenu()
{
    displayMenu = menuBar()->addMenu(QStringLiteral("Display"));
    fontSizeMenu = displayMenu->addMenu(QStringLiteral("Font size"));
    for (int size = 6; size <= 10; ++size) {
        fontSizeActions[size] = Ticked(AddItem(fontSizeMenu, QString::number(size)), size == 8);
        connect(fontSizeActions[size], &QAction::triggered, this,
            [this, size] { fontSizeChosen(size); });
    }
    AddItem(displayMenu, QStringLiteral("-"));
    alignmentMenu = displayMenu->addMenu(QStringLiteral("Alignment"));
    alignActions[0] = Ticked(AddItem(alignmentMenu, QStringLiteral("Left")), true);
    alignActions[1] = Ticked(AddItem(alignmentMenu, QStringLiteral("Right")), false);
    for (int i = 0; i < 2; ++i)
        connect(alignActions[i], &QAction::triggered, this, [this, i] { alignmentChosen(i); });
    AddItem(displayMenu, QStringLiteral("-"));
    italicAction = Ticked(AddItem(displayMenu, QStringLiteral("Italicise genera")), false);
    // A checkable action ticks itself before "triggered"; the handler does the one toggle.
    connect(italicAction, &QAction::triggered, this, [this] {
        italicAction->setChecked(!italicAction->isChecked());
        onItalicTriggered();
    });
}

void CountingWindow::BuildToolDiagramAboutMenus()
{
    toolsMenu = menuBar()->addMenu(QStringLiteral("Tools"));
    keySettingsAction = AddItem(toolsMenu, QStringLiteral("Key settings"));
    subtotalSettingsAction = AddItem(toolsMenu, QStringLiteral("Subtotal settings"));
    AddItem(toolsMenu, QStringLiteral("-"));
    initialiseAction = AddItem(toolsMenu, QStringLiteral("Initialise"));
    AddItem(toolsMenu, QStringLiteral("-"));
    diagnoseAction = AddItem(toolsMenu, QStringLiteral("Diagnose"));
    diagnoseAction->setEnabled(false);
    connect(initialiseAction, &QAction::triggered, this, &CountingWindow::onInitialiseTriggered);
    connect(keySettingsAction, &QAction::triggered, this, &CountingWindow::onKeySettingsTriggered);
    connect(subtotalSettingsAction, &QAction::triggered, this,
        &CountingWindow::onSubtotalSettingsTriggered);

    diagramMenu = menuBar()->addMenu(QStringLiteral("Diagram"));
    barStyleAction = AddItem(diagramMenu, QStringLiteral("Bar"));
    curveStyleAction = AddItem(diagramMenu, QStringLiteral("Curve"));
    dotStyleAction = AddItem(diagramMenu, QStringLiteral("Dot (>0.5% only)"));
    AddItem(diagramMenu, QStringLiteral("-"));
    barCurveStyleAction = AddItem(diagramMenu, QStringLiteral("Bar and curve"));
    dotCurveStyleAction = AddItem(diagramMenu, QStringLiteral("Dot and curve"));
    // Each style item opens the diagram window in its style.
    const std::array<QAction*, 5> styles = { barStyleAction, curveStyleAction, dotStyleAction,
        barCurveStyleAction, dotCurveStyleAction };
    for (int i = 0; i < 5; ++i) {
        connect(styles[i], &QAction::triggered, this, [this, i] {
            repaint();
            host.LaunchDiagram(i);
        });
    }

    aboutMenu = menuBar()->addMenu(QStringLiteral("About"));
    aboutProgramAction = AddItem(aboutMenu, QStringLiteral("Brackenfold 3.2"));
    aboutSpecialKeyboardAction = AddItem(aboutMenu, QStringLiteral("Special Keyboard"));
    AddItem(aboutMenu, QStringLiteral("-"));
    aboutQuillpadAction = AddItem(aboutMenu, QStringLiteral("History 1 (Quillpad QP-1)"));
    aboutDravlinAction = AddItem(aboutMenu, QStringLiteral("History 2 (Dravlin R-47)"));

    tiredMenu = menuBar()->addMenu(QStringLiteral("Are you tired?"));
    coffeeAction = AddItem(tiredMenu, QStringLiteral("Coffee"));
    beachAction = AddItem(tiredMenu, QStringLiteral("Beach"));
    favoriteAction = AddItem(tiredMenu, QStringLiteral("My favorite"));
    favoriteAction->setEnabled(false);
    connect(favoriteAction, &QAction::triggered, this, &CountingWindow::onFavoriteTriggered);
}

// The hidden menus: the Move pop-up of edit mode, the Ctrl+letter catcher and the saturation
// curve's pop-up. Their captions are never seen; their actions stay live.
void CountingWindow::BuildPopupMenus()
{
    boardPopup = new QMenu(QStringLiteral("RB"), this);
    moveMenu = boardPopup->addMenu(QStringLiteral("Move"));
    movePage3Menu = moveMenu->addMenu(QStringLiteral("91-135 (Shift 1 and 2)"));
    for (int k = 91; k <= 135; ++k)
        moveToPage3Actions[k] = AddItem(movePage3Menu, QString::number(k));
    movePage2Menu = moveMenu->addMenu(QStringLiteral("46-90 (Shift 1 or 2)"));
    for (int k = 46; k <= 90; ++k)
        moveToPage2Actions[k] = AddItem(movePage2Menu, QString::number(k));
    movePage1Menu = moveMenu->addMenu(QStringLiteral("1-45 (Neutral)"));
    for (int k = 1; k <= 45; ++k)
        moveToPage1Actions[k] = AddItem(movePage1Menu, QString::number(k));

    ctrlLetterMenu = new QMenu(QStringLiteral("ByPass"), this);
    for (int i = 0; i < 26; ++i) {
        const QChar letter(u'A' + i);
        ctrlLetterActions[i] = AddItem(ctrlLetterMenu, QString(letter));
        ctrlLetterActions[i]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i)));
        ctrlLetterActions[i]->setShortcutContext(Qt::WindowShortcut);
        addAction(ctrlLetterActions[i]); // live while the menu itself is never shown
        connect(
            ctrlLetterActions[i], &QAction::triggered, this, [this, i] { ctrlLetterTriggered(i); });
    }

    saturationPopup = new QMenu(QStringLiteral("DiversityRB"), this);
    copySaturationAction = AddItem(saturationPopup, QStringLiteral("Copy image"));
    AddItem(saturationPopup, QStringLiteral("-"));
    saveSaturationDataAction = AddItem(saturationPopup, QStringLiteral("Save data"));
}

// ---- Display menu and the Alignment button ------------------------------------------------

void CountingWindow::fontSizeChosen(int Index)
{
    for (int size = 6; size <= 10; ++size)
        fontSizeActions[size]->setChecked(size == Index);
    board.SetNameFontSize(Index);
}

void CountingWindow::alignmentChosen(int Index)
{
    alignActions[0]->setChecked(Index == 0);
    alignActions[1]->setChecked(Index == 1);
    board.PutNameCarets(Index == 1);
    FocusBack();
}

void CountingWindow::onAlignmentClicked()
{
    const bool toRight = !(board.NameBox(91)->alignment() & Qt::AlignRight);
    for (int k = 1; k <= kTaxa; ++k)
        board.NameBox(k)->setAlignment(toRight ? Qt::AlignRight : Qt::AlignLeft);
    board.PutNameCarets(toRight);
    alignActions[0]->setChecked(!toRight);
    alignActions[1]->setChecked(toRight);
    FocusBack();
}

void CountingWindow::onItalicTriggered()
{
    italicAction->setChecked(!italicAction->isChecked());
    board.ItaliciseGenera(italicAction->isChecked());
}

void CountingWindow::onFavoriteTriggered() { host.ShowFavorite(); }

// The board draws nothing over its controls, so a repaint leaves it clean.
void CountingWindow::onClearBoardClicked() { boardPicture->update(); }

void CountingWindow::onKeySettingsTriggered() { host.ShowKeySettings(); }

void CountingWindow::onSubtotalSettingsTriggered() { host.ShowSubtotal(); }

void CountingWindow::onInitialiseTriggered()
{
    host.ShowRecognition();
    setEnabled(false);
}

// ---- Focus sink handlers -----------------------------------------------------------------

void CountingWindow::onActivated()
{
    // Back from a message box (a refused count, a refused quote) in edit mode, the caret stays
    // in the box being edited.
    QWidget* editing = focusWidget();
    if (st.AmendMode && editing && editing != focusSinkBox && isAncestorOf(editing))
        return;
    if (st.AmendMode || st.DiagramOpen) {
        FocusBack();
        ShowPage(0);
    }
}

void CountingWindow::onMouseMoved()
{
    if (FocusBackAllowed())
        FocusBack();
}

void CountingWindow::PointerAndFocus()
{
    platform.setPointer(Pointer::Arrow);
    if (FocusBackAllowed())
        FocusBack();
}

void CountingWindow::pageBoardMouseMoved() { PointerAndFocus(); }
void CountingWindow::fileBoxMouseMoved() { PointerAndFocus(); }
void CountingWindow::parameterBoxMouseMoved() { PointerAndFocus(); }

void CountingWindow::fileBoxClicked() { FocusBackUnlessEditing(); }

void CountingWindow::parameterBoxPressed() { fileBoxClicked(); }
void CountingWindow::boardPictureClicked() { fileBoxClicked(); }
void CountingWindow::boardPictureMouseMoved() { onMouseMoved(); }

void CountingWindow::pageTabsPressed() { TabAtMouseDown = board.pageTabs->currentIndex(); }

void CountingWindow::pageTabsMouseMoved() { platform.setPointer(Pointer::Arrow); }

// While counting the page follows the modifier keys only: a click on a tab is undone.
void CountingWindow::pageTabsReleased()
{
    if (st.AmendMode)
        return;
    FocusBack();
    ShowPage(TabAtMouseDown);
}

void CountingWindow::fileLocationFocused() { FocusBack(); }
void CountingWindow::historyBoxReleased() { FocusBack(); }

void CountingWindow::Route(
    QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handler)
{
    const bool watching = std::any_of(eventRoutes_.cbegin(), eventRoutes_.cend(),
        [watched](const EventRoute& r) { return r.watched == watched; });
    if (!watching)
        watched->installEventFilter(this);
    eventRoutes_.push_back({ watched, type, std::move(handler) });
}

// Ctrl+letter never reaches a taxon's boxes (see CtrlLetterGuard).
void CountingWindow::GuardTaxonBoxes(int k)
{
    board.NameBox(k)->installEventFilter(ctrlLetterGuard_);
    board.CountBox(k)->installEventFilter(ctrlLetterGuard_);
}

// The one table of the window's mouse and focus events: which control, which event, which
// handler. A handler returns true when the event must go no further.
void CountingWindow::WatchMinorEvents()
{
    const auto run = [this](void (CountingWindow::*handler)()) {
        return [this, handler](QEvent*) {
            (this->*handler)();
            return false;
        };
    };
    const auto later = [this](void (CountingWindow::*handler)()) {
        return [this, handler](QEvent*) {
            QMetaObject::invokeMethod(this, handler, Qt::QueuedConnection);
            return false;
        };
    };
    const auto swallow = [](QEvent*) { return true; };

    QTabBar* tabs = board.pageTabs->tabBar();
    for (QWidget* w :
        { static_cast<QWidget*>(board.pageBoards[0]), static_cast<QWidget*>(board.pageBoards[1]),
            static_cast<QWidget*>(board.pageBoards[2]), static_cast<QWidget*>(fileBox),
            static_cast<QWidget*>(parameterBox), boardPicture, static_cast<QWidget*>(tabs) })
        w->setMouseTracking(true);
    Route(tabs, QEvent::MouseButtonPress, run(&CountingWindow::pageTabsPressed));
    Route(tabs, QEvent::MouseMove, run(&CountingWindow::pageTabsMouseMoved));
    Route(tabs, QEvent::MouseButtonRelease, later(&CountingWindow::pageTabsReleased));
    // The wheel never turns the page or the shown sample: strokes would land elsewhere.
    Route(tabs, QEvent::Wheel, swallow);
    Route(sampleSelector, QEvent::Wheel, swallow);
    Route(fileBox, QEvent::MouseMove, run(&CountingWindow::fileBoxMouseMoved));
    Route(fileBox, QEvent::MouseButtonPress, run(&CountingWindow::fileBoxClicked));
    Route(parameterBox, QEvent::MouseMove, run(&CountingWindow::parameterBoxMouseMoved));
    Route(parameterBox, QEvent::MouseButtonPress, run(&CountingWindow::parameterBoxPressed));
    Route(boardPicture, QEvent::MouseMove, run(&CountingWindow::boardPictureMouseMoved));
    Route(boardPicture, QEvent::MouseButtonPress, run(&CountingWindow::boardPictureClicked));
    for (QFrame* frame : board.pageBoards)
        Route(frame, QEvent::MouseMove, run(&CountingWindow::pageBoardMouseMoved));
    // Opening the drop-down list takes the focus for a moment: that is no leaving.
    Route(historyList, QEvent::FocusOut, [this](QEvent* e) {
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            history.listLeft();
        return false;
    });
    Route(fileLocationBox, QEvent::FocusIn, later(&CountingWindow::fileLocationFocused));
    Route(historyBox->viewport(), QEvent::MouseButtonRelease,
        run(&CountingWindow::historyBoxReleased));
    Route(percentButton, QEvent::MouseButtonPress, run(&CountingWindow::percentButtonPressed));
    Route(percentButton, QEvent::MouseButtonDblClick, run(&CountingWindow::percentButtonPressed));
    Route(percentButton, QEvent::MouseButtonRelease, run(&CountingWindow::percentButtonReleased));
    for (QLineEdit* total : totalBoxes) {
        Route(total, QEvent::MouseButtonRelease, run(&CountingWindow::totalBoxReleased));
        Route(total, QEvent::FocusIn, run(&CountingWindow::totalBoxFocused));
    }

    ctrlLetterGuard_ = new CtrlLetterGuard(this);
    QList<QWidget*> boxes = { noteBox, fileLocationBox, historyBox, focusSinkBox, historyList,
        sampleSelector, sampleNameBox };
    for (int i = 0; i < 3; ++i)
        boxes << totalBoxes[i];
    for (int i = 1; i <= kParams; ++i)
        boxes << parameterBoxes[i];
    for (QWidget* box : boxes)
        box->installEventFilter(ctrlLetterGuard_);
    for (int k = 1; k <= board.BuiltTaxa(); ++k)
        GuardTaxonBoxes(k);
    historyList->lineEdit()->installEventFilter(ctrlLetterGuard_);
}

bool CountingWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    for (const EventRoute& r : eventRoutes_) {
        if (r.watched == watched && r.type == t && r.handler(event))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CountingWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivated();
    QMainWindow::changeEvent(event);
}

} // namespace bf
