// Adding a sample to the sheet and naming the first sample of a template: the table steps.
#include "AddSample.h"

#include "Baseline.h"
#include "History.h"
#include "Numbers.h"
#include "ParameterNames.h"
#include "SampleOrder.h"
#include "SheetState.h"

#include <algorithm>

namespace bf {

bool SampleLimitReached(const SheetState& st) { return st.NumSamples >= kMaxSamples; }

bool SampleNameUsed(const SheetState& st, const QString& name)
{
    if (name.isEmpty())
        return false;
    for (int s = 1; s <= st.NumSamples; ++s) {
        if (st.SampleHead[s][kSampleNameField] == name)
            return true;
    }
    return false;
}

int HighestSerial(const SheetState& st)
{
    double best = -9999;
    for (int s = 1; s <= st.NumSamples; ++s)
        best = std::max(best, Val(st.SampleHead[s][kSerialField]));
    return best > -9999 ? int(best) : 0;
}

namespace {

    // A new sheet's single placeholder sample, with nothing counted in it yet. A placeholder
    // that holds counts stays a sample of its own so that no count is lost.
    bool IsUncountedPlaceholder(const SheetState& st)
    {
        if (st.NumSamples != 1 || Val(st.SampleHead[1][kSampleNameField]) != -9999)
            return false;
        const auto& counts = st.Counts[1];
        return std::all_of(counts.begin() + 1, counts.end(), [](int32_t c) { return c == 0; });
    }

    // Where depth order puts the new last sample n: before the first sample whose name has a
    // greater value, after those of equal value.
    int DepthPosition(const SheetState& st, int n)
    {
        const double v = Val(st.SampleHead[n][kSampleNameField]);
        int to = 1;
        for (int i = 1; i < n && Val(st.SampleHead[i][kSampleNameField]) <= v; ++i)
            to = i + 1;
        return std::min(to, n);
    }

    // The common part of a fresh sample s: zero counts and totals, note, parameters, dates.
    void StartSample(SheetState& st, int s, const NewSampleEntry& entry, const QDateTime& now)
    {
        st.Counts[s].fill(0);
        st.View.Bold.fill(false);
        st.Note[s] = entry.note;
        for (int k = 1; k <= kParams; ++k)
            st.ParVal[s][k] = entry.values[k].isEmpty() ? kEmptyCell : entry.values[k];
        st.Dates[s][1] = DateStamp(now);
        st.Dates[s][2] = st.Dates[s][3] = kEmptyCell;
        st.GrandTotal = 0;
        st.Subtotal1Sum = st.Subtotal2Sum = 0;
        st.View.Total.fill(0);
    }

    QString LogNewSample(SheetState& st, const QString& name, const QDateTime& now)
    {
        const QString text = QStringLiteral("(New sample: ") + name + QLatin1Char(')');
        AddHistory(st, text, now);
        return text;
    }

} // namespace

AddSampleOutcome AddSample(SheetState& st, const NewSampleEntry& entry, const QDateTime& now)
{
    AddSampleOutcome out;
    if (SampleNameUsed(st, entry.name))
        return out;
    st.NonNumericName = !IsPlainNumber(entry.name, NumberTest::AddTime);
    const int maxSerial = HighestSerial(st);
    if (IsUncountedPlaceholder(st)) {
        st.MaxSerial = int16_t(maxSerial);
    } else {
        st.NumSamples = int16_t(st.NumSamples + 1);
        st.MaxSerial = int16_t(maxSerial + 1);
    }
    const int n = st.NumSamples;
    st.CurSample = int16_t(n);
    out.name = entry.name.isEmpty() ? QString::number(n) + QStringLiteral(": ---") : entry.name;
    st.SampleJustChanged = true;
    st.NextSampleMode = false;
    st.SampleHead[n][kSerialField] = QString::number(st.MaxSerial);
    st.SampleHead[n][kSampleNameField] = out.name;
    StartSample(st, n, entry, now);
    for (int k = 1; k <= kParams; ++k) {
        if (!entry.parNames[k].isEmpty())
            st.ParName[k] = entry.parNames[k];
    }
    out.historyText = LogNewSample(st, out.name, now);
    SizeBaseline(st);
    if (!st.NonNumericName) {
        st.DragFrom = int16_t(n);
        st.DragTo = int16_t(DepthPosition(st, n));
        out.moved = MoveSample(st);
    }
    SnapshotData(st);
    out.added = true;
    return out;
}

AddSampleOutcome NameFirstSample(SheetState& st, const NewSampleEntry& entry, const QDateTime& now)
{
    AddSampleOutcome out;
    st.NonNumericName = !IsPlainNumber(entry.name, NumberTest::AddTime);
    out.name = entry.name.isEmpty() ? QStringLiteral("1: ---") : entry.name;
    out.historyText = LogNewSample(st, out.name, now);
    st.NumSamples = std::max<int16_t>(st.NumSamples, 1);
    st.SampleHead[1][kSerialField] = QStringLiteral("1");
    st.SampleHead[1][kSampleNameField] = out.name;
    st.MaxSerial = 1;
    StartSample(st, 1, entry, now);
    for (int k = 1; k <= kParams; ++k) {
        const QString& name = entry.parNames[k];
        if (name.isEmpty())
            continue;
        st.ParName[k] = WithColon(name);
    }
    st.CurSample = 1;
    SnapshotData(st);
    out.added = true;
    return out;
}

} // namespace bf
