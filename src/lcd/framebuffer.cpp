#include "framebuffer.h"

#include <algorithm>

namespace dotscope::lcd {
namespace {

// Dot (x, y) of the panel is the image's pixel (x + 1, y + 1).
bool dotAt(const Bitmap& image, int x, int y) {
    const int ix = x + 1;
    const int iy = y + 1;
    if (ix >= image.width || iy >= image.height) return false;
    return image.at(ix, iy) != kWhitePixel;
}

}  // namespace

std::vector<std::uint8_t> framebufferBytes(const Bitmap& image, PanelSize panel, FramebufferLayout layout) {
    const int width = std::max(panel.width, 0);
    const int height = std::max(panel.height, 0);
    std::vector<std::uint8_t> bytes;
    if (layout == FramebufferLayout::pages) {
        const int pages = (height + 7) / 8;
        bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(pages), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (dotAt(image, x, y))
                    bytes[static_cast<std::size_t>(y / 8) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1u << (y % 8));
    } else {
        const int stride = (width + 7) / 8;
        bytes.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (dotAt(image, x, y))
                    bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                          static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    return bytes;
}

std::vector<std::uint8_t> renderFramebuffer(const LineFetch& lines, const RenderFonts& fonts, const ViewState& state,
                                            PanelSize panel, FramebufferLayout layout) {
    ViewState black = state;
    black.fontDispColors = {kBlack, kBlack};
    Bitmap image;
    renderLcdImage(image, lines, fonts, black);
    return framebufferBytes(image, panel, layout);
}

}  // namespace dotscope::lcd
