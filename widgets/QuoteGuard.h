// The double-quote guard of the text boxes whose text goes into a sheet or settings file.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace bf {

class Platform;

// A sheet file keeps every text in a quoted cell and has no way to escape a double quotation
// mark inside one, so a box that feeds a file never holds the character `"`. The guard judges
// the character, not the key: a `"` typed on any layout, pasted, dropped or entered through an
// input method is refused with a beep and the message kQuoteMessage (exclamation icon, OK),
// titled "Are you an AZERTY keyboard user?" when the last key pressed in the box had the
// virtual-key code 51 (the "3" key of the main block), "Caution!" otherwise. Every other
// character (é, @, #, ') is accepted. Control characters (tabs, and line breaks outside a note)
// never stay in the box either: they are dropped silently, whatever brought them.
//
// Use: fit one guard to each box right after creating it, before connecting the box's own
// change handling, so the guard has already cleaned the text when that handling runs.
//   - A QLineEdit is cleaned before its text changes: textChanged/textEdited never carry a `"`.
//   - A QPlainTextEdit (a note) keeps its line breaks. It is cleaned when its text has changed
//     and the guard's own edit raises textChanged once more; change handling connected after
//     the guard must read the box (toPlainText()), which then already holds the clean text.
// Texts written by the program (setText, setPlainText) are cleaned the same way; they do not
// hold a `"` in practice, since every text in the tables came through a guarded box or a file.
// The guard belongs to its box and goes with it.
class QuoteGuard : public QObject {
    Q_OBJECT
public:
    static QuoteGuard* Fit(QLineEdit* box, Platform& platform);
    static QuoteGuard* Fit(QPlainTextEdit* box, Platform& platform);

    // The virtual-key code of the last key that went down in the box; 9999 after the box got
    // the focus with no key since, 0 before either.
    int lastKeyCode() const { return lastKeyCode_; }

    // The text without `"` and without control characters (line feeds stay when
    // keepLineBreaks). `caret`, when given, moves left by the characters removed before it;
    // `quoteFound`, when given, tells whether a `"` was removed.
    static QString Clean(
        const QString& text, bool keepLineBreaks, int* caret = nullptr, bool* quoteFound = nullptr);

    static inline const QString kQuoteMessage = QStringLiteral(
        "Using double quotation mark causes fatal error. Please choose another symbol.");
    static inline const QString kAzertyTitle = QStringLiteral("Are you an AZERTY keyboard user?");
    static inline const QString kCautionTitle = QStringLiteral("Caution!");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QuoteGuard(QObject* box, Platform& platform);
    void RefuseQuote(); // the beep and the message
    void CleanNote(QPlainTextEdit* box);
    friend class QuoteGuardValidator;

    Platform& platform_;
    int lastKeyCode_ = 0;
    bool refusing_ = false; // the message is up: a nested check does not show it again
    bool cleaning_ = false; // a note is being cleaned: its own edit is not checked again
};

} // namespace bf
