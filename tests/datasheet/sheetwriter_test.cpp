// Saving data sheets, copies and percentage tables; templates; atomic writes and their failures.
#include "datasheet/FileNames.h"
#include "datasheet/SheetReader.h"
#include "datasheet/SheetWriter.h"
#include "support/FailDevice.h"
#include "support/SheetTestUtil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace bf;
using namespace bf::test;

namespace {

// The sheet is written with empty options and the given basis, then split into records.
std::vector<QStringList> Written(SheetState& st, SaveMode mode, int basis = BasisAll)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDataSheet(st, mode, buffer, FixedNow(), {}, basis).ok);
    return Records(buffer.data());
}

// Raw bytes are for checks on quoting and line ends that records would hide.
QByteArray WrittenBytes(SheetState& st, SaveMode mode, int basis = BasisAll)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDataSheet(st, mode, buffer, FixedNow(), {}, basis).ok);
    return buffer.data();
}

// Sample 1: key 1 (member of Subtotal-1 only) counts 3, key 2 (member of neither) counts 1;
// sample 2 counts nothing.
std::unique_ptr<SheetState> PercentSheet()
{
    // Every key is cleared from both subtotals and every count is set to zero before the two cases
    // are set up.
    auto st = FilledSheet(2);
    for (int k = 1; k <= kTaxa; ++k) {
        st->KeyTable[2][k] = st->KeyTable[3][k] = QStringLiteral("0");
        st->Counts[1][k] = st->Counts[2][k] = 0;
    }
    st->KeyTable[2][1] = QStringLiteral("1");
    st->Counts[1][1] = 3;
    st->Counts[1][2] = 1;
    return st;
}

} // namespace

TEST(SheetWriter, PercentageTablesOnEachBasis)
{
    // Cells of sample 1 and 2: key 1, key 2, key 3, then the Subtotal-1, Subtotal-2, All rows.
    const struct {
        int basis;
        const char* s1[6];
        const char* s2[6];
    } cases[] = {
        { BasisAll, { "75", "25", "0", "75", "0", "100 (n=4)" },
            { "9999", "9999", "9999", "9999", "9999", "100 (n=0)" } },
        { BasisSub1, { "100", "33.3333", "0", "100 (n=3)", "0", "133.3333" },
            { "9999", "9999", "9999", "100 (n=0)", "9999", "9999" } },
        { BasisSub2, { "9999", "9999", "9999", "9999", "100 (n=0)", "9999" },
            { "9999", "9999", "9999", "9999", "100 (n=0)", "9999" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basis);
        auto st = PercentSheet();
        const auto rows = Written(*st, SaveMode::PercentTable, c.basis);
        ASSERT_EQ(rows.size(), 2u + 135 + 6 + 3 + 3); // no note row
        // These are zero-based record indexes; the message prints them one-based.
        const int cellRows[6] = { 2, 3, 4, 146, 147, 148 };
        for (int i = 0; i < 6; ++i) {
            // Record cells 4 and 5 are samples 1 and 2.
            EXPECT_EQ(rows[cellRows[i]][4], QLatin1String(c.s1[i])) << "row " << cellRows[i] + 1;
            EXPECT_EQ(rows[cellRows[i]][5], QLatin1String(c.s2[i])) << "row " << cellRows[i] + 1;
        }
        EXPECT_EQ(rows[143][3], QStringLiteral("Created:"));
        EXPECT_EQ(rows[148][3], QStringLiteral("All total"));
    }
    // The basis cell is a text cell, the ratios are number cells.
    auto st = PercentSheet();
    const QByteArray bytes = WrittenBytes(*st, SaveMode::PercentTable, BasisSub1);
    // On BasisSub1 the basis row is the quoted Subtotal-1 row, while the All row's ratios stay
    // bare numbers.
    EXPECT_TRUE(bytes.contains("\"Trees\",\"100 (n=3)\",\"100 (n=0)\"\r\n"));
    EXPECT_TRUE(bytes.contains("\"All total\",133.3333,9999\r\n"));
}

// The basis is the percentage table's own: a save of the sheet writes its counts whatever basis
// comes with it, and a table on each basis is a file of its own.
TEST(SheetWriter, OnlyAPercentageTableTakesTheBasis)
{
    // Each sheet mode must give the same bytes with or without BasisSub2.
    for (SaveMode mode :
        { SaveMode::Sheet, SaveMode::SheetUnstamped, SaveMode::SheetAs, SaveMode::SheetCopy }) {
        auto plain = PercentSheet(), other = PercentSheet();
        EXPECT_EQ(WrittenBytes(*other, mode, BasisSub2), WrittenBytes(*plain, mode)) << int(mode);
    }
    QSet<QByteArray> tables;
    for (int basis : { BasisAll, BasisSub1, BasisSub2 }) {
        auto st = PercentSheet();
        tables.insert(WrittenBytes(*st, SaveMode::PercentTable, basis));
    }
    // Three distinct byte strings show that each basis changes the table.
    EXPECT_EQ(tables.size(), 3);
}

TEST(SheetWriter, CalcPercentOnTheChosenBasis)
{
    auto st = PercentSheet();
    // The return value is the basis sum; 0 selects all keys, 1 Subtotal-1, 2 Subtotal-2. The sum
    // is also stored in Counts[1][0].
    EXPECT_EQ(CalcPercent(*st, 1, 0), 4);
    EXPECT_FLOAT_EQ(st->Pct[1][0], 1.0f);
    EXPECT_FLOAT_EQ(st->Pct[1][1], 0.75f);
    EXPECT_EQ(st->Counts[1][0], 4);
    EXPECT_EQ(CalcPercent(*st, 1, 1), 3);
    EXPECT_FLOAT_EQ(st->Pct[1][2], 1.0f / 3.0f); // every taxon on the basis sum
    EXPECT_EQ(CalcPercent(*st, 1, 2), 0);
    // A basis sum of zero leaves 99.99 in the ratios, which the tables write as 9999.
    EXPECT_FLOAT_EQ(st->Pct[1][1], 99.99f);
    EXPECT_EQ(CalcPercent(*st, 1, -1), 0); // no basis chosen
}

TEST(SheetWriter, SumsDoNotOverflow)
{
    auto st = PercentSheet();
    st->Counts[1][1] = st->Counts[1][2] = INT32_MAX;
    // The sum, 4294967294, needs 64 bits.
    EXPECT_EQ(CalcPercent(*st, 1, 0), 2LL * INT32_MAX);
    const auto rows = Written(*st, SaveMode::SheetUnstamped);
    // Record 149 holds the All total, written without wrapping.
    EXPECT_EQ(rows[149][4], QStringLiteral("4294967294"));
    const auto pct = Written(*st, SaveMode::PercentTable, BasisAll);
    // Two equal counts are 50 each, so the percentage is taken without overflow.
    EXPECT_EQ(pct[2][4], QStringLiteral("50"));
}

TEST(SheetWriter, ParameterNamesAndEmptyCells)
{
    auto st = FilledSheet(1);
    // One trailing colon is dropped, so "Depth:" and "Depth" are written alike and "a::" becomes
    // "a:". An empty name is written as "Additional info-3".
    st->ParName[1] = QStringLiteral("Depth:");
    st->ParName[2] = QStringLiteral("Depth");
    st->ParName[3].clear();
    st->ParName[4] = QStringLiteral("a::");
    st->ParVal[1][5].clear();
    st->Note[1].clear();
    st->Dates[1][2].clear();
    st->ParHead[2][6].clear();
    const auto rows = Written(*st, SaveMode::SheetUnstamped);
    ASSERT_EQ(rows.size(), 150u);
    // One sample column plus the four label cells gives 5 cells per record.
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 5);
    EXPECT_EQ(rows[137][3], QStringLiteral("Depth"));
    EXPECT_EQ(rows[138][3], QStringLiteral("Depth"));
    EXPECT_EQ(rows[139][3], QStringLiteral("Additional info-3"));
    EXPECT_EQ(rows[140][3], QStringLiteral("a:"));
    // Each cleared cell is written as "---".
    EXPECT_EQ(rows[141][4], QStringLiteral("---"));
    EXPECT_EQ(rows[142][1], QStringLiteral("---"));
    EXPECT_EQ(rows[143][4], QStringLiteral("---"));
    EXPECT_EQ(rows[145][4], QStringLiteral("---"));
    EXPECT_EQ(st->ParHead[4][3], QStringLiteral("Additional info-3")); // stays in the tables
}

TEST(SheetWriter, TextCellsNeverCarryADoubleQuote)
{
    auto st = FilledSheet(1);
    st->FilePath = QStringLiteral("/data/a\"b.csv");
    st->KeyTable[4][1] = QStringLiteral("Pinus \"big\"");
    st->Note[1] = QStringLiteral("one\ntwo\rthree");
    const QByteArray bytes = WrittenBytes(*st, SaveMode::SheetUnstamped);
    EXPECT_TRUE(bytes.startsWith("\"/data/a'b.csv\","));
    EXPECT_TRUE(bytes.contains("\"Pinus 'big'\""));
    EXPECT_TRUE(bytes.contains("\"one\r\ntwo\r\nthree\""));
    // An even quote count means every opened cell closes; every LF belongs to a CR LF.
    EXPECT_EQ(bytes.count('"') % 2, 0);
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST(SheetWriter, LastModifiedStampOnlyAfterAStroke)
{
    const struct {
        SaveMode mode;
        bool noCount;
        bool stamped;
    } cases[] = { { SaveMode::Sheet, false, true }, { SaveMode::Sheet, true, false },
        { SaveMode::SheetUnstamped, false, false }, { SaveMode::SheetCopy, false, false } };
    // Only a plain save after a stroke since opening stamps the current sample's last-modified
    // date with the fixed time; sample 1's date stays as it was. Row 1's stamp and label are
    // written in every mode.
    for (const auto& c : cases) {
        auto st = FilledSheet(3);
        st->CurSample = 2;
        st->NoCountSinceOpen = c.noCount;
        Written(*st, c.mode);
        EXPECT_EQ(st->Dates[2][3],
            c.stamped ? QStringLiteral("14/12/2026 (13:05:07)")
                      : QStringLiteral("15/12/2026 (09:00:00)"))
            << int(c.mode);
        EXPECT_EQ(st->Dates[1][3], QStringLiteral("15/12/2026 (09:00:00)"));
        EXPECT_EQ(st->Header[3][1], QStringLiteral("14/12/2026_(13:05:07)"));
        EXPECT_EQ(st->Header[2][1], QStringLiteral("Last modified (dd/mm/yyyy):"));
    }
}

TEST(SheetWriter, SaveFileAdoptsTheRightFile)
{
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("site.csv"));
    const QString other = dir.filePath(QStringLiteral("other.csv"));
    // A sheet without a file is saved as.
    auto st = FilledSheet(2);
    st->FilePath.clear();
    st->NeverSaved = true;
    st->EmptySheet = true;
    // A saved sheet adopts the file and stops counting as never saved or empty.
    ASSERT_TRUE(SaveDataFile(*st, SaveMode::Sheet, own, FixedNow()).ok);
    EXPECT_EQ(st->FilePath, own);
    EXPECT_FALSE(st->NeverSaved);
    EXPECT_FALSE(st->EmptySheet);
    // A copy keeps the sheet's file, and names it in row 1.
    const QString copy = CopyFileName(own, QDate(2026, 12, 14));
    ASSERT_TRUE(SaveDataFile(*st, SaveMode::SheetCopy, copy, FixedNow()).ok);
    EXPECT_EQ(st->FilePath, own);
    // The copy's first cell names the sheet's own file, not the copy.
    EXPECT_EQ(Records(FileBytes(copy))[0][0], own);
    // A percentage table of a saved sheet does not become its file...
    ASSERT_TRUE(SaveDataFile(*st, SaveMode::PercentTable, other, FixedNow(), {}, BasisAll).ok);
    EXPECT_EQ(st->FilePath, own);
    // ...nor does one of a sheet never saved: only the sheet's own saves tie it to a file.
    st->NeverSaved = true;
    ASSERT_TRUE(SaveDataFile(*st, SaveMode::PercentTable, other, FixedNow(), {}, BasisSub1).ok);
    EXPECT_EQ(st->FilePath, own);
    EXPECT_TRUE(st->NeverSaved);
    st->FilePath.clear();
    ASSERT_TRUE(SaveDataFile(*st, SaveMode::PercentTable, other, FixedNow(), {}, BasisSub1).ok);
    EXPECT_TRUE(st->FilePath.isEmpty());
    EXPECT_TRUE(st->NeverSaved);
    // A plain save writes the sheet's own file and takes the baseline; a copy takes none.
    st->FilePath = own;
    st->Counts[1][1] = 4321;
    // The copy must leave the baseline alone, and the plain save must then set it to the counts on
    // disk.
    const auto baseline = st->CountsAtOpen; // taken by the first save, a save as
    ASSERT_TRUE(SaveDataFile(*st, SaveMode::SheetCopy, copy, FixedNow()).ok);
    EXPECT_EQ(st->CountsAtOpen, baseline);
    ASSERT_TRUE(SaveDataFile(*st, SaveMode::SheetUnstamped, QString(), FixedNow()).ok);
    // Record 2, cell 4 is key 1 of sample 1.
    EXPECT_EQ(Records(FileBytes(own))[2][4], QStringLiteral("4321"));
    ASSERT_EQ(st->CountsAtOpen.size(), 3u);
    EXPECT_EQ(st->CountsAtOpen[1][1], 4321);
}

TEST(SheetWriter, WhatEachModeRecordsAndDisables)
{
    const struct {
        SaveMode mode;
        const char* entry;
        bool sheet;
    } cases[] = { { SaveMode::Sheet, "(Save)", true }, { SaveMode::SheetUnstamped, "(Save)", true },
        { SaveMode::SheetAs, "(Save as)", true }, { SaveMode::SheetCopy, "(Save copy)", false },
        { SaveMode::PercentTable, "(Save)", false } };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveHistoryText(c.mode), QLatin1String(c.entry)) << int(c.mode);
        EXPECT_EQ(SavesTheSheet(c.mode), c.sheet) << int(c.mode);
    }
    SheetState st;
    // A sheet with no file turns a plain save into save as, while a percentage table keeps its
    // mode.
    EXPECT_EQ(EffectiveSaveMode(st, SaveMode::Sheet), SaveMode::SheetAs);
    EXPECT_EQ(EffectiveSaveMode(st, SaveMode::PercentTable), SaveMode::PercentTable);
    st.FilePath = QStringLiteral("/data/site.csv");
    EXPECT_EQ(EffectiveSaveMode(st, SaveMode::SheetUnstamped), SaveMode::SheetUnstamped);
}

TEST(SheetWriter, CopyNames)
{
    const QDate d(2026, 12, 14);
    // The date goes in as dd.mm.yyyy before the last extension, keeping its case; a name without
    // an extension gets ".csv".
    EXPECT_EQ(CopyFileName(QStringLiteral("/data/site.csv"), d),
        QStringLiteral("/data/site_(14.12.2026).csv"));
    EXPECT_EQ(CopyFileName(QStringLiteral("/data/site.v2.CSV"), d),
        QStringLiteral("/data/site.v2_(14.12.2026).CSV"));
    EXPECT_EQ(CopyFileName(QStringLiteral("/data/site"), QDate(2027, 1, 5)),
        QStringLiteral("/data/site_(05.01.2027).csv"));
}

// A write that fails part-way reports it; the atomic file wrapper then keeps the old file.
TEST(SheetWriter, FailingDeviceIsReported)
{
    // Each byte limit, from nothing to part of a sheet, must make all three writers report
    // failure.
    for (qint64 limit : { 0, 1, 100, 2000 }) {
        auto st = FilledSheet(20);
        FailDevice device(limit);
        const FileResult r = WriteDataSheet(*st, SaveMode::Sheet, device, FixedNow());
        EXPECT_FALSE(r.ok) << limit;
        EXPECT_EQ(r.failure.reason, QStringLiteral("No space left on device"));
        FailDevice t(limit);
        EXPECT_FALSE(WriteTemplate(*st, t, FixedNow()).ok);
        FailDevice b(limit);
        EXPECT_FALSE(WriteBackupTo(*st, b, FixedNow()).ok);
    }
}

TEST(SheetWriter, UnwritableFolderKeepsOldFileAndFileState)
{
    QTemporaryDir dir;
    auto st = FilledSheet(2);
    st->NeverSaved = true;
    const QString missing = dir.filePath(QStringLiteral("no such folder/site.csv"));
    const FileResult r = SaveDataFile(*st, SaveMode::SheetAs, missing, FixedNow());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure.file, missing);
    EXPECT_EQ(r.failure.reason, QStringLiteral("No such file or directory"));
    // The failed save keeps the path that FilledSheet set and the never-saved flag.
    EXPECT_EQ(st->FilePath, QStringLiteral("/data/site.csv"));
    EXPECT_TRUE(st->NeverSaved);
    EXPECT_FALSE(SaveTemplateFile(*st, missing, FixedNow()).ok);

    // A folder the program may read but not write: the old file there stays whole.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    // The folder is left readable and searchable but not writable, so a new file cannot be created
    // beside the old one.
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    const QString old = locked + QStringLiteral("/site.csv");
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old sheet\r\n");
    f.close();
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(dir.path(), all);
    QFile::setPermissions(old, all);
    QFile::setPermissions(
        locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    st->FilePath = old;
    {
        // The superuser may write anywhere; write as an ordinary user instead.
        const bool root = geteuid() == 0;
        if (root)
            ASSERT_EQ(seteuid(65534), 0);
        // The effective id is switched back before the checks below.
        const FileResult locked = SaveDataFile(*st, SaveMode::Sheet, QString(), FixedNow());
        if (root)
            ASSERT_EQ(seteuid(0), 0);
        EXPECT_FALSE(locked.ok);
    }
    // The old file's bytes and the sheet's path must both survive the refused save.
    EXPECT_EQ(FileBytes(old), QByteArray("old sheet\r\n"));
    EXPECT_EQ(st->FilePath, old);
    // Restoring write permission lets QTemporaryDir remove the folder.
    QFile::setPermissions(locked, all);
}

TEST(SheetWriter, TemplateHasTaxaAndLabelsOnly)
{
    auto st = FilledSheet(12);
    // Swapping the first two entries shows that the template lists keys in KeyIndex order, so the
    // first key record starts with 2.
    std::swap(st->KeyIndex[1], st->KeyIndex[2]);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteTemplate(*st, buffer, FixedNow()).ok);
    const auto rows = Records(buffer.data());
    // With no sample columns, each of the 147 records has only its four label cells.
    ASSERT_EQ(rows.size(), 147u);
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 4);
    EXPECT_EQ(rows[0],
        QStringList({ "/data/site.csv", "Last modified (dd/mm/yyyy):", "14/12/2026_(13:05:07)",
            "Serial No." }));
    EXPECT_EQ(rows[2][0], QStringLiteral("2"));
    EXPECT_EQ(rows[137][3], QStringLiteral("Param 1"));
    EXPECT_EQ(rows[143][3], QStringLiteral("Note: "));
    EXPECT_EQ(rows[146], QStringList({ "---", "---", "---", "All total" }));
    // Opening it gives one empty sample.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    SheetReadResult r = ReadDataSheet(buffer, QStringLiteral("t.csv"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.sheet->N, 0);
}
