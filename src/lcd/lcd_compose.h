#pragma once
// What the LCD view shows: the LCD image at the frame offset, the outlines of
// the frame mode in the frame colour, inverted on request.

#include "bitmap.h"

#include <cstdint>

namespace dotscope::lcd {

struct ViewLook {
    int offsetX = 15;
    int offsetY = 15;
    std::uint8_t eWakuMode = 5;
    ColorValue wakuColor = 0xFF0000;
    bool inverted = true;
};

// Fills view (already sized to the view's client area) with the picture: white,
// the LCD image copied at the offset, each outline ANDed in the frame colour
// (a frame line over a dot shows the AND of both colours), and the whole
// complemented when inverted, so that the inverted view is NOT (image AND frame).
void composeView(Bitmap& view, const Bitmap& lcdImage, const ViewLook& look);

}  // namespace dotscope::lcd
