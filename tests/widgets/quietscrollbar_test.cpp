// A scroll bar that repaints only where its slider was and is, and only when it moved on the
// screen, and still shows what a plain scroll bar shows; it paints without Qt's thread pool.
#include "support/PaintWatch.h"
#include "support/PoolWakes.h"
#include "widgets/QuietScrollBar.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace {

using namespace bf;

// True when every pixel of `area` lies in `region` (QRegion::contains only asks for overlap).
bool Covers(const QRegion& region, const QRect& area) { return (QRegion(area) - region).isEmpty(); }

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// What the screen shows of a widget: its window's pixels where it stands, as last painted.
QImage Shown(QWidget& widget)
{
    const QPoint at = widget.mapTo(widget.window(), QPoint());
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of a bar differ, for the failure's message.
std::string Differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    QRect found;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            if (x.pixel(column, row) != y.pixel(column, row))
                found |= QRect(column, row, 1, 1);
    if (found.isNull())
        return "none";
    return QStringLiteral("pixels in %1,%2 %3x%4")
        .arg(found.x())
        .arg(found.y())
        .arg(found.width())
        .arg(found.height())
        .toStdString();
}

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

// A quiet bar and a plain one side by side in a shown window, set alike, both away from the
// window's corner, where the pointer of the offscreen screen rests.
struct Pair {
    QWidget window;
    QuietScrollBar* quiet;
    QScrollBar* plain;
    Pair(Qt::Orientation orientation, QSize size, int maximum, int page)
        : quiet(new QuietScrollBar(orientation, &window))
        , plain(new QScrollBar(orientation, &window))
    {
        for (QScrollBar* bar : Both()) {
            bar->resize(size);
            bar->setRange(0, maximum);
            bar->setPageStep(page);
        }
        const bool across = orientation == Qt::Horizontal;
        quiet->move(40, 30);
        plain->move(across ? QPoint(40, 60) : QPoint(100, 30));
        window.resize(across ? QSize(size.width() + 80, 100) : QSize(200, size.height() + 120));
        window.show();
        Settle(); // the first expose paints everything
    }
    std::array<QScrollBar*, 2> Both() const { return { quiet, plain }; }
};

TEST(QuietScrollBar, RepaintsOnlyWhereTheSliderMovedAndLooksAsAPlainBar)
{
    Pair pair(Qt::Horizontal, QSize(400, 17), 100000, 49999);
    QuietScrollBar* quiet = pair.quiet;
    QScrollBar* plain = pair.plain;
    test::PaintWatch watch;
    quiet->installEventFilter(&watch);

    // A range a hair wider leaves the slider on the same pixels: nothing is painted.
    const QRect before = SliderOf(*quiet);
    quiet->setRange(0, 100001);
    plain->setRange(0, 100001);
    ASSERT_EQ(SliderOf(*quiet), before);
    QApplication::processEvents();
    EXPECT_EQ(watch.paints, 0);

    // A slider that moves repaints where it was and is, with the outline drawn a pixel or two
    // around it, not the whole bar.
    const QRect was = SliderOf(*quiet);
    quiet->setValue(30000);
    plain->setValue(30000);
    QApplication::processEvents();
    const QRect is = SliderOf(*quiet);
    ASSERT_NE(was, is);
    const QRect slid = was.united(is);
    EXPECT_TRUE(QRect(slid.left() - 3, 0, slid.width() + 6, quiet->height())
                    .contains(watch.painted.boundingRect()));
    EXPECT_TRUE(Covers(watch.painted, was));
    EXPECT_TRUE(Covers(watch.painted, is));
    EXPECT_LT(watch.painted.boundingRect().width(), quiet->width());

    // A bar widened and then moved back repaints where its slider was drawn at the new width,
    // which the slider's place before the resize says nothing about.
    for (QScrollBar* bar : pair.Both())
        bar->setValue(90000);
    QApplication::processEvents();
    for (QScrollBar* bar : pair.Both())
        bar->resize(440, 17);
    QApplication::processEvents();
    watch.painted = QRegion();
    const QRect drawn = SliderOf(*quiet);
    for (QScrollBar* bar : pair.Both())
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
    for (QScrollBar* bar : pair.Both()) {
        bar->resize(400, 17);
        bar->setRange(0, 100001);
        bar->setValue(30000);
    }
    QApplication::processEvents();
    EXPECT_EQ(Differences(quiet->grab().toImage(), plain->grab().toImage()), "none");
}

// The slider's outline lies a pixel beyond its rectangle: a change of range that moves an end of
// the slider by a pixel or two repaints that outline too, at either end, along either bar (the
// diagram's columns widening under a bar scrolled to the start, the history growing under a bar
// scrolled to the newest line).
TEST(QuietScrollBar, AfterARangeChangeShowsWhatAFreshBarShows)
{
    struct Case {
        const char* what;
        Qt::Orientation orientation;
        int length;
        int page;
        int firstMaximum;
        int growth; // of the maximum, step by step; negative shrinks the slider's range
        bool atEnd; // scrolled to the end, as the history box is
    };
    const Case cases[] = {
        { "columns widen, scrolled to the start", Qt::Horizontal, 400, 1000, 1000, 23, false },
        { "columns narrow, scrolled to the start", Qt::Horizontal, 400, 1000, 1200, -23, false },
        { "columns widen, scrolled to the end", Qt::Horizontal, 400, 1000, 1000, 23, true },
        { "the history grows at its newest line", Qt::Vertical, 300, 20, 30, 1, true },
        { "a long history grows at its newest line", Qt::Vertical, 300, 20, 200, 3, true },
        { "the history shrinks, scrolled to its start", Qt::Vertical, 300, 20, 60, -2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(480, 420);
        const QSize size
            = c.orientation == Qt::Horizontal ? QSize(c.length, 17) : QSize(17, c.length);
        auto set = [&](QScrollBar& bar, int maximum) {
            bar.setPageStep(c.page);
            bar.setRange(0, maximum);
            bar.setValue(c.atEnd ? maximum : 0);
        };
        // Away from the window's corner, where the pointer of the offscreen screen rests.
        auto* bar = new QuietScrollBar(c.orientation, &window);
        bar->setGeometry(QRect(QPoint(40, 30), size));
        set(*bar, c.firstMaximum);
        window.show();
        Settle();
        for (int step = 1; step <= 8; ++step) {
            const int maximum = c.firstMaximum + step * c.growth;
            set(*bar, maximum);
            Settle();
            QuietScrollBar fresh(c.orientation, &window);
            fresh.setGeometry(QRect(QPoint(c.orientation == Qt::Horizontal ? 40 : 100, 60), size));
            set(fresh, maximum);
            fresh.show();
            Settle();
            ASSERT_EQ(SliderOf(fresh), SliderOf(*bar));
            EXPECT_EQ(Differences(Shown(*bar), Shown(fresh)), "none") << "step " << step;
        }
    }
}

// Over the bar and pressed on it, the bar still shows what a plain bar shows: the slider lit
// under the pointer, and sunken while held.
TEST(QuietScrollBar, ShowsThePartUnderThePointerAndThePartHeldAsAPlainBar)
{
    Pair pair(Qt::Vertical, QSize(17, 300), 100, 50);
    QuietScrollBar* quiet = pair.quiet;
    QScrollBar* plain = pair.plain;
    auto send = [&](auto&& make) {
        for (QScrollBar* bar : pair.Both()) {
            auto event = make(*bar);
            QApplication::sendEvent(bar, &event);
        }
        Settle();
    };
    const QPoint onSlider = SliderOf(*quiet).center();
    const QPoint belowSlider(8, 260);
    const QPoint onArrow(8, 4);
    for (QScrollBar* bar : pair.Both())
        bar->setAttribute(Qt::WA_UnderMouse); // as the pointer's entering sets it
    for (const QPoint at : { onSlider, belowSlider, onArrow, onSlider }) {
        send([&](QScrollBar& bar) {
            return QHoverEvent(QEvent::HoverMove, at, bar.mapToGlobal(at), QPointF(-1, -1));
        });
        EXPECT_EQ(Differences(quiet->grab().toImage(), plain->grab().toImage()), "none");
    }
    send([&](QScrollBar& bar) {
        return QMouseEvent(QEvent::MouseButtonPress, onSlider, bar.mapToGlobal(onSlider),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    });
    EXPECT_EQ(Differences(quiet->grab().toImage(), plain->grab().toImage()), "none");
    send([&](QScrollBar& bar) {
        return QMouseEvent(QEvent::MouseButtonRelease, onSlider, bar.mapToGlobal(onSlider),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    });
    EXPECT_EQ(Differences(quiet->grab().toImage(), plain->grab().toImage()), "none");
    for (QScrollBar* bar : pair.Both())
        bar->setAttribute(Qt::WA_UnderMouse, false);
    send([&](QScrollBar& bar) {
        return QHoverEvent(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), onSlider);
    });
    EXPECT_EQ(Differences(quiet->grab().toImage(), plain->grab().toImage()), "none");
}

// Qt's raster engine hands a fill of about a hundred rows or more, or a line of about a hundred
// pixels drawn under the clip of the area to paint, to its thread pool. A tall bar (the history
// box's) or a wide one (the diagram's) painted whole, in two parts, or with its long slider
// moved wakes none of the pool's threads; a plain bar painted the same way wakes them.
TEST(QuietScrollBar, PaintsALongBarWithoutWakingQtsThreadPool)
{
    if (!test::PoolWakesShow())
        GTEST_SKIP() << "this Qt paints without its thread pool, or its threads are not seen";
    auto wakesOf = [](QScrollBar* bar) {
        QWidget window;
        window.resize(1000, 520);
        bar->setParent(&window);
        const bool across = bar->orientation() == Qt::Horizontal;
        bar->setGeometry(across ? QRect(40, 10, 900, 17) : QRect(40, 10, 17, 500));
        bar->setPageStep(20);
        bar->setRange(0, 10);
        bar->setValue(10);
        window.show();
        Settle();
        const long before = test::StillPoolWakes();
        bar->update(); // painted whole
        Settle();
        bar->update(across ? QRegion(100, 0, 300, 17) + QRegion(500, 0, 300, 17)
                           : QRegion(0, 50, 17, 150) + QRegion(0, 250, 17, 150));
        Settle();
        for (int lines = 11; lines < 20; ++lines) { // a history of a few lines grows
            bar->setRange(0, lines);
            bar->setValue(lines);
            Settle();
        }
        return test::PoolWakes() - before;
    };
    EXPECT_EQ(wakesOf(new QuietScrollBar(Qt::Vertical)), 0) << "tall";
    EXPECT_EQ(wakesOf(new QuietScrollBar(Qt::Horizontal)), 0) << "wide";
    EXPECT_GT(wakesOf(new QScrollBar(Qt::Vertical)), 0) << "tall, plain";
    EXPECT_GT(wakesOf(new QScrollBar(Qt::Horizontal)), 0) << "wide, plain";
}

} // namespace
