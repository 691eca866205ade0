// The key settings window's boxes as plain texts: loading, the checks of OK, committing.
#include "datasheet/KeyBoxes.h"

#include "datasheet/KeySettings.h"
#include "datasheet/Numbers.h"

#include <cmath>
#include <limits>

namespace bf {

KeyBoxes KeyBoxesFromSettings(const SheetState& st)
{
    KeyBoxes b;
    // Labels are copied only for the counter keys; the functional records 46..51 get fixed labels
    // below.
    for (int r = 0; r <= kSaveRecord; ++r) {
        if (r <= kPageKeys)
            b.label[r] = st.KeyRow[kKeyLabelField][r];
        b.code[r] = st.KeyRow[kKeyCodeField][r];
        b.place[r] = st.KeyRow[kKeyPlaceField][r];
    }
    // Record 48 is a second Shift-1 and record 51 a second Shift-2; 51 copies 47's code and has no
    // place.
    b.label[46] = b.label[48] = QStringLiteral("Shift-1");
    b.label[47] = b.label[51] = QStringLiteral("Shift-2");
    b.label[49] = QStringLiteral("Undo");
    b.label[50] = QStringLiteral("Save");
    b.code[51] = b.code[47];
    b.place[51] = QStringLiteral("n/a");
    // func[0..3] hold the names of Shift-1, Shift-2, Undo and Save, taken from their label field.
    const int named[4] = { kShift1Record, kShift2Record, kUndoRecord, kSaveRecord };
    for (int i = 0; i < 4; ++i)
        b.func[i] = st.KeyRow[kKeyLabelField][named[i]];
    return b;
}

namespace {

    // Two place boxes show the same counter key: equal numbers, or equal texts that are no
    // number at all.
    bool SamePlace(const QString& a, const QString& b)
    {
        bool okA = false, okB = false;
        // "3" and "3.0" both read as 3 and clash; "a" and "a" clash; "3" and "a" never clash.
        const double va = CellNumber(a, &okA), vb = CellNumber(b, &okB);
        if (okA && okB)
            return va == vb;
        return !okA && !okB && a == b;
    }

    KeyBoxFailure Failure(
        KeyBoxFailure::Boxes boxes, const QString& message, KeyPage page, int first, int second)
    {
        return KeyBoxFailure { boxes, message, page, first, second };
    }

    KeyBoxFailure CheckCounterKeys(const KeyBoxes& b)
    {
        using B = KeyBoxFailure::Boxes;
        // Each pair is checked once, with j below i; the first clash returned reports the later
        // key first, then the earlier one.
        for (int i = 1; i <= kPageKeys; ++i) {
            for (int j = 1; j < i; ++j) {
                if (b.label[i] == b.label[j] || b.code[i] == b.code[j])
                    return Failure(B::Label, kSameKeyCode, KeyPage::Definition, i, j);
                if (SamePlace(b.place[i], b.place[j]))
                    return Failure(B::Place, kSamePlace, KeyPage::Number, i, j);
            }
        }
        return {};
    }

    KeyBoxFailure CheckFunctionalNames(const KeyBoxes& b)
    {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < i; ++j)
                if (b.func[i] == b.func[j])
                    return Failure(
                        KeyBoxFailure::Boxes::Functional, kSameFunctional, KeyPage::Code, i, j);
        return {};
    }

    // The key a code box binds: a whole number other than 0 and 999, else none (-1).
    int BoundCode(const QString& text)
    {
        bool ok = false;
        const double v = CellNumber(text, &ok);
        // Fractions, zero, negatives, 999 and values above 0xFFFF bind no key, so "999" in two
        // boxes never counts as a clash.
        if (!ok || v != std::floor(v) || v <= 0 || v == 999 || v > 0xFFFF)
            return -1;
        return int(v);
    }

    KeyBoxFailure CheckSharedCodes(const KeyBoxes& b)
    {
        for (int i = kShift1Record; i <= kSaveRecord; ++i) {
            const int code = BoundCode(b.code[i]);
            if (code < 0)
                continue;
            // Each functional code is compared with every counter key and with each functional
            // record before it.
            for (int j = 1; j < i; ++j) {
                // Record 48 may carry the same code as the Shift-1 record without a failure.
                const bool secondShift1 = i == 48 && j == kShift1Record;
                if (!secondShift1 && BoundCode(b.code[j]) == code)
                    return Failure(
                        KeyBoxFailure::Boxes::Code, kSameFunctional, KeyPage::Code, i, j);
            }
        }
        return {};
    }

    KeyBoxFailure CheckPlaceNumbers(const KeyBoxes& b)
    {
        // A place that PlaceNumber reads as 0 is reported as out of range on the number page.
        for (int p = 1; p <= kPageKeys; ++p)
            if (PlaceNumber(b.place[p]) == 0)
                return Failure(
                    KeyBoxFailure::Boxes::Place, kPlaceOutOfRange, KeyPage::Number, p, 0);
        return {};
    }

    // The lenient key code of a code box: its leading number to the nearest integer, within
    // the 16-bit range.
    int16_t LenientCode(const QString& text)
    {
        // Unlike BoundCode this takes any leading number and rounds it; a value outside the
        // int16_t range gives 0.
        const double v = std::nearbyint(Val(text));
        if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
            return 0;
        return int16_t(v);
    }

} // namespace

KeyBoxFailure CheckKeyBoxes(const KeyBoxes& boxes)
{
    // The checks run in this order and the first failure found is returned, so a label clash hides
    // a place clash.
    for (auto check :
        { CheckCounterKeys, CheckFunctionalNames, CheckSharedCodes, CheckPlaceNumbers })
        if (KeyBoxFailure f = check(boxes))
            return f;
    return {};
}

void CommitKeyBoxes(SheetState& st, const KeyBoxes& b)
{
    st.Shift1Key = LenientCode(b.code[kShift1Record]);
    st.Shift2Key = LenientCode(b.code[kShift2Record]);
    st.UndoKey = LenientCode(b.code[kUndoRecord]);
    for (int r = 1; r <= kPageKeys; ++r) {
        st.KeyRow[kKeyLabelField][r] = b.label[r];
        st.KeyRow[kKeyCodeField][r] = b.code[r];
        st.KeyRow[kKeyPlaceField][r] = b.place[r];
    }
    // Records 46 and 48 both take func[0], the Shift-1 name; 47 takes func[1], 49 func[2] and 50
    // func[3].
    const int nameOf[5] = { 0, 1, 0, 2, 3 }; // records 46..50
    for (int r = kShift1Record; r <= kSaveRecord; ++r) {
        st.KeyRow[kKeyLabelField][r] = b.func[nameOf[r - kShift1Record]];
        st.KeyRow[kKeyCodeField][r] = b.code[r];
        st.KeyRow[kKeyPlaceField][r] = b.place[r];
    }
    // TakeKeyCodes runs only after KeyRow holds every new label, code and place.
    TakeKeyCodes(st);
    st.KeySettingOK = true;
}

} // namespace bf
