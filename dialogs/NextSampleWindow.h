// The next-sample window: name, note and six parameter values of the sample to add.
#pragma once

#include "dialogs/SampleWindow.h"

#include <array>
#include <functional>

namespace bf {

// Modeless; while it is up the counting window is disabled, and OK, Cancel and the close box
// give it back enabled and shown. Closing deletes the window (the program makes a fresh one).
class NextSampleWindow : public SampleWindow {
    Q_OBJECT
public:
    NextSampleWindow(
        SheetState& state, Platform& platform, SheetNotifier& sheetEvents, DialogHost& host);

    std::array<QPushButton*, 7> renameButtons {}; // [1..6] "Rename", shown on the first run only

    // Opens the parameter-name window for parameter k with its present name (no ":"); that
    // window answers through SetParameterName. Left empty, Rename only re-enables this window.
    std::function<void(int k, const QString& oldName)> OpenParameterName;

    void onLoad();
    void onActivated();
    // The layout of "Next sample": no Rename buttons.
    void PrepareNextSampleLayout();
    // Adds the sample from the boxes; false when the name was refused (the window stays).
    bool AddSample();
    void onOkClicked();
    void onCancelClicked();
    void onRenameClicked(int k);
    void noteBoxDoubleClicked() { onOkClicked(); }
    // The parameter-name window's answer: new caption of parameterNameLabels[k]; this window is
    // given back.
    void SetParameterName(int k, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Closing() override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void FitParameterNames();
};

} // namespace bf
