// The counting window's side of the sheet's file commands.
#include "counting/window/CountingWindowFileDisplay.h"

#include "counting/KeyMap.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/Basis.h"
#include "datasheet/FileNames.h"
#include "datasheet/History.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "widgets/Controls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace bf {

namespace {

    // Prefix for the two subtotal percentage-table menu items; the subtotal's header name is
    // appended to it.
    const QString kPercentBy = QStringLiteral("% by ");
    const QString kPercentByAllTotal = QStringLiteral("% by All total");

} // namespace

// Captions come from the sheet state's headers: the total labels for BasisSub1 and BasisSub2 use
// TotalCaption, the subtotal menu items use Header[2][2] and Header[3][2], and the all-total item
// keeps its fixed text.
void CountingWindowFileDisplay::ShowSubtotalNames()
{
    const SheetState& st = w.st;
    w.totalLabels[1]->setText(TotalCaption(st, BasisSub1));
    w.totalLabels[2]->setText(TotalCaption(st, BasisSub2));
    w.NameTotals();
    w.percentSub1Action->setText(kPercentBy + AsWritten(st.Header[2][2]));
    w.percentSub2Action->setText(kPercentBy + AsWritten(st.Header[3][2]));
    w.percentAllAction->setText(kPercentByAllTotal);
}

// Opens a busy stretch: hourglass pointer, and the progress bar is reset to 0, given the range 0
// to maximum and shown. BusyStep moves the bar; BusyEnd closes the stretch.
void CountingWindowFileDisplay::BusyStart(int maximum)
{
    w.platform.setPointer(Pointer::Hourglass);
    w.progressBar->setMaximum(maximum);
    w.progressBar->setValue(0);
    w.progressBar->show();
}

void CountingWindowFileDisplay::BusyStep(int value) { w.progressBar->setValue(value); }

// Restores the default pointer and hides the bar. The value is also set back to 0, so a hidden bar
// never keeps the last step.
void CountingWindowFileDisplay::BusyEnd()
{
    w.platform.setPointer(Pointer::Default);
    w.progressBar->hide();
    w.progressBar->setValue(0);
}

void CountingWindowFileDisplay::FinishFocusedEdit() { w.editMode.FinishFocusedEdit(); }
void CountingWindowFileDisplay::FocusBack() { w.FocusBack(); }
void CountingWindowFileDisplay::Enable() { w.setEnabled(true); }

// Unlike Enable, this also shows the window, and it enables the window before showing it.
void CountingWindowFileDisplay::ShowWindow()
{
    w.setEnabled(true);
    w.show();
}

void CountingWindowFileDisplay::ShowView() { w.ShowView(); }
void CountingWindowFileDisplay::RecordHistory(const QString& text) { w.history.Record(text); }
void CountingWindowFileDisplay::ChooseBasis(int basis) { w.countingControls.basisChosen(basis); }

// When the sheet has a path, FileTitle(path) is put in brackets after the program title; for
// example, a FileTitle of "x" gives the program title followed by " - [x]".
void CountingWindowFileDisplay::ShowFileTitle()
{
    const QString& path = w.st.FilePath;
    if (path.isEmpty())
        w.setWindowTitle(CountingWindow::kProgramTitle);
    else
        w.setWindowTitle(CountingWindow::kProgramTitle + QStringLiteral(" - [") + FileTitle(path)
            + QLatin1Char(']'));
}

// An empty FilePath shows a placeholder instead of a path; the wrap runs after the text is set so
// it works on the new text.
void CountingWindowFileDisplay::ShowFileLocation()
{
    w.fileLocationBox->setPlainText(
        w.st.FilePath.isEmpty() ? QStringLiteral("File location: ---") : w.st.FilePath);
    w.WrapPathDisplayInBox();
}

void CountingWindowFileDisplay::ShowDates() { w.ShowDates(); }
void CountingWindowFileDisplay::OfferSaveCopy() { w.saveCopyAction->setEnabled(true); }

// The selector lists sample names 1 to samplesRead and selects the last one: 3 samples gives index
// 2. Totals are updated for the current sample before ShowSample, and a sheet with no samples
// shows the serial "1/1".
void CountingWindowFileDisplay::ShowOpenedSheet(int samplesRead)
{
    SheetState& st = w.st;
    ShowFileTitle();
    ShowSubtotalNames();
    w.sampleSelector->clear();
    for (int s = 1; s <= samplesRead; ++s)
        w.sampleSelector->addItem(st.SampleHead[s][kSampleNameField]);
    if (samplesRead > 0)
        w.sampleSelector->setCurrentIndex(samplesRead - 1);
    UpdateTotals(st, st.CurSample);
    w.ShowSample();
    if (samplesRead == 0)
        w.ShowSerial(QStringLiteral("1/1"));
    w.board.ArrangeBoxes();
    w.saturation.RestartSaturation(); // the saturation curve of the old sheet goes
}

// Redraws every taxon row and each parameter box for the current sample; an empty value shows
// kEmptyCell rather than a blank box.
void CountingWindowFileDisplay::ShowRevertedSheet()
{
    SheetState& st = w.st;
    const int s = st.CurSample;
    for (int k = 1; k <= kTaxa; ++k)
        w.board.ShowTaxon(k);
    for (int p = 1; p <= kParams; ++p) {
        const QString& v = st.ParVal[s][p];
        w.parameterBoxes[p]->setText(v.isEmpty() ? kEmptyCell : v);
        w.ShowParameterCaption(p, st.ParName[p]);
    }
    // The saturation curve is redrawn only when UpdateTotals reports that the totals changed.
    const bool totalsChanged = UpdateTotals(st, s);
    w.ShowTotals();
    if (totalsChanged)
        w.saturation.DrawSaturation();
}

void CountingWindowFileDisplay::ItaliciseGenera()
{
    // Genus italics follow the current check state of the italic menu item.
    w.board.ItaliciseGenera(w.italicAction->isChecked());
}

void CountingWindowFileDisplay::ClearUnderlines() { w.board.ClearUnderlines(); }

void CountingWindowFileDisplay::PrepareNewSheet() { w.board.SizeBoards(); }

// Only the boxes of the taxa already built are reset. The note box is disabled but still gets the
// text of Note[1].
void CountingWindowFileDisplay::ShowNewSheet()
{
    SheetState& st = w.st;
    w.board.ClearHighlight();
    for (int k = 1; k <= w.board.BuiltTaxa(); ++k)
        w.board.ResetTaxonBoxes(k);
    for (QLineEdit* t : w.totalBoxes)
        t->setText(QStringLiteral("0"));
    w.noteBox->setEnabled(false);
    w.ShowSerial(QStringLiteral("1/1"));
    for (QAction* a : { w.barStyleAction, w.curveStyleAction, w.dotStyleAction,
             w.barCurveStyleAction, w.dotCurveStyleAction })
        a->setEnabled(false);
    w.italicAction->setChecked(true);
    w.sampleNameBox->setText(kUnnamedSample);
    w.sampleSelector->clear();
    w.history.StartSheet();
    w.noteBox->setPlainText(st.Note[1]);
}

// Resume is turned off both as a button and as a menu item; the window switches to page 0 only
// outside amend mode.
void CountingWindowFileDisplay::ShowNewSheetCommands()
{
    SheetState& st = w.st;
    w.resumeButton->setEnabled(false);
    w.resumeCountingAction->setEnabled(false);
    w.ShowCommandStates();
    if (!st.AmendMode)
        w.ShowPage(0);
    UpdateTotals(st, st.CurSample);
    w.ShowTotals();
    w.saturation.ClearSaturation(); // a new sheet's picture starts blank
}

// Each built taxon's key label gets its caption from the sheet state.
void CountingWindowFileDisplay::NumberKeyLabels()
{
    for (int k = 1; k <= w.board.BuiltTaxa(); ++k)
        w.board.KeyNumberLabel(k)->setText(KeyLabelCaption(w.st, k));
}

void CountingWindowFileDisplay::ArrangeBoxes() { w.board.ArrangeBoxes(); }
void CountingWindowFileDisplay::CompleteBoard() { w.board.BuildShiftPages(); }
// The favorite item is enabled exactly when loaded is true.
void CountingWindowFileDisplay::OfferFavorite(bool loaded) { w.favoriteAction->setEnabled(loaded); }

} // namespace bf
