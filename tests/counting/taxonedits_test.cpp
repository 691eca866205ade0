// Count entries typed into a count box, and moving a taxon with its counts to a free place.
#include "counting/TaxonEdits.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using bf::kTaxa;
using bf::SheetState;

TEST(ParseCountEntry, OnlyTheDecimalTextOfAWholeNumberIsACount)
{
    const struct {
        const char* text;
        std::optional<int32_t> count;
    } cases[] = {
        { "", std::nullopt },
        { "007", std::nullopt },
        { "1.5", std::nullopt },
        { " 3", std::nullopt },
        { "3 ", std::nullopt },
        { "1e3", std::nullopt },
        { "+3", std::nullopt },
        { "-0", std::nullopt },
        { "-", std::nullopt },
        { "0x1F", std::nullopt },
        { "2147483648", std::nullopt },
        { "-2147483649", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "-4", -4 },
        { "0", 0 },
        { "12", 12 },
        { "2147483647", 2147483647 },
        { "-2147483648", INT32_MIN },
    };
    for (const auto& c : cases)
        EXPECT_EQ(bf::ParseCountEntry(QString::fromLatin1(c.text)), c.count) << c.text;
}

// Three samples; taxon 5 "Pinus" in both subtotals is counted in samples 1 and 3; place 50
// carries a name but no counts; place 60 holds +2 and -2; place 70 a count in sample 0.
std::unique_ptr<SheetState> ThreeSamples()
{
    auto st = std::make_unique<SheetState>();
    st->NumSamples = st->CurSample = 3;
    for (int k = 1; k <= kTaxa; ++k) {
        st->KeyTable[0][k] = st->KeyTable[1][k] = QString::number(k);
        st->KeyTable[2][k] = st->KeyTable[3][k] = QStringLiteral("0");
        st->KeyTable[4][k] = QStringLiteral("---");
    }
    st->KeyTable[2][5] = st->KeyTable[3][5] = QStringLiteral("1");
    st->KeyTable[4][5] = QStringLiteral("Pinus");
    st->Counts[1][5] = 3;
    st->Counts[3][5] = 7;
    st->KeyTable[4][50] = QStringLiteral("Abies");
    st->KeyTable[3][50] = QStringLiteral("1");
    st->Counts[1][60] = 2;
    st->Counts[2][60] = -2;
    st->Counts[0][70] = 1;
    return st;
}

TEST(MoveTaxon, CountsMembershipsAndNameTravelToTheNewPlace)
{
    auto st = ThreeSamples();
    ASSERT_TRUE(bf::MoveTaxon(*st, 5, 50));
    EXPECT_EQ(st->Counts[1][50], 3);
    EXPECT_EQ(st->Counts[2][50], 0);
    EXPECT_EQ(st->Counts[3][50], 7);
    EXPECT_EQ(st->KeyTable[2][50], QStringLiteral("1"));
    EXPECT_EQ(st->KeyTable[3][50], QStringLiteral("1"));
    EXPECT_EQ(st->KeyTable[4][50], QStringLiteral("Pinus")); // the unused name is replaced
    for (int s = 0; s <= 3; ++s)
        EXPECT_EQ(st->Counts[s][5], 0) << s;
    EXPECT_EQ(st->KeyTable[2][5], QStringLiteral("0"));
    EXPECT_EQ(st->KeyTable[3][5], QStringLiteral("0"));
    EXPECT_EQ(st->KeyTable[4][5], QStringLiteral("---"));
    // The sheet row and key index cells belong to the place.
    EXPECT_EQ(st->KeyTable[0][50], QStringLiteral("50"));
    EXPECT_EQ(st->KeyTable[1][5], QStringLiteral("5"));
}

TEST(MoveTaxon, OnlyPlacesWithoutAnyCountAreFree)
{
    auto st = ThreeSamples();
    EXPECT_TRUE(bf::PlaceIsFree(*st, 50));
    EXPECT_FALSE(bf::PlaceIsFree(*st, 60)); // +2 and -2 add up to 0 but are counts
    EXPECT_FALSE(bf::PlaceIsFree(*st, 70)); // slot 0 too
    EXPECT_FALSE(bf::PlaceIsFree(*st, 0));
    EXPECT_FALSE(bf::PlaceIsFree(*st, 136));
    const SheetState before = *st;
    EXPECT_FALSE(bf::MoveTaxon(*st, 5, 60));
    EXPECT_FALSE(bf::MoveTaxon(*st, 5, 70));
    EXPECT_EQ(st->Counts, before.Counts);
    EXPECT_EQ(st->KeyTable, before.KeyTable);
}

TEST(MoveTaxon, ItsOwnPlaceChangesNothing)
{
    auto st = ThreeSamples();
    st->Counts[1][5] = st->Counts[3][5] = 0; // uncounted, so its own place would be free
    const SheetState before = *st;
    EXPECT_FALSE(bf::MoveTaxon(*st, 5, 5));
    EXPECT_EQ(st->KeyTable, before.KeyTable);
    EXPECT_EQ(st->Counts, before.Counts);
}

TEST(MoveTaxon, UndoEntriesFollowTheMovedTaxon)
{
    auto st = ThreeSamples();
    const int16_t entries[][2] = { { 3, 5 }, { 1, -5 }, { 1, 7 }, { 3, 50 } };
    for (int i = 0; i < 4; ++i) {
        st->UndoStack[0][i] = entries[i][0];
        st->UndoStack[1][i] = entries[i][1];
    }
    // The fourth entry is left from strokes at place 50 counted and amended back to nothing.
    ASSERT_TRUE(bf::MoveTaxon(*st, 5, 50));
    EXPECT_EQ(st->UndoStack[1][0], 50);
    EXPECT_EQ(st->UndoStack[1][1], -50);
    EXPECT_EQ(st->UndoStack[1][2], 7);
    EXPECT_EQ(st->UndoStack[0][0], 3); // samples stay
    EXPECT_EQ(st->UndoStack[1][3], 0); // it would take back a count of the moved taxon
    EXPECT_EQ(st->UndoStack[0][3], 0);
}

} // namespace
