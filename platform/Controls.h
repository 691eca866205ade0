// Small makers of the counting window's plain controls, shared by its layout files.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace bf {

inline QLineEdit* MakeBox(QWidget* parent, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setTextMargins(1, 0, 1, 0);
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

inline QLabel* Caption(const QString& text, QWidget* parent = nullptr)
{
    return new QLabel(text, parent);
}

} // namespace bf
