// The sheet's file commands: Open, Save, Save as, Save copy, the percentage tables, the template,
// Reset, closing and Quit, the backups, and the empty sheet with the key settings and sounds read
// at start-up. They touch no control: they work on the tables, the platform (boxes, dialogs,
// sounds) and the notifier, and show what changed through a SheetFileDisplay.
#pragma once

#include "datasheet/BackupWriter.h"
#include "datasheet/Basis.h"
#include "datasheet/FileFailure.h"
#include "datasheet/SheetWriter.h"

#include <QString>

namespace bf {

class CountingWindowHost;
class Platform;
class SheetNotifier;
struct SheetState;

// How a file command ended: the file written (or read), the dialog or question cancelled, or
// the file not written (the failure was reported).
enum class FileOutcome { Done, Cancelled, Failed };

// How the window shows what the file commands changed. The tables are written first; each call
// brings controls up to date with them.
class SheetFileDisplay {
public:
    virtual ~SheetFileDisplay() = default;

    virtual void BusyStart(int maximum) = 0; // hourglass and the progress bar at 0
    virtual void BusyStep(int value) = 0; // the progress bar at value
    virtual void BusyEnd() = 0; // normal pointer, progress bar hidden at 0
    // The box being edited ends its edit as its focus loss would, before a road that saves or
    // closes.
    virtual void FinishFocusedEdit() = 0;
    virtual void FocusBack() = 0; // the focus to the focus sink
    virtual void Enable() = 0; // the window enabled
    virtual void ShowWindow() = 0; // the window enabled and shown
    virtual void ShowView() = 0; // totals, highlight, page, commands as st.View holds them
    virtual void RecordHistory(const QString& text) = 0;
    virtual void ChooseBasis(int basis) = 0; // as a click on the "Set alarm" option
    virtual void ShowFileTitle() = 0; // the window's title names the sheet's file
    virtual void ShowFileLocation() = 0; // the file-location box shows the sheet's path
    virtual void ShowDates() = 0; // the shown sample's dates
    virtual void OfferSaveCopy() = 0; // File > "Save copy" enabled
    // Every box from a sheet just read: title, subtotal names, sample list, the shown sample,
    // the boxes' places, the saturation curve.
    virtual void ShowOpenedSheet(int samplesRead) = 0;
    // The shown sample, the parameters and the totals after the tables were reverted.
    virtual void ShowRevertedSheet() = 0;
    virtual void ItaliciseGenera() = 0; // as Display > "Italicise genera" stands
    virtual void ClearUnderlines() = 0; // no subtotal's members underlined
    // Before an empty sheet is made: the board's sizes.
    virtual void PrepareNewSheet() = 0;
    // Every box of the empty sheet just made, its history display restarted.
    virtual void ShowNewSheet() = 0;
    // The commands the empty sheet leaves off (those of st.View and "Resume"), its first page
    // and its totals.
    virtual void ShowNewSheetCommands() = 0;
    virtual void NumberKeyLabels() = 0; // the key-number labels from the key settings
    virtual void ArrangeBoxes() = 0; // the boxes on the places of the key place map
    // The whole board made (its Shift pages too), before a message waits with events running.
    virtual void CompleteBoard() = 0;
    virtual void OfferFavorite(bool loaded) = 0; // the user's picture, when it could be loaded
};

class SheetFileCommands {
public:
    SheetFileCommands(SheetState& state, Platform& platform, SheetNotifier& sheetEvents,
        CountingWindowHost& host, SheetFileDisplay& display);

    // ---- The commands, each connected to its button and its menu item --------------------------
    enum class Via { Button, Menu };
    // Replaces the sheet by one read from a file the user picks. A cancelled or failed read
    // leaves the sheet, its file and its flags exactly as they were.
    FileOutcome onOpen();
    // The sheet to its own file (a dialog when it has none). The Save button also enables the
    // window again.
    void onSave(Via via);
    void onSaveAs() { Save(SaveMode::SheetAs); }
    void onSaveCopy() { Save(SaveMode::SheetCopy); }
    void onPercentTable(int basis); // the table on `basis` (BasisChoice), that basis chosen
    // The template changes no file state and records no history: it has no sample to lose.
    FileOutcome onTemplate();
    // Reset: back to the sheet's last open or save, after a question when something was counted.
    void AbortCount();
    void onQuit(); // Quit: asks, reverts and ends the program without saving
    // The window is closing: the close prompt while Save is offered; Cancel keeps it open.
    void onClosing(bool& Cancel);

    // Saves the sheet, a copy or a percentage table on `basis`. The sheet's counts are written
    // as the tables hold them: the count boxes may be showing percentages ("%" held).
    FileOutcome Save(SaveMode Mode, int basis = BasisAll);
    // Save is offered, so closing asks: the Save button is on, or edit mode may hold changes
    // ("Resume" turns the button on).
    bool SaveOffered() const;

    // ---- The empty sheet and the reference files ----------------------------------------------
    // An empty sheet; then the key settings, the sounds and the user's picture, in that order. A
    // failure ends the start-up where it happened and leaves what was already done in place.
    void NewSheet();

    // ---- Backups ----------------------------------------------------------------------------
    // The automatic backup (master file, then ten rotating files); silent on failure.
    void WriteBackup();
    // The backup of the 100-count alarm: the tables are taken now, the file is written off the
    // stroke, on a thread of its own. A key release waits for it (alarmBackups.Finish), so a
    // stroke's backup is on disk by the time its key is up.
    void AlarmBackup();
    BackupWriter alarmBackups;

private:
    FileOutcome OpenDataFile();
    bool AgreeToDiscard(bool& discard);
    void ReportReadFailure(const QString& error, int duplicateKey);
    RowProgress BarSteps();
    std::optional<QString> ChooseSaveFile(SaveMode mode);
    FileOutcome SaveFailed(const FileFailure& failure);
    void AfterSave(SaveMode mode);
    bool AskYesNo(const QString& text);
    void FocusBackUnlessEditing();
    void PlayIfSoundOn(const QByteArray& wav);
    void UnloadAll(); // closes the other windows as the program ends
    FileFailure LoadKeySettings(); // KeySetting.csv; numbers the labels, arranges the boxes
    FileFailure LoadSounds(); // the eight WAV files, each whole plus a zero byte
    void ReferenceFileMissing(const QString& message, const FileFailure& failure);
    void FirstRunCheck(); // recognition window while the typing keys are unknown

    SheetState& st;
    Platform& platform;
    SheetNotifier& sheetEvents;
    CountingWindowHost& host;
    SheetFileDisplay& display;
};

} // namespace bf
