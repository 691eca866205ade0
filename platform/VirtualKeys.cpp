// Maps X11 hardware key codes (evdev code + 8), or Qt keys where there is none, to Windows
// virtual-key codes.
#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <array>

namespace bf {
namespace {

    // Hardware code -> virtual-key code for one US keyboard; 0 where a key has no code.
    constexpr std::array<int, 120> hardwareTable()
    {
        // The table is indexed by hardware code. Value-initialised, so every code not set below
        // stays 0 and binds nothing.
        std::array<int, 120> t {};
        t[9] = 27; // Esc
        // Hardware codes 10..19 are the keys 1..9 then 0, so the row ends with 48: t[10] = 49,
        // t[19] = 48.
        const int digitRow[] = { 49, 50, 51, 52, 53, 54, 55, 56, 57, 48 };
        for (int i = 0; i < 10; ++i)
            t[10 + i] = digitRow[i];
        t[20] = 189;
        t[21] = 187;
        t[22] = 8;
        t[23] = 9;
        // Letters store their own uppercase character, which equals the virtual-key code: t[24] =
        // 'Q' = 81. The loops stop before each string's closing zero.
        const char top[] = "QWERTYUIOP", middle[] = "ASDFGHJKL", bottom[] = "ZXCVBNM";
        for (int i = 0; i < 10; ++i)
            t[24 + i] = top[i];
        t[34] = 219;
        t[35] = 221;
        t[36] = 13;
        t[37] = 17;
        for (int i = 0; i < 9; ++i)
            t[38 + i] = middle[i];
        t[47] = 186;
        t[48] = 222;
        t[49] = 192;
        t[50] = 16;
        t[51] = 220;
        for (int i = 0; i < 7; ++i)
            t[52 + i] = bottom[i];
        t[59] = 188;
        t[60] = 190;
        t[61] = 191;
        // Both Shift keys give 16, as the header promises for left and right.
        t[62] = 16;
        t[63] = 106;
        t[64] = 18;
        t[65] = 32;
        // F1..F10 sit at codes 67..76 and give 112..121; F11 and F12 are set separately further
        // on.
        for (int i = 0; i < 10; ++i)
            t[67 + i] = 112 + i; // F1..F10
        // Numeric pad by position, so NumLock does not matter.
        t[79] = 103;
        t[80] = 104;
        t[81] = 105;
        t[82] = 109;
        t[83] = 100;
        t[84] = 101;
        t[85] = 102;
        t[86] = 107;
        t[87] = 97;
        t[88] = 98;
        t[89] = 99;
        t[90] = 96;
        t[91] = 110;
        t[95] = 122;
        t[96] = 123; // F11, F12
        // The second Enter and the right Ctrl and Alt share the main block's 13, 17 and 18.
        t[104] = 13;
        t[105] = 17;
        t[106] = 111;
        t[108] = 18;
        // The navigation block gets the same codes namedKeyCode gives Home, Up, PageUp, Left,
        // Right, End, Down, PageDown, Insert and Delete, so both paths agree.
        t[110] = 36;
        t[111] = 38;
        t[112] = 33;
        t[113] = 37;
        t[114] = 39;
        t[115] = 35;
        t[116] = 40;
        t[117] = 34;
        t[118] = 45;
        t[119] = 46;
        return t;
    }

    // Codes 0..119 have entries; any higher code is mapped to 0 by the bound check in
    // VirtualKeyCode.
    constexpr auto kHardware = hardwareTable();

    bool isLetter(int key) { return key >= Qt::Key_A && key <= Qt::Key_Z; }

    // Printable keys of the main block: each character a US layout types on a key, shifted or not.
    int typedCharacterCode(int key)
    {
        // Entry d is what Shift types on digit d, so both '1' and '!' give 49.
        static const char* const shiftedDigits = ")!@#$%^&*(";
        for (int d = 0; d < 10; ++d)
            if (key == Qt::Key_0 + d || key == shiftedDigits[d])
                return 48 + d;
        struct Pair {
            char plain, shifted;
            int code;
        };
        // Each key is matched by either of its characters, so Shift never changes the code.
        static const Pair oem[] = { { ';', ':', 186 }, { '=', '+', 187 }, { ',', '<', 188 },
            { '-', '_', 189 }, { '.', '>', 190 }, { '/', '?', 191 }, { '`', '~', 192 },
            { '[', '{', 219 }, { '\\', '|', 220 }, { ']', '}', 221 }, { '\'', '"', 222 } };
        for (const Pair& p : oem)
            if (key == p.plain || key == p.shifted)
                return p.code;
        return 0;
    }

    // A key of the numeric pad as Qt reports it, NumLock on or off.
    int keypadCode(int key)
    {
        // With NumLock off Qt reports the pad as navigation keys; the cases below give them the
        // digit codes of the same places, so pad End and pad 1 both give 97.
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Insert:
            return 96;
        case Qt::Key_End:
            return 97;
        case Qt::Key_Down:
            return 98;
        case Qt::Key_PageDown:
            return 99;
        case Qt::Key_Left:
            return 100;
        case Qt::Key_Clear:
            return 101;
        case Qt::Key_Right:
            return 102;
        case Qt::Key_Home:
            return 103;
        case Qt::Key_Up:
            return 104;
        case Qt::Key_PageUp:
            return 105;
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        // All three spellings of the pad's decimal key give 110.
        case Qt::Key_Delete:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return 13;
        default:
            return 0;
        }
    }

    int namedKeyCode(int key)
    {
        // Qt's F1..F12 are consecutive, as are the codes: F5 gives 116.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            return 112 + (key - Qt::Key_F1);
        switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        // Backtab is Shift+Tab on the same key, so it also gives 9.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
        }
    }

    // The order matters: letters first, then the pad before the named keys, so pad Home gives 103
    // rather than 36.
    int codeFromQtKey(int key, Qt::KeyboardModifiers modifiers)
    {
        if (isLetter(key))
            return key; // Qt::Key_A..Key_Z are 65..90, as the virtual-key codes
        if (modifiers & Qt::KeypadModifier) {
            if (int code = keypadCode(key))
                return code;
        }
        if (int code = namedKeyCode(key))
            return code;
        return typedCharacterCode(key);
    }

} // namespace

int VirtualKeyCode(const QKeyEvent& event)
{
    // A scan code of 0 means the event carries none, so only Qt's key can be mapped.
    const quint32 hardware = event.nativeScanCode();
    if (hardware == 0)
        return codeFromQtKey(event.key(), event.modifiers());
    // An unlisted or out-of-range hardware code yields 0 here.
    const int code = hardware < kHardware.size() ? kHardware[hardware] : 0;
    // A letter goes by the layout (AZERTY's A sits where US has Q); the numeric pad never types
    // a letter, so its place code is kept.
    if (isLetter(event.key()) && !(code >= 96 && code <= 111))
        return event.key();
    // A 0 from the table stands even when Qt names the key, so such a key binds nothing.
    return code;
}

} // namespace bf
