#include "bitmap.h"

#include <algorithm>
#include <cstring>

namespace dotscope::lcd {

void Bitmap::resize(int w, int h, Pixel fillWith) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fillWith);
}

void Bitmap::fill(Pixel p) {
    // White, the fill of every refresh, is all bytes 0xFF: a byte fill is the
    // fastest clear there is.
    if ((p & 0xFFu) == (p >> 8 & 0xFFu) && p == (p & 0xFFu) * 0x01010101u) {
        if (!pixels.empty()) std::memset(pixels.data(), static_cast<int>(p & 0xFFu), pixels.size() * sizeof(Pixel));
        return;
    }
    std::fill(pixels.begin(), pixels.end(), p);
}

}  // namespace dotscope::lcd
