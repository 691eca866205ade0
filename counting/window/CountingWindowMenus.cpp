// The counting window's menu tree, the Display menu and the small handlers of its menus.
#include "CountingWindow.h"

#include "counting/window/PointerAndFocus.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>

namespace bf {

// A caption of "-" makes a separator, anything else a plain item. Both come back as actions, so a
// separator can be kept and hidden later, as hiddenFileSeparator is.
QAction* CountingWindow::AddItem(QMenu* menu, const QString& caption)
{
    if (caption == QLatin1String("-"))
        return menu->addSeparator();
    return menu->addAction(caption);
}

namespace {

    // Makes the action checkable with the given first tick and returns it, so it wraps AddItem in
    // one expression.
    QAction* Ticked(QAction* a, bool on)
    {
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    }

} // namespace

// Makes every menu action the window later connects: ConnectHelpers, SetUpKeys and WireMoveMenu
// all use pointers set here, so this must run first. The menu bar order follows the call order:
// File, Edit, Display, Tools, Diagram, About, "Are you tired?".
void CountingWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();
    fileMenu = bar->addMenu(QStringLiteral("File"));
    newSheetAction = AddItem(fileMenu, QStringLiteral("New data sheet"));
    // "New data sheet" is created hidden and disabled; ShowCommandStates later sets its enabled
    // state from st.View.NewEnabled.
    newSheetAction->setVisible(false);
    newSheetAction->setEnabled(false);
    openAction = AddItem(fileMenu, QStringLiteral("Open"));
    // This separator starts hidden, so "Open" sits directly above "Next sample".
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
    // The font size itself is the index, 6 to 10, so fontSizeActions needs at least 11 slots. Size
    // 8 is ticked at start.
    for (int size = 6; size <= 10; ++size) {
        fontSizeActions[size] = Ticked(AddItem(fontSizeMenu, QString::number(size)), size == 8);
        connect(fontSizeActions[size], &QAction::triggered, this,
            [this, size] { fontSizeChosen(size); });
    }
    AddItem(displayMenu, QStringLiteral("-"));
    alignmentMenu = displayMenu->addMenu(QStringLiteral("Alignment"));
    // Left starts ticked; alignmentChosen and onAlignmentClicked keep exactly one of the two
    // ticked by hand.
    alignActions[0] = Ticked(AddItem(alignmentMenu, QStringLiteral("Left")), true);
    alignActions[1] = Ticked(AddItem(alignmentMenu, QStringLiteral("Right")), false);
    for (int i = 0; i < 2; ++i)
        connect(alignActions[i], &QAction::triggered, this, [this, i] { alignmentChosen(i); });
    AddItem(displayMenu, QStringLiteral("-"));
    italicAction = Ticked(AddItem(displayMenu, QStringLiteral("Italicise genera")), false);
    // A checkable action ticks itself before "triggered"; the handler does the one toggle.
    connect(italicAction, &QAction::triggered, this, [this] {
        // Qt has already flipped the tick. This undoes it, and onItalicTriggered flips it once
        // more and applies it. For example, unticked becomes ticked (Qt), then unticked (here),
        // then ticked (handler), and ItaliciseGenera(true) runs.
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
    // Stays disabled until the "History 1" about item enables it.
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
    // Index i is the style number passed to LaunchDiagram: 0 Bar, 1 Curve, 2 Dot, 3 Bar and curve,
    // 4 Dot and curve. repaint() paints this window at once, before the diagram window is asked
    // for.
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
    // NewSheet enables it only when host.LoadFavorite reports the picture was loaded.
    favoriteAction->setEnabled(false);
    connect(favoriteAction, &QAction::triggered, this, &CountingWindow::onFavoriteTriggered);
}

// The hidden menus: the Move pop-up of edit mode, the Ctrl+letter catcher and the saturation
// curve's pop-up. Their captions are never seen; their actions stay live.
void CountingWindow::BuildPopupMenus()
{
    boardPopup = new QMenu(QStringLiteral("RB"), this);
    moveMenu = boardPopup->addMenu(QStringLiteral("Move"));
    // The page-3 list is added first, so the Move menu reads 91-135, 46-90, 1-45. Each array is
    // indexed by the taxon number itself; for example, moveToPage3Actions uses slots 91 to 135
    // only.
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
        // Letter and key both step from A. For example, i 2 gives caption "C" and the shortcut
        // Ctrl+C, because Qt's letter key codes run in alphabet order.
        const QChar letter(u'A' + i);
        ctrlLetterActions[i] = AddItem(ctrlLetterMenu, QString(letter));
        ctrlLetterActions[i]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i)));
        // The shortcut fires whenever this window is active, even though the menu is never opened.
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
    // Index is the size (6 to 10), not a position; every other size is unticked.
    for (int size = 6; size <= 10; ++size)
        fontSizeActions[size]->setChecked(size == Index);
    board.SetNameFontSize(Index);
}

void CountingWindow::alignmentChosen(int Index)
{
    // 0 is Left and 1 is Right. Carets are put at the right end only for 1, and focus returns to
    // the board afterwards.
    alignActions[0]->setChecked(Index == 0);
    alignActions[1]->setChecked(Index == 1);
    board.PutNameCarets(Index == 1);
    FocusBack();
}

void CountingWindow::onAlignmentClicked()
{
    // Taxon 91's name box stands for all of them. If it is left-aligned, every box from 1 to kTaxa
    // turns right, Right is ticked and Left unticked; otherwise all turn left.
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
    // Flips the tick and applies the new state. Coming from the menu, this flip follows the
    // lambda's undo, so the net result is one change per click.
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
    // The recognition window is shown first; the counting window then stays disabled under it.
    host.ShowRecognition();
    setEnabled(false);
}

void CountingWindow::changeEvent(QEvent* event)
{
    // Reacts only when the window becomes active, not when it loses activation. The QMainWindow
    // handler runs for every event either way.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        pointerAndFocus->onActivated();
    QMainWindow::changeEvent(event);
}

} // namespace bf
