// Text boxes drawn from kept panels look as the platform's style draws them, in every state and
// colour, and a kept panel never shows for a box it was not drawn for.
#include "support/ImageDifference.h"
#include "widgets/CachedPanelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyleFactory>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace bf;
using test::LargestDifference;

// Two boxes side by side on one coloured window, one drawn by the platform's style, the other
// by the same style behind a CachedPanelStyle.
struct Pair {
    std::unique_ptr<QStyle> fusion { QStyleFactory::create(QStringLiteral("Fusion")) };
    CachedPanelStyle cached { QStyleFactory::create(QStringLiteral("Fusion")) };
    QWidget window;
    QLineEdit* plain = new QLineEdit(QStringLiteral("Pinus 12"));
    QLineEdit* kept = new QLineEdit(QStringLiteral("Pinus 12"));
    QLineEdit* elsewhere = new QLineEdit; // holds the focus, which shows in a box's frame
    Pair()
    {
        QPalette behind = window.palette();
        behind.setColor(QPalette::Window, QColor(200, 100, 100)); // the corners show through
        window.setPalette(behind);
        window.setAutoFillBackground(true);
        plain->setStyle(fusion.get());
        kept->setStyle(&cached);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(plain);
        row->addWidget(kept);
        row->addWidget(elsewhere);
        window.resize(400, 40);
        window.show();
        elsewhere->setFocus();
        QApplication::processEvents();
    }
    template <typename Change> void Both(Change change)
    {
        change(plain);
        change(kept);
    }
    QImage Shown(const QLineEdit* box)
    {
        QApplication::processEvents();
        return window.grab().toImage().copy(box->geometry());
    }
    int Difference()
    {
        const QImage a = Shown(plain), b = Shown(kept);
        if (a.size() != b.size())
            return 256;
        return LargestDifference(a, b);
    }
};

// A change of one colour of a box's palette.
std::function<void(QLineEdit*)> Colour(QPalette::ColorRole role, const QColor& colour)
{
    return [=](QLineEdit* box) {
        QPalette p = box->palette();
        p.setColor(role, colour);
        box->setPalette(p);
    };
}

// Shades of the frame's smoothed edge over the window may round one step apart; a frame of the
// wrong state or colour differs by far more.
constexpr int kShade = 2;

TEST(CachedPanelStyle, LooksAsThePlatformsStyleInEveryStateAndColour)
{
    Pair pair;
    ASSERT_EQ(pair.plain->size(), pair.kept->size());
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> change;
    } steps[] = {
        { "as shown", [](QLineEdit*) {} },
        { "highlighted", Colour(QPalette::Base, QColor(255, 255, 128)) },
        { "white again", Colour(QPalette::Base, Qt::white) },
        { "wider", [](QLineEdit* box) { box->setFixedWidth(120); } },
        { "disabled", [](QLineEdit* box) { box->setEnabled(false); } },
        { "enabled, read-only",
            [](QLineEdit* box) {
                box->setEnabled(true);
                box->setReadOnly(true);
            } },
        { "other window colour (the frame's)", Colour(QPalette::Window, QColor(90, 90, 200)) },
        { "other highlight colour", Colour(QPalette::Highlight, QColor(0, 160, 0)) },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        pair.Both(step.change);
        EXPECT_LE(pair.Difference(), kShade);
        pair.kept->update(); // drawn again from the kept panel
        EXPECT_LE(pair.Difference(), kShade);
    }
    // A box with the focus has a frame of the highlight colour; one box at a time has it.
    for (QColor highlight : { QColor(0, 160, 0), QColor(200, 0, 200) }) {
        SCOPED_TRACE(highlight.name().toStdString());
        pair.Both(Colour(QPalette::Highlight, highlight));
        pair.plain->setFocus();
        const QImage plain = pair.Shown(pair.plain);
        pair.kept->setFocus();
        const QImage kept = pair.Shown(pair.kept);
        ASSERT_EQ(plain.size(), kept.size());
        EXPECT_NE(plain, pair.Shown(pair.plain)) << "the focus did not show";
        EXPECT_LE(LargestDifference(plain, kept), kShade) << "focused";
        pair.elsewhere->setFocus();
    }
}

// A base filled with a pattern is drawn by the style underneath, as it always was.
TEST(CachedPanelStyle, APatternedBaseIsDrawnAsBefore)
{
    Pair pair;
    pair.Both([](QLineEdit* box) {
        QPalette p = box->palette();
        p.setBrush(QPalette::Base, QBrush(Qt::blue, Qt::Dense4Pattern));
        box->setPalette(p);
    });
    EXPECT_EQ(pair.Difference(), 0);
}

} // namespace
