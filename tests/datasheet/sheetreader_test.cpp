// Opening data sheets of every version, templates and backups; malformed files; adopting a sheet.
#include "datasheet/SheetReader.h"
#include "datasheet/SheetWriter.h"
#include "support/SheetTestUtil.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <limits>

using namespace bf;
using namespace bf::test;

namespace {

// Reads a fixture and adopts it under `asPath`. A failed read is recorded without stopping the
// test, and the caller then gets a default-constructed state rather than a null pointer.
std::unique_ptr<SheetState> Open(const QString& fixture, const QString& asPath)
{
    SheetReadResult r = ReadDataSheetFile(Fixture(fixture));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    auto st = std::make_unique<SheetState>();
    if (r.ok())
        AdoptSheet(*st, std::move(*r.sheet), asPath);
    return st;
}

// Writes the sheet in `mode` at the fixed time into memory and returns the bytes; a failed write
// is recorded together with its reason.
QByteArray SaveToBuffer(SheetState& st, SaveMode mode)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const FileResult r = WriteDataSheet(st, mode, buffer, FixedNow());
    EXPECT_TRUE(r.ok) << r.failure.reason.toStdString();
    return buffer.data();
}

// Compares record by record first, so that a mismatch names its 1-based row and cell. The final
// byte comparison then catches differences that parsing hides.
void ExpectSameCells(const QByteArray& actual, const QByteArray& expected)
{
    const auto a = Records(actual), e = Records(expected);
    // Stops here on a different record count, before rows are indexed past the shorter list.
    ASSERT_EQ(a.size(), e.size());
    for (size_t row = 0; row < a.size(); ++row) {
        ASSERT_EQ(a[row].size(), e[row].size()) << "row " << row + 1;
        for (int c = 0; c < a[row].size(); ++c)
            EXPECT_EQ(a[row][c], e[row][c]) << "row " << row + 1 << " cell " << c + 1;
    }
    EXPECT_EQ(actual, expected); // quoting, number forms and line ends too
}

} // namespace

// Each hand-made sheet opens and saves again as the data sheet the expected file holds.
TEST(SheetReader, EveryVersionOpensAndSavesAsExpected)
{
    // Each fixture name has a matching .expected.csv holding the bytes its save must give.
    for (const char* name : { "v3", "v2", "v1", "v0", "template", "backup" }) {
        SCOPED_TRACE(name);
        const QString base = QString::fromLatin1(name);
        const QString path = QStringLiteral("/data/") + base + QStringLiteral(".csv");
        auto st = Open(base + QStringLiteral(".csv"), path);
        if (base == QLatin1String("backup") || base == QLatin1String("template")) {
            // A restored backup or a sheet started from a template has no file of its own until
            // the user names one.
            EXPECT_TRUE(st->FilePath.isEmpty());
            EXPECT_TRUE(st->NeverSaved);
            // Gives the sheet a path by hand, as it would have after the user names a file, before
            // it is saved.
            st->FilePath = path;
        }
        // The unstamped mode is used so the bytes can match a fixed expected file.
        ExpectSameCells(SaveToBuffer(*st, SaveMode::SheetUnstamped),
            FileBytes(Fixture(base + QStringLiteral(".expected.csv"))));
    }
}

// In v3 the taxa stand in another order. KeyIndex maps a row to its key and RowOfKey maps a key to
// its row: row 1 holds key 3, key 3 sits on row 1, and key 100 sits on row 50.
TEST(SheetReader, TaxaInAnotherOrderSitAtTheirKeyIndex)
{
    auto st = Open(QStringLiteral("v3.csv"), QStringLiteral("/data/v3.csv"));
    EXPECT_EQ(st->KeyIndex[1], 3);
    EXPECT_EQ(st->KeyIndex[3], 1);
    EXPECT_EQ(st->RowOfKey[3], 1);
    EXPECT_EQ(st->RowOfKey[100], 50);
    // KeyTable is indexed by key, not by row, so key 3's name is found under 3.
    EXPECT_EQ(st->KeyTable[4][3], QStringLiteral("Betula"));
    EXPECT_EQ(st->KeyTable[0][3], QStringLiteral("1"));
    EXPECT_EQ(st->KeyTable[1][3], QStringLiteral("3"));
    // For every key, the two maps must undo each other.
    for (int k = 1; k <= kTaxa; ++k)
        EXPECT_EQ(st->KeyIndex[st->RowOfKey[k]], k);
    EXPECT_EQ(st->SampleHead[2][2], QStringLiteral("Šumava 2"));
    EXPECT_EQ(st->Note[1], QStringLiteral("Peat, dark\r\nsecond line")); // LF file, CR LF in memory
}

TEST(SheetReader, OpenLeavesTheStateOfAFreshlyOpenedSheet)
{
    // Flags, backup number and undo stack start with values a fresh open must reset, except
    // BackupNo, which must survive.
    SheetState st;
    st.NeverSaved = true;
    st.NoCountSinceOpen = false;
    st.BackupNo = 4;
    st.UndoStack[0][0] = 2;
    st.UndoStack[1][0] = -17;
    SheetReadResult r = ReadDataSheetFile(Fixture(QStringLiteral("v3.csv")));
    ASSERT_TRUE(r.ok());
    AdoptSheet(st, std::move(*r.sheet), QStringLiteral("/data/v3.csv"));
    // The fixture has three samples, and the current sample becomes the last one.
    EXPECT_EQ(st.NumSamples, 3);
    EXPECT_EQ(st.CurSample, 3);
    EXPECT_EQ(st.MaxSerial, 3);
    EXPECT_EQ(st.FilePath, QStringLiteral("/data/v3.csv"));
    EXPECT_FALSE(st.NeverSaved);
    EXPECT_TRUE(st.NotModified);
    EXPECT_TRUE(st.NoCountSinceOpen);
    EXPECT_FALSE(st.EmptySheet);
    // Opening leaves the backup number alone, so backups keep rotating from where they were.
    EXPECT_EQ(st.BackupNo, 4);
    // Every undo slot is reset to the pair 1 and 0, across the whole kUndoDepth.
    for (int i = 0; i < kUndoDepth; ++i) {
        ASSERT_EQ(st.UndoStack[0][i], 1);
        ASSERT_EQ(st.UndoStack[1][i], 0);
    }
    // CountsAtOpen keeps rows 0 to N, four entries for three samples.
    ASSERT_EQ(st.CountsAtOpen.size(), 4u);
    for (int s = 0; s <= 3; ++s)
        EXPECT_EQ(st.CountsAtOpen[s], st.Counts[s]);
    EXPECT_EQ(st.KeyTableAtOpen[4], st.KeyTable[4]);
    EXPECT_EQ(st.ParName[1], QStringLiteral("Depth (cm):"));
    EXPECT_EQ(st.ParName[2], QStringLiteral("Core:"));
    EXPECT_EQ(st.ParCopy[0][2], QStringLiteral("Core:"));
    EXPECT_EQ(st.ParCopy[2][2], QStringLiteral("K1, lower"));
    // GrandTotal equals the sum of sample 3's counts, the current sample's; the sum is taken in
    // long long so it cannot overflow.
    long long all = 0;
    for (int k = 1; k <= kTaxa; ++k)
        all += st.Counts[3][k];
    EXPECT_EQ(st.GrandTotal, all);
}

// A template opens as one sample with serial "1" and no name, marked EmptySheet; CountsAtOpen then
// holds rows 0 and 1.
TEST(SheetReader, TemplateOpensAsOneUnnamedSample)
{
    auto st = Open(QStringLiteral("template.csv"), QStringLiteral("/data/template.csv"));
    EXPECT_TRUE(st->EmptySheet);
    EXPECT_EQ(st->NumSamples, 1);
    EXPECT_EQ(st->CurSample, 1);
    EXPECT_EQ(st->SampleHead[1][1], QStringLiteral("1"));
    EXPECT_EQ(st->SampleHead[1][2], QString());
    EXPECT_EQ(st->ParName[1], QStringLiteral("Depth:"));
    EXPECT_EQ(st->KeyTable[4][5], QStringLiteral("Tilia"));
    EXPECT_EQ(st->CountsAtOpen.size(), 2u);
}

// The v1 notes carry creation and save stamps. Opening moves them into the first and third date
// cells, leaves the second as "---", and keeps only the rest of the note.
TEST(SheetReader, OldNotesGiveTheirStampsToTheDateCells)
{
    auto v1 = Open(QStringLiteral("v1.csv"), QStringLiteral("/data/v1.csv"));
    EXPECT_EQ(v1->Dates[1][1], QStringLiteral("14/12/2026 (13:05:07)"));
    EXPECT_EQ(v1->Dates[1][2], QStringLiteral("---"));
    EXPECT_EQ(v1->Dates[1][3], QStringLiteral("15/12/2026 (09:00:00)"));
    EXPECT_EQ(v1->Note[1], QStringLiteral("deep core"));
    EXPECT_EQ(v1->Note[2], QStringLiteral("---"));
    EXPECT_EQ(v1->SampleHead[1][2], QStringLiteral("Café 1")); // Windows-1252 file
    EXPECT_EQ(v1->ParVal[1][1], QStringLiteral("---"));

    // Each case gives a note, what must remain, and the created and saved stamps it must yield. A
    // stamp too short, or text too long to be a stamp, leaves the note whole; a bare label or
    // blank text leaves "---".
    const struct {
        const char* note;
        const char* rest;
        const char* created;
        const char* saved;
    } cases[] = {
        { "mud Last saved:", "mud", "", "" },
        { "Note: ", "---", "", "" },
        { "   ", "---", "", "" },
        { "Note:\r\n  gravel  \r\n", "gravel", "", "" },
        { "Created: 1/2/2005 (09:15:00)\r\nx", "x", "1/2/2005 (09:15:00)", "" },
        { "Created: 1/2/05 (9:15:00)\r\nx", "Created: 1/2/05 (9:15:00)\r\nx", "", "" }, // too short
        { "Created: 01/02/2005 (09:15:00)", "---", "01/02/2005 (09:15:00)", "" },
        { "clay\r\nLast saved: 03/02/2005 (17:45:10)", "clay", "", "03/02/2005 (17:45:10)" },
        { "clay\r\nLast saved: 3/2/2005 (7:45:10)\r\n", "clay", "", "3/2/2005 (7:45:10)" },
        { "Last saved: long ago and far away, much too long to be a stamp",
            "Last saved: long ago and "
            "far away, much too long to be a stamp",
            "", "" },
        { "Created: no stamp here at all really\r\nx", "Created: no stamp here at all really\r\nx",
            "", "" },
    };
    for (const auto& c : cases) {
        // Fresh strings for each case, so an expected empty value means no stamp was handed back.
        QString created, saved;
        EXPECT_EQ(
            TakeNoteStamps(QString::fromUtf8(c.note), &created, &saved), QString::fromUtf8(c.rest))
            << c.note;
        EXPECT_EQ(created, QString::fromUtf8(c.created)) << c.note;
        EXPECT_EQ(saved, QString::fromUtf8(c.saved)) << c.note;
    }
}

// v1 has no parameter rows, so the names and heads already in the live state must survive
// adoption, ParCopy[0] must mirror the names, and the values must read "---".
TEST(SheetReader, FilesWithoutParameterRowsKeepTheParameterNames)
{
    SheetState st;
    st.ParName[1] = QStringLiteral("Depth:");
    st.ParHead[1][1] = QStringLiteral("kept");
    st.DateHead[1][2] = QStringLiteral("kept too");
    SheetReadResult r = ReadDataSheetFile(Fixture(QStringLiteral("v1.csv")));
    ASSERT_TRUE(r.ok());
    AdoptSheet(st, std::move(*r.sheet), QStringLiteral("/data/v1.csv"));
    EXPECT_EQ(st.ParName[1], QStringLiteral("Depth:"));
    EXPECT_EQ(st.ParCopy[0][1], QStringLiteral("Depth:"));
    EXPECT_EQ(st.ParHead[1][1], QStringLiteral("kept"));
    EXPECT_EQ(st.DateHead[1][2], QStringLiteral("kept too"));
    EXPECT_EQ(st.ParVal[2][1], QStringLiteral("---"));
}

// The backup fixture's parameters and notes are read. A note that begins like a creation stamp is
// kept whole, and no date is taken from it.
TEST(SheetReader, BackupReadsBackWithParametersAndNotes)
{
    auto st = Open(QStringLiteral("backup.csv"), QStringLiteral("/data/backup.csv"));
    EXPECT_EQ(st->ParVal[2][1], QStringLiteral("6"));
    EXPECT_EQ(st->ParName[2], QStringLiteral("Core:"));
    EXPECT_EQ(st->Note[1], QStringLiteral("Created: 14/12/2026 (13:05:07) is kept"));
    EXPECT_EQ(st->Note[2], QStringLiteral("silt"));
    EXPECT_EQ(st->Dates[1][1], QStringLiteral("---"));
}

// A sheet saved and read again gives back the same tables.
TEST(SheetReader, RoundTripGivesBackTheSameTables)
{
    auto original = FilledSheet(12);
    // Swaps the keys of rows 4 and 90, then fixes RowOfKey and KeyTable[0] so the three tables
    // still agree; the reader must give this order back.
    std::swap(original->KeyIndex[4], original->KeyIndex[90]);
    original->RowOfKey[original->KeyIndex[4]] = 4;
    original->RowOfKey[original->KeyIndex[90]] = 90;
    original->KeyTable[0][original->KeyIndex[4]] = QStringLiteral("4");
    original->KeyTable[0][original->KeyIndex[90]] = QStringLiteral("90");
    // The note holds double quotes, a comma and a bare LF, and it reads back with single quotes
    // and CR LF.
    original->Note[3] = QStringLiteral("with \"quotes\", commas\nand a line");
    // Sample 5 is current and counted since opening; its third date cell is the one that must get
    // the save's stamp.
    original->CurSample = 5;
    original->NoCountSinceOpen = false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteDataSheet(*original, SaveMode::Sheet, buffer, FixedNow()).ok);
    // Closing and reopening for reading starts the reader at the first byte.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    SheetReadResult r = ReadDataSheet(buffer, QStringLiteral("mem.csv"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    SheetState back;
    AdoptSheet(back, std::move(*r.sheet), QStringLiteral("/data/site.csv"));
    EXPECT_EQ(back.NumSamples, 12);
    EXPECT_EQ(back.Counts, original->Counts);
    EXPECT_EQ(back.KeyIndex, original->KeyIndex);
    EXPECT_EQ(back.RowOfKey, original->RowOfKey);
    for (int f = 0; f <= 4; ++f)
        for (int k = 1; k <= kTaxa; ++k)
            ASSERT_EQ(back.KeyTable[f][k], original->KeyTable[f][k]) << f << " " << k;
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(back.SampleHead[s][1], original->SampleHead[s][1]);
        EXPECT_EQ(back.SampleHead[s][2], original->SampleHead[s][2]);
        EXPECT_EQ(back.ParVal[s], original->ParVal[s]);
        EXPECT_EQ(back.Dates[s], original->Dates[s]);
        // Sample 3's note changes on the way through, so it is checked on its own below.
        if (s != 3)
            EXPECT_EQ(back.Note[s], original->Note[s]);
    }
    EXPECT_EQ(back.Note[3], QStringLiteral("with 'quotes', commas\r\nand a line"));
    EXPECT_EQ(back.Dates[5][3], QStringLiteral("14/12/2026 (13:05:07)")); // the stamp of the save
    EXPECT_EQ(back.ParName, original->ParName);
    EXPECT_EQ(back.Header[2][2], QStringLiteral("Trees"));
    EXPECT_EQ(back.Header[3][2], QStringLiteral("Herbs"));
}

namespace {

QByteArray V3Bytes() { return FileBytes(Fixture(QStringLiteral("v3.csv"))); }

// The v3 fixture with its text row `row` (1-based, LF file) replaced.
QByteArray WithRow(int row, const QByteArray& replacement)
{
    // WithRow works on LF-separated lines, so `row` 10 is list index 9.
    QList<QByteArray> lines = V3Bytes().split('\n');
    lines[row - 1] = replacement;
    return lines.join('\n');
}

// Builds only rows 1 and 2, with `n` serials. The reader refuses row 1 when it is too wide;
// otherwise it gets past row 1 and fails at row 2, where the file runs out.
QByteArray ManySamples(int n)
{
    QByteArray row1 = "\"p\",\"Saved:\",\"x\",\"Serial No.\"";
    for (int s = 1; s <= n; ++s)
        row1 += "," + QByteArray::number(s);
    return row1 + "\r\n\"Key index\",\"a\",\"b\",\"Sample name\"\r\n";
}

// A fixed name lets each test check that the message names the file.
SheetReadResult ReadBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDataSheet(buffer, QStringLiteral("/data/bad.csv"));
}

} // namespace

TEST(SheetReader, MalformedFilesGiveAClearMessageAndNoSheet)
{
    QByteArray binary = V3Bytes();
    // A NUL byte makes the file not text.
    binary[200] = '\0';
    const struct {
        const char* what;
        QByteArray bytes;
        const char* row;
    } cases[] = {
        { "empty", QByteArray(), "row 1" },
        { "cut short in the taxa", V3Bytes().left(1500), "row " },
        { "cut short in the dates", V3Bytes().left(V3Bytes().indexOf("\"Count start:\"")),
            "row 146" },
        { "key index 0", WithRow(10, "0,0,0,\"x\",1,2,3"), "row 10" },
        { "key index 136", WithRow(10, "136,0,0,\"x\",1,2,3"), "row 10" },
        { "key index not a number", WithRow(10, "\"abc\",0,0,\"x\",1,2,3"), "row 10" },
        { "missing cell", WithRow(20, "18,1,1,\"x\",1,2"), "row 20" },
        { "extra cell", WithRow(20, "18,1,1,\"x\",1,2,3,4"), "row 20" },
        { "count too large", WithRow(20, "18,1,1,\"x\",1,2,99999999999"), "row 20" },
        { "255 sample columns", ManySamples(255), "row 1" },
        { "254 sample columns are read on", ManySamples(254), "row 2" },
        { "name in serials", WithRow(1, "\"p\",\"Saved:\",\"x\",\"Serial No.\",1,2,\"x\",3"),
            "row 1" },
        { "not text", binary, "row " },
        { "unclosed quote", V3Bytes().left(V3Bytes().indexOf("second line")), "row " },
    };
    for (const auto& c : cases) {
        const SheetReadResult r = ReadBytes(c.bytes);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.error.contains(QStringLiteral("/data/bad.csv")))
            << c.what << ": " << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(c.row)))
            << c.what << ": " << r.error.toStdString();
        // Only a key used twice sets duplicateKey; every other failure leaves it 0.
        EXPECT_EQ(r.duplicateKey, 0) << c.what;
    }
}

// A count cell holds -2147483648 to 2147483647. Every count beyond, however many digits or
// however written, is refused with the same message; none is read as 0 or cut to the limit.
TEST(SheetReader, ACountBeyondTheCellsRangeIsRefusedHoweverLongItIs)
{
    // 309 nines exceed the largest double (about 1.8e308), while 1 followed by 308 zeros is still
    // a double; so both the value that fits a double but not a cell and the one that fits neither
    // are covered.
    const QByteArray digits309 = QByteArray(309, '9');
    const QByteArray digits400 = "9" + QByteArray(399, '9');
    const struct {
        QByteArray cell;
        bool read;
        int32_t count;
    } cases[] = {
        { "2147483647", true, std::numeric_limits<int32_t>::max() },
        { "-2147483648", true, std::numeric_limits<int32_t>::min() },
        { "2147483647.4", true, std::numeric_limits<int32_t>::max() },
        { "2.147483647e9", true, std::numeric_limits<int32_t>::max() },
        { "1e-400", true, 0 },
        { "2147483648", false, 0 },
        { "-2147483649", false, 0 },
        { "2147483647.6", false, 0 },
        { "99999999999999999999", false, 0 }, // 20 digits
        { "1" + QByteArray(308, '0'), false, 0 },
        { digits309, false, 0 },
        { "-" + digits309, false, 0 },
        { digits400, false, 0 },
        { digits400 + ".5", false, 0 },
        { "1e400", false, 0 },
        { "-1e400", false, 0 },
        { "\"" + digits400 + "\"", false, 0 },
    };
    for (const auto& c : cases) {
        const SheetReadResult r = ReadBytes(WithRow(20, "18,1,1,\"x\",1,2," + c.cell));
        // On an unexpected outcome, reports the first 40 characters of the cell and skips the
        // other checks for it.
        if (r.ok() != c.read) {
            ADD_FAILURE() << c.cell.left(40).toStdString() << ": " << r.error.toStdString();
            continue;
        }
        if (c.read) {
            EXPECT_EQ(r.sheet->tables.Counts[3][18], c.count) << c.cell.toStdString();
            continue;
        }
        EXPECT_TRUE(r.error.contains(QStringLiteral("row 20"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("is too large"))) << r.error.toStdString();
    }
    // A subtotal cell out of range is refused the same way, never taken as "not a member".
    for (const QByteArray& cell : { QByteArray("1e400"), digits400 }) {
        const SheetReadResult r = ReadBytes(WithRow(20, "18," + cell + ",1,\"x\",1,2,3"));
        EXPECT_FALSE(r.ok()) << cell.left(40).toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("out of range"))) << r.error.toStdString();
    }
}

// Any cut or damaged byte gives either a whole sheet or a message, never a crash.
TEST(SheetReader, DamagedFilesNeverGiveAPartialSheet)
{
    const QByteArray good = V3Bytes();
    // Every cut before the "Last modified:" label must fail; cuts are tried every 23 bytes.
    const qsizetype lastNeeded = good.indexOf("\"Last modified:\"");
    for (qsizetype cut = 0; cut < lastNeeded; cut += 23)
        EXPECT_FALSE(ReadBytes(good.left(cut)).ok()) << cut;
    // A fixed seed makes the 400 damaged files the same on each run. Each file has three bytes
    // overwritten with separators, quotes, line ends, NUL, digits or stray UTF-8 bytes.
    std::mt19937 rnd(1214);
    const char noise[] = { ',', '"', '\n', '\r', '\0', 'x', '9', '-', '\x81', '\xC3' };
    for (int i = 0; i < 400; ++i) {
        QByteArray bad = good;
        for (int n = 0; n < 3; ++n)
            bad[rnd() % bad.size()] = noise[rnd() % sizeof noise];
        const SheetReadResult r = ReadBytes(bad);
        if (!r.ok()) {
            EXPECT_FALSE(r.error.isEmpty());
            continue;
        }
        // Any damaged file that still reads must list each key exactly once across the kTaxa rows.
        std::array<bool, kTaxa + 1> seen {};
        for (int t = 1; t <= kTaxa; ++t)
            seen[r.sheet->tables.KeyIndex[t]] = true;
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), kTaxa);
    }
}

TEST(SheetReader, ByteOrderMarkOpens)
{
    // The UTF-8 byte order mark must be dropped, not glued to the path in the first cell.
    const SheetReadResult bom = ReadBytes("\xEF\xBB\xBF" + V3Bytes());
    ASSERT_TRUE(bom.ok()) << bom.error.toStdString();
    EXPECT_EQ(bom.sheet->tables.Header[1][1], QStringLiteral("C:\\data\\site.csv"));
}

// A sheet saved again by a spreadsheet program: texts unquoted where they hold no comma or line
// break, every row padded with empty cells to the widest, no line end after the last row.
TEST(SheetReader, ASheetResavedByASpreadsheetReadsAsTheOriginal)
{
    // Rebuilds the expected v3 file as a spreadsheet saves it, then compares the staged tables of
    // both reads.
    const auto records = Records(FileBytes(Fixture(QStringLiteral("v3.expected.csv"))));
    QByteArray resaved;
    for (const QStringList& row : records) {
        QStringList cells;
        for (const QString& cell : row)
            cells << (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('\n'))
                    ? QLatin1Char('"') + cell + QLatin1Char('"')
                    : cell);
        // Pads short rows with empty cells to ten, and leaves longer rows as they are.
        while (cells.size() < 10)
            cells << QString();
        resaved += cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    // Drops the CR LF after the last row.
    resaved.chop(2);
    const SheetReadResult a = ReadBytes(resaved);
    ASSERT_TRUE(a.ok()) << a.error.toStdString();
    const SheetReadResult b = ReadDataSheetFile(Fixture(QStringLiteral("v3.expected.csv")));
    ASSERT_TRUE(b.ok());
    const StagedTables &x = a.sheet->tables, &y = b.sheet->tables;
    EXPECT_EQ(a.sheet->N, 3);
    EXPECT_EQ(x.Counts, y.Counts);
    EXPECT_EQ(x.KeyTable, y.KeyTable);
    EXPECT_EQ(x.KeyIndex, y.KeyIndex);
    EXPECT_EQ(x.SampleHead, y.SampleHead);
    EXPECT_EQ(x.ParVal, y.ParVal);
    EXPECT_EQ(x.ParHead, y.ParHead);
    EXPECT_EQ(x.Note, y.Note);
    EXPECT_EQ(x.Dates, y.Dates);
    EXPECT_EQ(x.Header, y.Header);
}

TEST(SheetReader, KeyIndexUsedTwiceIsNamed)
{
    // Row 5 and row 40 of the taxa (file rows 7 and 42) both use key index 12.
    QList<QByteArray> lines = V3Bytes().split('\n');
    // List index 6 is file row 7, and index 41 is file row 42.
    lines[6] = "12,0,0,\"x\",1,2,3";
    lines[41] = "12,0,0,\"y\",1,2,3";
    const SheetReadResult r = ReadBytes(lines.join('\n'));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.duplicateKey, 12);
    EXPECT_EQ(r.error, QStringLiteral("Same key index (12) is being used more than once."));
}

// A failing read leaves the sheet in memory exactly as it was.
TEST(SheetReader, FailedReadLeavesTheLiveSheetAlone)
{
    // The live sheet is marked modified and copied, so that two failed reads and a missing file
    // can be checked to leave every part of it, the flag included, as it was.
    auto live = Open(QStringLiteral("v2.csv"), QStringLiteral("/data/v2.csv"));
    live->NotModified = false;
    const auto before = std::make_unique<SheetState>(*live);
    for (const QByteArray& bad : { V3Bytes().left(3000), WithRow(10, "0,0,0,\"x\",1,2,3") }) {
        const SheetReadResult r = ReadBytes(bad);
        ASSERT_FALSE(r.ok());
    }
    const SheetReadResult missing = ReadDataSheetFile(QStringLiteral("/no/such/sheet.csv"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains(QStringLiteral("/no/such/sheet.csv")));
    // Counts is compared byte for byte against the copy.
    EXPECT_EQ(0, memcmp(&live->Counts, &before->Counts, sizeof live->Counts));
    EXPECT_EQ(live->KeyTable, before->KeyTable);
    EXPECT_EQ(live->Note, before->Note);
    EXPECT_EQ(live->FilePath, before->FilePath);
    EXPECT_FALSE(live->NotModified);
}

TEST(SheetReader, DiagramGrowsForLongSheets)
{
    // With 40 the height stays 7545. With 60 it grows by 10/200 of the 8000 gap to 15545, that is
    // by 400, to 7945.
    EXPECT_EQ(DiagramHeightAfterOpen(15000, 40, 7545), 7545);
    EXPECT_EQ(DiagramHeightAfterOpen(15545, 60, 7545), 7945); // 10/200 of the way to 15545
}

// A percentage table has a data sheet's row-1 label but no note row; read as a sheet its
// percentages would become counts. It is refused by name, on every basis.
TEST(SheetReader, PercentageTablesAreRefusedByName)
{
    // For each basis, a two-sample sheet is saved as a percentage table and read back as a sheet;
    // it must be refused with the file name and the words "percentage table".
    for (int basis : { BasisAll, BasisSub1, BasisSub2 }) {
        auto st = FilledSheet(2);
        QBuffer table;
        table.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteDataSheet(*st, SaveMode::PercentTable, table, FixedNow(), {}, basis).ok);
        const SheetReadResult r = ReadBytes(table.data());
        EXPECT_FALSE(r.ok()) << basis;
        EXPECT_TRUE(r.error.contains(QStringLiteral("/data/bad.csv")));
        EXPECT_TRUE(r.error.contains(QStringLiteral("percentage table"))) << r.error.toStdString();
    }
    // A data sheet whose note row happens to be labelled "Created:" is still a data sheet.
    auto st = FilledSheet(2);
    // The refusal does not rest on the note row's label alone.
    st->NoteHead[4] = QStringLiteral("Created:");
    const SheetReadResult r = ReadBytes(SaveToBuffer(*st, SaveMode::SheetUnstamped));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.sheet->tables.NoteHead[4], QStringLiteral("Created:"));
}

// Row 1 names its serial numbers after the label "Serial No."; a sheet whose label lacks the
// point, or that has one more label cell before it, still reads every sample, and so does its
// saved copy.
TEST(SheetReader, SerialLabelsOtherThanSerialNoReadInStep)
{
    // The template's label lacks the point and it has no samples. Adopted, given a name and a
    // count, then saved and read again, it must come back with one sample and the same label.
    const SheetReadResult typo = ReadDataSheetFile(Fixture(QStringLiteral("template_typo.csv")));
    ASSERT_TRUE(typo.ok()) << typo.error.toStdString();
    EXPECT_EQ(typo.sheet->N, 0);
    EXPECT_EQ(typo.sheet->tables.Header[4][1], QStringLiteral("Serial No"));
    SheetState st;
    AdoptSheet(st, std::move(*typo.sheet), QStringLiteral("/data/t.csv"));
    st.SampleHead[1][2] = QStringLiteral("12");
    st.Counts[1][4] = 5;
    const SheetReadResult saved = ReadBytes(SaveToBuffer(st, SaveMode::SheetUnstamped));
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.sheet->N, 1);
    EXPECT_EQ(saved.sheet->tables.Header[4][1], QStringLiteral("Serial No"));
    EXPECT_EQ(saved.sheet->tables.SampleHead[1][2], QStringLiteral("12"));
    EXPECT_EQ(saved.sheet->tables.Counts[1][4], 5);

    // Row 1 of v1 is swapped for each case: an extra label cell, a label without the point,
    // "Serial" after another cell, and a padded row with no serials.
    const struct {
        const char* row1;
        const char* label;
        int samples;
    } cases[] = {
        { "\"p\",\"Saved:\",\"x\",\"Serial No.\",1,2", "Serial No.", 2 },
        { "\"p\",\"Saved:\",\"x\",\"extra\",\"Serial No.\",1,2", "Serial No.", 2 },
        { "\"p\",\"Saved:\",\"x\",\"Serial No\",1,2", "Serial No", 2 },
        { "\"p\",\"Saved:\",\"x\",\"Nr\",\"Serial\",1,2", "Serial", 2 },
        { "\"p\",\"Saved:\",\"x\",\"Serial No\",,,", "Serial No", 0 }, // padding, no samples
    };
    for (const auto& c : cases) {
        QList<QByteArray> lines = FileBytes(Fixture(QStringLiteral("v1.csv"))).split('\n');
        // v1 has CR LF line ends, so after the LF split the replaced line needs its CR back.
        lines[0] = QByteArray(c.row1) + '\r';
        if (c.samples == 0) {
            // With no serials, every later row is cut to its four label cells, so no sample
            // columns remain.
            for (qsizetype i = 1; i < lines.size(); ++i) {
                QList<QByteArray> cells = lines[i].split(',');
                if (cells.size() > 4)
                    lines[i] = cells.mid(0, 4).join(',') + '\r';
            }
        }
        const SheetReadResult r = ReadBytes(lines.join('\n'));
        ASSERT_TRUE(r.ok()) << c.row1 << ": " << r.error.toStdString();
        EXPECT_EQ(r.sheet->tables.Header[4][1], QLatin1String(c.label)) << c.row1;
        EXPECT_EQ(r.sheet->N, c.samples) << c.row1;
    }
}

// A row longer than a sheet of 254 samples can have is refused where it stands, however long it
// goes on.
TEST(SheetReader, RowsWiderThanAnySheetAreRefusedAtOnce)
{
    // A row 1 of 1,048,576 empty cells must be refused at row 1, naming the 254-sample limit.
    const QByteArray endless = "\"p\",\"Saved:\",\"x\",\"Serial No.\"" + QByteArray(1 << 20, ',');
    SheetReadResult r = ReadBytes(endless);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("(row 1)"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("254 samples"))) << r.error.toStdString();

    // A taxon row with 300 extra cells is refused at its own row.
    r = ReadBytes(WithRow(30, "28,0,0,\"x\",1,2,3" + QByteArray(300, ',')));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("(row 30)"))) << r.error.toStdString();

    // 254 samples with one more label cell before "Serial No.", padded: the widest sheet.
    QByteArray row1 = "\"p\",\"Saved:\",\"x\",\"extra\",\"Serial No.\"";
    for (int s = 1; s <= 254; ++s)
        row1 += "," + QByteArray::number(s);
    // 254 serials plus an extra label cell is the widest row 1 allowed, so the failure comes only
    // at row 2, where the file ends.
    r = ReadBytes(row1 + "\r\n");
    EXPECT_TRUE(r.error.contains(QStringLiteral("(row 2)"))) << r.error.toStdString();
}

// An old note that ends in many stamps loses them all, the first one giving the date.
TEST(SheetReader, OldNotesWithManyStampsLoseThemAll)
{
    QString note = QStringLiteral("Created: 14/12/2026 (13:05:07)\r\nx");
    // Days run from 01 to 28; the last stamp, i = 4999, gives 4999 % 28 + 1 = 16.
    for (int i = 0; i < 5000; ++i)
        note += QStringLiteral("\r\nLast saved: %1/01/2000 (00:00:00)")
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    QString created, saved;
    EXPECT_EQ(TakeNoteStamps(note, &created, &saved), QStringLiteral("x"));
    EXPECT_EQ(created, QStringLiteral("14/12/2026 (13:05:07)"));
    EXPECT_EQ(saved, QStringLiteral("16/01/2000 (00:00:00)")); // the last one: cut first
    // 100000 blanks, a blank line and a trailing space are all trimmed away, leaving "rock".
    const QString blanks = QString(100000, QLatin1Char(' ')) + QStringLiteral("\r\n \r\nrock \r\n");
    EXPECT_EQ(TakeNoteStamps(blanks, &created, &saved), QStringLiteral("rock"));
    // A stamp cut where the program wrote a blank or a line break never splits a character.
    EXPECT_EQ(TakeNoteStamps(
                  QString::fromUtf16(u"x\r\nLast saved:\U0001F600 01/01/2000"), &created, &saved),
        QStringLiteral("x"));
    // The emoji after the label, two UTF-16 units, is dropped whole and never split; the stamp
    // keeps only the date.
    EXPECT_EQ(saved, QStringLiteral("01/01/2000"));
    // A creation stamp followed directly by an emoji leaves just "ok".
    EXPECT_EQ(TakeNoteStamps(QString::fromUtf16(u"Created: 14/12/2026 (13:05:07)\U0001F600ok"),
                  &created, &saved),
        QStringLiteral("ok"));
}
