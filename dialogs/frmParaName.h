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
class frmParaName : public QWidget {
    Q_OBJECT
public:
    static inline const QString kFromMain = QStringLiteral("frmMain");
    static inline const QString kFromNext = QStringLiteral("frmNext");

    frmParaName(SheetState& state, Platform& platform, DialogHost& host);

    QLabel* Label1 = nullptr; // "Old name:"
    QLabel* Label2 = nullptr; // the old name
    QLabel* Label3 = nullptr; // "New name: "
    QLineEdit* Text1 = nullptr; // the new name, at first the old one
    QPushButton* Command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "Cancel"
    QLabel* Label4 = nullptr; // caller tag, hidden: kFromMain or kFromNext
    QSlider* Slider1 = nullptr; // hidden: the parameter number 1..6

    // Shows the window for parameter k of `caller`, with its present name (no trailing ":").
    void Open(const QString& caller, int k, const QString& name);
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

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
