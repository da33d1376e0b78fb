/*
 * Tells how far drawing reaches in a bitmap by scanning inwards from the right or bottom edge to
 * the first pixel that is not white.
 */
#pragma once

#include "lcd/bitmap.h"
#include "support/bitmaps.h"
#include "support/reference_render.h"

namespace dotscope::test {

// Rightmost / lowest non-white pixel, -1 for none.
inline int lastInkColumn(const lcd::Bitmap& image) {
    for (int x = image.width - 1; x >= 0; --x)
        for (int y = 0; y < image.height; ++y)
            if (image.at(x, y) != lcd::kWhitePixel) return x;
    // Also the answer for a bitmap without columns or rows.
    return -1;
}
inline int lastInkRow(const lcd::Bitmap& image) {
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != lcd::kWhitePixel) return y;
    return -1;
}

}  // namespace dotscope::test
