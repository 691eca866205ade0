// The two columns of the history log, texts and times, kept compact: a day of counting adds tens
// of thousands of entries, and the windows show the log without a copy of their own.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace bf {

// A list that only grows at its end. Copies share their storage and cost nothing; a copy that
// appends while another copy has already grown the storage past it takes a storage of its own,
// so every copy keeps the entries it had (value semantics), and a window holding a copy of the
// log never makes the log copy itself when it grows.
template <typename T> class SharedAppendList {
public:
    qsizetype size() const { return size_; }
    const T& operator[](qsizetype i) const { return (*items_)[size_t(i)]; }
    void append(const T& value)
    {
        if (!items_ || qsizetype(items_->size()) != size_) {
            auto own = std::make_shared<std::vector<T>>();
            if (items_)
                own->assign(items_->begin(), items_->begin() + size_);
            items_ = std::move(own);
        }
        items_->push_back(value);
        ++size_;
    }
    void clear()
    {
        items_.reset();
        size_ = 0;
    }
    // True when both hold the same storage: one is a copy of the other, before or after growing.
    bool sharesWith(const SharedAppendList& other) const { return items_ == other.items_; }

private:
    std::shared_ptr<std::vector<T>> items_;
    qsizetype size_ = 0;
};

// Texts held once each: the log repeats the same few hundred entry texts ("12: Pinus") all day,
// so an entry is the number of its text. The pool only grows, so it is shared by every copy.
class TextPool {
public:
    quint32 add(const QString& text);
    const QString& text(quint32 id) const { return texts_[id]; }

private:
    std::vector<QString> texts_;
    QHash<QString, quint32> ids_;
};

// A column of texts with the reading side of a QStringList.
class HistoryTexts {
public:
    HistoryTexts() = default;
    HistoryTexts(const QStringList& list); // NOLINT: a list of texts is a column of texts
    HistoryTexts& operator=(const QStringList& list) { return *this = HistoryTexts(list); }

    qsizetype size() const { return ids_.size(); }
    bool isEmpty() const { return size() == 0; }
    QString operator[](qsizetype i) const { return pool_->text(ids_[i]); }
    QString value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QString(); }
    QString last() const { return (*this)[size() - 1]; }
    QStringList mid(qsizetype pos, qsizetype length = -1) const;
    QStringList filter(const QString& part) const;
    QStringList toList() const { return mid(0); }
    void append(const QString& text);
    bool sharesWith(const HistoryTexts& other) const { return ids_.sharesWith(other.ids_); }

    friend bool operator==(const HistoryTexts& a, const HistoryTexts& b);
    friend bool operator==(const HistoryTexts& a, const QStringList& b);

private:
    std::shared_ptr<TextPool> pool_ = std::make_shared<TextPool>();
    SharedAppendList<quint32> ids_;
};

// A column of entry times "dd/MM/yyyy_HH:mm:ss:hh". A time of day is held as one number, the
// hundredths since the start of the Julian day count, and written out when read; a text that is
// no such time (an unreadable clock gives "_" alone) is held as it stands.
class HistoryTimes {
public:
    HistoryTimes() = default;
    HistoryTimes(const QStringList& list); // NOLINT: a list of texts is a column of texts
    HistoryTimes& operator=(const QStringList& list) { return *this = HistoryTimes(list); }

    qsizetype size() const { return stamps_.size(); }
    bool isEmpty() const { return size() == 0; }
    QString operator[](qsizetype i) const;
    QString value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QString(); }
    QString last() const { return (*this)[size() - 1]; }
    QStringList mid(qsizetype pos, qsizetype length = -1) const;
    QStringList toList() const { return mid(0); }
    void append(const QDateTime& now); // the time of an entry made now
    void append(const QString& text);

    friend bool operator==(const HistoryTimes& a, const HistoryTimes& b);
    friend bool operator==(const HistoryTimes& a, const QStringList& b);

private:
    std::shared_ptr<TextPool> texts_ = std::make_shared<TextPool>();
    SharedAppendList<qint64> stamps_; // >= 0 a time, < 0 the text numbered -1 - stamp
};

} // namespace bf
