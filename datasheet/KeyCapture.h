// One capture box of the key settings window: the label and key code that a sequence of key
// events leaves in it. A key is bound by pressing it; the box records the code of the latest
// key that went down and, as its label, what the keys typed, or the key's name ("[Space]",
// "[F5]") when the key that went down last is a recognised typing key or a function key.
#pragma once

#include <QString>

namespace bf {

struct SheetState;

class KeyCapture {
public:
    // A counter-key label box keeps what earlier keys typed ("a" then "b" gives "ab"); a
    // functional box holds only what its latest key typed.
    enum class Kind { CounterKey, Functional };
    enum class Down { Taken, Refused };

    // The box got the focus holding `label` with the code `code`: the box is emptied and the
    // pair is kept to come back when nothing is bound.
    KeyCapture(const SheetState& st, Kind kind, const QString& label, const QString& code);

    // A key went down with key code `keyCode` typing `typed` (empty for a key that types
    // nothing; characters that cannot be shown are not typed into the box). A double quotation
    // mark would break the key settings file: it is refused, and the box holds its previous
    // label and code again until the next key goes down.
    Down keyDown(int keyCode, const QString& typed);
    // A key went up: only the key that went down last names the box, so a modifier released
    // after the key it modified changes nothing.
    void keyUp(int keyCode);
    // The box loses the focus: when it is empty nothing was bound and the previous pair comes
    // back. True when it did.
    bool finish();

    QString label() const { return label_; }
    QString code() const { return code_; }
    // Character code of the latest character typed, -1 when none was.
    int lastTyped() const { return lastTyped_; }
    bool restored() const { return restored_; }

private:
    const SheetState& st_;
    Kind kind_;
    QString savedLabel_, savedCode_;
    QString label_, code_;
    int lastDown_ = -1;
    int lastTyped_ = -1;
    bool restored_ = false; // the previous pair is shown again; the next key starts afresh
};

// The message and title of a double quotation mark typed into a key label box.
inline const QString kQuoteKeyMessage
    = QStringLiteral("Using double quotation mark causes fatal error. Please choose another key.");
inline const QString kQuoteKeyTitle = QStringLiteral("Are you an AZERTY keyboard user?");

} // namespace bf
