// Places of the counting pad in the key settings window and the subtotal editor.
#include "dialogs/PadPlaces.h"

#include <gtest/gtest.h>

using namespace bf;

TEST(PadPlacesTest, PlacesFollowTheBlocksOfThePad)
{
    EXPECT_EQ(KeyMapBox(1), (TwipsRect { 840, 1200, 480, 330 }));
    EXPECT_EQ(KeyMapBox(9), (TwipsRect { 1800, 1860, 480, 330 }));
    EXPECT_EQ(KeyMapBox(10), (TwipsRect { 2560, 1200, 480, 330 }));
    EXPECT_EQ(KeyMapBox(28), (TwipsRect { 840, 360, 480, 330 }));
    EXPECT_EQ(KeyMapBox(45), (TwipsRect { 5250, 690, 480, 330 }));
    EXPECT_EQ(KeyMapBox(49), (TwipsRect { 120, 360, 510, 330 }));
    EXPECT_EQ(KeyMapBox(51), (TwipsRect { 5600, 2280, 550, 315 }));
}

TEST(PadPlacesTest, HandednessIsTakenFromTheHomeLayoutSoSwitchingNeverDrifts)
{
    for (int r : { 1, 27, 45, 46, 48, 49, 50, 51 }) {
        const TwipsRect home = KeyMapBox(r);
        const TwipsRect left = KeyMapBoxFor(r, true, true);
        const TwipsRect right = KeyMapBoxFor(r, false, true);
        // Left, right, left again: each choice lands on its own positions.
        EXPECT_EQ(KeyMapBoxFor(r, true, true), left) << r;
        EXPECT_EQ(right.left, home.left) << r;
        EXPECT_EQ(right.top, home.top) << r;
        EXPECT_EQ(KeyMapBoxFor(r, false, false), home) << r;
        EXPECT_LE(left.left + left.width, kKeyMapFrameWidth) << r;
        EXPECT_GE(left.left, 0) << r;
    }
    EXPECT_EQ(KeyMapBoxFor(1, true, true).left, 240);
    EXPECT_EQ(KeyMapBoxFor(1, true, true).height, 285);
    EXPECT_EQ(KeyMapBoxFor(1, false, true).height, 285);
    EXPECT_EQ(KeyMapBoxFor(46, true, true).left, 1295);
    EXPECT_EQ(KeyMapBoxFor(49, true, true).left, 5175);
    EXPECT_EQ(KeyMapBoxFor(51, true, true), KeyMapBox(51)); // the second Shift-2 place stays
}

TEST(PadPlacesTest, SubtotalMarkersStandLikeThePadOnEachPageFrame)
{
    // Place 1 is the left of the third row from the top of a page block.
    EXPECT_EQ(SubtotalMarker(1, 0).left, 480);
    EXPECT_EQ(SubtotalMarker(1, 0).top, 7320);
    EXPECT_EQ(SubtotalMarker(28, 0).top, 6360);
    EXPECT_EQ(SubtotalMarker(1, 2).top, 7320 - 2 * 2640);
    EXPECT_EQ(SubtotalMarker(45, 0).left, 480 + 2 * 4440 + 2 * 1320);
}
