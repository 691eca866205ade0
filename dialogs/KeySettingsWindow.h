// The key settings window: binds keys to the 45 counter keys, the two page modifiers, Undo and
// Save by pressing them, and arranges the key place map of the counting pad.
#pragma once

#include "dialogs/DialogWindow.h"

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

class KeySettingsWindow : public DialogWindow {
    Q_OBJECT
public:
    KeySettingsWindow(SheetState& state, Platform& platform, DialogHost& host);

    QTabWidget* pageTabs = nullptr; // "Key definition", "Key code", "Key number"
    QGroupBox *definitionFrame = nullptr, *codeFrame = nullptr, *numberFrame = nullptr,
              *functionalKeysFrame = nullptr;
    std::array<QLineEdit*, kMapBoxes> labelBoxes {}; // labels
    std::array<QLineEdit*, kMapBoxes> codeBoxes {}; // key codes (shown, never typed)
    std::array<QLineEdit*, kMapBoxes> placeBoxes {}; // key place map
    // "Shift-1", "Shift-2", "Undo", "Save", F1 preset
    std::array<QLineEdit*, 5> functionalKeyBoxes {};
    std::array<QLabel*, 5> functionalKeyLabels {};
    QLabel* functionalKeysNote = nullptr;
    QPushButton* cancelButton = nullptr; // "Cancel"
    QPushButton* clearAllButton = nullptr; // "All clear"
    QPushButton* noticeButton = nullptr; // "Notice"
    QPushButton* okButton = nullptr; // "OK"
    QPushButton* defaultButton = nullptr; // "Default"
    std::array<QRadioButton*, 2> handOptions {}; // "Left handed", "Right handed"
    QProgressBar* progressBar = nullptr;

    // Records 0..50 of KeyRow as the window was created; Cancel puts them back.
    Table2<QString, 3, 51> KeyRowBackup {};

    void onLoad();
    void ArrangePages();
    // Counter-key label boxes (r = 1..45).
    void labelBoxFocused(int r);
    void labelBoxKeyPressed(int r, int keyCode, const QString& typed);
    void labelBoxKeyReleased(int r, int keyCode);
    void labelBoxLeft(int r);
    // Place boxes (p = 1..45).
    void placeBoxFocused(int p);
    void placeBoxLeft(int p);
    // Functional boxes (i = 0..3) and the F1 preset (i = 4).
    void functionalKeyBoxFocused(int i);
    void functionalKeyBoxKeyPressed(int i, int keyCode, const QString& typed);
    void functionalKeyBoxKeyReleased(int i, int keyCode);
    void functionalKeyBoxLeft(int i);
    void onCancelClicked(); // Cancel
    void onClearAllClicked(); // All clear
    void onOkClicked(); // OK
    void onDefaultClicked(); // Default
    void handChosen(int Index); // 0 left handed, 1 right handed
    void pageChosen(int page);

    // What the boxes hold now.
    KeyBoxes Boxes() const;
    // The character code of the latest character typed into the box being bound, -1 when none.
    int LastTypedCode() const { return capture_ ? capture_->lastTyped() : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Closing() override;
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
