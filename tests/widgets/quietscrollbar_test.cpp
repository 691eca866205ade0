// A scroll bar that repaints only where its slider was and is, and only when it moved on the
// screen, and still shows what a plain scroll bar shows.
#include "support/PaintWatch.h"
#include "widgets/QuietScrollBar.h"

#include <QApplication>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace bf;

// True when every pixel of `area` lies in `region` (QRegion::contains only asks for overlap).
bool Covers(const QRegion& region, const QRect& area) { return (QRegion(area) - region).isEmpty(); }

QRect SliderOf(QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(
        QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

TEST(QuietScrollBar, RepaintsOnlyWhereTheSliderMovedAndLooksAsAPlainBar)
{
    QWidget window;
    auto* quiet = new QuietScrollBar(Qt::Horizontal, &window);
    auto* plain = new QScrollBar(Qt::Horizontal, &window);
    for (QScrollBar* bar : { static_cast<QScrollBar*>(quiet), plain }) {
        bar->resize(400, 17);
        bar->setRange(0, 100000);
        bar->setPageStep(49999);
    }
    // Both away from the window's corner, where the pointer of the offscreen screen rests.
    quiet->move(40, 30);
    plain->move(40, 60);
    window.resize(480, 100);
    window.show();
    for (int i = 0; i < 3; ++i) // the first expose paints everything
        QApplication::processEvents();
    test::PaintWatch watch;
    quiet->installEventFilter(&watch);

    // A range a hair wider leaves the slider on the same pixels: nothing is painted.
    const QRect before = SliderOf(*quiet);
    quiet->setRange(0, 100001);
    plain->setRange(0, 100001);
    ASSERT_EQ(SliderOf(*quiet), before);
    QApplication::processEvents();
    EXPECT_EQ(watch.paints, 0);

    // A slider that moves repaints where it was and is, not the whole bar.
    const QRect was = SliderOf(*quiet);
    quiet->setValue(30000);
    plain->setValue(30000);
    QApplication::processEvents();
    const QRect is = SliderOf(*quiet);
    ASSERT_NE(was, is);
    EXPECT_TRUE(was.united(is).contains(watch.painted.boundingRect()));
    EXPECT_TRUE(Covers(watch.painted, was));
    EXPECT_TRUE(Covers(watch.painted, is));
    EXPECT_LT(watch.painted.boundingRect().width(), quiet->width());

    // A bar widened and then moved back repaints where its slider was drawn at the new width,
    // which the slider's place before the resize says nothing about.
    for (QScrollBar* bar : { static_cast<QScrollBar*>(quiet), plain })
        bar->setValue(90000);
    QApplication::processEvents();
    for (QScrollBar* bar : { static_cast<QScrollBar*>(quiet), plain })
        bar->resize(440, 17);
    QApplication::processEvents();
    watch.painted = QRegion();
    const QRect drawn = SliderOf(*quiet);
    for (QScrollBar* bar : { static_cast<QScrollBar*>(quiet), plain })
        bar->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(Covers(watch.painted, drawn));
    EXPECT_TRUE(Covers(watch.painted, SliderOf(*quiet)));

    // A bar that can no longer move is painted whole.
    watch.painted = QRegion();
    quiet->setRange(0, 0);
    plain->setRange(0, 0);
    QApplication::processEvents();
    EXPECT_EQ(watch.painted.boundingRect(), quiet->rect());

    // Whatever it skipped, it shows what a plain bar that went the same way shows.
    for (QScrollBar* bar : { static_cast<QScrollBar*>(quiet), plain }) {
        bar->resize(400, 17);
        bar->setRange(0, 100001);
        bar->setValue(30000);
    }
    QApplication::processEvents();
    EXPECT_EQ(quiet->grab().toImage(), plain->grab().toImage());
}

} // namespace
