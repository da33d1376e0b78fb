// The view rules: gaps, colours as seen, the drag, the look, magnification.

#include "lcd/view_rules.h"
#include "lcd/frame_sizes.h"
#include "lcd/lcd_compose.h"

#include <gtest/gtest.h>

#include <climits>

namespace dotscope {
namespace {

// One above the maximum comes back as 0 and -1 comes back as the maximum. 0 and the maximum
// themselves are kept, so the wrap begins only beyond the ends.
TEST(ViewRules, AGapBoxWrapsOneStepPastEitherEnd) {
    struct Case {
        int value;
        int max;
        int gap;
    } cases[] = {
        {4, 3, 0},                                                // up from the maximum
        {-1, 3, 3},                                               // down from 0
        {2, 3, 2},  {0, 3, 0}, {3, 3, 3}, {6, 5, 0}, {-1, 5, 5},  // a maximum raised by hand
    };
    for (const auto& c : cases) EXPECT_EQ(lcd::wrappedGap(c.value, c.max), c.gap) << c.value << " of " << c.max;
}

TEST(ViewRules, ColoursArePickedAsSeenAndStoredAsTheNormalViewShowsThem) {
    // Inverted, red seen on the frame is cyan stored; the round trip is exact.
    EXPECT_EQ(lcd::storedColor(0x0000FF, true), 0xFFFF00u);
    EXPECT_EQ(lcd::shownColor(0xFFFF00, true), 0x0000FFu);
    // With inversion on, 0x123456 is stored as 0xEDCBA9, and flipping the same 24 bits again
    // restores it.
    EXPECT_EQ(lcd::shownColor(lcd::storedColor(0x123456, true), true), 0x123456u);
    EXPECT_EQ(lcd::storedColor(0x123456, false), 0x123456u);
    EXPECT_EQ(lcd::shownColor(0x12FF00FF, true), 0x1200FF00u);  // the top byte is kept
}

// The new offset is the old one plus the pointer's way from the anchor, 15 + (110 - 100) = 25,
// held to 0 and the extent less 9. A free step moves the anchor to the pointer. A held step leaves
// it, so the picture leaves the edge only once the pointer has come back past the anchor. The
// INT_MAX and INT_MIN cases need a sum wider than int.
TEST(ViewRules, ADragStepFollowsThePointerAndHoldsAtTheEdges) {
    struct Case {
        const char* what;
        int pointer, anchor, offset, extent;
        lcd::DragStep step;
    } cases[] = {
        {"ten to the right", 110, 100, 15, 500, {25, 110}},
        {"past 0: held, the anchor stays", 60, 110, 25, 500, {0, 110}},
        {"far right: held at the extent less 9", 2000, 100, 15, 500, {491, 100}},
        {"just inside the right end", 575, 100, 15, 500, {490, 575}},
        {"a stored offset at the end of the range", 101, 100, INT_MAX, 500, {491, 100}},
        {"and at the other end", 99, 100, INT_MIN, 500, {0, 100}},
    };
    for (const auto& c : cases) {
        const auto step = lcd::dragStep(c.pointer, c.anchor, c.offset, c.extent);
        EXPECT_EQ(step.offset, c.step.offset) << c.what;
        EXPECT_EQ(step.anchor, c.step.anchor) << c.what;
    }
}

// The same limits as a drag's, without a pointer: 300 - 9 = 291 is the last offset in a view of
// 300. In a view of 5 the upper limit would be -4, and 0 wins.
TEST(ViewRules, AResizedViewHoldsThePictureWithinADragsLimits) {
    struct Case {
        const char* what;
        int offset, extent, held;
    } cases[] = {
        {"inside: kept", 200, 500, 200},
        {"at the end: kept", 491, 500, 491},
        {"past the end of a narrower view", 491, 300, 291},
        {"a stored offset far out", INT_MAX, 300, 291},
        {"left of the view", -40, 300, 0},
        {"a view too small for any step", 50, 5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(lcd::offsetInView(c.offset, c.extent), c.held) << c.what;
    // A drag step never ends where a resize to the same extent would move it.
    for (const int extent : {10, 300, 500})
        for (const int pointer : {-1000, 0, 150, 2000}) {
            // An extent of 10 leaves just the offsets 0 and 1, so pointer 150, which asks for 65,
            // ends at 1 and must stay there.
            const auto step = lcd::dragStep(pointer, 100, 15, extent);
            EXPECT_EQ(lcd::offsetInView(step.offset, extent), step.offset) << pointer << " in " << extent;
        }
}

TEST(ViewRules, TheLookIsTheStatesOffsetsFrameAndInversion) {
    lcd::ViewState state;
    state.wakuOffsetX = -3;
    state.wakuOffsetY = 40;
    state.eWakuMode = 6;
    state.wakuColor = 0x00FF00;
    state.wakuInvert = false;
    // The offset of -3 comes through as it is: taking the look does not hold offsets to a view.
    const lcd::ViewLook look = lcd::lookOf(state);
    EXPECT_EQ(look.offsetX, -3);
    EXPECT_EQ(look.offsetY, 40);
    EXPECT_EQ(look.outlines, lcd::fixedOutlines(6));
    EXPECT_EQ(look.wakuColor, 0x00FF00u);
    EXPECT_FALSE(look.inverted);
}

TEST(ViewRules, MagnificationStepsHoldAtBothEnds) {
    EXPECT_EQ(lcd::steppedMagnification(1, 1), 2);
    EXPECT_EQ(lcd::steppedMagnification(4, 1), 6);
    EXPECT_EQ(lcd::steppedMagnification(8, 1), 8);
    EXPECT_EQ(lcd::steppedMagnification(6, -1), 4);
    EXPECT_EQ(lcd::steppedMagnification(1, -1), 1);
    // 5 is not among the magnifications, so it counts as 1 before the step is taken.
    EXPECT_EQ(lcd::steppedMagnification(5, 1), 2);  // no step: from 1
    EXPECT_EQ(lcd::validMagnification(5), 1);
    EXPECT_EQ(lcd::validMagnification(0), 1);
    // The grid needs both its switch and a magnification of at least 4.
    EXPECT_FALSE(lcd::gridShown(3, true));
    EXPECT_TRUE(lcd::gridShown(4, true));
    EXPECT_FALSE(lcd::gridShown(8, false));
}

}  // namespace
}  // namespace dotscope
