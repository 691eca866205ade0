// The counting window: 3 x 45 taxon boxes on three pages, totals, note, parameters, history.
// Control and handler names are the program's own throughout, so that every part of the program
// can find the box it writes. The sections below are grouped by the file that implements them.
#pragma once

#include "counting/CountingEngine.h"
#include "counting/SaturationCurve.h"
#include "counting/window/CountingWindowHost.h"
#include "counting/window/HistoryDisplay.h"
#include "counting/window/KeyRouter.h"
#include "counting/window/frmMainHost.h"
#include "datasheet/BackupWriter.h"
#include "datasheet/FileFailure.h"
#include "platform/Platform.h"

#include <QColor>
#include <QEvent>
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

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(SheetState& state, Platform& platform, CountingWindowHost& host);
    ~frmMain() override;

    CountingWindowHost& host;
    SheetState& st;
    Platform& platform;

    // ---- Controls (frmMain.cpp builds them) ------------------------------------------------
    QTabWidget* SSTab1 = nullptr; // "Neutral", "Shift 1 or 2", "Shift 1 and 2"
    std::array<QFrame*, 3> Frame1 {}; // one board frame per page
    std::array<QLineEdit*, 136> Text1 {}; // [0] sample name, [1..135] taxon names
    std::array<QLineEdit*, 136> Text2 {}; // [1..135] counts ([0] unused)
    std::array<QLabel*, 136> Label1 {}; // [1..135] key-number labels
    std::array<QLineEdit*, 3> Text3 {}; // totals: all taxa, Subtotal-1, Subtotal-2
    std::array<QLabel*, 3> Label2 {}; // "All total:", "Subtotal-1:", "Subtotal-2:"
    std::array<QRadioButton*, 3> Option1 {}; // "Set alarm": alarm and percentage basis
    QLabel* Label6 = nullptr; // "Alarm and % basis"
    QPlainTextEdit* Text4 = nullptr; // note of the shown sample
    std::array<QLineEdit*, 7> Text5 {}; // [1..6] parameter values
    std::array<QLabel*, 7> Label10 {}; // [1..6] parameter names
    std::array<QPushButton*, 7> Command7 {}; // [1..6] "Rename"
    QPlainTextEdit* Text6 = nullptr; // file location
    HistoryBox* Text7 = nullptr; // history box
    QComboBox* Combo1 = nullptr; // history drop-down
    QComboBox* Combo2 = nullptr; // sample selector
    QLabel* Label3 = nullptr; // "Serial No.:"
    QLabel* Label4 = nullptr; // serial "cur/max"
    std::array<QLabel*, 3> Label14 {}; // dates: created, count start, last saved
    QLabel* Label11 = nullptr; // "Sheet created:"
    QLabel* Label12 = nullptr; // "Count start:"
    QLabel* Label13 = nullptr; // "Last saved: "
    QLabel* Label15 = nullptr; // "Latest sample:"
    QLabel* Label5 = nullptr; // "History:"
    std::array<QLabel*, 3> Label7 {}; // "Note:", "History:", "Saturation:"
    QLabel* Label9 = nullptr; // "Diversity"
    QLabel* Picture2 = nullptr; // saturation curve
    QWidget* Picture1 = nullptr; // the board's background
    QGroupBox* Frame4 = nullptr; // file location and the Go button
    QGroupBox* Frame5 = nullptr; // parameters
    std::array<QPushButton*, 1> Command2 {}; // "Reset"
    std::array<QPushButton*, 2> Command3 {}; // "Modify", "Resume"
    QPushButton* Command4 = nullptr; // "Open"
    std::array<QPushButton*, 2> Command5 {}; // "Save", "Next sample"
    QPushButton* Command6 = nullptr; // "%"
    QPushButton* Command8 = nullptr; // "Alignment"
    QPushButton* Command9 = nullptr; // "Go"
    QPushButton* Command1 = nullptr; // small "Command1" on the board: clears its drawing
    QProgressBar* ProgressBar1 = nullptr;
    QTimer Timer1; // key debounce
    QLineEdit* Text0 = nullptr; // count channel (hidden)
    QLineEdit* Text99 = nullptr; // focus sink

    // ---- Menus (frmMainMenus.cpp) -------------------------------------------------------------
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuDisplay = nullptr, *mnuTool = nullptr;
    QMenu *mnuDiagram = nullptr, *mnuAbout = nullptr, *nmuRefresh = nullptr;
    QMenu *mnuRightButton = nullptr, *mnuByPass = nullptr, *mnuDiversityRB = nullptr;
    QMenu *mnuPercent = nullptr, *mnuFontSizeMother = nullptr, *mnuAlignment = nullptr;
    QMenu *mnuMove2 = nullptr, *mnu91to135 = nullptr, *mnu46to90 = nullptr, *mnu1to45 = nullptr;
    QAction *mnuNew = nullptr, *mnuOpen = nullptr, *break7 = nullptr, *mnuNext = nullptr;
    QAction *break5 = nullptr, *mnuSave = nullptr, *mnuSaveAs = nullptr, *mnuSaveCopy = nullptr;
    QAction *break99 = nullptr, *mnuTemplate = nullptr, *break4 = nullptr;
    QAction *mnuSaveHistory = nullptr, *mnuSaveSaturation = nullptr;
    QAction *mnuPercentSub1 = nullptr, *mnuPercentSub2 = nullptr, *mnuPercentAll = nullptr;
    QAction *BreakSaveSaturation = nullptr, *mnuSummary = nullptr, *break999 = nullptr;
    QAction* mnuQuit = nullptr;
    QAction *mnuUndo = nullptr, *mnuReset = nullptr, *break6 = nullptr, *mnuFind = nullptr;
    QAction *break11 = nullptr, *mnuStartAmend = nullptr, *mnuFinishAmend = nullptr;
    std::array<QAction*, 11> mnuFontSize {}; // [6..10]
    QAction *breakfont = nullptr, *breakalignment = nullptr, *mnuItalic = nullptr;
    std::array<QAction*, 2> mnuAlign {}; // "Left", "Right"
    QAction *mnuKeyCodeReader = nullptr, *mnuSubtotal = nullptr, *break3 = nullptr;
    QAction *mnuInitial = nullptr, *break998 = nullptr, *mnuDiagnose = nullptr;
    QAction *mnuBar = nullptr, *mnuArea = nullptr, *mnuDot = nullptr, *break10 = nullptr;
    QAction *mnuCurve = nullptr, *mnuDotCurve = nullptr;
    QAction *mnuAboutBF1 = nullptr, *mnuAboutDravlin = nullptr, *mnuBreak998 = nullptr;
    QAction *mnuAboutQP1 = nullptr, *mnuAboutR47 = nullptr;
    QAction *mnuCoffee = nullptr, *mnuBeach = nullptr, *mnuFavorite = nullptr;
    std::array<QAction*, 136> mnuMoveTo1 {}; // [1..45]
    std::array<QAction*, 136> mnuMoveTo2 {}; // [46..90]
    std::array<QAction*, 136> mnuMoveTo3 {}; // [91..135]
    std::array<QAction*, 26> mnuAtoZ {}; // mnuA..mnuZ, shortcuts Ctrl+A..Ctrl+Z
    QAction *mnuCopyDiversity = nullptr, *mnuBreakDiv = nullptr, *mnuSaveDiversity = nullptr;

    // ---- Window state ----------------------------------------------------------------------
    bool FormReady = false;
    int TabAtMouseDown = 0; // tab shown when a mouse button went down on the tabs

    // ---- Start-up and layout (frmMain.cpp) --------------------------------------------------
    void Form_Load();
    void ArrangeBoxes();
    void ItaliciseGenera();
    void FocusBack(); // focus to the focus sink Text99
    void PlayIfSoundOn(const QByteArray& wav); // plays a sound when sounds are on
    void FocusBackUnlessEditing()
    {
        if (!st.AmendMode)
            FocusBack();
    }
    bool FocusBackAllowed() const; // not editing and no diagram open
    void ShowPage(int page); // page tab 0..2
    void SizeBoards(); // board sizes and count-box fonts (first step of NewSheet)

    // ---- Empty sheet and reference files (frmMainNewSheet.cpp) ------------------------------
    void NewSheet();
    void ResetBoxesForNewSheet();
    void DisableCommandsForNewSheet();
    // Reads KeySetting.csv, numbers the labels, arranges the boxes.
    FileFailure LoadKeySettings();
    FileFailure LoadSounds(); // the eight WAV files, each whole plus a zero byte
    void KeySettingsFailed(const FileFailure& failure);
    void SoundsFailed(const FileFailure& failure);
    void ReferenceFileMissing(const QString& message, const FileFailure& failure);
    void FirstRunCheck(); // recognition window while the typing keys are unknown

    // ---- Showing the state (frmMainShow.cpp) ------------------------------------------------
    void ShowSample(); // every box of the shown sample from the tables
    void ShowTaxon(int k); // name, count and bold of key index k
    void ShowCountBold(int k); // name and count of k in bold as st.View.Bold says
    void ShowTotals(); // Text3 from st.View.Total, and the bold of every taxon
    void ShowSerial(); // Label4 "serial/MaxSerial"
    void ShowDates(); // Label14 from Dates of the shown sample
    void ShowParameters(); // parameter names and values of the shown sample
    void SetHighlight(int k, const QColor& colour); // one taxon highlighted, the rest white
    void ClearHighlight();
    void PaintHighlight(); // HighlightedBox in View.HighlightColour, the rest white
    // Repaints everything the counting engine keeps in st.View: totals, bold, highlight, page
    // tab (not in edit mode), the enabled state of Next/Save/Reset/Save history/New/Undo and
    // the "%" view. Those commands are switched through st.View, then ShowView.
    void ShowView();
    void ShowPercentOrCounts();
    void WrapPathDisplayInBox(); // line breaks in the file location box Text6
    static void SetBoxColour(QWidget* box, const QColor& colour);

    // ---- History display (frmMainHistory.cpp) -----------------------------------------------
    void RecordHistory(const QString& text); // the log, then Combo1 item + text, Text7 line
    // The displays catch up with the log (whose newest entry is text): Combo1 item + text, Text7
    // line. They show the log itself, so an entry is added to the log first.
    void AppendHistoryDisplay(const QString& text);
    void ResetHistoryDisplay(); // Text7 "(Start)", "(Start)" added to Combo1
    void Combo1_Change();
    void Combo1_Click();
    void Combo1_Validate();
    void mnuSaveHistory_Click();

    // ---- Menus and minor handlers (frmMainMenus.cpp) ----------------------------------------
    void BuildMenus();
    void mnuFontSize_Click(int Index);
    void mnuAlign_Click(int Index);
    void mnuItalic_Click();
    void Command8_Click();
    void Command1_Click(); // clears what was drawn on the board picture; its controls stay
    void mnuInitial_Click();
    void mnuKeyCodeReader_Click(); // Tools > "Key settings"
    void mnuSubtotal_Click(); // Tools > "Subtotal settings"
    void mnuFavorite_Click();
    void mnuLetter_Click(int) { } // mnuA_Click .. mnuZ_Click: Ctrl+letter does nothing
    void Form_Activate();
    void Form_MouseMove();
    void Frame1_MouseMove();
    void Frame4_Click();
    void Frame4_MouseMove();
    void Frame5_MouseDown();
    void Frame5_MouseMove();
    void Picture1_Click();
    void Picture1_MouseMove();
    void SSTab1_MouseDown();
    void SSTab1_MouseMove();
    void SSTab1_MouseUp();
    void Text6_GotFocus();
    void Text7_MouseUp();

    // ---- Key processing (frmMainKeys.cpp, KeyRouter.cpp) -------------------------------------
    // The counting engine behind the window; its notices come back through countingHost.
    frmMainHost countingHost { *this };
    CountingEngine engine { st, platform, countingHost };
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
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);
    void Timer1_Timer();
    void Undo(); // public operation: takes back the newest stroke
    void mnuUndo_Click();
    void Option1_Click(int Index); // selects option Index (also when called from code)
    void Command6_MouseDown();
    void Command6_MouseUp();
    void Text0_MouseUp();
    void Text3_MouseUp();
    void Text3_GotFocus();
    void ShowBasisMarks(); // underlines the members of the chosen subtotal
    // Lost releases: another window or a modal box took the keyboard (or the "%" button's
    // release). Held modifiers, a held Undo key and the "%" view end without their releases.
    void ReleaseHeldKeys();
    // Shows what an engine step changed: the count and name boxes it touched, then the rest of
    // st.View (ShowView).
    void ShowCountingView(const CountingSnapshot& before);

    // The automatic backup of the 100-count alarm. The alarm's backups are written on a thread
    // of their own; a key release waits for them, so a stroke's backup is on disk by the time
    // its key is up.
    void AlarmBackup();
    BackupWriter alarmBackups;

    // ---- File commands and closing (frmMainFiles.cpp, frmMainFileCommands.cpp) ---------------
    static inline const QString kProgramTitle = QStringLiteral("Brackenfold 3.2.5");
    // The title with the name of the sheet's file: "Brackenfold 3.2.5 - [site]".
    void ShowFileTitle(const QString& path);
    void ConnectFileCommands(); // buttons and menu items of this section to their handlers
    // Replaces the sheet by one read from a file the user picks. A cancelled or failed read
    // leaves the sheet, its file and its flags exactly as they were.
    void OpenDataFile();
    // Saves in mode 0, 99 (sheet), 77 (save as), 55 (copy) or 100..102 (percentage tables);
    // sets SaveResult to 2 when the dialog was cancelled or the file was not written.
    void SaveDataFile(int Mode);
    // The automatic backup (master file, then ten rotating files); silent on failure.
    void WriteBackup();
    void Command4_Click(); // "Open"
    void mnuOpen_Click();
    void mnuSave_Click();
    void Command5_Click(int Index); // 0 "Save", 1 "Next sample"
    void mnuSaveAs_Click();
    void mnuSaveCopy_Click();
    void mnuPercentAll_Click();
    void mnuPercentSub1_Click();
    void mnuPercentSub2_Click();
    void mnuTemplate_Click();
    void Command2_Click(int Index); // "Reset"
    void mnuReset_Click();
    void AbortCount();
    void Form_Unload(bool& Cancel); // the window is closing; Cancel keeps it open
    void mnuQuit_Click();
    void UnloadAll();
    // The shown sample, the parameter boxes and the totals after RevertData.
    void ShowRevertedSheet();
    // Subtotal names on the total labels and the percentage-table menu items.
    void ShowSubtotalNames();
    bool SaveButtonEnabled() const; // Command5(0) itself, whether or not the window is enabled
    void BusyStart(int maximum); // hourglass and the progress bar at 0
    void BusyEnd(); // normal pointer, progress bar hidden at 0
protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // ---- Sample switching and next sample (frmMainSamples.cpp) ------------------------------
    void WireSampleControls(); // connects Combo2, Command9, Command5(1) and mnuNext
    void Combo2_Click(int index); // a sample chosen from the list, by its position
    void Command9_Click(); // "Go": the newest sample (highest serial number)
    void Label4_Change(); // a second sample enables the diagram styles
    void ShowSwitchedSample(); // the switch proper: boxes, totals, history, serial
    void FillSampleList(); // Combo2 lists samples 1..NumSamples, shows CurSample
    // After a sample was added or named (next-sample and first-sample windows): name box,
    // history display, sample list and every box of the new sample.
    void ShowNewSample(const AddSampleOutcome& added);
    void mnuNext_Click(); // File > "Next sample"
    // The "Next sample" button, Command5_Click(1): the same steps as the menu item.
    void NextSampleCommand();
    // Opens the next-sample window, or refuses at 250 samples with every window left enabled.
    void NextFile();

    // ---- Saturation curve (frmMainSaturation.cpp) ------------------------------------------
    SaturationCurve SatCurve; // the shown sample's points
    QImage SaturationPicture; // what Picture2 shows, kept for "Copy image"
    SaturationScale SaturationScaleNow; // Picture2's scale, kept where a draw has no data
    void ConnectSaturation(); // Picture2's mouse, its pop-up and File > "Save Saturation curve"
    // A total changed: the picture is cleared at a total of 0, else the point is recorded and
    // the curve drawn.
    void DrawSaturation();
    // A new or opened sheet, or another sample shown: the old points go, the picture follows.
    void RestartSaturation();
    void Picture2_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void Picture2_MouseMove();
    void mnuCopyDiversity_Click();
    void mnuSaveDiversity_Click();
    void mnuSaveSaturation_Click();
    void SaveDiversity(); // public operation: writes the saturation curve file

    // ---- Find, summary, pictures, diagnostic and about windows (frmMainHelpers.cpp) ----------
    QLabel* Image1 = nullptr; // the summary image: a click opens the summary
    QLabel* MakeImage1();
    void ConnectHelpers(); // these menu items and the saturation curve's controls
    void mnuFind_Click(); // disables the window and opens the find window
    // The find window's "Count": key index k counted on its page through the count step, then
    // page 1 shown, the window enabled, the counted taxon alone highlighted.
    void FindCount(int k);
    quint32 TaxonColour(int k) const; // back colour of name box k, 0xRRGGBB
    void PaintTaxon(int k, quint32 colour); // name and count boxes of k
    void LaunchSummary(); // public operation: disables the window, fills and shows the summary
    void mnuSummary_Click();
    void Image1_Click();
    void mnuCoffee_Click();
    void mnuBeach_Click();
    void mnuDiagnose_Click();
    void mnuAboutBF1_Click();
    void mnuAboutDravlin_Click(); // About > "Special Keyboard"
    void mnuAboutQP1_Click(); // also makes Tools > "Diagnose" usable
    void mnuAboutR47_Click();
    void ShowAboutWindow(CountingWindowHost::About which);

    // ---- Edit mode, name, count, note and parameter edits (frmMainEditMode.cpp) -------------
    // Moving a taxon (frmMainMove.cpp).
    int16_t MoveSource = 0; // key index of the taxon to move, chosen by mouse in edit mode
    QString OldText; // text of the name or count box when it last got the focus
    int32_t OldCount = 0; // value of a count box at the last mouse press on a count box
    static inline const QString kCountRefused = QStringLiteral("Please input digit(s).");

    void WireEditMode(); // guards, box events, buttons and menu items of edit mode
    // 0 enters edit mode, any other value returns to counting.
    void AmendingOnOff(int Mode);
    void Command3_Click(int Index); // 0 "Modify", 1 "Resume"
    void mnuStartAmend_Click();
    void mnuFinishAmend_Click();
    // The commands edit mode keeps disabled; "Next sample" follows st.View.
    void KeepEditModeCommands();
    void Text1_GotFocus(int k);
    void Text1_Change(int k);
    void Text1_LostFocus(int k);
    void Text1_DblClick(int k);
    void Text2_GotFocus(int k);
    void Text2_MouseDown(int k);
    void Text2_Change(int k);
    void Text2_LostFocus(int k);
    void Text2_DblClick(int k);
    void Text4_GotFocus();
    void Text4_Change();
    void Text4_DblClick();
    void Text5_GotFocus(int k);
    void Text5_Change(int k);
    void Text5_LostFocus(int k);
    void Label10_Click(int k);
    void Command7_Click(int k); // "Rename": the parameter-name window for parameter k
    void ShowParameterName(int k); // Label10(k) from ParName after a rename
    // Opening one of the Move pop-up's place lists (0 "1-45", 1 "46-90", 2 "91-135").
    void MovePlaces_Show(int page);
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
    void MarkChanged(); // a change of the sheet beyond names: NotModified off, mnuNew on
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
    void BuildBoard();
    void FitToScreen();
    // frmMainPanels.cpp: the boxes around the board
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
    void PutNameCarets(bool atEnd);
    void PointerAndFocus();

    HistoryListModel* historyLines_ = nullptr; // the log as Combo1 and Text7 show it
    int paintedBox_ = 0; // taxon whose boxes carry the highlight colour now
    bool percentShown_ = false; // the count boxes show percentages
    bool boxPlacesTaken_ = false; // BoxTop/BoxLeft are recorded at the first NewSheet only

    // ---- Key processing state (frmMainKeys.cpp) ----------------------------------------------
    void ShowCommandStates(); // the commands the counting view switches, from st.View
};

} // namespace bf
