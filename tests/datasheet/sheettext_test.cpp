// The text of every file the program writes: control characters, double quotation marks and the
// encoding, and reading back what was written.
#include "datasheet/CommaText.h"
#include "datasheet/CsvFields.h"
#include "datasheet/History.h"
#include "datasheet/KeySettings.h"
#include "datasheet/SheetReader.h"
#include "datasheet/SheetWriter.h"
#include "support/SheetTestUtil.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace bf;
using namespace bf::test;

namespace {

// Every control character: C0, DEL and C1.
std::vector<char16_t> ControlChars()
{
    // This covers 0x00 to 0x1F and 0x7F to 0x9F, which is 65 characters.
    std::vector<char16_t> all;
    for (char16_t c = 0; c < 0xA0; ++c) {
        if (c < 0x20 || c >= 0x7F)
            all.push_back(c);
    }
    return all;
}

// A cell the writers write, and where the reader puts it back.
struct CellKind {
    const char* name;
    // The writable cell in the state that the writers read.
    std::function<QString&(SheetState&)> cell;
    // The cell of the read tables where that text lands; it may sit elsewhere than where it was
    // written, for example the file path comes back in Header[1][1].
    std::function<const QString&(const StagedTables&)> back;
    // Set only for notes, whose line breaks survive as CR LF.
    bool note = false;
};

const std::vector<CellKind>& SheetCellKinds()
{
    // The table is built once and shared; the test picks kinds by their name text.
    static const std::vector<CellKind> kinds = {
        { "file path", [](SheetState& s) -> QString& { return s.FilePath; },
            [](const StagedTables& t) -> const QString& { return t.Header[1][1]; } },
        { "subtotal name", [](SheetState& s) -> QString& { return s.Header[2][2]; },
            [](const StagedTables& t) -> const QString& { return t.Header[2][2]; } },
        { "row-2 label", [](SheetState& s) -> QString& { return s.Header[4][2]; },
            [](const StagedTables& t) -> const QString& { return t.Header[4][2]; } },
        { "sample name", [](SheetState& s) -> QString& { return s.SampleHead[2][2]; },
            [](const StagedTables& t) -> const QString& { return t.SampleHead[2][2]; } },
        { "taxon name", [](SheetState& s) -> QString& { return s.KeyTable[4][7]; },
            [](const StagedTables& t) -> const QString& { return t.KeyTable[4][7]; } },
        { "parameter name", [](SheetState& s) -> QString& { return s.ParName[3]; },
            [](const StagedTables& t) -> const QString& { return t.ParHead[4][3]; } },
        { "parameter label", [](SheetState& s) -> QString& { return s.ParHead[2][5]; },
            [](const StagedTables& t) -> const QString& { return t.ParHead[2][5]; } },
        { "parameter value", [](SheetState& s) -> QString& { return s.ParVal[1][6]; },
            [](const StagedTables& t) -> const QString& { return t.ParVal[1][6]; } },
        { "note label", [](SheetState& s) -> QString& { return s.NoteHead[4]; },
            [](const StagedTables& t) -> const QString& { return t.NoteHead[4]; } },
        { "note", [](SheetState& s) -> QString& { return s.Note[3]; },
            [](const StagedTables& t) -> const QString& { return t.Note[3]; }, true },
        { "date stamp", [](SheetState& s) -> QString& { return s.Dates[2][2]; },
            [](const StagedTables& t) -> const QString& { return t.Dates[2][2]; } },
        { "date label", [](SheetState& s) -> QString& { return s.DateHead[1][3]; },
            [](const StagedTables& t) -> const QString& { return t.DateHead[1][3]; } },
    };
    return kinds;
}

using Writer = std::function<bool(SheetState&, QIODevice&)>;

// The sheet is written to memory, checked for NUL bytes, then reopened read-only and read back. A
// failed read leaves the returned pointer as the reader gave it, so callers assert on it.
std::unique_ptr<StagedSheet> WriteAndRead(SheetState& st, const Writer& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(write(st, buffer));
    EXPECT_FALSE(buffer.data().contains('\0'));
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    SheetReadResult r = ReadDataSheet(buffer, QStringLiteral("mem.csv"));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return std::move(r.sheet);
}

} // namespace

// A text with any control character in any cell of a sheet, a backup or a template is written
// with that character as a blank (a note keeps its line breaks) and reads back as written.
TEST(SheetText, EveryCellKindWithEachControlCharacterReadsBackAsWritten)
{
    // FixedNow() keeps each stamp the same on every run.
    const Writer sheet = [](SheetState& s, QIODevice& d) {
        return WriteDataSheet(s, SaveMode::Sheet, d, FixedNow()).ok;
    };
    const Writer backup
        = [](SheetState& s, QIODevice& d) { return WriteBackupTo(s, d, FixedNow()).ok; };
    const Writer tmpl
        = [](SheetState& s, QIODevice& d) { return WriteTemplate(s, d, FixedNow()).ok; };
    const struct {
        const char* name;
        Writer write;
        std::vector<const char*> kinds; // all when empty
    } layouts[] = {
        { "data sheet", sheet, {} },
        { "backup", backup,
            { "file path", "subtotal name", "sample name", "taxon name", "parameter name",
                "parameter label", "parameter value", "note label", "note" } },
        { "template", tmpl,
            { "file path", "subtotal name", "row-2 label", "taxon name", "parameter name",
                "parameter label", "note label" } },
    };
    for (const auto& layout : layouts) {
        for (const CellKind& kind : SheetCellKinds()) {
            // The backup and template lists name the only kinds those writers carry; kinds outside
            // them are skipped.
            if (!layout.kinds.empty()
                && std::find_if(layout.kinds.begin(), layout.kinds.end(),
                       [&](const char* k) { return QLatin1String(k) == QLatin1String(kind.name); })
                    == layout.kinds.end())
                continue;
            for (const char16_t c : ControlChars()) {
                SCOPED_TRACE(std::string(layout.name) + ", " + kind.name + ", U+"
                    + QString::number(c, 16).toStdString());
                // A fresh sheet for each character keeps one case's text out of the next.
                auto st = FilledSheet(3);
                // A double quote is put beside the control character, so each case also checks the
                // quote rule.
                kind.cell(*st) = QStringLiteral("a") + QChar(c) + QStringLiteral("b\"c");
                auto back = WriteAndRead(*st, layout.write);
                ASSERT_TRUE(back);
                const bool lineBreak = c == u'\r' || c == u'\n';
                // The quote comes back as an apostrophe and the control character as a blank. In a
                // note, CR or LF becomes CR LF: U+000A in a note reads back as "a\r\nb'c", while
                // U+0009 anywhere gives "a b'c".
                const QString expected
                    = kind.note && lineBreak ? QStringLiteral("a\r\nb'c") : QStringLiteral("a b'c");
                EXPECT_EQ(kind.back(back->tables), expected);
            }
        }
    }
}

// A note's line breaks of every kind are written as CR LF; a line break anywhere else is a blank.
TEST(SheetText, LineBreaksStayOnlyInNotes)
{
    // In a note, CR, LF and CR LF each become one CR LF, and the tab becomes a blank.
    EXPECT_EQ(
        CleanNoteText(QStringLiteral("a\rb\nc\r\nd\te")), QStringLiteral("a\r\nb\r\nc\r\nd e"));
    // In other cells CR and LF each become a blank, so CR LF leaves two blanks between c and d.
    EXPECT_EQ(CleanCellText(QStringLiteral("a\rb\nc\r\nd\te")), QStringLiteral("a b c  d e"));
    const QString plain = QStringLiteral("Pinus sylvestris");
    // Equal data pointers show that text with nothing to clean shares its storage.
    EXPECT_EQ(CleanCellText(plain).constData(), plain.constData()); // nothing copied
}

// Control characters in a quoted cell are read as they stand: only what cannot be text (a NUL
// byte) refuses the file.
TEST(SheetText, ControlCharactersInAQuotedCellAreReadAsTheyStand)
{
    QByteArray v3 = FileBytes(Fixture(QStringLiteral("v3.csv")));
    QByteArray withControls = v3;
    // The controls go inside the quotes of an existing key name, so the file's layout is
    // unchanged.
    withControls.replace("\"Betula\"", "\"Bet\x0bu\x1f\x7fla\"");
    QBuffer a;
    a.setData(withControls);
    a.open(QIODevice::ReadOnly);
    SheetReadResult r = ReadDataSheet(a, QStringLiteral("c.csv"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.sheet->tables.KeyTable[4][3], QStringLiteral("Bet\x0bu\x1f\x7fla"));

    // Windows-1252 leaves 0x81 undefined: it stands for U+0081.
    QByteArray cp1252 = v3;
    cp1252.replace("\"Betula\"", "\"Bet\x81la\"");
    QBuffer b;
    b.setData(cp1252);
    b.open(QIODevice::ReadOnly);
    r = ReadDataSheet(b, QStringLiteral("c.csv"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.sheet->tables.KeyTable[4][3], QString::fromUtf16(u"Bet\u0081la"));

    QByteArray nul = v3;
    // The explicit length keeps the NUL byte, which the C-string constructor would stop at.
    nul.replace("\"Betula\"", QByteArray("\"Bet\0la\"", 8));
    QBuffer c;
    c.setData(nul);
    c.open(QIODevice::ReadOnly);
    // The error names this path and the row that holds the name.
    r = ReadDataSheet(c, QStringLiteral("/data/c.csv"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error,
        QStringLiteral(
            "Could not read \"/data/c.csv\" (row 3): it holds bytes that are not text."));
}

// Windows-1252 when every character fits and the bytes cannot be taken for UTF-8; UTF-8 without a
// byte-order mark otherwise. Both read back the same.
TEST(SheetText, EncodingRule)
{
    const struct {
        const char16_t* text;
        QByteArray bytes;
    } cases[] = {
        { u"Pinus", "Pinus" },
        { u"Caf\u00e9", "Caf\xe9" },
        { u"\u0160umava \u20ac", "\x8Aumava \x80" },
        { u"Przew\u0142oka", "Przew\xc5\x82oka" }, // ł is not in Windows-1252
        { u"\u00c3\u00a9", "\xc3\x83\xc2\xa9" }, // "Ã©" in Windows-1252 would read as "é"
        { u"\u4e2d\U0001F600", "\xe4\xb8\xad\xf0\x9f\x98\x80" },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // Encoding must give the listed bytes and decoding must give back the text.
        EXPECT_EQ(EncodeFileText(text), c.bytes) << text.toStdString();
        EXPECT_EQ(DecodeFileText(EncodeFileText(text)), text) << text.toStdString();
    }

    // Through the writer the rule applies to the whole file: one letter outside Windows-1252 in
    // any cell turns every cell into UTF-8, so the same é changes bytes between the two files.
    auto st = FilledSheet(2);
    st->KeyTable[4][1] = QStringLiteral("Caf\u00e9");
    QBuffer one;
    one.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteDataSheet(*st, SaveMode::Sheet, one, FixedNow()).ok);
    EXPECT_TRUE(one.data().contains("\"Caf\xe9\""));
    st->KeyTable[4][2] = QStringLiteral("Przew\u0142oka");
    QBuffer two;
    two.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteDataSheet(*st, SaveMode::Sheet, two, FixedNow()).ok);
    EXPECT_TRUE(two.data().contains("\"Caf\xc3\xa9\""));
    EXPECT_FALSE(two.data().startsWith("\xEF\xBB\xBF"));
    // Both files must read back with the same text.
    for (QBuffer* b : { &one, &two }) {
        b->close();
        b->open(QIODevice::ReadOnly);
        SheetReadResult r = ReadDataSheet(*b, QStringLiteral("e.csv"));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.sheet->tables.KeyTable[4][1], QStringLiteral("Caf\u00e9"));
    }
}

// The history file and KeySetting.csv follow the same rules as the sheets.
TEST(SheetText, HistoryAndKeySettingsFollowTheSameRules)
{
    SheetState st;
    RestartHistory(st, FixedNow());
    // The entry mixes a letter beyond ASCII, a control character and double quotes, which are
    // written as a single byte, a blank and apostrophes.
    AddHistory(st, QStringLiteral("(Open) /data/caf\u00e9\x01\"x\".csv"), FixedNow());
    QBuffer history;
    history.open(QIODevice::WriteOnly);
    ASSERT_EQ(WriteHistory(st, history, FixedNow()), QString());
    EXPECT_TRUE(history.data().contains("\"(Open) /data/caf\xe9 'x'.csv\""));

    QFile shipped(QStringLiteral(BF_TEST_DATA "/KeySetting.csv"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Reading the shipped file first fills KeyRow, so the write has every row to write.
    ASSERT_TRUE(ReadKeySettings(st, shipped).ok);
    st.KeyRow[0][1] = QStringLiteral("\u00e9\x1b");
    QBuffer keys;
    keys.open(QIODevice::WriteOnly);
    ASSERT_EQ(WriteKeySettings(st, keys), QString());
    // The check starts at the header record and the first key's cleaned cell.
    EXPECT_TRUE(keys.data().startsWith("\"Key\",\"Code\",\"Place\"\r\n\"\xe9 \","));
    keys.close();
    keys.open(QIODevice::ReadOnly);
    SheetState back;
    ASSERT_TRUE(ReadKeySettings(back, keys).ok);
    // The cleaned text is what comes back, not the text that was set.
    EXPECT_EQ(back.KeyRow[0][1], QStringLiteral("\u00e9 "));
}

// The one-pass check of a sheet's bytes takes for UTF-8 exactly what the decoder does.
TEST(SheetText, ByteCheckAgreesWithTheDecoder)
{
    std::mt19937 rnd(20261214);
    const unsigned char pieces[] = { 'a', '"', ',', '\r', '\n', 0x80, 0x81, 0x8F, 0xA0, 0xBF, 0xC0,
        0xC2, 0xC3, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x9F, 0x90, 0xBB };
    // These are 20000 random strings of up to 23 bytes drawn from the pieces.
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        const int len = int(rnd() % 24);
        for (int j = 0; j < len; ++j)
            bytes += char(pieces[rnd() % sizeof pieces]);
        // A new stateless decoder per string keeps one string's error from carrying into the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes);
        ASSERT_EQ(CheckSheetBytes(bytes).utf8, !utf8.hasError()) << bytes.toHex().constData();
    }
    EXPECT_TRUE(CheckSheetBytes("\xEF\xBF\xBE\xF4\x8F\xBF\xBF").utf8); // U+FFFE, U+10FFFF
    // start points just past the three-byte byte-order mark.
    EXPECT_EQ(CheckSheetBytes("\xEF\xBB\xBFx").start, 3);
    const SheetBytes nul = CheckSheetBytes(QByteArray("a\r\nb\rc\nd\xff\0", 10));
    EXPECT_FALSE(nul.utf8);
    EXPECT_EQ(nul.nulAt, 9);
    EXPECT_EQ(nul.nulLine, 4);
}
