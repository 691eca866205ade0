// The sheet files' side of the comma dialect: checking and splitting the bytes of a sheet file,
// the cell writer, atomic saves.
#include "CsvFields.h"

#include "CommaText.h"
#include "Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace bf {

namespace {

    bool Continues(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

    // Length of the valid UTF-8 sequence at p (at most `avail` bytes), 0 when it is not one:
    // no overlong forms, no surrogates, nothing above U+10FFFF.
    int Utf8SequenceLength(const unsigned char* p, qsizetype avail)
    {
        const unsigned c = p[0];
        if (c < 0xC2 || c > 0xF4)
            return 0;
        if (c < 0xE0)
            return avail >= 2 && Continues(p[1]) ? 2 : 0;
        if (c < 0xF0) {
            if (avail < 3 || !Continues(p[2]))
                return 0;
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            return p[1] >= lo && p[1] <= hi ? 3 : 0;
        }
        if (avail < 4 || !Continues(p[2]) || !Continues(p[3]))
            return 0;
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= lo && p[1] <= hi ? 4 : 0;
    }

    // True when none of the eight bytes has its high bit set or is zero.
    bool PlainAsciiWord(const unsigned char* p)
    {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        constexpr uint64_t high = 0x8080808080808080ULL, ones = 0x0101010101010101ULL;
        return ((w & high) | ((w - ones) & ~w & high)) == 0;
    }

    int LineOf(QByteArrayView bytes, qsizetype at)
    {
        int line = 1;
        for (qsizetype i = 0; i < at; ++i) {
            if (bytes[i] == '\n'
                || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
                ++line;
        }
        return line;
    }

} // namespace

SheetBytes CheckSheetBytes(QByteArrayView bytes)
{
    SheetBytes r;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n && PlainAsciiWord(p + i)) {
            i += 8;
            continue;
        }
        if (p[i] == 0) {
            r.nulAt = i;
            break;
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int len = Utf8SequenceLength(p + i, n - i);
        if (len > 0) {
            i += len;
            continue;
        }
        // Not UTF-8: the rest only needs its NUL bytes looked for.
        r.utf8 = false;
        const void* nul = std::memchr(p + i, 0, size_t(n - i));
        if (nul)
            r.nulAt = static_cast<const unsigned char*>(nul) - p;
        break;
    }
    if (r.nulAt >= 0)
        r.nulLine = LineOf(bytes, r.nulAt);
    if (r.utf8 && bytes.startsWith("\xEF\xBB\xBF"))
        r.start = 3;
    return r;
}

CellRecords::Read CellRecords::next(int maxCells)
{
    n_ = 0;
    const qsizetype size = text_.size();
    if (unclosed_ || pos_ >= size)
        return Read::End;
    ++row_;
    if (cells_.size() < size_t(maxCells))
        cells_.resize(size_t(maxCells));
    const char* t = text_.data();
    for (;;) {
        while (pos_ < size && (t[pos_] == ' ' || t[pos_] == '\t'))
            ++pos_;
        if (n_ == maxCells)
            return Read::TooWide;
        Cell& cell = cells_[size_t(n_++)];
        if (pos_ < size && t[pos_] == '"') {
            const void* close = std::memchr(t + pos_ + 1, '"', size_t(size - pos_ - 1));
            if (!close) {
                unclosed_ = true;
                return Read::Unclosed;
            }
            cell = Cell { pos_ + 1, static_cast<const char*>(close) - t, true };
            pos_ = cell.end + 1;
            while (pos_ < size && t[pos_] != ',' && t[pos_] != '\r' && t[pos_] != '\n')
                ++pos_; // what follows the closing mark is not part of the cell
        } else {
            qsizetype b = pos_;
            while (pos_ < size && t[pos_] != ',' && t[pos_] != '\r' && t[pos_] != '\n')
                ++pos_;
            qsizetype e = pos_;
            const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\f'); };
            while (b < e && blank(t[b]))
                ++b;
            while (e > b && blank(t[e - 1]))
                --e;
            cell = Cell { b, e, false };
        }
        if (pos_ >= size)
            return Read::Record;
        const char sep = t[pos_++];
        if (sep == ',')
            continue;
        if (sep == '\r' && pos_ < size && t[pos_] == '\n')
            ++pos_;
        return Read::Record;
    }
}

QByteArrayView CellRecords::bytes(int i) const
{
    const Cell& c = cells_[size_t(i)];
    return text_.sliced(c.begin, c.end - c.begin);
}

bool CellRecords::ascii(int i) const
{
    const QByteArrayView b = bytes(i);
    return std::all_of(b.begin(), b.end(), [](char c) { return (unsigned char)c < 0x80; });
}

QString CellRecords::text(int i) const
{
    const QByteArrayView b = bytes(i);
    QString s = utf8_ ? QString::fromUtf8(b) : DecodeWindows1252(b);
    if (!cells_[size_t(i)].quoted)
        return std::move(s).trimmed(); // blanks of other scripts than ASCII too
    if (b.contains('\r') || b.contains('\n'))
        return WithCrLf(s);
    return s;
}

bool CellRecords::isEmpty(int i) const
{
    if (bytes(i).isEmpty())
        return true;
    return cells_[size_t(i)].quoted || ascii(i) ? false : text(i).isEmpty();
}

bool CellRecords::is(int i, QLatin1StringView s) const
{
    return ascii(i) ? bytes(i) == QByteArrayView(s.data(), s.size()) : text(i) == s;
}

bool CellRecords::startsWith(int i, QLatin1StringView s) const
{
    return ascii(i) ? bytes(i).startsWith(QByteArrayView(s.data(), s.size()))
                    : text(i).startsWith(s);
}

namespace {

    // A whole number written as digits with an optional "-", as every writer writes counts.
    bool PlainWhole(QByteArrayView b, long long* value)
    {
        const qsizetype digits = b.size() - (b.startsWith('-') ? 1 : 0);
        if (digits < 1 || digits > 19)
            return false;
        const char* first = b.data() + (b.size() - digits);
        if (!std::all_of(first, b.data() + b.size(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const auto r = std::from_chars(b.data(), b.data() + b.size(), *value);
        return r.ec == std::errc() && r.ptr == b.data() + b.size();
    }

} // namespace

bool CellRecords::number(int i, double lo, double hi, long long* value) const
{
    long long whole = 0;
    double v = 0;
    if (PlainWhole(bytes(i), &whole)) {
        v = double(whole);
    } else {
        const QString cell = text(i);
        bool plain = false;
        whole = cell.toLongLong(&plain);
        // A number too large for a double stays too large: it must not come back as 0.
        v = plain ? double(whole) : std::nearbyint(ValUnbounded(cell));
    }
    if (!(v >= lo && v <= hi))
        return false;
    *value = static_cast<long long>(v);
    return true;
}

bool CellRecords::isSerial(int i) const
{
    if (!ascii(i)) {
        const QString cell = text(i);
        bool ok = false;
        const long long v = cell.toLongLong(&ok);
        return ok && QString::number(v) == cell;
    }
    const QByteArrayView b = bytes(i);
    long long v = 0;
    if (!PlainWhole(b, &v))
        return false;
    const QByteArrayView digits = b.startsWith('-') ? b.sliced(1) : b;
    return digits == "0" ? b.size() == 1 : !digits.startsWith('0');
}

void CsvWriter::separate()
{
    if (rowStarted_)
        out_ += ',';
    rowStarted_ = true;
}

void CsvWriter::appendQuoted(const QString& clean)
{
    separate();
    out_ += '"';
    const bool plain
        = std::all_of(clean.cbegin(), clean.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (plain) {
        const qsizetype at = out_.size();
        out_.resize(at + clean.size());
        std::transform(clean.cbegin(), clean.cend(), out_.begin() + at,
            [](QChar c) { return char(c.unicode()); });
    } else {
        ascii_ = false;
        out_ += clean.toUtf8();
    }
    out_ += '"';
}

void CsvWriter::text(const QString& cell) { appendQuoted(CleanCellText(cell)); }

void CsvWriter::note(const QString& cell) { appendQuoted(CleanNoteText(cell)); }

void CsvWriter::number(double value)
{
    separate();
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        appendInteger(static_cast<long long>(value));
    else
        out_ += NumberText(value).toLatin1();
}

void CsvWriter::single(float value)
{
    separate();
    out_ += SingleText(value).toUtf8();
}

void CsvWriter::integer(long long value)
{
    separate();
    appendInteger(value);
}

void CsvWriter::quotedInteger(long long value)
{
    separate();
    out_ += '"';
    appendInteger(value);
    out_ += '"';
}

void CsvWriter::appendInteger(long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end - digits);
}

void CsvWriter::endRow()
{
    out_ += "\r\n";
    rowStarted_ = false;
}

QByteArray CsvWriter::bytes() const
{
    return ascii_ ? out_ : EncodeFileText(QString::fromUtf8(out_));
}

bool WriteAll(QIODevice& device, const QByteArray& bytes, QString* error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            if (error)
                *error = device.errorString().isEmpty()
                    ? QStringLiteral("the data could not be written")
                    : device.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

namespace {

    // Why an existing file may not be written, as the system says it (read-only, a read-only
    // file system): the file is opened to append, which changes nothing in it. Empty when it
    // opens.
    QString ExistingFileReason(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            return {};
        return file.errorString();
    }

} // namespace

FileFailure SaveBytesAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    QString reason;
    // Unbuffered, every write reaches the disk at once, and one that fails part-way (a full
    // disk, a file size limit) fails the next with the system's reason. Through Qt's buffer
    // a flush that writes part of the tail fails with no reason at all.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // An existing file it may not write is refused with a text of Qt's own.
        const QFileInfo existing(path);
        if (existing.isFile() && !existing.isWritable())
            reason = ExistingFileReason(path);
        if (reason.isEmpty())
            reason = file.errorString();
    } else if (!WriteAll(file, bytes, &reason) || !file.flush()) {
        if (reason.isEmpty())
            reason = file.errorString();
        file.cancelWriting();
    } else if (!file.commit())
        reason = file.errorString();
    else
        return {};
    return FailureOf(path, reason);
}

void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace bf
