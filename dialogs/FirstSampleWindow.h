// The first-sample window: names sample 1 of a template opened as a data sheet.
#pragma once

#include "dialogs/SampleWindow.h"

namespace bf {

// Shown by opening a template, with the counting window disabled. OK, and equally the close
// box, name the sample with the boxes as they stand and give the counting window back. Its
// parameter names show without their ":".
class FirstSampleWindow : public SampleWindow {
    Q_OBJECT
public:
    FirstSampleWindow(
        SheetState& state, Platform& platform, SheetNotifier& sheetEvents, DialogHost& host);

    void onLoad();
    // Shows the sheet's parameter names (ParName, one trailing ":" taken off).
    void ShowParameterNames();
    void sampleNameEdited();
    void onOkClicked();

protected:
    void Closing() override;

private:
    void BuildControls();
    void NameSample();
    void FitParameterNames();
    bool named_ = false;
};

} // namespace bf
