// The basis of every total and percentage: subtotal membership, basis weights, sample sums.
#include "Basis.h"

#include "Numbers.h"

#include <algorithm>
#include <cmath>

namespace bf {

QString TotalCaption(const SheetState& st, int basis)
{
    // BasisAll and any unknown value both get the "All total:" caption.
    if (basis != BasisSub1 && basis != BasisSub2)
        return kAllTotalCaption;
    // Basis 1 reads header row 2 and basis 2 reads row 3, taking the name from column 2.
    return st.Header[basis + 1][2] + QLatin1Char(':');
}

bool IsSubtotalMember(const SheetState& st, int group, int k)
{
    bool ok = false;
    const double v = CellNumber(st.KeyTable[SubtotalField(group)][k], &ok); // all 270, every stroke
    // A flag of "2" is not membership, although SubtotalWeight gives it the weight 2.
    return ok && v == 1.0;
}

int SubtotalWeight(const SheetState& st, int group, int k)
{
    // Truncation goes toward zero: 2.7 gives 2 and -1.5 gives -1.
    const double v = std::trunc(Val(st.KeyTable[SubtotalField(group)][k]));
    // The weight is held to -32768..32767, so 135 products of a 32-bit count and a 16-bit weight
    // always fit in 64 bits.
    return int(std::clamp(v, double(INT16_MIN), double(INT16_MAX)));
}

BasisWeights BasisWeightsOf(const SheetState& st, int basis)
{
    BasisWeights w {};
    // w is value-initialized, so index 0 stays 0.
    for (int k = 1; k <= kTaxa; ++k)
        w[k] = basis == BasisAll                         ? 1
            : (basis == BasisSub1 || basis == BasisSub2) ? SubtotalWeight(st, basis, k)
                                                         : 0;
    return w;
}

int64_t BasisSum(const SheetState& st, const BasisWeights& weights, int sample)
{
    const auto& counts = st.Counts[sample];
    int64_t sum = 0;
    // For example, counts 10 and 5 with weights 1 and 2 give a sum of 20.
    for (int k = 1; k <= kTaxa; ++k)
        sum += int64_t(counts[k]) * weights[k];
    return sum;
}

namespace {

    // Sums of one sample with each group's weight of taxon k given by weight(group, k).
    template <typename Weight>
    SampleTotals SumsOf(const SheetState& st, int sample, const Weight& weight)
    {
        SampleTotals t;
        const auto& counts = st.Counts[sample];
        for (int k = 1; k <= kTaxa; ++k) {
            const long long c = counts[k];
            t.sub1 += c * weight(1, k);
            t.sub2 += c * weight(2, k);
            // The all sum ignores the weights and adds every count.
            t.all += c;
        }
        return t;
    }

} // namespace

SampleTotals MemberTotalsOf(const SheetState& st, int sample)
{
    // Membership becomes a weight of 1 or 0, so sub1 and sub2 are plain sums of member counts.
    return SumsOf(st, sample, [&](int g, int k) { return IsSubtotalMember(st, g, k) ? 1 : 0; });
}

SampleTotals WeightedTotalsOf(const SheetState& st, int sample)
{
    return SumsOf(st, sample, [&](int g, int k) { return SubtotalWeight(st, g, k); });
}

int64_t CalcPercent(SheetState& st, int sample, int basis)
{
    const int64_t sum = BasisSum(st, BasisWeightsOf(st, basis), sample);
    auto& counts = st.Counts[sample];
    // Index 0 is no taxon and BasisSum never reads it, so it can hold the sum.
    counts[0] = int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    auto& pct = st.Pct[sample];
    for (int k = 0; k <= kTaxa; ++k)
        pct[k] = sum != 0 ? float(double(k == 0 ? sum : counts[k]) / double(sum)) : 99.99f;
    return sum;
}

} // namespace bf
