// Lines drawn straight into an image come out pixel for pixel as QPainter draws them.
#include "diagram/window/PixelLines.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace bf;

QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The first pixel where the two images differ, or "" when they are the same.
std::string FirstDifference(const QImage& mine, const QImage& qt)
{
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x)
            if (mine.pixel(x, y) != qt.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

void ExpectAsQPainter(const QVector<QLineF>& lines, QSize size, const char* what)
{
    SCOPED_TRACE(what);
    const QColor colour(12, 130, 240);
    QImage qt = Blank(size);
    {
        QPainter p(&qt);
        p.setPen(QPen(colour, 0));
        p.drawLines(lines);
    }
    QImage mine = Blank(size);
    ASSERT_TRUE(CanDrawPixelLines(mine));
    DrawPixelLines(mine, std::span(lines.constData(), std::size_t(lines.size())), colour);
    EXPECT_EQ(FirstDifference(mine, qt), "");
}

// Each line alone, so that one line's pixels cannot hide another's.
void ExpectEachAsQPainter(const QVector<QLineF>& lines, QSize size, const char* what)
{
    for (const QLineF& l : lines) {
        const std::string line = std::string(what) + ": (" + std::to_string(l.x1()) + ", "
            + std::to_string(l.y1()) + ") to (" + std::to_string(l.x2()) + ", "
            + std::to_string(l.y2()) + ")";
        ExpectAsQPainter({ l }, size, line.c_str());
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(PixelLines, EdgeCasesComeOutAsQPainterDrawsThem)
{
    const QSize size(40, 30);
    const QVector<QLineF> cases = {
        { 3, 5, 30, 5 }, // bars of the diagram: horizontal, fractional ends
        { 3.2, 5.49, 30.7, 5.49 },
        { 3.2, 5.5, 30.7, 5.5 },
        { 30.7, 5.51, 3.2, 5.51 }, // drawn right to left
        { 10.5, 0, 10.5, 29.99 }, // baselines and ticks: vertical
        { 10.49, 2, 10.49, 3.2 },
        { 4, 4, 4.004, 4.0001 }, // a point, and nearly one
        { 4, 4, 4.01, 4 },
        { 4.3, 4.7, 4.3, 4.7 },
        { -0.4, 7, -0.4, 7 },
        { 0, 0, 39.9, 29.9 }, // diagonals both ways, steep and shallow
        { 39.9, 0.2, 0.1, 29.8 },
        { 5.1, 2.3, 7.9, 27.6 },
        { 7.9, 27.6, 5.1, 2.3 },
        { 2.5, 10.5, 3.5, 11.5 }, // exactly 45 degrees, on half pixels
        { -20, 5, 60, 8 }, // reaching past the picture on every side
        { 5, -20, 9, 60 },
        { -10, -10, 50, 40 },
        { 45, 35, -3, -2 },
        { -5, 3, -1, 3 }, // outside altogether
        { 41.5, 3, 45, 3 },
        { 40.4, 3, 45, 3 }, // starting just beyond the last column
        { 0, 29.6, 39, 29.6 }, // on the last row, half a pixel out
        { 0, 30.2, 39, 30.2 },
        { 0, -0.6, 39, -0.6 },
        { 12, 3, 12, 3.01 }, // shorter than a fixed-point step
        { 12, 3, 12.01, 3 },
    };
    ExpectEachAsQPainter(cases, size, "case");
    ExpectAsQPainter(cases, size, "all at once");
}

TEST(PixelLines, RandomLinesComeOutAsQPainterDrawsThem)
{
    std::mt19937 random(19);
    const QSize size(173, 121);
    std::uniform_real_distribution<double> x(-30, 200), y(-30, 150), nudge(-3, 3);
    std::uniform_int_distribution<int> kind(0, 4);
    QVector<QLineF> lines;
    for (int i = 0; i < 20000; ++i) {
        double x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
        switch (kind(random)) {
        case 0: // horizontal, as the bars
            y2 = y1;
            break;
        case 1: // vertical, as the baselines
            x2 = x1;
            break;
        case 2: // short, as the curve between two rows a pixel or two apart
            x2 = x1 + nudge(random);
            y2 = y1 + nudge(random);
            break;
        case 3: // ends on whole and half pixels
            x1 = std::round(x1 * 2) / 2;
            y1 = std::round(y1 * 2) / 2;
            x2 = std::round(x2 * 2) / 2;
            y2 = std::round(y2 * 2) / 2;
            break;
        default:
            break;
        }
        lines.push_back({ x1, y1, x2, y2 });
    }
    ExpectEachAsQPainter(lines.mid(0, 4000), size, "random line");
    ExpectAsQPainter(lines, size, "all random lines at once");
}

TEST(PixelLines, OnlyPlainImagesAreDrawnStraight)
{
    QImage plain(10, 10, QImage::Format_RGB32);
    EXPECT_TRUE(CanDrawPixelLines(plain));
    QImage alpha(10, 10, QImage::Format_ARGB32);
    EXPECT_FALSE(CanDrawPixelLines(alpha));
    QImage sharp(10, 10, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2);
    EXPECT_FALSE(CanDrawPixelLines(sharp));
    EXPECT_FALSE(CanDrawPixelLines(QImage()));
}

} // namespace
