// The rules by which the window's commands change the view state.

#include "lcd/frame_sizes.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace dotscope {
namespace {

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
    // The streamed pair tells which case failed, since the loop checks them all from one line.
    for (const auto& c : cases) EXPECT_EQ(lcd::wrappedGap(c.value, c.max), c.gap) << c.value << " of " << c.max;
}

TEST(ViewRules, ColoursArePickedAsSeenAndStoredAsTheNormalViewShowsThem) {
    // Inverted, red seen on the frame is cyan stored; the round trip is exact.
    EXPECT_EQ(lcd::storedColor(0x0000FF, true), 0xFFFF00u);
    EXPECT_EQ(lcd::shownColor(0xFFFF00, true), 0x0000FFu);
    // A single flip would pass with a wrong mask on one side; going there and back shows that both
    // directions use the same one.
    EXPECT_EQ(lcd::shownColor(lcd::storedColor(0x123456, true), true), 0x123456u);
    EXPECT_EQ(lcd::storedColor(0x123456, false), 0x123456u);
    EXPECT_EQ(lcd::shownColor(0x12FF00FF, true), 0x1200FF00u);  // the top byte is kept
}

// Each case gives the offset and the anchor after one step. From offset 15 and anchor 100, pointer
// 575 asks for 490, one less than the limit of 491, so the step is free and the anchor follows.
// Pointer 2000 asks for 1915 and is held, with the anchor left at 100.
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

// An offset within the limits is kept, so a resize moves the picture only when the new extent no
// longer has room for it: 491 is kept at 500 and becomes 291 at 300.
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
            // The fixed start at anchor 100 and offset 15 makes the four pointers ask for -1085,
            // -85, 65 and 1915, which covers both edges and the free range.
            const auto step = lcd::dragStep(pointer, 100, 15, extent);
            EXPECT_EQ(lcd::offsetInView(step.offset, extent), step.offset) << pointer << " in " << extent;
        }
}

TEST(ViewRules, EveryFrameModeHasANameThatLeadsBackToIt) {
    // The lookup must return the index of the very mode the name came from, so two modes sharing a
    // name would fail here.
    for (const auto& mode : lcd::frameModes()) EXPECT_EQ(lcd::frameModeNamed(mode.name), mode.index) << mode.name;
    EXPECT_EQ(lcd::frameModeNamed(lcd::kWakuOffName), lcd::kWakuOff);
    EXPECT_FALSE(lcd::frameModeNamed("128 x 64"));  // the list's caption is not a name
    EXPECT_FALSE(lcd::frameModeNamed(""));
}

TEST(ViewRules, TheLookIsTheStatesOffsetsFrameAndInversion) {
    lcd::ViewState state;
    state.wakuOffsetX = -3;
    state.wakuOffsetY = 40;
    state.eWakuMode = 6;
    state.wakuColor = 0x00FF00;
    state.wakuInvert = false;
    // The look takes the outlines of the mode, not its number, which is why the check below
    // compares with fixedOutlines.
    const lcd::ViewLook look = lcd::lookOf(state);
    EXPECT_EQ(look.offsetX, -3);
    EXPECT_EQ(look.offsetY, 40);
    EXPECT_EQ(look.outlines, lcd::fixedOutlines(6));
    EXPECT_EQ(look.wakuColor, 0x00FF00u);
    EXPECT_FALSE(look.inverted);
}

}  // namespace
}  // namespace dotscope

namespace dotscope {
namespace {

// The frames go straight into the list without the checks of addCustomFrame, and the rest of the
// state keeps its defaults. The first frame answers to mode 10, the second to 11.
lcd::ViewState withFrames(std::initializer_list<lcd::CustomFrame> frames) {
    lcd::ViewState state;
    state.customFrames = frames;
    return state;
}

// Each side runs from 1 to 600, and the x may be a capital. Signs, leading blanks, blanks around
// the x and zeros in front, as in 0096, are refused. A name must be parted from the height by a
// blank, so 96x64x fails, and blanks around the name are dropped.
TEST(CustomFrames, TheStoredFormIsWxHAndAnOptionalName) {
    struct Case {
        const char* text;
        std::optional<lcd::CustomFrame> frame;
    } cases[] = {
        {"96x64", lcd::CustomFrame{96, 64, ""}},
        {"240x135 ST7789 board", lcd::CustomFrame{240, 135, "ST7789 board"}},
        {"1X600  padded ", lcd::CustomFrame{1, 600, "padded"}},
        {"296x128 ", lcd::CustomFrame{296, 128, ""}},
        {"0x64", std::nullopt},
        {"601x64", std::nullopt},
        {"96x", std::nullopt},
        {"x64", std::nullopt},
        {"+96x64", std::nullopt},
        {"96x64x", std::nullopt},
        {" 96x64", std::nullopt},
        {"96 x 64", std::nullopt},
        {"0096x64", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto frame = lcd::parseCustomFrame(c.text);
        EXPECT_EQ(frame, c.frame) << c.text;
        if (frame) {
            // The round trip compares frames and not texts, because the written form is the tidy
            // one: "1X600  padded " is read as 1 by 600 with the name "padded", without its outer
            // blanks.
            EXPECT_EQ(lcd::parseCustomFrame(lcd::customFrameText(*frame)), frame) << c.text;
        }
    }
    EXPECT_EQ(lcd::customFrameText({96, 64, ""}), "96x64");
    EXPECT_EQ(lcd::customFrameText({96, 64, "OLED"}), "96x64 OLED");
}

// An entry is a place in the list, a mode the number kept in the state. They agree for the eight
// fixed entries, 0 to 7; after that a custom entry's mode is two higher, so entry 8 is mode 10.
TEST(CustomFrames, TheyFollowTheFixedEntriesAsModesFromTen) {
    const auto state = withFrames({{96, 64, ""}, {240, 135, "TFT"}});
    EXPECT_EQ(lcd::frameEntryCount(state), 10u);
    const std::pair<std::size_t, std::uint8_t> entries[] = {{0, 0}, {7, 7}, {8, 10}, {9, 11}};
    for (auto [entry, mode] : entries) {
        EXPECT_EQ(lcd::modeOfEntry(state, entry), mode) << entry;
        EXPECT_EQ(lcd::entryOfMode(state, mode), entry) << entry;
    }
    EXPECT_FALSE(lcd::modeOfEntry(state, 10));
    // 8 and 9 lie in the gap between fixed and custom modes, and 12 is one past the last of the
    // two frames. Such modes must give no entry and no outlines. The int{mode} in the messages
    // prints a number where a byte would print as a character.
    for (const std::uint8_t mode : std::initializer_list<std::uint8_t>{8, 9, 12, 255}) {
        EXPECT_FALSE(lcd::entryOfMode(state, mode)) << int{mode};
        EXPECT_FALSE(lcd::namesFrameEntry(state, mode)) << int{mode};
        EXPECT_TRUE(lcd::outlinesOf(state, mode).empty()) << int{mode};
    }
    EXPECT_EQ(lcd::entryCaption(state, 5), "320 x 240");
    // The caption has blanks around the x, unlike the stored form, and a name is added only when
    // there is one.
    EXPECT_EQ(lcd::entryCaption(state, 8), "96 x 64");
    EXPECT_EQ(lcd::entryCaption(state, 9), "240 x 135 TFT");
    // A W x H panel's outline runs through (0, 0) and (W + 2, H + 2), as the fixed ones do.
    EXPECT_EQ(lcd::outlinesOf(state, 11), lcd::Outlines(std::vector<lcd::Outline>{{242, 137}}));
    EXPECT_EQ(lcd::outlinesOf(state, 0), lcd::fixedOutlines(0));
    EXPECT_EQ(lcd::outlineOfPanel(128, 64), (lcd::Outline{130, 66}));
}

// A custom mode is 10 plus the frame's index, so removing index 1 takes away mode 11 and turns 12
// into 11. Without that shift a view on the third size would point past the end of the shortened
// list.
TEST(CustomFrames, RemovingOneKeepsEveryOtherModeOnItsSize) {
    struct Case {
        const char* what;
        std::uint8_t mode;
        std::size_t removed;
        std::uint8_t after;
    } cases[] = {
        {"a fixed mode stays", 3, 0, 3},
        {"the frame off stays", lcd::kWakuOff, 1, lcd::kWakuOff},
        {"a size before the removed one stays", 10, 1, 10},
        {"a size after it moves down with it", 12, 1, 11},
        {"the removed size goes back to the designed 320 x 240", 11, 1, 5},
    };
    for (const auto& c : cases) {
        auto state = withFrames({{96, 64, "a"}, {128, 32, "b"}, {72, 40, "c"}});
        // Both fields hold a mode number, so the removal has to correct both; starting them equal
        // lets one expected value serve for the two.
        state.eWakuMode = state.frameChoice = c.mode;
        lcd::removeCustomFrame(state, c.removed);
        EXPECT_EQ(state.eWakuMode, c.after) << c.what;
        EXPECT_EQ(state.frameChoice, c.after) << c.what;
        EXPECT_EQ(state.customFrames.size(), 2u) << c.what;
    }
    auto state = withFrames({});
    EXPECT_EQ(lcd::addCustomFrame(state, {96, 64, ""}), std::optional<std::uint8_t>(10));
    EXPECT_FALSE(lcd::addCustomFrame(state, {601, 64, ""}));
    // The list is filled directly up to its limit, which is quicker than adding frames one by one
    // and leaves the next add no room.
    state.customFrames.resize(lcd::kMaxCustomFrames, {8, 8, ""});
    EXPECT_FALSE(lcd::addCustomFrame(state, {96, 64, ""}));  // the mode would not fit its byte
}

// The limits come from the outlines less the 2 that outlineOfPanel adds: 130 x 66 gives 128 and
// 64. The stored 400 and 200 match none of the panels, so a result shows plainly which source was
// used. They are used when following is off, and also when it is on but no panel is chosen.
TEST(DrawingLimits, FollowingThePanelDrawsTheCharactersWhoseCornerLiesOnIt) {
    struct Case {
        const char* what;
        bool follow;
        std::uint8_t choice;
        lcd::DrawingLimits limits;
    } cases[] = {
        {"off: the stored limits", false, 0, {400, 200}},
        {"a 128 x 64 panel: its columns 1 to 128, rows 1 to 64", true, 0, {128, 64}},
        {"a custom 96 x 40 panel", true, 10, {96, 40}},
        {"several outlines: the box around them", true, 6, {128, 128}},
        {"all six", true, 7, {320, 320}},
        {"no panel chosen: the stored limits", true, lcd::kWakuOff, {400, 200}},
    };
    for (const auto& c : cases) {
        auto state = withFrames({{96, 40, ""}});
        state.limit_xp = 400;
        state.limit_yp = 200;
        state.limitsFollowFrame = c.follow;
        // Only frameChoice is set and eWakuMode keeps its default, so the limits have to follow
        // the choice.
        state.frameChoice = c.choice;
        const auto limits = lcd::drawingLimits(state);
        EXPECT_EQ(limits.x, c.limits.x) << c.what;
        EXPECT_EQ(limits.y, c.limits.y) << c.what;
    }
}

// A step beyond either end changes nothing: 8 stays 8 going up and 1 stays 1 going down.
TEST(ViewRules, MagnificationStepsHoldAtBothEnds) {
    EXPECT_EQ(lcd::steppedMagnification(1, 1), 2);
    EXPECT_EQ(lcd::steppedMagnification(4, 1), 6);
    EXPECT_EQ(lcd::steppedMagnification(8, 1), 8);
    EXPECT_EQ(lcd::steppedMagnification(6, -1), 4);
    EXPECT_EQ(lcd::steppedMagnification(1, -1), 1);
    EXPECT_EQ(lcd::steppedMagnification(5, 1), 2);  // no step: from 1
    EXPECT_EQ(lcd::validMagnification(5), 1);
    EXPECT_EQ(lcd::validMagnification(0), 1);
    EXPECT_FALSE(lcd::gridShown(3, true));
    EXPECT_TRUE(lcd::gridShown(4, true));
    EXPECT_FALSE(lcd::gridShown(8, false));
}

// The names are applied to one state in turn, so each choice must replace the one before it. A
// size that no fixed mode has becomes a custom frame, here the first, while 128x64 resolves to
// fixed mode 0.
TEST(ViewRules, TheCommandLinesFrameNamesAFixedModeOffOrAnySize) {
    lcd::ViewState state;
    // ASSERT ends the test if the name is refused, since the checks after it read the state that
    // the choice leaves.
    ASSERT_TRUE(lcd::chooseFrameNamed(state, "96x64"));
    EXPECT_EQ(state.eWakuMode, lcd::kFirstCustomMode);
    EXPECT_EQ(state.frameChoice, lcd::kFirstCustomMode);
    EXPECT_EQ(lcd::shownOutlines(state), lcd::Outlines(std::vector<lcd::Outline>{{98, 66}}));
    ASSERT_TRUE(lcd::chooseFrameNamed(state, "128x64"));
    EXPECT_EQ(state.eWakuMode, 0);  // the fixed mode of that size
    ASSERT_TRUE(lcd::chooseFrameNamed(state, "off"));
    EXPECT_EQ(state.eWakuMode, lcd::kWakuOff);
    EXPECT_TRUE(lcd::chosenPanel(state).empty());
    // A size with a name after it is refused here, although parseCustomFrame reads that form.
    for (const char* name : {"96x64 name", "0x64", "big"}) EXPECT_FALSE(lcd::chooseFrameNamed(state, name)) << name;
}

}  // namespace
}  // namespace dotscope
