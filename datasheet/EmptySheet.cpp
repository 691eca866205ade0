// The empty data sheet and the start-up values of the shared state.
#include "EmptySheet.h"

#include "Baseline.h"
#include "History.h"
#include "SheetState.h"

namespace bf {

void StartUpState(SheetState& st)
{
    st.KeyIsDown = false;
    st.DiagramColour = RgbColour { 0x008000 }; // RGB(0,128,0)
    st.BackupNo = 99;
    st.NextSampleMode = false;
    st.DiagramOpen = false;
    st.CountingOn = true;
    st.AlarmArmed = true;
    st.SampleJustChanged = true;
}

void ClearUndoStack(SheetState& st)
{
    st.UndoStack[0].fill(1);
    st.UndoStack[1].fill(0);
}

namespace {

    void EmptyLabelCells(SheetState& st)
    {
        st.Header[1][1] = QStringLiteral("Untitled");
        st.Header[2][1].clear();
        st.Header[3][1].clear();
        st.Header[4][1] = QStringLiteral("Serial No.");
        st.Header[1][2] = QStringLiteral("Key index");
        st.Header[2][2] = QStringLiteral("Subtotal-1");
        st.Header[3][2] = QStringLiteral("Subtotal-2");
        st.Header[4][2] = QStringLiteral("Sample name");
        for (int c = 1; c <= 3; ++c)
            st.NoteHead[c] = kEmptyCell;
        st.NoteHead[4] = QStringLiteral("Note: ");
    }

    void EmptyTaxa(SheetState& st)
    {
        for (int k = 1; k <= kTaxa; ++k) {
            st.RowOfKey[k] = int16_t(k);
            st.KeyIndex[k] = int16_t(k);
            st.KeyTable[kRowField][k] = st.KeyTable[kKeyIndexField][k] = QString::number(k);
            st.KeyTable[kSubtotal1Field][k] = st.KeyTable[kSubtotal2Field][k] = QStringLiteral("0");
            st.KeyTable[kNameField][k] = kEmptyCell;
        }
        st.Counts[1].fill(0);
        // The subtotal sums and the total of the shown sample, as the totals give them for no
        // counts.
        st.Subtotal1Sum = st.Subtotal2Sum = 0;
        st.GrandTotal = 0;
    }

    // The placeholder sample. Its parameter values and dates are emptied too, so that nothing of a
    // sheet that was replaced can reach a file under the new sheet's placeholder.
    void PlaceholderSample(SheetState& st)
    {
        st.NumSamples = 1;
        st.CurSample = 1;
        st.SampleHead[0][kSerialField] = QStringLiteral("0");
        st.SampleHead[1][kSerialField] = QStringLiteral("1");
        st.SampleHead[0][kSampleNameField] = kUnnamedSample;
        st.SampleHead[1][kSampleNameField] = kUnnamedSample;
        st.Note[1] = kEmptyCell;
        for (int p = 1; p <= kParams; ++p)
            st.ParVal[1][p].clear();
        for (auto& d : st.Dates[1])
            d.clear();
    }

} // namespace

void MakeEmptySheet(SheetState& st, const QDateTime& now)
{
    st.Shift1Held = st.Shift2Held = false;
    st.Page = 0;
    st.FilePath.clear();
    st.UnloadingAll = false;
    st.NeverSaved = true;
    RestartHistory(st, now);
    st.NotModified = st.NoCountSinceOpen = true;
    EmptyLabelCells(st);
    PlaceholderSample(st);
    st.CountsAtOpen.assign(2, std::array<int32_t, kTaxa + 1> {});
    EmptyTaxa(st);
    st.NonNumericName = false;
    st.UndoPresses = 0;
    st.ReverseKey = false;
    ClearUndoStack(st);
    for (int p = 1; p <= kParams; ++p) {
        if (st.ParName[p].isEmpty())
            st.ParName[p] = QStringLiteral("Additional info-%1:").arg(p);
    }
    SnapshotData(st);
}

} // namespace bf
