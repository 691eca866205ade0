// Opening and saving a full data sheet (250 samples x 135 taxa) and writing one backup.
#include "datasheet/SheetReader.h"
#include "datasheet/SheetWriter.h"
#include "support/SheetTestUtil.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    if (!SaveDataFile(*sheet, SaveSheetAs, path, bf::test::FixedNow()).ok)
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

void BM_SaveFullSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    auto sheet = FullSheet();
    sheet->FilePath = dir.filePath(QStringLiteral("full.csv"));
    sheet->NoCountSinceOpen = false;
    for (auto _ : state) {
        if (!SaveDataFile(*sheet, SaveSheet, QString(), bf::test::FixedNow()).ok) {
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
        WriteDataSheet(*sheet, SaveSheet, buffer, bf::test::FixedNow());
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
