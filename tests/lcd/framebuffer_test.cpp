// The panel's memory: one bit a dot, in the two layouts controllers use.

#include "lcd/framebuffer.h"

#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dotscope {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An image whose panel dots (x, y) are lit, the panel's (0, 0) at the image's (1, 1).
lcd::Bitmap lit(std::initializer_list<std::pair<int, int>> dots, lcd::ColorValue colour = 0x00FF00) {
    lcd::Bitmap image(lcd::kLcdImageSize, lcd::kLcdImageSize);
    for (auto [x, y] : dots) image.at(x + 1, y + 1) = lcd::pixelOf(colour);
    return image;
}

TEST(Framebuffer, SmallKnownPatternsInBothLayouts) {
    struct Case {
        const char* what;
        lcd::Bitmap image;
        lcd::PanelSize panel;
        Bytes pages;
        Bytes rows;
    } cases[] = {
        {"nothing lit", lit({}), {3, 2}, {0, 0, 0}, {0, 0}},
        // Pages: a byte a column, the top row in bit 0. Rows: the left dot in bit 7.
        {"the four corners of a 10 x 9 panel",
         lit({{0, 0}, {9, 0}, {0, 8}, {9, 8}}),
         {10, 9},
         {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x01},
         {0x80, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x40}},
        {"a column of 8 and a row of 8",
         lit({{0, 0},
              {0, 1},
              {0, 2},
              {0, 3},
              {0, 4},
              {0, 5},
              {0, 6},
              {0, 7},
              {1, 7},
              {2, 7},
              {3, 7},
              {4, 7},
              {5, 7},
              {6, 7},
              {7, 7}}),
         {8, 8},
         {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF}},
        {"any colour but white is a dot", lit({{2, 1}}, 0x000000), {4, 2}, {0, 0, 0x02, 0}, {0x00, 0x20}},
        // Column 600 of the image does not exist: the panel's dot 599 is dark.
        {"dots past the image", lit({{598, 0}}), {600, 1}, {}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes pages = lcd::framebufferBytes(c.image, c.panel, lcd::FramebufferLayout::pages);
        const Bytes rows = lcd::framebufferBytes(c.image, c.panel, lcd::FramebufferLayout::rows);
        if (c.pages.empty()) {
            ASSERT_EQ(pages.size(), 600u);
            ASSERT_EQ(rows.size(), 75u);
            EXPECT_EQ(pages[598], 0x01);
            EXPECT_EQ(pages[599], 0x00);
            EXPECT_EQ(rows[74], 0x02);  // dot 598 of the last byte's 592 to 599
            continue;
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(rows, c.rows);
    }
}

// The text as the view lays it out, each glyph's dots a 1 whatever its colour
// (white text included), where the panel's dot (0, 0) is where text starts.
TEST(Framebuffer, TheTextsDotsWhateverTheColours) {
    const fontx::FontxFile ank(test::ankFont(8, 16));
    lcd::ViewState state;
    state.fontDispColors = {0xFFFFFF, 0xFFFFFF};
    const lcd::LineFetch lines = [](std::size_t index, std::string& sjis) {
        sjis = "A";
        return index == 0;
    };
    const auto bytes = lcd::renderFramebuffer(lines, {nullptr, &ank}, state, {8, 16}, lcd::FramebufferLayout::rows);
    ASSERT_EQ(bytes.size(), 16u);
    fontx::GlyphScratch scratch;
    const std::uint8_t* glyph = ank.glyphBytes('A', scratch);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(bytes[static_cast<std::size_t>(row)], glyph[row]) << row;
}

}  // namespace
}  // namespace dotscope
