/*
 * Checks the text layout against the renderer by painting the cells the layout reports and
 * comparing the picture with renderLcdImage's. Solid fonts make this possible, since each glyph
 * fills its cell with one colour and a wrong position, size, order or font changes pixels. One
 * test does this for chosen cases and another for random text and view states. The remaining two
 * check the layout's records byte by byte and the rule for lead bytes.
 */
#include "lcd/text_layout.h"

#include "fontx/fontx_coverage.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <random>

namespace dotscope {
namespace {

using fontx::FontxFile;
using lcd::Bitmap;
using lcd::ViewState;

// The two colours differ from each other and from white, so a cell painted for the wrong font or
// left out cannot pass unnoticed.
constexpr lcd::ColorValue kZenkaku = 0x0000FF;
constexpr lcd::ColorValue kHankaku = 0x00FF00;

// The image the layout describes: every drawn cell filled, in the renderer's
// order, clipped to the image. With solid fonts this is what the renderer draws.
Bitmap paintLayout(const std::vector<std::string>& lines, const lcd::RenderFonts& fonts, const ViewState& state) {
    Bitmap image(lcd::kLcdImageSize, lcd::kLcdImageSize);
    // One pen serves the whole text: it carries the line position, the tallest glyph so far and
    // the stop at limit_yp from line to line. A new pen for each line would put them all at the
    // top.
    lcd::LayoutPen pen;
    std::vector<lcd::PlacedChar> placed;
    for (const auto& line : lines) {
        lcd::layoutLine(line, fonts, state, pen, &placed);
        for (const auto& c : placed) {
            // The layout gives only the first and last copy, and the copies are evenly spaced.
            // Four spaces from 1 to 25 are (25 - 1) / 3 = 8 apart. A single copy has no spacing,
            // and the test for it also avoids a division by zero.
            const std::int64_t advance = c.drawn > 1 ? (c.lastX - c.firstX) / (c.drawn - 1) : 0;
            // Solid fonts: a glyph is all dots, or (a code in no block) a white cell.
            const FontxFile* font = c.kanji ? fonts.kanji : fonts.ank;
            // White cells are painted too, not skipped, because they cover what an earlier
            // overlapping cell left.
            const auto pixel = font && fontx::glyphInk(*font, c.code) != fontx::GlyphInk::missing
                                   ? lcd::pixelOf(c.kanji ? kZenkaku : kHankaku)
                                   : lcd::kWhitePixel;
            for (std::int64_t k = 0; k < c.drawn; ++k) {
                const std::int64_t x0 = c.firstX + k * advance;
                // Stops once further copies can change nothing: they lie beyond the edge they move
                // towards, or all on one spot. For a million spaces 9 apart from x = 1, copy 67
                // would start at 604, so the loop ends there.
                if ((advance > 0 && x0 >= image.width) || (advance < 0 && x0 + c.width <= 0) || (advance == 0 && k > 0))
                    break;
                // Clipped in 64 bits before the index is formed, since a cell can lie far outside
                // the image.
                for (std::int64_t y = std::max<std::int64_t>(c.y, 0);
                     y < std::min<std::int64_t>(c.y + c.height, image.height); ++y)
                    for (std::int64_t x = std::max<std::int64_t>(x0, 0);
                         x < std::min<std::int64_t>(x0 + c.width, image.width); ++x)
                        image.pixels[static_cast<std::size_t>(y * image.width + x)] = pixel;
            }
        }
    }
    return image;
}

// The smaller kanji font lacks the second range, so codes from 0xE040 up are white cells in it.
// The differing heights bring out the drop of short ANK glyphs.
struct Fonts {
    FontxFile kanji16{test::solidKanjiFont(16, 16, {{0x8140, 0x9FFC}, {0xE040, 0xFCFC}})};
    FontxFile kanji12x10{test::solidKanjiFont(12, 10, {{0x8140, 0x9FFC}})};
    FontxFile ank8x16{test::solidAnkFont(8, 16)};
    FontxFile ank6x12{test::solidAnkFont(6, 12)};
    FontxFile ank1x1{test::solidAnkFont(1, 1)};
};

// Changes only the colours and works on a copy. Both the rendering and paintLayout rely on these,
// so a state must pass through here before it is drawn.
ViewState colours(ViewState state) {
    state.fontDispColors = {kZenkaku, kHankaku};
    return state;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(TextLayout, EveryCellLiesWhereTheRendererDrawsIt) {
    const Fonts f;
    const std::string kan = "\x8A\xBF";  // 漢
    // Fields a case leaves out take the values given here. In the tab case, 44 letters of 8 pixels
    // put the pen at 353, so the tab's first space is drawn and the next, at 361, is past the
    // limit of 360. The 1 x 1 font puts a glyph on every pixel, so a limit wrong by one shows.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const FontxFile* kanji;
        const FontxFile* ank;
        int gapx = 0, gapy = 0, limitX = 360, limitY = 300, tabs = 4;
    } cases[] = {
        {"two lines", {kan + "A", "B"}, &f.kanji16, &f.ank8x16},
        {"the ANK drop", {"A" + kan + "A", "A"}, &f.kanji16, &f.ank6x12, 1, 2},
        {"past limit_xp and limit_yp", std::vector<std::string>(25, repeat(kan + "AB", 20)), &f.kanji16, &f.ank8x16},
        {"tabs, none, and cut at the limit",
         {"\tA", "A\t", repeat("A", 44) + "\tB"},
         &f.kanji16,
         &f.ank8x16,
         0,
         0,
         360,
         300,
         4},
        {"a tab of no spaces", {"\tA\t"}, &f.kanji16, &f.ank8x16, 0, 0, 360, 300, 0},
        {"a tab of a million spaces", {"A\tB", "\t"}, &f.kanji16, &f.ank8x16, 1, 0, 2000000000, 300, 1000000},
        {"the 600 x 600 image cuts", std::vector<std::string>(40, repeat(kan + "A", 30)), &f.kanji16, &f.ank6x12, 0, 0,
         1000, 1000},
        {"a gap that runs backwards", {repeat("AB\t" + kan, 8), "A"}, &f.kanji16, &f.ank8x16, -20, -30},
        {"a gap that cancels the advance", {"AAAA\tA"}, &f.kanji16, &f.ank8x16, -8},
        {"lines that move up", std::vector<std::string>(12, kan + "A"), &f.kanji16, &f.ank8x16, 0, -20},
        {"a lead byte ending a line", {"A\x81", kan + "\xE0", "B"}, &f.kanji16, &f.ank8x16},
        {"half-width katakana and other high single bytes", {"\xB1\xDF\x80\xA0\xFD" + kan}, &f.kanji16, &f.ank8x16},
        {"no Kanji font", {kan + "AB" + kan}, nullptr, &f.ank8x16},
        {"no ANK font", {"A" + kan + "B" + kan}, &f.kanji12x10, nullptr},
        {"a 1 x 1 font", std::vector<std::string>(310, repeat("A", 370)), nullptr, &f.ank1x1},
    };
    for (const auto& c : cases) {
        ViewState state;
        state.font_gapx = c.gapx;
        state.font_gapy = c.gapy;
        state.limit_xp = c.limitX;
        state.limit_yp = c.limitY;
        state.tab_count = c.tabs;
        state = colours(state);
        // A new image each time, so that only the layout is compared here and not the clearing
        // between renderings.
        Bitmap rendered;
        lcd::renderLcdImage(rendered, c.lines, {c.kanji, c.ank}, state);
        EXPECT_TRUE(paintLayout(c.lines, {c.kanji, c.ank}, state).pixels == rendered.pixels) << c.name;
    }
}

TEST(TextLayout, RandomLinesAndViewStatesAgreeWithTheRenderer) {
    const Fonts f;
    std::mt19937 random(20240610);
    const FontxFile* kanjis[] = {&f.kanji16, &f.kanji12x10, nullptr};
    const FontxFile* anks[] = {&f.ank8x16, &f.ank6x12, nullptr};
    // Lead bytes, trail bytes and single bytes mixed. Several play two parts: 0x40 and 0xBF stand
    // alone or complete a pair, and 0xFC can begin or end one.
    const std::uint8_t alphabet[] = {'A', 'B', ' ', '\t', 0x01, 0x81, 0x8A, 0xBF, 0xE0, 0xFC, 0xB1, 0xA0, 0x40};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines(random() % 30);
        for (auto& line : lines)
            for (auto n = random() % 50; n > 0; --n)
                line += static_cast<char>(alphabet[random() % std::size(alphabet)]);
        ViewState state;
        // Both gaps run from -3 to 5, enough for the glyphs to overlap or stand apart.
        state.font_gapx = static_cast<int>(random() % 9) - 3;
        state.font_gapy = static_cast<int>(random() % 9) - 3;
        state.limit_xp = static_cast<int>(random() % 700);
        state.limit_yp = static_cast<int>(random() % 700);
        state.tab_count = static_cast<int>(random() % 7) - 1;
        state = colours(state);
        // Each font is missing in one round out of three, and both in about one out of nine.
        const lcd::RenderFonts fonts{kanjis[random() % 3], anks[random() % 3]};
        Bitmap rendered;
        lcd::renderLcdImage(rendered, lines, fonts, state);
        // Ends the test at the first mismatch. The round number and the fixed seed are enough to
        // find it again.
        ASSERT_TRUE(paintLayout(lines, fonts, state).pixels == rendered.pixels) << "round " << round;
    }
}

TEST(TextLayout, EveryByteOfALineBelongsToOneCharacterEvenPastTheLimits) {
    const Fonts f;
    ViewState state;
    // The kanji starts at 1 and the A at 17, both within 20. The tab would start at 25, so nothing
    // from there on is drawn.
    state.limit_xp = 20;
    lcd::LayoutPen pen;
    std::vector<lcd::PlacedChar> placed;
    // 漢, A, a tab, ｱ past limit_xp, and a lead byte ending the line.
    lcd::layoutLine(
        "\x8A\xBF"
        "A\t\xB1\x81",
        {&f.kanji16, &f.ank8x16}, state, pen, &placed);
    ASSERT_EQ(placed.size(), 5u);
    // Offsets in bytes: the kanji takes two, so the A is at 2. Characters that are not drawn still
    // have a record, which leaves no byte without an owner.
    const std::size_t at[] = {0, 2, 3, 4, 5};
    const std::int64_t drawn[] = {1, 1, 0, 0, 0};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].at, at[i]) << i;
        EXPECT_EQ(placed[i].drawn, drawn[i]) << i;
    }
    // The copies are those the tab asks for, four by default, even though none is drawn. They
    // count as spaces, hence the code 0x20.
    EXPECT_EQ(placed[2].copies, 4);
    EXPECT_EQ(placed[2].code, 0x20);
    EXPECT_TRUE(placed[4].loneLead);
    EXPECT_EQ(pen.tallest, 16);

    // A line that starts below limit_yp is not walked, and neither is any after it.
    state.limit_yp = 16;
    // The same pen goes on to y = 1 + 16 = 17, past the limit of 16. The five old records are gone
    // afterwards, so the vector is filled afresh for each line.
    lcd::layoutLine("A", {&f.kanji16, &f.ank8x16}, state, pen, &placed);
    EXPECT_TRUE(pen.stopped);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].drawn, 0);
    EXPECT_EQ(placed[0].copies, 1);
}

TEST(TextLayout, TheKernelsTwoLeadByteRulesAgree) {
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never reach 256.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(lcd::isLeadByte(static_cast<std::uint8_t>(c)),
                  fontx::isShiftJisLeadByte(static_cast<std::uint8_t>(c)))
            << c;
}

}  // namespace
}  // namespace dotscope
