// Count entries and taxon moves on the sheet tables.
#include "counting/TaxonEdits.h"

#include <cstdlib>

namespace bf {

std::optional<int32_t> ParseCountEntry(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    // The text must be the number's own decimal text: this refuses blanks, leading zeros, "+"
    // and "-0" that the conversion would take.
    if (QString::number(value) != text)
        return std::nullopt;
    return int32_t(value);
}

bool PlaceIsFree(const SheetState& st, int k)
{
    if (k < 1 || k > kTaxa)
        return false;
    for (int s = 0; s <= st.NumSamples; ++s) {
        if (st.Counts[s][k] != 0)
            return false;
    }
    return true;
}

// The strokes of the moved taxon are taken back at its new place. Strokes left over from the
// target place (counted and amended back to nothing) are dropped: they must never take back a
// count of the taxon that now sits there.
static void FollowInUndoStack(SheetState& st, int source, int target)
{
    int kept = 0;
    for (int i = 0; i < kUndoDepth; ++i) {
        const int16_t sample = st.UndoStack[0][i];
        const int16_t entry = st.UndoStack[1][i];
        if (entry != 0 && std::abs(entry) == target)
            continue;
        st.UndoStack[0][kept] = sample;
        st.UndoStack[1][kept]
            = std::abs(entry) == source ? int16_t(entry > 0 ? target : -target) : entry;
        ++kept;
    }
    for (int i = kept; i < kUndoDepth; ++i)
        st.UndoStack[0][i] = st.UndoStack[1][i] = 0;
}

bool MoveTaxon(SheetState& st, int source, int target)
{
    if (source < 1 || source > kTaxa || target == source || !PlaceIsFree(st, target))
        return false;
    for (int s = 0; s <= st.NumSamples; ++s) {
        st.Counts[s][target] = st.Counts[s][source];
        st.Counts[s][source] = 0;
    }
    for (int f : { kSubtotal1Field, kSubtotal2Field }) {
        st.KeyTable[f][target] = st.KeyTable[f][source];
        st.KeyTable[f][source] = QStringLiteral("0");
    }
    st.KeyTable[kNameField][target] = st.KeyTable[kNameField][source];
    st.KeyTable[kNameField][source] = QStringLiteral("---");
    FollowInUndoStack(st, source, target);
    return true;
}

} // namespace bf
