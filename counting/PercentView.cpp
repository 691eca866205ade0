// The numbers the count boxes show while the "%" button is held.
#include "counting/PercentView.h"

#include "datasheet/Numbers.h"

#include <cmath>

namespace bf {

static double BasisWeight(const SheetState& st, int k)
{
    if (st.AlarmBasis == 1)
        return Val(st.KeyTable[2][k]);
    if (st.AlarmBasis == 2)
        return Val(st.KeyTable[3][k]);
    return 1;
}

std::array<QString, kTaxa + 1> PercentViewTexts(const SheetState& st, int sample)
{
    double sum = 0;
    for (int k = 1; k <= kTaxa; ++k)
        sum += double(st.Counts[sample][k]) * BasisWeight(st, k);
    std::array<QString, kTaxa + 1> texts;
    for (int k = 1; k <= kTaxa; ++k) {
        if (sum == 0) {
            texts[k] = QStringLiteral("0");
            continue;
        }
        const float fraction = float(double(st.Counts[sample][k]) / sum);
        texts[k] = NumberText(std::nearbyint(100.0 * double(fraction) * 10.0) / 10.0);
    }
    return texts;
}

} // namespace bf
