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

void fillSpan(Pixel* begin, Pixel* end, Pixel p) { fillPixels(begin, static_cast<std::size_t>(end - begin), p); }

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
    const std::int64_t offsetX = look.offsetX;
    const std::int64_t offsetY = look.offsetY;
    const std::int64_t left = std::clamp<std::int64_t>(offsetX, 0, width);
    const std::int64_t right = std::clamp<std::int64_t>(offsetX + lcdImage.width, left, width);
    const std::int64_t top = std::max<std::int64_t>(offsetY, 0);
    const std::int64_t bottom = std::min<std::int64_t>(offsetY + lcdImage.height, view.height);
    // A white pixel of the image shows as the background, so where the image
    // is known to be white (most of it: a screen of text covers a third) it is
    // not read at all.
    const std::span<const ColumnSpan> ink = lcdImage.inkSpans();
    Pixel* const pixels = view.pixels.data();
    for (std::int64_t y = 0; y < view.height; ++y) {
        Pixel* row = pixels + y * width;
        if (y < top || y >= bottom || left == right) {
            fillSpan(row, row + width, background);
            continue;
        }
        // View columns [from, to) show image pixels, the rest the background.
        std::int64_t from = left;
        std::int64_t to = right;
        if (!ink.empty()) {
            const ColumnSpan& span = ink[static_cast<std::size_t>(y - offsetY)];
            from = std::max(from, offsetX + span.begin);
            to = std::min(to, offsetX + span.end);
            if (from >= to) from = to = left;
        }
        fillSpan(row, row + from, background);
        const Pixel* src = lcdImage.pixels.data() + (y - offsetY) * lcdImage.width + (from - offsetX);
        if (flip)
            copyFlipped(row + from, src, to - from, flip);
        else
            std::memcpy(row + from, src, static_cast<std::size_t>(to - from) * sizeof(Pixel));
        fillSpan(row + to, row + width, background);
    }
    const Combine op{look.inverted ? (~pixelOf(look.wakuColor) & kColourBits) : pixelOf(look.wakuColor), look.inverted};
    for (const auto& outline : outlinesOf(look.eWakuMode))
        frame(view, 0, 0, outline.right, outline.bottom, look.offsetX, look.offsetY, op);
}

}  // namespace dotscope::lcd
