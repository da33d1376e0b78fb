#include "bitmaps.h"

namespace dotscope::test {

bool sameBitmap(const lcd::Bitmap& a, const lcd::Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool allWhite(const lcd::Bitmap& image) {
    for (const auto p : image.pixels)
        if (p != lcd::kWhitePixel) return false;
    return true;
}

::testing::AssertionResult glyphAt(const lcd::Bitmap& image, const fontx::FontxFile& font, std::uint16_t code, int x,
                                   int y, lcd::ColorValue colour) {
    fontx::GlyphScratch scratch;
    const std::uint8_t* bytes = font.glyphBytes(code, scratch);
    const int xsize = font.info().xsize;
    const int ysize = font.info().ysize;
    const int stride = fontx::rowStride(font.info().xsize);
    for (int gy = 0; gy < ysize; ++gy)
        for (int gx = 0; gx < xsize; ++gx) {
            const int ix = x + gx, iy = y + gy;
            if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
            const bool dot = bytes[gy * stride + gx / 8] & (0x80 >> (gx % 8));
            if (image.at(ix, iy) != (dot ? lcd::pixelOf(colour) : lcd::kWhitePixel))
                return ::testing::AssertionFailure() << "glyph " << std::hex << code << std::dec << " not at (" << x
                                                     << ", " << y << "): pixel (" << ix << ", " << iy << ") differs";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace dotscope::test
