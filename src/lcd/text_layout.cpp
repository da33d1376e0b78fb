#include "text_layout.h"

#include "fontx/fontx_file.h"
#include "frame_sizes.h"

#include <algorithm>
#include <limits>

namespace dotscope::lcd {
namespace {

// A tab of two thousand million copies with a gap of minus two thousand
// million moves the pen by 2^62; two of them would overflow. Far past the image
// either way, the pen stops at the end of the range instead.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > kMax - b) return kMax;
    if (b < 0 && a < kMin - b) return kMin;
    return a + b;
}

}  // namespace

void layoutLine(std::string_view sjis, const RenderFonts& fonts, const ViewState& state, LayoutPen& pen,
                std::vector<PlacedChar>* out) {
    if (out) out->clear();
    const std::int64_t gapx = state.font_gapx;
    const std::int64_t gapy = state.font_gapy;
    const DrawingLimits limits = drawingLimits(state);
    const std::int64_t limitX = limits.x;
    const std::int64_t limitY = limits.y;
    const int kanjiX = fonts.kanji ? fonts.kanji->info().xsize : 0;
    const int kanjiY = fonts.kanji ? fonts.kanji->info().ysize : 0;
    const int ankX = fonts.ank ? fonts.ank->info().xsize : 0;
    const int ankY = fonts.ank ? fonts.ank->info().ysize : 0;

    // Without any font the renderer walks no line at all.
    bool walking = (fonts.kanji || fonts.ank) && !pen.stopped;
    if (walking) {
        // The renderer's test before it fetches a line: once a line would start
        // below the limit or the image and no line can move the pen up, it stops.
        const std::int64_t lineY = pen.y + gapy + pen.tallest;
        if ((lineY > limitY || lineY >= kLcdImageSize) && gapy + pen.tallest >= 0) {
            pen.stopped = true;
            walking = false;
        } else {
            pen.y = lineY;
        }
    }
    if (!walking && !out) return;

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sjis.data());
    const std::size_t size = sjis.size();
    std::int64_t x = 1;
    const std::int64_t y = pen.y;
    for (std::size_t at = 0; at < size;) {
        if (walking && (y > limitY || x > limitX)) {
            walking = false;
            if (!out) return;
        }
        PlacedChar ch;
        ch.at = at;
        const std::uint8_t c = bytes[at];
        if (isLeadByte(c)) {
            ch.kanji = true;
            ch.hasFont = fonts.kanji != nullptr;
            if (at + 1 >= size) {
                // A lead byte that ends the line has no trail byte: it draws nothing.
                ch.loneLead = true;
                if (out) out->push_back(ch);
                return;
            }
            ch.size = 2;
            ch.code = static_cast<std::uint16_t>(c << 8 | bytes[at + 1]);
            at += 2;
            if (ch.hasFont) {
                ch.copies = 1;
                ch.width = kanjiX;
                ch.height = kanjiY;
                if (walking) {
                    ch.drawn = 1;
                    ch.firstX = ch.lastX = x;
                    ch.y = y;
                    x = saturatingAdd(x, kanjiX + gapx);
                    if (kanjiY >= pen.tallest) pen.tallest = kanjiY;
                }
            }
        } else {
            ch.hasFont = fonts.ank != nullptr;
            ch.code = c == 9 ? std::uint16_t{0x20} : std::uint16_t{c};
            at += 1;
            if (ch.hasFont) {
                // A tab stands for tab_count spaces, not for a tab stop.
                const std::int64_t repeat = c == 9 ? state.tab_count : 1;
                ch.copies = std::max<std::int64_t>(repeat, 0);
                ch.width = ankX;
                ch.height = ankY;
                if (walking && repeat > 0) {
                    // The drop is settled before the first copy and the same
                    // for the others; the copies stop once the pen is past limit_xp.
                    if (ankY < pen.tallest) pen.ankDrop = pen.tallest - ankY;
                    const std::int64_t advance = ankX + gapx;
                    std::int64_t drawn = repeat;
                    if (advance > 0) {
                        // x is at most limitX here, and may lie far to the left.
                        const std::uint64_t room = static_cast<std::uint64_t>(limitX) - static_cast<std::uint64_t>(x);
                        const std::uint64_t reach = room / static_cast<std::uint64_t>(advance) + 1;
                        if (reach < static_cast<std::uint64_t>(repeat)) drawn = static_cast<std::int64_t>(reach);
                    }
                    ch.drawn = drawn;
                    ch.firstX = x;
                    ch.lastX = saturatingAdd(x, (drawn - 1) * advance);
                    ch.y = y + pen.ankDrop;
                    x = saturatingAdd(x, drawn * advance);
                    if (ankY >= pen.tallest) pen.tallest = ankY;
                }
            }
        }
        if (out) out->push_back(ch);
    }
}

bool cellsEndBefore(const PlacedChar& c, std::int64_t right, std::int64_t bottom) {
    if (c.drawn == 0 || c.width <= 0 || c.height <= 0) return true;
    const std::int64_t maxX = std::max(c.firstX, c.lastX);
    return maxX <= right - c.width && c.y <= bottom - c.height;
}

bool cellsInsideImage(const PlacedChar& c) {
    if (c.drawn == 0 || c.width <= 0 || c.height <= 0) return true;
    return std::min(c.firstX, c.lastX) >= 0 && c.y >= 0 && cellsEndBefore(c, kLcdImageSize, kLcdImageSize);
}

}  // namespace dotscope::lcd
