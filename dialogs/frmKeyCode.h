// The key settings window: binds keys to the 45 counter keys, the two page modifiers, Undo and
// Save by pressing them, and arranges the key place map of the counting pad.
#pragma once

#include "datasheet/KeyBoxes.h"
#include "datasheet/KeyCapture.h"

#include <QWidget>
#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace bf {

class DialogHost;
class Platform;
struct SheetState;

class frmKeyCode : public QWidget {
    Q_OBJECT
public:
    frmKeyCode(SheetState& state, Platform& platform, DialogHost& host);

    QTabWidget* SSTab1 = nullptr; // "Key definition", "Key code", "Key number"
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    std::array<QLineEdit*, kMapBoxes> Text1 {}; // labels
    std::array<QLineEdit*, kMapBoxes> Text2 {}; // key codes (shown, never typed)
    std::array<QLineEdit*, kMapBoxes> Text3 {}; // key place map
    std::array<QLineEdit*, 5> Text4 {}; // "Shift-1", "Shift-2", "Undo", "Save", F1 preset
    std::array<QLabel*, 5> Label5 {};
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command1 = nullptr; // "Cancel"
    QPushButton* Command2 = nullptr; // "All clear"
    QPushButton* Command3 = nullptr; // "Notice"
    QPushButton* Command4 = nullptr; // "OK"
    QPushButton* Command5 = nullptr; // "Default"
    std::array<QRadioButton*, 2> Option1 {}; // "Left handed", "Right handed"
    QProgressBar* ProgressBar1 = nullptr;

    // Records 0..50 of KeyRow as the window was created; Cancel puts them back.
    Table2<QString, 3, 51> KeyRowBackup {};

    void Form_Load();
    void ArrangePages();
    // Counter-key label boxes (r = 1..45).
    void Text1_GotFocus(int r);
    void Text1_KeyDown(int r, int keyCode, const QString& typed);
    void Text1_KeyUp(int r, int keyCode);
    void Text1_LostFocus(int r);
    // Place boxes (p = 1..45).
    void Text3_GotFocus(int p);
    void Text3_LostFocus(int p);
    // Functional boxes (i = 0..3) and the F1 preset (i = 4).
    void Text4_GotFocus(int i);
    void Text4_KeyDown(int i, int keyCode, const QString& typed);
    void Text4_KeyUp(int i, int keyCode);
    void Text4_LostFocus(int i);
    void Command1_Click(); // Cancel
    void Command2_Click(); // All clear
    void Command4_Click(); // OK
    void Command5_Click(); // Default
    void Option1_Click(int Index); // 0 left handed, 1 right handed
    void SSTab1_Click(int page);

    // What the boxes hold now.
    KeyBoxes Boxes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void BuildMapPage(int page, QGroupBox*& frame, std::array<QLineEdit*, kMapBoxes>& boxes,
        const QString& title);
    void BuildFunctionalKeys();
    void BuildButtons();
    void ShowBoxes(const KeyBoxes& boxes);
    void PlaceMapBoxes();
    void MarkRed(const KeyBoxFailure& failure);
    void Blacken(const std::array<QLineEdit*, kMapBoxes>& boxes);
    void FinishEditing(); // the focused box runs its losing-the-focus step
    void RestoreFromBackup();
    void SetFunctionalCodes(int i, const QString& code);
    bool HandleBoxEvent(QObject* watched, QEvent* event);

    SheetState& st;
    Platform& platform;
    DialogHost& host;
    std::optional<KeyCapture> capture_; // the label or functional box being bound
    int captureBox_ = 0; // 1..45 a label box, 100 + i a functional box
    std::array<QString, kMapBoxes> codesAtFocus_ {}; // code boxes when a functional box got it
    QString SavedText; // place box text when it got the focus
    int editingPlace_ = 0;
    bool handednessChosen_ = false;
    bool leftHanded_ = false;
    bool unloading_ = false; // OK or Cancel closes the window
};

} // namespace bf
