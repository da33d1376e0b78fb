#include "lcd_compose.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dotscope::lcd {
namespace {

// Frame lines combine with what lies under them: ANDed in the normal view;
// in the inverted view, already complemented, NOT (p AND c) = (NOT p) OR (NOT c).
// Combining is idempotent, so corners shared by two lines, and lines shared
// by several outlines, come out the same as on a white overlay drawn once.
struct Combine {
    Pixel mask;
    bool orMask;
    void operator()(Pixel& p) const { p = orMask ? (p | mask) : (p & mask); }
};

void fillSpan(Pixel* begin, Pixel* end, Pixel p) {
    if (end > begin) fillPixels(begin, static_cast<std::size_t>(end - begin), p);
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

// What one composition needs to know, worked out once, held by value so
// that the pixel stores cannot be taken for changes of it.
struct RowComposer {
    struct Box {
        std::int64_t left, top, right, bottom;
    };

    const Pixel* image;
    std::int64_t imageWidth;
    std::int64_t imageHeight;
    std::int64_t offsetX;
    std::int64_t offsetY;
    Pixel flip;
    Pixel background;
    Combine combine;
    std::span<const ColumnSpan> ink;
    std::array<Box, Outlines::kMax> boxes{};
    std::size_t boxCount = 0;

    RowComposer(const Bitmap& lcdImage, const ViewLook& look)
        : image(lcdImage.pixels.data()),
          imageWidth(lcdImage.width),
          imageHeight(lcdImage.height),
          offsetX(look.offsetX),
          offsetY(look.offsetY),
          flip(look.inverted ? kColourBits : 0),
          background(kWhitePixel ^ flip),
          combine{look.inverted ? (~pixelOf(look.wakuColor) & kColourBits) : pixelOf(look.wakuColor), look.inverted},
          ink(lcdImage.inkSpans()) {
        for (const Outline& o : look.outlines)
            boxes[boxCount++] = {std::min(offsetX, offsetX + o.right), std::min(offsetY, offsetY + o.bottom),
                                 std::max(offsetX, offsetX + o.right), std::max(offsetY, offsetY + o.bottom)};
    }

    // Dots [d0, d1) of dot row dy of the picture at 1x into out: every pixel
    // written once, the margins in the background, the image copied (both
    // complemented on the way when inverted), then the frame lines that cross
    // the row combined in.
    void row(Pixel* out, std::int64_t dy, std::int64_t d0, std::int64_t d1) const {
        const std::int64_t n = d1 - d0;
        const std::int64_t iy = dy - offsetY;
        std::int64_t from = 0;
        std::int64_t to = 0;
        if (iy >= 0 && iy < imageHeight) {
            from = std::clamp<std::int64_t>(offsetX - d0, 0, n);
            to = std::clamp<std::int64_t>(offsetX + imageWidth - d0, from, n);
            // A white pixel of the image shows as the background, so where the
            // image is known to be white (most of it: a screen of text covers a
            // third) it is not read at all.
            if (!ink.empty()) {
                const ColumnSpan& span = ink[static_cast<std::size_t>(iy)];
                from = std::max(from, offsetX + span.begin - d0);
                to = std::min(to, offsetX + span.end - d0);
                if (from >= to) from = to = 0;
            }
        }
        fillSpan(out, out + from, background);
        if (to > from) {
            const Pixel* src = image + iy * imageWidth + (d0 + from - offsetX);
            if (flip)
                copyFlipped(out + from, src, to - from, flip);
            else
                std::memcpy(out + from, src, static_cast<std::size_t>(to - from) * sizeof(Pixel));
        }
        fillSpan(out + to, out + n, background);

        for (std::size_t i = 0; i < boxCount; ++i) {
            const Box& b = boxes[i];
            if (dy < b.top || dy > b.bottom) continue;
            if (dy == b.top || dy == b.bottom) {
                const std::int64_t last = std::min(b.right, d1 - 1);
                for (std::int64_t x = std::max(b.left, d0); x <= last; ++x) combine(out[x - d0]);
            } else {
                if (b.left >= d0 && b.left < d1) combine(out[b.left - d0]);
                if (b.right >= d0 && b.right < d1) combine(out[b.right - d0]);
            }
        }
    }
};

}  // namespace

void composeView(Pixel* target, int width, int height, std::ptrdiff_t pitch, const Bitmap& lcdImage,
                 const ViewLook& look, std::int64_t left, std::int64_t top) {
    if (width <= 0 || height <= 0) return;
    const RowComposer composer(lcdImage, look);
    const int m = std::max(look.magnification, 1);
    if (m == 1) {
        // One pass writes every pixel once; the view is painted on every
        // keystroke, so this is the GUI's share of a refresh.
        for (int y = 0; y < height; ++y) composer.row(target + y * pitch, top + y, left, left + width);
        return;
    }
    // Each dot row is composed once at 1x, then spread over the screen rows
    // that show it; the rows of one dot are copies of the first.
    const bool grid = look.grid;
    const Pixel gridPixel = pixelOf(kGridColor) ^ composer.flip;
    const std::int64_t d0 = dotOfPixel(left, m);
    const std::int64_t d1 = dotOfPixel(left + width - 1, m) + 1;
    std::vector<Pixel> dots(static_cast<std::size_t>(d1 - d0));
    const Pixel* spread = nullptr;  // the last row spread from a dot row, and its dot row
    std::int64_t spreadDot = 0;
    for (int y = 0; y < height; ++y) {
        Pixel* out = target + y * pitch;
        const std::int64_t vy = top + y;
        const std::int64_t dy = dotOfPixel(vy, m);
        if (grid && vy - dy * m == m - 1) {
            fillPixels(out, static_cast<std::size_t>(width), gridPixel);
            continue;
        }
        if (spread && dy == spreadDot) {
            std::memcpy(out, spread, static_cast<std::size_t>(width) * sizeof(Pixel));
            continue;
        }
        composer.row(dots.data(), dy, d0, d1);
        for (std::int64_t d = d0; d < d1; ++d) {
            const std::int64_t first = d * m - left;
            const std::int64_t from = std::max<std::int64_t>(first, 0);
            const std::int64_t to = std::min<std::int64_t>(first + m - (grid ? 1 : 0), width);
            const Pixel p = dots[static_cast<std::size_t>(d - d0)];
            for (std::int64_t x = from; x < to; ++x) out[x] = p;
            if (grid && first + m - 1 >= 0 && first + m - 1 < width) out[first + m - 1] = gridPixel;
        }
        spread = out;
        spreadDot = dy;
    }
}

void composeView(Bitmap& view, const Bitmap& lcdImage, const ViewLook& look, std::int64_t left, std::int64_t top) {
    if (view.empty()) return;
    composeView(view.pixels.data(), view.width, view.height, view.width, lcdImage, look, left, top);
}

Rect viewPixelsOf(const Rect& image, const ViewLook& look) {
    const std::int64_t m = std::max(look.magnification, 1);
    return {(look.offsetX + image.left) * m, (look.offsetY + image.top) * m, (look.offsetX + image.right) * m,
            (look.offsetY + image.bottom) * m};
}

std::vector<Rect> changedViewRects(std::span<const ColumnSpan> before, std::span<const ColumnSpan> after,
                                   int imageWidth, int imageHeight, const ViewLook& look) {
    const auto rows = static_cast<std::size_t>(std::max(imageHeight, 0));
    const ColumnSpan whole{0, imageWidth};
    auto spanOf = [&](std::span<const ColumnSpan> record, std::size_t y) {
        return record.size() == rows ? record[y] : whole;
    };
    std::vector<Rect> rects;
    Rect band;  // rows alike so far, in image pixels
    auto flush = [&] {
        if (!band.empty()) rects.push_back(viewPixelsOf(band, look));
        band = {};
    };
    for (std::size_t y = 0; y < rows; ++y) {
        const ColumnSpan a = spanOf(before, y);
        const ColumnSpan b = spanOf(after, y);
        ColumnSpan hull;
        if (a.begin < a.end && b.begin < b.end)
            hull = {std::min(a.begin, b.begin), std::max(a.end, b.end)};
        else
            hull = a.begin < a.end ? a : b;
        const auto row = static_cast<std::int64_t>(y);
        if (hull.begin >= hull.end) {
            flush();
            continue;
        }
        if (!band.empty() && band.left == hull.begin && band.right == hull.end && band.bottom == row) {
            band.bottom = row + 1;
            continue;
        }
        flush();
        band = {hull.begin, row, hull.end, row + 1};
    }
    flush();
    return rects;
}

PictureArea pictureArea(const ViewLook& look, Crop crop, std::optional<PanelSize> viewDots) {
    if (crop == Crop::panel && !look.outlines.empty()) {
        int right = 0;
        int bottom = 0;
        for (const Outline& o : look.outlines) {
            right = std::max(right, o.right);
            bottom = std::max(bottom, o.bottom);
        }
        return {look.offsetX, look.offsetY, right + 1, bottom + 1};
    }
    // What the offset and the image cover, within the largest side.
    const auto fitted = [](std::int32_t offset) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{offset} + kLcdImageSize, 1, kMaxPictureSide));
    };
    const PanelSize size = viewDots.value_or(PanelSize{fitted(look.offsetX), fitted(look.offsetY)});
    return {0, 0, size.width, size.height};
}

Bitmap viewPicture(const Bitmap& lcdImage, const ViewLook& look, const PictureArea& area) {
    const std::int64_t m = std::max(look.magnification, 1);
    const std::int64_t width = std::int64_t{area.width} * m;
    const std::int64_t height = std::int64_t{area.height} * m;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
    Bitmap picture(static_cast<int>(width), static_cast<int>(height));
    composeView(picture, lcdImage, look, area.left * m, area.top * m);
    return picture;
}

}  // namespace dotscope::lcd
