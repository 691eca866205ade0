// The counting window's sample switching and next sample: the sample selector, the "Go" button,
// the serial label's effect, "Next sample" (button and menu item), and samples added or moved
// elsewhere as the notifier tells them.
#pragma once

#include "datasheet/SheetNotifier.h"

namespace bf {

class CountingWindow;

// Where "Next sample" was asked for: the button keeps the diagram window disabled while the
// next-sample window is up, the menu item leaves it enabled.
enum class NextSampleFrom { Menu, Button };

// It drives the window's sampleSelector, goButton, nextSampleButton and nextSampleAction, and
// hears on the notifier the samples added and moved elsewhere.
class SampleSwitcher : public SheetListener {
public:
    explicit SampleSwitcher(CountingWindow& window);

    // connects sampleSelector, goButton, nextSampleButton and nextSampleAction
    void Wire();
    void sampleChosen(int index); // a sample chosen from the list, by its position
    void onGoClicked(); // "Go": the newest sample (highest serial number)
    void serialChanged(); // a second sample enables the diagram styles
    void ShowSwitchedSample(); // the switch proper: boxes, totals, history, serial
    void FillSampleList(); // sampleSelector lists samples 1..NumSamples, shows CurSample
    // The "Next sample" button and File > "Next sample": the edit taken as made, the baseline,
    // the next-sample window (NextFile).
    void nextSampleAsked(NextSampleFrom from);
    // Opens the next-sample window, or refuses at 250 samples with every window left enabled.
    void NextFile();

    // A sample was added or named (next-sample and first-sample windows): name box, history
    // display, sample list and every box of the new sample.
    void SampleAdded(const AddSampleOutcome& added) override;
    // A sample was dragged in the diagram: the sample list refilled and, when it moved, Save
    // offered; the selector shows CurSample.
    void SampleMoved(bool moved) override;

private:
    CountingWindow& w;
};

} // namespace bf
