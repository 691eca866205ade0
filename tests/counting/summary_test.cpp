// The summary of a sample: counted taxa by falling count, ties in key-index order.
#include "counting/SampleSummary.h"
#include "support/CountingRecorder.h"

#include <gtest/gtest.h>

using namespace bf;

namespace {

// Each case fills sample 2 of a fresh two-sample sheet. In "ties by key index", keys 1 and 5 both
// hold 12, so key 1 and then key 5 follow key 2 with its 40. Even with nothing counted, the text
// still ends in "---".
TEST(SummaryTest, TaxaByFallingCountWithTiesInKeyIndexOrder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int32_t>> counts; // key index, count
        QString text;
    };
    const std::vector<Case> cases = {
        { "nothing counted", {}, "---" },
        { "ties by key index", { { 5, 12 }, { 2, 40 }, { 1, 12 } },
            "1: Taxon 2 (n = 40)\r\n2: Taxon 1 (n = 12)\r\n3: Taxon 5 (n = 12)\r\n---" },
        { "zero and negative counts are left out", { { 3, 0 }, { 4, -2 }, { 135, 1 } },
            "1: Taxon 135 (n = 1)\r\n---" },
        { "a large count", { { 7, 2'000'000'000 }, { 8, 3 } },
            "1: Taxon 7 (n = 2000000000)\r\n2: Taxon 8 (n = 3)\r\n---" },
    };
    for (const Case& c : cases) {
        auto st = test::MakeSheet(2);
        st->CurSample = 2;
        for (const auto& [k, n] : c.counts)
            st->Counts[2][k] = n;
        // Sample 1 holds a count, so a summary that read the wrong sample would list taxon 9.
        st->Counts[1][9] = 99; // another sample: never listed
        EXPECT_EQ(SummaryText(*st, 2), c.text) << c.name;
    }
}

TEST(SummaryTest, NamesAreWrittenAsTheyStand)
{
    auto st = test::MakeSheet(1);
    // "%3" and both parentheses must come out unchanged in the line.
    st->KeyTable[4][1] = "Poaceae %3 (50%)";
    st->Counts[1][1] = 7;
    EXPECT_EQ(SummaryText(*st, 1), "1: Poaceae %3 (50%) (n = 7)\r\n---");
}

} // namespace
