// The program's own pictures, drawn with QPainter at the size they are shown.
#include "DrawnPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace bf {

namespace {

    QImage Blank(const QSize& size)
    {
        // expandedTo makes the image at least 1 by 1, so an empty or negative size still gives an
        // image that can be painted; the white RGB32 fill shows wherever a picture paints nothing.
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    // One frond: a curved stalk with pinnae that shorten towards the tip, drawn in a box of
    // height h starting at the origin and growing upwards.
    void DrawFrond(QPainter& p, double h, const QColor& colour)
    {
        QPainterPath stalk;
        // Negative y points up the image, so the stalk curves from the base at the origin to its
        // tip at (0.22h, -h).
        stalk.moveTo(0, 0);
        stalk.quadTo(h * 0.08, -h * 0.5, h * 0.22, -h);
        p.setPen(QPen(colour.darker(130), std::max(1.0, h / 80)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stalk);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const int pairs = 14;
        // Pairs are placed for i = 1 to 13 only, at fractions 1/14 to 13/14 along the stalk, so no
        // pinna grows from the very base or the tip.
        for (int i = 1; i < pairs; ++i) {
            const double t = double(i) / pairs;
            const QPointF at = stalk.pointAtPercent(t);
            // Length shrinks in a straight line along the stalk. With h = 100, the lowest pair is
            // about 28.9 long and the top pair about 5.
            const double len = h * 0.28 * (1 - t) + h * 0.03;
            for (int side : { -1, 1 }) {
                QPainterPath leaf;
                leaf.moveTo(at);
                // side -1 draws the left pinna and +1 the right. Each is a closed shape: one curve
                // out to the tip and another curve back to the stalk.
                const QPointF tip = at + QPointF(side * len, -len * 0.35);
                leaf.quadTo(at + QPointF(side * len * 0.5, -len * 0.45), tip);
                leaf.quadTo(at + QPointF(side * len * 0.5, len * 0.1), at);
                p.drawPath(leaf);
            }
        }
    }

} // namespace

QImage CoffeePicture(const QSize& size)
{
    QImage image = Blank(size);
    const double w = image.width(), h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, h);
    wall.setColorAt(0, QColor(250, 236, 210));
    wall.setColorAt(1, QColor(214, 180, 140));
    p.fillRect(QRectF(0, 0, w, h * 0.62), wall);
    p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), QColor(120, 78, 48)); // the table
    // s is the smaller side, so the cup scales to fit either shape of picture. At 300 by 150, s =
    // 150, c = (150, 99), and the rim sits at y = 51.
    const double s = std::min(w, h);
    const QPointF c(w / 2, h * 0.66);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 240)); // saucer
    p.drawEllipse(c, s * 0.34, s * 0.07);
    QPainterPath cup;
    cup.moveTo(c.x() - s * 0.2, c.y() - s * 0.32);
    cup.lineTo(c.x() + s * 0.2, c.y() - s * 0.32);
    cup.quadTo(c.x() + s * 0.19, c.y() - s * 0.02, c.x(), c.y());
    cup.quadTo(c.x() - s * 0.19, c.y() - s * 0.02, c.x() - s * 0.2, c.y() - s * 0.32);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(200, 200, 195), std::max(1.0, s / 200)));
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, s * 0.035));
    // Angles are in sixteenths of a degree: the arc starts at -80 degrees and sweeps 200 degrees,
    // making the handle on the cup's right.
    p.drawArc(QRectF(c.x() + s * 0.13, c.y() - s * 0.27, s * 0.16, s * 0.16), -80 * 16, 200 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 52, 24)); // the coffee
    p.drawEllipse(QPointF(c.x(), c.y() - s * 0.32), s * 0.19, s * 0.035);
    p.setBrush(QColor(200, 150, 100, 160));
    p.drawEllipse(QPointF(c.x() - s * 0.03, c.y() - s * 0.325), s * 0.06, s * 0.012);
    p.setPen(QPen(QColor(255, 255, 255, 150), std::max(1.0, s / 90), Qt::SolidLine, Qt::RoundCap));
    // Three wisps, at -0.07s, 0 and +0.07s from the centre, each rising from 0.38s to 0.58s above
    // c.
    for (int i = -1; i <= 1; ++i) { // steam
        QPainterPath steam;
        const double x = c.x() + i * s * 0.07;
        steam.moveTo(x, c.y() - s * 0.38);
        steam.cubicTo(
            x - s * 0.04, c.y() - s * 0.45, x + s * 0.04, c.y() - s * 0.5, x, c.y() - s * 0.58);
        p.drawPath(steam);
    }
    return image;
}

QImage BeachPicture(const QSize& size)
{
    QImage image = Blank(size);
    const double w = image.width(), h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h * 0.55);
    sky.setColorAt(0, QColor(70, 150, 230));
    sky.setColorAt(1, QColor(190, 225, 250));
    p.fillRect(QRectF(0, 0, w, h * 0.55), sky);
    QRadialGradient sun(QPointF(w * 0.78, h * 0.18), std::min(w, h) * 0.12);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(0.6, QColor(255, 225, 90));
    sun.setColorAt(1, QColor(255, 225, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.78, h * 0.18), std::min(w, h) * 0.12, std::min(w, h) * 0.12);
    QLinearGradient sea(0, h * 0.55, 0, h * 0.75);
    sea.setColorAt(0, QColor(20, 110, 170));
    sea.setColorAt(1, QColor(60, 180, 200));
    p.fillRect(QRectF(0, h * 0.55, w, h * 0.2), sea);
    QPainterPath sand;
    sand.moveTo(0, h * 0.78);
    // Nine points across the width, each raised or lowered by sin(i*1.3) times 1.2% of the height,
    // give the shoreline its waves.
    for (int i = 0; i <= 8; ++i)
        sand.lineTo(w * i / 8.0, h * 0.75 + std::sin(i * 1.3) * h * 0.012);
    sand.lineTo(w, h);
    sand.lineTo(0, h);
    sand.closeSubpath();
    p.setBrush(QColor(238, 214, 160));
    p.drawPath(sand);
    p.setPen(QPen(QColor(255, 255, 255, 180), std::max(1.0, h / 300)));
    for (int row = 0; row < 4; ++row) { // waves
        const double y = h * (0.58 + row * 0.045);
        // Odd rows start 5% of the width further right, so the wave arcs of neighbouring rows are
        // staggered; within a row they repeat every 12% of the width.
        for (double x = w * 0.05 * (row % 2); x < w; x += w * 0.12)
            p.drawArc(QRectF(x, y, w * 0.05, h * 0.015), 0, 180 * 16);
    }
    const QPointF foot(w * 0.28, h * 0.9); // a parasol
    p.setPen(QPen(QColor(110, 80, 50), std::max(2.0, w / 250)));
    p.drawLine(foot, foot - QPointF(-w * 0.02, h * 0.3));
    QPainterPath shade;
    // Subtracting (-0.02w, 0.3h) puts the top of the pole 2% of the width to the right of the foot
    // and 30% of the height above it; the shade hangs from that point.
    const QPointF top = foot - QPointF(-w * 0.02, h * 0.3);
    shade.moveTo(top + QPointF(-w * 0.12, h * 0.05));
    shade.quadTo(top + QPointF(0, -h * 0.07), top + QPointF(w * 0.12, h * 0.05));
    shade.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 60, 60));
    p.drawPath(shade);
    return image;
}

QImage FrondPicture(const QSize& size)
{
    QImage image = Blank(size);
    const double w = image.width(), h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(240, 246, 232));
    p.translate(w * 0.38, h * 0.95);
    DrawFrond(p, h * 0.85, QColor(70, 130, 50));
    // resetTransform is needed so that the second translation starts from the image origin rather
    // than from the first frond's base.
    p.resetTransform();
    p.translate(w * 0.6, h * 0.97);
    // A positive angle turns clockwise on screen, so the smaller frond leans to the right.
    p.rotate(18);
    DrawFrond(p, h * 0.6, QColor(120, 150, 60));
    return image;
}

QImage FavoritePicture(const QSize& size)
{
    QImage image = FrondPicture(size);
    QPainter p(&image);
    // A translucent fill at alpha 40 of 255 covers the whole frond picture and tints it evenly.
    p.fillRect(image.rect(), QColor(20, 60, 20, 40));
    return image;
}

QImage KeyPadPicture(const QSize& size, int rows, int columns, quint32 body, quint32 accent)
{
    QImage image = Blank(size);
    const double w = image.width(), h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pad(w * 0.06, h * 0.12, w * 0.88, h * 0.76);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50)); // shadow
    p.drawRoundedRect(pad.translated(w * 0.015, h * 0.03), 8, 8);
    p.setBrush(QColor::fromRgb(QRgb(body)));
    p.drawRoundedRect(pad, 8, 8);
    // The gap is 18% of the smaller key pitch. At 300 by 150 with 5 by 9 keys, the pad is 264 by
    // 114, the gap is about 4.1, and each key is about 24.8 by 17.9.
    const double gap = std::min(pad.width() / columns, pad.height() / rows) * 0.18;
    const double kw = (pad.width() - gap * (columns + 1)) / columns;
    const double kh = (pad.height() - gap * (rows + 1)) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QRectF key(
                pad.left() + gap + c * (kw + gap), pad.top() + gap + r * (kh + gap), kw, kh);
            // Keys are numbered row by row, and those whose number leaves remainder 3 when divided
            // by 7 get the accent colour.
            const bool picked = (r * columns + c) % 7 == 3;
            p.setBrush(picked ? QColor::fromRgb(QRgb(accent)) : QColor(245, 245, 240));
            p.drawRoundedRect(key, 3, 3);
        }
    }
    return image;
}

} // namespace bf
