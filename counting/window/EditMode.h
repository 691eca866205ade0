// Edit mode of the counting window: entering and leaving it, the edits of the taxon names, the
// sample name, the counts, the note and the parameter values, renaming a parameter, moving a taxon
// (the Move pop-up's place lists), and the mouse rules that keep the focus on the focus sink while
// counting.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <cstdint>

class QEvent;
class QObject;
class QWidget;

namespace bf {

class CountingWindow;
class EditModeEvents;

// The board's colour in edit mode.
inline const QColor kEditBoard { 200, 100, 100 };

// Owned by the counting window (its `editMode`), which it drives through the window's controls:
// the board's boxes, the note and parameter boxes, the mode buttons and menu items and the Move
// pop-up. The window wires it once (Wire) and hands it each taxon's boxes as they are made.
class EditMode {
public:
    explicit EditMode(CountingWindow& window);

    // Box events, buttons and menu items of edit mode, the Move pop-up's place lists, and the
    // right presses on the boxes; the constructor's step once the controls and menus are made.
    void Wire();
    // The name box of key index k (the sample name box for 0), and the count box and key-number
    // label of a taxon: quotes kept out, edit-mode events, and every typed change to the tables.
    void WatchTaxonBoxes(int k);

    // ---- The mode ---------------------------------------------------------------------------
    void Enter(); // the board reddish, the commands in their edit-mode state, "(Modify)" logged
    void Leave(); // the commands in their counting state, page 1, the focus sink, "(Resume)"
    void ModifyTemplate(); // Edit > "Modify template": note and parameters open, then Enter
    void onModifyClicked(); // "Modify": the first page shown, then as Edit > "Modify template"
    // "Resume", Edit > "Resume counting" and a double-click that ends edit mode: the box being
    // edited finishes its edit, note and parameters close, the italics are renewed, then Leave.
    void ResumeCounting();
    // The commands outside st.View that edit mode keeps disabled (Open, Save as, ...), and
    // "Resume" enabled.
    void KeepEditModeCommands();
    // The box being edited ends its edit as its focus loss would, before a road that saves,
    // closes, leaves edit mode or rewrites the box; it keeps the focus, and what it holds then
    // is the yardstick of its next focus loss.
    void FinishFocusedEdit();
    void TakeFocusedText(); // the program wrote the box being edited: no edit of the user's

    // ---- The boxes' handlers ------------------------------------------------------------------
    void nameBoxFocused(int k);
    void nameEdited(int k);
    void nameBoxLeft(int k);
    void nameBoxDoubleClicked(int k);
    void countBoxFocused(int k);
    void countBoxPressed(int k);
    void countEdited(int k);
    void countBoxLeft(int k);
    void countBoxDoubleClicked(int k);
    void noteBoxFocused();
    void noteEdited();
    void noteBoxDoubleClicked();
    void parameterBoxFocused(int k);
    void parameterEdited(int k);
    void parameterBoxLeft(int k);
    void parameterNameClicked(int k);
    void onRenameParameterClicked(int k); // "Rename": the parameter-name window for parameter k
    void ShowParameterName(int k); // parameterNameLabels[k] from ParName after a rename

    // ---- Moving a taxon ---------------------------------------------------------------------
    // Opening one of the Move pop-up's place lists (0 "1-45", 1 "46-90", 2 "91-135").
    void ShowMovePlaces(int page);
    // Chooses the taxon to move (a key-number label click, a right press on its boxes).
    void ChooseMoveSource(int k);
    void TransferTaxa(int Target);

    // ---- Events of the edit-mode controls -----------------------------------------------------
    enum class EditControl { Name, Count, KeyLabel, Note, Value, ParLabel };
    bool EditControlEvent(EditControl kind, int k, QEvent* event);
    // A right press on `control` as the window system hands it to the window, before Qt gives
    // the control the focus; true when it was a name or count box's in edit mode (the Move
    // pop-up, no focus).
    bool BoxRightPress(QWidget* control);

    // ---- State ------------------------------------------------------------------------------
    int16_t MoveSource = 0; // key index of the taxon to move, chosen by mouse in edit mode
    QString OldText; // text of the name or count box when it last got the focus
    int32_t OldCount = 0; // value of a count box at the last mouse press on a count box
    static inline const QString kCountRefused = QStringLiteral("Please input digit(s).");

private:
    void LogNameEdit(int k);
    void LogCountEdit(int k);
    void RecountShown(); // totals of the shown sample, names left empty shown as "---"
    void SetBoardColour(bool editing);
    // Open, Modify, Save as, Save copy, the percentage tables and the totals off in edit mode and
    // on while counting; Resume the other way round.
    void ShowModeCommands(bool editing);
    void ShowBoxesEditable(bool editing);
    void MarkChanged(); // a change of the sheet beyond names: NotModified off, newSheetAction on
    bool BoxMouseEvent(EditControl kind, int k, QEvent* event);
    void WireMoveMenu();
    bool EditBoxFocusIn(QObject* box);
    void LeaveEditBox(QObject* box); // the focus-loss handling of that box

    CountingWindow& w;
    QPalette boardPalette_; // the board's own colours, taken as it is wired
    // The edit box that last got the focus as the user moved it; a focus that comes back to it
    // after a message box or another window is no new "got focus".
    QObject* focusedEditBox_ = nullptr;
    EditModeEvents* events_ = nullptr; // hands the boxes' events to EditControlEvent
};

} // namespace bf
