// Totals of the shown sample: sums, subtotal membership, bold type, names, count start stamp.
#include "counting/Totals.h"
#include "support/CountingRecorder.h"

#include <gtest/gtest.h>

using namespace bf;

// The grand total is 3+5+7+11+13 = 39. Subtotal membership is the field read as the number one:
// "1", "1.0" and " 1" count, while "0", "2", "x", "" and "abc" do not.
TEST(Totals, SumsFollowMembershipReadAsExactlyOne)
{
    auto st = test::MakeSheet();
    const struct {
        int k;
        int count;
        const char* sub1;
        const char* sub2;
    } rows[] = {
        { 1, 3, "1", "0" },
        { 2, 5, "1", "1" },
        { 3, 7, "1.0", "x" },
        { 4, 11, "2", " 1" },
        { 5, 13, "", "abc" },
    };
    for (const auto& r : rows) {
        st->Counts[1][r.k] = r.count;
        st->KeyTable[2][r.k] = QString::fromLatin1(r.sub1);
        st->KeyTable[3][r.k] = QString::fromLatin1(r.sub2);
    }
    EXPECT_TRUE(UpdateTotals(*st, 1));
    EXPECT_EQ(st->GrandTotal, 39);
    EXPECT_EQ(st->Subtotal1Sum, 15); // 3 + 5 + 7
    EXPECT_EQ(st->Subtotal2Sum, 16); // 5 + 11
    EXPECT_EQ(st->View.Total, (std::array<int64_t, 3> { 39, 15, 16 }));
    EXPECT_FALSE(UpdateTotals(*st, 1)) << "no change the second time";
}

// Three counts of two thousand million sum to six thousand million, above the 2,147,483,647 an
// int32 holds, so the sums must be kept wider.
TEST(Totals, SumsDoNotOverflow)
{
    auto st = test::MakeSheet();
    for (int k = 1; k <= 3; ++k) {
        st->Counts[1][k] = 2'000'000'000;
        st->KeyTable[2][k] = QStringLiteral("1");
    }
    UpdateTotals(*st, 1);
    EXPECT_EQ(st->GrandTotal, 6'000'000'000LL);
    EXPECT_EQ(st->Subtotal1Sum, 6'000'000'000LL);
}

// Key 4's count of -1 still makes it bold, and the bold left on key 9, which has no count, is
// cleared. Of the names, "-", "--", empty, one space and two spaces become "---", while three
// spaces and "- " are kept.
TEST(Totals, BoldFollowsCountsAndBlankNamesBecomeDashes)
{
    auto st = test::MakeSheet();
    st->Counts[1][4] = -1;
    st->View.Bold[9] = true;
    const char* names[] = { "-", "--", "", " ", "  ", "   ", "- ", "a" };
    for (int i = 0; i < 8; ++i)
        st->KeyTable[4][20 + i] = QString::fromLatin1(names[i]);
    UpdateTotals(*st, 1);
    EXPECT_TRUE(st->View.Bold[4]);
    EXPECT_FALSE(st->View.Bold[9]);
    const char* expected[] = { "---", "---", "---", "---", "---", "   ", "- ", "a" };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(st->KeyTable[4][20 + i], QString::fromLatin1(expected[i])) << i;
}

// A Shown recount only updates the saturation and enables Next. The stamp comes from a Counted
// recount that leaves the count at 1, not one at 2, and it is written just once.
TEST(Totals, CountStartIsStampedOnlyByCounting)
{
    auto st = test::MakeSheet();
    test::Recorder host;
    st->Dates[1][2] = QStringLiteral("---");
    st->Counts[1][1] = 1;
    RecountTotals(*st, host, host, TotalsCause::Shown);
    EXPECT_EQ(st->Dates[1][2], "---");
    EXPECT_EQ(host.saturation, 1);
    EXPECT_TRUE(st->View.NextButtonEnabled);
    EXPECT_TRUE(st->View.NextMenuEnabled);

    st->Counts[1][1] = 2;
    RecountTotals(*st, host, host, TotalsCause::Counted);
    EXPECT_EQ(st->Dates[1][2], "---");
    st->Counts[1][1] = 1;
    RecountTotals(*st, host, host, TotalsCause::Counted);
    EXPECT_EQ(st->Dates[1][2], "05/03/2024 (09:30:00)");
    EXPECT_EQ(host.stamps, 1);
}
