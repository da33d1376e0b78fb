#pragma once

#include "fontx/fontx_file.h"
#include "lcd/bitmap.h"
#include "lcd/lcd_render.h"
#include "support/reference_render.h"

#include <gtest/gtest.h>

#include <string>

namespace dotscope::test {

// True when the cell of code's glyph lies at (x, y) of image in colour.
inline ::testing::AssertionResult glyphAt(const lcd::Bitmap& image, const fontx::FontxFile& font, std::uint16_t code,
                                          int x, int y, lcd::ColorValue colour) {
    const auto glyph = referenceGlyph(font, code, colour);
    for (int gy = 0; gy < glyph.height; ++gy)
        for (int gx = 0; gx < glyph.width; ++gx) {
            const int ix = x + gx, iy = y + gy;
            if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
            if (image.at(ix, iy) != glyph.at(gx, gy))
                return ::testing::AssertionFailure() << "glyph " << std::hex << code << std::dec << " not at (" << x << ", "
                                                     << y << "): pixel (" << ix << ", " << iy << ") differs";
        }
    return ::testing::AssertionSuccess();
}

inline bool allWhite(const lcd::Bitmap& image) {
    for (auto p : image.pixels)
        if (p != lcd::kWhitePixel) return false;
    return true;
}

// Rightmost / lowest non-white pixel, -1 for none.
inline int lastInkColumn(const lcd::Bitmap& image) {
    for (int x = image.width - 1; x >= 0; --x)
        for (int y = 0; y < image.height; ++y)
            if (image.at(x, y) != lcd::kWhitePixel) return x;
    return -1;
}
inline int lastInkRow(const lcd::Bitmap& image) {
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != lcd::kWhitePixel) return y;
    return -1;
}

}  // namespace dotscope::test
