#pragma once
// The state of the main window that the LCD image and view depend on: one
// plain struct that widgets show and change, rendering reads and the settings
// file keeps. The rules over it live in two rooms beside it: frame_sizes.h
// (the frame modes, the frame-size list, the user's own sizes) and
// view_rules.h (magnification, colours, gaps, the drag).

#include "bitmap.h"
#include "fontx/fontx_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// A panel size of the user's own, listed after the fixed frame modes. Its
// eWakuMode is kFirstCustomMode + its index, so that 0 to 7 and 9 keep their
// meanings in files written before.
struct CustomFrame {
    int width = 0;     // dots, 1 to kMaxPanelSide
    int height = 0;    // dots, 1 to kMaxPanelSide
    std::string name;  // UTF-8, may be empty
    bool operator==(const CustomFrame&) const = default;
};
inline constexpr int kMaxPanelSide = 600;
inline constexpr std::uint8_t kFirstCustomMode = 10;
// eWakuMode is a byte: the modes 10 to 255.
inline constexpr std::size_t kMaxCustomFrames = 256 - kFirstCustomMode;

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
    // The user's own panel sizes, in the order the frame-size list shows them.
    std::vector<CustomFrame> customFrames;
    // The frame-size list's entry as a mode, whether the frame is on or not
    // (eWakuMode is it while the frame is on, kWakuOff while it is off): the
    // panel the drawing limits, the problem finder and the framebuffer go by.
    // kWakuOff: no panel. Not stored; eWakuMode is.
    std::uint8_t frameChoice = 5;
    // The drawing limits follow the chosen panel instead of limit_xp and
    // limit_yp, which stay as they are (see drawingLimits).
    bool limitsFollowFrame = false;
    // Screen pixels a dot of the LCD view (one of kMagnifications), and the
    // gap between dots from kGridFrom up.
    int magnification = 1;
    bool dotGrid = false;
    bool operator==(const ViewState&) const = default;
};

// The path of the font of this kind in use: ankFontPath or kanjiFontPath.
inline std::string& fontPathOf(ViewState& state, fontx::CodeType kind) {
    return kind == fontx::CodeType::kanji ? state.kanjiFontPath : state.ankFontPath;
}
inline const std::string& fontPathOf(const ViewState& state, fontx::CodeType kind) {
    return kind == fontx::CodeType::kanji ? state.kanjiFontPath : state.ankFontPath;
}

}  // namespace dotscope::lcd
