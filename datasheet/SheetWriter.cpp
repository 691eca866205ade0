// Writing data sheets, copies, percentage tables, templates and backups.
#include "SheetWriter.h"

#include "Baseline.h"
#include "Basis.h"
#include "CsvFields.h"
#include "FileNames.h"
#include "History.h"
#include "Numbers.h"
#include "ParameterNames.h"

#include <QDir>
#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace bf {

namespace {

    // Written into empty cells, and as the three leading label cells of each summary row of a
    // sheet or template.
    const QString kDash = QStringLiteral("---");

    // Replaces only an empty string, so a cell that already holds text, including "---" itself, is
    // left as it is and a second call changes nothing.
    void FillEmpty(QString& cell)
    {
        if (cell.isEmpty())
            cell = kDash;
    }

    // Cells of one file: numbers bare, or quoted like text in the backup layout.
    class Cells {
    public:
        // The value handed to CsvWriter grows with the sample count: 0 samples give (0+5)*150*8 =
        // 6000, 10 samples give 18000.
        Cells(bool quoteAll, int samples)
            : w_((samples + 5) * 150 * 8)
            , quoteAll_(quoteAll)
        {
        }
        void text(const QString& t) { w_.text(t); }
        void note(const QString& t) { w_.note(t); }
        // In the backup layout (quoteAll) integers go through quotedInteger and other numbers are
        // written as NumberText strings, so every cell is quoted. Otherwise both stay bare
        // numbers.
        void integer(long long v) { quoteAll_ ? w_.quotedInteger(v) : w_.integer(v); }
        void number(double v) { quoteAll_ ? w_.text(NumberText(v)) : w_.number(v); }
        void endRow() { w_.endRow(); }
        QByteArray bytes() const { return w_.bytes(); }

    private:
        CsvWriter w_;
        bool quoteAll_;
    };

    // Parameter rows as every sheet writer leaves them: "---" for empty values and label cells, the
    // name from the parameter label or "Additional info-p".
    void PrepareParams(SheetState& st, int samples)
    {
        // Called with 0 samples for a template, which then touches only the label cells.
        // ParHead[4][p] is overwritten on every call. For example, p = 3 with an empty ParName
        // gives "Additional info-3".
        for (int p = 1; p <= kParams; ++p) {
            for (int s = 1; s <= samples; ++s)
                FillEmpty(st.ParVal[s][p]);
            for (int c = 1; c <= 3; ++c)
                FillEmpty(st.ParHead[c][p]);
            st.ParHead[4][p] = st.ParName[p].isEmpty() ? QStringLiteral("Additional info-%1").arg(p)
                                                       : st.ParName[p];
        }
    }

    // Uses NumSamples, so slots past the last sample are left untouched.
    void PrepareNotes(SheetState& st)
    {
        for (int s = 1; s <= st.NumSamples; ++s)
            FillEmpty(st.Note[s]);
    }

    void PrepareDates(SheetState& st)
    {
        // Cells 1..4 are filled with "---" first, and then cell 4 of each date row is always
        // overwritten with its fixed label below.
        for (int d = 1; d <= 3; ++d) {
            for (int c = 1; c <= 4; ++c)
                FillEmpty(st.DateHead[c][d]);
            for (int s = 1; s <= st.NumSamples; ++s)
                FillEmpty(st.Dates[s][d]);
        }
        st.DateHead[4][1] = QStringLiteral("Created:");
        st.DateHead[4][2] = QStringLiteral("Count start:");
        st.DateHead[4][3] = QStringLiteral("Last modified:");
    }

    // Sets cells 1..3 of row 1: the file path, the label and the stamp of `now`. Cell 4 of row 1
    // keeps whatever Header holds.
    void StampRow1(SheetState& st, const QString& label, const QDateTime& now)
    {
        st.Header[1][1] = st.FilePath;
        st.Header[2][1] = label;
        st.Header[3][1] = RowOneStamp(now);
    }

    void WriteLabels(
        Cells& out, const QString& a, const QString& b, const QString& c, const QString& d)
    {
        out.text(a);
        out.text(b);
        out.text(c);
        out.text(d);
    }

    // Rows 1 and 2; `samples` 0 gives the four label cells alone.
    void WriteHeadRows(Cells& out, const SheetState& st, int samples)
    {
        // Row r reads Header[c][r] and SampleHead[s][r], so row 1 takes each sample's serial field
        // and row 2 its name field.
        for (int r = 1; r <= 2; ++r) {
            WriteLabels(out, st.Header[1][r], st.Header[2][r], st.Header[3][r], st.Header[4][r]);
            for (int s = 1; s <= samples; ++s)
                out.text(st.SampleHead[s][r]);
            out.endRow();
        }
    }

    // The four cells that head taxon row t; returns its key index.
    int WriteTaxonHead(Cells& out, const SheetState& st, int t)
    {
        // t is a sheet row and KeyIndex turns it into a key index. Rows therefore come out in
        // sheet order, while subtotal membership, name and counts are looked up by key. The
        // membership text goes through Val and is written as a number.
        const int k = st.KeyIndex[t];
        out.integer(k);
        out.number(Val(st.KeyTable[kSubtotal1Field][k]));
        out.number(Val(st.KeyTable[kSubtotal2Field][k]));
        out.text(st.KeyTable[kNameField][k]);
        return k;
    }

    void WriteParamRows(Cells& out, const SheetState& st, int samples)
    {
        for (int p = 1; p <= kParams; ++p) {
            // Cell 4 of a parameter row is written through WithoutColon, so the file holds the
            // label without its colon.
            WriteLabels(out, st.ParHead[1][p], st.ParHead[2][p], st.ParHead[3][p],
                WithoutColon(st.ParHead[4][p]));
            for (int s = 1; s <= samples; ++s)
                out.text(st.ParVal[s][p]);
            out.endRow();
        }
    }

    void WriteNoteRow(Cells& out, const SheetState& st, int samples)
    {
        WriteLabels(out, st.NoteHead[1], st.NoteHead[2], st.NoteHead[3], st.NoteHead[4]);
        // Notes go through note() rather than text(), which is CsvWriter's own handling for note
        // cells.
        for (int s = 1; s <= samples; ++s)
            out.note(st.Note[s]);
        out.endRow();
    }

    void WriteDateRows(Cells& out, const SheetState& st)
    {
        for (int d = 1; d <= 3; ++d) {
            WriteLabels(
                out, st.DateHead[1][d], st.DateHead[2][d], st.DateHead[3][d], st.DateHead[4][d]);
            // Always writes NumSamples columns; the template, which has no samples, does not call
            // it.
            for (int s = 1; s <= st.NumSamples; ++s)
                out.text(st.Dates[s][d]);
            out.endRow();
        }
    }

    // Rounds to four decimal places, e.g. 0.123456 becomes 1234.56, then 1235, then 0.1235.
    double Round4(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

    // x/y of the percentage table's summary rows: 100 x / y to four places, 9999 when y is 0.
    double Ratio(long long x, long long y)
    {
        // For example, x = 25 and y = 200 give 12.5. A basis of zero gives the 9999 mark instead
        // of a division by zero.
        return y == 0 ? 9999.0 : Round4(100.0 * double(x) / double(y));
    }

    // The sample cells of taxon row k of a percentage table (CalcPercent already done).
    void WritePercentCells(
        Cells& out, const SheetState& st, int k, const std::vector<long long>& basisSum)
    {
        for (int s = 1; s <= st.NumSamples; ++s) {
            // A sample whose basis sum is 0 gets the integer 9999. Otherwise Pct holds a fraction,
            // so Pct 0.25 is written as 25.
            if (basisSum[s] == 0) {
                out.integer(9999);
                continue;
            }
            const float pct = 100.0f * st.Pct[s][k];
            out.number(Round4(double(pct)));
        }
    }

    void WriteSummaryRows(
        Cells& out, const SheetState& st, const std::vector<SampleTotals>& sums, int basis)
    {
        // The first two rows take their labels from row 2 cells 2 and 3 of the header. basisRow
        // maps basis 0 to the "All total" row, basis 1 to row 0 and basis 2 to row 1.
        const QString names[3] = { st.Header[2][2], st.Header[3][2], QStringLiteral("All total") };
        const int basisRow = basis == 0 ? 2 : basis - 1; // rows: Subtotal-1, Subtotal-2, All total
        for (int row = 0; row < 3; ++row) {
            WriteLabels(out, kDash, kDash, kDash, names[row]);
            for (int s = 1; s <= st.NumSamples; ++s) {
                const SampleTotals& m = sums[s];
                const long long part[3] = { m.sub1, m.sub2, m.all };
                // With a negative basis, the rows carry raw sums. In a percentage table, the basis
                // row reads "100 (n=N)" and the other rows are percentages of it. For example,
                // basis 1 with sub1 = 40 and all = 160 gives "100 (n=40)" and 400 for "All total".
                if (basis < 0)
                    out.integer(part[row]);
                else if (row == basisRow)
                    out.text(QStringLiteral("100 (n=%1)").arg(part[row]));
                else
                    out.number(Ratio(part[row], part[basisRow]));
            }
            out.endRow();
        }
    }

    // The file of a data sheet save, after the changes a save makes to the tables. `basis` is
    // that of a percentage table, -1 for the sheet's counts.
    QByteArray SheetSaveBytes(
        SheetState& st, SaveMode mode, int basis, const QDateTime& now, const RowProgress& progress)
    {
        // The tables are changed before anything is written, because the writers below read them.
        // The fresh last-modified stamp is set before PrepareDates, so that stamp is not replaced
        // by "---".
        StampRow1(st, QStringLiteral("Last modified (dd/mm/yyyy):"), now);
        PrepareParams(st, st.NumSamples);
        if (mode == SaveMode::Sheet && !st.NoCountSinceOpen)
            st.Dates[st.CurSample][3] = DateStamp(now);
        PrepareNotes(st);
        PrepareDates(st);
        // Both vectors are indexed by sample 1..NumSamples, with slot 0 unused. CalcPercent fills
        // Pct for sample s and returns its basis sum, which WritePercentCells then reads.
        std::vector<SampleTotals> sums(st.NumSamples + 1);
        std::vector<long long> basisSum(st.NumSamples + 1);
        for (int s = 1; s <= st.NumSamples; ++s) {
            sums[s] = WeightedTotalsOf(st, s);
            if (basis >= 0)
                basisSum[s] = CalcPercent(st, s, basis);
        }
        Cells out(false, st.NumSamples);
        WriteHeadRows(out, st, st.NumSamples);
        for (int t = 1; t <= kTaxa; ++t) {
            // progress, when set, is called once per taxon row with t from 1 to 135, before that
            // row is written.
            if (progress)
                progress(t);
            const int k = WriteTaxonHead(out, st, t);
            if (basis >= 0)
                WritePercentCells(out, st, k, basisSum);
            else
                for (int s = 1; s <= st.NumSamples; ++s)
                    out.integer(st.Counts[s][k]);
            out.endRow();
        }
        WriteParamRows(out, st, st.NumSamples);
        // Only the count sheet carries a notes row; a percentage table goes straight from
        // parameters to dates.
        if (basis < 0)
            WriteNoteRow(out, st, st.NumSamples);
        WriteDateRows(out, st);
        WriteSummaryRows(out, st, sums, basis);
        return out.bytes();
    }

    FileResult DeviceResult(QIODevice& device, const QByteArray& bytes)
    {
        // ok starts true and is cleared only when WriteAll fails. The failure then carries
        // WriteAll's reason, with no file name.
        FileResult result;
        if (!WriteAll(device, bytes, &result.failure.reason))
            result.ok = false;
        return result;
    }

    FileResult SaveResultOf(const FileFailure& failure)
    {
        // ok is simply the negation of failure.failed(), so the two fields never disagree.
        return FileResult { !failure.failed(), failure };
    }

} // namespace

QString SaveHistoryText(SaveMode mode)
{
    return mode == SaveMode::SheetAs  ? QStringLiteral("(Save as)")
        : mode == SaveMode::SheetCopy ? QStringLiteral("(Save copy)")
                                      : QStringLiteral("(Save)");
}

SaveMode EffectiveSaveMode(const SheetState& state, SaveMode mode)
{
    // With an empty FilePath, Sheet, SheetUnstamped and SheetCopy all become SheetAs. A percentage
    // table keeps its mode and never becomes the sheet's file.
    return state.FilePath.isEmpty() && mode != SaveMode::PercentTable ? SaveMode::SheetAs : mode;
}

namespace {

    // Every mode other than a percentage table writes counts, whatever basis the caller passed.
    int TableBasis(SaveMode mode, int basis) { return mode == SaveMode::PercentTable ? basis : -1; }

} // namespace

FileResult WriteDataSheet(SheetState& state, SaveMode mode, QIODevice& device, const QDateTime& now,
    const RowProgress& progress, int basis)
{
    return DeviceResult(
        device, SheetSaveBytes(state, mode, TableBasis(mode, basis), now, progress));
}

FileResult SaveDataFile(SheetState& state, SaveMode mode, const QString& file, const QDateTime& now,
    const RowProgress& progress, int basis)
{
    // FilePath is set before the bytes are built because StampRow1 writes it into row 1. The old
    // values are kept so that a failure can put them back.
    mode = EffectiveSaveMode(state, mode);
    const QString oldPath = state.FilePath;
    const bool oldNeverSaved = state.NeverSaved;
    // Only the sheet's own saves tie it to a file: a percentage table or a copy never does, so a
    // later plain save can never write the sheet over one.
    if (mode == SaveMode::SheetAs) {
        state.FilePath = file;
        state.NeverSaved = false;
    }
    // Modes that need a dialog write to the chosen `file`; Sheet and SheetUnstamped write to
    // FilePath.
    const QString target = SaveNeedsDialog(mode) ? file : state.FilePath;
    const FileResult result = SaveResultOf(SaveBytesAtomically(
        target, SheetSaveBytes(state, mode, TableBasis(mode, basis), now, progress)));
    if (result.ok) {
        state.EmptySheet = false;
        // The sheet's file now holds this state: Reset returns here. A save that failed leaves
        // the baseline where the file still is.
        if (SavesTheSheet(mode))
            SnapshotData(state);
    } else {
        state.FilePath = oldPath;
        state.NeverSaved = oldNeverSaved;
    }
    return result;
}

namespace {

    QByteArray TemplateBytes(SheetState& state, const QDateTime& now, const RowProgress& progress)
    {
        // The template carries no date rows, and its summary rows are label cells only.
        // PrepareParams with 0 samples changes only the parameter labels.
        StampRow1(state, QStringLiteral("Last modified (dd/mm/yyyy):"), now);
        PrepareParams(state, 0);
        Cells out(false, 0);
        WriteHeadRows(out, state, 0);
        for (int t = 1; t <= kTaxa; ++t) {
            if (progress)
                progress(t);
            WriteTaxonHead(out, state, t);
            out.endRow();
        }
        WriteParamRows(out, state, 0);
        WriteNoteRow(out, state, 0);
        const QString names[3]
            = { state.Header[2][2], state.Header[3][2], QStringLiteral("All total") };
        for (const QString& name : names) {
            WriteLabels(out, kDash, kDash, kDash, name);
            out.endRow();
        }
        return out.bytes();
    }

    // What a backup changes in the tables before it writes them: the row-1 labels, and the "---"
    // of empty parameters and notes.
    void PrepareBackup(SheetState& state, const QDateTime& now)
    {
        // Unlike a sheet save, this does not run PrepareDates, and the backup holds no date or
        // summary rows.
        StampRow1(state, QStringLiteral("Backed up (dd/mm/yyyy):"), now);
        PrepareParams(state, state.NumSamples);
        PrepareNotes(state);
    }

    // The backup file of tables prepared for it.
    QByteArray PreparedBackupBytes(const SheetState& state)
    {
        // The quoteAll flag is what gives the backup its all-quoted cells; the rows otherwise
        // match the count sheet up to the notes row.
        Cells out(true, state.NumSamples);
        WriteHeadRows(out, state, state.NumSamples);
        for (int t = 1; t <= kTaxa; ++t) {
            const int k = WriteTaxonHead(out, state, t);
            for (int s = 1; s <= state.NumSamples; ++s)
                out.integer(state.Counts[s][k]);
            out.endRow();
        }
        WriteParamRows(out, state, state.NumSamples);
        WriteNoteRow(out, state, state.NumSamples);
        return out.bytes();
    }

    QByteArray BackupBytes(SheetState& state, const QDateTime& now)
    {
        PrepareBackup(state, now);
        return PreparedBackupBytes(state);
    }

} // namespace

FileResult WriteTemplate(
    SheetState& state, QIODevice& device, const QDateTime& now, const RowProgress& progress)
{
    return DeviceResult(device, TemplateBytes(state, now, progress));
}

FileResult SaveTemplateFile(
    SheetState& state, const QString& file, const QDateTime& now, const RowProgress& progress)
{
    return SaveResultOf(SaveBytesAtomically(file, TemplateBytes(state, now, progress)));
}

FileResult WriteBackupTo(SheetState& state, QIODevice& device, const QDateTime& now)
{
    return DeviceResult(device, BackupBytes(state, now));
}

FileResult WriteBackup(SheetState& state, const QString& folder, const QDateTime& now)
{
    // BackupNo is advanced before the path is built. Only a successful write of number 99 moves it
    // on to -1; a failure leaves it at 99.
    state.BackupNo = AdvanceBackupNo(state.BackupNo);
    const QString path = QDir(folder).filePath(BackupFileName(state.BackupNo));
    const FileResult result = SaveResultOf(SaveBytesAtomically(path, BackupBytes(state, now)));
    if (result.ok && state.BackupNo == 99)
        state.BackupNo = -1;
    return result;
}

PreparedBackup PrepareRotatingBackup(SheetState& state, const QString& folder, const QDateTime& now)
{
    // Unlike WriteBackup, this never resets BackupNo from 99 to -1, since it has no result to go
    // by.
    state.BackupNo = AdvanceBackupNo(state.BackupNo);
    PrepareBackup(state, now);
    PreparedBackup backup;
    backup.path = QDir(folder).filePath(BackupFileName(state.BackupNo));
    // The copy is taken after PrepareBackup, so it holds the new labels and "---" cells. Strokes
    // made after this point do not reach the file.
    auto sheet = std::make_shared<SheetState>(state);
    sheet->HistText = HistoryTexts(); // the log is no part of a backup, nor touched off the thread
    sheet->HistTime = HistoryTimes();
    backup.sheet = std::move(sheet);
    return backup;
}

FileResult WritePreparedBackup(const PreparedBackup& backup)
{
    // Reads only the shared copy and the path; BackupNo and the live tables are not touched.
    return SaveResultOf(SaveBytesAtomically(backup.path, PreparedBackupBytes(*backup.sheet)));
}

} // namespace bf
