// What the program writes, it reads back: the check the round-trip test and the reader's fuzz
// target share. Links brackenfold_core only.
#pragma once

#include "datasheet/CommaText.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetReader.h"
#include "datasheet/SheetWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QString>
#include <memory>
#include <sstream>
#include <string>

namespace bf::test {

inline SheetReadResult ReadSheetBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDataSheet(buffer, QStringLiteral("/data/site.csv"));
}

// Compares the tables read back from a file with the tables that were written to it, as the
// writers put each cell into the file (control characters as blanks, " as ', and the one ":" a
// parameter name loses). Collects the first differences it finds.
class TableCheck {
public:
    TableCheck(const SheetState& written, const StagedTables& back)
        : w_(written)
        , b_(back)
    {
    }
    std::string faults() const { return out_.str(); }

    void text(const char* what, int i, int j, const QString& written, const QString& back)
    {
        if (back != CleanCellText(written))
            fault(what, i, j, written, back);
    }
    void note(int s)
    {
        if (b_.Note[size_t(s)] != CleanNoteText(w_.Note[s]))
            fault("note", s, 0, w_.Note[s], b_.Note[size_t(s)]);
    }
    void same(const char* what, int i, int j, long long written, long long back)
    {
        if (written != back)
            fault(what, i, j, QString::number(written), QString::number(back));
    }

    // Taxa, row-2 labels, parameter and note labels: every layout carries them.
    void taxaAndLabels()
    {
        for (int t = 1; t <= kTaxa; ++t) {
            same("key index of row", t, 0, w_.KeyIndex[t], b_.KeyIndex[t]);
            const int k = w_.KeyIndex[t];
            for (int f = 0; f <= 3; ++f)
                text("key table field", f, k, w_.KeyTable[f][k], b_.KeyTable[f][k]);
            text("taxon name", 4, k, w_.KeyTable[4][k], b_.KeyTable[4][k]);
        }
        for (int c = 1; c <= 4; ++c) {
            text("row-2 label", c, 2, w_.Header[c][2], b_.Header[c][2]);
            text("note label", c, 0, w_.NoteHead[c], b_.NoteHead[c]);
            for (int p = 1; p <= kParams; ++p) {
                const QString& h = w_.ParHead[c][p];
                text("parameter label", c, p, c == 4 ? WithoutColon(h) : h, b_.ParHead[c][p]);
            }
        }
    }
    // Samples: serial numbers, names, counts, parameter values and notes.
    void samples(int n)
    {
        for (int s = 1; s <= n; ++s) {
            text("serial", s, 1, w_.SampleHead[s][1], b_.SampleHead[size_t(s)][1]);
            text("sample name", s, 2, w_.SampleHead[s][2], b_.SampleHead[size_t(s)][2]);
            for (int k = 1; k <= kTaxa; ++k)
                same("count", s, k, w_.Counts[s][k], b_.Counts[size_t(s)][k]);
            for (int p = 1; p <= kParams; ++p)
                text("parameter value", s, p, w_.ParVal[s][p], b_.ParVal[size_t(s)][p]);
            note(s);
        }
    }
    void datesAndRow1(int n)
    {
        for (int c = 1; c <= 4; ++c) {
            text("row-1 label", c, 1, w_.Header[c][1], b_.Header[c][1]);
            for (int d = 1; d <= 3; ++d)
                text("date label", c, d, w_.DateHead[c][d], b_.DateHead[c][d]);
        }
        for (int s = 1; s <= n; ++s) {
            for (int d = 1; d <= 3; ++d)
                text("date", s, d, w_.Dates[s][d], b_.Dates[size_t(s)][d]);
        }
    }

private:
    static std::string Units(const QString& s)
    {
        std::string units;
        for (QChar c : s)
            units += QString::number(c.unicode(), 16).toStdString() + ' ';
        return units;
    }
    void fault(const char* what, int i, int j, const QString& written, const QString& back)
    {
        if (++count_ > 5)
            return;
        out_ << what << " (" << i << ", " << j << "): written \"" << written.toStdString() << "\" ("
             << Units(written) << "), read back \"" << back.toStdString() << "\" (" << Units(back)
             << ")\n";
    }

    const SheetState& w_;
    const StagedTables& b_;
    std::ostringstream out_;
    int count_ = 0;
};

inline QDateTime RoundTripNow() { return QDateTime(QDate(2026, 12, 14), QTime(13, 5, 7, 450)); }

inline QByteArray WrittenBy(SheetState& st, int layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (layout == 0)
        WriteDataSheet(st, SaveMode::SheetUnstamped, buffer, RoundTripNow());
    else if (layout == 1)
        WriteBackupTo(st, buffer, RoundTripNow());
    else
        WriteTemplate(st, buffer, RoundTripNow());
    return buffer.data();
}

// Empty when the reader refuses `bytes`, or when the sheet it reads, saved as a data sheet, as a
// backup and as a template, reads back to the tables as saved (and a second save of the data
// sheet gives the same bytes); else what went wrong.
inline std::string RoundTripFault(const QByteArray& bytes)
{
    SheetReadResult first = ReadSheetBytes(bytes);
    if (!first.ok())
        return {};
    auto sheet = std::make_unique<SheetState>();
    AdoptSheet(*sheet, std::move(*first.sheet), QStringLiteral("/data/site.csv"));
    for (int layout = 0; layout <= 2; ++layout) {
        static const char* names[] = { "data sheet", "backup", "template" };
        auto written = std::make_unique<SheetState>(*sheet);
        const QByteArray file = WrittenBy(*written, layout);
        SheetReadResult back = ReadSheetBytes(file);
        if (!back.ok())
            return std::string(names[layout]) + " refused: " + back.error.toStdString();
        const int n = layout == 2 ? 0 : written->NumSamples;
        if (back.sheet->N != n)
            return std::string(names[layout]) + ": " + std::to_string(back.sheet->N)
                + " samples read back, " + std::to_string(n) + " written";
        TableCheck check(*written, back.sheet->tables);
        check.taxaAndLabels();
        check.samples(n);
        if (layout == 0)
            check.datesAndRow1(n);
        if (!check.faults().empty())
            return std::string(names[layout]) + ":\n" + check.faults();
        if (layout != 0)
            continue;
        auto again = std::make_unique<SheetState>();
        AdoptSheet(*again, std::move(*back.sheet), QStringLiteral("/data/site.csv"));
        again->FilePath = written->FilePath;
        if (WrittenBy(*again, 0) != file)
            return "a second save of the data sheet read back differs from the first";
    }
    return {};
}

} // namespace bf::test
