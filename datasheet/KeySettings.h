// KeySetting.csv: reading it into KeyRow, the values derived from it, and writing it back.
#pragma once

#include "FileFailure.h"
#include "SheetState.h"

#include <QString>
#include <array>

class QIODevice;

namespace bf {

struct SheetState;

constexpr int kShift1Record = 46;
constexpr int kShift2Record = 47;
constexpr int kUndoRecord = 49;
constexpr int kSaveRecord = 50;
constexpr int kFirstTypingRecord = 51; // Shift, Ctrl, Delete, BkSp, Esc, Enter, Space,
constexpr int kLastTypingRecord = 62; // F1, Left, Up, Right, Down
constexpr int kF1Record = 58;
// The code of a typing key the recognition window has not learnt yet (0 means the same).
constexpr int kKeyNotRecognised = 999;

struct KeySettingsResult {
    bool ok = false;
    FileFailure failure; // the file (when there is one) and why it could not be read
    bool allRecordsRead = false; // all 63 records are in KeyRow, even when a key code failed
    explicit operator bool() const { return ok; }
};

// The key settings file beside the program: programFolder + "/References/KeySetting.csv".
QString KeySettingsPath(const QString& programFolder);

// Reads the 63 records into KeyRow (and their codes into KeyRowCode) and sets Shift1Key,
// Shift2Key, UndoKey (strictly converted), KeyboardKnown and KeySettingOK. On failure KeySettingOK
// is false, the records read before the failure stay in KeyRow, later records keep their earlier
// contents, and the three key codes and KeyboardKnown keep their previous values. A conversion
// failure of record 46, 47 or 49 comes after all records were read, so KeyRow then holds the whole
// file.
KeySettingsResult ReadKeySettings(SheetState& st, QIODevice& in);
KeySettingsResult ReadKeySettings(SheetState& st, const QString& path);

// Strict key code conversion: the whole text (blanks around allowed) must be a number within the
// 16-bit signed range; a fraction goes to the nearest integer, halves to even.
bool StrictKeyCode(const QString& text, int16_t& code);

// The key code a key code field binds, or -1 when it binds no key: a whole number 1..65535
// other than 999 (written in any number form, blanks around allowed).
int BoundKeyCodeOf(const QString& field);
// Takes the key code of every record of KeyRow into KeyRowCode. Whatever changes the key codes
// of KeyRow calls it (reading the file does).
void TakeKeyCodes(SheetState& st);

// True when every typing key of records 51..62 has a numeric code other than 0 and 999.
bool ComputeKeyboardKnown(const SheetState& st);

// Writes the 63 records, every field quoted, CR LF. Empty on success, else the reason.
QString WriteKeySettings(const SheetState& st, QIODevice& out);
// Writes the file atomically; on failure the old file stays whole. Records 0 and 51..62 keep
// the very bytes the file on disk holds for them while those bytes still read as KeyRow holds
// them.
FileFailure SaveKeySettings(const SheetState& st, const QString& path);
// The bytes SaveKeySettings writes over a file that holds `onDisk`.
QByteArray KeySettingsBytes(const SheetState& st, const QByteArray& onDisk);

// Field f of record r of KeySetting.csv as the program is installed with it.
QString ShippedKeyField(int f, int r);

// The function key number 1..12 of a key code (F1's recognised code plus i - 1), else 0.
// No key is a function key while F1 is not recognised (code 0 or 999).
int FunctionKeyNumber(const SheetState& st, int keyCode);

// The typing-key record 51..62 whose recognised code equals keyCode, else 0.
int TypingKeyRecord(const SheetState& st, int keyCode);
// Label of a captured typing key: "[" + name + "]", for example "[Space]".
QString TypingKeyLabel(const SheetState& st, int record);

// The counter key number 1..45 a place text names: a whole number 1..45 ("7", "07", "7.0"),
// else 0.
int PlaceNumber(const QString& text);

// The counter key number 1..45 shown at key place 1..45, or 0 when the map entry of that place
// is not a whole number 1..45 (the place then keeps its home box).
int PlaceMapEntry(const SheetState& st, int place);

// The counter key number shown at each key place 1..45 ([0] unused), always a permutation of
// 1..45, so every box has a place of its own. Whole numbers 1..45 are taken in place order; an
// entry that is not one, or that names a number an earlier place already shows, is passed over.
// A place left over shows its own home box when no other place took it, else the lowest
// number no place shows yet.
std::array<int, kPageKeys + 1> KeyPlaceMap(const SheetState& st);

} // namespace bf
