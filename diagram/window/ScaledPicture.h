// A picture box with a scale of its own: a finished drawing kept as its background image, and
// lines drawn over it (the target line, the cross-hair) that clearing removes again.
#pragma once

#include "diagram/PixelMapping.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QWidget>
#include <vector>

namespace bf {

class ScaledPicture : public QWidget {
public:
    explicit ScaledPicture(QWidget* parent = nullptr);

    // The scale: x runs from left to left + width across the picture, y from top to
    // top + height down it.
    void SetScale(double left, double top, double width, double height);
    double ScaleLeft() const { return left_; }
    double ScaleTop() const { return top_; }
    double ScaleWidth() const { return width_; }
    double ScaleHeight() const { return height_; }
    // Scale to pixels and back, through the one mapping every drawing uses.
    PixelMapping Mapping() const { return { left_, top_, width_, height_, width(), height() }; }
    double PxX(double x) const { return Mapping().X(x); }
    double PxY(double y) const { return Mapping().Y(y); }
    QPointF ToPixel(double x, double y) const { return { PxX(x), PxY(y) }; }
    QPointF ToScale(const QPointF& px) const;

    // A fresh background of the picture's present size filled with `fill`; drawing on it and
    // then StoreBackground keeps it as the finished picture.
    QImage& NewBackground(const QColor& fill);
    // The same for a drawing that may come out much as the one shown: the shown one is kept
    // aside, and StoreChanges then repaints only the rows that came out different.
    QImage& RedrawBackground(const QColor& fill);
    void StoreChanges();
    QImage& Background() { return background_; }
    const QImage& Background() const { return background_; }
    void StoreBackground() { update(); }
    // Only `pixels` of the background changed.
    void StoreBackground(const QRect& pixels) { update(pixels); }

    // Lines over the background, in the scale; Clear removes them (the background stays).
    void Clear();
    void AddLine(const QLineF& line, const QColor& colour);
    bool HasOverlay() const { return !overlay_.empty(); }
    // What the picture shows now: the background with the lines over it.
    QImage Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct OverlayLine {
        QLineF line;
        QColor colour;
    };
    void PaintOverlay(QPainter& p) const;
    // The pixels a line of the overlay may cover: only they are painted again when it comes or
    // goes.
    QRect AreaOf(const QLineF& line) const;

    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    QImage background_;
    QImage shownBefore_; // the background RedrawBackground replaced
    std::vector<OverlayLine> overlay_;
};

} // namespace bf
