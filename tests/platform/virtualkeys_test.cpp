// Virtual-key codes from X11 hardware codes and, on the offscreen platform, from Qt keys.
#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// One key event and the virtual-key code it must give; `what` names the row in a failure message.
struct Case {
    const char* what;
    quint32 hardware; // X11 key code, 0 for the offscreen platform
    // The Qt key as reported, which may be the shifted or layout-specific symbol rather than the
    // key's place.
    int key;
    Qt::KeyboardModifiers modifiers;
    // 0 where the key has no code.
    int expected;
};

// Builds a press carrying the row's key, modifiers and X11 code as the native scan code, with
// native virtual key and native modifiers 0, and returns what VirtualKeyCode makes of it.
int codeOf(const Case& c)
{
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.hardware, 0, 0);
    return bf::VirtualKeyCode(event);
}

// Short names keep each table row on one line.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers pad = Qt::KeypadModifier;

// With a hardware code, the rows expect a Latin letter to give the letter typed: AZERTY A on the Q
// place gives 65. Other keys give the code of their place. A Cyrillic letter at 38 gives 65,
// AZERTY e acute on the 2 key gives 50, and Shift+1 gives 49. Keypad keys give pad codes whether
// NumLock turns them into Home, Insert or Delete. Both Shifts, both Ctrls and AltGr share one code
// each. Caps Lock, the Windows key and code 250 give 0.
const Case hardwareCases[] = {
    { "Q", 24, Qt::Key_Q, none, 81 },
    { "Shift+Q", 24, Qt::Key_Q, shift, 81 },
    { "Ctrl+C", 54, Qt::Key_C, Qt::ControlModifier, 67 },
    { "AZERTY A on the US Q place", 24, Qt::Key_A, none, 65 },
    { "AZERTY M on the US ; place", 47, Qt::Key_M, none, 77 },
    { "Cyrillic letter falls back to the place", 38, 0x0444, none, 65 },
    { "1", 10, Qt::Key_1, none, 49 },
    { "Shift+1 types !", 10, Qt::Key_Exclam, shift, 49 },
    { "0", 19, Qt::Key_0, none, 48 },
    { "AZERTY 2 key types e acute", 11, Qt::Key_Eacute, none, 50 },
    { "AZERTY 3 key types a quote", 12, Qt::Key_QuoteDbl, none, 51 },
    { "pad 7 NumLock on", 79, Qt::Key_7, pad, 103 },
    { "pad 7 NumLock off arrives as Home", 79, Qt::Key_Home, pad, 103 },
    { "pad 0 NumLock off arrives as Insert", 90, Qt::Key_Insert, pad, 96 },
    { "pad 5 NumLock off", 84, Qt::Key_Clear, pad, 101 },
    { "pad . NumLock off arrives as Delete", 91, Qt::Key_Delete, pad, 110 },
    { "pad *", 63, Qt::Key_Asterisk, pad, 106 },
    { "pad +", 86, Qt::Key_Plus, pad, 107 },
    { "pad -", 82, Qt::Key_Minus, pad, 109 },
    { "pad /", 106, Qt::Key_Slash, pad, 111 },
    { "pad Enter", 104, Qt::Key_Enter, pad, 13 },
    { "Enter", 36, Qt::Key_Return, none, 13 },
    { "F1", 67, Qt::Key_F1, none, 112 },
    { "F10", 76, Qt::Key_F10, none, 121 },
    { "F11", 95, Qt::Key_F11, none, 122 },
    { "F12", 96, Qt::Key_F12, none, 123 },
    { "left Shift", 50, Qt::Key_Shift, shift, 16 },
    { "right Shift", 62, Qt::Key_Shift, shift, 16 },
    { "left Ctrl", 37, Qt::Key_Control, Qt::ControlModifier, 17 },
    { "right Ctrl", 105, Qt::Key_Control, Qt::ControlModifier, 17 },
    { "left Alt", 64, Qt::Key_Alt, Qt::AltModifier, 18 },
    { "right Alt as AltGr", 108, Qt::Key_AltGr, none, 18 },
    { "Left", 113, Qt::Key_Left, none, 37 },
    { "Up", 111, Qt::Key_Up, none, 38 },
    { "Right", 114, Qt::Key_Right, none, 39 },
    { "Down", 116, Qt::Key_Down, none, 40 },
    { "Home", 110, Qt::Key_Home, none, 36 },
    { "Delete", 119, Qt::Key_Delete, none, 46 },
    { "BkSp", 22, Qt::Key_Backspace, none, 8 },
    { "Esc", 9, Qt::Key_Escape, none, 27 },
    { "Space", 65, Qt::Key_Space, none, 32 },
    { ";", 47, Qt::Key_Semicolon, none, 186 },
    { "Shift+= types +", 21, Qt::Key_Plus, shift, 187 },
    { ",", 59, Qt::Key_Comma, none, 188 },
    { "-", 20, Qt::Key_Minus, none, 189 },
    { ".", 60, Qt::Key_Period, none, 190 },
    { "/", 61, Qt::Key_Slash, none, 191 },
    { "`", 49, Qt::Key_QuoteLeft, none, 192 },
    { "[", 34, Qt::Key_BracketLeft, none, 219 },
    { "\\", 51, Qt::Key_Backslash, none, 220 },
    { "]", 35, Qt::Key_BracketRight, none, 221 },
    { "' with Shift types \"", 48, Qt::Key_QuoteDbl, shift, 222 },
    { "Caps Lock has no code", 66, Qt::Key_CapsLock, none, 0 },
    { "left Windows key has no code", 133, Qt::Key_Meta, none, 0 },
    { "out of table", 250, Qt::Key_unknown, none, 0 },
};

// With hardware code 0 the Qt key and modifiers alone decide. Each shifted symbol maps back to the
// US key that types it: @ gives 50, ) gives 48 and : gives 186 like ;. The keypad modifier picks
// pad codes: pad End gives 97 as pad 1, and both pad . and pad Delete give 110. Plus gives 107
// with the keypad modifier but 187 from the main block. Shift+Tab arrives as Backtab and gives
// Tab's 9. E acute, having no US place, gives 0.
const Case qtKeyCases[] = {
    { "Q", 0, Qt::Key_Q, none, 81 },
    { "Shift+Z", 0, Qt::Key_Z, shift, 90 },
    { "1", 0, Qt::Key_1, none, 49 },
    { "Shift+1 types !", 0, Qt::Key_Exclam, shift, 49 },
    { "Shift+2 types @", 0, Qt::Key_At, shift, 50 },
    { "Shift+3 types #", 0, Qt::Key_NumberSign, shift, 51 },
    { "Shift+8 types *", 0, Qt::Key_Asterisk, shift, 56 },
    { "Shift+9 types (", 0, Qt::Key_ParenLeft, shift, 57 },
    { "Shift+0 types )", 0, Qt::Key_ParenRight, shift, 48 },
    { "pad 0 NumLock on", 0, Qt::Key_0, pad, 96 },
    { "pad 9 NumLock on", 0, Qt::Key_9, pad, 105 },
    { "pad 1 NumLock off", 0, Qt::Key_End, pad, 97 },
    { "pad 8 NumLock off", 0, Qt::Key_Up, pad, 104 },
    { "pad 5 NumLock off", 0, Qt::Key_Clear, pad, 101 },
    { "pad . NumLock off", 0, Qt::Key_Delete, pad, 110 },
    { "pad *", 0, Qt::Key_Asterisk, pad, 106 },
    { "pad +", 0, Qt::Key_Plus, pad, 107 },
    { "pad -", 0, Qt::Key_Minus, pad, 109 },
    { "pad .", 0, Qt::Key_Period, pad, 110 },
    { "pad /", 0, Qt::Key_Slash, pad, 111 },
    { "pad Enter", 0, Qt::Key_Enter, pad, 13 },
    { "Enter", 0, Qt::Key_Return, none, 13 },
    { "F1", 0, Qt::Key_F1, none, 112 },
    { "F9", 0, Qt::Key_F9, none, 120 },
    { "F12", 0, Qt::Key_F12, none, 123 },
    { "Shift", 0, Qt::Key_Shift, shift, 16 },
    { "Ctrl", 0, Qt::Key_Control, Qt::ControlModifier, 17 },
    { "Alt", 0, Qt::Key_Alt, Qt::AltModifier, 18 },
    { "Left", 0, Qt::Key_Left, none, 37 },
    { "Up", 0, Qt::Key_Up, none, 38 },
    { "Right", 0, Qt::Key_Right, none, 39 },
    { "Down", 0, Qt::Key_Down, none, 40 },
    { "PgUp", 0, Qt::Key_PageUp, none, 33 },
    { "Ins", 0, Qt::Key_Insert, none, 45 },
    { "Del", 0, Qt::Key_Delete, none, 46 },
    { "BkSp", 0, Qt::Key_Backspace, none, 8 },
    { "Shift+Tab", 0, Qt::Key_Backtab, shift, 9 },
    { "Esc", 0, Qt::Key_Escape, none, 27 },
    { "Space", 0, Qt::Key_Space, none, 32 },
    { ";", 0, Qt::Key_Semicolon, none, 186 },
    { ":", 0, Qt::Key_Colon, shift, 186 },
    { "=", 0, Qt::Key_Equal, none, 187 },
    { "+ of the main block", 0, Qt::Key_Plus, shift, 187 },
    { ",", 0, Qt::Key_Comma, none, 188 },
    { "<", 0, Qt::Key_Less, shift, 188 },
    { "-", 0, Qt::Key_Minus, none, 189 },
    { "_", 0, Qt::Key_Underscore, shift, 189 },
    { ".", 0, Qt::Key_Period, none, 190 },
    { "?", 0, Qt::Key_Question, shift, 191 },
    { "`", 0, Qt::Key_QuoteLeft, none, 192 },
    { "~", 0, Qt::Key_AsciiTilde, shift, 192 },
    { "[", 0, Qt::Key_BracketLeft, none, 219 },
    { "|", 0, Qt::Key_Bar, shift, 220 },
    { "}", 0, Qt::Key_BraceRight, shift, 221 },
    { "'", 0, Qt::Key_Apostrophe, none, 222 },
    { "\"", 0, Qt::Key_QuoteDbl, shift, 222 },
    { "Caps Lock has no code", 0, Qt::Key_CapsLock, none, 0 },
    { "e acute has no code", 0, Qt::Key_Eacute, none, 0 },
};

// EXPECT rather than ASSERT lets every row run after a failure, each failure naming its row.
TEST(VirtualKeys, FromHardwareCode)
{
    for (const Case& c : hardwareCases)
        EXPECT_EQ(codeOf(c), c.expected) << c.what;
}

// Every row here carries hardware code 0, so the Qt key path is what gets exercised.
TEST(VirtualKeys, FromQtKeyWithoutHardwareCode)
{
    for (const Case& c : qtKeyCases)
        EXPECT_EQ(codeOf(c), c.expected) << c.what;
}

// Both events carry hardware code 10, so a release seen as 1 and a Shift press seen as ! must give
// the same code, 49 by the tables. A press and its release thus match even though Shift changes
// the reported key.
TEST(VirtualKeys, ReleaseGivesTheCodeOfThePress)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, 10, 0, 0);
    QKeyEvent shiftedPress(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0, 0);
    EXPECT_EQ(bf::VirtualKeyCode(release), bf::VirtualKeyCode(shiftedPress));
}

} // namespace
