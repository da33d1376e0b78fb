#include "bitmap.h"

#include <algorithm>

namespace dotscope::lcd {

void Bitmap::resize(int w, int h, Pixel fillWith) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fillWith);
}

void Bitmap::fill(Pixel p) { std::fill(pixels.begin(), pixels.end(), p); }

}  // namespace dotscope::lcd
