#pragma once
// The state of the main window that the LCD image and view depend on.

#include "bitmap.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace dotscope::lcd {

inline constexpr int kLcdImageSize = 600;  // the LCD image is 600 x 600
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
    std::span<const Outline> outlines;
};

// The frame modes 0 to 7; any other eWakuMode draws no outline.
std::span<const FrameMode> frameModes();
std::span<const Outline> outlinesOf(std::uint8_t eWakuMode);

}  // namespace dotscope::lcd
