// The counting window: 3 x 45 taxon boxes on three pages, totals, note, parameters, history.
// Controls are named for what they hold or do, handlers for what happened.
// The window makes the controls and menus, shows the state and wires its parts (members below,
// each in files of its own); the sections are grouped by the file that implements them.
#pragma once

#include "counting/CountingEngine.h"
#include "counting/window/CountingControls.h"
#include "counting/window/CountingWindowFileDisplay.h"
#include "counting/window/CountingWindowHost.h"
#include "counting/window/CountingWindowNotices.h"
#include "counting/window/EditMode.h"
#include "counting/window/HelperWindowsMenu.h"
#include "counting/window/HistoryDisplay.h"
#include "counting/window/HistoryPanel.h"
#include "counting/window/KeyRouter.h"
#include "counting/window/SampleSwitcher.h"
#include "counting/window/SaturationPanel.h"
#include "counting/window/SheetFileCommands.h"
#include "counting/window/TaxonBoard.h"
#include "datasheet/SheetNotifier.h"
#include "platform/Platform.h"
#include "widgets/Progress.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QMainWindow>
#include <QTimer>
#include <array>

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
class PointerAndFocus;
struct SheetState;

// Highlight colours of the taxon boxes, as the counting engine sets them.
inline const QColor kStrokeHighlight = QColor::fromRgb(CountingView::kStrokeColour);
inline const QColor kUndoHighlight = QColor::fromRgb(CountingView::kUndoColour);

// It hears on the notifier the samples added and moved elsewhere (its sample switcher), and
// announces there the sheet's reset and replacement; the counting engine announces the strokes
// and the basis.
class CountingWindow : public QMainWindow {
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
    std::array<QLabel*, 3> totalLabels {}; // TotalCaption: "All total:", "Subtotal-1:", ...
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
    // serialLabel and st.View.Serial (what Open's question reads) show `serial`; a change
    // enables the diagram styles once the sheet has two samples.
    void ShowSerial(const QString& serial);
    void ShowDates(); // dateLabels from Dates of the shown sample
    void ShowParameters(); // parameter names and values of the shown sample
    // Repaints everything the counting engine keeps in st.View: totals, bold, highlight, page
    // tab (not in edit mode), the enabled state of Next/Save/Reset/Save history/New/Undo and
    // the "%" view. Those commands are switched through st.View only, then shown.
    void ShowView();
    void WrapPathDisplayInBox(); // line breaks in the file location box fileLocationBox
    // The commands the counting view switches, each from its own flag in st.View.
    void ShowCommandStates();
    void NameTotals(); // the totals' boxes and "Set alarm" options after the totals' captions
    // The caption of parameter k beside its value box; the box and its "Rename" button are
    // named after it.
    void ShowParameterCaption(int k, const QString& caption);

    // ---- History display (HistoryPanel.cpp) -----------------------------------------------------
    // The log as historyList and historyBox show it; an entry recorded, the drop-down's
    // handlers, File > "Save history".
    HistoryPanel history { *this };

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
    // The minor mouse and focus events (PointerAndFocus.cpp), made with the window.
    PointerAndFocus* pointerAndFocus = nullptr;

    // ---- Key processing (KeyRouter.cpp, CountingControls.cpp) ----------------------------------
    // The counting engine behind the window; its notices come back through countingHost.
    CountingWindowNotices countingHost { *this };
    CountingEngine engine { st, platform, countingHost, sheetEvents };
    // The one road of a key: preview, release wait, held keys, the repeat-lock timer, the guard
    // around engine steps. The program registers the diagram window's keys with it.
    KeyRouter keys { *this };
    CountingControls countingControls { *this }; // Undo, the alarm basis, the "%" button

    // ---- File commands and closing (CountingWindowFileCommands.cpp, SheetFileCommands) ---------
    static inline const QString kProgramTitle = QStringLiteral("Brackenfold 3.2.5");
    // Open, save and its kin, Reset, closing and Quit, the backups and the empty sheet, without
    // controls; the window shows what they changed through fileDisplay.
    CountingWindowFileDisplay fileDisplay { *this };
    SheetFileCommands fileCommands { st, platform, sheetEvents, host, fileDisplay };
    void ConnectFileCommands(); // buttons and menu items of the file commands to their handlers
protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // ---- Sample switching and next sample (SampleSwitcher.cpp) ----------------------------------
    // The selector, "Go", "Next sample", and the samples added and moved as the notifier tells.
    SampleSwitcher samples { *this };

    // ---- Saturation curve (SaturationPanel.cpp) -------------------------------------------------
    // The picture drawn on every stroke, its pop-up and File > "Save Saturation curve".
    SaturationPanel saturation { *this };

    // ---- Find, summary, pictures, diagnostic and about windows (HelperWindowsMenu.cpp) ---------
    HelperWindowsMenu helperWindows { *this };

    // ---- Edit mode (EditMode.cpp) ---------------------------------------------------------------
    // Entering and leaving edit mode, the boxes' edits, renaming a parameter, moving a taxon.
    EditMode editMode { *this };

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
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
    QAction* AddItem(QMenu* menu, const QString& caption);
    void BuildDisplayMenu();
    void BuildToolDiagramAboutMenus();
    void BuildPopupMenus();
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
