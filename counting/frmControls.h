// Small makers of the counting window's plain controls, shared by its layout files.
#pragma once

#include <QLabel>
#include <QLineEdit>

namespace bf {

inline QLineEdit* MakeBox(QWidget* parent, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setTextMargins(1, 0, 1, 0);
    return box;
}

inline QLabel* Caption(const QString& text, QWidget* parent = nullptr)
{
    return new QLabel(text, parent);
}

} // namespace bf
