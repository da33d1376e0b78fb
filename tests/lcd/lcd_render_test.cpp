#include "lcd/lcd_render.h"

#include "fontx/fontx_io.h"
#include "lcd_test_util.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

namespace dotscope {
namespace {

using fontx::FontxFile;
using lcd::Bitmap;
using lcd::ViewState;

// Shift-JIS of the characters the tests use.
const std::string kKan = "\x8A\xBF";  // 漢
const std::string kJi = "\x8E\x9A";   // 字
constexpr std::uint16_t kKanCode = 0x8ABF;
constexpr std::uint16_t kJiCode = 0x8E9A;

struct Fixture {
    FontxFile kanji16{test::kanjiFont(16, 16, {{0x8A40, 0x8AFC}, {0x8E40, 0x8EFC}})};
    FontxFile ank8x16{test::ankFont(8, 16)};
    FontxFile ank6x12{test::ankFont(6, 12)};
    ViewState state;
    Bitmap image;

    lcd::RenderStats render(std::vector<std::string> lines, const FontxFile* kanji, const FontxFile* ank) {
        return lcd::renderLcdImage(image, lines, {kanji, ank}, state);
    }
};

TEST(GlyphPainter, DotsRunFromTheMostSignificantBitAndPaddingBitsAreIgnored) {
    // A 12-dot font: two bytes a row, dots 8 to 11 from the top four bits of the
    // second byte. Row 0 is 0xA5 0x9F: dots 0, 2, 5, 7, 8, 11 and not the low nibble F.
    const auto bytes = fontx::makeAnkFont("W12", 12, 2, [](std::uint16_t code, std::span<std::uint8_t> g) {
        if (code != 'A') return;
        g[0] = 0xA5, g[1] = 0x9F, g[2] = 0xFF, g[3] = 0xFF;
    });
    const FontxFile font(bytes);
    const lcd::GlyphPainter black(lcd::kBlack);
    Bitmap glyph(14, 3, lcd::pixelOf(0x00FF00));
    black.draw(glyph, font, 'A', 1, 1);
    auto row = [&](int y) {
        std::string dots;
        for (int x = 0; x < 14; ++x)
            dots += glyph.at(x, y) == lcd::pixelOf(0) ? '#' : glyph.at(x, y) == lcd::kWhitePixel ? '.' : 'g';
        return dots;
    };
    EXPECT_EQ(row(0), "gggggggggggggg");  // the cell only: nothing around it changes
    EXPECT_EQ(row(1), "g#.#..#.##..#g");
    EXPECT_EQ(row(2), "g############g");  // all set: all black, the padding bits show nothing

    // A glyph cut by the bitmap's edge shows the same dots as a whole one.
    Bitmap image(10, 10);
    black.draw(image, font, 'A', -3, 8);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(image.at(x, 8), glyph.at(x + 4, 1)) << x;
    black.draw(image, font, 'A', 5, -1);
    for (int x = 5; x < 10; ++x) EXPECT_EQ(image.at(x, 0), lcd::pixelOf(0)) << x;

    black.draw(glyph, font, 'B', 1, 1);
    EXPECT_EQ(row(1), "g............g");
}

TEST(RenderLcdImage, AnEmptyTextGivesAWhiteImageOf600By600) {
    Fixture f;
    f.render({}, &f.kanji16, &f.ank8x16);
    EXPECT_EQ(f.image.width, 600);
    EXPECT_EQ(f.image.height, 600);
    EXPECT_TRUE(test::allWhite(f.image));
    f.render({"A"}, &f.kanji16, &f.ank8x16);
    f.render({""}, &f.kanji16, &f.ank8x16);  // the previous rendering leaves nothing behind
    EXPECT_TRUE(test::allWhite(f.image));
}

TEST(RenderLcdImage, GlyphsFollowEachOtherAndLinesMoveDownByTheTallestGlyph) {
    Fixture f;
    f.render({kKan + "A", "A"}, &f.kanji16, &f.ank8x16);
    const auto z = f.state.fontDispColors.zenkakuColor, h = f.state.fontDispColors.hankakuColor;
    EXPECT_TRUE(test::glyphAt(f.image, f.kanji16, kKanCode, 1, 1, z));
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'A', 17, 1, h));
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'A', 1, 17, h));
}

TEST(RenderLcdImage, ShortAnkGlyphsDropToTheBottomOfTheTallestSoFarAndGapsApply) {
    Fixture f;
    f.state.font_gapx = 1;
    f.state.font_gapy = 2;
    f.render({"A" + kKan + "A", "A"}, &f.kanji16, &f.ank6x12);
    const auto z = f.state.fontDispColors.zenkakuColor, h = f.state.fontDispColors.hankakuColor;
    EXPECT_TRUE(test::glyphAt(f.image, f.ank6x12, 'A', 1, 3, h));  // drawn before any taller glyph: not shifted
    EXPECT_TRUE(test::glyphAt(f.image, f.kanji16, kKanCode, 8, 3, z));
    EXPECT_TRUE(test::glyphAt(f.image, f.ank6x12, 'A', 25, 7, h));  // shifted down by 16 - 12
    EXPECT_TRUE(test::glyphAt(f.image, f.ank6x12, 'A', 1, 25, h));  // the next line at 21, the drop kept
}

TEST(RenderLcdImage, LimitsCutLinesAndTextButAGlyphStartedInsideIsDrawnWhole) {
    Fixture f;
    std::string longLine;
    for (int i = 0; i < 40; ++i) longLine += kKan;
    f.render({longLine}, &f.kanji16, nullptr);
    EXPECT_EQ(f.render({longLine}, &f.kanji16, nullptr).glyphsDrawn, 23u);
    EXPECT_TRUE(test::glyphAt(f.image, f.kanji16, kKanCode, 353, 1, f.state.fontDispColors.zenkakuColor));
    EXPECT_LE(test::lastInkColumn(f.image), 368);

    std::vector<std::string> lines(40, kKan);
    const auto stats = f.render(lines, &f.kanji16, nullptr);
    EXPECT_EQ(stats.glyphsDrawn, 19u);
    EXPECT_TRUE(test::glyphAt(f.image, f.kanji16, kKanCode, 1, 289, f.state.fontDispColors.zenkakuColor));
    EXPECT_LE(test::lastInkRow(f.image), 304);
}

TEST(RenderLcdImage, ATabDrawsTabCountSpacesWithoutTabStops) {
    Fixture f;
    const auto h = f.state.fontDispColors.hankakuColor;
    f.render({"\tA"}, nullptr, &f.ank8x16);
    for (int x : {1, 9, 17, 25}) EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 0x20, x, 1, h));
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'A', 33, 1, h));

    f.state.tab_count = 0;
    EXPECT_EQ(f.render({"\tA"}, nullptr, &f.ank8x16).glyphsDrawn, 1u);
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'A', 1, 1, h));

    f.state.tab_count = 2;
    f.render({"AB\tC"}, nullptr, &f.ank8x16);  // not aligned: two advances from wherever the pen is
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'C', 33, 1, h));
}

TEST(RenderLcdImage, AMissingFontSkipsItsCharactersWithoutTakingRoom) {
    Fixture f;
    const auto z = f.state.fontDispColors.zenkakuColor, h = f.state.fontDispColors.hankakuColor;
    f.render({kKan + kJi + "ABC"}, nullptr, &f.ank8x16);
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'A', 1, 1, h));
    f.render({kKan + "A" + kJi}, &f.kanji16, nullptr);
    EXPECT_TRUE(test::glyphAt(f.image, f.kanji16, kJiCode, 17, 1, z));
    f.render({kKan + "A"}, nullptr, nullptr);
    EXPECT_TRUE(test::allWhite(f.image));
}

TEST(RenderLcdImage, HalfWidthKatakanaAreAnkCodesAndLeadBytesOnlyStartDoubleByteCodes) {
    Fixture f;
    const auto h = f.state.fontDispColors.hankakuColor;
    // ｱ is the single byte 0xB1: drawn from the ANK font, and the B after it stays a B.
    f.render({"\xB1"
              "B"},
             &f.kanji16, &f.ank8x16);
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 0xB1, 1, 1, h));
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'B', 9, 1, h));
    // Bytes that lead no Shift-JIS character (0x80, 0xA0, 0xFD-0xFF) are ANK codes too.
    f.render({"\x80\xA0\xFD\xFF"}, &f.kanji16, &f.ank8x16);
    const std::uint16_t codes[] = {0x80, 0xA0, 0xFD, 0xFF};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, codes[i], 1 + 8 * i, 1, h));
}

TEST(RenderLcdImage, ALeadByteEndingALineDrawsNothingAndTheNextLineRendersNormally) {
    Fixture f;
    const auto h = f.state.fontDispColors.hankakuColor;
    const auto stats = f.render({"A\x8A", "B"}, &f.kanji16, &f.ank8x16);
    EXPECT_EQ(stats.glyphsDrawn, 2u);
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'A', 1, 1, h));
    EXPECT_TRUE(test::glyphAt(f.image, f.ank8x16, 'B', 1, 17, h));
}

TEST(RenderLcdImage, EachKindOfGlyphTakesItsColourAndItsCellStaysWhiteAroundTheDots) {
    Fixture f;
    f.state.fontDispColors = {0x123456, 0x654321};
    FontxFile solid(test::solidAnkFont(8, 16));
    f.render({kKan + "A"}, &f.kanji16, &solid);
    EXPECT_TRUE(test::glyphAt(f.image, f.kanji16, kKanCode, 1, 1, 0x123456));
    EXPECT_EQ(f.image.at(17, 1), lcd::pixelOf(0x654321));
    EXPECT_EQ(f.image.at(0, 0), lcd::kWhitePixel);
}

TEST(RenderLcdImage, LinesBelowTheLimitAreNotWalked) {
    Fixture f;
    std::size_t asked = 0;
    const auto stats = lcd::renderLcdImage(
        f.image,
        [&](std::size_t index, std::string& out) {
            ++asked;
            if (index >= 100000) return false;
            out = kKan + "ABC";
            return true;
        },
        {&f.kanji16, &f.ank8x16}, f.state);
    EXPECT_EQ(stats.linesWalked, 19u);  // lines at 1, 17, ... 289; the next starts below 300
    EXPECT_EQ(asked, 19u);
}

TEST(RenderLcdImage, HandEditedExtremesEndQuicklyAndShowWhatAFewCopiesShow) {
    // Each case as the reference draws it with a tab count small enough to walk
    // copy by copy, which shows the same: every further copy lands where one
    // already is, or off the image.
    struct Case {
        const char* what;
        std::int32_t gapx, gapy, limitX, limitY, tabCount, fewCopies;
        std::vector<std::string> lines;
    } cases[] = {
        {"a gap that cancels the advance: every copy on one spot", -8, 0, 360, 300, 2'000'000'000, 3, {"\tA"}},
        {"the pen runs off to the left", -20, 0, 360, 300, 2'000'000'000, 2, {"\tA", "B"}},
        {"the copies run off to the right", 0, 0, INT32_MAX, INT32_MAX, 2'000'000'000, 76, {"\tA", "B"}},
        {"lines move up; drawing off the top is clipped", 0, -100, 360, 300, 1, 1, std::vector<std::string>(1000, "A")},
        {"lines move up by the most a gap can", 0, INT32_MIN, 360, 300, 1, 1, std::vector<std::string>(1000, "A")},
        {"lines move down by the most a gap can", 0, INT32_MAX, INT32_MAX, INT32_MAX, 1, 1, {"A", "B", "C"}},
        // Each tab moves the pen by about 2^62 to the left; three of them once
        // ran past the 64 bits the pen is held in.
        {"tabs move the pen left by the most they can",
         INT32_MIN,
         0,
         INT32_MAX,
         INT32_MAX,
         INT32_MAX,
         2,
         {"\t\t\t", "\t\t\tA\t\t\t" + kKan + "\t"}},
        {"tabs move the pen right by the most they can",
         INT32_MAX,
         0,
         INT32_MAX,
         INT32_MAX,
         INT32_MAX,
         2,
         {"\t\t\t", "A\t\t\t" + kKan}},
    };
    Fixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.state.font_gapx = c.gapx;
        f.state.font_gapy = c.gapy;
        f.state.limit_xp = c.limitX;
        f.state.limit_yp = c.limitY;
        f.state.tab_count = c.tabCount;
        f.render(c.lines, &f.kanji16, &f.ank8x16);
        ViewState few = f.state;
        few.tab_count = c.fewCopies;
        EXPECT_TRUE(test::sameBitmap(f.image, test::referenceRender(c.lines, {&f.kanji16, &f.ank8x16}, few)));
    }
}

TEST(RenderLcdImage, EveryRealFontRendersALineInItsRole) {
    if (test::sharedFontsDir().empty()) GTEST_SKIP() << test::kNoSharedFonts;
    const std::vector<std::string> line{kKan + kJi + "ABC\xB1\tz", "2nd line"};
    for (const auto& path : test::sharedFonts()) {
        SCOPED_TRACE(path.filename().string());
        const auto loaded = fontx::loadFont(path);
        ASSERT_TRUE(loaded);
        const auto& font = *loaded.font;
        const bool kanji = font.info().codetype == 1;
        Bitmap image;
        lcd::renderLcdImage(image, line, {kanji ? &font : nullptr, kanji ? nullptr : &font}, ViewState{});
        // Every Shift-JIS and every ANK font has dots for these characters; the
        // Unicode-coded ones have no glyph at these codes and stay blank.
        const bool shiftJis = !kanji || font.blocks().front().firstCode == 0x8140;
        EXPECT_EQ(test::allWhite(image), !shiftJis);
    }
}

}  // namespace
}  // namespace dotscope
