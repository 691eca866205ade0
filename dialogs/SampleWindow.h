// The next-sample and first-sample windows' common form: the sample's name, its note and six
// parameter rows whose value boxes show "---" while empty, OK and Cancel below.
#pragma once

#include "dialogs/DialogWindow.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bf {

class Platform;
class SheetNotifier;
struct NewSampleEntry;
struct SheetState;

class SampleWindow : public DialogWindow {
    Q_OBJECT
public:
    QGroupBox* formFrame = nullptr;
    QLabel *sampleNameLabel = nullptr, *noteLabel = nullptr;
    QLineEdit* sampleNameBox = nullptr; // name of the sample
    QPlainTextEdit* noteBox = nullptr; // note
    std::array<QLabel*, 7> parameterNameLabels {}; // [1..6] parameter names
    std::array<QLineEdit*, 7> parameterBoxes {}; // [1..6] parameter values
    QPushButton* okButton = nullptr; // "OK"
    QPushButton* cancelButton = nullptr; // "Cancel"

    void parameterBoxFocused(int k);

protected:
    SampleWindow(SheetState& state, Platform& platform, SheetNotifier& sheetEvents,
        DialogHost& host, HandBack handBack);

    // The form's controls in formFrame at their designed places (twips), the sample name box
    // captioned `nameCaption`. The window makes OK and Cancel below it.
    void BuildForm(const QString& nameCaption);
    // The sample as the boxes give it.
    NewSampleEntry Entry() const;
    // Places the form for parameter names standing from `namesLeft` (twips) in a window
    // `designed` pixels wide: the names' column widens for the widest name, as far as the screen
    // allows, and the window with it. Returns by how many pixels.
    int PlaceForm(int namesLeft, int designed);
    bool eventFilter(QObject* watched, QEvent* event) override;

    SheetState& st;
    Platform& platform;
    SheetNotifier& sheetEvents; // the sample the window adds is announced here
};

// A parameter name stands right-aligned before its value box, in its label from the left edge
// (twips) to where the value boxes start; the first run's Rename buttons move the left edge right.
constexpr int kParameterNamesLeft = 240;

// A control placed in `frame` at its designed place (twips).
void PlaceInFrame(QGroupBox* frame, QWidget* control, int left, int top, int width, int height);

} // namespace bf
