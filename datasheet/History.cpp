// The history log, the time and date stamps, and the file-name helpers of the path display.
#include "History.h"

#include "CommaText.h"
#include "CsvFields.h"
#include "SheetState.h"

namespace bf {

QString TimeStamp(const QDateTime& now)
{
    if (!now.isValid())
        return QString();
    const QTime t = now.time();
    // Hundredths are truncated and padded to two digits: 5 ms gives "00", 90 ms gives "09".
    return t.toString(QStringLiteral("HH:mm:ss:"))
        + QString::number(t.msec() / 10).rightJustified(2, QLatin1Char('0'));
}

QString DateText(const QDateTime& now) { return now.date().toString(QStringLiteral("dd/MM/yyyy")); }

QString TimeText(const QDateTime& now) { return now.time().toString(QStringLiteral("HH:mm:ss")); }

QString HistoryTime(const QDateTime& now)
{
    return DateText(now) + QLatin1Char('_') + TimeStamp(now);
}

QString DateStamp(const QDateTime& now)
{
    return DateText(now) + QStringLiteral(" (") + TimeText(now) + QLatin1Char(')');
}

QString RowOneStamp(const QDateTime& now)
{
    // TimeText is already eight characters for a valid time, so right(8) keeps all of it; an
    // invalid time gives an empty text and the stamp reads the date and "_()".
    return DateText(now) + QStringLiteral("_(") + TimeText(now).right(8) + QLatin1Char(')');
}

void RestartHistory(SheetState& st, const QDateTime& now)
{
    st.HistText = HistoryTexts();
    // The start entry sits at index 0; HistoryBytes writes only its time, under "Start: ", so this
    // text never reaches the file.
    st.HistText.append(QStringLiteral("Created: )"));
    st.HistTime = HistoryTimes();
    st.HistTime.append(now);
    // HistCount is the index of the last entry, so 0 means the start entry alone.
    st.HistCount = 0;
}

QString ChangeSampleEntry(const SheetState& st, int s)
{
    return QStringLiteral("(Change sample: ") + st.SampleHead[s][kSampleNameField]
        + QLatin1Char(')');
}

void AddHistory(SheetState& st, const QString& text, const QDateTime& now)
{
    st.HistText.append(text);
    st.HistTime.append(now);
    // The writers loop over 1..HistCount, so keeping it at the last index makes every appended
    // entry part of the file.
    st.HistCount = int32_t(st.HistText.size() - 1);
}

namespace {
    bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }
    bool IsBreak(QChar c) { return IsSeparator(c) || c == QLatin1Char(' '); }
} // namespace

QString FileTitle(const QString& path)
{
    // The last "." that is not the last character and not the first: the extension's point.
    qsizetype dot = -1;
    // The first and last characters are skipped: "/data/site.csv" finds the dot at index 10, the
    // separator at 5, and returns the four characters "site".
    for (qsizetype i = path.size() - 2; i >= 1; --i) {
        if (path[i] == QLatin1Char('.')) {
            dot = i; // "/data/.csv" is a file with an extension and an empty name
            break;
        }
        if (IsSeparator(path[i]))
            break; // a "." only in a folder name is no extension
    }
    const qsizetype end = dot >= 0 ? dot : path.size();
    qsizetype sep = -1;
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (IsSeparator(path[i])) {
            sep = i;
            break;
        }
    }
    // With no separator, sep is -1 and the title starts at index 0.
    return path.mid(sep + 1, end - sep - 1);
}

QString WrapPathDisplay(const QString& text)
{
    static const QString crlf = QStringLiteral("\r\n");
    if (text.size() <= 40)
        return text;
    // i is a 1-based position, so text[i-1] is character i; the break character stays at the end
    // of the first line.
    int p = 2; // positions count from 1
    for (int i = 39; i >= 2; --i) {
        if (IsBreak(text[i - 1])) {
            p = i;
            break;
        }
    }
    QString out = text.left(p) + crlf + text.mid(p);
    // out.size() - (p + 2) is the length left after the first line and its CR LF.
    if (out.size() - (p + 2) <= 40)
        return out;
    int q = 42;
    // The search starts at 1-based position p+41 of the wrapped text, which lies in the second
    // line, and goes no lower than 42.
    for (int i = std::min<int>(p + 41, int(out.size())); i >= 42; --i) {
        if (IsBreak(out[i - 1])) {
            q = i;
            break;
        }
    }
    return out.left(q) + crlf + out.mid(q);
}

namespace {
    QString Record(const QString& a, const QString& b)
    {
        return QuotedCell(a) + QLatin1Char(',') + QuotedCell(b) + QStringLiteral("\r\n");
    }

    QByteArray HistoryBytes(const SheetState& st, const QDateTime& now)
    {
        // The end record below is stamped with the save time, not with any entry's time.
        QString text = Record(QStringLiteral("Start: "), st.HistTime.value(0));
        for (int i = 1; i <= st.HistCount; ++i)
            text += Record(st.HistText.value(i), st.HistTime.value(i));
        text += Record(QStringLiteral("Saved: "), HistoryTime(now));
        return EncodeFileText(text);
    }
} // namespace

QString WriteHistory(const SheetState& st, QIODevice& out, const QDateTime& now)
{
    QString error;
    // On failure WriteAll fills error; on success the empty text tells the caller nothing failed.
    return WriteAll(out, HistoryBytes(st, now), &error) ? QString() : error;
}

FileFailure SaveHistoryFile(const SheetState& st, const QString& path, const QDateTime& now)
{
    return SaveBytesAtomically(path, HistoryBytes(st, now));
}

} // namespace bf
