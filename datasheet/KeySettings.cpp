// KeySetting.csv: reading it into KeyRow, the values derived from it, and writing it back.
#include "KeySettings.h"

#include "CommaText.h"
#include "CsvFields.h"
#include "Numbers.h"
#include "SheetState.h"

#include <QFile>
#include <cmath>
#include <utility>
#include <vector>

namespace bf {

QString KeySettingsPath(const QString& programFolder)
{
    return programFolder + QStringLiteral("/References/KeySetting.csv");
}

bool StrictKeyCode(const QString& text, int16_t& code)
{
    bool ok = false;
    // CellNumber refuses text with anything besides the number and the blanks around it, so "12a"
    // fails here although Val would give 12. Rounding uses the current mode, by default to nearest
    // even: "2.5" gives 2 and "3.5" gives 4.
    const double v = CellNumber(text, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    const double r = std::nearbyint(v);
    if (r < -32768 || r > 32767)
        return false;
    code = int16_t(r);
    return true;
}

int BoundKeyCodeOf(const QString& field)
{
    bool ok = false;
    const double v = CellNumber(field, &ok);
    // Fractions, zero, negatives, the unrecognised marker and values above 65535 all bind nothing:
    // "65" and "65.0" give 65, while "0", "999" and "7.5" give -1.
    if (!ok || v != double(int(v)) || v <= 0 || v == kKeyNotRecognised || v > 0xFFFF)
        return -1;
    return int(v);
}

void TakeKeyCodes(SheetState& st)
{
    for (int r = 0; r < kKeyRows; ++r)
        st.KeyRowCode[r] = BoundKeyCodeOf(st.KeyRow[kKeyCodeField][r]);
}

bool ComputeKeyboardKnown(const SheetState& st)
{
    for (int r = kFirstTypingRecord; r <= kLastTypingRecord; ++r) {
        // Val reads only the leading number, so a text such as "abc" counts as 0 and makes the
        // keyboard unknown.
        const double v = Val(st.KeyRow[kKeyCodeField][r]);
        if (v == 0 || v == kKeyNotRecognised)
            return false;
    }
    return true;
}

namespace {

    KeySettingsResult Failure(const QString& reason)
    {
        return KeySettingsResult { false, FileFailure { QString(), reason } };
    }

    // Reads record after record into KeyRow; a record is stored only when all three fields were
    // read.
    bool ReadRecords(SheetState& st, CommaFieldReader& reader, int& failedRecord)
    {
        for (int r = 0; r < kKeyRows; ++r) {
            QString f[3];
            for (auto& field : f) {
                if (!reader.next(field)) {
                    failedRecord = r;
                    // KeyRowsRead counts only the records fully stored; the fields already read of
                    // the broken record are dropped, so its row keeps its earlier text.
                    st.KeyRowsRead = int16_t(r);
                    return false;
                }
            }
            for (int i = 0; i < 3; ++i)
                st.KeyRow[i][r] = f[i];
        }
        st.KeyRowsRead = kKeyRows;
        return true;
    }

} // namespace

KeySettingsResult ReadKeySettings(SheetState& st, QIODevice& in)
{
    st.KeySettingOK = false;
    CommaFieldReader reader(DecodeFileText(in.readAll()));
    int failed = 0;
    const bool complete = ReadRecords(st, reader, failed);
    // Codes are taken even when reading failed, so KeyRowCode matches the rows KeyRow now holds,
    // partly new and partly old.
    TakeKeyCodes(st);
    if (!complete)
        return Failure(QStringLiteral("it holds %1 complete records, not 63").arg(failed));
    int16_t codes[3];
    const int records[3] = { kShift1Record, kShift2Record, kUndoRecord };
    for (int i = 0; i < 3; ++i) {
        // All three codes are checked before any is stored, so one bad code leaves Shift1Key,
        // Shift2Key and UndoKey as they were.
        if (!StrictKeyCode(st.KeyRow[kKeyCodeField][records[i]], codes[i])) {
            KeySettingsResult failed = Failure(
                QStringLiteral("the key code of record %1 is not a whole number").arg(records[i]));
            failed.allRecordsRead = true;
            return failed;
        }
    }
    st.Shift1Key = codes[0];
    st.Shift2Key = codes[1];
    st.UndoKey = codes[2];
    st.KeyboardKnown = ComputeKeyboardKnown(st);
    st.KeySettingOK = true;
    return KeySettingsResult { true, FileFailure {}, true };
}

KeySettingsResult ReadKeySettings(SheetState& st, const QString& path)
{
    QFile file(path);
    KeySettingsResult result;
    if (!file.open(QIODevice::ReadOnly)) {
        st.KeySettingOK = false;
        st.KeyRowsRead = 0;
        // An unopenable file counts as zero records read, and KeyRow is left untouched.
        result = Failure(file.errorString());
    } else {
        result = ReadKeySettings(st, file);
    }
    if (!result.ok)
        result.failure = FailureOf(path, result.failure.reason);
    return result;
}

namespace {

    QString RecordText(const SheetState& st, int r)
    {
        return QuotedCell(st.KeyRow[kKeyLabelField][r]) + QLatin1Char(',')
            + QuotedCell(st.KeyRow[kKeyCodeField][r]) + QLatin1Char(',')
            + QuotedCell(st.KeyRow[kKeyPlaceField][r]) + QStringLiteral("\r\n");
    }

    QByteArray Encoded(const QString& text) { return EncodeFileText(text); }

    QByteArray FreshBytes(const SheetState& st)
    {
        QString text;
        for (int r = 0; r < kKeyRows; ++r)
            text += RecordText(st, r);
        return Encoded(text);
    }

    bool IsLineEndByte(char c) { return c == '\r' || c == '\n'; }

    // Steps over one field as the reader takes it; false when no field is left.
    bool SkipField(const QByteArray& b, qsizetype& pos)
    {
        // Only spaces and tabs are skipped; a CR or LF here makes an empty field.
        while (pos < b.size() && (b[pos] == ' ' || b[pos] == '\t'))
            ++pos;
        if (pos >= b.size())
            return false;
        if (b[pos] == '"') {
            // A quoted field jumps to the next quote, or to the end of the bytes when none closes
            // it; anything after that quote up to the separator still belongs to this field.
            const qsizetype close = b.indexOf('"', pos + 1);
            pos = close < 0 ? b.size() : close + 1;
        }
        while (pos < b.size() && b[pos] != ',' && !IsLineEndByte(b[pos]))
            ++pos;
        if (pos < b.size()) {
            const char sep = b[pos++];
            // The separator is consumed with its field, a CR LF pair as one, so each span ends
            // exactly where the next record begins.
            if (sep == '\r' && pos < b.size() && b[pos] == '\n')
                ++pos;
        }
        return true;
    }

    // Where each record of a key settings file begins and ends in its bytes (fields are found
    // by ASCII marks only, which mean the same in UTF-8 and Windows-1252).
    std::vector<std::pair<qsizetype, qsizetype>> RecordSpans(const QByteArray& bytes)
    {
        std::vector<std::pair<qsizetype, qsizetype>> spans;
        qsizetype pos = 0;
        // Returns fewer spans when the bytes run out; bytes after the last record are never
        // spanned and so are dropped from the result.
        while (int(spans.size()) < kKeyRows) {
            const qsizetype begin = pos;
            for (int f = 0; f < 3; ++f)
                if (!SkipField(bytes, pos))
                    return spans;
            spans.emplace_back(begin, pos);
        }
        return spans;
    }

    // Reads the key settings from bytes into a table of its own, for comparing.
    bool ReadsAs(const QByteArray& bytes, Table2<QString, 3, kKeyRows>& rows)
    {
        SheetState probe;
        CommaFieldReader reader(DecodeFileText(bytes));
        int failed = 0;
        const bool ok = ReadRecords(probe, reader, failed);
        rows = probe.KeyRow;
        return ok;
    }

    bool SameRecord(const QString& a, const QString& b)
    {
        CommaFieldReader ra(a), rb(b);
        for (int f = 0; f < 3; ++f) {
            QString fa, fb;
            if (!ra.next(fa) || !rb.next(fb) || fa != fb)
                return false;
        }
        return true;
    }

} // namespace

QByteArray KeySettingsBytes(const SheetState& st, const QByteArray& onDisk)
{
    const QByteArray fresh = FreshBytes(st);
    const auto spans = RecordSpans(onDisk);
    // A file too short to give every record a span, including an empty or unreadable one, is
    // written afresh.
    if (spans.size() < size_t(kKeyRows))
        return fresh;
    QString text;
    QByteArray mixed;
    for (int r = 0; r < kKeyRows; ++r) {
        const QString record = RecordText(st, r);
        const QByteArray raw = onDisk.mid(spans[r].first, spans[r].second - spans[r].first);
        // Only the header and the typing-key records 51..62 may keep their disk bytes; records
        // 1..50 are always rewritten from KeyRow.
        const bool kept = r == 0 || r >= kFirstTypingRecord;
        // Records compare by the three fields CommaFieldReader takes from each, not byte by byte,
        // so a record whose fields read the same keeps its disk bytes whatever their layout.
        if (kept && SameRecord(DecodeFileText(raw), record))
            mixed += raw;
        else
            mixed += Encoded(record);
    }
    // Kept bytes in another code page than the rest would read back as other text.
    Table2<QString, 3, kKeyRows> a, b;
    // The mixed bytes are used only when the whole of them reads back to the same records as the
    // fresh bytes; a failed read of either also gives the fresh bytes.
    if (!ReadsAs(mixed, a) || !ReadsAs(fresh, b) || a != b)
        return fresh;
    return mixed;
}

QString WriteKeySettings(const SheetState& st, QIODevice& out)
{
    QString error;
    // Always the fresh layout: unlike SaveKeySettings, no bytes of an earlier file are kept.
    return WriteAll(out, FreshBytes(st), &error) ? QString() : error;
}

FileFailure SaveKeySettings(const SheetState& st, const QString& path)
{
    QByteArray onDisk;
    QFile old(path);
    // An old file that cannot be opened leaves onDisk empty, which makes KeySettingsBytes write
    // every record afresh.
    if (old.open(QIODevice::ReadOnly))
        onDisk = old.readAll();
    return SaveBytesAtomically(path, KeySettingsBytes(st, onDisk));
}

QString ShippedKeyField(int f, int r)
{
    // Counter keys 1..45: the keys of the built-in key map in key-index order.
    static const char* const kCounter[kPageKeys + 1][2] = { { "", "" }, { "q", "81" },
        { "w", "87" }, { "e", "69" }, { "a", "65" }, { "s", "83" }, { "d", "68" }, { "z", "90" },
        { "x", "88" }, { "c", "67" }, { "r", "82" }, { "t", "84" }, { "y", "89" }, { "f", "70" },
        { "g", "71" }, { "h", "72" }, { "v", "86" }, { "b", "66" }, { "n", "78" }, { "u", "85" },
        { "i", "73" }, { "o", "79" }, { "j", "74" }, { "k", "75" }, { "l", "76" }, { "m", "77" },
        { ",", "188" }, { ".", "190" }, { "[F1]", "112" }, { "[F2]", "113" }, { "[F3]", "114" },
        { "1", "49" }, { "2", "50" }, { "3", "51" }, { "[F4]", "115" }, { "[F5]", "116" },
        { "[F6]", "117" }, { "4", "52" }, { "5", "53" }, { "6", "54" }, { "[F7]", "118" },
        { "[F8]", "119" }, { "[F9]", "120" }, { "7", "55" }, { "8", "56" }, { "9", "57" } };
    static const char* const kOther[17][2] = { { "[Shift]", "16" }, { "[Ctrl]", "17" },
        { "[Shift]", "16" }, { "[BkSp]", "8" }, { "[Enter]", "13" }, { "Shift", "16" },
        { "Ctrl", "17" }, { "Delete", "46" }, { "BkSp", "8" }, { "Esc", "27" }, { "Enter", "13" },
        { "Space", "32" }, { "F1", "112" }, { "Left", "37" }, { "Up", "38" }, { "Right", "39" },
        { "Down", "40" } };
    if (f < 0 || f > 2 || r < 0 || r >= kKeyRows)
        return QString();
    if (r == 0)
        return QLatin1String(f == 0 ? "Key" : f == 1 ? "Code" : "Place");
    // Every shipped record 1..62 has its own record number as its place, the functional and typing
    // records included.
    if (f == 2)
        return QString::number(r);
    // Records up to kPageKeys come from kCounter by key index; records 46..62 map to kOther rows
    // 0..16 through r - kShift1Record, so record 58 reads row 12.
    return QLatin1String(r <= kPageKeys ? kCounter[r][f] : kOther[r - kShift1Record][f]);
}

int FunctionKeyNumber(const SheetState& st, int keyCode)
{
    const double f1 = Val(st.KeyRow[kKeyCodeField][kF1Record]);
    if (f1 == 0 || f1 == kKeyNotRecognised)
        return 0;
    // Example: with F1 recognised as 112, key 116 gives i = 5, so 5; key 124 gives 13, outside
    // 1..12, so 0. A fractional F1 code makes i fractional, also 0.
    const double i = keyCode - f1 + 1;
    return (i >= 1 && i <= 12 && i == std::floor(i)) ? int(i) : 0;
}

int TypingKeyRecord(const SheetState& st, int keyCode)
{
    for (int r = kFirstTypingRecord; r <= kLastTypingRecord; ++r) {
        const double v = Val(st.KeyRow[kKeyCodeField][r]);
        // When two typing records share a code the first in record order wins; entries that are 0
        // or 999 never match, even a keyCode of 0 or 999.
        if (v != 0 && v != kKeyNotRecognised && v == keyCode)
            return r;
    }
    return 0;
}

QString TypingKeyLabel(const SheetState& st, int record)
{
    return QLatin1Char('[') + st.KeyRow[kKeyLabelField][record] + QLatin1Char(']');
}

int PlaceNumber(const QString& text)
{
    bool ok = false;
    const double v = CellNumber(text, &ok);
    // CellNumber needs the whole trimmed text to be a number, so "7.0" and " 07 " give 7, while
    // "7.5", "7a" and "46" give 0.
    if (!ok || v != std::floor(v) || v < 1 || v > kPageKeys)
        return 0;
    return int(v);
}

int PlaceMapEntry(const SheetState& st, int place)
{
    if (place < 1 || place > kPageKeys)
        return 0;
    // The map entry of a place is the place field of the record with that place's number.
    return PlaceNumber(st.KeyRow[kKeyPlaceField][place]);
}

std::array<int, kPageKeys + 1> KeyPlaceMap(const SheetState& st)
{
    std::array<int, kPageKeys + 1> map {};
    std::array<bool, kPageKeys + 1> shown {};
    // Pass one takes valid entries in place order; the first place naming a number keeps it and a
    // later duplicate leaves its place at 0.
    for (int p = 1; p <= kPageKeys; ++p) {
        const int n = PlaceMapEntry(st, p);
        if (n != 0 && !shown[n]) {
            map[p] = n;
            shown[n] = true;
        }
    }
    // Pass two runs before pass three so that a leftover place gets its own number whenever
    // nothing claimed it, rather than losing it to another leftover place.
    for (int p = 1; p <= kPageKeys; ++p) {
        if (map[p] == 0 && !shown[p]) {
            map[p] = p;
            shown[p] = true;
        }
    }
    int next = 1;
    // Each pass hands out only unshown numbers, so the unfilled places and the unshown numbers
    // stay equally many and next never passes kPageKeys. Example: places 1 and 2 both name 2, the
    // rest their own numbers; place 1 shows 2 and place 2 gets 1.
    for (int p = 1; p <= kPageKeys; ++p) {
        if (map[p] != 0)
            continue;
        while (shown[next])
            ++next;
        map[p] = next;
        shown[next] = true;
    }
    return map;
}

} // namespace bf
