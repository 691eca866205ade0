// Windows virtual-key codes for Qt key events, so that key settings files stay portable.
#pragma once

class QKeyEvent;

namespace bf {

// The code of the physical key, the same whatever modifiers are held (Shift+1 gives 49),
// or 0 for a key that has none and so binds nothing. Letters follow the letter the layout
// puts on the key; every other key follows its place on a US keyboard. Pad digits are
// 96..105 whether NumLock is on or off; both Enter keys are 13; left and right Shift, Ctrl
// and Alt are 16, 17 and 18.
int VirtualKeyCode(const QKeyEvent& event);

} // namespace bf
