// A scroll bar that repaints only when what it shows changes on the screen.
#include "widgets/QuietScrollBar.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace bf {

namespace {

    // Qt's raster engine splits a fill of 96 runs or more over its thread pool. On a picture of
    // its own, under a clip of one rectangle, a style draws a scroll bar's lines without runs
    // and its fills with a run per row: a picture of so many rows is drawn at once.
    constexpr int kRowsAtOnce = 80;
    // A taller picture is drawn a cell at a time under a clip of two rectangles, so that Qt cuts
    // no line short and each cell comes out as in a picture drawn at once: there a line runs a
    // pixel at a time, and a cell's rows and columns together stay under 96 runs.
    constexpr int kCellRows = 48;
    constexpr int kCellColumns = 32;
    // The picture reaches this far past the bar, so that the lines the style draws a little
    // beyond the bar are not cut short either.
    constexpr int kPictureMargin = 8;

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
        return QRect(
            slider.left() - kSliderOverhang, 0, slider.width() + 2 * kSliderOverhang, height());
    return QRect(0, slider.top() - kSliderOverhang, width(), slider.height() + 2 * kSliderOverhang);
}

bool QuietScrollBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        hovered_ = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option,
            static_cast<QHoverEvent*>(event)->position().toPoint(), this);
        break;
    }
    default:
        break;
    }
    return QScrollBar::event(event);
}

void QuietScrollBar::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true; // before the press repaints the part it holds
    QScrollBar::mousePressEvent(event);
}

void QuietScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (event->buttons() == Qt::NoButton)
        pressed_ = false;
}

void QuietScrollBar::hideEvent(QHideEvent* event)
{
    QScrollBar::hideEvent(event);
    pressed_ = false;
}

void QuietScrollBar::paintEvent(QPaintEvent* event)
{
    if (pressed_) {
        // Held by the pointer: painted as QScrollBar paints it, which knows the part it holds.
        QScrollBar::paintEvent(event);
    } else {
        PaintFromPicture(event->region());
    }
    // What the screen shows now, whatever made the bar paint (a resize, a change, an expose).
    painted_ = LookNow();
    paintedOnce_ = true;
}

// On the window, under the clip of the area to paint, Qt draws a line a pixel at a time, and a
// tall or a wide bar went to its thread pool there. The bar is drawn on a picture instead and
// copied under one rectangle at a time.
void QuietScrollBar::PaintFromPicture(const QRegion& region)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = hovered_;
    const qreal ratio = devicePixelRatioF();
    const QRect frame
        = rect().adjusted(-kPictureMargin, -kPictureMargin, kPictureMargin, kPictureMargin);
    QImage picture(frame.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter drawing(&picture);
    // What a painter on the bar starts with.
    drawing.setPen(QPen(palette().brush(foregroundRole()), 1));
    drawing.setBackground(palette().brush(backgroundRole()));
    drawing.setFont(font());
    drawing.translate(-frame.topLeft());
    QPainter painter(this);
    auto copy = [&](const QRect& area) {
        painter.setClipRect(area);
        painter.drawImage(frame.topLeft(), picture);
    };
    if (picture.height() <= kRowsAtOnce) {
        drawing.setClipRect(frame); // under one rectangle Qt sets a line's pixels directly
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &drawing, this);
        for (const QRect& area : region)
            copy(area);
        return;
    }
    // A cell's clip adds the picture's corner, outside the bar, so that it is never one
    // rectangle. The style draws some parts under a clip of its own, over the whole picture,
    // so each cell is cleared before it is drawn and copied at once.
    const QRegion corner(QRect(frame.topLeft(), QSize(1, 1)));
    const int rows = std::max(1, int(kCellRows / ratio));
    const int columns = std::max(1, int(kCellColumns / ratio));
    for (const QRect& area : region)
        for (int top = area.top(); top <= area.bottom(); top += rows)
            for (int left = area.left(); left <= area.right(); left += columns) {
                const QRect cell(left, top, std::min(columns, area.right() + 1 - left),
                    std::min(rows, area.bottom() + 1 - top));
                drawing.setClipping(false);
                drawing.setCompositionMode(QPainter::CompositionMode_Source);
                drawing.fillRect(cell, Qt::transparent);
                drawing.setCompositionMode(QPainter::CompositionMode_SourceOver);
                drawing.setClipRegion(corner + QRegion(cell));
                style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &drawing, this);
                copy(cell);
            }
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
