// Opening and saving a full data sheet (250 samples x 135 taxa) and writing one backup; reading
// sheets of growing size, an old note of 1 MiB, and malformed files of 1 MB (the reader's cost
// follows the file's size). BF_BENCH_SHEET names the file BM_ReadFullSheet writes and reads, so
// that bench/read_vs_python.py can time Python's csv module on the same file.
#include "datasheet/SheetReader.h"
#include "datasheet/SheetWriter.h"
#include "support/SheetTestUtil.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace bf;

namespace {

std::unique_ptr<SheetState> FullSheet()
{
    auto st = bf::test::FilledSheet(kMaxSamples, 20261214);
    for (int s = 1; s <= kMaxSamples; ++s)
        st->Note[s]
            = QStringLiteral("Sample %1: grey silty clay, shells at the base,\r\nroots above; "
                             "counted at x400")
                  .arg(s);
    return st;
}

void BM_OpenFullSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.csv"));
    auto sheet = FullSheet();
    if (!SaveDataFile(*sheet, SaveMode::SheetAs, path, bf::test::FixedNow()).ok)
        state.SkipWithError("could not write the sheet");
    auto live = std::make_unique<SheetState>();
    for (auto _ : state) {
        SheetReadResult r = ReadDataSheetFile(path);
        if (!r.ok()) {
            state.SkipWithError("could not read the sheet");
            break;
        }
        AdoptSheet(*live, std::move(*r.sheet), path);
        benchmark::DoNotOptimize(live->Counts[250][135]);
    }
}
BENCHMARK(BM_OpenFullSheet)->Unit(benchmark::kMillisecond);

// Reading the full sheet into the staged tables, as the open does before it shows anything.
void BM_ReadFullSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    const char* given = std::getenv("BF_BENCH_SHEET");
    const QString path
        = given ? QString::fromLocal8Bit(given) : dir.filePath(QStringLiteral("full.csv"));
    auto sheet = FullSheet();
    if (!SaveDataFile(*sheet, SaveMode::SheetAs, path, bf::test::FixedNow()).ok)
        state.SkipWithError("could not write the sheet");
    for (auto _ : state) {
        SheetReadResult r = ReadDataSheetFile(path);
        if (!r.ok()) {
            state.SkipWithError("could not read the sheet");
            break;
        }
        benchmark::DoNotOptimize(r.sheet->N);
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ReadFullSheet)->Unit(benchmark::kMillisecond);

QByteArray SheetBytes(int samples)
{
    auto sheet = FullSheet();
    sheet->NumSamples = sheet->CurSample = int16_t(samples);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDataSheet(*sheet, SaveMode::SheetUnstamped, buffer, bf::test::FixedNow());
    return buffer.data();
}

void ReadBytesLoop(benchmark::State& state, const QByteArray& bytes, bool mustRead)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        SheetReadResult r = ReadDataSheet(buffer, QStringLiteral("bench.csv"));
        if (r.ok() != mustRead) {
            state.SkipWithError(mustRead ? "refused" : "accepted");
            break;
        }
        benchmark::DoNotOptimize(r.error.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The same sheet with more and more samples: the time per byte stays the same.
void BM_ReadSheetOfSamples(benchmark::State& state)
{
    ReadBytesLoop(state, SheetBytes(int(state.range(0))), true);
}
BENCHMARK(BM_ReadSheetOfSamples)->Arg(10)->Arg(50)->Arg(250)->Unit(benchmark::kMicrosecond);

// A version-1 sheet whose one note is 1 MiB of lines that each end in a "Last saved:" stamp.
void BM_ReadOldNoteOf1MiB(benchmark::State& state)
{
    QByteArray note = "Created: 14/12/2026 (13:05:07)\r\nx";
    while (note.size() < (1 << 20))
        note += "\r\nLast saved: 15/12/2026 (09:00:00)";
    QByteArray bytes = "\"p\",\"Saved:\",\"x\",\"Serial No.\",1\r\n\"Key "
                       "index\",\"a\",\"b\",\"Sample name\",\"s\"\r\n";
    for (int k = 1; k <= kTaxa; ++k)
        bytes += QByteArray::number(k) + ",0,0,\"t\",1\r\n";
    bytes += "\"---\",\"---\",\"---\",\"Note: \",\"" + note + "\"\r\n";
    ReadBytesLoop(state, bytes, true);
}
BENCHMARK(BM_ReadOldNoteOf1MiB)->Unit(benchmark::kMillisecond);

// Malformed files of 1 MB: an endless row 1, a quoted cell never closed, a NUL byte at the end.
void BM_RefuseMalformed1MB(benchmark::State& state)
{
    const int mb = 1 << 20;
    QByteArray bytes;
    switch (state.range(0)) {
    case 0:
        bytes = "\"p\",\"Saved:\",\"x\",\"Serial No.\"" + QByteArray(mb, ',');
        break;
    case 1:
        bytes = SheetBytes(250).left(140000) + "\"" + QByteArray(mb - 140000, 'x');
        break;
    default:
        bytes = SheetBytes(250);
        while (bytes.size() < mb)
            bytes += "\"---\",\"---\"\r\n";
        bytes += '\0';
        break;
    }
    ReadBytesLoop(state, bytes, false);
}
BENCHMARK(BM_RefuseMalformed1MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SaveFullSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    auto sheet = FullSheet();
    sheet->FilePath = dir.filePath(QStringLiteral("full.csv"));
    sheet->NoCountSinceOpen = false;
    for (auto _ : state) {
        if (!SaveDataFile(*sheet, SaveMode::Sheet, QString(), bf::test::FixedNow()).ok) {
            state.SkipWithError("could not write the sheet");
            break;
        }
    }
}
BENCHMARK(BM_SaveFullSheet)->Unit(benchmark::kMillisecond);

void BM_SaveFullSheetToMemory(benchmark::State& state)
{
    auto sheet = FullSheet();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteDataSheet(*sheet, SaveMode::Sheet, buffer, bf::test::FixedNow());
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_SaveFullSheetToMemory)->Unit(benchmark::kMillisecond);

void BM_Backup(benchmark::State& state)
{
    QTemporaryDir dir;
    auto sheet = FullSheet();
    sheet->BackupNo = 99;
    for (auto _ : state) {
        if (!WriteBackup(*sheet, dir.path(), bf::test::FixedNow()).ok) {
            state.SkipWithError("could not write the backup");
            break;
        }
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);

void BM_BackupToMemory(benchmark::State& state)
{
    auto sheet = FullSheet();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteBackupTo(*sheet, buffer, bf::test::FixedNow());
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_BackupToMemory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
