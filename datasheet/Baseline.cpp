// The baseline: the counts, taxon fields and parameters the sheet returns to on Reset and Quit.
#include "Baseline.h"

#include "SheetState.h"

#include <algorithm>

namespace bf {

void SizeBaseline(SheetState& st)
{
    // CountsAtOpen gets NumSamples + 1 rows, row 0 included, and a negative NumSamples counts as
    // 0. resize keeps the rows already there and adds zeroed ones.
    st.CountsAtOpen.resize(
        std::size_t(std::max<int>(st.NumSamples, 0)) + 1, std::array<int32_t, kTaxa + 1> {});
}

void SnapshotData(SheetState& st)
{
    if (st.NumSamples <= 0)
        return;
    // Sizing first makes sure that rows 0..NumSamples exist before they are copied into.
    SizeBaseline(st);
    for (int s = 0; s <= st.NumSamples; ++s)
        st.CountsAtOpen[s] = st.Counts[s];
    for (int f = 1; f <= 4; ++f)
        st.KeyTableAtOpen[f] = st.KeyTable[f];
    for (int k = 1; k <= kParams; ++k) {
        st.ParCopy[0][k] = st.ParName[k];
        for (int s = 1; s <= st.NumSamples; ++s)
            st.ParCopy[s][k] = st.ParVal[s][k];
    }
}

void RevertData(SheetState& st)
{
    // Samples beyond the baseline's last row are left alone. For example, with NumSamples 5 and
    // CountsAtOpen holding 4 rows (0..3), covered is 3.
    const int covered = std::min<int>(st.NumSamples, int(st.CountsAtOpen.size()) - 1);
    for (int k = 1; k <= kTaxa; ++k) {
        for (int f = 1; f <= 4; ++f)
            st.KeyTable[f][k] = st.KeyTableAtOpen[f][k];
        for (int s = 1; s <= covered; ++s)
            st.Counts[s][k] = st.CountsAtOpen[s][k];
    }
    for (int k = 1; k <= kParams; ++k) {
        for (int s = 1; s <= st.NumSamples; ++s)
            st.ParVal[s][k] = st.ParCopy[s][k];
        st.ParName[k] = st.ParCopy[0][k];
    }
}

} // namespace bf
