// The first-sample window: names sample 1 of a template opened as a data sheet.
#pragma once

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bf {

class DialogHost;
class Platform;
class SheetNotifier;
struct SheetState;

// Shown by opening a template, with the counting window disabled. OK, and equally the close
// box, name the sample with the boxes as they stand and give the counting window back.
class FirstSampleWindow : public QWidget {
    Q_OBJECT
public:
    FirstSampleWindow(
        SheetState& state, Platform& platform, SheetNotifier& sheetEvents, DialogHost& host);

    QGroupBox* formFrame = nullptr;
    QLabel *sampleNameLabel = nullptr, *noteLabel = nullptr;
    QLineEdit* sampleNameBox = nullptr; // name of the first sample
    QPlainTextEdit* noteBox = nullptr; // note
    std::array<QLabel*, 7> parameterNameLabels {}; // [1..6] parameter names, without ":"
    std::array<QLineEdit*, 7> parameterBoxes {}; // [1..6] parameter values
    QPushButton* okButton = nullptr; // "OK"
    QPushButton* cancelButton = nullptr; // "Cancel", never shown

    void onLoad();
    // Shows the sheet's parameter names (ParName, one trailing ":" taken off).
    void ShowParameterNames();
    void sampleNameEdited();
    void parameterBoxFocused(int k);
    void onOkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void NameSample();
    void FitParameterNames();
    SheetState& st;
    Platform& platform;
    SheetNotifier& sheetEvents; // the sample it adds is announced here
    DialogHost& host;
    bool named_ = false;
};

} // namespace bf
