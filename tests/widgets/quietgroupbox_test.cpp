// A group box painted from its picture looks as a plain group box does, and follows its title,
// size and colours.
#include "support/ImageDifference.h"
#include "support/PoolWakes.h"
#include "widgets/QuietGroupBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace bf;
using test::LargestDifference;

struct Pair {
    QWidget window;
    QGroupBox* plain = new QGroupBox(QStringLiteral("Totals"));
    QuietGroupBox* quiet = new QuietGroupBox(QStringLiteral("Totals"));
    Pair()
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(plain);
        row->addWidget(quiet);
        window.resize(420, 160);
        window.show();
        QApplication::processEvents();
    }
    // Each box as the window shows it, so both stand on what lies behind them.
    int Difference()
    {
        QApplication::processEvents();
        const QImage shown = window.grab().toImage();
        const QImage a = shown.copy(plain->geometry()), b = shown.copy(quiet->geometry());
        if (a.size() != b.size())
            return 256;
        return LargestDifference(a, b);
    }
};

// Shades of the frame's soft edge may round one step apart; a title or a frame out of place
// differs by far more.
constexpr int kShade = 2;

TEST(QuietGroupBox, LooksAsAPlainGroupBoxAndFollowsItsTitleSizeAndColours)
{
    Pair pair;
    ASSERT_EQ(pair.plain->size(), pair.quiet->size());
    EXPECT_LE(pair.Difference(), kShade) << "as shown";

    for (QGroupBox* box :
        { static_cast<QGroupBox*>(pair.plain), static_cast<QGroupBox*>(pair.quiet) })
        box->setTitle(QStringLiteral("Sample"));
    EXPECT_LE(pair.Difference(), kShade) << "after a new title";

    pair.window.resize(520, 260);
    EXPECT_LE(pair.Difference(), kShade) << "after a resize";

    QPalette editing = pair.window.palette();
    editing.setColor(QPalette::Window, QColor(255, 230, 200));
    pair.window.setPalette(editing);
    pair.window.setAutoFillBackground(true);
    EXPECT_LE(pair.Difference(), kShade) << "on another background";

    pair.plain->setEnabled(false);
    pair.quiet->setEnabled(false);
    EXPECT_LE(pair.Difference(), kShade) << "disabled";
}

// A panel repaints the area under what changed in it, and under a scroll bar's slider that is a
// tall strip beside another: copied from its picture, it wakes none of Qt's pooled threads.
TEST(QuietGroupBox, RepaintsATallAreaWithoutWakingQtsThreadPool)
{
    if (!test::PoolWakesShow())
        GTEST_SKIP() << "this Qt paints without its thread pool, or its threads are not seen";
    QWidget window;
    auto* panel = new QuietGroupBox(QStringLiteral("History"), &window);
    panel->setGeometry(10, 10, 300, 500);
    window.resize(320, 520);
    window.show();
    QApplication::processEvents();
    const long before = test::StillPoolWakes();
    panel->update(QRegion(20, 40, 60, 300) + QRegion(240, 60, 17, 400));
    QApplication::processEvents();
    EXPECT_EQ(test::PoolWakes(), before);
}

} // namespace
