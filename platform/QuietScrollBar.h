// A scroll bar that repaints only when what it shows changes on the screen.
#pragma once

#include <QScrollBar>

namespace bf {

// Repaints only when what the bar shows moves by a pixel, and then only where the slider was and
// is: a history log of thousands of lines grows by one line, or the diagram's columns widen by a
// fraction of a pixel, without a repaint of the whole bar.
class QuietScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    // What the bar looks like: where its slider is and whether it can move.
    struct Look {
        QRect slider;
        bool enabled = false;
        bool operator==(const Look&) const = default;
    };
    Look LookNow() const;
    // The part of the bar a slider at `slider` paints: the style draws its outline beyond it.
    QRect AroundSlider(const QRect& slider) const;
    Look painted_; // as last painted
    bool paintedOnce_ = false;
};

} // namespace bf
