/*
 * Keeps, beside the pixels, a record of the columns in each row that may not be white, so that the
 * next rendering clears only those. Filling with white starts an empty record and filling with
 * another colour drops it. An InkCanvas takes the record out, widens it as rectangles are marked
 * and hands it back when it ends, so the target must outlive the canvas.
 */
#include "bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace dotscope::lcd {
namespace {

// Widened before multiplying, so that the product is not computed in int. A negative side would
// turn huge, which is why Bitmap clamps its sides to 0 first.
std::size_t areaOf(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }

}  // namespace

void fillPixels(Pixel* begin, std::size_t count, Pixel p) {
    if (count == 0) return;
    // White, the fill of every refresh, is all bytes 0xFF: a byte fill is the
    // fastest fill there is (the library's can skip reading the memory it
    // writes over).
    if (p == (p & 0xFFu) * 0x01010101u) {
        // Opaque black, 0xFF000000, does not get here: its low byte repeated gives 0, not the
        // pixel.
        std::memset(begin, static_cast<int>(p & 0xFFu), count * sizeof(Pixel));
        return;
    }
    // Eight pixels a step: written out so that the compiler can use vector
    // stores without being told to vectorise loops.
    Pixel* end = begin + count;
    for (; end - begin >= 8; begin += 8)
        begin[0] = begin[1] = begin[2] = begin[3] = begin[4] = begin[5] = begin[6] = begin[7] = p;
    for (; begin < end; ++begin) *begin = p;
}

Bitmap::Bitmap(int w, int h, Pixel fillWith) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.pixels_.assign(areaOf(width, height), fillWith);
    setAllWhite(fillWith == kWhitePixel);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width(std::exchange(other.width, 0)), height(std::exchange(other.height, 0)), pixels(std::move(other.pixels)) {
    // Moving the store copies its ink state, so without this reset the emptied source could still
    // claim a known record.
    other.pixels = PixelStore();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    // Without this test, assigning a bitmap to itself would end by emptying its own pixels.
    if (this != &other) {
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        pixels = std::move(other.pixels);
        other.pixels = PixelStore();
    }
    return *this;
}

void Bitmap::resize(int w, int h, Pixel fillWith) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.pixels_.assign(areaOf(width, height), fillWith);
    setAllWhite(fillWith == kWhitePixel);
}

void Bitmap::fill(Pixel p) {
    fillPixels(pixels.pixels_.data(), pixels.pixels_.size(), p);
    setAllWhite(p == kWhitePixel);
}

std::span<const ColumnSpan> Bitmap::inkSpans() const {
    // An empty result means unknown, not blank: a white bitmap gives one empty span per row. The
    // row count is compared because height is public and can change without the record.
    if (pixels.ink_ != PixelStore::Ink::known || pixels.inkRows_.size() != static_cast<std::size_t>(height)) return {};
    return pixels.inkRows_;
}

void Bitmap::setAllWhite(bool white) {
    if (!white) {
        pixels.forgetInk();
        return;
    }
    pixels.inkRows_.assign(static_cast<std::size_t>(height), ColumnSpan{});
    pixels.ink_ = PixelStore::Ink::known;
}

InkCanvas::InkCanvas(Bitmap& target, int width, int height) : store_(target.pixels), width_(width), height_(height) {
    // The pixel count is checked as well, since width and height can be set without resizing the
    // store.
    const bool sized = target.width == width && target.height == height &&
                       store_.pixels_.size() == areaOf(width, height);
    if (!sized) {
        target.resize(width, height);
    } else if (store_.ink_ == PixelStore::Ink::known && store_.inkRows_.size() == static_cast<std::size_t>(height)) {
        Pixel* row = store_.pixels_.data();
        for (ColumnSpan& span : store_.inkRows_) {
            if (span.begin < span.end)
                fillPixels(row + span.begin, static_cast<std::size_t>(span.end - span.begin), kWhitePixel);
            span = {};
            row += width;
        }
    } else {
        target.fill(kWhitePixel);
    }
    pixels_ = store_.pixels_.data();
    // Each branch above leaves one empty span per row, so the canvas starts from a blank record.
    rows_ = std::move(store_.inkRows_);
    rows_.resize(static_cast<std::size_t>(height));
    // Any non-const access to the store from here on changes this state, which is how the
    // destructor learns of foreign writes.
    store_.ink_ = PixelStore::Ink::drawing;
}

InkCanvas::~InkCanvas() {
    // Written by other means while drawing: the record would be a guess.
    if (store_.ink_ != PixelStore::Ink::drawing) return;
    store_.inkRows_ = std::move(rows_);
    store_.ink_ = PixelStore::Ink::known;
}

void InkCanvas::mark(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (left >= right) return;
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
        ColumnSpan& span = rows_[static_cast<std::size_t>(y)];
        // An empty span is replaced, not widened: joining {0, 0} with [40, 50) would give [0, 50).
        // Later marks do join, so [10, 20) and [40, 50) become [10, 50), gap included.
        if (span.begin >= span.end) {
            span = {left, right};
        } else {
            span.begin = std::min(span.begin, left);
            span.end = std::max(span.end, right);
        }
    }
}

}  // namespace dotscope::lcd
