// A style that draws text boxes' panels from pictures it keeps.
#include "widgets/CachedPanelStyle.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

namespace bf {

namespace {

    constexpr int kMostPanels = 64; // sizes times states times colours a program shows at once

    // Whether a picture copied at whole pixels gives what drawing would give.
    bool CopyDrawsAsDrawing(const QPainter* painter)
    {
        // All of these must hold: a raster engine, a transform that at most translates, by whole
        // pixels, full opacity and SourceOver. For example, an offset of 10.5 is drawn rather than
        // copied.
        const QTransform& t = painter->deviceTransform();
        return painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
            && t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
            && t.dy() == std::floor(t.dy()) && painter->opacity() == 1.0
            && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    }

} // namespace

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Anything other than a line-edit panel with a frame option, a non-empty rect, a solid base
    // and a copyable painter is drawn by the style underneath.
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty()
        || option->palette.brush(QPalette::Base).style() != Qt::SolidPattern
        || !CopyDrawsAsDrawing(painter))
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The key holds the device pixel ratio and three palette colours, so a change to any of them
    // gives a new picture.
    const Key key { option->rect.size(), int(option->state), int(option->direction),
        frame->lineWidth, ratio, option->palette.color(QPalette::Base).rgba(),
        option->palette.color(QPalette::Window).rgba(),
        option->palette.color(QPalette::Highlight).rgba() };
    auto found = panels_.constFind(key);
    if (found == panels_.constEnd()) {
        // At the limit the whole cache is dropped rather than a single entry.
        if (panels_.size() >= kMostPanels)
            panels_.clear();
        // The image is sized in device pixels, for example 100x20 at ratio 1.5 gives 150x30, and
        // its ratio is set so that drawImage places it at the logical size.
        QImage panel(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        // The panel is drawn at the picture's origin and later copied to the rect's top-left.
        at.rect.moveTo(0, 0);
        QPainter drawing(&panel);
        QProxyStyle::drawPrimitive(element, &at, &drawing, widget);
        // Drawing is ended before the picture is stored.
        drawing.end();
        found = panels_.insert(key, panel);
    }
    painter->drawImage(option->rect.topLeft(), *found);
}

} // namespace bf
