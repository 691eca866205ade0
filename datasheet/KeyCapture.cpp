// One capture box of the key settings window: the label and code a key sequence leaves.
#include "datasheet/KeyCapture.h"

#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"

namespace bf {

KeyCapture::KeyCapture(const SheetState& st, Kind kind, const QString& label, const QString& code)
    : st_(st)
    , kind_(kind)
    , savedLabel_(label)
    , savedCode_(code)
    , code_(code)
{
}

KeyCapture::Down KeyCapture::keyDown(int keyCode, const QString& typed)
{
    // A quote refuses the whole key: the saved pair is shown again, and lastDown_ = -1 keeps this
    // key's release from renaming the box.
    if (typed.contains(QLatin1Char('"'))) {
        label_ = savedLabel_;
        code_ = savedCode_;
        lastDown_ = -1;
        restored_ = true;
        return Down::Refused;
    }
    // After a restore the next key replaces the label rather than adding to it; a functional box
    // always starts empty, so it holds only this key's typing.
    if (restored_ || kind_ == Kind::Functional)
        label_.clear();
    restored_ = false;
    code_ = QString::number(keyCode);
    lastDown_ = keyCode;
    for (const QChar c : typed) {
        if (c.isPrint()) {
            label_ += c;
            lastTyped_ = c.unicode();
        }
    }
    return Down::Taken;
}

void KeyCapture::keyUp(int keyCode)
{
    if (keyCode != lastDown_)
        return;
    if (const int r = TypingKeyRecord(st_, keyCode))
        label_ = TypingKeyLabel(st_, r);
    // Checked after the typing keys, so a code that both match ends with the "[Fn]" label.
    if (const int f = FunctionKeyNumber(st_, keyCode))
        label_ = QStringLiteral("[F%1]").arg(f);
}

bool KeyCapture::finish()
{
    if (!label_.isEmpty())
        return false;
    label_ = savedLabel_;
    code_ = savedCode_;
    restored_ = true;
    return true;
}

} // namespace bf
