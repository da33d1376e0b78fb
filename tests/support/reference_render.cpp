/*
 * Works out the expected LCD image and its magnified view one pixel at a time. referenceRender
 * walks the bytes of the lines, moves a pen and hands cells to drawCell, which reads the font bits
 * and writes the pixels; referenceGlyph is the same drawing with the pen at the origin.
 * referenceView takes a finished image and works backwards, from each view pixel to the dot it
 * shows, then applies outlines and inversion.
 */
#include "reference_render.h"

#include <algorithm>
#include <ios>

namespace dotscope::test {
namespace {

void drawCell(lcd::Bitmap& image, const fontx::FontxFile& font, std::uint16_t code, std::int64_t x, std::int64_t y,
              lcd::ColorValue colour) {
    const auto offset = font.glyphOffset(code);
    const auto file = font.bytes();
    const int stride = fontx::rowStride(font.info().xsize);
    lcd::Pixel* pixels = image.pixels.data();
    for (int gy = 0; gy < font.info().ysize; ++gy)
        for (int gx = 0; gx < font.info().xsize; ++gx) {
            const std::int64_t px = x + gx, py = y + gy;
            // Clipped before the index is formed, so a cell partly outside the image writes only
            // the pixels that lie inside.
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            bool dot = false;
            if (offset) {
                // Rows are stride bytes apart and the leftmost dot is the high bit: column 9 is
                // byte 1 of its row, mask 0x40.
                const std::int64_t at = *offset + std::int64_t{gy} * stride + gx / 8;
                dot = at >= 0 && at < static_cast<std::int64_t>(file.size()) &&
                      (file[static_cast<std::size_t>(at)] & (0x80 >> (gx % 8))) != 0;
            }
            // Blank dots are written white as well, so a cell covers whatever an overlapping
            // earlier cell left there.
            pixels[py * image.width + px] = dot ? lcd::pixelOf(colour) : lcd::kWhitePixel;
        }
}

}  // namespace

lcd::Bitmap referenceGlyph(const fontx::FontxFile& font, std::uint16_t code, lcd::ColorValue colour) {
    lcd::Bitmap glyph(font.info().xsize, font.info().ysize);
    drawCell(glyph, font, code, 0, 0, colour);
    return glyph;
}

lcd::Bitmap referenceRender(std::span<const std::string> sjisLines, const lcd::RenderFonts& fonts,
                            const lcd::ViewState& state) {
    lcd::Bitmap image;
    referenceRender(image, sjisLines, fonts, state);
    return image;
}

void referenceRender(lcd::Bitmap& image, std::span<const std::string> sjisLines, const lcd::RenderFonts& fonts,
                     const lcd::ViewState& state) {
    image.resize(lcd::kLcdImageSize, lcd::kLcdImageSize);
    const lcd::DrawingLimits limits = lcd::drawingLimits(state);
    // Kept across lines and never lowered: after one 24-dot Kanji glyph each later line steps down
    // by 24 plus the gap, even below a line of 16-dot ANK text.
    std::int64_t tallest = 0;
    std::int64_t y = 1;
    std::int64_t ankDrop = 0;
    for (const std::string& line : sjisLines) {
        std::int64_t x = 1;
        y += state.font_gapy + tallest;
        std::size_t at = 0;
        while (at < line.size()) {
            if (y > limits.y || x > limits.x) break;
            const auto c = static_cast<std::uint8_t>(line[at]);
            if (lcd::isLeadByte(c)) {
                if (at + 1 >= line.size()) break;
                // Without a Kanji font both bytes are still consumed and the pen stays put, so the
                // trail byte is not taken for an ANK character.
                if (fonts.kanji) {
                    const auto code = static_cast<std::uint16_t>(c * 256 + static_cast<std::uint8_t>(line[at + 1]));
                    drawCell(image, *fonts.kanji, code, x, y, state.fontDispColors.zenkakuColor);
                    x += fonts.kanji->info().xsize + std::int64_t{state.font_gapx};
                    if (fonts.kanji->info().ysize >= tallest) tallest = fonts.kanji->info().ysize;
                }
                at += 2;
                continue;
            }
            ++at;
            if (!fonts.ank) continue;
            const std::int64_t xsize = fonts.ank->info().xsize;
            const std::int64_t ysize = fonts.ank->info().ysize;
            const std::int64_t n = c == 9 ? state.tab_count : 1;
            const std::uint16_t code = c == 9 ? 0x20 : c;
            for (std::int64_t k = 0; k < n; ++k) {
                // Measured against the glyphs drawn so far: 16-dot ANK after 24-dot Kanji is
                // lowered by 8, but ANK ahead of the first Kanji stays at the top.
                if (ysize < tallest) ankDrop = tallest - ysize;
                drawCell(image, *fonts.ank, code, x, y + ankDrop, state.fontDispColors.hankakuColor);
                x += xsize + state.font_gapx;
                if (ysize >= tallest) tallest = ysize;
                if (x > limits.x) break;
            }
        }
    }
}

lcd::Bitmap referenceView(const lcd::Bitmap& image, const lcd::ViewLook& look, int width, int height, int left,
                          int top) {
    lcd::Bitmap view(width, height);
    const std::int64_t m = std::max(look.magnification, 1);
    for (int vy = 0; vy < height; ++vy)
        for (int vx = 0; vx < width; ++vx) {
            // The screen pixel's dot, rounded down, and where in the dot it lies.
            const std::int64_t sx = std::int64_t{left} + vx, sy = std::int64_t{top} + vy;
            // Integer division truncates toward zero, so negatives are handled apart: at m = 4, sx
            // = -1 gives dot -1 and sx = -5 gives dot -2.
            const std::int64_t dx = sx >= 0 ? sx / m : -((-sx + m - 1) / m);
            const std::int64_t dy = sy >= 0 ? sy / m : -((-sy + m - 1) / m);
            // The grid takes the last screen pixel of each dot: at m = 4, sx = 7 is position 3 of
            // dot 1. It hides the outlines, and its colour is inverted here because continue skips
            // the inversion at the end.
            if (look.grid && m > 1 && (sx - dx * m == m - 1 || sy - dy * m == m - 1)) {
                view.at(vx, vy) = lcd::pixelOf(look.inverted ? lcd::invertColor(lcd::kGridColor) : lcd::kGridColor);
                continue;
            }
            const std::int64_t px = dx - look.offsetX, py = dy - look.offsetY;
            const bool inImage = px >= 0 && py >= 0 && px < image.width && py < image.height;
            lcd::Pixel p = inImage ? image.at(static_cast<int>(px), static_cast<int>(py)) : lcd::kWhitePixel;
            for (const auto& o : look.outlines) {
                const bool onUpright = (px == 0 || px == o.right) && py >= 0 && py <= o.bottom;
                const bool onLevel = (py == 0 || py == o.bottom) && px >= 0 && px <= o.right;
                if (onUpright || onLevel) p &= lcd::pixelOf(look.wakuColor);
            }
            view.at(vx, vy) = look.inverted ? p ^ lcd::kColourBits : p;
        }
    return view;
}

}  // namespace dotscope::test
