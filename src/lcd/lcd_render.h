#pragma once
// Laying text out into the 600 x 600 LCD image, dot by dot.

#include "bitmap.h"
#include "fontx/fontx_coverage.h"
#include "view_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace dotscope::lcd {

struct RenderFonts {
    const fontx::FontxFile* kanji = nullptr;  // none: double-byte characters are skipped
    const fontx::FontxFile* ank = nullptr;    // none: single-byte characters are skipped
};

struct RenderStats {
    std::size_t linesWalked = 0;  // lines fetched from the text
    std::size_t glyphsDrawn = 0;
};

// Fills sjis with line index of the text in Shift-JIS bytes; false past the
// last line. Lines are asked for in order and only while one can still show.
using LineFetch = std::function<bool(std::size_t index, std::string& sjis)>;

// Shift-JIS lead bytes. Every other byte, the half-width katakana among them,
// is a single-byte (ANK) code.
constexpr bool isLeadByte(std::uint8_t c) { return fontx::isShiftJisLeadByte(c); }

// Clears target to a white 600 x 600 image and draws the text into it with the
// fonts, gaps, limits, tab count and colours of state. A target kept from the
// previous call is cleared only where that call drew (see InkCanvas), so keep
// it between refreshes.
RenderStats renderLcdImage(Bitmap& target, const LineFetch& lines, const RenderFonts& fonts, const ViewState& state);
RenderStats renderLcdImage(Bitmap& target, std::span<const std::string> sjisLines, const RenderFonts& fonts,
                           const ViewState& state);

// Draws glyphs in one colour: each glyph byte turns into eight pixels by a
// table made once for the colour.
class GlyphPainter {
public:
    using Runs = std::array<std::array<Pixel, 8>, 256>;
    explicit GlyphPainter(ColorValue colour);
    // Copies the glyph's whole cell, xsize x ysize, with its top-left corner at
    // (x, y): dots in this painter's colour, the rest white; whatever falls
    // outside target is dropped.
    void draw(Bitmap& target, const fontx::FontxFile& font, std::uint16_t code, std::int64_t x, std::int64_t y) const;
    const Runs& runs() const { return runs_; }

private:
    Runs runs_;
};

}  // namespace dotscope::lcd
