// A group box painted from its picture looks as a plain group box does, and follows its title,
// size and colours.
#include "support/ImageDifference.h"
#include "widgets/QuietGroupBox.h"

#include <QApplication>
#include <QHBoxLayout>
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

} // namespace
