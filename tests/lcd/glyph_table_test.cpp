#include "lcd/glyph_table.h"

#include "lcd_test_util.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

namespace dotscope {
namespace {

TEST(GlyphTable, AnkTableShowsCodes0To255RowByRow) {
    fontx::FontxFile font(test::ankFont(8, 16));
    const auto table = lcd::drawGlyphTable(font, lcd::kAnkTable, 0);
    EXPECT_EQ(table.width, 256);
    EXPECT_EQ(table.height, 128);
    for (auto [code, x, y] : {std::tuple{0, 0, 0}, std::tuple{31, 248, 0}, std::tuple{32, 0, 16}, std::tuple{255, 248, 112}})
        EXPECT_TRUE(test::glyphAt(table, font, static_cast<std::uint16_t>(code), x, y, lcd::kBlack));
}

TEST(GlyphTable, KanjiTableShowsSixtyFourCodesFromItsStart) {
    fontx::FontxFile font(test::kanjiFont(16, 16, {{0x8B40, 0x8B7E}, {0x8B80, 0x8BFC}}));
    const auto table = lcd::drawGlyphTable(font, lcd::kKanjiTable, lcd::kDefaultKanjiStart);
    EXPECT_EQ(table.width, 256);
    EXPECT_EQ(table.height, 64);
    EXPECT_TRUE(test::glyphAt(table, font, 0x8B40, 0, 0, lcd::kBlack));
    EXPECT_TRUE(test::glyphAt(table, font, 0x8B4F, 240, 0, lcd::kBlack));
    EXPECT_TRUE(test::glyphAt(table, font, 0x8B70, 0, 48, lcd::kBlack));
    EXPECT_TRUE(test::glyphAt(table, font, 0x8B7E, 224, 48, lcd::kBlack));
    for (int y = 48; y < 64; ++y)  // 0x8B7F is no code of the font: a blank cell
        for (int x = 240; x < 256; ++x) ASSERT_EQ(table.at(x, y), lcd::kWhitePixel);
}

TEST(GlyphTable, CodesPast0xFFFFShowBlankCells) {
    fontx::FontxFile font(test::solidKanjiFont(8, 8, {{0x0000, 0xFFFF}}));
    const auto table = lcd::drawGlyphTable(font, lcd::kKanjiTable, 0xFFF0);
    EXPECT_EQ(table.at(8 * 15, 0), lcd::pixelOf(lcd::kBlack));  // 0xFFFF, the last code
    EXPECT_EQ(table.at(0, 8), lcd::kWhitePixel);                // what would be 0x10000
    EXPECT_EQ(table.at(127, 31), lcd::kWhitePixel);
}

TEST(GlyphTable, TheTableTakesTheGlyphSizeAndAZeroSizeGivesAnEmptyBitmap) {
    EXPECT_EQ(lcd::drawGlyphTable(fontx::FontxFile(test::kanjiFont(24, 24, {})), lcd::kKanjiTable, 0x8B40).width, 384);
    EXPECT_EQ(lcd::drawGlyphTable(fontx::FontxFile(test::kanjiFont(24, 24, {})), lcd::kKanjiTable, 0x8B40).height, 96);
    EXPECT_TRUE(lcd::drawGlyphTable(fontx::FontxFile(test::ankFont(0, 16)), lcd::kAnkTable, 0).empty());
    EXPECT_TRUE(lcd::drawGlyphTable(fontx::FontxFile(test::ankFont(8, 0)), lcd::kAnkTable, 0).empty());
}

}  // namespace
}  // namespace dotscope
