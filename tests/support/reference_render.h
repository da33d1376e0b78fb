#pragma once
// The LCD image drawn the plain way, dot by dot, to hold the real renderer to:
// every line walked, every character looked at, every dot of every cell
// tested on its own and written one pixel at a time.

#include "fontx/fontx_file.h"
#include "lcd/bitmap.h"
#include "lcd/lcd_compose.h"
#include "lcd/lcd_render.h"
#include "lcd/view_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace dotscope::test {

// The glyph of code as its own xsize x ysize bitmap: dots in colour, the rest
// white, each dot read as its bit of the font's bytes (bytes outside the file
// read as zero, a code without a glyph is blank).
lcd::Bitmap referenceGlyph(const fontx::FontxFile& font, std::uint16_t code, lcd::ColorValue colour);

// The 600 x 600 LCD image of the Shift-JIS lines: pen from (1, 1 + gap), lines
// down by the gap and the tallest glyph so far, ANK glyphs dropped to the
// bottom of the tallest, tab_count spaces for a tab, characters only while the
// pen is within the limits, lead bytes with their trail byte to the Kanji font
// and a lead byte ending a line drawing nothing, cells clipped by the image.
// It stops at nothing else, so keep tab counts and line counts small.
lcd::Bitmap referenceRender(std::span<const std::string> sjisLines, const lcd::RenderFonts& fonts,
                            const lcd::ViewState& state);
// The same into image, made anew (for callers that render thousands of times).
void referenceRender(lcd::Bitmap& image, std::span<const std::string> sjisLines, const lcd::RenderFonts& fonts,
                     const lcd::ViewState& state);

// The view of width x height pixels from (left, top) of the view, each worked
// out on its own: the dot it shows at the look's magnification, or the grid;
// the dot is the image's pixel at the offset or white, ANDed with the frame
// colour on every outline of the look, complemented (the colour bits) when inverted.
lcd::Bitmap referenceView(const lcd::Bitmap& image, const lcd::ViewLook& look, int width, int height, int left = 0,
                          int top = 0);

}  // namespace dotscope::test
