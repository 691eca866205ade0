// Helpers the sheet file tests share: a filled sheet, records of a file, fixture paths.
#pragma once

#include "datasheet/CsvFields.h"
#include "datasheet/SheetState.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace bf::test {

// BF_TEST_DATA must expand to a string literal, since the compiler joins it to "/sheets/";
// Fixture("a.csv") gives that folder's "/sheets/a.csv", and `name` is appended as it stands.
inline QString Fixture(const QString& name)
{
    return QStringLiteral(BF_TEST_DATA "/sheets/") + name;
}

inline QByteArray FileBytes(const QString& path)
{
    // A file that cannot be opened gives an empty array, so a missing fixture reads as an empty
    // file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same instant RoundTripNow gives, milliseconds included.
inline QDateTime FixedNow() { return QDateTime(QDate(2026, 12, 14), QTime(13, 5, 7, 450)); }

// The records of a sheet file, cell by cell.
inline std::vector<QStringList> Records(const QByteArray& bytes)
{
    // Decoded first, so the reader works on text, not on bytes.
    const QString text = bf::DecodeFileText(bytes);
    bf::CommaFieldReader reader(text);
    std::vector<QStringList> rows;
    QStringList cells;
    // Each record is copied into `rows` as read, so refilling `cells` on the next call leaves
    // earlier rows as they were.
    while (reader.nextRecord(cells))
        rows.push_back(cells);
    return rows;
}

// A fresh sheet of `samples` samples with names, notes, parameters, dates, subtotal members
// and counts from a fixed seed; taxa above 120 are empty slots.
inline std::unique_ptr<bf::SheetState> FilledSheet(int samples, unsigned seed = 7)
{
    auto st = std::make_unique<bf::SheetState>();
    // std::mt19937's sequence is fixed by the standard, so a seed gives the same counts on every
    // platform.
    std::mt19937 rnd(seed);
    static const char* genera[] = { "Pinus", "Quercus", "Alnus", "Betula", "Corylus", "Tilia",
        "Poaceae", "Cyperaceae", "Artemisia", "Plantago lanceolata", "Calluna", "Sphagnum" };
    // The current sample is the last one, and samples 1 to `samples` are all filled below.
    st->NumSamples = st->CurSample = int16_t(samples);
    for (int k = 1; k <= bf::kTaxa; ++k) {
        st->KeyIndex[k] = st->RowOfKey[k] = int16_t(k);
        st->KeyTable[0][k] = st->KeyTable[1][k] = QString::number(k);
        // Every third taxon has "1" here and every fifth in the next field; taxon 15 has both.
        st->KeyTable[2][k] = k % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0");
        st->KeyTable[3][k] = k % 5 == 0 ? QStringLiteral("1") : QStringLiteral("0");
        // Names cycle through the genera by k % 12: taxon 13 is "Quercus type 13", and taxon 12 is
        // "Pinus type 12".
        st->KeyTable[4][k] = k > 120 ? QStringLiteral("---")
                                     : QStringLiteral("%1 type %2").arg(genera[k % 12]).arg(k);
        for (int s = 1; s <= samples; ++s)
            st->Counts[s][k] = k > 120 ? 0 : int32_t(rnd() % 60);
    }
    st->Header[1][1] = QStringLiteral("/data/site.csv");
    st->Header[4][1] = QStringLiteral("Serial No.");
    st->Header[1][2] = QStringLiteral("Key index");
    st->Header[2][2] = QStringLiteral("Trees");
    st->Header[3][2] = QStringLiteral("Herbs");
    st->Header[4][2] = QStringLiteral("Sample name");
    // Slot 0 stays empty; only slot 4 holds a label of its own.
    st->NoteHead = { { QString(), QStringLiteral("---"), QStringLiteral("---"),
        QStringLiteral("---"), QStringLiteral("Note: ") } };
    for (int p = 1; p <= bf::kParams; ++p)
        st->ParName[p] = QStringLiteral("Param %1:").arg(p);
    for (int s = 1; s <= samples; ++s) {
        st->SampleHead[s][1] = QString::number(s);
        // Sample 1 is named "102.5" and sample 2 "105".
        st->SampleHead[s][2] = QString::number(100 + 2.5 * s);
        // Each note holds a CR LF line break inside its text.
        st->Note[s] = QStringLiteral("Sample %1, silty\r\nwith shells").arg(s);
        for (int p = 1; p <= bf::kParams; ++p)
            st->ParVal[s][p] = QStringLiteral("v%1.%2").arg(s).arg(p);
        st->Dates[s][1] = QStringLiteral("14/12/2026 (13:05:07)");
        st->Dates[s][2] = QStringLiteral("---");
        st->Dates[s][3] = QStringLiteral("15/12/2026 (09:00:00)");
    }
    // Matches the highest serial written above.
    st->MaxSerial = int16_t(samples);
    st->FilePath = QStringLiteral("/data/site.csv");
    return st;
}

} // namespace bf::test
