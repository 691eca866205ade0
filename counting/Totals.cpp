// Totals of the shown sample and what follows from a changed total.
#include "counting/Totals.h"

#include "datasheet/History.h"
#include "datasheet/Numbers.h"

namespace bf {

// AlarmBasis values other than 1 and 2 never underline a box, so subtotal membership is only asked
// about for a subtotal basis.
bool IsBasisMarked(const SheetState& st, int k)
{
    return (st.AlarmBasis == 1 || st.AlarmBasis == 2) && IsSubtotalMember(st, st.AlarmBasis, k);
}

// Compared exactly, so "---" itself and spellings such as " - " or "   " (three spaces) are left
// as they are.
static bool IsBlankName(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("-") || name == QLatin1String("--")
        || name == QLatin1String(" ") || name == QLatin1String("  ");
}

bool UpdateTotals(SheetState& st, int sample)
{
    const auto& counts = st.Counts[sample];
    // Index 0 is not a taxon. Every key's bold flag is rewritten here, so a count set back to 0
    // loses its bold.
    for (int j = 1; j <= kTaxa; ++j) {
        st.View.Bold[j] = counts[j] != 0;
        if (IsBlankName(st.KeyTable[kNameField][j]))
            st.KeyTable[kNameField][j] = kEmptyCell;
    }
    const SampleTotals sums = MemberTotalsOf(st, sample);
    st.Subtotal1Sum = sums.sub1;
    st.Subtotal2Sum = sums.sub2;
    st.GrandTotal = sums.all;
    // The order all, subtotal 1, subtotal 2 is the order of the three total boxes, and
    // TotalsChanged reads the all-taxa total from index 0.
    const std::array<int64_t, 3> totals { sums.all, sums.sub1, sums.sub2 };
    // Compared before storing, so a call with unchanged counts returns false and the redraw and
    // stamping are skipped.
    const bool changed = totals != st.View.Total;
    st.View.Total = totals;
    return changed;
}

void TotalsChanged(
    SheetState& st, CountingHost& host, CountingServices& services, TotalsCause cause)
{
    const int64_t total = st.View.Total[0];
    // This only ever enables: a total that falls back to 0 leaves both entries as they were.
    if (total != 0) {
        st.View.NextButtonEnabled = true;
        st.View.NextMenuEnabled = true;
    }
    host.redrawSaturation();
    // Going from 0 to 1 by a stroke is the first count of the sample. An Undo from 2 back to 1 is
    // also Counted, so it stamps again.
    if (total == 1 && cause == TotalsCause::Counted) {
        st.Dates[st.CurSample][2] = DateStamp(services.now());
        host.countStartStamped();
    }
}

void RecountTotals(
    SheetState& st, CountingHost& host, CountingServices& services, TotalsCause cause)
{
    if (UpdateTotals(st, st.CurSample))
        TotalsChanged(st, host, services, cause);
}

} // namespace bf
