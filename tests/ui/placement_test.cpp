// Where a window without a full stored placement goes, and the tab width.

#include "ui/placement.h"

#include <gtest/gtest.h>

namespace dotscope::ui {
namespace {

TEST(Placement, MissingValuesTakeDefaultsCentredOnTheDesktop) {
    const QSize defaults(577, 690);
    struct Case {
        const char* what;
        app::WindowPlacement stored;
        QRect desktop;
        QRect expected;
    } cases[] = {
        {"empty section", {}, {0, 0, 1920, 1080}, {672, 195, 577, 690}},
        {"only a width", {std::nullopt, std::nullopt, 801, std::nullopt}, {0, 0, 1920, 1080}, {560, 195, 801, 690}},
        {"only a height", {std::nullopt, std::nullopt, std::nullopt, 1001}, {0, 0, 1920, 1080}, {672, 40, 577, 1001}},
        {"two monitors, one left of the primary", {}, {-1280, 0, 3200, 1080}, {32, 195, 577, 690}},
        {"a window larger than the desktop", {std::nullopt, std::nullopt, 2000, 1500}, {0, 0, 1920, 1080},
         {-40, -210, 2000, 1500}},
        {"all stored, even off every screen", {-5000, 7000, 300, 200}, {0, 0, 1920, 1080}, {-5000, 7000, 300, 200}},
    };
    for (const auto& c : cases) EXPECT_EQ(placementRect(c.stored, defaults, c.desktop), c.expected) << c.what;
}

TEST(TabStops, ATabSpansTheCharacterCountInBaseUnits) {
    EXPECT_EQ(tabStopDialogUnits(8, 4), 16);
    EXPECT_DOUBLE_EQ(tabStopPixels(8, 4), 32.0);
    EXPECT_DOUBLE_EQ(tabStopPixels(7, 3), 10 * 7 / 4.0);  // (7 * 3) div 2 = 10 units
    EXPECT_DOUBLE_EQ(tabStopPixels(8, 0), 0.0);
}

}  // namespace
}  // namespace dotscope::ui
