// Writing KeySetting.csv over the file it was read from.
#include "datasheet/CsvFields.h"
#include "datasheet/KeyBoxes.h"
#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bf;

namespace {

// A failed open is recorded and gives empty bytes.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT in a void helper only leaves the helper; the test goes on with no file written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lines of a file, each with its line end.
QList<QByteArray> Lines(const QByteArray& bytes)
{
    // A file ending in '\n' splits into a last empty piece. Dropping it makes the count equal the
    // records, 63 for a full file.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Records the program never changes keep their bytes, whatever code page or spelling they have:
// a Windows-1252 header, blanks and an unquoted field in the typing keys' records.
TEST(KeySettingsWriteTest, RecordsOutsideTheKeysKeepTheirBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KeySetting.csv");
    QByteArray original = ReadFile(QStringLiteral(BF_SOURCE_DIR "/References/KeySetting.csv"));
    QList<QByteArray> lines = Lines(original);
    lines[0] = "\"Touche\",\"Code \xe9\",\"Place\"\r"; // Windows-1252 é
    lines[52] = "\"Ctrl\", \"17\" ,  Strg\r";
    lines[62] = "\"Down\",\"40\",\"\xb0\"\r";
    original = lines.join('\n') + '\n';
    WriteFile(path, original);

    SheetState st;
    ASSERT_TRUE(ReadKeySettings(st, path));
    // The Windows-1252 byte in the header decodes to é.
    EXPECT_EQ(st.KeyRow[1][0], QStringLiteral("Code \u00e9"));
    KeyBoxes b = KeyBoxesFromSettings(st);
    b.label[2] = QStringLiteral("p");
    b.code[2] = QStringLiteral("80");
    b.place[1] = QStringLiteral("2");
    b.place[2] = QStringLiteral("1");
    ASSERT_FALSE(CheckKeyBoxes(b));
    CommitKeyBoxes(st, b);
    ASSERT_FALSE(SaveKeySettings(st, path).failed());

    const QList<QByteArray> written = Lines(ReadFile(path));
    // The save writes all 63 records.
    ASSERT_EQ(written.size(), 63);
    for (int r : { 0, 51, 52, 53, 60, 61, 62 })
        EXPECT_EQ(written[r], lines[r]) << r;
    EXPECT_EQ(written[1], "\"q\",\"81\",\"2\"\r");
    EXPECT_EQ(written[2], "\"p\",\"80\",\"1\"\r");

    SheetState back;
    ASSERT_TRUE(ReadKeySettings(back, path));
    // Reading back gives the same texts as were committed, so the kept bytes read as before.
    EXPECT_EQ(back.KeyRow, st.KeyRow);
}

// Committing boxes built from the settings, with nothing changed, then saving leaves the shipped
// bytes as they were.
TEST(KeySettingsWriteTest, UnchangedSettingsRewriteTheSameFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KeySetting.csv");
    const QByteArray shipped = ReadFile(QStringLiteral(BF_SOURCE_DIR "/References/KeySetting.csv"));
    WriteFile(path, shipped);
    SheetState st;
    ASSERT_TRUE(ReadKeySettings(st, path));
    CommitKeyBoxes(st, KeyBoxesFromSettings(st));
    ASSERT_FALSE(SaveKeySettings(st, path).failed());
    EXPECT_EQ(ReadFile(path), shipped);
}

// A record whose meaning changed (the recognition window's codes) is written afresh.
TEST(KeySettingsWriteTest, AChangedTypingKeyIsWrittenAfresh)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KeySetting.csv");
    WriteFile(path, ReadFile(QStringLiteral(BF_SOURCE_DIR "/References/KeySetting.csv")));
    SheetState st;
    ASSERT_TRUE(ReadKeySettings(st, path));
    // The record is changed in the state directly, without the boxes, and must still be written in
    // the quoted form.
    st.KeyRow[1][57] = QStringLiteral("65");
    ASSERT_FALSE(SaveKeySettings(st, path).failed());
    EXPECT_EQ(Lines(ReadFile(path))[57], "\"Space\",\"65\",\"57\"\r");
}

TEST(KeySettingsWriteTest, AFailedWriteLeavesTheOldFileAndNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KeySetting.csv");
    const QByteArray shipped = ReadFile(QStringLiteral(BF_SOURCE_DIR "/References/KeySetting.csv"));
    WriteFile(path, shipped);
    SheetState st;
    ASSERT_TRUE(ReadKeySettings(st, path));
    st.KeyRow[0][2] = QStringLiteral("p");
    st.KeyRow[1][2] = QStringLiteral("80");
    FileFailure failure;
    // Writes past the limit must fail with an error for the reason to be "File too large". The
    // 100-byte limit is below the file's size, so the save fails, and the old file still holds the
    // shipped bytes.
    FailWritesPastFileSizeLimit(); // as the program's process is set up
    bf::test::WithFileSizeLimit(100, [&] { failure = SaveKeySettings(st, path); });
    EXPECT_EQ(failure.file, path);
    EXPECT_EQ(failure.reason, QStringLiteral("File too large"));
    EXPECT_EQ(ReadFile(path), shipped);
}

TEST(KeySettingsWriteTest, ShippedValuesAreTheInstalledFile)
{
    SheetState st;
    ASSERT_TRUE(ReadKeySettings(st, QStringLiteral(BF_SOURCE_DIR "/References/KeySetting.csv")));
    // ShippedKeyField must match every field of all kKeyRows records of the installed file.
    for (int r = 0; r < kKeyRows; ++r)
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(ShippedKeyField(f, r), st.KeyRow[f][r]) << r << "," << f;
}

TEST(KeySettingsWriteTest, ARecordCountTellsHowFarTheReadCame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KeySetting.csv");
    const QList<QByteArray> lines
        = Lines(ReadFile(QStringLiteral(BF_SOURCE_DIR "/References/KeySetting.csv")));
    // A file cut to 40 lines fails to read and leaves KeyRowsRead at 40.
    WriteFile(path, lines.mid(0, 40).join('\n') + '\n');
    SheetState st;
    EXPECT_FALSE(ReadKeySettings(st, path));
    EXPECT_EQ(st.KeyRowsRead, 40);
}
