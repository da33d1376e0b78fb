#pragma once
// Colours and pixel buffers.
//
// A colour value is laid out 0x00BBGGRR (red in the low byte), the form the
// settings file stores. Pixels are laid out 0xFFRRGGBB, the form a 32-bit RGB
// image on screen uses, so a bitmap can be shown without conversion.

#include <cstddef>
#include <cstdint>
#include <span>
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

// Sets count pixels from begin to p.
void fillPixels(Pixel* begin, std::size_t count, Pixel p);

// Columns [begin, end) of one row.
struct ColumnSpan {
    int begin = 0;
    int end = 0;
};

class InkCanvas;

// The pixels of a bitmap, row by row, top to bottom. Reading is free. Every
// way of writing goes through a non-const accessor, and each of them forgets
// which pixels are known to be white, so that a renderer that clears only
// what it drew the time before never trusts a bitmap written behind its back.
class PixelStore {
public:
    using value_type = Pixel;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Pixel&;
    using const_reference = const Pixel&;
    using pointer = Pixel*;
    using const_pointer = const Pixel*;
    using iterator = Pixel*;
    using const_iterator = const Pixel*;

    size_type size() const noexcept { return pixels_.size(); }
    bool empty() const noexcept { return pixels_.empty(); }
    const Pixel* data() const noexcept { return pixels_.data(); }
    const_iterator begin() const noexcept { return pixels_.data(); }
    const_iterator end() const noexcept { return pixels_.data() + pixels_.size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const Pixel& operator[](size_type i) const { return pixels_[i]; }

    Pixel* data() noexcept { return forgetInk(), pixels_.data(); }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + pixels_.size(); }
    Pixel& operator[](size_type i) { return forgetInk(), pixels_[i]; }

    // The same pixels; what is known about them does not count.
    friend bool operator==(const PixelStore& a, const PixelStore& b) { return a.pixels_ == b.pixels_; }

private:
    friend struct Bitmap;
    friend class InkCanvas;

    // drawing: a canvas holds the record and gives it back when it ends,
    // unless the pixels were written by other means meanwhile.
    enum class Ink : std::uint8_t { unknown, known, drawing };

    void forgetInk() noexcept { ink_ = Ink::unknown; }

    std::vector<Pixel> pixels_;
    // While known: for each row, the columns outside which every pixel is white.
    std::vector<ColumnSpan> inkRows_;
    Ink ink_ = Ink::unknown;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    PixelStore pixels;  // row by row, top to bottom

    Bitmap() = default;
    Bitmap(int w, int h, Pixel fill = kWhitePixel);
    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;
    // A bitmap moved from is empty, not a size without pixels.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    void resize(int w, int h, Pixel fill = kWhitePixel);
    void fill(Pixel p);
    Pixel at(int x, int y) const { return pixels[index(x, y)]; }
    Pixel& at(int x, int y) { return pixels[index(x, y)]; }
    bool empty() const { return width <= 0 || height <= 0; }

    // For each row, the columns outside which every pixel is known to be white:
    // where the last rendering into this bitmap drew. Empty when not known
    // (the bitmap was written by other means since). A reader may skip the rest.
    std::span<const ColumnSpan> inkSpans() const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    void setAllWhite(bool white);
};

// The one way of writing into a bitmap that keeps what is known about it: the
// LCD renderer's. Made over a bitmap, it turns it into a white bitmap of the
// size asked for, clearing only the columns the record says may hold ink;
// while it lives, the caller writes through pixels() and reports each
// rectangle it wrote with mark(); when it ends, the bitmap knows where the ink
// lies for the next canvas. A bitmap whose record was forgotten (written
// through its pixels or at(), filled in a colour) is cleared whole.
class InkCanvas {
public:
    InkCanvas(Bitmap& target, int width, int height);
    ~InkCanvas();
    InkCanvas(const InkCanvas&) = delete;
    InkCanvas& operator=(const InkCanvas&) = delete;

    Pixel* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // [left, right) x [top, bottom) (the part inside the bitmap) may now hold ink.
    void mark(int left, int top, int right, int bottom);

private:
    PixelStore& store_;
    Pixel* pixels_;
    int width_;
    int height_;
    std::vector<ColumnSpan> rows_;
};

}  // namespace dotscope::lcd
