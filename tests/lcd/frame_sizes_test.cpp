// The frame sizes: the fixed modes' names, the user's own sizes, the drawing limits.

#include "lcd/frame_sizes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace dotscope {
namespace {

// Checks how frame sizes are named, numbered, stored and turned into outlines and drawing limits.
// A lcd::ViewState carries the state they share: the user's own sizes in customFrames, the mode
// shown in eWakuMode and the mode chosen in frameChoice. A user's size is known by its place in
// customFrames, its mode being 10 plus that index, so adding and removing sizes must keep the two
// mode fields in step with the list.
TEST(FrameSizes, EveryFrameModeHasANameThatLeadsBackToIt) {
    for (const auto& mode : lcd::frameModes()) EXPECT_EQ(lcd::frameModeNamed(mode.name), mode.index) << mode.name;
    EXPECT_EQ(lcd::frameModeNamed(lcd::kWakuOffName), lcd::kWakuOff);
    EXPECT_FALSE(lcd::frameModeNamed("128 x 64"));  // the list's caption is not a name
    EXPECT_FALSE(lcd::frameModeNamed(""));
}

lcd::ViewState withFrames(std::initializer_list<lcd::CustomFrame> frames) {
    lcd::ViewState state;
    // Built, then moved in: GCC 12 takes the inlined copy-assignment for a null dereference.
    state.customFrames = std::vector<lcd::CustomFrame>(frames);
    return state;
}

// Width and height must be 1 to 600, in plain digits: a sign, a leading zero, a space before the
// size or around the x, or anything but a space right after it makes the whole text invalid. The x
// may be a capital, and spaces around the name are dropped.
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
            // The parsed frames are compared and not the texts, because writing normalizes the
            // spelling: "1X600  padded " comes back as "1x600 padded".
            EXPECT_EQ(lcd::parseCustomFrame(lcd::customFrameText(*frame)), frame) << c.text;
        }
    }
    EXPECT_EQ(lcd::customFrameText({96, 64, ""}), "96x64");
    EXPECT_EQ(lcd::customFrameText({96, 64, "OLED"}), "96x64 OLED");
}

TEST(CustomFrames, TheyFollowTheFixedEntriesAsModesFromTen) {
    const auto state = withFrames({{96, 64, ""}, {240, 135, "TFT"}});
    EXPECT_EQ(lcd::frameEntryCount(state), 10u);
    // Entries 0 to 7 are the fixed ones and equal their modes. The user's sizes follow without a
    // gap in the list but start at mode 10, so entry 8 is mode 10 and entry 9 is mode 11.
    const std::pair<std::size_t, std::uint8_t> entries[] = {{0, 0}, {7, 7}, {8, 10}, {9, 11}};
    for (auto [entry, mode] : entries) {
        EXPECT_EQ(lcd::modeOfEntry(state, entry), mode) << entry;
        EXPECT_EQ(lcd::entryOfMode(state, mode), entry) << entry;
    }
    EXPECT_FALSE(lcd::modeOfEntry(state, 10));
    // 8 and 9 lie between the fixed and the custom modes, 12 is one past the two sizes given, and
    // 255 is the end of the byte. None may lead to an entry, or to outlines.
    for (const std::uint8_t mode : std::initializer_list<std::uint8_t>{8, 9, 12, 255}) {
        EXPECT_FALSE(lcd::entryOfMode(state, mode)) << int{mode};
        EXPECT_FALSE(lcd::namesFrameEntry(state, mode)) << int{mode};
        EXPECT_TRUE(lcd::outlinesOf(state, mode).empty()) << int{mode};
    }
    EXPECT_EQ(lcd::entryCaption(state, 5), "320 x 240");
    EXPECT_EQ(lcd::entryCaption(state, 8), "96 x 64");
    EXPECT_EQ(lcd::entryCaption(state, 9), "240 x 135 TFT");
    // A W x H panel's outline runs through (0, 0) and (W + 2, H + 2), as the fixed ones do.
    EXPECT_EQ(lcd::outlinesOf(state, 11), lcd::Outlines(std::vector<lcd::Outline>{{242, 137}}));
    EXPECT_EQ(lcd::outlinesOf(state, 0), lcd::fixedOutlines(0));
    EXPECT_EQ(lcd::outlineOfPanel(128, 64), (lcd::Outline{130, 66}));
}

// Modes refer to sizes by position, so removing index 1 moves the size at index 2 down, and mode
// 12 must become 11 to go on meaning 72 x 40. Mode 10, before the gap, keeps its number.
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
        // Both fields start on the same mode, as both have to be adjusted on removal.
        state.eWakuMode = state.frameChoice = c.mode;
        lcd::removeCustomFrame(state, c.removed);
        EXPECT_EQ(state.eWakuMode, c.after) << c.what;
        EXPECT_EQ(state.frameChoice, c.after) << c.what;
        EXPECT_EQ(state.customFrames.size(), 2u) << c.what;
    }
    auto state = withFrames({});
    EXPECT_EQ(lcd::addCustomFrame(state, {96, 64, ""}), std::optional<std::uint8_t>(10));
    EXPECT_FALSE(lcd::addCustomFrame(state, {601, 64, ""}));
    // The list is filled directly to its limit, so the next valid size is refused for want of room
    // and not for its measures.
    state.customFrames.resize(lcd::kMaxCustomFrames, {8, 8, ""});
    EXPECT_FALSE(lcd::addCustomFrame(state, {96, 64, ""}));  // the mode would not fit its byte
}

TEST(DrawingLimits, FollowingThePanelDrawsTheCharactersWhoseCornerLiesOnIt) {
    // Limits are the outline less the 2 dots it adds: a 128 x 64 panel has the outline (130, 66)
    // and gives 128 and 64. With several outlines the largest width and height count.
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
        // Only frameChoice is set here: the limits follow the panel chosen, not the mode shown in
        // eWakuMode.
        state.frameChoice = c.choice;
        const auto limits = lcd::drawingLimits(state);
        EXPECT_EQ(limits.x, c.limits.x) << c.what;
        EXPECT_EQ(limits.y, c.limits.y) << c.what;
    }
}

TEST(FrameSizes, TheCommandLinesFrameNamesAFixedModeOffOrAnySize) {
    lcd::ViewState state;
    // No fixed mode has this size, so it is added to the user's sizes, and as the first there it
    // gets kFirstCustomMode.
    ASSERT_TRUE(lcd::chooseFrameNamed(state, "96x64"));
    EXPECT_EQ(state.eWakuMode, lcd::kFirstCustomMode);
    EXPECT_EQ(state.frameChoice, lcd::kFirstCustomMode);
    EXPECT_EQ(lcd::shownOutlines(state), lcd::Outlines(std::vector<lcd::Outline>{{98, 66}}));
    ASSERT_TRUE(lcd::chooseFrameNamed(state, "128x64"));
    EXPECT_EQ(state.eWakuMode, 0);  // the fixed mode of that size
    ASSERT_TRUE(lcd::chooseFrameNamed(state, "off"));
    EXPECT_EQ(state.eWakuMode, lcd::kWakuOff);
    EXPECT_TRUE(lcd::chosenPanel(state).empty());
    // A name after the size is refused here, although parseCustomFrame accepts one.
    for (const char* name : {"96x64 name", "0x64", "big"}) EXPECT_FALSE(lcd::chooseFrameNamed(state, name)) << name;
}

}  // namespace
}  // namespace dotscope
