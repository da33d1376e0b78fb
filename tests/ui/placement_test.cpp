// Where a window goes from its stored placement, over the screens there are,
// and the tab width.

#include "ui/placement.h"
#include "ui/text_box.h"

#include <gtest/gtest.h>

#include <limits>

namespace dotscope::ui {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
const std::optional<int> none;

TEST(Placement, AStoredWindowStaysWhereItsTitleBarCanBeReachedAndIsBroughtBackOtherwise) {
    const QSize defaults(577, 690);
    const QSize minimum(200, 150);
    const QList<QRect> fullHd{{0, 0, 1920, 1080}};
    const QList<QRect> sideBySide{{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    const QList<QRect> leftOfPrimary{{-1920, 0, 1920, 1080}, {0, 0, 1920, 1080}};
    struct Case {
        const char* what;
        app::WindowPlacement stored;
        QList<QRect> screens;  // available areas, logical pixels
        QRect expected;
    } cases[] = {
        // Missing values: the default size, centred on all screens together.
        {"empty section", {}, fullHd, {672, 195, 577, 690}},
        {"only a width", {none, none, 801, none}, fullHd, {560, 195, 801, 690}},
        {"only a height", {none, none, none, 1001}, fullHd, {672, 40, 577, 1001}},
        {"two screens, one left of the primary", {}, {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}}, {32, 195, 577, 690}},
        {"centred but larger than the screen", {none, none, 2000, 1500}, fullHd, {0, 0, 1920, 1080}},
        // On a screen: exactly as stored, even hanging over its edge.
        {"partly on, title bar reachable", {1700, 500, 577, 690}, fullHd, {1700, 500, 577, 690}},
        {"on the second of two screens", {3000, 800, 577, 690}, sideBySide, {3000, 800, 577, 690}},
        {"on a screen at negative coordinates", {-1500, 200, 577, 690}, leftOfPrimary, {-1500, 200, 577, 690}},
        // Not reachable: moved the least way onto the screen that has it, or the nearest.
        {"only 50 pixels of the title bar on the screen", {1870, 500, 577, 690}, fullHd, {1343, 390, 577, 690}},
        {"title bar above the screen", {100, -20, 577, 690}, fullHd, {100, 0, 577, 690}},
        {"title bar under a top panel", {100, 10, 577, 690}, {{0, 40, 1920, 1040}}, {100, 40, 577, 690}},
        {"off every screen", {-5000, 7000, 300, 200}, fullHd, {0, 880, 300, 200}},
        {"beyond the second screen", {6000, 100, 577, 690}, sideBySide, {3903, 100, 577, 690}},
        {"far up left: the screen left of the primary is nearer",
         {-9000, -9000, 577, 690},
         leftOfPrimary,
         {-1920, 0, 577, 690}},
        {"a monitor unplugged: stored on the second, now one", {3000, 800, 577, 690}, fullHd, {1343, 390, 577, 690}},
        // Sizes.
        {"larger than its screen", {10, 10, 2500, 1200}, fullHd, {0, 0, 1920, 1080}},
        {"below the minimum", {100, 100, 50, 20}, fullHd, {100, 100, 200, 150}},
        {"zero and negative sizes", {100, 100, 0, -5}, fullHd, {100, 100, 200, 150}},
        // A screen of 1920 x 1080 pixels at 200 % is 960 x 540 logical pixels, less a task bar.
        {"first run at 200 %", {}, {{0, 0, 960, 512}}, {192, 0, 577, 512}},
        {"first run at 150 %", {}, {{0, 0, 1280, 680}}, {352, 0, 577, 680}},
        // Values near the ends of int must neither overflow nor wrap onto a screen.
        {"two billion everywhere", {2000000000, 2000000000, 2000000000, 2000000000}, fullHd, {0, 0, 1920, 1080}},
        {"left two billion, width two billion", {2000000000, 100, 2000000000, 690}, fullHd, {0, 100, 1920, 690}},
        {"the most negative corner, the largest size", {kMin, kMin, kMax, kMax}, fullHd, {0, 0, 1920, 1080}},
        {"the most negative corner and size", {kMin, kMin, kMin, kMin}, fullHd, {0, 0, 200, 150}},
        {"the largest corner", {kMax, kMax, 577, 690}, sideBySide, {3903, 750, 577, 690}},
        {"centred with the most negative size", {none, none, kMin, kMin}, fullHd, {860, 465, 200, 150}},
    };
    for (const auto& c : cases) EXPECT_EQ(placeWindow(c.stored, defaults, c.screens, minimum), c.expected) << c.what;
}

TEST(Placement, WithoutScreensAStoredWindowIsHeldToTheRangeOfWindowGeometry) {
    // Nothing to bring it back onto: the stored values are used, each held to
    // plus or minus a million pixels, so that the window's far edge is a number too.
    const QSize defaults(577, 690);
    struct Case {
        const char* what;
        app::WindowPlacement stored;
        QRect expected;
    } cases[] = {
        {"as stored", {10, 20, 300, 200}, {10, 20, 300, 200}},
        {"at the bounds", {-1000000, 1000000, 1000000, 1}, {-1000000, 1000000, 1000000, 1}},
        {"left two billion, width two billion", {2000000000, 100, 2000000000, 690}, {1000000, 100, 1000000, 690}},
        {"the most negative everywhere", {kMin, kMin, kMin, kMin}, {-1000000, -1000000, 1, 1}},
        {"the largest everywhere", {kMax, kMax, kMax, kMax}, {1000000, 1000000, 1000000, 1000000}},
    };
    for (const auto& c : cases) EXPECT_EQ(placeWindow(c.stored, defaults, {}), c.expected) << c.what;
}

TEST(TabStops, ATabSpansTheCharacterCountInBaseUnits) {
    EXPECT_EQ(tabStopDialogUnits(8, 4), 16);
    EXPECT_DOUBLE_EQ(tabStopPixels(8, 4), 32.0);
    EXPECT_DOUBLE_EQ(tabStopPixels(7, 3), 10 * 7 / 4.0);  // (7 * 3) div 2 = 10 units
    EXPECT_DOUBLE_EQ(tabStopPixels(8, 0), 0.0);
    // A hand-edited tab count is held to 0 to 1000 spaces.
    EXPECT_EQ(tabStopDialogUnits(8, 1000), 4000);
    EXPECT_EQ(tabStopDialogUnits(8, 268435456), 4000);
    EXPECT_EQ(tabStopDialogUnits(8, kMax), 4000);
    EXPECT_EQ(tabStopDialogUnits(8, -3), 0);
    EXPECT_EQ(tabStopDialogUnits(8, kMin), 0);
}

}  // namespace
}  // namespace dotscope::ui
