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
struct SheetState;

// Shown by opening a template, with the counting window disabled. OK, and equally the close
// box, name the sample with the boxes as they stand and give the counting window back.
class frmSiteName : public QWidget {
    Q_OBJECT
public:
    frmSiteName(SheetState& state, Platform& platform, DialogHost& host);

    QGroupBox* Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit* Text1 = nullptr; // name of the first sample
    QPlainTextEdit* Text2 = nullptr; // note
    std::array<QLabel*, 7> Label3 {}; // [1..6] parameter names, without ":"
    std::array<QLineEdit*, 7> Text3 {}; // [1..6] parameter values
    QPushButton* Command1 = nullptr; // "OK"
    QPushButton* Command3 = nullptr; // "Cancel", never shown

    void Form_Load();
    // Shows the sheet's parameter names (ParName, one trailing ":" taken off).
    void ShowParameterNames();
    void Text1_Change();
    void Text3_GotFocus(int k);
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void NameSample();
    SheetState& st;
    Platform& platform;
    DialogHost& host;
    bool named_ = false;
};

} // namespace bf
