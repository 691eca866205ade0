// The numbers the count boxes show while the "%" button is held.
#include "counting/PercentView.h"

#include "datasheet/Basis.h"
#include "datasheet/Numbers.h"

#include <cmath>

namespace bf {

std::array<QString, kTaxa + 1> PercentViewTexts(SheetState& st, int sample)
{
    const int64_t sum = CalcPercent(st, sample, st.AlarmBasis);
    std::array<QString, kTaxa + 1> texts;
    for (int k = 1; k <= kTaxa; ++k) {
        if (sum == 0) {
            texts[k] = QStringLiteral("0");
            continue;
        }
        const float percent = 100.0f * st.Pct[sample][k];
        texts[k] = NumberText(std::nearbyint(double(percent) * 10.0) / 10.0);
    }
    return texts;
}

} // namespace bf
