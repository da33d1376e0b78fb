/*
 * Holds the table of fixed frame modes and answers lookups in it, by mode number for the outlines
 * and by name for the number. A row's position must equal its mode number, since outlinesOf
 * indexes the table directly.
 */
#include "view_state.h"

#include "lcd_compose.h"

namespace dotscope::lcd {
namespace {

// An outline is its panel plus one dot on every side: 128 x 64 gives 130 x 66.
constexpr Outline k128x64[] = {{130, 66}};
constexpr Outline k128x128[] = {{130, 130}};
constexpr Outline k128x160[] = {{130, 162}};
constexpr Outline k160x128[] = {{162, 130}};
constexpr Outline k240x320[] = {{242, 322}};
constexpr Outline k320x240[] = {{322, 242}};
constexpr Outline k128x64and128[] = {{130, 130}, {130, 66}};
constexpr Outline kAll[] = {{322, 242}, {242, 322}, {130, 162}, {162, 130}, {130, 130}, {130, 66}};

constexpr FrameMode kModes[] = {
    {0, "128 x 64", "128x64", k128x64},
    {1, "128 x 128", "128x128", k128x128},
    {2, "128 x 160", "128x160", k128x160},
    {3, "160 x 128", "160x128", k160x128},
    {4, "240 x 320", "240x320", k240x320},
    {5, "320 x 240", "320x240", k320x240},
    {6, "128 x (64, 128)", "128x64+128", k128x64and128},
    {7, "全表示", "all", kAll},
};

}  // namespace

std::span<const FrameMode> frameModes() { return kModes; }

// Only 0 to 7 have a row; kWakuOff (9) and the custom modes from 10 get an empty span.
std::span<const Outline> outlinesOf(std::uint8_t eWakuMode) {
    if (eWakuMode < std::size(kModes)) return kModes[eWakuMode].outlines;
    return {};
}

std::optional<std::uint8_t> frameModeNamed(std::string_view name) {
    for (const auto& mode : kModes)
        if (name == mode.name) return mode.index;
    if (name == kWakuOffName) return kWakuOff;
    return std::nullopt;
}

ViewLook lookOf(const ViewState& state) {
    return {state.wakuOffsetX, state.wakuOffsetY, state.eWakuMode, state.wakuColor, state.wakuInvert};
}

}  // namespace dotscope::lcd
