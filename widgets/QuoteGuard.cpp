// The double-quote guard: a validator on one-line boxes, a cleaning pass on notes.
#include "widgets/QuoteGuard.h"

#include "platform/Platform.h"
#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QValidator>

namespace bf {

namespace {
    bool Unwanted(QChar ch, bool keepLineBreaks)
    {
        if (ch == u'"')
            return true;
        if (ch.category() != QChar::Other_Control)
            return false;
        return !(keepLineBreaks && ch == u'\n');
    }
} // namespace

// Cleans a one-line box's text before the box takes it, so that no change signal of the box
// ever carries a refused character.
class QuoteGuardValidator : public QValidator {
public:
    QuoteGuardValidator(QuoteGuard& guard, QObject* parent)
        : QValidator(parent)
        , guard_(guard)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        bool quote = false;
        input = QuoteGuard::Clean(input, false, &pos, &quote);
        if (quote)
            guard_.RefuseQuote();
        return Acceptable;
    }

private:
    QuoteGuard& guard_;
};

QuoteGuard::QuoteGuard(QObject* box, Platform& platform)
    : QObject(box)
    , platform_(platform)
{
    box->installEventFilter(this);
}

QuoteGuard* QuoteGuard::Fit(QLineEdit* box, Platform& platform)
{
    auto* guard = new QuoteGuard(box, platform);
    box->setValidator(new QuoteGuardValidator(*guard, guard));
    return guard;
}

QuoteGuard* QuoteGuard::Fit(QPlainTextEdit* box, Platform& platform)
{
    auto* guard = new QuoteGuard(box, platform);
    connect(box, &QPlainTextEdit::textChanged, guard, [guard, box] { guard->CleanNote(box); });
    guard->CleanNote(box);
    return guard;
}

QString QuoteGuard::Clean(const QString& text, bool keepLineBreaks, int* caret, bool* quoteFound)
{
    QString out;
    out.reserve(text.size());
    bool quote = false;
    int removedBeforeCaret = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!Unwanted(ch, keepLineBreaks)) {
            out.append(ch);
            continue;
        }
        quote = quote || ch == u'"';
        if (caret && i < *caret)
            ++removedBeforeCaret;
    }
    if (caret)
        *caret -= removedBeforeCaret;
    if (quoteFound)
        *quoteFound = quote;
    return out;
}

bool QuoteGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        lastKeyCode_ = 9999;
    else if (event->type() == QEvent::KeyPress)
        lastKeyCode_ = VirtualKeyCode(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void QuoteGuard::RefuseQuote()
{
    if (refusing_)
        return;
    refusing_ = true;
    platform_.beep();
    platform_.messageBox(kQuoteMessage, lastKeyCode_ == 51 ? kAzertyTitle : kCautionTitle,
        MsgIcon::Exclamation, MsgButtons::Ok);
    refusing_ = false;
}

// Removes the refused characters where they stand, in one edit: the caret and the rest of the
// note stay where they were, and the box's undo keeps working. The change that edit raises is
// the guard's own: it is not cleaned again.
void QuoteGuard::CleanNote(QPlainTextEdit* box)
{
    if (cleaning_)
        return;
    const QScopedValueRollback<bool> busy(cleaning_, true);
    const QString text = box->toPlainText();
    bool quote = false;
    if (Clean(text, true, nullptr, &quote).size() == text.size())
        return;
    if (quote)
        RefuseQuote();
    QTextCursor edit(box->document());
    edit.beginEditBlock();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (!Unwanted(text.at(i), true))
            continue;
        edit.setPosition(int(i));
        edit.deleteChar();
    }
    edit.endEditBlock();
}

} // namespace bf
