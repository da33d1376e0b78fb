#include "lcd_compose.h"

#include "view_state.h"

#include <algorithm>
#include <cstring>

namespace dotscope::lcd {
namespace {

// Frame lines combine with what lies under them: ANDed in the normal view;
// in the inverted view, already complemented, NOT (p AND c) = (NOT p) OR (NOT c).
struct Combine {
    Pixel mask;
    bool orMask;
    void operator()(Pixel& p) const { p = orMask ? (p | mask) : (p & mask); }
};

void horizontal(Bitmap& t, std::int64_t x0, std::int64_t x1, std::int64_t y, Combine op) {
    if (y < 0 || y >= t.height) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, t.width - 1);
    Pixel* row = t.pixels.data() + y * t.width;
    for (auto x = x0; x <= x1; ++x) op(row[x]);
}

void vertical(Bitmap& t, std::int64_t x, std::int64_t y0, std::int64_t y1, Combine op) {
    if (x < 0 || x >= t.width) return;
    y0 = std::max<std::int64_t>(y0, 0);
    y1 = std::min<std::int64_t>(y1, t.height - 1);
    for (auto y = y0; y <= y1; ++y) op(t.pixels[static_cast<std::size_t>(y * t.width + x)]);
}

void frame(Bitmap& target, int left, int top, int right, int bottom, int dx, int dy, Combine op) {
    // Combining is idempotent, so corners shared by two lines, and lines shared
    // by several outlines, come out the same as on a white overlay drawn once.
    const std::int64_t l = std::int64_t{left} + dx, r = std::int64_t{right} + dx;
    const std::int64_t t = std::int64_t{top} + dy, b = std::int64_t{bottom} + dy;
    horizontal(target, std::min(l, r), std::max(l, r), t, op);
    horizontal(target, std::min(l, r), std::max(l, r), b, op);
    vertical(target, l, std::min(t, b), std::max(t, b), op);
    vertical(target, r, std::min(t, b), std::max(t, b), op);
}

// Eight pixels a step: written out so that the compiler can use vector stores
// without being told to vectorise loops.
void fillSpan(Pixel* begin, Pixel* end, Pixel p) {
    for (; end - begin >= 8; begin += 8)
        begin[0] = begin[1] = begin[2] = begin[3] = begin[4] = begin[5] = begin[6] = begin[7] = p;
    for (; begin < end; ++begin) *begin = p;
}

void copyFlipped(Pixel* dst, const Pixel* src, std::int64_t n, Pixel flip) {
    std::int64_t x = 0;
    for (; n - x >= 8; x += 8) {
        // All loads before the stores: the two rows may not overlap, but the
        // compiler cannot know that.
        Pixel p[8];
        for (int i = 0; i < 8; ++i) p[i] = src[x + i] ^ flip;
        std::memcpy(dst + x, p, sizeof p);
    }
    for (; x < n; ++x) dst[x] = src[x] ^ flip;
}

}  // namespace

void composeView(Bitmap& view, const Bitmap& lcdImage, const ViewLook& look) {
    // One pass writes every pixel once: the margins in the background, the
    // image rows copied, both complemented on the way when inverted. The view
    // is painted on every keystroke, so this is the GUI's share of a refresh.
    const Pixel flip = look.inverted ? kColourBits : 0;
    const Pixel background = kWhitePixel ^ flip;
    const std::int64_t width = view.width;
    const std::int64_t left = std::clamp<std::int64_t>(look.offsetX, 0, width);
    const std::int64_t right = std::clamp<std::int64_t>(std::int64_t{look.offsetX} + lcdImage.width, left, width);
    const std::int64_t top = std::max<std::int64_t>(look.offsetY, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{look.offsetY} + lcdImage.height, view.height);
    for (std::int64_t y = 0; y < view.height; ++y) {
        Pixel* row = view.pixels.data() + y * width;
        if (y < top || y >= bottom || left == right) {
            fillSpan(row, row + width, background);
            continue;
        }
        fillSpan(row, row + left, background);
        const Pixel* src = lcdImage.pixels.data() + (y - look.offsetY) * lcdImage.width + (left - look.offsetX);
        Pixel* dst = row + left;
        const std::int64_t n = right - left;
        if (flip)
            copyFlipped(dst, src, n, flip);
        else
            std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(Pixel));
        fillSpan(row + right, row + width, background);
    }
    const Combine op{look.inverted ? (~pixelOf(look.wakuColor) & kColourBits) : pixelOf(look.wakuColor), look.inverted};
    for (const auto& outline : outlinesOf(look.eWakuMode))
        frame(view, 0, 0, outline.right, outline.bottom, look.offsetX, look.offsetY, op);
}

}  // namespace dotscope::lcd
