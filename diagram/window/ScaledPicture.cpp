// A picture box with a scale of its own, a stored background and lines drawn over it.
#include "diagram/window/ScaledPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <utility>

namespace bf {

ScaledPicture::ScaledPicture(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScaledPicture::SetScale(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width != 0 ? width : 1;
    height_ = height != 0 ? height : 1;
}

QPointF ScaledPicture::ToScale(const QPointF& px) const
{
    const double w = std::max(width(), 1), h = std::max(height(), 1);
    return { left_ + px.x() * width_ / w, top_ + px.y() * height_ / h };
}

QImage& ScaledPicture::NewBackground(const QColor& fill)
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size().expandedTo(QSize(1, 1)) * ratio;
    if (background_.size() != size)
        background_ = QImage(size, QImage::Format_RGB32);
    background_.setDevicePixelRatio(ratio);
    background_.fill(fill);
    return background_;
}

QImage& ScaledPicture::RedrawBackground(const QColor& fill)
{
    std::swap(background_, shownBefore_);
    return NewBackground(fill);
}

void ScaledPicture::StoreChanges()
{
    const QImage& before = shownBefore_;
    if (before.size() != background_.size() || before.format() != background_.format()
        || before.devicePixelRatio() != background_.devicePixelRatio()) {
        update();
        return;
    }
    const auto bytes = std::size_t(background_.bytesPerLine());
    auto same = [&](int y) {
        return std::memcmp(before.constScanLine(y), background_.constScanLine(y), bytes) == 0;
    };
    int top = 0, bottom = background_.height() - 1;
    while (top <= bottom && same(top))
        ++top;
    if (top > bottom)
        return; // every pixel as it was
    while (same(bottom))
        --bottom;
    const qreal ratio = background_.devicePixelRatio();
    const int from = int(std::floor(top / ratio)), to = int(std::ceil((bottom + 1) / ratio));
    update(QRect(0, from, width(), to - from));
}

QRect ScaledPicture::AreaOf(const QLineF& line) const
{
    const QRectF ends(ToPixel(line.x1(), line.y1()), ToPixel(line.x2(), line.y2()));
    return ends.normalized().adjusted(-2, -2, 2, 2).toAlignedRect();
}

void ScaledPicture::Clear()
{
    for (const OverlayLine& l : overlay_)
        update(AreaOf(l.line));
    overlay_.clear();
}

void ScaledPicture::AddLine(const QLineF& line, const QColor& colour)
{
    overlay_.push_back({ line, colour });
    update(AreaOf(line));
}

void ScaledPicture::PaintOverlay(QPainter& p) const
{
    for (const OverlayLine& l : overlay_) {
        p.setPen(QPen(l.colour, 0));
        p.drawLine(QLineF(ToPixel(l.line.x1(), l.line.y1()), ToPixel(l.line.x2(), l.line.y2())));
    }
}

QImage ScaledPicture::Shown() const
{
    QImage image = background_;
    QPainter p(&image);
    PaintOverlay(p);
    return image;
}

void ScaledPicture::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (background_.isNull()) {
        p.fillRect(rect(), palette().window());
    } else {
        // One rectangle of the area at a time: under a clip of several rectangles (the changed
        // rows and the cross-hair's old place) Qt copies an image span by span and hands a tall
        // area to its thread pool, waking its threads on every stroke.
        for (const QRect& area : event->region()) {
            p.setClipRect(area);
            p.drawImage(0, 0, background_);
        }
        p.setClipping(false);
    }
    PaintOverlay(p);
}

} // namespace bf
