// Reading data sheets of every version and templates into a staged sheet, and adopting it.
#include "SheetReader.h"

#include "Baseline.h"
#include "Basis.h"
#include "CsvFields.h"
#include "EmptySheet.h"
#include "Numbers.h"
#include "ParameterNames.h"
#include "SheetWriter.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace bf {

namespace {

    const QString kSerialLabel = QStringLiteral("Serial No.");
    const QString kCrLf = QStringLiteral("\r\n");

    QString TrimBlanks(const QString& s)
    {
        qsizetype a = 0, b = s.size();
        while (a < b && s[a] == QLatin1Char(' '))
            ++a;
        while (b > a && s[b - 1] == QLatin1Char(' '))
            --b;
        return s.mid(a, b - a);
    }

    // The whole number a cell reads as (a cell without a number reads as 0); false when it does not
    // fit in `lo`..`hi`.
    bool CellNumber(const QString& cell, double lo, double hi, long long* value)
    {
        bool plain = false;
        const long long whole = cell.toLongLong(&plain); // the usual case, without a full parse
        const double v = plain ? double(whole) : std::nearbyint(Val(cell));
        if (v < lo || v > hi)
            return false;
        *value = static_cast<long long>(v);
        return true;
    }

    // A serial number is a cell that is the plain decimal text of a whole number.
    bool IsSerial(const QString& cell)
    {
        bool ok = false;
        const long long v = cell.toLongLong(&ok);
        return ok && QString::number(v) == cell;
    }

    class Reader {
    public:
        Reader(
            const QString& text, const QString& file, StagedSheet& out, const RowProgress& progress)
            : rec_(text)
            , progress_(progress)
            , file_(file)
            , out_(out)
            , st_(out.tables)
        {
        }
        bool read();
        QString error;
        int duplicateKey = 0;

    private:
        bool fail(int row, const QString& reason);
        bool take(int need, bool more = false);
        bool readRow1();
        bool readRow2();
        bool readTaxa();
        bool checkDuplicates();
        template <typename Value> bool readLabelledRow(std::array<QString, 5>& labels, Value value);
        bool readTail();
        void takeOldNoteStamps();

        CommaFieldReader rec_;
        const RowProgress& progress_;
        QStringList cells_;
        const QString& file_;
        StagedSheet& out_;
        SheetState& st_;
        int n_ = 0;
    };

    bool Reader::fail(int row, const QString& reason)
    {
        error
            = QStringLiteral("Could not read \"%1\" (row %2): %3.").arg(file_).arg(row).arg(reason);
        return false;
    }

    // Reads the next record, which must have `need` cells; cells beyond them may only be empty
    // unless `more` lets the caller look at them.
    bool Reader::take(int need, bool more)
    {
        if (!rec_.nextRecord(cells_)) {
            if (rec_.unclosedQuote())
                return fail(rec_.row(), QStringLiteral("a quoted cell is never closed"));
            return fail(rec_.row() + 1, QStringLiteral("the file ends before this row"));
        }
        if (cells_.size() < need)
            return fail(rec_.row(),
                QStringLiteral("%1 cells found where %2 are needed").arg(cells_.size()).arg(need));
        for (qsizetype i = need; i < cells_.size() && !more; ++i) {
            if (!cells_[i].isEmpty())
                return fail(rec_.row(),
                    QStringLiteral("%1 cells found where %2 are expected")
                        .arg(cells_.size())
                        .arg(need));
        }
        return true;
    }

    bool Reader::readRow1()
    {
        if (!take(4, true))
            return false;
        for (int c = 0; c < 4; ++c)
            st_.Header[c + 1][1] = cells_[c];
        int next = 4;
        // A row 1 with one more label cell before "Serial No." is read in step.
        if (cells_[3] != kSerialLabel && cells_.size() > 4)
            st_.Header[4][1] = cells_[next++];
        long long maxSerial = 0;
        for (; next < cells_.size() && IsSerial(cells_[next]); ++next) {
            if (n_ == 254)
                return fail(1, QStringLiteral("more than 254 sample columns"));
            long long serial = 0;
            if (!CellNumber(cells_[next], -32768, 32767, &serial))
                return fail(
                    1, QStringLiteral("the serial number %1 is too large").arg(cells_[next]));
            ++n_;
            st_.SampleHead[n_][1] = cells_[next];
            maxSerial = n_ == 1 ? serial : std::max(maxSerial, serial);
        }
        for (; next < cells_.size(); ++next) {
            if (!cells_[next].isEmpty())
                return fail(1, QStringLiteral("\"%1\" is not a serial number").arg(cells_[next]));
        }
        st_.MaxSerial = int16_t(n_ > 0 ? maxSerial : 0);
        return true;
    }

    bool Reader::readRow2()
    {
        if (!take(4 + n_))
            return false;
        for (int c = 0; c < 4; ++c)
            st_.Header[c + 1][2] = cells_[c];
        for (int s = 1; s <= n_; ++s)
            st_.SampleHead[s][2] = cells_[3 + s];
        return true;
    }

    bool Reader::readTaxa()
    {
        constexpr double lo = std::numeric_limits<int32_t>::min();
        constexpr double hi = std::numeric_limits<int32_t>::max();
        for (int t = 1; t <= kTaxa; ++t) {
            if (progress_)
                progress_(t);
            if (!take(4 + n_))
                return false;
            long long k = 0, sub1 = 0, sub2 = 0;
            if (!CellNumber(cells_[0], 1, kTaxa, &k))
                return fail(rec_.row(),
                    QStringLiteral("the key index \"%1\" is not a number from 1 to 135")
                        .arg(cells_[0]));
            if (!CellNumber(cells_[1], lo, hi, &sub1) || !CellNumber(cells_[2], lo, hi, &sub2))
                return fail(rec_.row(), QStringLiteral("a subtotal cell is out of range"));
            st_.KeyIndex[t] = int16_t(k);
            st_.RowOfKey[k] = int16_t(t);
            st_.KeyTable[0][k] = QString::number(t);
            st_.KeyTable[1][k] = QString::number(k);
            st_.KeyTable[2][k] = QString::number(sub1);
            st_.KeyTable[3][k] = QString::number(sub2);
            st_.KeyTable[4][k] = cells_[3];
            for (int s = 1; s <= n_; ++s) {
                long long count = 0;
                if (!CellNumber(cells_[3 + s], lo, hi, &count))
                    return fail(rec_.row(),
                        QStringLiteral("the count \"%1\" is too large").arg(cells_[3 + s]));
                st_.Counts[s][k] = int32_t(count);
            }
        }
        return true;
    }

    // The first row, scanning upwards, whose key index an earlier row already used.
    bool Reader::checkDuplicates()
    {
        for (int t2 = 2; t2 <= kTaxa; ++t2) {
            for (int t1 = 1; t1 < t2; ++t1) {
                if (st_.KeyIndex[t1] == st_.KeyIndex[t2]) {
                    duplicateKey = st_.KeyIndex[t2];
                    error = QStringLiteral("Same key index (%1) is being used more than once.")
                                .arg(duplicateKey);
                    return false;
                }
            }
        }
        return true;
    }

    // A row of four label cells and one value per sample; value(s) is where sample s goes.
    template <typename Value>
    bool Reader::readLabelledRow(std::array<QString, 5>& labels, Value value)
    {
        if (!take(4 + n_))
            return false;
        for (int c = 0; c < 4; ++c)
            labels[c + 1] = cells_[c];
        for (int s = 1; s <= n_; ++s)
            value(s) = cells_[3 + s];
        return true;
    }

    // Parameter, note and date rows as the version has them; the summary rows are not read.
    bool Reader::readTail()
    {
        std::array<QString, 5> labels;
        if (out_.HasParams) {
            for (int p = 1; p <= kParams; ++p) {
                if (!readLabelledRow(labels, [&](int s) -> QString& { return st_.ParVal[s][p]; }))
                    return false;
                for (int c = 1; c <= 4; ++c)
                    st_.ParHead[c][p] = labels[c];
            }
        }
        if (!readLabelledRow(st_.NoteHead, [&](int s) -> QString& { return st_.Note[s]; }))
            return false;
        if (out_.FileVersion != 3)
            return true;
        for (int d = 1; d <= 3; ++d) {
            if (!readLabelledRow(labels, [&](int s) -> QString& { return st_.Dates[s][d]; }))
                return false;
            for (int c = 1; c <= 4; ++c)
                st_.DateHead[c][d] = labels[c];
        }
        return true;
    }

    void Reader::takeOldNoteStamps()
    {
        for (int s = 1; s <= n_; ++s) {
            for (int d = 1; d <= 3; ++d)
                st_.Dates[s][d] = QStringLiteral("---");
            if (!out_.IsBackup)
                st_.Note[s] = TakeNoteStamps(st_.Note[s], &st_.Dates[s][1], &st_.Dates[s][3]);
            if (!out_.HasParams) {
                for (int p = 1; p <= kParams; ++p)
                    st_.ParVal[s][p] = QStringLiteral("---");
            }
        }
    }

    bool Reader::read()
    {
        if (!readRow1())
            return false;
        const QString& label = st_.Header[2][1];
        out_.FileVersion = label == QLatin1String("Saved:")         ? 1
            : label == QLatin1String("Last saved (dd/mm/yyyy):")    ? 2
            : label == QLatin1String("Last modified (dd/mm/yyyy):") ? 3
                                                                    : 0;
        out_.IsBackup = label == QLatin1String("Backed up (dd/mm/yyyy):");
        out_.HasParams = out_.FileVersion >= 2 || out_.IsBackup;
        if (!readRow2() || !readTaxa() || !checkDuplicates() || !readTail())
            return false;
        if (out_.FileVersion != 3)
            takeOldNoteStamps();
        out_.N = n_;
        st_.NumSamples = st_.CurSample = int16_t(n_);
        return true;
    }

    // Drops trailing blanks and line breaks, one at a time, as old notes end with either.
    QString TrimNoteEnd(QString note)
    {
        do {
            note = TrimBlanks(note);
            if (note.endsWith(kCrLf))
                note.chop(2);
        } while (note.endsWith(QLatin1Char(' ')) || note.endsWith(kCrLf));
        return note;
    }

    // Cuts a trailing "Last saved: <stamp>" (and the line break before it) off the note.
    QString CutLastSaved(QString note, QString* lastSaved)
    {
        bool taken = false;
        for (bool cut = true; cut;) {
            cut = false;
            const qsizetype len = note.size();
            for (qsizetype p = 0; p <= len - 11; ++p) {
                if (len <= p + 33 && QStringView(note).mid(p, 11) == QLatin1String("Last saved:")) {
                    if (!taken)
                        *lastSaved = TrimBlanks(
                            note.right(std::max<qsizetype>(0, len - p - 12)).remove(kCrLf));
                    taken = true;
                    note = TrimBlanks(note.left(p));
                    cut = true;
                    break;
                }
            }
            // A final line break goes, with at most a blank after it; a last line of one letter
            // stays part of the note.
            const qsizetype len2 = note.size();
            for (qsizetype q = 0; q <= len2 - 2; ++q) {
                if (len2 <= q + 3 && QStringView(note).mid(q, 2) == kCrLf
                    && TrimBlanks(note.mid(q + 2)).isEmpty()) {
                    note = TrimBlanks(note.left(q));
                    break;
                }
            }
        }
        return note;
    }

} // namespace

QString TakeNoteStamps(QString note, QString* created, QString* lastSaved)
{
    note = CutLastSaved(note, lastSaved);
    if (note.startsWith(QLatin1String("Created: "))) {
        for (int P = 28; P <= 32 && P <= note.size(); ++P) {
            if (note[P - 1] == QLatin1Char(')') && note[P - 4] == QLatin1Char(':')) {
                *created = TrimBlanks(note.mid(9, P - 9));
                note = note.mid(P + 2);
                break;
            }
        }
    }
    if (note.startsWith(QLatin1String("Note:")))
        note.remove(0, 5);
    while (note.startsWith(QLatin1Char(' ')) || note.startsWith(kCrLf))
        note.remove(0, note.startsWith(kCrLf) ? 2 : 1);
    note = TrimBlanks(TrimNoteEnd(note));
    return note.isEmpty() ? QStringLiteral("---") : note;
}

SheetReadResult ReadDataSheet(
    QIODevice& device, const QString& fileName, const RowProgress& progress)
{
    SheetReadResult result;
    int badRow = 0;
    const std::optional<QString> text = DecodeSheetText(device.readAll(), &badRow);
    if (!text) {
        result.error = QStringLiteral("Could not read \"%1\" (row %2): it holds bytes that are "
                                      "not text.")
                           .arg(fileName)
                           .arg(badRow);
        return result;
    }
    auto staged = std::make_unique<StagedSheet>();
    Reader reader(*text, fileName, *staged, progress);
    if (!reader.read()) {
        result.error = reader.error;
        result.duplicateKey = reader.duplicateKey;
        return result;
    }
    result.sheet = std::move(staged);
    return result;
}

SheetReadResult ReadDataSheetFile(const QString& path, const RowProgress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SheetReadResult result;
        result.error = QStringLiteral("Could not read \"%1\": %2.").arg(path, file.errorString());
        return result;
    }
    return ReadDataSheet(file, path, progress);
}

namespace {

    // The shown sample's subtotal sums and all-taxa total, as the totals show them after an open.
    void SetShownTotals(SheetState& st)
    {
        const SampleTotals totals = WeightedTotalsOf(st, st.CurSample);
        st.KeyTable[2][0] = QString::number(totals.sub1);
        st.KeyTable[3][0] = QString::number(totals.sub2);
        st.GrandTotal = int32_t(std::clamp<long long>(totals.all, INT32_MIN, INT32_MAX));
    }

    // What a file does not hold keeps its value in the adopted sheet: slot 0 of the tables
    // (which belongs to no taxon or sample), the parameter labels of a file without parameter
    // rows and the date labels of a file before version 3.
    void KeepWhatTheFileLacks(const SheetState& live, StagedSheet& staged)
    {
        SheetTables& in = staged.tables;
        for (int f = 0; f < int(in.KeyTable.size()); ++f)
            in.KeyTable[f][0] = live.KeyTable[f][0];
        in.SampleHead[0] = live.SampleHead[0];
        in.Note[0] = live.Note[0];
        in.ParVal[0] = live.ParVal[0];
        in.Dates[0] = live.Dates[0];
        if (staged.HasParams) {
            in.ParName = live.ParName;
            for (int p = 1; p <= kParams; ++p)
                in.ParName[p] = WithColon(in.ParHead[4][p]);
        } else {
            in.ParHead = live.ParHead;
            in.ParName = live.ParName;
        }
        if (staged.FileVersion != 3)
            in.DateHead = live.DateHead;
    }

} // namespace

void AdoptSheet(SheetState& state, StagedSheet&& staged, const QString& path)
{
    const int n = staged.N;
    KeepWhatTheFileLacks(state, staged);
    static_cast<SheetTables&>(state) = std::move(static_cast<SheetTables&>(staged.tables));
    state.NumSamples = state.CurSample = int16_t(n > 0 ? n : 1);
    state.EmptySheet = n == 0;
    if (n == 0) {
        state.SampleHead[1][1] = QStringLiteral("1");
        state.SampleHead[1][2].clear();
    }
    SetShownTotals(state);
    SnapshotData(state);
    ClearUndoStack(state);
    // A backup is a restore point, not a sheet's own file: the next backups of a run overwrite
    // it. A sheet restored from one therefore has no file yet and is saved under a new name.
    state.FilePath = staged.IsBackup ? QString() : path;
    state.NotModified = true;
    state.NoCountSinceOpen = true;
    state.NeverSaved = staged.IsBackup;
}

int32_t DiagramHeightAfterOpen(int32_t screenHeightTwips, int samples, int32_t current)
{
    if (samples <= 50)
        return current;
    const float h = float(screenHeightTwips - 7545) * float(samples - 50) / 200.0f + 7545.0f;
    return int32_t(std::nearbyint(h));
}

} // namespace bf
