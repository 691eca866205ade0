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

    const QLatin1StringView kSerialLabel("Serial No.");
    const QLatin1StringView kCrLf("\r\n");
    const QString kDash = QStringLiteral("---");

    // A row has at most four label cells, one more label cell in row 1, and a cell for each of
    // 254 samples; a longer row is not a sheet's, however its cells would read.
    constexpr int kMaxSheetSamples = 254;
    constexpr int kMaxCells = 5 + kMaxSheetSamples;

    // The text of a small whole number: memberships are 0 or 1, and those need no string made.
    QString NumberCellText(long long v)
    {
        if (v == 0)
            return QStringLiteral("0");
        if (v == 1)
            return QStringLiteral("1");
        return QString::number(v);
    }

    class Reader {
    public:
        Reader(QByteArrayView text, bool utf8, const QString& file, StagedSheet& out,
            const RowProgress& progress)
            : rec_(text, utf8)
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
        bool isPercentTable() const;
        void takeOldNoteStamps();

        CellRecords rec_;
        const RowProgress& progress_;
        const QString& file_;
        StagedSheet& out_;
        StagedTables& st_;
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
        switch (rec_.next(kMaxCells)) {
        case CellRecords::Read::End:
            return fail(rec_.row() + 1, QStringLiteral("the file ends before this row"));
        case CellRecords::Read::Unclosed:
            return fail(rec_.row(), QStringLiteral("a quoted cell is never closed"));
        case CellRecords::Read::TooWide:
            return fail(rec_.row(),
                QStringLiteral("more than %1 cells, more than a sheet of %2 samples has")
                    .arg(kMaxCells)
                    .arg(kMaxSheetSamples));
        case CellRecords::Read::Record:
            break;
        }
        const int cells = rec_.size();
        if (cells < need)
            return fail(rec_.row(),
                QStringLiteral("%1 cells found where %2 are needed").arg(cells).arg(need));
        for (int i = need; i < cells && !more; ++i) {
            if (!rec_.isEmpty(i))
                return fail(rec_.row(),
                    QStringLiteral("%1 cells found where %2 are expected").arg(cells).arg(need));
        }
        return true;
    }

    bool Reader::readRow1()
    {
        if (!take(4, true))
            return false;
        for (int c = 0; c < 4; ++c)
            st_.Header[c + 1][1] = rec_.text(c);
        const int cells = rec_.size();
        int next = 4;
        // A row 1 with one more label cell before "Serial No." is read in step. The cell after
        // any other fourth label is a label only when it is not a serial number (and not the
        // empty padding of a row): a sheet whose fourth label reads "Serial No" has its serial
        // numbers right after it.
        if (cells > 4 && !rec_.is(3, kSerialLabel) && !rec_.isSerial(4)) {
            bool padding = true;
            for (int i = 4; i < cells && padding; ++i)
                padding = rec_.isEmpty(i);
            if (!padding)
                st_.Header[4][1] = rec_.text(next++);
        }
        const int first = next;
        long long maxSerial = 0;
        for (; next < cells && rec_.isSerial(next); ++next) {
            if (next - first == kMaxSheetSamples)
                return fail(1, QStringLiteral("more than 254 sample columns"));
            long long serial = 0;
            if (!rec_.number(next, -32768, 32767, &serial))
                return fail(
                    1, QStringLiteral("the serial number %1 is too large").arg(rec_.text(next)));
            maxSerial = next == first ? serial : std::max(maxSerial, serial);
        }
        n_ = next - first;
        for (; next < cells; ++next) {
            if (!rec_.isEmpty(next))
                return fail(
                    1, QStringLiteral("\"%1\" is not a serial number").arg(rec_.text(next)));
        }
        const size_t slotCount = size_t(n_) + 1;
        st_.Counts.resize(slotCount);
        st_.SampleHead.resize(slotCount);
        st_.Note.resize(slotCount);
        st_.ParVal.resize(slotCount);
        st_.Dates.resize(slotCount);
        st_.Counts[0].fill(0);
        for (int s = 1; s <= n_; ++s) {
            st_.SampleHead[size_t(s)][kSerialField] = rec_.text(first + s - 1);
            st_.Counts[size_t(s)][0] = 0;
        }
        st_.MaxSerial = int16_t(n_ > 0 ? maxSerial : 0);
        return true;
    }

    bool Reader::readRow2()
    {
        if (!take(4 + n_))
            return false;
        for (int c = 0; c < 4; ++c)
            st_.Header[c + 1][2] = rec_.text(c);
        for (int s = 1; s <= n_; ++s)
            st_.SampleHead[size_t(s)][kSampleNameField] = rec_.text(3 + s);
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
            if (!rec_.number(0, 1, kTaxa, &k))
                return fail(rec_.row(),
                    QStringLiteral("the key index \"%1\" is not a number from 1 to 135")
                        .arg(rec_.text(0)));
            if (!rec_.number(1, lo, hi, &sub1) || !rec_.number(2, lo, hi, &sub2))
                return fail(rec_.row(), QStringLiteral("a subtotal cell is out of range"));
            st_.KeyIndex[t] = int16_t(k);
            st_.RowOfKey[k] = int16_t(t);
            st_.KeyTable[kRowField][k] = QString::number(t);
            st_.KeyTable[kKeyIndexField][k] = QString::number(k);
            st_.KeyTable[kSubtotal1Field][k] = NumberCellText(sub1);
            st_.KeyTable[kSubtotal2Field][k] = NumberCellText(sub2);
            st_.KeyTable[kNameField][k] = rec_.text(3);
            for (int s = 1; s <= n_; ++s) {
                long long count = 0;
                if (!rec_.number(3 + s, lo, hi, &count))
                    return fail(rec_.row(),
                        QStringLiteral("the count \"%1\" is too large").arg(rec_.text(3 + s)));
                st_.Counts[size_t(s)][k] = int32_t(count);
            }
        }
        return true;
    }

    // The first row, scanning upwards, whose key index an earlier row already used.
    bool Reader::checkDuplicates()
    {
        std::array<bool, kTaxa + 1> used {};
        for (int t = 1; t <= kTaxa; ++t) {
            const int k = st_.KeyIndex[t];
            if (used[k]) {
                duplicateKey = k;
                error = QStringLiteral("Same key index (%1) is being used more than once.").arg(k);
                return false;
            }
            used[k] = true;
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
            labels[c + 1] = rec_.text(c);
        for (int s = 1; s <= n_; ++s)
            value(size_t(s)) = rec_.text(3 + s);
        return true;
    }

    // A percentage table has the layout of a data sheet but no note row: its date rows follow
    // the parameter rows, and its summary rows hold the basis as "100 (n=...)". Its cells are
    // percentages, which read as counts would make a wrong sheet.
    bool Reader::isPercentTable() const
    {
        CellRecords ahead = rec_;
        const char* dateLabels[3] = { "Created:", "Count start:", "Last modified:" };
        for (const char* label : dateLabels) {
            if (ahead.next(kMaxCells) != CellRecords::Read::Record || ahead.size() < 4
                || !ahead.is(3, QLatin1StringView(label)))
                return false;
        }
        for (int row = 0; row < 3; ++row) {
            if (ahead.next(kMaxCells) != CellRecords::Read::Record)
                return false;
            for (int i = 4; i < ahead.size(); ++i) {
                if (ahead.startsWith(i, QLatin1StringView("100 (n=")))
                    return true;
            }
        }
        return false;
    }

    // Parameter, note and date rows as the version has them; the summary rows are not read.
    bool Reader::readTail()
    {
        std::array<QString, 5> labels;
        if (out_.HasParams) {
            for (int p = 1; p <= kParams; ++p) {
                if (!readLabelledRow(
                        labels, [&](size_t s) -> QString& { return st_.ParVal[s][p]; }))
                    return false;
                for (int c = 1; c <= 4; ++c)
                    st_.ParHead[c][p] = labels[c];
            }
        }
        if (out_.FileVersion == 3 && isPercentTable()) {
            error = QStringLiteral("Could not read \"%1\": it is a percentage table, not a data "
                                   "sheet. Its cells hold percentages, not counts; open the data "
                                   "sheet it was made from.")
                        .arg(file_);
            return false;
        }
        if (!readLabelledRow(st_.NoteHead, [&](size_t s) -> QString& { return st_.Note[s]; }))
            return false;
        if (out_.FileVersion != 3)
            return true;
        for (int d = 1; d <= 3; ++d) {
            if (!readLabelledRow(labels, [&](size_t s) -> QString& { return st_.Dates[s][d]; }))
                return false;
            for (int c = 1; c <= 4; ++c)
                st_.DateHead[c][d] = labels[c];
        }
        return true;
    }

    void Reader::takeOldNoteStamps()
    {
        for (size_t s = 1; s <= size_t(n_); ++s) {
            for (int d = 1; d <= 3; ++d)
                st_.Dates[s][d] = kDash;
            if (!out_.IsBackup)
                st_.Note[s] = TakeNoteStamps(st_.Note[s], &st_.Dates[s][1], &st_.Dates[s][3]);
            if (!out_.HasParams) {
                for (int p = 1; p <= kParams; ++p)
                    st_.ParVal[s][p] = kDash;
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
        return true;
    }

    // A note being cut down, as a view of the note read: every cut only moves its ends, so
    // taking the stamps out costs what the note's length does, once.
    QStringView TrimBlanks(QStringView s)
    {
        qsizetype a = 0, b = s.size();
        while (a < b && s[a] == QLatin1Char(' '))
            ++a;
        while (b > a && s[b - 1] == QLatin1Char(' '))
            --b;
        return s.sliced(a, b - a);
    }

    QStringView From(QStringView s, qsizetype pos)
    {
        return pos >= s.size() ? QStringView() : s.sliced(pos);
    }

    // A cut at `pos` moved past the second half of a pair it would split: the stamps are cut a
    // fixed number of characters after their marks (where the program wrote a blank or a line
    // break), and a note holding something else there keeps whole characters.
    qsizetype WholeCharAt(QStringView s, qsizetype pos)
    {
        const bool inPair
            = pos > 0 && pos < s.size() && s[pos].isLowSurrogate() && s[pos - 1].isHighSurrogate();
        return inPair ? pos + 1 : pos;
    }

    // Drops trailing blanks and line breaks, one at a time, as old notes end with either.
    QStringView TrimNoteEnd(QStringView note)
    {
        do {
            note = TrimBlanks(note);
            if (note.endsWith(kCrLf))
                note.chop(2);
        } while (note.endsWith(QLatin1Char(' ')) || note.endsWith(kCrLf));
        return note;
    }

    // Cuts a trailing "Last saved: <stamp>" (and the line break before it) off the note, as
    // often as the note ends with one; the first cut gives the stamp.
    QStringView CutLastSaved(QStringView note, QString* lastSaved)
    {
        static const QLatin1StringView kLastSaved("Last saved:");
        bool taken = false;
        for (bool cut = true; cut;) {
            cut = false;
            const qsizetype len = note.size();
            // Only a "Last saved:" within the last 33 characters is a stamp.
            for (qsizetype p = std::max<qsizetype>(0, len - 33); p <= len - 11; ++p) {
                if (note.sliced(p, 11) == kLastSaved) {
                    if (!taken) {
                        QString stamp = From(note, WholeCharAt(note, p + 12)).toString();
                        *lastSaved = TrimBlanks(stamp.remove(kCrLf)).toString();
                    }
                    taken = true;
                    note = TrimBlanks(note.left(p));
                    cut = true;
                    break;
                }
            }
            // A final line break goes, with at most a blank after it; a last line of one letter
            // stays part of the note.
            const qsizetype len2 = note.size();
            for (qsizetype q = std::max<qsizetype>(0, len2 - 3); q <= len2 - 2; ++q) {
                if (note.sliced(q, 2) == kCrLf && TrimBlanks(From(note, q + 2)).isEmpty()) {
                    note = TrimBlanks(note.left(q));
                    break;
                }
            }
        }
        return note;
    }

} // namespace

QString TakeNoteStamps(QString text, QString* created, QString* lastSaved)
{
    QStringView note = CutLastSaved(text, lastSaved);
    if (note.startsWith(QLatin1String("Created: "))) {
        for (int P = 28; P <= 32 && P <= note.size(); ++P) {
            if (note[P - 1] == QLatin1Char(')') && note[P - 4] == QLatin1Char(':')) {
                *created = TrimBlanks(note.sliced(9, P - 9)).toString();
                note = From(note, WholeCharAt(note, P + 2));
                break;
            }
        }
    }
    if (note.startsWith(QLatin1String("Note:")))
        note = note.sliced(5);
    while (note.startsWith(QLatin1Char(' ')) || note.startsWith(kCrLf))
        note = note.sliced(note.startsWith(kCrLf) ? 2 : 1);
    note = TrimBlanks(TrimNoteEnd(note));
    return note.isEmpty() ? kDash : note.toString();
}

SheetReadResult ReadDataSheet(
    QIODevice& device, const QString& fileName, const RowProgress& progress)
{
    SheetReadResult result;
    const QByteArray bytes = device.readAll();
    const SheetBytes kind = CheckSheetBytes(bytes);
    if (kind.nulAt >= 0) {
        result.error = QStringLiteral("Could not read \"%1\" (row %2): it holds bytes that are "
                                      "not text.")
                           .arg(fileName)
                           .arg(kind.nulLine);
        return result;
    }
    auto staged = std::make_unique<StagedSheet>();
    Reader reader(QByteArrayView(bytes).sliced(kind.start), kind.utf8, fileName, *staged, progress);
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
        st.Subtotal1Sum = totals.sub1;
        st.Subtotal2Sum = totals.sub2;
        st.GrandTotal = int32_t(std::clamp<long long>(totals.all, INT32_MIN, INT32_MAX));
    }

    // Per-sample tables from slot 1 up: the samples read, then empty slots. Slot 0 belongs to no
    // sample and keeps what it holds.
    template <typename Live, typename Staged> void TakeSampleSlots(Live& live, Staged& staged)
    {
        for (size_t s = 1; s < size_t(kSampleSlots); ++s) {
            if (s < staged.size())
                live[s] = std::move(staged[s]);
            else
                live[s] = {};
        }
    }

} // namespace

void AdoptSheet(SheetState& state, StagedSheet&& staged, const QString& path)
{
    StagedTables& in = staged.tables;
    const int n = staged.N;
    for (size_t s = 0; s < size_t(kSampleSlots); ++s) {
        if (s >= 1 && s < in.Counts.size())
            state.Counts[s] = in.Counts[s];
        else
            state.Counts[s].fill(0);
    }
    for (int f = 0; f <= 4; ++f) {
        for (int k = 1; k <= kTaxa; ++k)
            state.KeyTable[f][k] = std::move(in.KeyTable[f][k]);
    }
    state.KeyIndex = in.KeyIndex;
    state.RowOfKey = in.RowOfKey;
    TakeSampleSlots(state.SampleHead, in.SampleHead);
    TakeSampleSlots(state.Note, in.Note);
    TakeSampleSlots(state.ParVal, in.ParVal);
    TakeSampleSlots(state.Dates, in.Dates);
    state.Header = std::move(in.Header);
    state.NoteHead = std::move(in.NoteHead);
    if (staged.HasParams) {
        state.ParHead = std::move(in.ParHead);
        for (int p = 1; p <= kParams; ++p)
            state.ParName[p] = WithColon(state.ParHead[4][p]);
    }
    if (staged.FileVersion == 3)
        state.DateHead = std::move(in.DateHead);
    state.MaxSerial = in.MaxSerial;
    state.NumSamples = state.CurSample = int16_t(n > 0 ? n : 1);
    state.EmptySheet = n == 0;
    if (n == 0) {
        state.SampleHead[1][kSerialField] = QStringLiteral("1");
        state.SampleHead[1][kSampleNameField].clear();
    }
    SetShownTotals(state);
    SnapshotData(state);
    ClearUndoStack(state);
    // A backup is a restore point that the next backups of a run overwrite, and a template is
    // the start of every core: neither is the sheet's own file, so a sheet read from one is
    // saved under a name of its own.
    const bool ownFile = !staged.IsBackup && n > 0;
    state.FilePath = ownFile ? path : QString();
    state.NotModified = true;
    state.NoCountSinceOpen = true;
    state.NeverSaved = !ownFile;
}

int32_t DiagramHeightAfterOpen(int32_t screenHeightTwips, int samples, int32_t current)
{
    if (samples <= 50)
        return current;
    const float h = float(screenHeightTwips - 7545) * float(samples - 50) / 200.0f + 7545.0f;
    return int32_t(std::nearbyint(h));
}

} // namespace bf
