// Parameter value boxes that show "---" while empty: emptied when they take the focus, given
// "---" back when they lose it empty. Shared by the next-sample and first-sample windows.
#pragma once

#include <QEvent>
#include <QLineEdit>

namespace bf {

inline void ValueBoxGotFocus(QLineEdit* box)
{
    if (box->text() == QLatin1String("---"))
        box->clear();
}

inline void ValueBoxLostFocus(QLineEdit* box)
{
    if (box->text().isEmpty())
        box->setText(QStringLiteral("---"));
}

// Runs the focus handling of whichever of boxes[1..6] is `watched`.
template <typename Boxes> void ValueBoxEvent(const Boxes& boxes, QObject* watched, QEvent* event)
{
    for (int k = 1; k <= 6; ++k) {
        if (watched != boxes[k])
            continue;
        if (event->type() == QEvent::FocusIn)
            ValueBoxGotFocus(boxes[k]);
        else if (event->type() == QEvent::FocusOut)
            ValueBoxLostFocus(boxes[k]);
    }
}

} // namespace bf
