// Reading and writing KeySetting.csv and the key rules derived from it.
#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bf;

namespace {

// A failed open is recorded by EXPECT_TRUE and gives empty bytes, so later reads fail on their
// own.
QByteArray Fixture()
{
    QFile f(BF_TEST_DATA "/KeySetting.csv");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Feeds the reader through a QBuffer, so each test can hand it bytes without writing a file.
KeySettingsResult ReadBytes(SheetState& st, const QByteArray& bytes)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    return ReadKeySettings(st, buf);
}

// WriteKeySettings returns an empty text on success; any other text is the failure reason.
QByteArray WriteBytes(const SheetState& st)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(WriteKeySettings(st, buf), "");
    return buf.data();
}

// The fixture with record r (0-based line) replaced.
QByteArray WithRecord(int r, const QByteArray& line)
{
    // The fixture has CRLF line ends, so splitting on '\n' leaves each line with its '\r'. The
    // replacement appends "\r" to keep the file's line ends. Record 0 is the header ("Key" in
    // field 0).
    QList<QByteArray> lines = Fixture().split('\n');
    lines[r] = line + "\r";
    return lines.join('\n');
}

} // namespace

// The fixture holds quoted fields with commas inside, an empty record (44) and a place of "pad,
// left", and all of them must come back byte for byte. The Shift, Undo and keyboard values are
// derived while reading.
TEST(KeySettingsTest, RoundTripIsByteIdentical)
{
    SheetState st;
    const QByteArray original = Fixture();
    ASSERT_TRUE(ReadBytes(st, original).ok);
    EXPECT_EQ(st.KeyRow[0][0], "Key");
    EXPECT_EQ(st.KeyRow[0][37], ","); // a comma label
    EXPECT_EQ(st.KeyRow[1][37], "188");
    EXPECT_EQ(st.KeyRow[0][44], ""); // the key with no label and no code
    EXPECT_EQ(st.KeyRow[2][51], "pad, left");
    EXPECT_EQ(st.Shift1Key, 16);
    EXPECT_EQ(st.Shift2Key, 17);
    EXPECT_EQ(st.UndoKey, 8);
    EXPECT_TRUE(st.KeyboardKnown);
    EXPECT_TRUE(st.KeySettingOK);
    EXPECT_EQ(WriteBytes(st), original);
}

// LF-only and CR-only files read into the same records as CRLF. Writing always gives the fixture's
// CRLF bytes back. A record with an unquoted, blank-padded field is also accepted.
TEST(KeySettingsTest, LineEndsAndUnquotedFields)
{
    SheetState a, b;
    QByteArray lf = Fixture();
    lf.replace("\r\n", "\n");
    QByteArray cr = Fixture();
    cr.replace("\r\n", "\r");
    ASSERT_TRUE(ReadBytes(a, lf).ok);
    ASSERT_TRUE(ReadBytes(b, cr).ok);
    EXPECT_EQ(a.KeyRow, b.KeyRow);
    EXPECT_EQ(WriteBytes(a), Fixture());
    // Bare numbers and blanks around them read as the number text.
    SheetState c;
    ASSERT_TRUE(ReadBytes(c, WithRecord(46, "\"[Shift]\", 16 ,46")).ok);
    EXPECT_EQ(c.KeyRow[1][46], "16");
    EXPECT_EQ(c.KeyRow[2][46], "46");
}

// A lone 0xE9 byte and the UTF-8 pair C3 A9 both read as é, so the reader takes UTF-8 and
// Windows-1252 bytes alike.
TEST(KeySettingsTest, Windows1252FileIsDecoded)
{
    SheetState st;
    ASSERT_TRUE(ReadBytes(st, WithRecord(1, "\"\xe9\",\"81\",\"1\"")).ok);
    EXPECT_EQ(st.KeyRow[0][1], QString(QChar(0xE9)));
    SheetState u;
    ASSERT_TRUE(ReadBytes(u, WithRecord(1, "\"\xc3\xa9\",\"81\",\"1\"")).ok);
    EXPECT_EQ(u.KeyRow[0][1], QString(QChar(0xE9)));
}

// Records 46, 47 and 49 need strict codes. An empty text, a word, a value past int16 (40000) and a
// number with trailing text all fail, and the reason names the record. On failure KeySettingOK is
// cleared but Shift1Key and KeyboardKnown keep their old values. StrictKeyCode trims blanks,
// rounds halves to even (16.5 to 16, 17.6 to 18) and accepts exactly the int16 range.
TEST(KeySettingsTest, StrictCodesOfShiftAndUndoRecords)
{
    const struct {
        int record;
        const char* code;
    } bad[] = { { 46, "" }, { 47, "Ctrl" }, { 49, "40000" }, { 46, "16x" } };
    for (const auto& c : bad) {
        SheetState st;
        st.Shift1Key = 5;
        st.KeyboardKnown = false;
        const QByteArray line
            = QByteArray("\"k\",\"") + c.code + "\",\"" + QByteArray::number(c.record) + "\"";
        const KeySettingsResult res = ReadBytes(st, WithRecord(c.record, line));
        EXPECT_FALSE(res.ok) << c.record << " " << c.code;
        EXPECT_TRUE(res.failure.reason.contains(QString::number(c.record)))
            << res.failure.reason.toStdString();
        EXPECT_FALSE(st.KeySettingOK);
        EXPECT_EQ(st.Shift1Key, 5);
        EXPECT_FALSE(st.KeyboardKnown); // unchanged on failure
        // Record 62 is the last one, so its text shows the whole file was read before the strict
        // codes were converted.
        EXPECT_EQ(st.KeyRow[0][62], "Down"); // all records were read before the conversion
    }
    int16_t code = 0;
    EXPECT_TRUE(StrictKeyCode("16.5", code));
    EXPECT_EQ(code, 16); // halves to even
    EXPECT_TRUE(StrictKeyCode(" 17.6 ", code));
    EXPECT_EQ(code, 18);
    EXPECT_TRUE(StrictKeyCode("-32768", code));
    EXPECT_FALSE(StrictKeyCode("32768", code));
}

// The first 40 lines (the header and records 1 to 39) are kept. The reason counts the header among
// the 63 records. Records read before the end are overwritten, later ones keep "earlier", and
// KeyboardKnown is left as it was.
TEST(KeySettingsTest, ShortFileFailsKeepingLaterRecords)
{
    SheetState st;
    for (int r = 0; r < kKeyRows; ++r)
        st.KeyRow[0][r] = "earlier";
    st.KeyboardKnown = true;
    const QList<QByteArray> lines = Fixture().split('\n');
    const QByteArray cut = lines.mid(0, 40).join('\n') + "\n";
    const KeySettingsResult res = ReadBytes(st, cut);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failure.reason, QStringLiteral("it holds 40 complete records, not 63"));
    EXPECT_FALSE(st.KeySettingOK);
    EXPECT_EQ(st.KeyRow[0][39], "[F1]"); // read before the failure
    EXPECT_EQ(st.KeyRow[0][40], "earlier");
    EXPECT_EQ(st.KeyRow[0][62], "earlier");
    EXPECT_TRUE(st.KeyboardKnown);
}

// The key codes a stroke looks up are taken from the text once, when the file is read: each
// record's code as its text reads, none for a text that binds no key, and the text itself is
// what goes back into the file.
TEST(KeySettingsTest, KeyCodesAreTakenAsTheFileReads)
{
    SheetState st;
    // A state that has read nothing has -1, no key, for every code.
    EXPECT_EQ(st.KeyRowCode[1], -1); // nothing read: no key bound
    ASSERT_TRUE(ReadBytes(st, WithRecord(2, "\"w\",\" 0087.0 \",\"2\"")).ok);
    EXPECT_EQ(st.KeyRowCode[1], 81);
    EXPECT_EQ(st.KeyRowCode[2], 87);
    EXPECT_EQ(st.KeyRowCode[37], 188);
    EXPECT_EQ(st.KeyRowCode[44], -1); // the key with no code
    EXPECT_EQ(st.KeyRowCode[46], 16);
    EXPECT_EQ(st.KeyRowCode[50], 13);
    // Every record's cached code equals BoundKeyCodeOf of its text, so the cache and the text
    // cannot drift.
    for (int r = 0; r < kKeyRows; ++r)
        EXPECT_EQ(st.KeyRowCode[r], BoundKeyCodeOf(st.KeyRow[kKeyCodeField][r])) << r;
    EXPECT_EQ(st.KeyRow[kKeyCodeField][2], " 0087.0 ");
    EXPECT_TRUE(WriteBytes(st).contains("\"w\",\" 0087.0 \",\"2\"\r\n"));

    const struct {
        const char* text;
        int code;
    } cases[] = { { "81", 81 }, { "2.99e2", 299 }, { "65535", 65535 }, { "65536", -1 },
        { "999", -1 }, { "0", -1 }, { "-16", -1 }, { "16.5", -1 }, { "x16", -1 }, { "", -1 } };
    // Only whole numbers from 1 to 65535 bind a key: "2.99e2" is 299 but "16.5", "0", "-16",
    // "999", "65536" and text give -1.
    for (const auto& c : cases)
        EXPECT_EQ(BoundKeyCodeOf(QString::fromLatin1(c.text)), c.code) << c.text;

    // A read that fails half-way takes the codes of the records it did read; the records it
    // could not read keep theirs.
    ASSERT_TRUE(ReadBytes(st, WithRecord(30, "\"x\",\"88\",\"30\"")).ok);
    // The second read stops at 20 lines. Record 1 takes 80, while record 30 keeps the 88 from the
    // read before.
    const QList<QByteArray> lines = WithRecord(1, "\"p\",\"80\",\"1\"").split('\n');
    ASSERT_FALSE(ReadBytes(st, lines.mid(0, 20).join('\n') + "\n").ok);
    EXPECT_EQ(st.KeyRowCode[1], 80);
    EXPECT_EQ(st.KeyRowCode[30], 88);
}

// KeyboardKnown comes from record 51's code read leniently, by its leading number: "16 x" counts
// as 16. 999 (even as "999.0"), 0, empty and text all leave it false.
TEST(KeySettingsTest, KeyboardKnownUsesLenientValue)
{
    const struct {
        const char* code;
        bool known;
    } cases[] = { { "999", false }, { "0", false }, { "", false }, { "abc", false },
        { "999.0", false }, { "16", true }, { "16 x", true } };
    for (const auto& c : cases) {
        SheetState st;
        const QByteArray line = QByteArray("\"Shift\",\"") + c.code + "\",\"pad, left\"";
        ASSERT_TRUE(ReadBytes(st, WithRecord(51, line)).ok);
        EXPECT_EQ(st.KeyboardKnown, c.known) << c.code;
    }
}

// Both a missing file on read and a missing folder on save give the full path and the system's
// reason text.
TEST(KeySettingsTest, MissingFileAndFailedWriteNameTheFile)
{
    SheetState st;
    QTemporaryDir dir;
    const QString path = dir.filePath("KeySetting.csv");
    const KeySettingsResult res = ReadKeySettings(st, path);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failure.file, path);
    EXPECT_EQ(res.failure.reason, QStringLiteral("No such file or directory"));

    ASSERT_TRUE(ReadBytes(st, Fixture()).ok);
    ASSERT_FALSE(SaveKeySettings(st, path).failed());
    ASSERT_TRUE(ReadKeySettings(st, path).ok);
    const QString bad = dir.filePath("no-folder/KeySetting.csv");
    const FileFailure failure = SaveKeySettings(st, bad);
    EXPECT_EQ(failure.file, bad);
    EXPECT_EQ(failure.reason, QStringLiteral("No such file or directory"));
}

// Fields are written between double quotes, so a label that is a double quote is written as an
// apostrophe.
TEST(KeySettingsTest, DoubleQuoteInFieldIsWrittenAsApostrophe)
{
    SheetState st;
    ASSERT_TRUE(ReadBytes(st, Fixture()).ok);
    st.KeyRow[0][2] = "\"";
    EXPECT_TRUE(WriteBytes(st).contains("\"'\",\"87\",\"2\"\r\n"));
}

// FunctionKeyNumber counts from F1's code: 112 is 1, 123 is 12, and codes outside 112 to 123 give
// 0. With F1's code at 999 or 0 there are no function keys. TypingKeyRecord maps a code to its
// typing-key record (32 to 57, "[Space]"), with 0 for none, and a record set to 999 is not found.
// PlaceMapEntry takes a trimmed whole number from 1 to 45, else 0, and record 46 has no entry.
TEST(KeyRulesTest, FunctionTypingAndPlaceMap)
{
    SheetState st;
    ASSERT_TRUE(ReadBytes(st, Fixture()).ok);
    EXPECT_EQ(FunctionKeyNumber(st, 112), 1);
    EXPECT_EQ(FunctionKeyNumber(st, 123), 12);
    EXPECT_EQ(FunctionKeyNumber(st, 124), 0);
    EXPECT_EQ(FunctionKeyNumber(st, 111), 0);
    st.KeyRow[1][kF1Record] = "999";
    EXPECT_EQ(FunctionKeyNumber(st, 999), 0); // F1 not recognised: no function keys
    st.KeyRow[1][kF1Record] = "0";
    EXPECT_EQ(FunctionKeyNumber(st, 8), 0);

    EXPECT_EQ(TypingKeyRecord(st, 32), 57);
    EXPECT_EQ(TypingKeyLabel(st, 57), "[Space]");
    EXPECT_EQ(TypingKeyRecord(st, 65), 0);
    st.KeyRow[1][53] = "999";
    EXPECT_EQ(TypingKeyRecord(st, 999), 0);

    const struct {
        const char* entry;
        int key;
    } places[] = { { "7", 7 }, { " 45 ", 45 }, { "7.0", 7 }, { "0", 0 }, { "46", 0 }, { "7.5", 0 },
        { "", 0 }, { "x", 0 }, { "-3", 0 } };
    for (const auto& p : places) {
        st.KeyRow[2][3] = p.entry;
        EXPECT_EQ(PlaceMapEntry(st, 3), p.key) << p.entry;
    }
    EXPECT_EQ(PlaceMapEntry(st, 46), 0);
}
