// CONISS: the stratigraphically constrained clustering of the samples in depth order.
//
// The program's own method, kept exactly: one cluster per depth rank holding the sample's
// untransformed fractions of the basis sum (taxa outside the basis count as 0); squared
// Euclidean distances between neighbours in double precision; the closest pair, compared in
// single precision, merges, a tie going to the upper pair; the merged centroid and position are
// plain averages of the two (a cluster of ten samples and a single sample count alike); a merge's
// height is its distance plus the heights of its two members. So the root height is the sum of
// all merge distances.
#pragma once

#include "datasheet/Basis.h"
#include "diagram/DiagramPercent.h"

#include <vector>

namespace bf {

// The starting clusters: one per depth rank, top first.
struct ConissSamples {
    int count = 0; // number of samples N
    int taxa = 0; // values per sample
    std::vector<float> mean; // count x taxa, row-major: sample i (0-based rank) at i * taxa
    std::vector<float> y; // count positions in the diagram's vertical units
};

// One merge: the positions of the upper and the lower member and the height it forms at.
struct ConissMerge {
    float from = 0;
    float to = 0;
    float ss = 0;
};

// The merges in the order they happen; the last is the root. N samples give N - 1 merges (none
// for fewer than two samples).
struct ConissResult {
    int numSamples = 0;
    std::vector<ConissMerge> merges;

    float RootHeight() const { return merges.empty() ? 0.0f : merges.back().ss; }
};

// The starting clusters of the diagram `d` (computed on the chosen basis): weight x fraction of
// every taxon by key index, at the diagram's row positions. Taxa whose weight is 0 are left out
// (they add nothing to any distance).
ConissSamples ConissStart(const DiagramPercent& d, const BasisWeights& weights,
    const std::array<int16_t, kTaxa + 1>& rowOfKey);

// The clustering of plain starting clusters.
ConissResult CalcConiss(const ConissSamples& samples);

// The clustering of the sheet's diagram: weights of st.AlarmBasis, key order of st.RowOfKey.
ConissResult CalcConiss(const SheetState& st, const DiagramPercent& d);

} // namespace bf
