// Subtotal membership and weights, the basis weights and the sums built on them.
#include "datasheet/Basis.h"
#include "support/DiagramSheet.h"

#include <gtest/gtest.h>

using namespace bf;
using namespace bf::test;

TEST(Basis, MembershipAndWeightOfOneFlag)
{
    // The totals count a taxon only when its flag reads exactly 1; the sums of the files and
    // every percentage basis take the flag's whole numeric value.
    const struct {
        const char* flag;
        bool member;
        int weight;
    } cases[] = {
        { "1", true, 1 },
        { "0", false, 0 },
        { "1.0", true, 1 },
        { " 1 ", true, 1 },
        { "2", false, 2 },
        { "0.7", false, 0 },
        { "1abc", false, 1 },
        { "abc", false, 0 },
        { "", false, 0 },
        { "-1", false, -1 },
        { "1e9", false, 32767 },
        { "01", true, 1 },
        { "0001", true, 1 },
        { "10", false, 10 },
        { "1 ", true, 1 },
        { "+1", true, 1 },
    };
    auto st = DiagramSheet({ "A" });
    for (const auto& c : cases) {
        st->KeyTable[2][7] = st->KeyTable[3][7] = QString::fromLatin1(c.flag);
        for (int group = 1; group <= 2; ++group) {
            EXPECT_EQ(IsSubtotalMember(*st, group, 7), c.member) << '"' << c.flag << '"';
            EXPECT_EQ(SubtotalWeight(*st, group, 7), c.weight) << '"' << c.flag << '"';
        }
    }
}

TEST(Basis, WeightsAndSumsOnEachBasis)
{
    // Key 1 flagged "1" in Subtotal-1, key 2 flagged "2" in Subtotal-1 and "1" in Subtotal-2.
    auto st = DiagramSheet({ "A" }, { { 3, 5, 11 } });
    st->KeyTable[2][1] = QStringLiteral("1");
    st->KeyTable[2][2] = QStringLiteral("2");
    st->KeyTable[3][2] = QStringLiteral("1");
    const struct {
        int basis;
        int w1, w2, w3;
        int64_t sum;
    } cases[] = {
        { BasisAll, 1, 1, 1, 19 },
        { BasisSub1, 1, 2, 0, 13 },
        { BasisSub2, 0, 1, 0, 5 },
        { -1, 0, 0, 0, 0 },
        { 3, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        const BasisWeights w = BasisWeightsOf(*st, c.basis);
        EXPECT_EQ(w[0], 0);
        EXPECT_EQ(
            (std::array<int, 3> { w[1], w[2], w[3] }), (std::array<int, 3> { c.w1, c.w2, c.w3 }))
            << "basis " << c.basis;
        EXPECT_EQ(BasisSum(*st, w, 1), c.sum) << "basis " << c.basis;
    }
    const SampleTotals members = MemberTotalsOf(*st, 1);
    EXPECT_EQ(members.sub1, 3); // key 2's flag "2" is no membership
    EXPECT_EQ(members.sub2, 5);
    EXPECT_EQ(members.all, 19);
    const SampleTotals weighted = WeightedTotalsOf(*st, 1);
    EXPECT_EQ(weighted.sub1, 13); // 3 + 2 x 5
    EXPECT_EQ(weighted.sub2, 5);
    EXPECT_EQ(weighted.all, 19);
}

TEST(Basis, SumsOfTheLargestCountsDoNotOverflow)
{
    auto st = DiagramSheet({ "A" });
    for (int k = 1; k <= kTaxa; ++k) {
        st->Counts[1][k] = INT32_MAX;
        st->KeyTable[2][k] = QStringLiteral("99999");
    }
    EXPECT_EQ(WeightedTotalsOf(*st, 1).sub1, int64_t(INT32_MAX) * 32767 * kTaxa);
    EXPECT_EQ(CalcPercent(*st, 1, BasisSub1), int64_t(INT32_MAX) * 32767 * kTaxa);
    EXPECT_EQ(st->Counts[1][0], INT32_MAX); // the scratch sum is held to 32 bits
}
