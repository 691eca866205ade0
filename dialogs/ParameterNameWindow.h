// The parameter-name window: renames one of the six parameters for the window that opened it.
#pragma once

#include "dialogs/DialogHost.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bf {

class Platform;
struct SheetState;

// Modeless, hidden between uses (never unloaded). The opener disables itself and calls Open;
// OK, Cancel and the close box hide this window and hand the opener back through the program.
class ParameterNameWindow : public QWidget {
    Q_OBJECT
public:
    ParameterNameWindow(SheetState& state, Platform& platform, DialogHost& host);

    QLabel* oldNameCaption = nullptr; // "Old name:"
    QLabel* oldNameLabel = nullptr; // the old name
    QLabel* newNameCaption = nullptr; // "New name: "
    QLineEdit* newNameBox = nullptr; // the new name, at first the old one
    QPushButton* okButton = nullptr; // "OK"
    QPushButton* cancelButton = nullptr; // "Cancel"

    // Shows the window for parameter k of `caller`, with its present name (no trailing ":").
    void Open(ParameterNameCaller caller, int k, const QString& name);
    // The window that opened this one and the parameter (1..6) being renamed, as Open set them.
    ParameterNameCaller Caller() const { return caller_; }
    int Parameter() const { return parameter_; }
    void onOkClicked(); // OK
    void onCancelClicked(); // Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Finish(bool renamed);
    SheetState& st;
    Platform& platform;
    DialogHost& host;
    ParameterNameCaller caller_ = ParameterNameCaller::CountingWindow;
    int parameter_ = 1;
};

} // namespace bf
