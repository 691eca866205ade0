// The parameter-name window: renames one of the six parameters for the window that opened it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace bf {

class DialogHost;
class Platform;
struct SheetState;

// Modeless, hidden between uses (never unloaded). The opener disables itself and calls Open;
// OK, Cancel and the close box hide this window and hand the opener back through the program.
class ParameterNameWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kFromMain = QStringLiteral("frmMain");
    static inline const QString kFromNext = QStringLiteral("frmNext");

    ParameterNameWindow(SheetState& state, Platform& platform, DialogHost& host);

    QLabel* oldNameCaption = nullptr; // "Old name:"
    QLabel* oldNameLabel = nullptr; // the old name
    QLabel* newNameCaption = nullptr; // "New name: "
    QLineEdit* newNameBox = nullptr; // the new name, at first the old one
    QPushButton* okButton = nullptr; // "OK"
    QPushButton* cancelButton = nullptr; // "Cancel"
    QLabel* callerTag = nullptr; // caller tag, hidden: kFromMain or kFromNext
    QSlider* parameterNumber = nullptr; // hidden: the parameter number 1..6

    // Shows the window for parameter k of `caller`, with its present name (no trailing ":").
    void Open(const QString& caller, int k, const QString& name);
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
};

} // namespace bf
