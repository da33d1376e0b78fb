/*
 * Compares pictures pixel by pixel for the tests and reports the first difference in reading
 * order, top row first. The glyph check draws its expected cell with the reference renderer and
 * looks for it at a given place in the image.
 */
#include "bitmaps.h"

#include "reference_render.h"

namespace dotscope::test {

::testing::AssertionResult sameBitmap(const lcd::Bitmap& actual, const lcd::Bitmap& expected) {
    // Sizes are compared first, so the loops below can use one picture's bounds for both.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "size " << actual.width << " x " << actual.height << ", expected "
                                             << expected.width << " x " << expected.height;
    if (actual.pixels == expected.pixels) return ::testing::AssertionSuccess();
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << actual.at(x, y) << ", expected " << expected.at(x, y);
    // Reached when the pixel stores differ although the loops found no differing pixel.
    return ::testing::AssertionFailure() << "the pixels differ";
}

// An image without pixels counts as white.
bool allWhite(const lcd::Bitmap& image) {
    for (const auto p : image.pixels)
        if (p != lcd::kWhitePixel) return false;
    return true;
}

::testing::AssertionResult glyphAt(const lcd::Bitmap& image, const fontx::FontxFile& font, std::uint16_t code, int x,
                                   int y, lcd::ColorValue colour) {
    const lcd::Bitmap glyph = referenceGlyph(font, code, colour);
    for (int gy = 0; gy < glyph.height; ++gy)
        for (int gx = 0; gx < glyph.width; ++gx) {
            const int ix = x + gx, iy = y + gy;
            // Skipping means a cell wholly outside the image succeeds without one pixel compared.
            if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
            if (image.at(ix, iy) != glyph.at(gx, gy))
                return ::testing::AssertionFailure() << "glyph " << std::hex << code << std::dec << " not at (" << x
                                                     << ", " << y << "): pixel (" << ix << ", " << iy << ") differs";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace dotscope::test
