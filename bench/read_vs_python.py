#!/usr/bin/env python3
"""Times the program's sheet reader against Python's csv module on the same full sheet
(250 samples x 135 taxa) and prints the ratio; below 1 the program reads faster.

The program's side is BM_ReadFullSheet of the sheetfiles_bench benchmark, which writes the sheet
to the file this script names and reads it into the sheet tables; Python reads the same file
into lists of rows. Both figures are medians of repeated runs made one after the other.

Usage: bench/read_vs_python.py [path/to/sheetfiles_bench] [repetitions]
"""
import csv
import io
import json
import os
import statistics
import subprocess
import sys
import tempfile
import timeit

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def program_ms(bench, sheet, repetitions):
    out = subprocess.run(
        [bench, "--benchmark_filter=^BM_ReadFullSheet$", "--benchmark_format=json",
         "--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"],
        env=dict(os.environ, BF_BENCH_SHEET=sheet), check=True, capture_output=True, text=True)
    runs = json.loads(out.stdout)["benchmarks"]
    median = [r for r in runs if r.get("aggregate_name") == "median"][0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[median["time_unit"]]
    return median["real_time"] * scale


def python_ms(sheet, repetitions):
    def read():
        with open(sheet, "rb") as f:
            data = f.read()
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            text = data.decode("cp1252", errors="replace")
        return list(csv.reader(io.StringIO(text, newline="")))

    rows = read()
    assert len(rows) >= 150 and len(rows[2]) == 254, "not a full sheet"
    timer = timeit.Timer(read)
    number, _ = timer.autorange()
    times = timer.repeat(repeat=repetitions, number=number)
    return statistics.median(times) / number * 1e3


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bench",
                                                               "sheetfiles_bench")
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as tmp:
        sheet = os.path.join(tmp, "full.csv")
        ours = program_ms(bench, sheet, repetitions)
        theirs = python_ms(sheet, repetitions)
        size = os.path.getsize(sheet)
    print("full sheet: %d bytes" % size)
    print("program's reader:  %.3f ms" % ours)
    print("Python csv module: %.3f ms" % theirs)
    print("ratio (program / Python): %.2f" % (ours / theirs))


if __name__ == "__main__":
    main()
