// The basis of every total and percentage: subtotal membership, basis weights, sample sums.
//
// One flag per taxon and group (KeyTable field 2 for Subtotal-1, field 3 for Subtotal-2) is read
// by two rules, and both are kept on purpose:
//
// - Membership (IsSubtotalMember): the flag counts only when it reads exactly 1 as a number.
//   The counting window's totals, the subtotal sums Subtotal1Sum and Subtotal2Sum, the alarm
//   and the underline of member names use it: a taxon either belongs to a group or it does not,
//   and an odd flag typed into a file must not make the alarm or a total jump by more than one
//   per stroke.
// - Weight (SubtotalWeight): the flag's numeric value multiplies the count. The sums written in
//   the files' summary rows, every percentage basis (the tables, the "%" view, the diagram) and
//   the clustering use it, so that they keep the sums the sheet files have always carried.
//
// The program itself only writes "0" and "1", for which both rules agree.
#pragma once

#include "SheetState.h"

#include <array>
#include <cstdint>

namespace bf {

// The basis chosen by the counting window's "Alarm and % basis" options (AlarmBasis). Any other
// value stands for no option selected: every weight is then 0.
enum BasisChoice : int {
    BasisAll = 0, // every taxon
    BasisSub1 = 1, // Subtotal-1
    BasisSub2 = 2, // Subtotal-2
};

// The caption of the total on `basis` (BasisChoice), as the counting window's total labels show
// it and the diagram's basis menu names it: "All total:", or the subtotal's name in the sheet's
// header (row 2 for Subtotal-1, row 3 for Subtotal-2) with a colon.
inline const QString kAllTotalCaption = QStringLiteral("All total:");
QString TotalCaption(const SheetState& st, int basis);

// True when taxon k (1..135) belongs to subtotal group 1 or 2: its flag reads exactly 1 as a
// number; any other text, empty or not a number included, is not membership.
bool IsSubtotalMember(const SheetState& st, int group, int k);

// The weight of taxon k (1..135) in subtotal group 1 or 2: the leading number of its flag,
// truncated to a whole number and held to the 16-bit range (so no 64-bit sum can overflow).
int SubtotalWeight(const SheetState& st, int group, int k);

// Weight of every key index on `basis`: 1 for all taxa, SubtotalWeight for a subtotal, 0 for
// every taxon when no basis is chosen. Index 0 (no taxon) is always 0.
using BasisWeights = std::array<int, kTaxa + 1>;
BasisWeights BasisWeightsOf(const SheetState& st, int basis);

// The basis sum of `sample`: its counts times their weights, in 64 bits.
int64_t BasisSum(const SheetState& st, const BasisWeights& weights, int sample);

// The three sums of one sample's counts, in 64 bits so that no sheet can overflow them.
struct SampleTotals {
    long long sub1 = 0, sub2 = 0, all = 0;
};
// By membership: the counting window's totals.
SampleTotals MemberTotalsOf(const SheetState& st, int sample);
// By weight: the summary rows of the sheet files and the percentage tables.
SampleTotals WeightedTotalsOf(const SheetState& st, int sample);

// Fractions of `sample` on `basis` (BasisChoice; any other value weighs every taxon 0). Every
// taxon is taken on the basis sum, member or not. Writes Pct[sample][0..135] (99.99 throughout
// when the sum is 0) and Counts[sample][0] (the sum, clamped to 32 bits); returns the sum in 64
// bits. The percentage tables and the "%" view use it; the diagram keeps its own layout
// (diagram/DiagramPercent.h).
int64_t CalcPercent(SheetState& st, int sample, int basis);

} // namespace bf
