// The key settings window's boxes as plain texts: loading them from KeyRow, the duplicate
// checks of its OK, and committing them to KeyRow and the key codes derived from it.
#pragma once

#include "datasheet/SheetState.h"

#include <QString>
#include <array>

namespace bf {

constexpr int kMapBoxes = 52; // boxes 0..51 of each map page

// labelBoxes, codeBoxes and placeBoxes of the three map pages (index 0: the header record; 1..45
// counter keys and places; 46..50 the functional records; 51 the second "Shift-2" place) and the
// functional-key names functionalKeyBoxes[0..3] ("Shift-1", "Shift-2", "Undo", "Save") with the F1
// preset box functionalKeyBoxes[4].
struct KeyBoxes {
    std::array<QString, kMapBoxes> label {};
    std::array<QString, kMapBoxes> code {};
    std::array<QString, kMapBoxes> place {};
    std::array<QString, 5> func {};
};

// The boxes as the window shows them when it is created from KeyRow.
KeyBoxes KeyBoxesFromSettings(const SheetState& st);

// The three pages of the window, in tab order.
enum class KeyPage { Definition = 0, Code = 1, Number = 2 };

// A refused OK: its message (titled "Error"), the page to show and the two boxes to mark red.
struct KeyBoxFailure {
    enum class Boxes { None, Label, Code, Place, Functional };
    Boxes boxes = Boxes::None;
    QString message;
    KeyPage page = KeyPage::Definition;
    int first = 0, second = 0; // box indexes; second is 0 when one box is at fault
    explicit operator bool() const { return boxes != Boxes::None; }
    bool operator==(const KeyBoxFailure&) const = default;
};

inline const QString kSameKeyCode
    = QStringLiteral("Same key code is being used for more than one taxon.");
inline const QString kSamePlace
    = QStringLiteral("Same Quillpad key is being used for more than one place.");
inline const QString kSameFunctional
    = QStringLiteral("Same functional key is being used for more than one place.");
inline const QString kPlaceOutOfRange
    = QStringLiteral("Counte key index must be between 1 and 45.");

// The checks of OK, the first failure met ends them:
// 1. for i = 1..45 and j = 1..i-1: the same label, else the same code (both: key code failure
//    on the labels), else the same place number (place failure);
// 2. two functional keys with the same name;
// 3. one key code bound twice among records 1..50 where a functional record takes part (the
//    second "Shift-1" place repeating "Shift-1" aside): both code boxes;
// 4. a place that does not show a counter key number 1..45.
// Labels and codes compare as texts (two empty boxes are the same); places by number.
KeyBoxFailure CheckKeyBoxes(const KeyBoxes& boxes);

// A valid OK: fields 0..2 of records 1..45, field 0 of records 46..50 from the functional names
// (record 48 takes the "Shift-1" name), fields 1 and 2 of records 46..50; Shift1Key, Shift2Key
// and UndoKey from their code boxes; and the settings become usable (KeySettingOK).
void CommitKeyBoxes(SheetState& st, const KeyBoxes& boxes);

} // namespace bf
