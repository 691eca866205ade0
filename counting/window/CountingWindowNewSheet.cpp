// The empty sheet: resets the tables and the counting window, then loads the key settings, the
// sounds and the user's picture, in that order. A failure ends the start-up where it happened
// and leaves what was already done in place.
#include "CountingWindow.h"

#include "counting/KeyMap.h"
#include "counting/Totals.h"
#include "datasheet/EmptySheet.h"
#include "datasheet/FileFailure.h"
#include "datasheet/KeySettings.h"
#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace bf {

namespace {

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

void CountingWindow::NewSheet()
{
    board.SizeBoards();
    for (int i = 1; i <= kParams; ++i)
        st.ParName[i] = parameterNameLabels[i]->text(); // the names as shown are kept
    MakeEmptySheet(st, platform.now());
    board.ClearHighlight();
    ResetBoxesForNewSheet();
    serialLabel->setText(QStringLiteral("1/1"));
    for (QAction* a : { barStyleAction, curveStyleAction, dotStyleAction, barCurveStyleAction,
             dotCurveStyleAction })
        a->setEnabled(false);
    italicAction->setChecked(true);
    sampleNameBox->setText(kUnnamedSample);
    sampleSelector->clear();
    history.StartSheet();
    noteBox->setPlainText(st.Note[1]);
    DisableCommandsForNewSheet();
    if (!st.AmendMode)
        ShowPage(0);
    UpdateTotals(st, st.CurSample);
    ShowTotals();
    saturation.ClearSaturation(); // a new sheet's picture starts blank
    if (const FileFailure failure = LoadKeySettings(); failure.failed())
        return KeySettingsFailed(failure);
    if (const FileFailure failure = LoadSounds(); failure.failed())
        return SoundsFailed(failure);
    platform.playSound(st.SndOpening);
    st.SoundOn = true;
    FirstRunCheck();
    const QString picture = host.ProgramPath(QStringLiteral("References/My_favorite.jpg"));
    favoriteAction->setEnabled(host.LoadFavorite(picture));
}

void CountingWindow::ResetBoxesForNewSheet()
{
    for (int k = 1; k <= board.BuiltTaxa(); ++k)
        board.ResetTaxonBoxes(k);
    for (QLineEdit* t : totalBoxes)
        t->setText(QStringLiteral("0"));
    noteBox->setEnabled(false);
}

void CountingWindow::DisableCommandsForNewSheet()
{
    resumeButton->setEnabled(false);
    resumeCountingAction->setEnabled(false);
    CountingView& v = st.View;
    v.NextButtonEnabled = v.NextMenuEnabled = false;
    v.SaveButtonEnabled = v.SaveMenuEnabled = v.ResetButtonEnabled = v.ResetMenuEnabled = false;
    v.SaveHistoryEnabled = v.NewEnabled = v.UndoEnabled = false;
    ShowCommandStates();
}

FileFailure CountingWindow::LoadKeySettings()
{
    // The key-number labels are numbered once all records are read, before the key codes of
    // the page modifiers and Undo are converted: a bad code there leaves them numbered.
    const KeySettingsResult read = ReadKeySettings(st, KeySettingsPath(platform.programFolder()));
    if (read.allRecordsRead) {
        st.KeyLabelsNumbered = true;
        for (int k = 1; k <= board.BuiltTaxa(); ++k)
            board.KeyNumberLabel(k)->setText(KeyLabelCaption(st, k));
    }
    if (!read)
        return read.failure;
    board.ArrangeBoxes();
    return {};
}

FileFailure CountingWindow::LoadSounds()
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

void CountingWindow::KeySettingsFailed(const FileFailure& failure)
{
    st.KeySettingOK = false;
    ReferenceFileMissing(kReferenceMessage, failure);
}

void CountingWindow::SoundsFailed(const FileFailure& failure)
{
    st.SoundOn = false;
    ReferenceFileMissing(kSoundMessage, failure);
}

// One beep and the message, which names the file that could not be read and why; the
// recognition window still comes up while the keys are unknown.
void CountingWindow::ReferenceFileMissing(const QString& message, const FileFailure& failure)
{
    board.BuildShiftPages(); // the message waits with events running: they find a whole board
    platform.beep();
    platform.messageBox(FailureMessage(message, failure), QStringLiteral("Error"),
        MsgIcon::Exclamation, MsgButtons::Ok);
    FirstRunCheck();
}

void CountingWindow::FirstRunCheck()
{
    if (!st.KeyboardKnown)
        host.ShowRecognitionAtStartup();
}

} // namespace bf
