// A style that draws text boxes' panels from pictures it keeps: a panel drawn once for its size,
// state and colours is copied after that.
#pragma once

#include <QHash>
#include <QImage>
#include <QProxyStyle>

namespace bf {

// A stroke repaints several text boxes (the count, the boxes the highlight leaves and reaches, a
// total, the history drop-down), and the platform's style draws each box's rounded, smoothed
// frame afresh. This style draws a text box's panel (its base colour and frame) once into a
// picture for each size, state and set of the colours the panel uses, and copies that picture
// after. Where a copy could differ from a drawing (a painter that scales or is not on a raster
// image, a panel filled with a pattern) the style underneath draws as before.
class CachedPanelStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;

private:
    struct Key {
        QSize size;
        int state;
        int direction;
        int lineWidth;
        qreal ratio;
        QRgb base, window, highlight;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.size.width(), key.size.height(), key.state, key.direction,
            key.lineWidth, key.ratio, key.base, key.window, key.highlight);
    }
    mutable QHash<Key, QImage> panels_;
};

} // namespace bf
