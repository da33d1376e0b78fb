#include "lcd/glyph_table.h"

#include "fontx/fontx_file.h"

#include "lcd_test_util.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dotscope {
namespace {

TEST(GlyphTable, AnkTableShowsCodes0To255RowByRow) {
    fontx::FontxFile font(test::ankFont(8, 16));
    const auto table = lcd::drawGlyphTable(font, lcd::kAnkTable, 0);
    EXPECT_EQ(table.width, 256);
    EXPECT_EQ(table.height, 128);
    for (auto [code, x, y] :
         {std::tuple{0, 0, 0}, std::tuple{31, 248, 0}, std::tuple{32, 0, 16}, std::tuple{255, 248, 112}})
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

// A page of rows that skip: each row's codes, in order.
TEST(GlyphTable, APageOfRowsThatSkipDrawsEachRowFromItsStart) {
    fontx::FontxFile font(test::kanjiFont(16, 16, {{0x8140, 0x81FC}, {0x8240, 0x827E}}));
    const std::vector<std::int64_t> rows = {0x8140, 0x8240, 0xFFF8};
    const auto table = lcd::drawGlyphTable(font, 16, rows);
    EXPECT_EQ(table.height, 48);
    EXPECT_TRUE(test::glyphAt(table, font, 0x8140, 0, 0, lcd::kBlack));
    EXPECT_TRUE(test::glyphAt(table, font, 0x824F, 240, 16, lcd::kBlack));
    for (int y = 32; y < 48; ++y)  // 0xFFF8 to 0x10007: no code of the font, and then no code at all
        for (int x = 0; x < 256; ++x) ASSERT_EQ(table.at(x, y), lcd::kWhitePixel);
}

std::vector<std::int64_t> allRows(const lcd::GlyphTablePages& pages) {
    std::vector<std::int64_t> rows;
    for (int r = 0; r < pages.rowCount(); ++r) rows.push_back(pages.rowStart(r));
    return rows;
}

TEST(GlyphTablePages, RowsHoldingNoCodeOfTheFontAreLeftOutButTheFirstPageStays) {
    const fontx::TableHeader blocks[] = {{0x8240, 0x8241, 0}, {0x8140, 0x81FC, 0}, {0x0039, 0x0041, 0}};
    const lcd::GlyphTablePages pages(blocks, 0x8B40);
    std::vector<std::int64_t> expected = {0x0030, 0x0040};
    for (std::int64_t r = 0x8140; r <= 0x81F0; r += 16) expected.push_back(r);
    expected.push_back(0x8240);  // the trail bytes 0xFD-0x3F between: no row of their own
    for (std::int64_t r = 0x8B40; r <= 0x8B70; r += 16) expected.push_back(r);  // no code of the font, yet shown
    EXPECT_EQ(allRows(pages), expected);
    EXPECT_EQ(pages.rowStart(pages.firstRow()), 0x8B40);

    struct Typed {
        std::int64_t code;
        std::int64_t row;  // the first code of the row it takes the table to
    } typed[] = {{0x8140, 0x8140}, {0x814F, 0x8140}, {0x8205, 0x8240},
                 {0x0000, 0x0030}, {0x8B7F, 0x8B70}, {0xFFFF, 0x8B70}};
    for (const auto& t : typed) EXPECT_EQ(pages.rowStart(pages.rowOf(t.code)), t.row) << std::hex << t.code;
}

TEST(GlyphTablePages, RowsAreAlignedAsTheFirstPageIs) {
    const fontx::TableHeader blocks[] = {{0x8140, 0x817E, 0}};
    const lcd::GlyphTablePages pages(blocks, 0x889F);
    EXPECT_EQ(pages.rowStart(0), 0x813F);  // holds 0x8140
    EXPECT_EQ(pages.rowStart(pages.firstRow()), 0x889F);
    const fontx::TableHeader lowBlocks[] = {{0x0000, 0x0005, 0}};
    const lcd::GlyphTablePages low(lowBlocks, 0x0003);
    EXPECT_EQ(low.rowStart(0), -13);  // the codes 0 to 2, before the first page
    EXPECT_EQ(low.rowStart(1), 0x0003);
}

TEST(GlyphTablePages, TheTopIsKeptSoThatTheLastPageEndsWithTheLastRowAndTheFirstPageShows) {
    const fontx::TableHeader blocks[] = {{0x8140, 0x82FC, 0}};  // 28 rows, 0x8140 to 0x82F0
    const lcd::GlyphTablePages pages(blocks, 0x8140);
    ASSERT_EQ(pages.rowCount(), 28);
    EXPECT_EQ(pages.lastTop(3), 25);
    EXPECT_EQ(pages.clampTop(40, 3), 25);
    EXPECT_EQ(pages.clampTop(-2, 3), 0);
    EXPECT_EQ(pages.lastTop(100), 0);
    // Past the last row a page goes on 16 codes a row, as a table without pages would.
    EXPECT_EQ(pages.pageRows(26, 4), (std::vector<std::int64_t>{0x82E0, 0x82F0, 0x8300, 0x8310}));
    // A first page past the font's codes can stand at the top, however many rows show.
    const lcd::GlyphTablePages late(blocks, 0x8B40);
    EXPECT_EQ(late.clampTop(late.firstRow(), 10), late.firstRow());
}

TEST(GlyphTablePages, TypedCodesAreHexadecimal) {
    struct Case {
        const char* typed;
        std::optional<std::uint16_t> code;
    } cases[] = {
        {"8B40", 0x8B40},       {"8b40", 0x8B40},     {" 0x889f ", 0x889F},    {"0X41", 0x41},     {"0", 0},
        {"FFFF", 0xFFFF},       {"0008B40", 0x8B40},  {"10000", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt},
        {"8B4G", std::nullopt}, {"-1", std::nullopt}, {"8B 40", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(lcd::parseTypedCode(c.typed), c.code) << c.typed;
}

}  // namespace
}  // namespace dotscope
