// The sheet's file commands. The sheet files themselves are read and written by the model
// (datasheet/SheetReader, SheetWriter); this side asks the questions, runs the dialogs, reports
// failures and has the window show what changed.
#include "counting/window/SheetFileCommands.h"

#include "counting/window/CountingWindowHost.h"
#include "datasheet/Baseline.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/FileNames.h"
#include "datasheet/History.h"
#include "datasheet/KeySettings.h"
#include "datasheet/SampleOrder.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetReader.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "widgets/Twips.h"

#include <QFile>

namespace bf {

namespace {

    const QString kCaution = QStringLiteral("Caution!");
    const QString kError = QStringLiteral("Error");
    const QString kAbortQuestion
        = QStringLiteral("This action will abort current data. Do you proceed?");
    const QString kBackupFolder = QStringLiteral("References/Back up files");
    const QString kReferenceMessage = QStringLiteral(
        "Brackenfold could not find reference file(s). Please use installer package to installe "
        "Brackenfold in your computer.");
    const QString kSoundMessage = QStringLiteral(
        "Brackenfold could not find sound file(s). Please use installer package to installe "
        "Brackenfold in your computer.");

    // Reads a whole file into a buffer one byte longer than the file, ending in a zero byte.
    FileFailure LoadWave(const QString& path, QByteArray& buffer)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return FailureOf(path, f.errorString());
        QByteArray data = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return FailureOf(path, f.errorString());
        data.append('\0');
        buffer = data;
        return {};
    }

} // namespace

SheetFileCommands::SheetFileCommands(SheetState& state, Platform& platformServices,
    SheetNotifier& notifier, CountingWindowHost& programHost, SheetFileDisplay& shown)
    : st(state)
    , platform(platformServices)
    , sheetEvents(notifier)
    , host(programHost)
    , display(shown)
{
}

bool SheetFileCommands::AskYesNo(const QString& text)
{
    return platform.messageBox(text, kCaution, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes;
}

void SheetFileCommands::FocusBackUnlessEditing()
{
    if (!st.AmendMode)
        display.FocusBack();
}

void SheetFileCommands::PlayIfSoundOn(const QByteArray& wav)
{
    bf::PlayIfSoundOn(platform, st.SoundOn, wav);
}

// The progress bar follows the taxon rows being read or written. It is set every fifth row:
// each new value repaints the bar at once, and 27 steps look no different from 135.
RowProgress SheetFileCommands::BarSteps()
{
    return [this](int row) {
        if (row % 5 == 0 || row == kTaxa)
            display.BusyStep(row);
    };
}

// ---- Open ------------------------------------------------------------------------------------

// The question before an open discards the sheet: asked while something was counted or edited,
// preceded by the error sound. Returns false when the user keeps the sheet; `discard` tells
// whether the sheet must be reverted once the new one is read. The all total and the serial are
// those the window shows.
bool SheetFileCommands::AgreeToDiscard(bool& discard)
{
    discard = false;
    if (st.NotModified)
        return true;
    const bool counted = st.View.Total[0] > 0;
    const bool serialMoved = st.View.Serial != QLatin1String("1/0");
    if (counted)
        PlayIfSoundOn(st.SndError);
    if (serialMoved)
        PlayIfSoundOn(st.SndError);
    if (!serialMoved && st.GrandTotal == 0)
        return true;
    discard = AskYesNo(kAbortQuestion);
    return discard;
}

void SheetFileCommands::ReportReadFailure(const QString& error, int duplicateKey)
{
    const QString text = duplicateKey != 0
        ? QStringLiteral("Same key index (%1) is being used more than once.").arg(duplicateKey)
        : error;
    platform.messageBox(text, kError, MsgIcon::Exclamation, MsgButtons::Ok);
}

// Whatever came of it, the genera take the italics as Display > "Italicise genera" stands and
// the sample names are checked for numbers.
FileOutcome SheetFileCommands::onOpen()
{
    const FileOutcome outcome = OpenDataFile();
    display.ItaliciseGenera();
    CheckSampleNamesNumeric(st);
    return outcome;
}

FileOutcome SheetFileCommands::OpenDataFile()
{
    bool discard = false;
    if (!AgreeToDiscard(discard))
        return FileOutcome::Cancelled;
    FileRequest request;
    request.overwritePrompt = false;
    const std::optional<QString> path = platform.openFileName(request);
    if (!path)
        return FileOutcome::Cancelled;
    display.BusyStart(kTaxa);
    SheetReadResult read = ReadDataSheetFile(*path, BarSteps());
    if (!read.ok()) {
        display.BusyEnd();
        ReportReadFailure(read.error, read.duplicateKey);
        return FileOutcome::Failed;
    }
    if (discard) {
        RevertData(st);
        st.DiagramOpen = false; // the diagram window is unloaded with the sheet it showed
    }
    sheetEvents.SheetReplaced(); // also when nothing was asked: the old samples are gone
    const int samplesRead = read.sheet->N;
    AdoptSheet(st, std::move(*read.sheet), *path);
    // The title names the sheet's file, as the location box and the close prompt do: none
    // after a backup or a template.
    display.ShowOpenedSheet(samplesRead);
    display.RecordHistory(QStringLiteral("(Open) ") + *path);
    display.ShowFileLocation();
    st.View.NextButtonEnabled = st.View.NextMenuEnabled = true;
    st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = false;
    display.ShowView();
    display.BusyEnd();
    display.ChooseBasis(0);
    display.ClearUnderlines();
    WriteBackup();
    display.ItaliciseGenera();
    host.UnloadNextSample();
    st.DiagramHeight = DiagramHeightAfterOpen(
        Twips(platform.screenSize().height()), samplesRead, st.DiagramHeight);
    CheckSampleNamesNumeric(st);
    if (st.EmptySheet)
        host.ShowFirstSample();
    else
        display.ShowWindow();
    return FileOutcome::Done;
}

// ---- Save ------------------------------------------------------------------------------------

// The file a save writes, chosen in the save dialog where the mode needs one. Empty for the
// sheet's own file; nullopt when the dialog was cancelled.
std::optional<QString> SheetFileCommands::ChooseSaveFile(SaveMode mode)
{
    if (!SaveNeedsDialog(mode))
        return QString();
    FileRequest request;
    if (mode == SaveMode::SheetCopy)
        request.proposedName = CopyFileName(st.FilePath, platform.now().date());
    return platform.saveFileName(request);
}

FileOutcome SheetFileCommands::SaveFailed(const FileFailure& failure)
{
    display.BusyEnd();
    platform.beep();
    platform.messageBox(
        FailureMessage(kFileInUseMessage, failure), kError, MsgIcon::Exclamation, MsgButtons::Ok);
    return FileOutcome::Failed;
}

// What a successful save changes in the window. Only a save of the sheet itself turns the Save
// button off (File > "Save" stays as it was): after a copy or a percentage table the sheet's own
// file is still behind. A table or a copy never becomes the sheet's file.
void SheetFileCommands::AfterSave(SaveMode mode)
{
    if (mode == SaveMode::SheetAs)
        display.ShowFileTitle();
    if (SavesTheSheet(mode))
        st.View.SaveButtonEnabled = false;
    display.ShowDates();
    PlayIfSoundOn(st.SndSave);
    st.View.NextButtonEnabled = st.View.NextMenuEnabled = true;
    display.ShowView();
    display.RecordHistory(SaveHistoryText(mode));
    if (mode == SaveMode::SheetAs)
        display.ShowFileLocation();
    display.OfferSaveCopy();
    if (mode == SaveMode::Sheet)
        FocusBackUnlessEditing();
}

FileOutcome SheetFileCommands::Save(SaveMode Mode, int basis)
{
    display.FinishFocusedEdit();
    display.BusyStart(st.NumSamples != 0 ? kTaxa : 0);
    const SaveMode mode = EffectiveSaveMode(st, Mode);
    const std::optional<QString> file = ChooseSaveFile(mode);
    if (!file) {
        display.BusyEnd();
        return FileOutcome::Cancelled;
    }
    const FileResult result = SaveDataFile(st, mode, *file, platform.now(), BarSteps(), basis);
    if (!result.ok)
        return SaveFailed(result.failure);
    AfterSave(mode);
    display.BusyEnd();
    return FileOutcome::Done;
}

// The save takes the baseline once the file holds the sheet; a save that fails leaves Reset
// returning to what is on disk.
void SheetFileCommands::onSave(Via via)
{
    Save(SaveKeyMode(st));
    FocusBackUnlessEditing();
    if (via == Via::Button)
        display.Enable();
}

void SheetFileCommands::onPercentTable(int basis)
{
    display.ChooseBasis(basis);
    Save(SaveMode::PercentTable, basis);
    st.AlarmArmed = true;
}

FileOutcome SheetFileCommands::onTemplate()
{
    display.FinishFocusedEdit();
    display.BusyStart(kTaxa);
    const std::optional<QString> file = platform.saveFileName(FileRequest {});
    FileResult result;
    if (file)
        result = SaveTemplateFile(st, *file, platform.now(), BarSteps());
    FocusBackUnlessEditing();
    display.BusyEnd();
    if (!file)
        return FileOutcome::Cancelled;
    if (!result.ok) {
        platform.messageBox(FailureMessage(kNotWrittenMessage, result.failure), kError,
            MsgIcon::Exclamation, MsgButtons::Ok);
        return FileOutcome::Failed;
    }
    PlayIfSoundOn(st.SndSave);
    return FileOutcome::Done;
}

// ---- Reset, closing and Quit -----------------------------------------------------------------

void SheetFileCommands::AbortCount()
{
    PlayIfSoundOn(st.SndError);
    if (st.GrandTotal != 0) {
        const bool yes = AskYesNo(
            QStringLiteral("This action will abort all inputs after last saving. Do you proceed?"));
        if (yes) {
            RevertData(st);
            display.ShowRevertedSheet();
            display.RecordHistory(QStringLiteral("(Reset)"));
            for (int i = 0; i <= 100; ++i)
                st.UndoStack[1][i] = 0; // no Undo reaches behind the reset
        }
        st.View.ResetButtonEnabled = !yes; // the button alone: Edit > "Reset" stays as it was
        display.ShowView();
    }
    sheetEvents.SheetReset();
    FocusBackUnlessEditing();
}

// Edit mode disables Save while the sheet may well hold changes: closing then asks as it would
// after "Resume", which enables Save.
bool SheetFileCommands::SaveOffered() const { return st.AmendMode || st.View.SaveButtonEnabled; }

void SheetFileCommands::onClosing(bool& Cancel)
{
    display.FinishFocusedEdit();
    if (SaveOffered()) {
        const QString name
            = st.FilePath.size() > 3 ? FileTitle(st.FilePath) : QStringLiteral("Untitled");
        const MsgAnswer a
            = platform.messageBox(QStringLiteral("Do you want to save the changes you made to '")
                    + name + QStringLiteral(".csv'?"),
                QStringLiteral("Brackenfold"), MsgIcon::None, MsgButtons::YesNoCancel);
        if (a == MsgAnswer::Cancel
            || (a == MsgAnswer::Yes && Save(SaveKeyMode(st)) != FileOutcome::Done)) {
            Cancel = true;
            return;
        }
    }
    st.SoundOn = false;
    UnloadAll();
    host.EndProgram();
}

void SheetFileCommands::onQuit()
{
    PlayIfSoundOn(st.SndError);
    if (!AskYesNo(kAbortQuestion))
        return;
    RevertData(st);
    display.ShowRevertedSheet();
    st.SoundOn = false;
    UnloadAll();
    host.EndProgram();
}

// Closes the other windows (the program knows them and their order) as the program ends.
void SheetFileCommands::UnloadAll()
{
    st.UnloadingAll = true;
    host.UnloadOtherWindows();
}

// ---- Backups ---------------------------------------------------------------------------------

// The backup folder is installed with the program and never created here: without it no backup
// is written, and counting goes on without a word.
void SheetFileCommands::AlarmBackup()
{
    alarmBackups.Write(st, host.ProgramPath(kBackupFolder), platform.now());
}

void SheetFileCommands::WriteBackup()
{
    alarmBackups.Finish(); // the files rotate in the order of the backups
    bf::WriteBackup(st, host.ProgramPath(kBackupFolder), platform.now());
}

// ---- The empty sheet and the reference files -------------------------------------------------

void SheetFileCommands::NewSheet()
{
    display.PrepareNewSheet();
    MakeEmptySheet(st, platform.now());
    display.ShowNewSheet();
    CountingView& v = st.View;
    v.NextButtonEnabled = v.NextMenuEnabled = false;
    v.SaveButtonEnabled = v.SaveMenuEnabled = v.ResetButtonEnabled = v.ResetMenuEnabled = false;
    v.SaveHistoryEnabled = v.NewEnabled = v.UndoEnabled = false;
    display.ShowNewSheetCommands();
    if (const FileFailure failure = LoadKeySettings(); failure.failed()) {
        st.KeySettingOK = false;
        return ReferenceFileMissing(kReferenceMessage, failure);
    }
    if (const FileFailure failure = LoadSounds(); failure.failed()) {
        st.SoundOn = false;
        return ReferenceFileMissing(kSoundMessage, failure);
    }
    platform.playSound(st.SndOpening);
    st.SoundOn = true;
    FirstRunCheck();
    display.OfferFavorite(
        host.LoadFavorite(host.ProgramPath(QStringLiteral("References/My_favorite.jpg"))));
}

FileFailure SheetFileCommands::LoadKeySettings()
{
    // The key-number labels are numbered once all records are read, before the key codes of
    // the page modifiers and Undo are converted: a bad code there leaves them numbered.
    const KeySettingsResult read = ReadKeySettings(st, KeySettingsPath(platform.programFolder()));
    if (read.allRecordsRead) {
        st.KeyLabelsNumbered = true;
        display.NumberKeyLabels();
    }
    if (!read)
        return read.failure;
    display.ArrangeBoxes();
    return {};
}

FileFailure SheetFileCommands::LoadSounds()
{
    const std::pair<QByteArray SheetState::*, const char*> sounds[]
        = { { &SheetState::SndKey1, "Key-1.wav" }, { &SheetState::SndKey2, "Key-2.wav" },
              { &SheetState::SndKey3, "Key-3.wav" }, { &SheetState::SndOpening, "Opening.wav" },
              { &SheetState::SndUndo, "Undo.wav" }, { &SheetState::SndSave, "Save.wav" },
              { &SheetState::SndAlarm, "Alarm.wav" }, { &SheetState::SndError, "Error.wav" } };
    for (const auto& [buffer, name] : sounds) {
        const QString path = host.ProgramPath(QStringLiteral("Sound files/") + QLatin1String(name));
        if (FileFailure failure = LoadWave(path, st.*buffer); failure.failed())
            return failure;
    }
    return {};
}

// One beep and the message, which names the file that could not be read and why; the
// recognition window still comes up while the keys are unknown.
void SheetFileCommands::ReferenceFileMissing(const QString& message, const FileFailure& failure)
{
    display.CompleteBoard(); // the message waits with events running: they find a whole board
    platform.beep();
    platform.messageBox(
        FailureMessage(message, failure), kError, MsgIcon::Exclamation, MsgButtons::Ok);
    FirstRunCheck();
}

void SheetFileCommands::FirstRunCheck()
{
    if (!st.KeyboardKnown)
        host.ShowRecognitionAtStartup();
}

} // namespace bf
