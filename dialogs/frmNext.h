// The next-sample window: name, note and six parameter values of the sample to add.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bf {

class DialogHost;
class Platform;
struct SheetState;

// Modeless; while it is up the counting window is disabled, and OK, Cancel and the close box
// give it back enabled and shown. Closing deletes the window (the program makes a fresh one).
class frmNext : public QWidget {
    Q_OBJECT
public:
    frmNext(SheetState& state, Platform& platform, DialogHost& host);

    QGroupBox* Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit* Text1 = nullptr; // name of the new sample
    QPlainTextEdit* Text2 = nullptr; // note
    std::array<QPushButton*, 7> Command5 {}; // [1..6] "Rename", shown on the first run only
    std::array<QLabel*, 7> Label3 {}; // [1..6] parameter names (with ":")
    std::array<QLineEdit*, 7> Text3 {}; // [1..6] parameter values
    QPushButton* Command1 = nullptr; // "OK"
    QPushButton* Command3 = nullptr; // "Cancel"
    // The start-up layout that is never shown
    QPushButton *Command2 = nullptr, *Command4 = nullptr;
    QGroupBox* Frame2 = nullptr;

    // Opens the parameter-name window for parameter k with its present name (no ":"); that
    // window answers through SetParameterName. Left empty, Rename only re-enables this window.
    std::function<void(int k, const QString& oldName)> OpenParaName;

    void Form_Load();
    void Form_Activate();
    // The layout of "Next sample": no Rename buttons, no start-up controls.
    void PrepareNextSampleLayout();
    // Adds the sample from the boxes; false when the name was refused (the window stays).
    bool AddSample();
    void Command1_Click();
    void Command3_Click();
    void Command5_Click(int k);
    void Text2_DblClick() { Command1_Click(); }
    void Text3_GotFocus(int k);
    // The parameter-name window's answer: new caption of Label3(k); this window is given back.
    void SetParameterName(int k, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    SheetState& st;
    Platform& platform;
    DialogHost& host;
};

} // namespace bf
