// The data sheet held in memory: every table and flag the windows share.
#pragma once

#include "HistoryColumns.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace bf {

constexpr int kTaxa = 135; // key indexes 1..135
constexpr int kPageKeys = 45; // counter keys per page
constexpr int kSampleSlots = 256; // per-sample tables have slots 0..255
constexpr int kMaxSamples = 250; // samples ever created
constexpr int kKeyRows = 63; // records of KeySetting.csv
constexpr int kUndoDepth = 1001; // entries of the undo stack
constexpr int kParams = 6; // free parameters per sample

template <typename T, std::size_t A, std::size_t B> using Table2 = std::array<std::array<T, B>, A>;

// A colour as 24-bit RGB, 0xRRGGBB.
struct RgbColour {
    uint32_t rgb = 0;
    bool operator==(const RgbColour&) const = default;
};

// What the counting window shows beside the tables: the counting engine keeps it, the window
// only paints it. Colours are 24-bit RGB values 0xRRGGBB.
struct CountingView {
    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr uint32_t kStrokeColour = 0xFFFF6E; // RGB(255,255,110) after a stroke
    static constexpr uint32_t kUndoColour = 0xFFFF87; // RGB(255,255,135) after an Undo or move

    std::array<bool, kTaxa + 1> Bold {}; // the name and count boxes of taxon k in bold type
    uint32_t HighlightColour = kWhite; // back colour of the boxes of HighlightedBox
    std::array<int64_t, 3> Total {}; // totalBoxes[0..2]: all taxa, Subtotal-1, Subtotal-2
    int Tab = 0; // page tab to show (0..2)
    // What the serial label reads: the shown sample's serial, "/" and MaxSerial, or "1/1" as a
    // sheet without samples (a new sheet, a template opened) first shows it.
    QString Serial;

    // Enabled state of the commands the engine and the window switch, one for each command: a
    // button and the menu item beside it are switched apart (a save turns off the Save button
    // alone, Reset its button alone). Edit mode keeps Save, Reset, Undo and New off whatever
    // these hold.
    bool NextButtonEnabled = false; // nextSampleButton
    bool NextMenuEnabled = false; // nextSampleAction
    bool SaveButtonEnabled = false; // saveButton (the close prompt asks while it is on)
    bool SaveMenuEnabled = false; // saveAction
    bool ResetButtonEnabled = false; // resetButton
    bool ResetMenuEnabled = false; // resetAction
    bool SaveHistoryEnabled = false; // saveHistoryAction
    bool NewEnabled = false; // newSheetAction
    bool UndoEnabled = false; // undoAction

    // The "%" button is held: the count boxes show PercentText instead of the counts
    bool PercentShown = false;
    std::array<QString, kTaxa + 1> PercentText {};
};

// Fields of KeyTable[f][k].
constexpr int kRowField = 0; // sheet row of k as decimal text
constexpr int kKeyIndexField = 1; // k as decimal text
constexpr int kSubtotal1Field = 2; // member of Subtotal-1, "0" or "1"
constexpr int kSubtotal2Field = 3; // member of Subtotal-2, "0" or "1"
constexpr int kNameField = 4; // taxon name, "---" for an empty slot
// The membership field of subtotal group 1 or 2.
constexpr int SubtotalField(int group) { return kSubtotal1Field - 1 + group; }
// Fields of SampleHead[s][f].
constexpr int kDepthField = 0; // depth label
constexpr int kSerialField = 1; // serial number as decimal text
constexpr int kSampleNameField = 2; // sample name
// Fields of KeyRow[f][r].
constexpr int kKeyLabelField = 0; // the key's label ("q", "[Shift]")
constexpr int kKeyCodeField = 1; // its key code as decimal text
constexpr int kKeyPlaceField = 2; // the counter key number shown at key place r

// Marks of the sheet's cells: the name of a sample not yet named, an empty taxon name or
// parameter cell.
inline const QString kUnnamedSample = QStringLiteral("-9999");
inline const QString kEmptyCell = QStringLiteral("---");

// Index meaning follows the sheet's own conventions: Counts[s][k] is the count of key index k in
// sample s; KeyTable[f][k] is field f of key index k; KeyRow[f][r] field f of settings record r.
// The state is made of the parts below; every field keeps its own name on SheetState.

// What a data sheet file holds: the sheet's tables, its label cells and its size. A sheet read
// from a file replaces this part, except what the file does not hold (AdoptSheet).
struct SheetTables {
    // Sheet size and position
    int16_t NumSamples = 0;
    int16_t CurSample = 0;
    int16_t MaxSerial = 0;

    // Per-taxon tables
    Table2<QString, 5, kTaxa + 1> KeyTable {};
    Table2<int32_t, kSampleSlots, kTaxa + 1> Counts {};
    std::array<int16_t, kTaxa + 1> KeyIndex {}; // sheet row -> key index
    std::array<int16_t, kTaxa + 1> RowOfKey {}; // key index -> sheet row

    // Per-sample tables
    Table2<QString, kSampleSlots, 3> SampleHead {}; // 0 depth label, 1 serial, 2 name
    std::array<QString, kSampleSlots> Note {};
    Table2<QString, kSampleSlots, kParams + 1> ParVal {};
    Table2<QString, kSampleSlots, 4> Dates {}; // 1 created, 2 count start, 3 last modified

    // Label cells of the fixed rows of the file (cells 1..4)
    Table2<QString, 5, 3> Header {};
    std::array<QString, 5> NoteHead {};
    Table2<QString, 5, kParams + 1> ParHead {};
    Table2<QString, 5, 4> DateHead {};

    // The parameter names as shown beside the parameter boxes (index 1..6)
    std::array<QString, kParams + 1> ParName {};
};

// No record binds a key: what KeyRowCode holds before the key settings are read.
constexpr std::array<int32_t, kKeyRows> NoKeyCodes()
{
    std::array<int32_t, kKeyRows> codes {};
    codes.fill(-1);
    return codes;
}

// The key settings (KeySetting.csv) and what the layout takes from them.
struct KeySettingsState {
    Table2<QString, 3, kKeyRows> KeyRow {};
    // The key code record r binds, taken from KeyRow field 1 whenever KeyRow is read or changed
    // (TakeKeyCodes), so that a stroke looks its key up without reading text; -1 binds no key.
    // KeyRow keeps the text as the file holds it, for writing it back.
    std::array<int32_t, kKeyRows> KeyRowCode = NoKeyCodes();
    int16_t Shift1Key = 0;
    int16_t Shift2Key = 0;
    int16_t UndoKey = 0;
    bool KeySettingOK = false;
    bool KeyboardKnown = false; // the typing keys of records 51..62 are recognised
    bool KeyLabelsNumbered = false; // the key-number labels show their key index (all records read)
    int16_t KeyRowsRead = 0; // records the last read of KeySetting.csv filled (63: all)
    std::array<int16_t, kPageKeys + 1> BoxTop {};
    std::array<int16_t, kPageKeys + 1> BoxLeft {};
};

// The counting engine's state: page, held keys, repeat lock, alarm, undo stack, view.
struct CountingFlags {
    int16_t Page = 0;
    bool Shift1Held = false;
    bool Shift2Held = false;
    int16_t UndoPresses = 0;
    bool ReverseKey = false;
    bool KeyIsDown = false; // the repeat lock: from a stroke until its timer fires
    int16_t LastCountKey = 0;
    bool CountingOn = false;
    bool AlarmArmed = false;
    bool SampleJustChanged = false;
    int16_t HighlightedBox = 0;
    int64_t GrandTotal = 0; // 64-bit: a sum of 135 32-bit counts must not overflow
    int64_t Subtotal1Sum = 0; // the Subtotal-1 and Subtotal-2 sums of the shown sample
    int64_t Subtotal2Sum = 0;
    int AlarmBasis = 0; // selected "Set alarm" option: 0 all taxa, 1 Subtotal-1, 2 Subtotal-2
    CountingView View; // what the counting window shows beside the tables (counting engine)

    // Undo stack: UndoStack[0][i] sample, UndoStack[1][i] signed key index; entry 0 newest
    Table2<int16_t, 2, kUndoDepth> UndoStack {};

    // Sound data, each a WAV file whole followed by a zero byte
    QByteArray SndKey1, SndKey2, SndKey3, SndOpening, SndUndo, SndSave, SndAlarm, SndError;
    bool SoundOn = false;
};

// The sheet's file, its baseline, the history log and the program's modes.
struct FileState {
    // Baseline
    std::vector<std::array<int32_t, kTaxa + 1>> CountsAtOpen;
    Table2<QString, 5, kTaxa + 1> KeyTableAtOpen {};
    Table2<QString, kSampleSlots, kParams + 1> ParCopy {};

    // History log: entries 0..HistCount
    HistoryTexts HistText;
    HistoryTimes HistTime;
    int32_t HistCount = 0;

    // File and mode state
    QString FilePath;
    bool NotModified = false;
    bool NoCountSinceOpen = false;
    bool NeverSaved = false;
    bool AmendMode = false;
    bool UnloadingAll = false;
    bool NonNumericName = false;
    bool NextSampleMode = false;
    int16_t BackupNo = 0;
    bool EmptySheet = false; // the open sheet came from a file without sample columns (a template)
};

// The diagram window's state and its percentages.
struct DiagramState {
    // Percentages, by sample and key index or by depth rank and diagram column
    Table2<float, kSampleSlots, kTaxa + 1> Pct {};
    bool DiagramOpen = false;
    RgbColour DiagramColour; // of the bars, curves and dots
    int32_t DiagramHeight = 0;
    int32_t DiagramWidth = 0; // diagram window width in twips for its next opening
    int16_t DragFrom = 0;
    int16_t DragTo = 0;
};

struct SheetState : SheetTables, KeySettingsState, CountingFlags, FileState, DiagramState { };

// Page of key index k: 0, 1 or 2.
constexpr int PageOfKey(int k) { return (k - 1) / kPageKeys; }
// Counter key number 1..45 of key index k.
constexpr int CounterKeyOf(int k) { return k - kPageKeys * PageOfKey(k); }

} // namespace bf
