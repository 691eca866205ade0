// The keyboard recognition window: learns the key codes of twelve keys of the typing keyboard
// and stores them as field 1 of records 51 to 62 of the key settings file.
#pragma once

#include "dialogs/DialogWindow.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bf {

class DialogHost;
class Platform;
struct SheetState;

class RecognitionWindow : public DialogWindow {
    Q_OBJECT
public:
    RecognitionWindow(SheetState& state, Platform& platform, DialogHost& host);

    QLabel *welcomeLabel = nullptr, *introLine1 = nullptr, *introLine2 = nullptr,
           *instructionLine1 = nullptr;
    QLabel *instructionLine2 = nullptr, *instructionLine3 = nullptr, *instructionLine2End = nullptr,
           *keyboardImage = nullptr;
    std::array<QLabel*, 2> keyCodeCaptions {};
    std::array<QLabel*, 12> keyCaptions {}; // key captions, record 51 + i
    std::array<QLineEdit*, 12> keyCodeBoxes {}; // captured key codes, record 51 + i
    QPushButton* okButton = nullptr; // "OK"

    // True when every record 51..62 held a known code when the window was loaded.
    bool KeysRecognized = false;

    void onLoad();
    void keyCodeBoxFocused(int i);
    void keyCodeBoxKeyPressed(int i, int keyCode, const QString& typed);
    void onOkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    bool BoxesValid();
    void FillUnreadRecords();
    SheetState& st;
    Platform& platform;
};

} // namespace bf
