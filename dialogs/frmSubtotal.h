// The subtotal editor: which taxa belong to "Subtotal-1" and "Subtotal-2", and the groups'
// names. One tick box per taxon stands where the taxon's key sits on the counting pad.
#pragma once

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

class frmSubtotal : public QWidget {
    Q_OBJECT
public:
    frmSubtotal(SheetState& state, Platform& platform, DialogHost& host);

    std::array<QRadioButton*, 3> Option1 {}; // [1] "Subtotal-1", [2] "Subtotal-2"
    std::array<QLineEdit*, 3> Text1 {}; // [1], [2] the groups' names
    std::array<QPushButton*, 2> Command2 {}; // [0] "Clear", [1] "Select all"
    QPushButton* Command3 = nullptr; // "Cancel"
    QPushButton* Command1 = nullptr; // "OK"
    std::array<QGroupBox*, 3> Frame1 {}; // page frames: [0] "Neutral" .. [2] "Shift 1 and 2"
    std::array<QCheckBox*, kTaxa + 1> Check1 {}; // [1..135] one per key index

    // The window itself sets tick boxes or name boxes: tick events change nothing.
    bool Updating = false;
    // Fields 2 and 3 of KeyTable as the window was loaded; Cancel puts them back.
    std::array<std::array<QString, kTaxa + 1>, 2> SavedMembership {};

    void Form_Load();
    // Each taxon's tick box to its counter key's place on the frame of its page.
    void PlaceTickBoxes();
    void Check1_Click(int k);
    void Command2_Click(int Index); // 1 "Select all", 0 "Clear"
    void Option1_Click(int Index);
    void Text1_Change(int Index);
    void Command1_Click(); // OK
    void Command3_Click(); // Cancel
    int Group() const; // 1 or 2: the group being edited

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void ShowTicks(); // the tick boxes from the selected group's memberships

    SheetState& st;
    Platform& platform;
    DialogHost& host;
};

} // namespace bf
