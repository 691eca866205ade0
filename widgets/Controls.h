// Small makers of the counting window's plain controls, shared by its layout files.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace bf {

// What every line of text the program fills follows, a text box's or an editable drop-down's:
// - it holds its text whole: a name read from a sheet, however long, is neither cut by the box
//   (a QLineEdit keeps 32767 characters unless told otherwise) nor saved cut;
// - it shows the start of its text, as a text box does when it is filled (QLineEdit leaves the
//   caret at the end of a new text, which shows the end of a long name). Only the line being
//   typed in, its window's focus widget (the drop-down, for a drop-down's line), keeps its
//   caret where the typing puts it. A caret put elsewhere in a box without the focus (the
//   Alignment command) is put with the box's signals blocked.
inline void FollowBoxRules(QLineEdit* line)
{
    line->setMaxLength(std::numeric_limits<int>::max());
    line->setCursorPosition(0);
    QWidget* typedIn = line;
    while (typedIn->focusProxy())
        typedIn = typedIn->focusProxy();
    QObject::connect(line, &QLineEdit::cursorPositionChanged, line, [line, typedIn] {
        if (line->window()->focusWidget() != typedIn)
            line->setCursorPosition(0);
    });
}

// Every text box of the program.
inline QLineEdit* MakeBox(QWidget* parent, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setTextMargins(1, 0, 1, 0);
    FollowBoxRules(box);
    return box;
}

// Places a top-level window in the middle of a screen of the given size (logical pixels).
inline void CentreOnScreen(QWidget* window, const QSize& screen)
{
    window->move(std::max(0, (screen.width() - window->width()) / 2),
        std::max(0, (screen.height() - window->height()) / 2));
}

// Shrinks a label's font until its text fits the label's width (captions were laid out
// for a narrower font than most desktops have).
inline void FitCaption(QLabel* label)
{
    QFont font = label->font();
    while (font.pointSizeF() > 6
        && QFontMetrics(font).horizontalAdvance(label->text()) > label->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

// A user's text (a taxon, subtotal, parameter or sample name) for the caption of a button, tick
// box or menu item, which take "&" for a shortcut mark: shown as written, no Alt+letter from it.
inline QString AsWritten(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

inline QLabel* Caption(const QString& text, QWidget* parent = nullptr)
{
    return new QLabel(text, parent);
}

} // namespace bf
