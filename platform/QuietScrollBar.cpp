// A scroll bar that repaints only when what it shows changes on the screen.
#include "platform/QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace bf {

void QuietScrollBar::sliderChange(SliderChange change)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    Look now;
    now.slider
        = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    now.enabled = minimum() < maximum();
    if (paintedOnce_ && now == painted_)
        return;
    // A slider that moved by a pixel or two repaints where it was and where it is, not the
    // whole bar.
    const bool moved = paintedOnce_ && now.enabled == painted_.enabled;
    const QRect was = painted_.slider;
    paintedOnce_ = true;
    painted_ = now;
    if (moved && change != SliderOrientationChange)
        update(was.united(now.slider));
    else
        QScrollBar::sliderChange(change);
}

} // namespace bf
