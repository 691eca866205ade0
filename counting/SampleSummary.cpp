// The summary of a sample: its counted taxa from the most to the least frequent.
#include "counting/SampleSummary.h"

#include "datasheet/SheetState.h"

#include <algorithm>
#include <vector>

namespace bf {

QString SummaryText(const SheetState& st, int sample)
{
    const auto& counts = st.Counts[sample];
    std::vector<int> taxa;
    for (int k = 1; k <= kTaxa; ++k)
        if (counts[k] >= 1)
            taxa.push_back(k);
    std::stable_sort(taxa.begin(), taxa.end(), [&](int a, int b) { return counts[a] > counts[b]; });
    QString text;
    int rank = 0;
    // One pass of arg(): a name holding "%3" stays as it is.
    for (int k : taxa)
        text += QStringLiteral("%1: %2 (n = %3)\r\n")
                    .arg(QString::number(++rank), st.KeyTable[kNameField][k],
                        QString::number(counts[k]));
    return text + QStringLiteral("---");
}

} // namespace bf
