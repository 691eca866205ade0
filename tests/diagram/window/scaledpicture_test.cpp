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

} // namespace
