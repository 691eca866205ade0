// A scroll bar that repaints only when what it shows changes on the screen.
#include "widgets/QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace bf {

QuietScrollBar::Look QuietScrollBar::LookNow() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return { style()->subControlRect(
                 QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        minimum() < maximum() };
}

void QuietScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // What the screen shows now, whatever made the bar paint (a resize, a change, an expose).
    painted_ = LookNow();
    paintedOnce_ = true;
}

void QuietScrollBar::sliderChange(SliderChange change)
{
    if (!paintedOnce_ || change == SliderOrientationChange) {
        QScrollBar::sliderChange(change);
        return;
    }
    const Look now = LookNow();
    if (now == painted_)
        return; // a repaint already asked for, if any, ends on what the screen shows
    // A slider that moved by a pixel or two repaints where it was painted and where it is now,
    // not the whole bar.
    if (now.enabled == painted_.enabled)
        update(painted_.slider.united(now.slider));
    else
        QScrollBar::sliderChange(change);
}

} // namespace bf
