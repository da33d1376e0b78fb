#pragma once
// The state of the main window that the LCD image and view depend on, and the
// rules by which the window's commands change it.

#include "bitmap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dotscope::lcd {

inline constexpr int kLcdImageSize = 600;    // the LCD image is 600 x 600
inline constexpr std::uint8_t kWakuOff = 9;  // eWakuMode of a frame switched off

// The two text colours: every glyph of the Kanji font in zenkakuColor, every
// glyph of the ANK font in hankakuColor; as the normal (not inverted) view shows them.
struct FontDispColors {
    ColorValue zenkakuColor = 0xFF00FF;
    ColorValue hankakuColor = 0xFF0000;
    void copyFrom(const FontDispColors& source) { *this = source; }
    bool operator==(const FontDispColors&) const = default;
};

struct ViewState {
    std::int32_t tab_count = 4;
    std::string ankFontPath;    // UTF-8, empty for none
    std::string kanjiFontPath;  // UTF-8, empty for none
    std::int32_t font_gapx = 0;
    std::int32_t font_gapy = 0;
    std::int32_t font_gapx_max = 3;
    std::int32_t font_gapy_max = 3;
    std::uint8_t eWakuMode = 5;
    ColorValue wakuColor = 0xFF0000;
    std::int32_t limit_xp = 360;
    std::int32_t limit_yp = 300;
    std::int32_t wakuOffsetX = 15;
    std::int32_t wakuOffsetY = 15;
    bool wakuOn = true;
    bool wakuInvert = true;
    FontDispColors fontDispColors;
    bool operator==(const ViewState&) const = default;
};

// One outline: the one-pixel closed rectangle through (0, 0) and (right,
// bottom), both corners included. For a panel of W x H dots right is W + 2 and
// bottom H + 2: the left and top lines run through column and row 0 of the LCD
// image, the text starts at column 1, and W + 1 columns lie inside.
struct Outline {
    int right;
    int bottom;
};

struct FrameMode {
    std::uint8_t index;
    const char* caption;  // UTF-8, as the frame-size list shows it
    const char* name;     // as dotscope-render's --frame spells it
    std::span<const Outline> outlines;
};

// The frame modes 0 to 7; any other eWakuMode draws no outline.
std::span<const FrameMode> frameModes();
std::span<const Outline> outlinesOf(std::uint8_t eWakuMode);
// The name of kWakuOff beside the modes' names.
inline constexpr const char* kWakuOffName = "off";
// The eWakuMode of a mode's name or of kWakuOffName; none for other names.
std::optional<std::uint8_t> frameModeNamed(std::string_view name);

struct ViewLook;
// What the view shows of the state: offsets, frame mode and colour, inversion.
ViewLook lookOf(const ViewState& state);

// Stored colours are those of the normal view. The inverted view shows each
// complemented, and the user picks a colour as it is seen.
constexpr ColorValue shownColor(ColorValue stored, bool inverted) { return inverted ? invertColor(stored) : stored; }
// The complement is its own inverse: a colour picked as seen, as it is stored.
constexpr ColorValue storedColor(ColorValue shown, bool inverted) { return shownColor(shown, inverted); }

// A gap box runs one step past each end of 0 to max; those steps wrap around,
// so the gap cycles through 0 to its maximum.
constexpr std::int32_t wrappedGap(std::int32_t value, std::int32_t max) {
    if (value > max) return 0;
    if (value < 0) return max;
    return value;
}

// One axis of a drag step of the LCD picture over a view extent pixels long:
// the offset follows the pointer from the anchor, held at 0 and at extent - 9.
// While it is held the anchor stays, so the picture follows again only once
// the pointer is back past the point of the last step that moved it.
struct DragStep {
    std::int32_t offset;
    int anchor;
};
constexpr DragStep dragStep(int pointer, int anchor, std::int32_t offset, int extent) {
    // In 64 bits: a hand-edited offset near the end of the range must not overflow.
    const std::int64_t n = std::int64_t{pointer} - anchor + offset;
    if (n < 0) return {0, anchor};
    if (n > std::int64_t{extent} - 10) return {extent - 9, anchor};
    return {static_cast<std::int32_t>(n), pointer};
}

// The offset at which a view extent pixels long keeps the picture when it
// changes size: within a drag's limits, 0 to extent - 9, so that a narrower
// view never leaves the picture wholly out of sight. A view of fewer than 10
// pixels holds it at 0.
constexpr std::int32_t offsetInView(std::int32_t offset, int extent) {
    const std::int32_t high = extent > 9 ? extent - 9 : 0;
    return offset < 0 ? 0 : offset > high ? high : offset;
}

}  // namespace dotscope::lcd
