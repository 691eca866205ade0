// The program object: owns the state and the counting window, creates the other windows on
// first use, and carries what one window hands to another.
#include "Program.h"

#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/Basis.h"
#include "datasheet/CsvFields.h"
#include "datasheet/SampleOrder.h"
#include "diagram/window/DiagramWindow.h"
#include "dialogs/AboutWindow.h"
#include "dialogs/DiagnosticWindow.h"
#include "dialogs/FindWindow.h"
#include "dialogs/FirstSampleWindow.h"
#include "dialogs/KeySettingsWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "dialogs/NoteWindow.h"
#include "dialogs/ParameterNameWindow.h"
#include "dialogs/PictureWindow.h"
#include "dialogs/RecognitionWindow.h"
#include "dialogs/SubtotalWindow.h"
#include "dialogs/SummaryWindow.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <optional>

namespace bf {

Program::Program(Platform& p)
    : platform(p)
    , counting_(std::make_unique<CountingWindow>(st, platform, sheetEvents, *this))
{
    // A process that runs the program takes a write past its file-size limit as a failed write,
    // whoever made it (main has already done so, before Qt started).
    FailWritesPastFileSizeLimit();
}

Program::~Program()
{
    delete picture_.data();
    delete recognition_.data();
    delete nextSample_.data();
    delete firstSample_.data();
    delete find_.data();
    delete summary_.data();
    delete note_.data();
    delete diagnostic_.data();
    for (const QPointer<AboutWindow>& about : about_)
        delete about.data();
    delete keySettings_.data();
    delete subtotal_.data();
    delete parameterName_.data();
    delete diagram_.data();
}

void Program::Start(ShiftPages shiftPages)
{
    counting_->onLoad();
    const bool countingShown = !(recognition_ && recognition_->isVisible());
    if (shiftPages == ShiftPages::DuringStart || !countingShown)
        counting_->board.BuildShiftPages();
    if (countingShown) {
        counting_->show();
        counting_->BuildShiftPagesAfterFirstPaint();
    }
}

void UnloadWindow(QWidget* window)
{
    if (!window)
        return;
    window->close();
    window->deleteLater();
}

// ---- Windows made on first use -------------------------------------------------------------

PictureWindow& Program::Picture()
{
    if (!picture_)
        picture_ = new PictureWindow(platform);
    return *picture_;
}

RecognitionWindow& Program::Recognition()
{
    if (!recognition_)
        recognition_ = new RecognitionWindow(st, platform, *this);
    return *recognition_;
}

NextSampleWindow& Program::NextSample()
{
    if (!nextSample_) {
        nextSample_ = new NextSampleWindow(st, platform, sheetEvents, *this);
        nextSample_->OpenParameterName = [this](int k, const QString& name) {
            ParameterName().Open(ParameterNameCaller::NextSample, k, name);
        };
    }
    return *nextSample_;
}

ParameterNameWindow& Program::ParameterName()
{
    if (!parameterName_)
        parameterName_ = new ParameterNameWindow(st, platform, *this);
    return *parameterName_;
}

PictureWindow* Program::PictureIfLoaded() const { return picture_.data(); }
RecognitionWindow* Program::RecognitionIfLoaded() const { return recognition_.data(); }
NextSampleWindow* Program::NextSampleIfLoaded() const { return nextSample_.data(); }
FirstSampleWindow* Program::FirstSampleIfLoaded() const { return firstSample_.data(); }
KeySettingsWindow* Program::KeySettingsIfLoaded() const { return keySettings_.data(); }
SubtotalWindow* Program::SubtotalIfLoaded() const { return subtotal_.data(); }

// ---- What the counting window asks -------------------------------------------------------------

QString Program::ProgramPath(const QString& relative) const
{
    return platform.programFolder() + QLatin1Char('/') + relative;
}

// The counting window is hidden first so that nothing more reaches it; leaving the event loop
// then ends the process (outside an event loop, as in tests, only Ended tells).
void Program::EndProgram()
{
    ended_ = true;
    counting_->hide();
    QCoreApplication::exit(0);
}

void Program::ShowRecognitionAtStartup()
{
    counting_->hide();
    Recognition().show();
}

void Program::ShowRecognition()
{
    Recognition().show();
    counting_->setEnabled(false);
}

void Program::ShowNextSample()
{
    NextSampleWindow& w = NextSample();
    w.PrepareNextSampleLayout();
    w.show();
    w.onActivated();
}

void Program::ShowFirstSample()
{
    counting_->setEnabled(false);
    if (!firstSample_)
        firstSample_ = new FirstSampleWindow(st, platform, sheetEvents, *this);
    firstSample_->ShowParameterNames();
    firstSample_->show();
}

namespace {

    // Whether the file begins as a JPEG picture with a size: its markers are walked up to the
    // frame header, without loading an image plugin, so that starting the program loads none.
    // Nothing is decided when the header lies beyond what is read.
    std::optional<bool> JpegHasSize(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray b = file.read(256 * 1024);
        auto byte = [&](qsizetype i) { return int(uchar(b[i])); };
        if (b.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
            return std::nullopt; // not a JPEG: the image plugins decide
        qsizetype at = 2;
        while (at + 4 <= b.size()) {
            if (byte(at) != 0xFF)
                return false;
            const int marker = byte(at + 1);
            if (marker == 0xFF) { // a fill byte
                ++at;
                continue;
            }
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                && marker != 0xCC;
            if (frame) {
                if (at + 9 > b.size())
                    return std::nullopt;
                const int height = byte(at + 5) << 8 | byte(at + 6);
                const int width = byte(at + 7) << 8 | byte(at + 8);
                return width > 0 && height > 0;
            }
            const int length = byte(at + 2) << 8 | byte(at + 3);
            if (length < 2 || marker == 0xD9 || marker == 0xDA)
                return false; // the picture's data or its end before any frame header
            at += 2 + length;
        }
        return std::nullopt;
    }

} // namespace

// The picture window starts hidden: until it is first shown only the picture's header is read,
// and the picture is decoded when the window is made.
bool Program::LoadFavorite(const QString& path)
{
    if (picture_)
        return picture_->LoadFavorite(path);
    const std::optional<bool> jpeg = JpegHasSize(path);
    if (jpeg && !*jpeg)
        return false;
    if (!jpeg) {
        QImageReader reader(path);
        if (!reader.canRead() || !reader.size().isValid())
            return false;
    }
    favoritePath_ = path;
    return true;
}

void Program::ShowFavorite()
{
    if (!picture_ && !favoritePath_.isEmpty())
        Picture().LoadFavorite(favoritePath_);
    Picture().ShowFavorite();
}

// Each opening builds the window afresh from the key settings in memory.
void Program::ShowKeySettings()
{
    counting_->setEnabled(false);
    if (!keySettings_)
        keySettings_ = new KeySettingsWindow(st, platform, *this);
    keySettings_->show();
    keySettings_->activateWindow();
}

void Program::ShowSubtotal()
{
    counting_->setEnabled(false);
    if (!subtotal_)
        subtotal_ = new SubtotalWindow(st, platform, *this);
    subtotal_->show();
    subtotal_->PlaceTickBoxes();
    subtotal_->activateWindow();
}

void Program::UnloadNextSample() { UnloadWindow(nextSample_); }

void Program::ShowParameterName(int k, const QString& name)
{
    ParameterName().Open(ParameterNameCaller::CountingWindow, k, name);
}

// ---- The diagram window ------------------------------------------------------------------------

DiagramWindow& Program::Diagram()
{
    if (!diagram_) {
        // It reports its long operations on the counting window's progress bar.
        diagram_ = new DiagramWindow(st, platform, sheetEvents, counting_->progressReport, *this);
        // Keys typed in the diagram count as in the counting window.
        counting_->keys.AcceptKeysFrom(diagram_);
    }
    return *diagram_;
}

DiagramWindow* Program::DiagramIfLoaded() const { return diagram_.data(); }

void Program::LaunchDiagram(int style)
{
    CheckSampleNamesNumeric(st);
    if (st.NumSamples <= 1)
        return; // no diagram of a single sample
    Diagram().OpenInStyle(DiagramStyle(std::clamp(style, 0, 4)));
}

void Program::CloseDiagram()
{
    st.DiagramOpen = false;
    UnloadWindow(diagram_);
    diagram_ = nullptr;
}

void Program::HoldDiagram()
{
    if (diagram_)
        diagram_->setEnabled(false);
}

QString Program::BasisCaption(int index) const { return TotalCaption(st, std::clamp(index, 0, 2)); }

void Program::SelectBasis(int index)
{
    if (st.AlarmBasis != index)
        counting_->countingControls.basisChosen(index);
}

void Program::SetCountingWindowEnabled(bool enabled) { counting_->setEnabled(enabled); }

void Program::ShowCountingFirstPage() { counting_->ShowPage(0); }

void Program::DiagramClosed()
{
    if (!st.UnloadingAll)
        counting_->setEnabled(true);
    counting_->FocusBack();
    if (diagram_)
        diagram_->deleteLater();
    diagram_ = nullptr;
}

// Closes the other windows in a fixed order; windows that are not open are skipped. The find,
// diagnostic and summary windows and two of the about windows end with the process.
void Program::UnloadOtherWindows()
{
    UnloadWindow(about_[int(About::QuillpadQP1)]);
    UnloadWindow(about_[int(About::Brackenfold)]);
    CloseDiagram();
    if (recognition_)
        recognition_->close(); // deletes itself once closed
    recognition_ = nullptr;
    UnloadWindow(nextSample_);
    UnloadWindow(note_);
    UnloadWindow(firstSample_);
    UnloadWindow(picture_);
    picture_ = nullptr;
    UnloadWindow(keySettings_);
    UnloadWindow(subtotal_);
    UnloadWindow(parameterName_);
    parameterName_ = nullptr;
}

// ---- What the dialogs hand back ----------------------------------------------------------------

void Program::HoldCountingWindow(bool shown)
{
    counting_->setVisible(shown);
    counting_->setEnabled(false);
}

void Program::DisableCountingWindow() { counting_->setEnabled(false); }

void Program::GiveBackCountingWindow(bool focusSink)
{
    if (st.UnloadingAll)
        return;
    counting_->setEnabled(true);
    counting_->show();
    if (focusSink)
        counting_->FocusBack();
}

void Program::ShowFileTitle() { counting_->fileDisplay.ShowFileTitle(); }

// The next-sample window hides the counting window as it loads (the keyboard was unknown) and
// is shown at once, so some window is always on screen.
void Program::ContinueFirstRun()
{
    NextSampleWindow& w = NextSample();
    w.show();
    w.onActivated();
}

void Program::ArrangeCountingBoxes() { counting_->board.ArrangeBoxes(); }

void Program::ShowSubtotalChange(bool enableSave)
{
    if (enableSave)
        st.View.SaveButtonEnabled = true; // the button alone: File > "Save" stays as it was
    counting_->engine.RecountTotals(TotalsCause::Shown);
    counting_->fileDisplay.ShowSubtotalNames();
    counting_->ShowView();
}

void Program::ShowBasisMarks() { counting_->board.ShowBasisMarks(); }

void Program::DialogClosed(QWidget* window)
{
    if (keySettings_ == window)
        keySettings_ = nullptr;
    if (subtotal_ == window)
        subtotal_ = nullptr;
    if (recognition_ == window)
        recognition_ = nullptr;
    if (nextSample_ == window) {
        nextSample_ = nullptr;
        if (diagram_)
            diagram_->setEnabled(true); // held while the next-sample window was up
    }
    if (firstSample_ == window)
        firstSample_ = nullptr;
    if (find_ == window)
        find_ = nullptr;
    if (summary_ == window)
        summary_ = nullptr;
    if (note_ == window)
        note_ = nullptr;
    if (diagnostic_ == window)
        diagnostic_ = nullptr;
    for (QPointer<AboutWindow>& about : about_)
        if (about == window)
            about = nullptr;
}

// ---- Find, summary, pictures, diagnostic and about windows ----------------------------------

FindWindow* Program::FindIfLoaded() const { return find_.data(); }
SummaryWindow* Program::SummaryIfLoaded() const { return summary_.data(); }
NoteWindow* Program::NoteIfLoaded() const { return note_.data(); }
DiagnosticWindow* Program::DiagnosticIfLoaded() const { return diagnostic_.data(); }
AboutWindow* Program::AboutIfLoaded(About which) const { return about_[int(which)].data(); }

// A window made on first use (or again after it was closed), shown in front.
template <typename Window, typename Make> static Window& ShowMade(QPointer<Window>& w, Make make)
{
    if (!w)
        w = make();
    w->show();
    w->raise();
    w->activateWindow();
    return *w;
}

void Program::ShowFind()
{
    ShowMade(find_, [this] { return new FindWindow(st, *this); });
}

void Program::ShowSummary()
{
    SummaryWindow& w
        = ShowMade(summary_, [this] { return new SummaryWindow(st, platform, *this); });
    w.FillSummary();
}

void Program::ShowCoffee() { Picture().ShowCoffee(); }
void Program::ShowBeach() { Picture().ShowBeach(); }

void Program::ShowDiagnose()
{
    ShowMade(diagnostic_, [this] {
        return new DiagnosticWindow(st, *this);
    }).Print(QStringLiteral("Test"));
}

void Program::ShowAbout(About which)
{
    ShowMade(about_[int(which)], [this, which]() -> AboutWindow* {
        switch (which) {
        case About::Brackenfold:
            return new ProgramAboutWindow(*this);
        case About::SpecialKeyboard:
            return new SpecialKeyboardAboutWindow(*this);
        case About::QuillpadQP1:
            return new QuillpadAboutWindow(*this);
        case About::DravlinR47:
            break;
        }
        return new DravlinAboutWindow(*this);
    });
}

void Program::ShowNote()
{
    ShowMade(note_, [this] { return new NoteWindow(*this); });
}

void Program::EnableCountingWindow() { counting_->setEnabled(true); }
void Program::ShowCountingPage(int tab) { counting_->ShowPage(tab); }
quint32 Program::TaxonColour(int k) const { return counting_->board.TaxonColour(k); }
void Program::PaintTaxon(int k, quint32 colour) { counting_->board.PaintTaxon(k, colour); }
void Program::CountTaxon(int k) { counting_->helperWindows.FindCount(k); }

} // namespace bf

namespace bf {

// The parameter-name window hands its opener back: the next-sample window with the caption it
// is to show, or the counting window with the renamed parameter's label.
void Program::ParameterNameClosed(
    ParameterNameCaller caller, int k, const std::optional<QString>& caption)
{
    if (caller == ParameterNameCaller::NextSample) {
        if (nextSample_)
            nextSample_->SetParameterName(
                k, caption.value_or(nextSample_->parameterNameLabels[k]->text()));
        return;
    }
    if (caption)
        counting_->editMode.ShowParameterName(k);
    GiveBackCountingWindow(false);
}

} // namespace bf
