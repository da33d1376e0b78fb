#pragma once
// The ranges numbers from outside (the settings file, the command line) are
// held to. Each is wide enough for any real use and narrow enough that every
// sum and product the program makes of such numbers fits in 32 bits with room
// to spare: a gap of 255 times a tab count of 1000 plus a limit of 100,000
// stays far from 2^31. The settings file takes the nearest bound for a value
// outside its range; dotscope-render refuses one, naming the range.

#include "lcd/view_state.h"

#include <algorithm>
#include <cstdint>

namespace dotscope::app {

struct ValueRange {
    std::int32_t min;
    std::int32_t max;

    constexpr bool holds(std::int64_t value) const { return value >= min && value <= max; }
    constexpr std::int32_t nearest(std::int64_t value) const {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, min, max));
    }
};

namespace ranges {
// Character and line gaps, in dots.
inline constexpr ValueRange kGap{-255, 255};
// The largest gap a gap box steps to.
inline constexpr ValueRange kGapMax{0, 255};
// How far right and down text is drawn, in LCD pixels.
inline constexpr ValueRange kLimit{-100'000, 100'000};
// Where the LCD image stands in the view, in pixels.
inline constexpr ValueRange kOffset{-100'000, 100'000};
// Spaces a tab draws.
inline constexpr ValueRange kTabCount{0, 1000};
// A window's corner, width and height, in screen pixels.
inline constexpr ValueRange kWindowGeometry{-1'000'000, 1'000'000};
// A pane's height or width, in pixels.
inline constexpr ValueRange kPaneSize{0, 1'000'000};
// A stored list position; -1 for none.
inline constexpr ValueRange kListIndex{-1, 10'000'000};
// Screen pixels a dot of the view, each way; dotscope-render's --scale too.
// 600 dots at 8 make a picture of 4,800 pixels a side, which any PNG holds.
inline constexpr ValueRange kMagnification{1, 8};
// A side of a panel of the user's own, in dots: no panel is larger than the
// LCD image it is drawn into.
inline constexpr ValueRange kPanelSide{1, lcd::kMaxPanelSide};
// How many panels of the user's own the file lists: each takes a mode byte.
inline constexpr ValueRange kCustomFrameCount{0, static_cast<std::int32_t>(lcd::kMaxCustomFrames)};
}  // namespace ranges

}  // namespace dotscope::app
