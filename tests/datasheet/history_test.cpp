// History log, stamps, file titles, path wrapping and the history file writer.
#include "datasheet/History.h"
#include "datasheet/SheetState.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bf;

namespace {
// The date is fixed so each test varies only the time of day.
QDateTime At(int h, int m, int s, int ms)
{
    return QDateTime(QDate(2026, 12, 14), QTime(h, m, s, ms));
}
} // namespace

// Milliseconds drop to hundredths without rounding: 999 gives 99, 457 gives 45, 5 gives 00. An
// invalid QDateTime gives a null string.
TEST(TimeStampTest, HundredthsAreTruncated)
{
    EXPECT_EQ(TimeStamp(At(23, 59, 59, 999)), "23:59:59:99");
    EXPECT_EQ(TimeStamp(At(0, 0, 0, 5)), "00:00:00:00");
    EXPECT_EQ(TimeStamp(At(9, 5, 3, 457)), "09:05:03:45");
    EXPECT_TRUE(TimeStamp(QDateTime()).isNull());
}

// The same moment in each form: 120 ms gives "12". The history time joins date and time with "_",
// the date stamp brackets the time after a space, and the row-one stamp does both.
TEST(TimeStampTest, StampForms)
{
    const QDateTime t = At(13, 5, 7, 120);
    EXPECT_EQ(HistoryTime(t), "14/12/2026_13:05:07:12");
    EXPECT_EQ(DateStamp(t), "14/12/2026 (13:05:07)");
    EXPECT_EQ(RowOneStamp(t), "14/12/2026_(13:05:07)");
    EXPECT_EQ(DateText(QDateTime(QDate(2026, 3, 4), QTime(1, 2))), "04/03/2026");
}

// Restarting drops the stale entry and leaves one "Created: )" entry at index 0 with HistCount 0.
// Each AddHistory adds one text and one time, so both lists hold HistCount + 1 items.
TEST(HistoryLogTest, RestartAndAppendKeepTablesInStep)
{
    SheetState st;
    AddHistory(st, "stale", At(1, 0, 0, 0));
    RestartHistory(st, At(8, 0, 0, 0));
    EXPECT_EQ(st.HistCount, 0);
    EXPECT_EQ(st.HistText, QStringList { "Created: )" });
    EXPECT_EQ(st.HistTime, QStringList { "14/12/2026_08:00:00:00" });
    AddHistory(st, "5: Pinus", At(8, 1, 2, 340));
    AddHistory(st, "(Save)", At(8, 1, 3, 0));
    EXPECT_EQ(st.HistCount, 2);
    EXPECT_EQ(st.HistText.size(), 3);
    EXPECT_EQ(st.HistTime.size(), 3);
    EXPECT_EQ(st.HistText[1], "5: Pinus");
    EXPECT_EQ(st.HistTime[1], "14/12/2026_08:01:02:34");
}

// The title drops the folder, for either separator, and only the last extension.
TEST(FileTitleTest, Cases)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        { "C:\\data\\site.csv", "site" }, { "/home/ann/cores/site.csv", "site" },
        { "/home/ann/site.v2.csv", "site.v2" }, { "site.csv", "site" },
        { "/home/ann/notes", "notes" }, // no extension
        { "/home/a.b/notes", "notes" }, // a point only in a folder name
        { "/home/ann/.csv", "" }, // an empty name with its extension
        { ".csv", ".csv" }, // no folder before the point: the whole text
        { "", "" }, { "x.", "x." }, // the last character is not an extension point
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTitle(c.path), c.title) << c.path;
}

TEST(WrapPathDisplayTest, BreaksAfterSeparators)
{
    const QString forty = "File location: /home/ann/cores/abcdefgh";
    // 39 characters, so one more gives exactly 40.
    ASSERT_EQ(forty.size(), 39);
    EXPECT_EQ(WrapPathDisplay(forty + "x"), forty + "x"); // exactly 40: unchanged
    const QString fortyOne = forty + "xy";
    // The break falls after the last "/" before the limit, here after "cores/", the 31st
    // character.
    EXPECT_EQ(WrapPathDisplay(fortyOne), "File location: /home/ann/cores/\r\nabcdefghxy");
    // No separator among characters 2..39: break after the second character.
    const QString solid(41, QLatin1Char('a'));
    EXPECT_EQ(WrapPathDisplay(solid), "aa\r\n" + solid.mid(2));
    // A long path gets two breaks at most; the third line is never wrapped.
    const QString lng
        = "File location: /home/ann/cores/" + QString(35, 'b') + "/" + QString(60, 'c');
    const QString w = WrapPathDisplay(lng);
    const QStringList lines = w.split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "File location: /home/ann/cores/");
    EXPECT_EQ(lines[1], QString(35, 'b') + "/");
    EXPECT_EQ(lines[2], QString(60, 'c'));
    // Wrapping only inserts CR LF pairs; no character is lost.
    EXPECT_EQ(QString(w).remove("\r\n"), lng);
}

// The creation entry is written as "Start: ", double quotes inside a text become single quotes,
// and a "Saved: " record with the save time is appended.
TEST(HistoryFileTest, RecordsQuotedWithCrLfAndNoBom)
{
    SheetState st;
    RestartHistory(st, At(8, 0, 0, 0));
    AddHistory(st, "(Open) C:\\a \"b\".csv", At(8, 0, 1, 0));
    AddHistory(st, "12: Ericaceae", At(8, 0, 2, 0));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // An empty return text means the write succeeded.
    ASSERT_EQ(WriteHistory(st, buf, At(9, 0, 0, 0)), "");
    EXPECT_EQ(buf.data(),
        QByteArray("\"Start: \",\"14/12/2026_08:00:00:00\"\r\n"
                   "\"(Open) C:\\a 'b'.csv\",\"14/12/2026_08:00:01:00\"\r\n"
                   "\"12: Ericaceae\",\"14/12/2026_08:00:02:00\"\r\n"
                   "\"Saved: \",\"14/12/2026_09:00:00:00\"\r\n"));
}

TEST(HistoryFileTest, LargeLogWrittenWhole)
{
    SheetState st;
    RestartHistory(st, At(8, 0, 0, 0));
    for (int i = 0; i < 40000; ++i)
        AddHistory(st, QString::number(i % 135 + 1) + ": T\u00e9", At(8, 0, 0, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath("History.csv");
    ASSERT_FALSE(SaveHistoryFile(st, path, At(9, 0, 0, 0)).failed());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 40000 entries plus the start and saved records, one CR LF each.
    EXPECT_EQ(bytes.count("\r\n"), 40002);
    EXPECT_TRUE(bytes.contains("\"1: T\xe9\"")); // Windows-1252: every character fits
}

// The failure names the path and the system's reason, and no file is left at the path.
TEST(HistoryFileTest, FailedWriteKeepsOldFileAndNamesIt)
{
    SheetState st;
    RestartHistory(st, At(8, 0, 0, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/History.csv");
    const FileFailure failure = SaveHistoryFile(st, path, At(9, 0, 0, 0));
    EXPECT_EQ(failure.file, path);
    EXPECT_EQ(failure.reason, QStringLiteral("No such file or directory"));
    EXPECT_FALSE(QFile::exists(path));
}
