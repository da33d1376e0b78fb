#pragma once
// The panel as its own memory holds it. The panel's dot (0, 0) is the LCD
// image's (1, 1), where the text starts. One-bit layouts hold 1 for a dot of
// text, whatever the colours; rgb565 holds each dot's colour as the view shows
// it.

#include "bitmap.h"
#include "frame_sizes.h"
#include "lcd_render.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dotscope::lcd {

enum class FramebufferLayout {
    // Pages of 8 rows, top to bottom; in each, a byte per column, left to
    // right, by default its least significant bit the top row (SSD1306,
    // SH1106, ST7565).
    pages,
    // Row by row, top to bottom, (width + 7) / 8 bytes a row, by default the
    // most significant bit the leftmost dot; the last byte's unused bits are 0
    // (the 1-bit buffers of many TFT and e-paper drivers).
    rows,
    // Row by row, 16 bits a dot, 5 red, 6 green, 5 blue, big-endian by
    // default (ILI9341 and ST7789 over SPI).
    rgb565,
};

// Which bit of a one-bit byte holds its first dot: the top of a page's
// column, the left of a row's eight.
enum class BitOrder {
    lsbFirst,  // pages' usual; for rows the XBM order
    msbFirst,  // rows' usual; for pages a controller wired upside down
};

struct FramebufferFormat {
    FramebufferLayout layout = FramebufferLayout::pages;
    std::optional<BitOrder> bitOrder;  // none: the layout's usual
    // The panel is mounted turned clockwise by this many degrees (0, 90, 180
    // or 270): the text is laid out on the panel as seen, and the bytes are
    // in the controller's own orientation, where 90 and 270 swap the sides.
    int rotation = 0;
    bool littleEndian = false;  // rgb565 only
    // rgb565 only: the colours are those of an inverted view.
    bool invert = false;

    BitOrder bits() const {
        return bitOrder.value_or(layout == FramebufferLayout::pages ? BitOrder::lsbFirst : BitOrder::msbFirst);
    }
};

// The layout in its usual bit order, unturned.
inline FramebufferFormat usualFormat(FramebufferLayout layout) {
    FramebufferFormat format;
    format.layout = layout;
    return format;
}

// The panel's size as the controller counts it: sides swapped at 90 and 270.
PanelSize controllerSize(PanelSize panel, int rotation);

// How many bytes a panel of that size takes in a format.
std::size_t framebufferSize(PanelSize panel, const FramebufferFormat& format);

// The bytes of a panel of that size. A one-bit dot is 1 where the image's
// pixel is not white; dots past the image's edge are 0 (white for rgb565).
std::vector<std::uint8_t> framebufferBytes(const Bitmap& image, PanelSize panel, const FramebufferFormat& format);

// The text laid out as the view lays it out (fonts, gaps, limits, tab count
// of state). One-bit layouts draw every glyph in black, so that no text
// colour, white included, can hide a dot; rgb565 draws the state's colours.
std::vector<std::uint8_t> renderFramebuffer(const LineFetch& lines, const RenderFonts& fonts, const ViewState& state,
                                            PanelSize panel, const FramebufferFormat& format);

// The same in a layout's usual bit order, unturned.
inline std::vector<std::uint8_t> framebufferBytes(const Bitmap& image, PanelSize panel, FramebufferLayout layout) {
    return framebufferBytes(image, panel, usualFormat(layout));
}
inline std::vector<std::uint8_t> renderFramebuffer(const LineFetch& lines, const RenderFonts& fonts,
                                                   const ViewState& state, PanelSize panel, FramebufferLayout layout) {
    return renderFramebuffer(lines, fonts, state, panel, usualFormat(layout));
}

// A framebuffer read back: each dot of the panel as seen, row by row, as the
// 16-bit colour of rgb565 or 0 and 1; none when bytes is not of the size the
// format gives the panel.
std::optional<std::vector<std::uint16_t>> framebufferDots(const std::vector<std::uint8_t>& bytes, PanelSize panel,
                                                          const FramebufferFormat& format);

// The value a dot without text has in framebufferDots: 0, or the background's
// colour for rgb565.
std::uint16_t paperValue(const FramebufferFormat& format);

// A device's framebuffer against the preview's, dot by dot, on the panel as seen.
struct DotDifference {
    int x = 0;
    int y = 0;
    std::uint16_t expected = 0;  // the preview's value (framebufferDots)
    std::uint16_t device = 0;
};
struct DotComparison {
    std::vector<std::uint16_t> expected;  // row by row; empty when a buffer is not of the format's size
    std::vector<std::uint16_t> device;
    std::uint16_t paper = 0;                         // a dot without text
    std::size_t count = 0;                           // dots that differ
    int left = 0, top = 0, right = -1, bottom = -1;  // the box around them, edges included
    std::vector<DotDifference> differing;            // the first of them, row by row
};
DotComparison compareFramebuffers(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& device,
                                  PanelSize panel, const FramebufferFormat& format, std::size_t listed = 10);

// A pixel as 16 bits of 5 red, 6 green, 5 blue.
constexpr std::uint16_t rgb565Of(Pixel p) {
    return static_cast<std::uint16_t>(((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu));
}

// Screens of a long text: the runs of whole lines that fit the panel's height
// in turn, each laid out from the panel's top as a text of its own. A line
// too tall for the panel on its own is a screen by itself; empty lines at the
// text's end make no screen of their own. The first line of each screen,
// ascending; an empty text is one screen.
std::vector<std::size_t> screenStarts(const LineFetch& lines, const RenderFonts& fonts, const ViewState& state,
                                      PanelSize panel);

// The lines of screen `index` (from 0) of starts, as a text of their own.
LineFetch screenLines(LineFetch lines, const std::vector<std::size_t>& starts, std::size_t index);

}  // namespace dotscope::lcd
