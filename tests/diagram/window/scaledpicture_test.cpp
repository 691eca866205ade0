// A picture drawn again after a stroke repaints only the rows that came out different.
#include "diagram/window/ScaledPicture.h"
#include "support/PaintWatch.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace bf;

// The region of every paint event the picture gets.

void DrawRows(QImage& image, int from, int to)
{
    QPainter p(&image);
    p.fillRect(QRect(5, from, 20, to - from + 1), Qt::black);
}

TEST(ScaledPicture, ARedrawRepaintsOnlyTheRowsThatChanged)
{
    ScaledPicture picture;
    picture.resize(120, 80);
    picture.show();
    DrawRows(picture.NewBackground(Qt::white), 30, 40);
    picture.StoreBackground();
    QApplication::processEvents();
    test::PaintWatch watch;
    picture.installEventFilter(&watch);

    DrawRows(picture.RedrawBackground(Qt::white), 30, 40); // the same picture
    picture.StoreChanges();
    QApplication::processEvents();
    EXPECT_EQ(watch.paints, 0) << "nothing changed, nothing is painted";

    DrawRows(picture.RedrawBackground(Qt::white), 33, 45); // rows 30..32 and 41..45 change
    picture.StoreChanges();
    QApplication::processEvents();
    EXPECT_EQ(watch.painted.boundingRect(), QRect(0, 30, 120, 16));
    QImage expected(picture.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    DrawRows(expected, 33, 45);
    EXPECT_EQ(picture.Background(), expected);
    EXPECT_EQ(picture.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);

    watch.painted = QRegion();
    picture.resize(100, 60); // another size: all of it
    DrawRows(picture.RedrawBackground(Qt::white), 33, 45);
    picture.StoreChanges();
    QApplication::processEvents();
    EXPECT_EQ(watch.painted.boundingRect(), QRect(0, 0, 100, 60));
}

// A paint of several rectangles (changed rows, the cross-hair's old and new places) shows the
// picture and the cross-hair in each of them and touches nothing else.
TEST(ScaledPicture, APaintOfSeveralRectanglesShowsThePictureInEach)
{
    ScaledPicture picture;
    picture.resize(120, 80);
    picture.SetScale(0, 0, 120, 80);
    QImage& background = picture.NewBackground(Qt::white);
    for (int y = 0; y < 80; ++y) // a picture that differs row by row and column by column
        for (int x = 0; x < 120; ++x)
            background.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 256));
    picture.AddLine(QLineF(10, 5, 100, 70), Qt::red);
    const QImage shown = picture.Shown();
    const QRegion area = QRegion(0, 10, 120, 30) + QRegion(40, 50, 10, 25) + QRegion(90, 60, 20, 5);
    ASSERT_GT(area.rectCount(), 1);
    QImage painted(picture.size(), QImage::Format_RGB32);
    painted.fill(Qt::green);
    picture.render(&painted, area.boundingRect().topLeft(), area, QWidget::RenderFlags());
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(painted.pixel(x, y),
                area.contains(QPoint(x, y)) ? shown.pixel(x, y) : qRgb(0, 255, 0))
                << x << "," << y;
}

} // namespace
