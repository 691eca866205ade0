// A scroll bar that repaints only when what it shows changes on the screen.
#include "platform/QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace bf {

namespace {

    // How far the style may draw a slider beyond its rectangle along the bar: Fusion draws the
    // slider's outline one pixel before and after it.
    constexpr int kSliderOverhang = 2;

} // namespace

QuietScrollBar::Look QuietScrollBar::LookNow() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return { style()->subControlRect(
                 QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        minimum() < maximum() };
}

QRect QuietScrollBar::AroundSlider(const QRect& slider) const
{
    if (orientation() == Qt::Horizontal)
        return QRect(slider.left() - kSliderOverhang, 0, slider.width() + 2 * kSliderOverhang,
            height());
    return QRect(0, slider.top() - kSliderOverhang, width(),
        slider.height() + 2 * kSliderOverhang);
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
    // with the outline the style draws around it, not the whole bar.
    if (now.enabled == painted_.enabled)
        update(AroundSlider(painted_.slider).united(AroundSlider(now.slider)));
    else
        QScrollBar::sliderChange(change);
}

} // namespace bf
