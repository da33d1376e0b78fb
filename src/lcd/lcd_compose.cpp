#include "lcd_compose.h"

#include "view_state.h"

#include <algorithm>
#include <cstring>

namespace dotscope::lcd {
namespace {

void andHorizontal(Bitmap& t, std::int64_t x0, std::int64_t x1, std::int64_t y, Pixel mask) {
    if (y < 0 || y >= t.height) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, t.width - 1);
    Pixel* row = t.pixels.data() + y * t.width;
    for (auto x = x0; x <= x1; ++x) row[x] &= mask;
}

void andVertical(Bitmap& t, std::int64_t x, std::int64_t y0, std::int64_t y1, Pixel mask) {
    if (x < 0 || x >= t.width) return;
    y0 = std::max<std::int64_t>(y0, 0);
    y1 = std::min<std::int64_t>(y1, t.height - 1);
    for (auto y = y0; y <= y1; ++y) t.pixels[static_cast<std::size_t>(y * t.width + x)] &= mask;
}

}  // namespace

void drawFrame(Bitmap& target, int left, int top, int right, int bottom, int dx, int dy, ColorValue colour) {
    // ANDing is idempotent, so corners shared by two lines, and lines shared by
    // several outlines, come out the same as on a white overlay drawn once.
    const Pixel mask = pixelOf(colour);
    const std::int64_t l = std::int64_t{left} + dx, r = std::int64_t{right} + dx;
    const std::int64_t t = std::int64_t{top} + dy, b = std::int64_t{bottom} + dy;
    andHorizontal(target, std::min(l, r), std::max(l, r), t, mask);
    andHorizontal(target, std::min(l, r), std::max(l, r), b, mask);
    andVertical(target, l, std::min(t, b), std::max(t, b), mask);
    andVertical(target, r, std::min(t, b), std::max(t, b), mask);
}

void composeView(Bitmap& view, const Bitmap& lcdImage, const ViewLook& look) {
    view.fill(kWhitePixel);
    // The image, clipped to the view.
    const std::int64_t left = std::max<std::int64_t>(look.offsetX, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{look.offsetX} + lcdImage.width, view.width);
    const std::int64_t top = std::max<std::int64_t>(look.offsetY, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{look.offsetY} + lcdImage.height, view.height);
    if (left < right) {
        for (auto y = top; y < bottom; ++y) {
            const Pixel* src = lcdImage.pixels.data() + (y - look.offsetY) * lcdImage.width + (left - look.offsetX);
            std::memcpy(view.pixels.data() + y * view.width + left, src,
                        static_cast<std::size_t>(right - left) * sizeof(Pixel));
        }
    }
    for (const auto& outline : outlinesOf(look.eWakuMode))
        drawFrame(view, 0, 0, outline.right, outline.bottom, look.offsetX, look.offsetY, look.wakuColor);
    if (look.inverted)
        for (auto& p : view.pixels) p ^= kColourBits;
}

}  // namespace dotscope::lcd
