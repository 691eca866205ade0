// The counting window: 3 x 45 taxon boxes on three pages, totals, note, parameters, history.
// Controls are named for what they hold or do, handlers for what happened.
// The sections below are grouped by the file that implements them.
#pragma once

#include "counting/CountingEngine.h"
#include "counting/SaturationCurve.h"
#include "counting/window/CountingWindowFileDisplay.h"
#include "counting/window/CountingWindowHost.h"
#include "counting/window/CountingWindowNotices.h"
#include "counting/window/HistoryDisplay.h"
#include "counting/window/KeyRouter.h"
#include "counting/window/SheetFileCommands.h"
#include "counting/window/TaxonBoard.h"
#include "datasheet/SheetNotifier.h"
#include "platform/Platform.h"
#include "widgets/LaidOutLines.h"
#include "widgets/Progress.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace bf {

struct AddSampleOutcome;
class Platform;
struct SheetState;

// Highlight colours of the taxon boxes, as the counting engine sets them.
inline const QColor kStrokeHighlight = QColor::fromRgb(CountingView::kStrokeColour);
inline const QColor kUndoHighlight = QColor::fromRgb(CountingView::kUndoColour);
inline const QColor kEditBoard { 200, 100, 100 };

// It hears on the notifier the samples added and moved elsewhere, and announces there the
// sheet's reset and replacement; the counting engine announces the strokes and the basis.
class CountingWindow : public QMainWindow, private SheetListener {
    Q_OBJECT
public:
    CountingWindow(SheetState& state, Platform& platform, SheetNotifier& sheetEvents,
        CountingWindowHost& host);
    ~CountingWindow() override;

    CountingWindowHost& host;
    SheetState& st;
    Platform& platform;
    SheetNotifier& sheetEvents;

    // ---- Controls (CountingWindow.cpp builds them) ----------------------------------------------
    // The page tabs, and the name and count boxes and key-number labels of the 135 taxa
    // (TaxonBoard.cpp); the window wires each taxon's boxes as they are made.
    TaxonBoard board;
    QLineEdit* sampleNameBox = nullptr; // name of the shown sample
    // The name box of key index k: the sample name box for 0, a taxon's for 1..135.
    QLineEdit* NameBox(int k) { return k == 0 ? sampleNameBox : board.NameBox(k); }
    std::array<QLineEdit*, 3> totalBoxes {}; // totals: all taxa, Subtotal-1, Subtotal-2
    std::array<QLabel*, 3> totalLabels {}; // "All total:", "Subtotal-1:", "Subtotal-2:"
    static inline const QString kAllTotalCaption = QStringLiteral("All total:"); // totalLabels[0]
    std::array<QRadioButton*, 3> basisOptions {}; // "Set alarm": alarm and percentage basis
    QLabel* basisCaption = nullptr; // "Alarm and % basis"
    QPlainTextEdit* noteBox = nullptr; // note of the shown sample
    std::array<QLineEdit*, 7> parameterBoxes {}; // [1..6] parameter values
    std::array<QLabel*, 7> parameterNameLabels {}; // [1..6] parameter names
    std::array<QPushButton*, 7> renameParameterButtons {}; // [1..6] "Rename"
    QPlainTextEdit* fileLocationBox = nullptr; // file location
    HistoryBox* historyBox = nullptr; // history box
    QComboBox* historyList = nullptr; // history drop-down
    QComboBox* sampleSelector = nullptr; // sample selector
    QLabel* serialCaption = nullptr; // "Serial No.:"
    QLabel* serialLabel = nullptr; // serial "cur/max"
    std::array<QLabel*, 3> dateLabels {}; // dates: created, count start, last saved
    QLabel* createdCaption = nullptr; // "Sheet created:"
    QLabel* countStartCaption = nullptr; // "Count start:"
    QLabel* lastSavedCaption = nullptr; // "Last saved: "
    QLabel* latestSampleCaption = nullptr; // "Latest sample:"
    QLabel* historyCaption = nullptr; // "History:"
    std::array<QLabel*, 3> panelCaptions {}; // "Note:", "History:", "Saturation:"
    QLabel* diversityCaption = nullptr; // "Diversity"
    QLabel* saturationPicture = nullptr; // saturation curve
    QWidget* boardPicture = nullptr; // the board's background
    QGroupBox* fileBox = nullptr; // file location and the Go button
    QGroupBox* parameterBox = nullptr; // parameters
    QPushButton* resetButton = nullptr; // "Reset"
    QPushButton* modifyButton = nullptr; // "Modify"
    QPushButton* resumeButton = nullptr; // "Resume"
    QPushButton* openButton = nullptr; // "Open"
    QPushButton* saveButton = nullptr; // "Save"
    QPushButton* nextSampleButton = nullptr; // "Next sample"
    QPushButton* percentButton = nullptr; // "%"
    QPushButton* alignmentButton = nullptr; // "Alignment"
    QPushButton* goButton = nullptr; // "Go"
    QPushButton* clearBoardButton = nullptr; // small "Command1" on the board: clears its drawing
    QProgressBar* progressBar = nullptr;
    // progressBar as the other windows report their long operations on it
    ProgressBarReport progressReport { progressBar };
    QTimer repeatLockTimer; // key debounce
    QLineEdit* focusSinkBox = nullptr; // focus sink

    // ---- Menus (CountingWindowMenus.cpp) --------------------------------------------------------
    QMenu *fileMenu = nullptr, *editMenu = nullptr, *displayMenu = nullptr, *toolsMenu = nullptr;
    QMenu *diagramMenu = nullptr, *aboutMenu = nullptr, *tiredMenu = nullptr;
    QMenu *boardPopup = nullptr, *ctrlLetterMenu = nullptr, *saturationPopup = nullptr;
    QMenu *percentTableMenu = nullptr, *fontSizeMenu = nullptr, *alignmentMenu = nullptr;
    QMenu *moveMenu = nullptr, *movePage3Menu = nullptr, *movePage2Menu = nullptr,
          *movePage1Menu = nullptr;
    QAction *newSheetAction = nullptr, *openAction = nullptr, *hiddenFileSeparator = nullptr,
            *nextSampleAction = nullptr;
    QAction *saveAction = nullptr, *saveAsAction = nullptr, *saveCopyAction = nullptr;
    QAction* templateAction = nullptr;
    QAction *saveHistoryAction = nullptr, *saveSaturationAction = nullptr;
    QAction *percentSub1Action = nullptr, *percentSub2Action = nullptr, *percentAllAction = nullptr;
    QAction* summaryAction = nullptr;
    QAction* quitAction = nullptr;
    QAction *undoAction = nullptr, *resetAction = nullptr, *findAction = nullptr;
    QAction *modifyTemplateAction = nullptr, *resumeCountingAction = nullptr;
    std::array<QAction*, 11> fontSizeActions {}; // [6..10]
    QAction* italicAction = nullptr;
    std::array<QAction*, 2> alignActions {}; // "Left", "Right"
    QAction *keySettingsAction = nullptr, *subtotalSettingsAction = nullptr;
    QAction *initialiseAction = nullptr, *diagnoseAction = nullptr;
    QAction *barStyleAction = nullptr, *curveStyleAction = nullptr, *dotStyleAction = nullptr;
    QAction *barCurveStyleAction = nullptr, *dotCurveStyleAction = nullptr;
    QAction *aboutProgramAction = nullptr, *aboutSpecialKeyboardAction = nullptr;
    QAction *aboutQuillpadAction = nullptr, *aboutDravlinAction = nullptr;
    QAction *coffeeAction = nullptr, *beachAction = nullptr, *favoriteAction = nullptr;
    std::array<QAction*, 136> moveToPage1Actions {}; // [1..45]
    std::array<QAction*, 136> moveToPage2Actions {}; // [46..90]
    std::array<QAction*, 136> moveToPage3Actions {}; // [91..135]
    std::array<QAction*, 26> ctrlLetterActions {}; // shortcuts Ctrl+A..Ctrl+Z
    QAction *copySaturationAction = nullptr, *saveSaturationDataAction = nullptr;

    // ---- Window state ----------------------------------------------------------------------
    bool FormReady = false;
    int TabAtMouseDown = 0; // tab shown when a mouse button went down on the tabs

    // ---- Start-up and layout (CountingWindow.cpp) -----------------------------------------------
    void onLoad();
    void FocusBack(); // focus to the focus sink (focusSinkBox)
    void PlayIfSoundOn(const QByteArray& wav); // plays a sound when sounds are on
    void FocusBackUnlessEditing()
    {
        if (!st.AmendMode)
            FocusBack();
    }
    bool FocusBackAllowed() const; // not editing and no diagram open
    void ShowPage(int page); // page tab 0..2
    // Makes the board's Shift pages once the window has been painted, or before anything but its
    // showing, laying out and painting reaches the program, whichever comes first.
    void BuildShiftPagesAfterFirstPaint();

    // ---- Showing the state (CountingWindowShow.cpp) ---------------------------------------------
    void ShowSample(); // every box of the shown sample from the tables
    void ShowTotals(); // totalBoxes from st.View.Total, and the bold of every taxon
    void ShowSerial(); // serialLabel "serial/MaxSerial"
    void ShowDates(); // dateLabels from Dates of the shown sample
    void ShowParameters(); // parameter names and values of the shown sample
    // Repaints everything the counting engine keeps in st.View: totals, bold, highlight, page
    // tab (not in edit mode), the enabled state of Next/Save/Reset/Save history/New/Undo and
    // the "%" view. Those commands are switched through st.View only, then shown.
    void ShowView();
    void WrapPathDisplayInBox(); // line breaks in the file location box fileLocationBox

    // ---- History display (CountingWindowHistory.cpp) --------------------------------------------
    // the log, then historyList item + text, historyBox line
    void RecordHistory(const QString& text);
    // The displays catch up with the log (whose newest entry is text): historyList item + text,
    // historyBox line. They show the log itself, so an entry is added to the log first.
    void AppendHistoryDisplay(const QString& text);
    void ResetHistoryDisplay(); // historyBox "(Start)", "(Start)" added to historyList
    void historyListEdited();
    void historyLineChosen();
    void historyListLeft();
    void onSaveHistoryTriggered();

    // ---- Menus and minor handlers (CountingWindowMenus.cpp) -------------------------------------
    void BuildMenus();
    void fontSizeChosen(int Index);
    void alignmentChosen(int Index);
    void onItalicTriggered();
    void onAlignmentClicked();
    void onClearBoardClicked(); // clears what was drawn on the board picture; its controls stay
    void onInitialiseTriggered();
    void onKeySettingsTriggered(); // Tools > "Key settings"
    void onSubtotalSettingsTriggered(); // Tools > "Subtotal settings"
    void onFavoriteTriggered();
    void ctrlLetterTriggered(int) { } // Ctrl+A .. Ctrl+Z: does nothing
    void onActivated();
    void onMouseMoved();
    void pageBoardMouseMoved();
    void fileBoxClicked();
    void fileBoxMouseMoved();
    void parameterBoxPressed();
    void parameterBoxMouseMoved();
    void boardPictureClicked();
    void boardPictureMouseMoved();
    void pageTabsPressed();
    void pageTabsMouseMoved();
    void pageTabsReleased();
    void fileLocationFocused();
    void historyBoxReleased();

    // ---- Key processing (CountingWindowKeys.cpp, KeyRouter.cpp) ---------------------------------
    // The counting engine behind the window; its notices come back through countingHost.
    CountingWindowNotices countingHost { *this };
    CountingEngine engine { st, platform, countingHost, sheetEvents };
    // The one road of a key: preview, release wait, held keys, the guard around engine steps.
    KeyRouter keys { *this };

    void SetUpKeys(); // the constructor's last step: key road, timer, buttons
    // Keys typed into `window` (the diagram window) count exactly as if typed here, once each,
    // while this window is enabled; they still reach that window's controls. The program
    // registers the window when it creates it.
    void AcceptKeysFrom(QWidget* window);
    // The find window's "Count": one stroke of taxon keyIndex on its own page through the
    // count step (never through a key code); nothing in edit mode or while "%" is held.
    void CountFoundTaxon(int keyIndex);
    // Key codes are virtual-key codes, Shift the modifier state (1 Shift, 2 Ctrl, 4 Alt).
    void keyPressed(int KeyCode, int Shift);
    void keyReleased(int KeyCode, int Shift);
    void repeatLockEnded();
    void Undo(); // public operation: takes back the newest stroke
    void onUndoTriggered();
    void basisChosen(int Index); // selects option Index (also when called from code)
    void percentButtonPressed();
    void percentButtonReleased();
    void totalBoxReleased();
    void totalBoxFocused();
    // Lost releases: another window or a modal box took the keyboard (or the "%" button's
    // release). Held modifiers, a held Undo key and the "%" view end without their releases.
    void ReleaseHeldKeys();
    // Shows what an engine step changed: the count and name boxes it touched, then the rest of
    // st.View (ShowView).
    void ShowCountingView(const CountingSnapshot& before);

    // ---- File commands and closing (CountingWindowFileCommands.cpp, SheetFileCommands) ---------
    static inline const QString kProgramTitle = QStringLiteral("Brackenfold 3.2.5");
    // Open, save and its kin, Reset, closing and Quit, the backups and the empty sheet, without
    // controls; the window shows what they changed through fileDisplay.
    CountingWindowFileDisplay fileDisplay { *this };
    SheetFileCommands fileCommands { st, platform, sheetEvents, host, fileDisplay };
    void ConnectFileCommands(); // buttons and menu items of the file commands to their handlers
    friend class CountingWindowFileDisplay; // shows through the window's own show steps
protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // ---- Sample switching and next sample (CountingWindowSamples.cpp) ---------------------------
    // connects sampleSelector, goButton, nextSampleButton and nextSampleAction
    void WireSampleControls();
    void sampleChosen(int index); // a sample chosen from the list, by its position
    void onGoClicked(); // "Go": the newest sample (highest serial number)
    void serialChanged(); // a second sample enables the diagram styles
    void ShowSwitchedSample(); // the switch proper: boxes, totals, history, serial
    void FillSampleList(); // sampleSelector lists samples 1..NumSamples, shows CurSample
    void onNextSampleTriggered(); // File > "Next sample"
    // The "Next sample" button: the same steps as the menu item.
    void NextSampleCommand();
    // Opens the next-sample window, or refuses at 250 samples with every window left enabled.
    void NextFile();

    // ---- Saturation curve (CountingWindowSaturation.cpp) ----------------------------------------
    SaturationCurve SatCurve; // the shown sample's points
    QImage SaturationPicture; // what saturationPicture shows, kept for "Copy image"
    std::array<QImage, 2> saturationCanvases_; // drawn into by turns
    std::size_t saturationCanvas_ = 0;
    SaturationScale SaturationScaleNow; // saturationPicture's scale, kept where a draw has no data
    // The saturation labels' layouts: numbers, set from the digits' own where the font allows.
    LaidOutLines saturationLabels_ { 16 };
    // saturationPicture's mouse, its pop-up and File > "Save Saturation curve"
    void ConnectSaturation();
    // A total changed: the point is recorded and the curve drawn; a total of 0 or below draws
    // the axes alone.
    void DrawSaturation();
    // An opened sheet, or another sample shown: the old points go, the picture follows.
    void RestartSaturation();
    // A new empty sheet: no points, a blank picture.
    void ClearSaturation();
    void saturationPicturePressed(Qt::MouseButton button, const QPoint& globalPos);
    void saturationPictureMouseMoved();
    void onCopySaturationTriggered();
    void onSaveSaturationDataTriggered();
    void onSaveSaturationTriggered();
    void SaveDiversity(); // public operation: writes the saturation curve file

    // ---- Find, summary, pictures, diagnostic and about windows (CountingWindowHelpers.cpp) ------
    QLabel* summaryImage = nullptr; // the summary image: a click opens the summary
    QLabel* MakeSummaryImage();
    void ConnectHelpers(); // these menu items and the saturation curve's controls
    void onFindTriggered(); // disables the window and opens the find window
    // The find window's "Count": key index k counted on its page through the count step, then
    // page 1 shown, the window enabled, the counted taxon alone highlighted.
    void FindCount(int k);
    void LaunchSummary(); // public operation: disables the window, fills and shows the summary
    void onSummaryTriggered();
    void summaryImageClicked();
    void onCoffeeTriggered();
    void onBeachTriggered();
    void onDiagnoseTriggered();
    void onAboutProgramTriggered();
    void onAboutSpecialKeyboardTriggered(); // About > "Special Keyboard"
    void onAboutQuillpadTriggered(); // also makes Tools > "Diagnose" usable
    void onAboutDravlinTriggered();
    void ShowAboutWindow(CountingWindowHost::About which);

    // ---- Edit mode, name, count, note and parameter edits (CountingWindowEditMode.cpp) ----------
    // Moving a taxon (CountingWindowMove.cpp).
    int16_t MoveSource = 0; // key index of the taxon to move, chosen by mouse in edit mode
    QString OldText; // text of the name or count box when it last got the focus
    int32_t OldCount = 0; // value of a count box at the last mouse press on a count box
    static inline const QString kCountRefused = QStringLiteral("Please input digit(s).");

    void WireEditMode(); // guards, box events, buttons and menu items of edit mode
    // 0 enters edit mode, any other value returns to counting.
    void AmendingOnOff(int Mode);
    void onModifyClicked(); // "Modify"
    void onResumeClicked(); // "Resume"
    void onModifyTemplateTriggered();
    void onResumeCountingTriggered();
    // The commands outside st.View that edit mode keeps disabled (Open, Save as, ...), and
    // "Resume" enabled.
    void KeepEditModeCommands();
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
    // Opening one of the Move pop-up's place lists (0 "1-45", 1 "46-90", 2 "91-135").
    void ShowMovePlaces(int page);
    // Chooses the taxon to move (a key-number label click, a right press on its boxes).
    void ChooseMoveSource(int k);
    void TransferTaxa(int Target);
    enum class EditControl { Name, Count, KeyLabel, Note, Value, ParLabel };
    bool EditControlEvent(EditControl kind, int k, QEvent* event);
    // A right press on `control` as the window system hands it to the window, before Qt gives
    // the control the focus; true when it was a name or count box's in edit mode (the Move
    // pop-up, no focus).
    bool BoxRightPress(QWidget* control);

private:
    void EndEditModeFromBox(); // a double-click on a changed box: as the "Resume" button
    // The box being edited ends its edit as its focus loss would, before a road that saves,
    // closes, leaves edit mode or rewrites the box; it keeps the focus, and what it holds then
    // is the yardstick of its next focus loss.
    void FinishFocusedEdit();
    void TakeFocusedText(); // the program wrote the box being edited: no edit of the user's
    void LogNameEdit(int k);
    void LogCountEdit(int k);
    void RecountShown(); // totals of the shown sample, names left empty shown as "---"
    void SetBoardColour(bool editing);
    void MarkChanged(); // a change of the sheet beyond names: NotModified off, newSheetAction on
    bool BoxMouseEvent(EditControl kind, int k, QEvent* event);
    void WireMoveMenu();
    QPalette boardPalette_;
    // The edit box that last got the focus as the user moved it; a focus that comes back to it
    // after a message box or another window is no new "got focus".
    QObject* focusedEditBox_ = nullptr;
    bool EditBoxFocusIn(QObject* box);
    void LeaveEditBox(QObject* box); // the focus-loss handling of that box

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the constructor does to the boxes of one taxon k (also to the Shift pages' boxes when
    // the board makes them later).
    void GuardTaxonBoxes(int k); // Ctrl+letter kept from the boxes (WatchMinorEvents)
    void WatchTaxonBoxes(int k); // quote guard, edit-mode events, typed changes (WireEditMode)
    QObject* ctrlLetterGuard_ = nullptr; // WatchMinorEvents
    QObject* editModeEvents_ = nullptr; // WireEditMode
    void FitToScreen();
    // CountingWindowPanels.cpp: the boxes around the board
    QLayout* BuildLeftColumn();
    QLayout* BuildRightColumn();
    QWidget* BuildSampleBox();
    QWidget* BuildFileBox();
    QWidget* BuildSaturationBox();
    QWidget* BuildTotalsBox();
    QWidget* BuildNoteBox();
    QWidget* BuildParameterBox();
    QWidget* BuildHistoryBox();
    QWidget* BuildCommandBar();
    // What a screen reader says each control is for. The taxon boxes are named as they are
    // made; the totals, "Set alarm" options and parameter rows as their captions change.
    void NameControls();
    void NameTotals(); // the totals' boxes and "Set alarm" options after the totals' captions
    // The caption of parameter k beside its value box; the box and its "Rename" button are
    // named after it.
    void ShowParameterCaption(int k, const QString& caption);
    void WatchMinorEvents(); // fills the event table below
    // The window's mouse and focus events, in one table: control, event type, handler.
    struct EventRoute {
        QObject* watched;
        QEvent::Type type;
        std::function<bool(QEvent*)> handler; // true: the event goes no further
    };
    std::vector<EventRoute> eventRoutes_;
    void Route(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handler);
    QAction* AddItem(QMenu* menu, const QString& caption);
    void BuildDisplayMenu();
    void BuildToolDiagramAboutMenus();
    void BuildPopupMenus();
    void PointerAndFocus();

    HistoryListModel* historyLines_ = nullptr; // the log as historyList and historyBox show it

    // ---- Key processing state (CountingWindowKeys.cpp) ------------------------------------------
    // The commands the counting view switches, each from its own flag in st.View.
    void ShowCommandStates();

    // ---- What the notifier tells (CountingWindowSamples.cpp) ------------------------------------
    // A sample was added or named (next-sample and first-sample windows): name box, history
    // display, sample list and every box of the new sample.
    void SampleAdded(const AddSampleOutcome& added) override;
    // A sample was dragged in the diagram: the sample list refilled and, when it moved, Save
    // offered; the selector shows CurSample.
    void SampleMoved(bool moved) override;
};

// An object that watches the window's controls, or every event of the program, and calls the
// window back (an event filter). It is a child of the window, which deletes it as its own
// destruction starts: Qt destroys the controls after that, when the object is a CountingWindow
// no more, and the events a control gets as it goes must reach none of the window's handlers.
class CountingWindowWatcher : public QObject {
    Q_OBJECT
public:
    explicit CountingWindowWatcher(CountingWindow& window);

protected:
    CountingWindow& w;
};

} // namespace bf
