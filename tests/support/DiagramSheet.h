// Small sheets for the diagram and clustering tests: names and counts given, the rest plain.
#pragma once

#include "datasheet/SheetState.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

namespace bf::test {

// A sheet of one sample per name, key indexes in sheet-row order, no subtotal members, and
// counts[s][j] as the count of key index j + 1 in sample s + 1 (missing counts are 0). The depth
// labels are copies of the names, as the diagram window's set-up leaves them.
inline std::unique_ptr<SheetState> DiagramSheet(
    std::initializer_list<const char*> names, std::vector<std::vector<int>> counts = {})
{
    auto st = std::make_unique<SheetState>();
    for (int k = 1; k <= kTaxa; ++k) {
        st->KeyIndex[k] = st->RowOfKey[k] = int16_t(k);
        st->KeyTable[2][k] = st->KeyTable[3][k] = QStringLiteral("0");
        st->KeyTable[4][k] = QStringLiteral("Taxon %1").arg(k);
    }
    int s = 0;
    for (const char* name : names) {
        ++s;
        st->SampleHead[s][0] = st->SampleHead[s][2] = QString::fromUtf8(name);
        st->SampleHead[s][1] = QString::number(s);
    }
    st->NumSamples = st->CurSample = int16_t(s);
    for (std::size_t i = 0; i < counts.size() && int(i) < s; ++i)
        for (std::size_t j = 0; j < counts[i].size() && int(j) < kTaxa; ++j)
            st->Counts[i + 1][j + 1] = counts[i][j];
    st->AlarmBasis = 0;
    return st;
}

// A full core as analysts count it: `samples` samples named by depth (2 cm apart), all 135 taxa,
// a few abundant ones and a long tail of rare ones, about 300 to 500 grains per sample.
inline std::unique_ptr<SheetState> RealisticSheet(int samples, unsigned seed = 11)
{
    auto st = DiagramSheet({});
    std::mt19937 rnd(seed);
    st->NumSamples = st->CurSample = int16_t(samples);
    for (int s = 1; s <= samples; ++s) {
        st->SampleHead[s][0] = st->SampleHead[s][2] = QString::number(2 * s);
        st->SampleHead[s][1] = QString::number(s);
        for (int k = 1; k <= kTaxa; ++k) {
            const int scale = k <= 8 ? 80 : k <= 30 ? 12 : 3; // abundant, common, rare
            st->Counts[s][k] = int(rnd() % (scale + 1)) * (rnd() % 4 == 0 ? 0 : 1);
        }
    }
    for (int k = 1; k <= kTaxa; ++k) {
        st->KeyTable[2][k] = k <= 20 ? QStringLiteral("1") : QStringLiteral("0");
        st->KeyTable[3][k] = k > 20 ? QStringLiteral("1") : QStringLiteral("0");
    }
    return st;
}

} // namespace bf::test
