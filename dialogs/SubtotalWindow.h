// The subtotal editor: which taxa belong to "Subtotal-1" and "Subtotal-2", and the groups'
// names. One tick box per taxon stands where the taxon's key sits on the counting pad.
#pragma once

#include "dialogs/DialogWindow.h"

#include "datasheet/SheetState.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bf {

class DialogHost;
class Platform;

class SubtotalWindow : public DialogWindow {
    Q_OBJECT
public:
    SubtotalWindow(SheetState& state, Platform& platform, DialogHost& host);

    std::array<QRadioButton*, 3> subtotalOptions {}; // [1] "Subtotal-1", [2] "Subtotal-2"
    std::array<QLineEdit*, 3> groupNameBoxes {}; // [1], [2] the groups' names
    QPushButton* clearButton = nullptr; // "Clear"
    QPushButton* selectAllButton = nullptr; // "Select all"
    QPushButton* cancelButton = nullptr; // "Cancel"
    QPushButton* okButton = nullptr; // "OK"
    std::array<QGroupBox*, 3> pageFrames {}; // page frames: [0] "Neutral" .. [2] "Shift 1 and 2"
    std::array<QCheckBox*, kTaxa + 1> memberChecks {}; // [1..135] one per key index

    // The window itself sets tick boxes or name boxes: tick events change nothing.
    bool Updating = false;
    // Fields 2 and 3 of KeyTable as the window was loaded; Cancel puts them back.
    std::array<std::array<QString, kTaxa + 1>, 2> SavedMembership {};

    void onLoad();
    // Each taxon's tick box to its counter key's place on the frame of its page.
    void PlaceTickBoxes();
    void memberToggled(int k);
    void MarkAllMembers(int Index); // 1 "Select all", 0 "Clear"
    void subtotalChosen(int Index);
    void groupNameEdited(int Index);
    void onOkClicked(); // OK
    void onCancelClicked(); // Cancel
    int Group() const; // 1 or 2: the group being edited

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void ShowTicks(); // the tick boxes from the selected group's memberships
    void ShowTickCaptions(const std::array<QString, kTaxa + 1>& captions);

    SheetState& st;
    Platform& platform;
};

} // namespace bf
