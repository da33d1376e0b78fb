#include "lcd_render.h"

#include "fontx/fontx_file.h"

#include <algorithm>
#include <cstring>

namespace dotscope::lcd {
namespace {

void blit(Bitmap& target, const std::uint8_t* bytes, int xsize, int ysize, std::int64_t x, std::int64_t y,
          const GlyphPainter::Runs& runs) {
    if (xsize <= 0 || ysize <= 0) return;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(x + xsize, target.width);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y + ysize, target.height);
    if (left >= right || top >= bottom) return;
    const int stride = (xsize - 1) / 8 + 1;
    const bool wholeRows = left == x && right == x + xsize;
    const int fullBytes = xsize / 8;
    const int restDots = xsize % 8;
    for (auto row = top; row < bottom; ++row) {
        const std::uint8_t* src = bytes + (row - y) * stride;
        Pixel* dst = target.pixels.data() + row * target.width;
        if (wholeRows) {
            // Each glyph byte becomes eight pixels in one copy.
            Pixel* out = dst + x;
            for (int b = 0; b < fullBytes; ++b) std::memcpy(out + 8 * b, runs[src[b]].data(), 8 * sizeof(Pixel));
            if (restDots) std::memcpy(out + 8 * fullBytes, runs[src[fullBytes]].data(), static_cast<std::size_t>(restDots) * sizeof(Pixel));
            continue;
        }
        for (auto col = left; col < right; ++col) {
            const auto gx = col - x;
            dst[col] = runs[src[gx >> 3]][static_cast<std::size_t>(gx & 7)];
        }
    }
}

struct Face {
    const fontx::FontxFile* font = nullptr;
    int xsize = 0;
    int ysize = 0;
    GlyphPainter painter;
    Face(const fontx::FontxFile* f, ColorValue c) : font(f), painter(c) {
        if (font) {
            xsize = font->info().xsize;
            ysize = font->info().ysize;
        }
    }
    void draw(Bitmap& target, const std::uint8_t* glyph, std::int64_t x, std::int64_t y) const {
        blit(target, glyph, xsize, ysize, x, y, painter.runs());
    }
};

}  // namespace

GlyphPainter::GlyphPainter(ColorValue colour) {
    const Pixel dot = pixelOf(colour);
    for (std::size_t byte = 0; byte < 256; ++byte)
        for (std::size_t bit = 0; bit < 8; ++bit) runs_[byte][bit] = (byte & (0x80u >> bit)) ? dot : kWhitePixel;
}

void GlyphPainter::draw(Bitmap& target, const fontx::FontxFile& font, std::uint16_t code, std::int64_t x,
                        std::int64_t y) const {
    fontx::GlyphScratch scratch;
    blit(target, font.glyphBytes(code, scratch), font.info().xsize, font.info().ysize, x, y, runs_);
}

void drawGlyph(Bitmap& target, const fontx::FontxFile& font, std::uint16_t code, std::int64_t x, std::int64_t y,
               ColorValue colour) {
    GlyphPainter(colour).draw(target, font, code, x, y);
}

Bitmap glyphBitmap(const fontx::FontxFile& font, std::uint16_t code, ColorValue colour) {
    Bitmap bitmap(font.info().xsize, font.info().ysize);
    drawGlyph(bitmap, font, code, 0, 0, colour);
    return bitmap;
}

RenderStats renderLcdImage(Bitmap& target, const LineFetch& lines, const RenderFonts& fonts, const ViewState& state) {
    if (target.width != kLcdImageSize || target.height != kLcdImageSize)
        target.resize(kLcdImageSize, kLcdImageSize);
    else
        target.fill(kWhitePixel);

    RenderStats stats;
    const Face kanji(fonts.kanji, state.fontDispColors.zenkakuColor);
    const Face ank(fonts.ank, state.fontDispColors.hankakuColor);
    if (!kanji.font && !ank.font) return stats;

    fontx::GlyphScratch scratch;
    const std::int64_t gapx = state.font_gapx;
    const std::int64_t gapy = state.font_gapy;
    const std::int64_t limitX = state.limit_xp;
    const std::int64_t limitY = state.limit_yp;
    std::int64_t tallest = 0;  // the tallest glyph drawn so far in the whole rendering
    std::int64_t y = 1;
    std::int64_t ankDrop = 0;
    std::string line;

    for (std::size_t index = 0;; ++index) {
        // Once a line would start below the limit (or the image) and each line
        // can only move the pen further down, no later line can show: the rest
        // of the text is not walked, so a refresh costs what is visible, not the
        // length of the text.
        const std::int64_t lineY = y + gapy + tallest;
        if ((lineY > limitY || lineY >= target.height) && gapy + tallest >= 0) break;
        if (!lines(index, line)) break;
        ++stats.linesWalked;
        std::int64_t x = 1;
        y = lineY;

        const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
        const std::size_t size = line.size();
        std::size_t at = 0;
        while (at < size) {
            if (y > limitY || x > limitX) break;
            const std::uint8_t c = bytes[at];
            if (isLeadByte(c)) {
                // A lead byte that ends the line has no trail byte: it draws nothing.
                if (at + 1 >= size) break;
                if (kanji.font) {
                    const auto code = static_cast<std::uint16_t>(c << 8 | bytes[at + 1]);
                    kanji.draw(target, kanji.font->glyphBytes(code, scratch), x, y);
                    ++stats.glyphsDrawn;
                    x += kanji.xsize + gapx;
                    if (kanji.ysize >= tallest) tallest = kanji.ysize;
                }
                at += 2;
                continue;
            }
            ++at;
            if (!ank.font) continue;
            std::int64_t repeat = 1;
            std::uint16_t code = c;
            if (c == 9) {  // a tab stands for tab_count spaces, not for a tab stop
                repeat = state.tab_count;
                code = 0x20;
            }
            const std::uint8_t* glyph = ank.font->glyphBytes(code, scratch);
            const std::int64_t advance = ank.xsize + gapx;
            for (std::int64_t k = 0; k < repeat; ++k) {
                if (ank.ysize < tallest) ankDrop = tallest - ank.ysize;
                ank.draw(target, glyph, x, y + ankDrop);
                ++stats.glyphsDrawn;
                x += advance;
                if (ank.ysize >= tallest) tallest = ank.ysize;
                if (x > limitX) break;
                // After the first copy the drop and the tallest glyph are settled.
                // Copies that can no longer show (past the image, or, with a gap
                // that cancels the advance, on the same spot or off to the left)
                // only move the pen: a hand-edited tab count of millions must not
                // cost millions of draws.
                const std::int64_t remaining = repeat - k - 1;
                const bool unseen = advance > 0 ? x >= target.width : (advance == 0 || x + ank.xsize <= 0);
                if (remaining > 0 && unseen) {
                    x += advance > 0 ? std::min(remaining, (limitX - x) / advance + 1) * advance : remaining * advance;
                    break;
                }
            }
        }
    }
    return stats;
}

RenderStats renderLcdImage(Bitmap& target, std::span<const std::string> sjisLines, const RenderFonts& fonts,
                           const ViewState& state) {
    return renderLcdImage(
        target,
        [&](std::size_t index, std::string& out) {
            if (index >= sjisLines.size()) return false;
            out = sjisLines[index];
            return true;
        },
        fonts, state);
}

}  // namespace dotscope::lcd
