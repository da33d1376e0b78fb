#pragma once
// Pictures as the tests compare them.

#include "fontx/fontx_file.h"
#include "lcd/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace dotscope::test {

// Success when both have the same size and pixels; else where the first
// difference lies, with both pixels.
::testing::AssertionResult sameBitmap(const lcd::Bitmap& actual, const lcd::Bitmap& expected);
bool allWhite(const lcd::Bitmap& image);

// True when the whole cell of code's glyph lies with its top-left corner at
// (x, y) of image: each dot of the font's bytes in colour, the rest of the cell
// white; whatever falls outside the image is not looked at. The cell is the
// reference renderer's (read dot by dot, apart from the renderer it checks).
::testing::AssertionResult glyphAt(const lcd::Bitmap& image, const fontx::FontxFile& font, std::uint16_t code, int x,
                                   int y, lcd::ColorValue colour);

}  // namespace dotscope::test
