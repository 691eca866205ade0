// The numbers the count boxes show while the "%" button is held.
#pragma once

#include "datasheet/SheetState.h"

namespace bf {

// For k = 1..135, the count box text of taxon k of `sample` as a percentage of the basis sum of
// the chosen alarm basis (weights as the percentage tables take them): 100 x the fraction to
// one decimal place, halves to even, a whole result without decimals ("25", "33.3"); "0" for
// every taxon when the basis sum is 0. Reads Counts only, so the true counts stay untouched.
std::array<QString, kTaxa + 1> PercentViewTexts(const SheetState& st, int sample);

} // namespace bf
