#pragma once
// The panel as its own memory holds it: one bit a dot, 1 for a dot of text,
// whatever the colours. The panel's dot (0, 0) is the LCD image's (1, 1),
// where the text starts.

#include "bitmap.h"
#include "frame_sizes.h"
#include "lcd_render.h"

#include <cstdint>
#include <vector>

namespace dotscope::lcd {

enum class FramebufferLayout {
    // Pages of 8 rows, top to bottom; in each, a byte per column, left to
    // right, its least significant bit the top row (SSD1306, SH1106, ST7565).
    pages,
    // Row by row, top to bottom, (width + 7) / 8 bytes a row, the most
    // significant bit the leftmost dot; the last byte's unused bits are 0
    // (the 1-bit buffers of many TFT and e-paper drivers).
    rows,
};

// The bytes of a panel of that size: pages width x (height + 7) / 8 bytes,
// rows (width + 7) / 8 x height. A dot is 1 where the image's pixel is not
// white; dots past the image's edge are 0.
std::vector<std::uint8_t> framebufferBytes(const Bitmap& image, PanelSize panel, FramebufferLayout layout);

// The text laid out as the view lays it out (fonts, gaps, limits, tab count
// of state) with every glyph in black, so that no text colour, white
// included, can hide a dot, and packed for a panel of that size.
std::vector<std::uint8_t> renderFramebuffer(const LineFetch& lines, const RenderFonts& fonts, const ViewState& state,
                                            PanelSize panel, FramebufferLayout layout);

}  // namespace dotscope::lcd
