#pragma once
// Colours and pixel buffers.
//
// A colour value is laid out 0x00BBGGRR (red in the low byte), the form the
// settings file stores. Pixels are laid out 0xFFRRGGBB, the form a 32-bit RGB
// image on screen uses, so a bitmap can be shown without conversion.

#include <cstdint>
#include <vector>

namespace dotscope::lcd {

using ColorValue = std::uint32_t;
using Pixel = std::uint32_t;

inline constexpr ColorValue kWhite = 0xFFFFFF;
inline constexpr ColorValue kBlack = 0x000000;
inline constexpr Pixel kWhitePixel = 0xFFFFFFFFu;
inline constexpr Pixel kColourBits = 0x00FFFFFFu;

// The low 24 bits complemented, the top byte kept; its own inverse.
constexpr ColorValue invertColor(ColorValue c) { return (c & 0xFF000000u) | (~c & 0x00FFFFFFu); }

constexpr Pixel pixelOf(ColorValue c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorValue colorOf(Pixel p) { return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu); }

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // row by row, top to bottom

    Bitmap() = default;
    Bitmap(int w, int h, Pixel fill = kWhitePixel)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    void resize(int w, int h, Pixel fill = kWhitePixel);
    void fill(Pixel p);
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace dotscope::lcd
