// Opening and saving data sheets and writing backups from the counting window. The sheet files
// themselves are read and written by the model (datasheet/SheetReader, SheetWriter); this side
// asks the questions, runs the dialogs, reports failures and brings the window up to date.
#include "CountingWindow.h"

#include "counting/Totals.h"
#include "datasheet/Baseline.h"
#include "datasheet/FileFailure.h"
#include "datasheet/FileNames.h"
#include "datasheet/History.h"
#include "datasheet/Numbers.h"
#include "datasheet/SampleOrder.h"
#include "datasheet/SheetReader.h"
#include "datasheet/SheetState.h"
#include "datasheet/SheetWriter.h"
#include "platform/Platform.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace bf {

namespace {

    const QString kAbortQuestion
        = QStringLiteral("This action will abort current data. Do you proceed?");

    // The question before an open discards the sheet: asked while something was counted or edited,
    // preceded by the error sound. Returns false when the user keeps the sheet; `discard` tells
    // whether the sheet must be reverted once the new one is read.
    bool AgreeToDiscard(CountingWindow& w, bool& discard)
    {
        SheetState& st = w.st;
        discard = false;
        if (st.NotModified)
            return true;
        const bool counted = Val(w.totalBoxes[0]->text()) > 0;
        const bool serialMoved = w.serialLabel->text() != QLatin1String("1/0");
        if (counted)
            w.PlayIfSoundOn(st.SndError);
        if (serialMoved)
            w.PlayIfSoundOn(st.SndError);
        if (!serialMoved && st.GrandTotal == 0)
            return true;
        const MsgAnswer a = w.platform.messageBox(
            kAbortQuestion, QStringLiteral("Caution!"), MsgIcon::None, MsgButtons::YesNo);
        discard = a == MsgAnswer::Yes;
        return discard;
    }

    void ReportReadFailure(CountingWindow& w, const SheetReadResult& read)
    {
        QString text = read.error;
        if (read.duplicateKey != 0)
            text = QStringLiteral("Same key index (%1) is being used more than once.")
                       .arg(read.duplicateKey);
        w.platform.messageBox(text, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
    }

    void ShowSampleSelector(CountingWindow& w, int samplesRead)
    {
        SheetState& st = w.st;
        w.sampleSelector->clear();
        for (int s = 1; s <= samplesRead; ++s)
            w.sampleSelector->addItem(st.SampleHead[s][kSampleNameField]);
        if (samplesRead > 0)
            w.sampleSelector->setCurrentIndex(samplesRead - 1);
    }

    // Every box of the counting window from a sheet just read. The title names the sheet's file,
    // as the location box and the close prompt do: none after a backup or a template.
    void FillWindowAfterOpen(CountingWindow& w, int samplesRead)
    {
        SheetState& st = w.st;
        w.ShowFileTitle(st.FilePath);
        w.ShowSubtotalNames();
        ShowSampleSelector(w, samplesRead);
        UpdateTotals(st, st.CurSample);
        w.ShowSample();
        if (samplesRead == 0)
            w.serialLabel->setText(QStringLiteral("1/1"));
        w.board.ArrangeBoxes();
        w.saturation.RestartSaturation(); // the saturation curve of the old sheet goes
    }

    void EnableCommandsAfterOpen(CountingWindow& w)
    {
        w.st.View.NextButtonEnabled = w.st.View.NextMenuEnabled = true;
        w.st.View.SaveButtonEnabled = w.st.View.SaveMenuEnabled = false;
        w.ShowView();
    }

    // The progress bar follows the taxon rows being read or written. It is set every fifth row:
    // each new value repaints the bar at once, and 27 steps look no different from 135.
    RowProgress BarSteps(CountingWindow& w)
    {
        return [bar = w.progressBar](int row) {
            if (row % 5 == 0 || row == kTaxa)
                bar->setValue(row);
        };
    }

    // The file-location box shows the sheet's path, broken into at most three lines.
    void ShowFileLocation(CountingWindow& w)
    {
        w.fileLocationBox->setPlainText(
            w.st.FilePath.isEmpty() ? QStringLiteral("File location: ---") : w.st.FilePath);
        w.WrapPathDisplayInBox();
    }

} // namespace

// A sheet without a file of its own shows the program's name alone.
void CountingWindow::ShowFileTitle(const QString& path)
{
    if (path.isEmpty())
        setWindowTitle(kProgramTitle);
    else
        setWindowTitle(kProgramTitle + QStringLiteral(" - [") + FileTitle(path) + QLatin1Char(']'));
}

void CountingWindow::OpenDataFile()
{
    bool discard = false;
    if (!AgreeToDiscard(*this, discard))
        return;
    FileRequest request;
    request.overwritePrompt = false;
    const std::optional<QString> path = platform.openFileName(request);
    if (!path)
        return;
    BusyStart(kTaxa);
    SheetReadResult read = ReadDataSheetFile(*path, BarSteps(*this));
    if (!read.ok()) {
        BusyEnd();
        ReportReadFailure(*this, read);
        return;
    }
    if (discard) {
        RevertData(st);
        st.DiagramOpen = false; // the diagram window is unloaded with the sheet it showed
    }
    sheetEvents.SheetReplaced(); // also when nothing was asked: the old samples are gone
    const int samplesRead = read.sheet->N;
    AdoptSheet(st, std::move(*read.sheet), *path);
    FillWindowAfterOpen(*this, samplesRead);
    history.Record(QStringLiteral("(Open) ") + *path);
    ShowFileLocation(*this);
    EnableCommandsAfterOpen(*this);
    BusyEnd();
    countingControls.basisChosen(0);
    board.ClearUnderlines();
    WriteBackup();
    board.ItaliciseGenera(italicAction->isChecked());
    host.UnloadNextSample();
    st.DiagramHeight = DiagramHeightAfterOpen(
        Twips(platform.screenSize().height()), samplesRead, st.DiagramHeight);
    CheckSampleNamesNumeric(st);
    if (st.EmptySheet) {
        host.ShowFirstSample();
    } else {
        setEnabled(true);
        show();
    }
}

namespace {

    // The file a save writes, chosen in the save dialog where the mode needs one. Empty for the
    // sheet's own file; nullopt when the dialog was cancelled.
    std::optional<QString> ChooseSaveFile(CountingWindow& w, SaveMode mode)
    {
        if (!SaveNeedsDialog(mode))
            return QString();
        FileRequest request;
        if (mode == SaveMode::SheetCopy)
            request.proposedName = CopyFileName(w.st.FilePath, w.platform.now().date());
        return w.platform.saveFileName(request);
    }

    void SaveFailed(CountingWindow& w, const FileFailure& failure)
    {
        w.st.SaveResult = 2;
        w.BusyEnd();
        w.platform.beep();
        w.platform.messageBox(FailureMessage(kFileInUseMessage, failure), QStringLiteral("Error"),
            MsgIcon::Exclamation, MsgButtons::Ok);
    }

    // What a successful save changes in the window. Only a save of the sheet itself turns the
    // Save button off (File > "Save" stays as it was): after a copy or a percentage table the
    // sheet's own file is still behind.
    void AfterSave(CountingWindow& w, SaveMode mode, bool fileAdopted)
    {
        SheetState& st = w.st;
        if (fileAdopted)
            w.ShowFileTitle(st.FilePath);
        if (SavesTheSheet(mode))
            st.View.SaveButtonEnabled = false;
        w.ShowDates();
        w.PlayIfSoundOn(st.SndSave);
        st.View.NextButtonEnabled = st.View.NextMenuEnabled = true;
        w.ShowView();
        w.history.Record(SaveHistoryText(mode));
        if (mode == SaveMode::SheetAs)
            ShowFileLocation(w);
        w.saveCopyAction->setEnabled(true);
        if (mode == SaveMode::Sheet && !st.AmendMode)
            w.FocusBack();
    }

} // namespace

// The sheet's counts are written as the tables hold them: the count boxes may be showing
// percentages ("%" held), and every edit reaches the tables as it is typed.
void CountingWindow::SaveDataFile(SaveMode Mode, int basis)
{
    editMode.FinishFocusedEdit();
    BusyStart(st.NumSamples != 0 ? kTaxa : 0);
    const SaveMode mode = EffectiveSaveMode(st, Mode);
    const std::optional<QString> file = ChooseSaveFile(*this, mode);
    if (!file) {
        st.SaveResult = 2;
        BusyEnd();
        return;
    }
    // A table or a copy never becomes the sheet's file.
    const bool adopts = mode == SaveMode::SheetAs;
    const FileResult result
        = bf::SaveDataFile(st, mode, *file, platform.now(), BarSteps(*this), basis);
    if (!result.ok)
        return SaveFailed(*this, result.failure);
    AfterSave(*this, mode, adopts);
    BusyEnd();
}

// The template changes no file state and records no history: it has no sample to lose.
void CountingWindow::onTemplateTriggered()
{
    editMode.FinishFocusedEdit();
    BusyStart(kTaxa);
    const std::optional<QString> file = platform.saveFileName(FileRequest {});
    FileResult result;
    if (file)
        result = SaveTemplateFile(st, *file, platform.now(), BarSteps(*this));
    FocusBackUnlessEditing();
    BusyEnd();
    if (!file)
        return;
    if (!result.ok) {
        platform.messageBox(FailureMessage(kNotWrittenMessage, result.failure),
            QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    PlayIfSoundOn(st.SndSave);
}

// The backup folder is installed with the program and never created here: without it no
// backup is written, and counting goes on without a word.
// The alarm's backup: the tables are taken now, the file is written off the stroke.
void CountingWindow::AlarmBackup()
{
    alarmBackups.Write(
        st, host.ProgramPath(QStringLiteral("References/Back up files")), platform.now());
}

void CountingWindow::WriteBackup()
{
    alarmBackups.Finish(); // the files rotate in the order of the backups
    const QString folder = host.ProgramPath(QStringLiteral("References/Back up files"));
    bf::WriteBackup(st, folder, platform.now());
}

void CountingWindow::BusyStart(int maximum)
{
    platform.setPointer(Pointer::Hourglass);
    progressBar->setMaximum(maximum);
    progressBar->setValue(0);
    progressBar->show();
}

void CountingWindow::BusyEnd()
{
    platform.setPointer(Pointer::Default);
    progressBar->hide();
    progressBar->setValue(0);
}

void CountingWindow::ShowSubtotalNames()
{
    totalLabels[1]->setText(TotalCaption(st, BasisSub1));
    totalLabels[2]->setText(TotalCaption(st, BasisSub2));
    NameTotals();
    percentSub1Action->setText(QStringLiteral("% by ") + AsWritten(st.Header[2][2]));
    percentSub2Action->setText(QStringLiteral("% by ") + AsWritten(st.Header[3][2]));
    percentAllAction->setText(QStringLiteral("% by ") + kAllTotalCaption.chopped(1));
}

} // namespace bf
