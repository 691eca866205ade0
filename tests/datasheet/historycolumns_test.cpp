// The history log's compact columns: times written back exactly as stamped, texts held once,
// and copies that keep their own entries while the log grows.
#include "datasheet/History.h"
#include "datasheet/HistoryColumns.h"

#include <gtest/gtest.h>

using namespace bf;

// Every time reads back as the stamp of the moment it was taken, hundredths truncated, also
// where the stamp cannot be held as a number (an unreadable clock, a year of five digits).
TEST(HistoryTimesTest, ReadBackAsStamped)
{
    const QDateTime moments[] = {
        QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0, 5)),
        QDateTime(QDate(1999, 2, 28), QTime(9, 5, 3, 457)),
        QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0, 990)),
        QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3, 40)),
        QDateTime(),
    };
    HistoryTimes times;
    for (const QDateTime& t : moments)
        times.append(t);
    ASSERT_EQ(times.size(), std::size(moments));
    for (qsizetype i = 0; i < times.size(); ++i)
        EXPECT_EQ(times[i], HistoryTime(moments[i])) << i;
    EXPECT_EQ(times[5], "_");
}

// Texts given as they stand (a time typed by hand, any text) read back unchanged.
TEST(HistoryTimesTest, TextsGivenReadBackUnchanged)
{
    const QStringList texts = { "01/01/2024_00:00:00:00", "31/12/2025_23:59:59:99",
        "31/02/2025_10:00:00:00", "1/1/2024_00:00:00:00", "anything", "" };
    const HistoryTimes times(texts);
    EXPECT_EQ(times, texts);
    EXPECT_EQ(times.mid(4), (QStringList { "anything", "" }));
}

TEST(HistoryTextsTest, ReadsLikeAListOfTexts)
{
    HistoryTexts log(QStringList { "Created: )" });
    for (int i = 0; i < 3; ++i) {
        log.append("1: Pinus");
        log.append("(Amend) 2: Quercus");
    }
    EXPECT_EQ(log.size(), 7);
    EXPECT_EQ(log[0], "Created: )");
    EXPECT_EQ(log.last(), "(Amend) 2: Quercus");
    EXPECT_EQ(log.value(7), QString());
    EXPECT_EQ(log.value(-1), QString());
    EXPECT_EQ(log.filter("Pinus").size(), 3);
    EXPECT_EQ(log.mid(5), (QStringList { "1: Pinus", "(Amend) 2: Quercus" }));
    EXPECT_EQ(log.mid(2, 1), QStringList { "(Amend) 2: Quercus" });
}

// A copy taken before the log grows keeps the entries it had, whichever side grows next; the
// log and a copy that did not grow share their storage.
TEST(HistoryTextsTest, CopiesKeepTheirEntries)
{
    HistoryTexts log(QStringList { "a", "b" });
    const HistoryTexts before = log;
    log.append("c");
    EXPECT_TRUE(log.sharesWith(before));
    EXPECT_EQ(before, (QStringList { "a", "b" }));
    EXPECT_EQ(log, (QStringList { "a", "b", "c" }));

    HistoryTexts other = before;
    other.append("x");
    EXPECT_FALSE(other.sharesWith(log));
    EXPECT_EQ(other, (QStringList { "a", "b", "x" }));
    EXPECT_EQ(log, (QStringList { "a", "b", "c" }));
    EXPECT_EQ(before, (QStringList { "a", "b" }));
    EXPECT_FALSE(log == other);
}
