// A scroll bar that repaints only when what it shows changes on the screen.
#pragma once

#include <QScrollBar>
#include <QStyle>

namespace bf {

// Repaints only when what the bar shows moves by a pixel, and then only where the slider was and
// is: a history log of thousands of lines grows by one line, or the diagram's columns widen by a
// fraction of a pixel, without a repaint of the whole bar.
//
// It draws itself on a picture, a few dozen rows and columns at a time where it is large: Qt's
// raster engine hands a fill or a line of about a hundred runs to its thread pool, so a tall bar
// (the history box's) or a wide one (the diagram's) painted on the window woke the pool's
// threads on every stroke that moved its slider.
class QuietScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    // What the bar looks like: where its slider is and whether it can move.
    struct Look {
        QRect slider;
        bool enabled = false;
        bool operator==(const Look&) const = default;
    };
    Look LookNow() const;
    void PaintFromPicture(const QRegion& region);
    // The part of the bar a slider at `slider` paints: the style draws its outline beyond it.
    QRect AroundSlider(const QRect& slider) const;
    Look painted_; // as last painted
    bool paintedOnce_ = false;
    // The part under the pointer, found as QScrollBar finds it, so that the bar paints the part
    // the pointer is over as QScrollBar would.
    QStyle::SubControl hovered_ = QStyle::SC_None;
    // A mouse button went down on the bar and is not yet up: QScrollBar paints the part it holds.
    bool pressed_ = false;
};

} // namespace bf
