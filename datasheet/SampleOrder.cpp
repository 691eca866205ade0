// Depth order of the samples: the plain-number test of sample names and moving a sample.
#include "SampleOrder.h"

#include "Baseline.h"
#include "Numbers.h"
#include "SheetState.h"

#include <utility>

namespace bf {

// The ending is whatever follows the number text of the name's leading value; for example, a name
// that is that text plus ".00" passes both tests, while one that is that text plus "00000" passes
// only SheetWide.
bool IsPlainNumber(const QString& name, NumberTest variant)
{
    // Endings after the number text; the add-time test accepts those of at most four zeros.
    static const QStringList kSheetWide = { "000000", "00000", "0000", "000", "00", "0", ".000000",
        ".00000", ".0000", ".000", ".00", ".0" };
    static const QStringList kAddTime = { "0000", "000", "00", "0", ".0000", ".000", ".00", ".0" };
    const QString t = NumberText(Val(name));
    if (name == t)
        return true;
    if (!name.startsWith(t))
        return false;
    const QString ending = name.mid(t.size());
    return (variant == NumberTest::SheetWide ? kSheetWide : kAddTime).contains(ending);
}

void CheckSampleNamesNumeric(SheetState& st)
{
    // The flag is cleared first, so renamed samples can lift it; the scan stops at the first name
    // that is not a plain number.
    st.NonNumericName = false;
    for (int s = 1; s <= st.NumSamples; ++s) {
        if (!IsPlainNumber(st.SampleHead[s][kSampleNameField], NumberTest::SheetWide)) {
            st.NonNumericName = true;
            return;
        }
    }
}

// Example with from 5 and to 2: samples at 2, 3 and 4 go to 3, 4 and 5, sample 5 goes to 2, and 1
// and 6 stay where they are.
int PositionAfterMove(int s, int from, int to)
{
    if (s == from)
        return to;
    if (from > to && s >= to && s < from)
        return s + 1;
    if (from < to && s > from && s <= to)
        return s - 1;
    return s;
}

namespace {

    // Takes the entry of sample from out and puts it at position to, shifting those between.
    template <typename Get> void MoveEntry(int from, int to, Get get)
    {
        // This rotates the entries the same way PositionAfterMove renumbers them; when from equals
        // to, the loop does not run and the entry is put back where it was.
        auto held = std::move(get(from));
        const int step = from < to ? 1 : -1;
        for (int s = from; s != to; s += step)
            get(s) = std::move(get(s + step));
        get(to) = std::move(held);
    }

    void MoveTables(SheetState& st, int f, int t)
    {
        // Only fields 1 and 2 of SampleHead move; field 0 stays with its position.
        for (int j = 1; j <= 2; ++j)
            MoveEntry(f, t, [&](int s) -> QString& { return st.SampleHead[s][j]; });
        // Index 0 of each row starts no loop, so it stays in place.
        for (int k = 1; k <= kTaxa; ++k) {
            MoveEntry(f, t, [&](int s) -> int32_t& { return st.Counts[s][k]; });
            MoveEntry(f, t, [&](int s) -> float& { return st.Pct[s][k]; });
            MoveEntry(f, t, [&](int s) -> int32_t& { return st.CountsAtOpen[s][k]; });
        }
        for (int k = 1; k <= kParams; ++k) {
            MoveEntry(f, t, [&](int s) -> QString& { return st.ParVal[s][k]; });
            MoveEntry(f, t, [&](int s) -> QString& { return st.ParCopy[s][k]; });
        }
        MoveEntry(f, t, [&](int s) -> QString& { return st.Note[s]; });
        MoveEntry(f, t, [&](int s) -> std::array<QString, 4>& { return st.Dates[s]; });
    }

} // namespace

bool MoveSample(SheetState& st)
{
    const int f = st.DragFrom, t = st.DragTo;
    if (f == t || f < 1 || t < 1 || f > st.NumSamples || t > st.NumSamples)
        return false;
    // The baseline is sized before rotating, so every sample has a baseline row to move with it.
    SizeBaseline(st);
    MoveTables(st, f, t);
    st.CurSample = int16_t(PositionAfterMove(st.CurSample, f, t));
    // Only UndoStack[0] holds sample numbers, so only its entries are renumbered.
    for (auto& sample : st.UndoStack[0])
        sample = int16_t(PositionAfterMove(sample, f, t));
    return true;
}

} // namespace bf
