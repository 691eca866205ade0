// KeySetting.csv: reading it into KeyRow, the values derived from it, and writing it back.
#include "KeySettings.h"

#include "CommaText.h"
#include "CsvFields.h"
#include "Numbers.h"
#include "SheetState.h"

#include <QFile>
#include <cmath>

namespace bf {

QString KeySettingsPath(const QString& programFolder)
{
    return programFolder + QStringLiteral("/References/KeySetting.csv");
}

bool StrictKeyCode(const QString& text, int16_t& code)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    const double r = std::nearbyint(v);
    if (r < -32768 || r > 32767)
        return false;
    code = int16_t(r);
    return true;
}

float ComputeKeyboardKnown(const SheetState& st)
{
    for (int r = kFirstTypingRecord; r <= kLastTypingRecord; ++r) {
        const double v = Val(st.KeyRow[1][r]);
        if (v == 0 || v == kKeyNotRecognised)
            return 0;
    }
    return 1;
}

namespace {

    KeySettingsResult Failure(const QString& reason) { return KeySettingsResult { false, reason }; }

    // Reads record after record into KeyRow; a record is stored only when all three fields were
    // read.
    bool ReadRecords(SheetState& st, CommaFieldReader& reader, int& failedRecord)
    {
        for (int r = 0; r < kKeyRows; ++r) {
            QString f[3];
            for (auto& field : f) {
                if (!reader.next(field)) {
                    failedRecord = r;
                    return false;
                }
            }
            for (int i = 0; i < 3; ++i)
                st.KeyRow[i][r] = f[i];
        }
        return true;
    }

} // namespace

KeySettingsResult ReadKeySettings(SheetState& st, QIODevice& in)
{
    st.KeySettingOK = false;
    CommaFieldReader reader(DecodeFileText(in.readAll()));
    int failed = 0;
    if (!ReadRecords(st, reader, failed))
        return Failure(QStringLiteral("it holds %1 complete records, not 63").arg(failed));
    int16_t codes[3];
    const int records[3] = { kShift1Record, kShift2Record, kUndoRecord };
    for (int i = 0; i < 3; ++i) {
        if (!StrictKeyCode(st.KeyRow[1][records[i]], codes[i])) {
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
    return KeySettingsResult { true, QString(), true };
}

KeySettingsResult ReadKeySettings(SheetState& st, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        st.KeySettingOK = false;
        return Failure(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    }
    KeySettingsResult result = ReadKeySettings(st, file);
    if (!result.ok)
        result.error = QStringLiteral("Could not read %1: %2").arg(path, result.error);
    return result;
}

namespace {
    QByteArray KeySettingsBytes(const SheetState& st)
    {
        QString text;
        for (int r = 0; r < kKeyRows; ++r) {
            text += QuotedCell(st.KeyRow[0][r]) + QLatin1Char(',') + QuotedCell(st.KeyRow[1][r])
                + QLatin1Char(',') + QuotedCell(st.KeyRow[2][r]) + QStringLiteral("\r\n");
        }
        return EncodeFileText(text);
    }
} // namespace

QString WriteKeySettings(const SheetState& st, QIODevice& out)
{
    QString error;
    return WriteAll(out, KeySettingsBytes(st), &error) ? QString() : error;
}

QString SaveKeySettings(const SheetState& st, const QString& path)
{
    return SaveBytesAtomically(path, KeySettingsBytes(st));
}

int FunctionKeyNumber(const SheetState& st, int keyCode)
{
    const double f1 = Val(st.KeyRow[1][kF1Record]);
    if (f1 == 0 || f1 == kKeyNotRecognised)
        return 0;
    const double i = keyCode - f1 + 1;
    return (i >= 1 && i <= 12 && i == std::floor(i)) ? int(i) : 0;
}

int TypingKeyRecord(const SheetState& st, int keyCode)
{
    for (int r = kFirstTypingRecord; r <= kLastTypingRecord; ++r) {
        const double v = Val(st.KeyRow[1][r]);
        if (v != 0 && v != kKeyNotRecognised && v == keyCode)
            return r;
    }
    return 0;
}

QString TypingKeyLabel(const SheetState& st, int record)
{
    return QLatin1Char('[') + st.KeyRow[0][record] + QLatin1Char(']');
}

int PlaceMapEntry(const SheetState& st, int place)
{
    if (place < 1 || place > kPageKeys)
        return 0;
    bool ok = false;
    const double v = st.KeyRow[2][place].trimmed().toDouble(&ok);
    if (!ok || v != std::floor(v) || v < 1 || v > kPageKeys)
        return 0;
    return int(v);
}

std::array<int, kPageKeys + 1> KeyPlaceMap(const SheetState& st)
{
    std::array<int, kPageKeys + 1> map {};
    std::array<bool, kPageKeys + 1> shown {};
    for (int p = 1; p <= kPageKeys; ++p) {
        const int n = PlaceMapEntry(st, p);
        if (n != 0 && !shown[n]) {
            map[p] = n;
            shown[n] = true;
        }
    }
    for (int p = 1; p <= kPageKeys; ++p) {
        if (map[p] == 0 && !shown[p]) {
            map[p] = p;
            shown[p] = true;
        }
    }
    int next = 1;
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
