// Key settings file reading and writing, until the model library provides them.
#include "ProgramInterim.h"

#include "datasheet/CommaText.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace bf::interim {

namespace {

// Trims the text and reads it as a number, rounded to the nearest integer. A result outside
// -32768..32767 fails, so "32767.4" gives 32767 and "32767.6" is refused.
bool StrictInt16(const QString& text, int16_t& out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || std::nearbyint(v) < -32768 || std::nearbyint(v) > 32767)
        return false;
    out = int16_t(std::nearbyint(v));
    return true;
}

} // namespace

bool ReadKeySettings(const QString& path, SheetState& st)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    CommaFieldReader reader(DecodeFileText(f.readAll()));
    // Fills KeyRow[field][record] three fields per record. A file that ends early returns false,
    // with the records read so far left in KeyRow.
    for (int r = 0; r < kKeyRows; ++r)
        for (int i = 0; i < 3; ++i)
            if (!reader.next(st.KeyRow[i][r]))
                return false;
    // Shift1Key, Shift2Key and UndoKey come from field 1 of records 46, 47 and 49.
    return StrictInt16(st.KeyRow[1][46], st.Shift1Key) &&
           StrictInt16(st.KeyRow[1][47], st.Shift2Key) && StrictInt16(st.KeyRow[1][49], st.UndoKey);
}

QString WriteKeySettings(const QString& path, const SheetState& st)
{
    // QSaveFile replaces the file only on commit, so a failed write leaves the old settings file
    // in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    QString text;
    for (int r = 0; r < kKeyRows; ++r)
        text += QuotedCell(st.KeyRow[0][r]) + QLatin1Char(',') + QuotedCell(st.KeyRow[1][r]) +
                QLatin1Char(',') + QuotedCell(st.KeyRow[2][r]) + QStringLiteral("\r\n");
    if (!WriteUtf8(f, text) || !f.commit())
        return f.errorString();
    return QString();
}

} // namespace bf::interim
