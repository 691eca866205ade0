// The keyboard recognition window: learns the key codes of twelve keys of the typing keyboard
// and stores them as field 1 of records 51 to 62 of the key settings file.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bf {

class DialogHost;
class Platform;
struct SheetState;

class frmInitial : public QWidget {
    Q_OBJECT
public:
    frmInitial(SheetState& state, Platform& platform, DialogHost& host);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label5 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Image1 = nullptr;
    std::array<QLabel*, 2> Label9 {};
    std::array<QLabel*, 12> Label4 {}; // key captions, record 51 + i
    std::array<QLineEdit*, 12> Text1 {}; // captured key codes, record 51 + i
    QPushButton* Command1 = nullptr; // "OK"

    // 1 when every record 51..62 held a known code when the window was loaded, else 0.
    float KeysRecognized = 0;

    void Form_Load();
    void Text1_GotFocus(int i);
    void Text1_KeyDown(int i, int keyCode, const QString& typed);
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    bool BoxesValid();
    void FillUnreadRecords();
    SheetState& st;
    Platform& platform;
    DialogHost& host;
};

} // namespace bf
