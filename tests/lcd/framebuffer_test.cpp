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

// The controller's picture of a panel mounted turned clockwise, made here by
// turning the seen picture a quarter counterclockwise as often as needed.
using Picture = std::vector<std::vector<bool>>;  // [y][x]
Picture quarterCounterclockwise(const Picture& seen) {
    const std::size_t h = seen.size();
    const std::size_t w = seen.front().size();
    Picture turned(w, std::vector<bool>(h));
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) turned[w - 1 - x][y] = seen[y][x];
    return turned;
}

// Packs a picture as the data sheets draw the two layouts, bit by bit.
Bytes packed(const Picture& picture, lcd::FramebufferLayout layout, bool msbFirst) {
    const std::size_t h = picture.size();
    const std::size_t w = picture.front().size();
    Bytes bytes;
    if (layout == lcd::FramebufferLayout::pages) {
        for (std::size_t page = 0; page < (h + 7) / 8; ++page)
            for (std::size_t x = 0; x < w; ++x) {
                std::uint8_t b = 0;
                for (std::size_t bit = 0; bit < 8; ++bit) {
                    const std::size_t y = page * 8 + bit;
                    if (y < h && picture[y][x]) b |= static_cast<std::uint8_t>(msbFirst ? 0x80 >> bit : 1 << bit);
                }
                bytes.push_back(b);
            }
    } else {
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x0 = 0; x0 < w; x0 += 8) {
                std::uint8_t b = 0;
                for (std::size_t bit = 0; bit < 8 && x0 + bit < w; ++bit)
                    if (picture[y][x0 + bit]) b |= static_cast<std::uint8_t>(msbFirst ? 0x80 >> bit : 1 << bit);
                bytes.push_back(b);
            }
    }
    return bytes;
}

TEST(Framebuffer, BitOrdersAndRotationsAreTheControllersOwn) {
    // A known case first: the top-left dot of a 3 x 2 panel turned 90 degrees
    // is the bottom-left dot of the controller's 2 x 3.
    lcd::FramebufferFormat turned;
    turned.layout = lcd::FramebufferLayout::rows;
    turned.rotation = 90;
    EXPECT_EQ(lcd::framebufferBytes(lit({{0, 0}}), {3, 2}, turned), (Bytes{0, 0, 0x80}));
    EXPECT_EQ(lcd::controllerSize({3, 2}, 90), (lcd::PanelSize{2, 3}));

    // An L and a lone dot on a 13 x 10 panel: no turn maps it onto itself.
    const lcd::PanelSize panel{13, 10};
    const std::initializer_list<std::pair<int, int>> dots = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {11, 9}, {12, 3}};
    Picture seen(10, std::vector<bool>(13));
    for (auto [x, y] : dots) seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
    const lcd::Bitmap image = lit(dots);
    Picture controller = seen;
    for (const int rotation : {0, 90, 180, 270}) {
        for (const auto layout : {lcd::FramebufferLayout::pages, lcd::FramebufferLayout::rows})
            for (const auto order : {lcd::BitOrder::lsbFirst, lcd::BitOrder::msbFirst}) {
                SCOPED_TRACE(::testing::Message() << "rotation " << rotation << " layout " << static_cast<int>(layout)
                                                  << " msb " << (order == lcd::BitOrder::msbFirst));
                lcd::FramebufferFormat format;
                format.layout = layout;
                format.bitOrder = order;
                format.rotation = rotation;
                const Bytes bytes = lcd::framebufferBytes(image, panel, format);
                EXPECT_EQ(bytes, packed(controller, layout, order == lcd::BitOrder::msbFirst));
                EXPECT_EQ(bytes.size(), lcd::framebufferSize(panel, format));
                // Read back, the dots are the panel's as seen.
                const auto back = lcd::framebufferDots(bytes, panel, format);
                ASSERT_TRUE(back);
                for (int y = 0; y < panel.height; ++y)
                    for (int x = 0; x < panel.width; ++x)
                        ASSERT_EQ((*back)[static_cast<std::size_t>(y * panel.width + x)] != 0,
                                  seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                            << x << "," << y;
                EXPECT_FALSE(lcd::framebufferDots(Bytes(bytes.size() + 1), panel, format));
            }
        controller = quarterCounterclockwise(controller);
    }
}

TEST(Framebuffer, Rgb565HoldsTheViewsColoursInEitherByteOrder) {
    // Magenta and blue text on white; an inverted view turns every colour.
    lcd::Bitmap image = lit({{0, 0}}, 0xFF00FF);
    image.at(2, 1) = lcd::pixelOf(0xFF0000);  // blue, in the 0x00BBGGRR of colour values
    struct Case {
        bool little;
        bool invert;
        Bytes bytes;
    } cases[] = {
        {false, false, {0xF8, 0x1F, 0x00, 0x1F, 0xFF, 0xFF}},
        {true, false, {0x1F, 0xF8, 0x1F, 0x00, 0xFF, 0xFF}},
        {false, true, {0x07, 0xE0, 0xFF, 0xE0, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        lcd::FramebufferFormat format;
        format.layout = lcd::FramebufferLayout::rgb565;
        format.littleEndian = c.little;
        format.invert = c.invert;
        EXPECT_EQ(lcd::framebufferBytes(image, {3, 1}, format), c.bytes) << c.little << c.invert;
        EXPECT_EQ(lcd::paperValue(format), c.invert ? 0x0000 : 0xFFFF);
        const auto back = lcd::framebufferDots(c.bytes, {3, 1}, format);
        ASSERT_TRUE(back);
        EXPECT_EQ((*back)[2], lcd::paperValue(format));
    }
}

// Screens are runs of whole lines, each laid out from the panel's top.
TEST(Framebuffer, ALongTextFallsIntoScreensOfWholeLines) {
    const fontx::FontxFile ank(test::ankFont(8, 16));
    const auto text = [](std::vector<std::string> lines) {
        return [lines](std::size_t index, std::string& sjis) {
            if (index >= lines.size()) return false;
            sjis = lines[index];
            return true;
        };
    };
    lcd::ViewState state;
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        lcd::PanelSize panel;
        int gapY;
        std::vector<std::size_t> starts;
    } cases[] = {
        {"two 16-dot lines to a 40-dot panel", {"A", "B", "C", "D", "E"}, {16, 40}, 0, {0, 2, 4}},
        {"exactly two lines high", {"A", "B", "C", "D"}, {16, 32}, 0, {0, 2}},
        {"a gap takes room above each line", {"A", "B", "C", "D"}, {16, 32}, 1, {0, 1, 2, 3}},
        {"empty lines take a line's room too", {"A", "", "", "B"}, {16, 40}, 0, {0, 2}},
        {"a line taller than the panel is a screen of its own", {"A", "B"}, {16, 8}, 0, {0, 1}},
        {"an empty text is one screen", {}, {16, 8}, 0, {0}},
        {"the empty lines of a last line break make no screen", {"A", "B", "C", "", ""}, {16, 32}, 0, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.font_gapy = c.gapY;
        const auto starts = lcd::screenStarts(text(c.lines), {nullptr, &ank}, state, c.panel);
        EXPECT_EQ(starts, c.starts);
    }
    // The second screen of the first case draws C and D from the panel's top.
    state.font_gapy = 0;
    const auto all = text({"A", "B", "C", "D", "E"});
    const auto starts = lcd::screenStarts(all, {nullptr, &ank}, state, {16, 40});
    const auto second = lcd::renderFramebuffer(lcd::screenLines(all, starts, 1), {nullptr, &ank}, state, {16, 40},
                                               lcd::FramebufferLayout::rows);
    const auto direct = lcd::renderFramebuffer(text({"C", "D"}), {nullptr, &ank}, state, {16, 40},
                                               lcd::FramebufferLayout::rows);
    EXPECT_EQ(second, direct);
    EXPECT_NE(second,
              lcd::renderFramebuffer(text({"A", "B"}), {nullptr, &ank}, state, {16, 40}, lcd::FramebufferLayout::rows));
}

}  // namespace
}  // namespace dotscope
