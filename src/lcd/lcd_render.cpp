#include "lcd_render.h"

#include "fontx/fontx_file.h"
#include "frame_sizes.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace dotscope::lcd {
namespace {

using Runs = GlyphPainter::Runs;

// Writes the rows of a cell that lies wholly inside the bitmap: dst is its
// top-left pixel, pitch the bitmap's width.
using PaintRows = void (*)(Pixel* dst, std::ptrdiff_t pitch, const std::uint8_t* src, int rows, int width,
                           const Runs& runs);

// With the width fixed at compile time every glyph byte becomes one copy of
// eight pixels (two 16-byte or one 32-byte store), the dots of the last
// byte one copy of a constant size, and nothing is left to loop over but rows.
template <int Width>
void paintRows(Pixel* dst, std::ptrdiff_t pitch, const std::uint8_t* src, int rows, int, const Runs& runs) {
    constexpr int kStride = fontx::rowStride(static_cast<std::uint8_t>(Width));
    constexpr int kFull = Width / 8;
    constexpr std::size_t kRest = Width % 8;
    for (int r = 0; r < rows; ++r, dst += pitch, src += kStride) {
        for (int b = 0; b < kFull; ++b) std::memcpy(dst + 8 * b, runs[src[b]].data(), sizeof(Runs::value_type));
        if constexpr (kRest != 0) std::memcpy(dst + 8 * kFull, runs[src[kFull]].data(), kRest * sizeof(Pixel));
    }
}

void paintRowsOfAnyWidth(Pixel* dst, std::ptrdiff_t pitch, const std::uint8_t* src, int rows, int width,
                         const Runs& runs) {
    const int stride = fontx::rowStride(static_cast<std::uint8_t>(width));
    const int full = width / 8;
    const int rest = width % 8;
    for (int r = 0; r < rows; ++r, dst += pitch, src += stride) {
        for (int b = 0; b < full; ++b) std::memcpy(dst + 8 * b, runs[src[b]].data(), sizeof(Runs::value_type));
        if (rest == 0) continue;
        const auto& run = runs[src[full]];
        for (int i = 0; i < rest; ++i) dst[8 * full + i] = run[static_cast<std::size_t>(i)];
    }
}

// Widths up to 32 dots cover the fonts of small panels; wider ones loop.
constexpr int kMaxFixedWidth = 32;

template <std::size_t... W>
constexpr std::array<PaintRows, sizeof...(W)> fixedPainters(std::index_sequence<W...>) {
    return {&paintRows<static_cast<int>(W)>...};
}
constexpr auto kFixedPainters = fixedPainters(std::make_index_sequence<kMaxFixedWidth + 1>{});

PaintRows paintRowsFor(int width) {
    return width <= kMaxFixedWidth ? kFixedPainters[static_cast<std::size_t>(width)] : &paintRowsOfAnyWidth;
}

// Where a rendering drew, gathered line by line for the canvas's record.
// Empty as made, so that each cell is added by four comparisons.
struct Rect {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;

    bool empty() const { return left >= right || top >= bottom; }
    void unite(int l, int t, int r, int b) {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
};

// Any cell, wherever it lies: the part inside the bitmap, dot by dot. Returns
// what it drew, an empty rectangle when nothing of the cell is inside.
Rect paintClipped(Pixel* pixels, int width, int height, const std::uint8_t* src, int xsize, int ysize, std::int64_t x,
                  std::int64_t y, const Runs& runs) {
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(x + xsize, width);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y + ysize, height);
    if (xsize <= 0 || ysize <= 0 || left >= right || top >= bottom) return Rect{};
    const int stride = fontx::rowStride(static_cast<std::uint8_t>(xsize));
    for (auto row = top; row < bottom; ++row) {
        const std::uint8_t* bytes = src + (row - y) * stride;
        Pixel* dst = pixels + row * width;
        for (auto col = left; col < right; ++col) {
            const auto gx = col - x;
            dst[col] = runs[bytes[gx >> 3]][static_cast<std::size_t>(gx & 7)];
        }
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

// A run: characters of one kind (all Kanji, or all single-byte but tabs) one
// after the other. After its first glyph the tallest glyph and the ANK drop
// stay as they are to its end, so all its cells share their top row and each
// character only looks up, draws and moves the pen.
struct Run {
    const std::uint8_t* bytes;
    std::size_t at;  // the run's next character; at the end, the first after the run
    std::size_t size;
    std::int64_t x;  // the pen
    std::int64_t limitX;
    std::int64_t advance;
    std::int64_t top;
    Rect* drawn;
    std::size_t glyphs = 0;  // drawn by the run
};

struct Face;
using RunDrawer = void (*)(Face& face, Run& run, fontx::GlyphScratch& scratch);
RunDrawer runDrawerFor(bool doubleByte, int xsize);

// One font in its colour, drawing into one bitmap.
struct Face {
    // The painter lives apart from the face, so that handing its table to a
    // row painter does not make the compiler reload the face after each call.
    Face(const fontx::FontxFile* f, bool doubleByte, const GlyphPainter& painter, Pixel* p, int w, int h)
        : font(f), runs(&painter.runs()), pixels(p), width(w), height(h) {
        if (!font) return;
        xsize = font->info().xsize;
        ysize = font->info().ysize;
        paint = paintRowsFor(xsize);
        drawRun = runDrawerFor(doubleByte, xsize);
        if (xsize <= width && ysize <= height) {
            fitX = static_cast<std::uint64_t>(width - xsize) + 1;
            fitY = static_cast<std::uint64_t>(height - ysize) + 1;
        }
    }

    explicit operator bool() const { return font != nullptr; }

    // Glyphs already looked up in this rendering are not looked up again: a
    // text is a few dozen codes over and over, and a Kanji lookup is a block
    // search. Only bytes that lie in the font, or the font's blank glyph, are
    // remembered; bytes copied to the scratch are gone at the next lookup.
    const std::uint8_t* glyph(std::uint16_t code, fontx::GlyphScratch& scratch) {
        if (code < seenSingle.size()) {
            if (const std::uint8_t* seen = seenSingle[code]) [[likely]]
                return seen;
        } else {
            const Seen& seen = seenDouble[(code ^ (code >> 8)) & (seenDouble.size() - 1)];
            if (seen.bytes && seen.code == code) [[likely]]
                return seen.bytes;
        }
        return lookUp(code, scratch);
    }

    const std::uint8_t* lookUp(std::uint16_t code, fontx::GlyphScratch& scratch) {
        const std::uint8_t* bytes = font->glyphBytes(code, scratch);
        if (bytes >= scratch.data() && bytes < scratch.data() + scratch.size()) return bytes;
        if (code < seenSingle.size())
            seenSingle[code] = bytes;
        else
            seenDouble[(code ^ (code >> 8)) & (seenDouble.size() - 1)] = {code, bytes};
        return bytes;
    }

    // Draws the glyph's cell with its top-left corner at (x, y) and adds what
    // it drew to drawn.
    void draw(const std::uint8_t* glyph, std::int64_t x, std::int64_t y, Rect& drawn) const {
        // A negative position turns into a huge unsigned one: one comparison an axis.
        if (static_cast<std::uint64_t>(x) < fitX && static_cast<std::uint64_t>(y) < fitY) {
            paint(pixels + y * width + x, width, glyph, ysize, xsize, *runs);
            const auto left = static_cast<int>(x), top = static_cast<int>(y);
            drawn.unite(left, top, left + xsize, top + ysize);
            return;
        }
        drawClipped(glyph, x, y, drawn);
    }

    void drawClipped(const std::uint8_t* glyph, std::int64_t x, std::int64_t y, Rect& drawn) const {
        const Rect cut = paintClipped(pixels, width, height, glyph, xsize, ysize, x, y, *runs);
        if (!cut.empty()) drawn.unite(cut.left, cut.top, cut.right, cut.bottom);
    }

    struct Seen {
        std::uint16_t code = 0;
        const std::uint8_t* bytes = nullptr;
    };

    const fontx::FontxFile* font;
    const Runs* runs;
    Pixel* pixels;
    int width;
    int height;
    int xsize = 0;
    int ysize = 0;
    PaintRows paint = nullptr;
    RunDrawer drawRun = nullptr;
    // A cell whose top-left corner lies in [0, fitX) x [0, fitY) is wholly inside.
    std::uint64_t fitX = 0;
    std::uint64_t fitY = 0;
    std::array<const std::uint8_t*, 256> seenSingle{};
    std::array<Seen, 64> seenDouble{};
};

// Width 0 stands for any width, painted by the face's row painter; up to
// eight dots the painting is made part of the loop, which for the smallest
// glyphs costs as much as the painting itself when it is a call.
template <bool DoubleByte, int Width>
void drawRunOf(Face& face, Run& run, fontx::GlyphScratch& scratch) {
    // Copied out of the face and the run: every pixel stored might, as far as
    // the compiler knows, have changed them. The loop keeps to what it needs,
    // so that all of it stays in registers.
    const std::uint8_t* const bytes = run.bytes;
    const std::size_t size = run.size;
    const std::int64_t limitX = run.limitX;
    const std::int64_t advance = run.advance;
    const std::int64_t top = run.top;
    const std::ptrdiff_t pitch = face.width;
    const int ysize = face.ysize;
    const Runs& runs = *face.runs;
    const PaintRows paint = face.paint;
    // The cells share their rows: all of them lie inside from top to bottom or
    // none does. A cell whose x, taken unsigned, lies below this is whole.
    const bool rowsInside = static_cast<std::uint64_t>(top) < face.fitY;
    const std::uint64_t wholeBelow = rowsInside ? face.fitX : 0;
    Pixel* const row = rowsInside ? face.pixels + top * pitch : face.pixels;
    std::size_t at = run.at;
    std::int64_t x = run.x;
    std::size_t glyphs = 0;
    while (at < size && x <= limitX) {
        const std::uint8_t c = bytes[at];
        std::uint16_t code = c;
        if constexpr (DoubleByte) {
            if (!isLeadByte(c) || at + 1 >= size) break;
            code = static_cast<std::uint16_t>(c << 8 | bytes[at + 1]);
            at += 2;
        } else {
            if (isLeadByte(c) || c == 9) break;
            ++at;
        }
        const std::uint8_t* glyph = face.glyph(code, scratch);
        if (static_cast<std::uint64_t>(x) < wholeBelow) [[likely]] {
            if constexpr (Width > 0)
                paintRows<Width>(row + x, pitch, glyph, ysize, Width, runs);
            else
                paint(row + x, pitch, glyph, ysize, face.xsize, runs);
        } else {
            paintClipped(face.pixels, face.width, face.height, glyph, face.xsize, ysize, x, top, runs);
        }
        ++glyphs;
        x += advance;
    }
    if (glyphs > 0) {
        // The cells lie side by side between the first and the last: what the
        // image shows of that band is what the run drew.
        const std::int64_t lastX = x - advance;
        const std::int64_t left = std::max<std::int64_t>(std::min(run.x, lastX), 0);
        const std::int64_t right = std::min<std::int64_t>(std::max(run.x, lastX) + face.xsize, face.width);
        const std::int64_t upper = std::max<std::int64_t>(top, 0);
        const std::int64_t lower = std::min<std::int64_t>(top + ysize, face.height);
        if (left < right && upper < lower)
            run.drawn->unite(static_cast<int>(left), static_cast<int>(upper), static_cast<int>(right),
                             static_cast<int>(lower));
    }
    run.glyphs = glyphs;
    run.at = at;
    run.x = x;
}

constexpr int kMaxRunWidth = 8;

template <bool DoubleByte, std::size_t... W>
constexpr std::array<RunDrawer, sizeof...(W)> runDrawers(std::index_sequence<W...>) {
    return {&drawRunOf<DoubleByte, static_cast<int>(W)>...};
}
constexpr auto kSingleByteRuns = runDrawers<false>(std::make_index_sequence<kMaxRunWidth + 1>{});
constexpr auto kDoubleByteRuns = runDrawers<true>(std::make_index_sequence<kMaxRunWidth + 1>{});

RunDrawer runDrawerFor(bool doubleByte, int xsize) {
    const auto index = static_cast<std::size_t>(xsize <= kMaxRunWidth ? xsize : 0);
    return doubleByte ? kDoubleByteRuns[index] : kSingleByteRuns[index];
}

}  // namespace

GlyphPainter::GlyphPainter(ColorValue colour) {
    // Made twice a refresh: four pixels a nibble first, then each byte's eight
    // from its two nibbles, rather than 2048 choices.
    const Pixel dot = pixelOf(colour);
    std::array<std::array<Pixel, 4>, 16> nibbles;
    for (std::size_t n = 0; n < nibbles.size(); ++n)
        for (std::size_t bit = 0; bit < 4; ++bit) nibbles[n][bit] = (n & (0x8u >> bit)) ? dot : kWhitePixel;
    for (std::size_t byte = 0; byte < runs_.size(); ++byte) {
        std::memcpy(runs_[byte].data(), nibbles[byte >> 4].data(), sizeof(nibbles[0]));
        std::memcpy(runs_[byte].data() + 4, nibbles[byte & 0xF].data(), sizeof(nibbles[0]));
    }
}

void GlyphPainter::draw(Bitmap& target, const fontx::FontxFile& font, std::uint16_t code, std::int64_t x,
                        std::int64_t y) const {
    fontx::GlyphScratch scratch;
    const int xsize = font.info().xsize;
    const int ysize = font.info().ysize;
    const std::uint8_t* glyph = font.glyphBytes(code, scratch);
    if (xsize > 0 && ysize > 0 && x >= 0 && y >= 0 && x <= target.width - xsize && y <= target.height - ysize)
        paintRowsFor(xsize)(target.pixels.data() + y * target.width + x, target.width, glyph, ysize, xsize, runs_);
    else
        paintClipped(target.pixels.data(), target.width, target.height, glyph, xsize, ysize, x, y, runs_);
}

namespace {

// So far left of the image that the characters of no line a text can hold
// (each moves the pen right by at most 2^31) bring the pen back into view,
// and far enough from the 64 bits' end for any further character to move it
// left by as much again.
constexpr std::int64_t kFarLeft = -(std::int64_t{1} << 60);

}  // namespace

RenderStats renderLcdImage(Bitmap& target, const LineFetch& lines, const RenderFonts& fonts, const ViewState& state) {
    InkCanvas canvas(target, kLcdImageSize, kLcdImageSize);
    RenderStats stats;
    const GlyphPainter zenkaku(state.fontDispColors.zenkakuColor);
    const GlyphPainter hankaku(state.fontDispColors.hankakuColor);
    Face kanji(fonts.kanji, true, zenkaku, canvas.pixels(), canvas.width(), canvas.height());
    Face ank(fonts.ank, false, hankaku, canvas.pixels(), canvas.width(), canvas.height());
    if (!kanji && !ank) return stats;

    fontx::GlyphScratch scratch;
    const std::int64_t gapx = state.font_gapx;
    const std::int64_t gapy = state.font_gapy;
    const DrawingLimits limits = drawingLimits(state);
    const std::int64_t limitX = limits.x;
    const std::int64_t limitY = limits.y;
    const std::int64_t kanjiAdvance = kanji.xsize + gapx;
    const std::int64_t ankAdvance = ank.xsize + gapx;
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
        if ((lineY > limitY || lineY >= canvas.height()) && gapy + tallest >= 0) break;
        if (!lines(index, line)) break;
        ++stats.linesWalked;
        y = lineY;
        // The pen's y is the line's: a line below the limit draws nothing.
        if (y > limitY) continue;
        std::int64_t x = 1;
        Rect drawn;

        const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
        const std::size_t size = line.size();
        std::size_t at = 0;
        while (at < size && x <= limitX) {
            const std::uint8_t c = bytes[at];
            if (isLeadByte(c)) {
                // A lead byte that ends the line has no trail byte: it draws nothing.
                if (at + 1 >= size) break;
                if (!kanji) {
                    at += 2;
                    continue;
                }
                const auto code = static_cast<std::uint16_t>(c << 8 | bytes[at + 1]);
                kanji.draw(kanji.glyph(code, scratch), x, y, drawn);
                ++stats.glyphsDrawn;
                x += kanjiAdvance;
                if (kanji.ysize >= tallest) tallest = kanji.ysize;
                Run run{bytes, at + 2, size, x, limitX, kanjiAdvance, y, &drawn};
                kanji.drawRun(kanji, run, scratch);
                stats.glyphsDrawn += run.glyphs;
                at = run.at;
                x = run.x;
                continue;
            }
            ++at;
            if (!ank) continue;
            if (c != 9) {
                const std::uint8_t* glyph = ank.glyph(c, scratch);
                if (ank.ysize < tallest) ankDrop = tallest - ank.ysize;
                ank.draw(glyph, x, y + ankDrop, drawn);
                ++stats.glyphsDrawn;
                x += ankAdvance;
                if (ank.ysize >= tallest) tallest = ank.ysize;
                Run run{bytes, at, size, x, limitX, ankAdvance, y + ankDrop, &drawn};
                ank.drawRun(ank, run, scratch);
                stats.glyphsDrawn += run.glyphs;
                at = run.at;
                x = run.x;
                continue;
            }
            // A tab stands for tab_count spaces, not for a tab stop.
            const std::int64_t repeat = state.tab_count;
            const std::uint8_t* glyph = ank.glyph(0x20, scratch);
            for (std::int64_t k = 0; k < repeat; ++k) {
                if (ank.ysize < tallest) ankDrop = tallest - ank.ysize;
                ank.draw(glyph, x, y + ankDrop, drawn);
                ++stats.glyphsDrawn;
                x += ankAdvance;
                if (ank.ysize >= tallest) tallest = ank.ysize;
                if (x > limitX) break;
                // After the first copy the drop and the tallest glyph are settled.
                // Copies that can no longer show (past the image, or, with a gap
                // that cancels the advance, on the same spot or off to the left)
                // only move the pen: a hand-edited tab count of millions must not
                // cost millions of draws.
                const std::int64_t remaining = repeat - k - 1;
                const bool unseen = ankAdvance > 0 ? x >= canvas.width() : (ankAdvance == 0 || x + ank.xsize <= 0);
                if (remaining > 0 && unseen) {
                    if (ankAdvance > 0) {
                        x += std::min(remaining, (limitX - x) / ankAdvance + 1) * ankAdvance;
                    } else {
                        // Held at kFarLeft: a tab count and a gap of 2^31 move the pen by
                        // 2^62 a tab, and a few tabs would run past its 64 bits.
                        x = std::max(x + remaining * ankAdvance, kFarLeft);
                    }
                    break;
                }
            }
        }
        // Lines lie apart: one rectangle each keeps the record tight.
        if (!drawn.empty()) canvas.mark(drawn.left, drawn.top, drawn.right, drawn.bottom);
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
