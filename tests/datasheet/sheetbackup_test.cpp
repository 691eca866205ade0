// Automatic backups: their layout, the master and rotating files, failures, reading them back.
#include "datasheet/FileNames.h"
#include "datasheet/History.h"
#include "datasheet/SheetReader.h"
#include "datasheet/SheetWriter.h"
#include "support/SheetTestUtil.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bf;
using namespace bf::test;

// Writes a three-sample backup into memory at the fixed time, then checks its shape: exactly 144
// records, the path, label, stamp and serials in row 1, and every cell quoted.
TEST(SheetBackup, EveryCellQuotedRowsOneTo144)
{
    auto st = FilledSheet(3);
    st->Note[1] = QStringLiteral("one line");
    // Sample 2 gets an empty note, so the output must show how an empty value is written.
    st->Note[2].clear();
    st->Note[3] = QStringLiteral("another");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteBackupTo(*st, buffer, FixedNow()).ok);
    const QByteArray bytes = buffer.data();
    const auto rows = Records(bytes);
    ASSERT_EQ(rows.size(), 144u);
    EXPECT_EQ(rows[0],
        QStringList({ "/data/site.csv", "Backed up (dd/mm/yyyy):", "14/12/2026_(13:05:07)",
            "Serial No.", "1", "2", "3" }));
    // Columns 5 to 7 hold samples 1 to 3 (see row 1), so this is the cell of sample 2, whose note
    // was cleared.
    EXPECT_EQ(rows[143][5], QStringLiteral("---"));
    EXPECT_EQ(rows[137][3], QStringLiteral("Param 1"));
    // Row 3 is the first taxon: key index, two zero cells, name, then its count in each sample,
    // with numbers quoted like text and the line ended by CR LF.
    const QString expectedRow3
        = QStringLiteral("\"1\",\"0\",\"0\",\"Quercus type 1\",\"%1\",\"%2\",\"%3\"\r\n")
              .arg(st->Counts[1][1])
              .arg(st->Counts[2][1])
              .arg(st->Counts[3][1]);
    EXPECT_TRUE(bytes.contains(expectedRow3.toUtf8()));
    // Splitting on LF leaves each CR on its line, so a whole quoted line ends in a quote and then
    // CR.
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty())
            EXPECT_TRUE(line.startsWith('"') && line.endsWith("\"\r")) << line.constData();
    }
    // The backup label written into row 1 also stays in the live sheet's Header[2][1].
    EXPECT_EQ(st->Header[2][1], QStringLiteral("Backed up (dd/mm/yyyy):"));
}

TEST(SheetBackup, MasterFirstThenTenRotatingFiles)
{
    QTemporaryDir dir;
    auto st = FilledSheet(1);
    st->BackupNo = 99;
    QStringList written;
    for (int i = 0; i < 12; ++i) {
        const QDateTime when = FixedNow().addSecs(i);
        ASSERT_TRUE(WriteBackup(*st, dir.path(), when).ok);
        // After the master is written BackupNo reads -1, and after a rotating file it holds the
        // number used, so the name of the file just written follows from it.
        written << (st->BackupNo == -1 ? BackupFileName(99) : BackupFileName(st->BackupNo));
        EXPECT_EQ(Records(FileBytes(dir.filePath(written.last())))[0][2], RowOneStamp(when));
    }
    EXPECT_EQ(written[0], QStringLiteral("Master_back_up.csv"));
    EXPECT_EQ(written[1], QStringLiteral("Auto_back_up_(0).csv"));
    EXPECT_EQ(written[10], QStringLiteral("Auto_back_up_(9).csv"));
    EXPECT_EQ(written[11], QStringLiteral("Auto_back_up_(0).csv"));
    // Twelve writes leave eleven files because the twelfth reused Auto_back_up_(0).csv.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 11);
}

TEST(SheetBackup, MissingFolderFailsQuietlyAndRetriesTheMaster)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Back up files"));
    auto st = FilledSheet(1);
    st->BackupNo = 99;
    // The folder does not exist and the write does not create it, so the write reports failure.
    EXPECT_FALSE(WriteBackup(*st, missing, FixedNow()).ok);
    EXPECT_EQ(st->BackupNo, 99); // the next backup tries the master file again
    st->BackupNo = 3;
    EXPECT_FALSE(WriteBackup(*st, missing, FixedNow()).ok);
    EXPECT_EQ(st->BackupNo, 4); // a failed rotating number is skipped
    QDir(dir.path()).mkdir(QStringLiteral("Back up files"));
    EXPECT_TRUE(WriteBackup(*st, missing, FixedNow()).ok);
    // BackupNo was 4 after the failed write, so this write advanced it to 5.
    EXPECT_TRUE(QFileInfo::exists(missing + QStringLiteral("/Auto_back_up_(5).csv")));
}

TEST(SheetBackup, BackupReadsBackWhole)
{
    QTemporaryDir dir;
    auto st = FilledSheet(4);
    st->BackupNo = 99;
    // The master file goes back through the ordinary sheet reader.
    ASSERT_TRUE(WriteBackup(*st, dir.path(), FixedNow()).ok);
    SheetReadResult r = ReadDataSheetFile(dir.filePath(QStringLiteral("Master_back_up.csv")));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    SheetState back;
    AdoptSheet(back, std::move(*r.sheet), QStringLiteral("/restored.csv"));
    EXPECT_EQ(back.Counts, st->Counts);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(back.SampleHead[s][2], st->SampleHead[s][2]);
        EXPECT_EQ(back.ParVal[s], st->ParVal[s]);
        EXPECT_EQ(back.Note[s], st->Note[s]);
        EXPECT_EQ(back.Dates[s][1], QStringLiteral("---")); // backups carry no dates
    }
    EXPECT_EQ(back.ParName, st->ParName);
    EXPECT_EQ(back.KeyTable[4], st->KeyTable[4]);
}

TEST(SheetBackup, RotationNumbers)
{
    const struct {
        int16_t before, after;
    } cases[] = { { 99, 99 }, { -1, 0 }, { 0, 1 }, { 8, 9 }, { 9, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(AdvanceBackupNo(c.before), c.after) << c.before;
    EXPECT_EQ(BackupFileName(7), QStringLiteral("Auto_back_up_(7).csv"));
}
