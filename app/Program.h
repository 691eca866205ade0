// The program object: the one sheet state, its notifier, the platform services and the windows.
// Every test builds its own Program, so nothing here is global. The windows reach each other
// only through the program, which implements their hosts' interfaces, and hear what happened to
// the sheet on the notifier.
#pragma once

#include "counting/window/CountingWindowHost.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetState.h"
#include "diagram/window/DiagramHost.h"
#include "dialogs/DialogHost.h"

#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class QWidget;

namespace bf {

class Platform;
class CountingWindow;
class PictureWindow;
class RecognitionWindow;
class NextSampleWindow;
class FirstSampleWindow;
class FindWindow;
class SummaryWindow;
class NoteWindow;
class DiagnosticWindow;
class AboutWindow;
class KeySettingsWindow;
class SubtotalWindow;
class ParameterNameWindow;
class DiagramWindow;

class Program : public CountingWindowHost, public DialogHost, public DiagramHost {
public:
    explicit Program(Platform& platform);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    SheetState st;
    // What happened to the sheet, told to every window that shows it. Made before the windows
    // and gone after them.
    SheetNotifier sheetEvents;
    Platform& platform;

    // Runs the counting window's start-up and shows it, unless start-up handed the keyboard
    // over to the recognition window first. The Shift pages' boxes are made during start-up,
    // or, with AfterFirstPaint, once the counting window has been painted (and before the
    // program handles a key, a click or a timer): the first page shows sooner.
    enum class ShiftPages { DuringStart, AfterFirstPaint };
    void Start(ShiftPages shiftPages = ShiftPages::DuringStart);

    // The counting window lives as long as the program.
    CountingWindow& Counting() { return *counting_; }

    // Other windows are created hidden on first use; "unloading" one closes it and deletes it
    // later, so a window may unload itself from its own handler.
    PictureWindow& Picture();
    RecognitionWindow& Recognition();
    PictureWindow* PictureIfLoaded() const;
    RecognitionWindow* RecognitionIfLoaded() const;
    // The next-sample window, created (and loaded) on first use; NextSampleIfLoaded never creates
    // it.
    NextSampleWindow& NextSample();
    NextSampleWindow* NextSampleIfLoaded() const;
    FirstSampleWindow* FirstSampleIfLoaded() const;
    // The find, summary, note, diagnostic and about windows while they are open.
    FindWindow* FindIfLoaded() const;
    SummaryWindow* SummaryIfLoaded() const;
    NoteWindow* NoteIfLoaded() const;
    DiagnosticWindow* DiagnosticIfLoaded() const;
    AboutWindow* AboutIfLoaded(About which) const;
    // The key settings window and the subtotal editor while they are open.
    KeySettingsWindow* KeySettingsIfLoaded() const;
    SubtotalWindow* SubtotalIfLoaded() const;
    // The parameter-name window, created hidden on first use and only hidden after it.
    ParameterNameWindow& ParameterName();
    // The diagram window, created (and set up, hidden) on first use.
    DiagramWindow& Diagram();
    DiagramWindow* DiagramIfLoaded() const;

    // ---- CountingWindowHost -------------------------------------------------------------------
    QString ProgramPath(const QString& relative) const override;
    void EndProgram() override;
    bool Ended() const override { return ended_; }
    void ShowRecognitionAtStartup() override;
    void ShowRecognition() override;
    void ShowNextSample() override;
    void ShowFirstSample() override;
    bool LoadFavorite(const QString& path) override;
    void ShowFavorite() override;
    void ShowKeySettings() override;
    void ShowSubtotal() override;
    void UnloadNextSample() override;
    void ShowParameterName(int k, const QString& name) override;
    void UnloadOtherWindows() override;
    void ShowFind() override;
    void ShowSummary() override;
    void ShowCoffee() override;
    void ShowBeach() override;
    void ShowDiagnose() override;
    void ShowAbout(About which) override;

    // ---- DialogHost ----------------------------------------------------------------------------
    void HoldCountingWindow(bool shown) override;
    void DisableCountingWindow() override;
    void GiveBackCountingWindow(bool focusSink) override;
    void ShowFileTitle() override;
    // First run: after the recognition window's OK the start-up goes on in the next-sample
    // window, with its Rename buttons; the counting window stays hidden until it closes.
    void ContinueFirstRun() override;
    void ArrangeCountingBoxes() override;
    void ShowSubtotalChange(bool enableSave) override;
    void ShowBasisMarks() override;
    void DialogClosed(QWidget* window) override;
    void EnableCountingWindow() override;
    void ShowCountingPage(int tab) override;
    quint32 TaxonColour(int k) const override;
    void PaintTaxon(int k, quint32 colour) override;
    void CountTaxon(int k) override;
    void ShowNote() override;
    void ParameterNameClosed(
        ParameterNameCaller caller, int k, const std::optional<QString>& caption) override;

    // ---- The diagram window (CountingWindowHost) ----------------------------------------------
    void LaunchDiagram(int style) override;
    void HoldDiagram() override;

    // ---- DiagramHost ------------------------------------------------------------------------
    QString BasisCaption(int index) const override;
    void SelectBasis(int index) override;
    void SetCountingWindowEnabled(bool enabled) override;
    void ShowCountingFirstPage() override;
    void CloseDiagram() override;
    void DiagramClosed() override;

private:
    std::unique_ptr<CountingWindow> counting_;
    QPointer<PictureWindow> picture_;
    QPointer<RecognitionWindow> recognition_;
    QPointer<NextSampleWindow> nextSample_;
    QPointer<FirstSampleWindow> firstSample_;
    QPointer<FindWindow> find_;
    QPointer<SummaryWindow> summary_;
    QPointer<NoteWindow> note_;
    QPointer<DiagnosticWindow> diagnostic_;
    std::array<QPointer<AboutWindow>, 4> about_; // by About
    QPointer<KeySettingsWindow> keySettings_;
    QPointer<SubtotalWindow> subtotal_;
    QPointer<ParameterNameWindow> parameterName_;
    QPointer<DiagramWindow> diagram_;
    bool ended_ = false;
    QString favoritePath_; // the picture to decode when its window is first made
};

// Unloads a window: closes it and deletes it once control is back in the event loop.
void UnloadWindow(QWidget* window);

} // namespace bf
