/*
 * Turns the drawn text image into the bytes a display controller holds, reads such bytes back, and
 * splits a long text into screens. Writing and reading share forEachDot, which pairs each
 * controller dot with the seen dot it shows, and bitPlace, which finds a one-bit dot; the rgb565
 * byte offsets are worked out in both and must stay alike. A comparison first reads both buffers
 * back into seen order, so its positions do not depend on the rotation. For a long text,
 * screenStarts comes first, and screenLines then narrows the line source to one screen that
 * renderFramebuffer can draw.
 */
#include "framebuffer.h"

#include "text_layout.h"

#include <algorithm>
#include <memory>

namespace dotscope::lcd {
namespace {

bool sidesSwapped(int rotation) { return rotation == 90 || rotation == 270; }

// The dot of the panel as seen that the controller's dot (x, y) shows: the
// controller's picture turned clockwise by the rotation is the panel as seen.
std::pair<int, int> seenDot(PanelSize seen, int rotation, int x, int y) {
    switch (rotation) {
    // A panel seen as 64 wide and 128 tall is 128 by 64 to the controller: its dot (0, 0) shows at
    // (63, 0), the top right corner, and its dot (127, 0) at (63, 127).
    case 90:
        return {seen.width - 1 - y, x};
    case 180:
        return {seen.width - 1 - x, seen.height - 1 - y};
    case 270:
        return {y, seen.height - 1 - x};
    // Any other angle counts as unturned, as it does in sidesSwapped; the two must agree, or dots
    // would fall outside the panel.
    default:
        return {x, y};
    }
}

Pixel pixelAt(const Bitmap& image, int x, int y) {
    // Only the far edges are tested below, so x and y must not be negative; seenDot keeps to that
    // for dots within the controller's size.
    const int ix = x + 1;
    const int iy = y + 1;
    if (ix >= image.width || iy >= image.height) return kWhitePixel;
    return image.at(ix, iy);
}

std::size_t index(int a, int b, int stride) {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(b);
}

// Walks the controller's dots in its own orientation, each with the dot of
// the panel as seen it shows; the packing is the layout's.
template <typename Visit>
void forEachDot(PanelSize seen, int rotation, Visit visit) {
    const PanelSize own = controllerSize(seen, rotation);
    // The turn maps dots one to one, so this walk also reaches each seen dot exactly once.
    for (int y = 0; y < own.height; ++y)
        for (int x = 0; x < own.width; ++x) {
            const auto [sx, sy] = seenDot(seen, rotation, x, y);
            visit(x, y, sx, sy);
        }
}

std::uint8_t bitOf(int position, BitOrder order) {
    return static_cast<std::uint8_t>(order == BitOrder::lsbFirst ? 1u << position : 0x80u >> position);
}

// Where a one-bit dot of the controller lies: its byte and its bit.
std::pair<std::size_t, std::uint8_t> bitPlace(PanelSize own, const FramebufferFormat& f, int x, int y) {
    // At a width of 128, dot (5, 10) lies in page 1: byte 1 * 128 + 5 = 133, bit 2, which is 0x04
    // with lsbFirst.
    if (f.layout == FramebufferLayout::pages) return {index(y / 8, x, own.width), bitOf(y % 8, f.bits())};
    // A width of 122 takes 16 bytes a row, so dot (10, 3) is in byte 3 * 16 + 1 = 49, as 0x20 with
    // msbFirst.
    return {index(y, x / 8, (own.width + 7) / 8), bitOf(x % 8, f.bits())};
}

// A negative side cast to size_t would become a huge count; as 0 it gives an empty buffer.
PanelSize sane(PanelSize panel) { return {std::max(panel.width, 0), std::max(panel.height, 0)}; }

}  // namespace

PanelSize controllerSize(PanelSize panel, int rotation) {
    return sidesSwapped(rotation) ? PanelSize{panel.height, panel.width} : panel;
}

std::size_t framebufferSize(PanelSize panel, const FramebufferFormat& format) {
    const PanelSize own = controllerSize(sane(panel), format.rotation);
    const auto w = static_cast<std::size_t>(own.width);
    const auto h = static_cast<std::size_t>(own.height);
    switch (format.layout) {
    case FramebufferLayout::pages:
        // A height that is no multiple of 8 still takes a whole last page: 60 rows need 8 pages,
        // as 64 do.
        return w * ((h + 7) / 8);
    case FramebufferLayout::rows:
        return ((w + 7) / 8) * h;
    case FramebufferLayout::rgb565:
        return w * h * 2;
    }
    return 0;
}

std::uint16_t paperValue(const FramebufferFormat& format) {
    if (format.layout != FramebufferLayout::rgb565) return 0;
    return rgb565Of(format.invert ? pixelOf(invertColor(kWhite)) : kWhitePixel);
}

std::vector<std::uint8_t> framebufferBytes(const Bitmap& image, PanelSize panel, const FramebufferFormat& format) {
    panel = sane(panel);
    const PanelSize own = controllerSize(panel, format.rotation);
    // Starting from zeros lets the one-bit branch set bits only, and leaves the unused bits of a
    // last page or row byte at 0.
    std::vector<std::uint8_t> bytes(framebufferSize(panel, format), 0);
    if (format.layout == FramebufferLayout::rgb565) {
        forEachDot(panel, format.rotation, [&](int x, int y, int sx, int sy) {
            Pixel p = pixelAt(image, sx, sy);
            // Flips the colour bits alone and keeps the rest of the pixel; dots past the image's
            // edge are flipped too, since pixelAt has already made them white.
            if (format.invert) p = (p & ~kColourBits) | (~p & kColourBits);
            const std::uint16_t v = rgb565Of(p);
            const std::size_t at = index(y, x, own.width) * 2;
            bytes[at + (format.littleEndian ? 1 : 0)] = static_cast<std::uint8_t>(v >> 8);
            bytes[at + (format.littleEndian ? 0 : 1)] = static_cast<std::uint8_t>(v & 0xFF);
        });
        return bytes;
    }
    forEachDot(panel, format.rotation, [&](int x, int y, int sx, int sy) {
        // The format's invert flag plays no part here: text is 1 in an inverted view as well.
        if (pixelAt(image, sx, sy) == kWhitePixel) return;
        const auto [at, bit] = bitPlace(own, format, x, y);
        bytes[at] |= bit;
    });
    return bytes;
}

std::optional<std::vector<std::uint16_t>> framebufferDots(const std::vector<std::uint8_t>& bytes, PanelSize panel,
                                                          const FramebufferFormat& format) {
    panel = sane(panel);
    // This check keeps the reads below in range, as the offsets are computed from the panel and
    // not from the buffer.
    if (bytes.size() != framebufferSize(panel, format)) return std::nullopt;
    const PanelSize own = controllerSize(panel, format.rotation);
    std::vector<std::uint16_t> dots(static_cast<std::size_t>(panel.width) * static_cast<std::size_t>(panel.height));
    forEachDot(panel, format.rotation, [&](int x, int y, int sx, int sy) {
        std::uint16_t v = 0;
        if (format.layout == FramebufferLayout::rgb565) {
            const std::size_t at = index(y, x, own.width) * 2;
            const std::uint8_t high = bytes[at + (format.littleEndian ? 1 : 0)];
            const std::uint8_t low = bytes[at + (format.littleEndian ? 0 : 1)];
            v = static_cast<std::uint16_t>(high << 8 | low);
        } else {
            const auto [at, bit] = bitPlace(own, format, x, y);
            v = (bytes[at] & bit) ? 1 : 0;
        }
        // Stored by the seen position, which undoes the rotation.
        dots[index(sy, sx, panel.width)] = v;
    });
    return dots;
}

DotComparison compareFramebuffers(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& device,
                                  PanelSize panel, const FramebufferFormat& format, std::size_t listed) {
    DotComparison c;
    c.paper = paperValue(format);
    auto e = framebufferDots(expected, panel, format);
    auto d = framebufferDots(device, panel, format);
    // The count is 0 on this path too, so a caller has to look at the dot vectors to tell a wrong
    // size from equal buffers.
    if (!e || !d) return c;
    c.expected = std::move(*e);
    c.device = std::move(*d);
    panel = sane(panel);
    // The box starts inside out, left and top past the panel and right and bottom at -1, so the
    // first differing dot sets all four edges.
    c.left = panel.width;
    c.top = panel.height;
    for (int y = 0; y < panel.height; ++y)
        for (int x = 0; x < panel.width; ++x) {
            const std::size_t at = index(y, x, panel.width);
            if (c.expected[at] == c.device[at]) continue;
            ++c.count;
            c.left = std::min(c.left, x);
            c.top = std::min(c.top, y);
            c.right = std::max(c.right, x);
            c.bottom = std::max(c.bottom, y);
            // The limit holds for the list alone; the count and the box still take in later
            // differences.
            if (c.differing.size() < listed) c.differing.push_back({x, y, c.expected[at], c.device[at]});
        }
    // Without differences right and bottom stay -1, so the box reads as empty.
    if (c.count == 0) c.left = c.top = 0;
    return c;
}

std::vector<std::uint8_t> renderFramebuffer(const LineFetch& lines, const RenderFonts& fonts, const ViewState& state,
                                            PanelSize panel, const FramebufferFormat& format) {
    ViewState drawn = state;
    if (format.layout != FramebufferLayout::rgb565) drawn.fontDispColors = {kBlack, kBlack};
    Bitmap image;
    renderLcdImage(image, lines, fonts, drawn);
    return framebufferBytes(image, panel, format);
}

std::vector<std::size_t> screenStarts(const LineFetch& lines, const RenderFonts& fonts, const ViewState& state,
                                      PanelSize panel) {
    std::vector<std::size_t> starts{0};
    LayoutPen pen;
    std::string sjis;
    // The line's bottom row in the image may reach the panel's last, image
    // row panel.height.
    const std::int64_t bottom = static_cast<std::int64_t>(panel.height) + 1;
    bool inked = false;  // the last screen has a line with something on it
    for (std::size_t i = 0; lines(i, sjis); ++i) {
        LayoutPen tried = pen;
        layoutLine(sjis, fonts, state, tried, nullptr);
        // The bound is the row after the last one allowed: for 64 panel rows it is 65, and a sum
        // of exactly 65 still fits.
        const bool fits = !tried.stopped && tried.y + tried.tallest <= bottom;
        if (fits || i == starts.back()) {
            pen = tried;
            inked = inked || !sjis.empty();
            continue;
        }
        // The line starts the next screen, laid out from the panel's top.
        starts.push_back(i);
        pen = {};
        layoutLine(sjis, fonts, state, pen, nullptr);
        inked = !sjis.empty();
    }
    // Empty lines at the end of a text (a last line break) make no screen.
    if (!inked && starts.size() > 1) starts.pop_back();
    return starts;
}

LineFetch screenLines(LineFetch lines, const std::vector<std::size_t>& starts, std::size_t index) {
    // SIZE_MAX marks a screen that does not exist, which then yields no lines.
    const std::size_t first = index < starts.size() ? starts[index] : SIZE_MAX;
    // The last screen has no end of its own and runs until the line source stops.
    const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : SIZE_MAX;
    return [lines = std::move(lines), first, end](std::size_t i, std::string& sjis) {
        if (first == SIZE_MAX || i >= end - first) return false;
        return lines(first + i, sjis);
    };
}

}  // namespace dotscope::lcd
