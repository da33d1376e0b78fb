// The view-state prefix of the font and text fuzz targets: zero bytes give the
// program's default state, and the prefix written for a state gives it back,
// so that the seeds and the kept inputs mean what they were made to mean.

#include "app/value_ranges.h"
#include "fuzz/fuzz_bodies.h"
#include "lcd/frame_sizes.h"

#include <gtest/gtest.h>

namespace dotscope {
namespace {

// The fields the prefix carries, as they compare.
auto fieldsOf(const lcd::ViewState& s) {
    // The tuple holds copies of the fields, and two tuples are equal only when every field
    // matches. A field left out here would go unchecked by both tests that compare states.
    return std::tuple{s.font_gapx,     s.font_gapy,   s.font_gapx_max,     s.font_gapy_max, s.limit_xp,   s.limit_yp,
                      s.tab_count,     s.wakuOffsetX, s.wakuOffsetY,       s.eWakuMode,     s.wakuInvert, s.wakuOn,
                      s.magnification, s.dotGrid,     s.limitsFollowFrame, s.customFrames,  s.frameChoice};
}

TEST(ViewPrefix, ZeroBytesAndNoBytesGiveTheDefaultState) {
    // The zeros are exactly one prefix long and the empty vector has no prefix at all. Both must
    // read as the default state with choice 0 and nothing left over.
    const std::vector<std::uint8_t> zeros(fuzz::kViewPrefixSize, 0);
    for (const auto& bytes : {zeros, std::vector<std::uint8_t>{}}) {
        const auto input = fuzz::takeViewState(bytes);
        EXPECT_EQ(fieldsOf(input.state), fieldsOf(lcd::ViewState{}));
        EXPECT_EQ(input.choice, 0);
        EXPECT_TRUE(input.rest.empty());
    }
}

TEST(ViewPrefix, WrittenStateReadsBackAtEveryBound) {
    namespace r = app::ranges;
    lcd::ViewState low;
    low.font_gapx = r::kGap.min;
    low.font_gapy = r::kGap.min;
    low.font_gapx_max = r::kGapMax.min;
    low.font_gapy_max = r::kGapMax.min;
    low.limit_xp = r::kLimit.min;
    low.limit_yp = r::kLimit.min;
    low.tab_count = r::kTabCount.min;
    low.wakuOffsetX = r::kOffset.min;
    low.wakuOffsetY = r::kOffset.min;
    low.eWakuMode = 0;
    low.frameChoice = 0;
    low.wakuInvert = false;
    low.magnification = r::kMagnification.min;
    // One custom frame goes into each of the three states, so kFirstCustomMode has an entry to
    // name in the states that choose it.
    low.customFrames = {{r::kPanelSide.min, r::kPanelSide.min, {}}};
    lcd::ViewState high;
    high.font_gapx = r::kGap.max;
    high.font_gapy = r::kGap.max;
    high.font_gapx_max = r::kGapMax.max;
    high.font_gapy_max = r::kGapMax.max;
    high.limit_xp = r::kLimit.max;
    high.limit_yp = r::kLimit.max;
    high.tab_count = r::kTabCount.max;
    high.wakuOffsetX = r::kOffset.max;
    high.wakuOffsetY = r::kOffset.max;
    // The frame mode and the frame choice get different constants here, while low and odd give
    // both fields the same one. A prefix that stored one and derived the other would fail on this
    // state.
    high.eWakuMode = lcd::kWakuOff;
    high.wakuOn = false;
    high.magnification = r::kMagnification.max;
    high.dotGrid = true;
    high.limitsFollowFrame = true;
    high.customFrames = {{r::kPanelSide.max, r::kPanelSide.max, {}}};
    high.frameChoice = lcd::kFirstCustomMode;
    // Small and negative values away from most bounds. The fields not set here keep their
    // defaults, and those must come back too.
    lcd::ViewState odd;
    odd.font_gapx = -1;
    odd.tab_count = 3;
    odd.limit_xp = 0;
    odd.wakuOffsetY = -15;
    odd.magnification = 5;
    odd.customFrames = {{96, 40, {}}};
    odd.eWakuMode = lcd::kFirstCustomMode;
    odd.frameChoice = lcd::kFirstCustomMode;
    for (const auto& state : {low, high, odd}) {
        auto bytes = fuzz::viewPrefix(state, 0xA5);
        ASSERT_EQ(bytes.size(), fuzz::kViewPrefixSize);
        // A byte just past the prefix shows that takeViewState consumes exactly kViewPrefixSize
        // bytes: one byte more and rest would be empty, one fewer and it would hold two.
        bytes.push_back(0x42);
        const auto input = fuzz::takeViewState(bytes);
        EXPECT_EQ(fieldsOf(input.state), fieldsOf(state));
        EXPECT_EQ(input.choice, 0xA5);
        // Fatal, because the next line indexes the first element.
        ASSERT_EQ(input.rest.size(), 1u);
        EXPECT_EQ(input.rest[0], 0x42);
    }
}

TEST(ViewPrefix, AnyBytesGiveValuesInTheirRanges) {
    namespace r = app::ranges;
    // The fills are the two extremes, the smallest nonzero byte, and 0x7F and 0x80, which lie
    // either side of the sign change when a byte is read as signed (127 and -128).
    for (const int fill : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        const auto s = fuzz::takeViewState(
                           std::vector<std::uint8_t>(fuzz::kViewPrefixSize, static_cast<std::uint8_t>(fill)))
                           .state;
        EXPECT_TRUE(r::kGap.holds(s.font_gapx) && r::kGap.holds(s.font_gapy)) << fill;
        EXPECT_TRUE(r::kGapMax.holds(s.font_gapx_max) && r::kGapMax.holds(s.font_gapy_max)) << fill;
        EXPECT_TRUE(r::kLimit.holds(s.limit_xp) && r::kLimit.holds(s.limit_yp)) << fill;
        EXPECT_TRUE(r::kOffset.holds(s.wakuOffsetX) && r::kOffset.holds(s.wakuOffsetY)) << fill;
        EXPECT_TRUE(r::kTabCount.holds(s.tab_count)) << fill;
        EXPECT_TRUE(r::kMagnification.holds(s.magnification)) << fill;
        // Checks nothing when a fill yields no custom frames.
        for (const auto& frame : s.customFrames)
            EXPECT_TRUE(r::kPanelSide.holds(frame.width) && r::kPanelSide.holds(frame.height)) << fill;
        // The chosen panel is one the frame-size list shows, or the designed one.
        EXPECT_TRUE(lcd::namesFrameEntry(s, s.frameChoice)) << fill;
    }
}

}  // namespace
}  // namespace dotscope
