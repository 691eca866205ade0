// The history log's columns: texts held once in a pool, times held as numbers.
#include "HistoryColumns.h"

#include "History.h"

#include <algorithm>

namespace bf {

namespace {

    // Entries pos.. of a column as a list, as QStringList::mid takes them.
    template <typename Column> QStringList MidOf(const Column& c, qsizetype pos, qsizetype length)
    {
        const qsizetype from = std::clamp<qsizetype>(pos, 0, c.size());
        const qsizetype to
            = length < 0 ? c.size() : std::clamp<qsizetype>(pos + length, from, c.size());
        QStringList out;
        out.reserve(to - from);
        for (qsizetype i = from; i < to; ++i)
            out.append(c[i]);
        return out;
    }

} // namespace

quint32 TextPool::add(const QString& text)
{
    const auto found = ids_.constFind(text);
    if (found != ids_.constEnd())
        return found.value();
    const auto id = quint32(texts_.size());
    texts_.push_back(text);
    ids_.insert(text, id);
    return id;
}

HistoryTexts::HistoryTexts(const QStringList& list)
{
    for (const QString& t : list)
        append(t);
}

void HistoryTexts::append(const QString& text) { ids_.append(pool_->add(text)); }

QStringList HistoryTexts::mid(qsizetype pos, qsizetype length) const
{
    return MidOf(*this, pos, length);
}

QStringList HistoryTexts::filter(const QString& part) const { return toList().filter(part); }

bool operator==(const HistoryTexts& a, const HistoryTexts& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool operator==(const HistoryTexts& a, const QStringList& b) { return a.toList() == b; }

namespace {

    constexpr qint64 kHundredthsPerDay = 8'640'000;

    // The hundredths since the start of the Julian day count, when the time can be written back
    // exactly as the date and time stamp would write it (a four-digit year); else -1.
    qint64 StampOf(const QDate& date, const QTime& time)
    {
        if (!date.isValid() || !time.isValid() || date.year() < 1000 || date.year() > 9999)
            return -1;
        return date.toJulianDay() * kHundredthsPerDay + time.msecsSinceStartOfDay() / 10;
    }

    void PutDigits(QChar*& out, int value, int digits)
    {
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = QChar(u'0' + value % 10);
            value /= 10;
        }
        out += digits;
    }

    void PutChar(QChar*& out, char16_t c) { *out++ = QChar(c); }

    QString StampText(qint64 stamp)
    {
        const QDate date = QDate::fromJulianDay(stamp / kHundredthsPerDay);
        const int h = int(stamp % kHundredthsPerDay);
        QString text(22, Qt::Uninitialized);
        QChar* out = text.data();
        PutDigits(out, date.day(), 2);
        PutChar(out, u'/');
        PutDigits(out, date.month(), 2);
        PutChar(out, u'/');
        PutDigits(out, date.year(), 4);
        PutChar(out, u'_');
        PutDigits(out, h / 360000, 2);
        PutChar(out, u':');
        PutDigits(out, h / 6000 % 60, 2);
        PutChar(out, u':');
        PutDigits(out, h / 100 % 60, 2);
        PutChar(out, u':');
        PutDigits(out, h % 100, 2);
        return text;
    }

    // The stamp of a text written as StampText writes it, else -1.
    qint64 StampOfText(const QString& text)
    {
        if (text.size() != 22)
            return -1;
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
        const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
        bool ok = false;
        const int hundredths = text.right(2).toInt(&ok);
        if (!ok || !time.isValid())
            return -1;
        const qint64 stamp = StampOf(date, time.addMSecs(hundredths * 10));
        return stamp >= 0 && StampText(stamp) == text ? stamp : -1;
    }

} // namespace

HistoryTimes::HistoryTimes(const QStringList& list)
{
    for (const QString& t : list)
        append(t);
}

void HistoryTimes::append(const QDateTime& now)
{
    const qint64 stamp = now.isValid() ? StampOf(now.date(), now.time()) : -1;
    if (stamp >= 0)
        return stamps_.append(stamp);
    // An unreadable clock or a year the stamp cannot hold: the text as the stamp writes it.
    stamps_.append(-1 - qint64(texts_->add(HistoryTime(now))));
}

void HistoryTimes::append(const QString& text)
{
    const qint64 stamp = StampOfText(text);
    stamps_.append(stamp >= 0 ? stamp : -1 - qint64(texts_->add(text)));
}

QString HistoryTimes::operator[](qsizetype i) const
{
    const qint64 stamp = stamps_[i];
    return stamp >= 0 ? StampText(stamp) : texts_->text(quint32(-1 - stamp));
}

QStringList HistoryTimes::mid(qsizetype pos, qsizetype length) const
{
    return MidOf(*this, pos, length);
}

bool operator==(const HistoryTimes& a, const HistoryTimes& b) { return a.toList() == b.toList(); }

bool operator==(const HistoryTimes& a, const QStringList& b) { return a.toList() == b; }

} // namespace bf
