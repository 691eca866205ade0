// A group box that paints its frame and title from a picture made once for its size.
#include "widgets/QuietGroupBox.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace bf {

QuietGroupBox::QuietGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    // Every pixel of the box comes from its picture, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QBrush QuietGroupBox::Behind() const
{
    const QWidget* w = parentWidget();
    while (w && !w->isWindow() && !w->autoFillBackground())
        w = w->parentWidget();
    return w ? w->palette().brush(w->backgroundRole()) : palette().window();
}

void QuietGroupBox::paintEvent(QPaintEvent* event)
{
    const QBrush brush = Behind();
    if (brush.style() != Qt::SolidPattern || isCheckable()) { // a picture would not hold
        QPainter p(this);
        p.setBrushOrigin(-mapTo(window(), QPoint()));
        for (const QRect& r : event->region())
            p.fillRect(r, brush);
        p.end();
        QGroupBox::paintEvent(event);
        return;
    }
    const QColor behind = brush.color();
    Look look;
    look.ratio = devicePixelRatioF();
    look.size = size();
    look.title = title();
    look.palette = palette().cacheKey();
    look.font = font();
    look.behind = behind.rgba();
    look.enabled = isEnabled();
    look.active = isActiveWindow();
    look.style = style();
    if (frame_.isNull() || !(look == drawn_)) {
        // Drawn on an image like the window's own, so the frame's shades blend as they would there.
        QImage::Format format = QImage::Format_RGB32;
        QBackingStore* store = window()->backingStore();
        if (auto* shown = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr)
            format = shown->format();
        frame_ = QImage(size() * look.ratio, format);
        frame_.setDevicePixelRatio(look.ratio);
        frame_.fill(behind);
        QPainter p(&frame_);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &p, this);
        p.end();
        drawn_ = look;
    }
    // One rectangle at a time: under a clip of several rectangles (a box and a scroll bar's
    // slider) Qt copies an image span by span and hands a tall area to its thread pool.
    QPainter p(this);
    for (const QRect& r : event->region()) {
        p.setClipRect(r);
        p.drawImage(r.topLeft(), frame_,
            QRectF(QPointF(r.topLeft()) * look.ratio, QSizeF(r.size()) * look.ratio));
    }
}

} // namespace bf
