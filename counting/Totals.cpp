// Totals of the shown sample and what follows from a changed total.
#include "counting/Totals.h"

#include "datasheet/History.h"
#include "datasheet/Numbers.h"

namespace bf {

bool IsSubtotalMember(const SheetState& st, int group, int k)
{
    bool ok = false;
    const double v = st.KeyTable[1 + group][k].trimmed().toDouble(&ok);
    return ok && v == 1.0;
}

bool IsBasisMarked(const SheetState& st, int k)
{
    return (st.AlarmBasis == 1 || st.AlarmBasis == 2) && IsSubtotalMember(st, st.AlarmBasis, k);
}

static bool IsBlankName(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("-") || name == QLatin1String("--")
        || name == QLatin1String(" ") || name == QLatin1String("  ");
}

bool UpdateTotals(SheetState& st, int sample)
{
    int64_t all = 0, sub1 = 0, sub2 = 0;
    const auto& counts = st.Counts[sample];
    for (int j = 1; j <= kTaxa; ++j) {
        const int64_t v = counts[j];
        if (IsSubtotalMember(st, 1, j))
            sub1 += v;
        if (IsSubtotalMember(st, 2, j))
            sub2 += v;
        all += v;
        st.View.Bold[j] = v != 0;
        if (IsBlankName(st.KeyTable[kNameField][j]))
            st.KeyTable[kNameField][j] = kEmptyCell;
    }
    st.KeyTable[kSubtotal1Field][0] = Str(sub1);
    st.KeyTable[kSubtotal2Field][0] = Str(sub2);
    st.GrandTotal = all;
    const std::array<int64_t, 3> totals { all, sub1, sub2 };
    const bool changed = totals != st.View.Total;
    st.View.Total = totals;
    return changed;
}

void Text3_Change(SheetState& st, CountingHost& host, CountingServices& services, TotalsCause cause)
{
    const int64_t total = st.View.Total[0];
    if (total != 0) {
        st.View.NextButtonEnabled = true;
        st.View.NextMenuEnabled = true;
    }
    host.redrawSaturation();
    if (total == 1 && cause == TotalsCause::Counted) {
        st.Dates[st.CurSample][2] = DateStamp(services.now());
        host.countStartStamped();
    }
}

void RecountTotals(
    SheetState& st, CountingHost& host, CountingServices& services, TotalsCause cause)
{
    if (UpdateTotals(st, st.CurSample))
        Text3_Change(st, host, services, cause);
}

} // namespace bf
