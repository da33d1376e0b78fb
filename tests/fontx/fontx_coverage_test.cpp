#include "fontx/fontx_coverage.h"

#include "fontx/fontx_io.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <set>

namespace dotscope {
namespace {

using fontx::FontxFile;

TEST(GlyphCoverage, AGlyphCountsOnlyWhenItLiesInABlockAndWholeInTheFile) {
    auto kanjiBytes = test::kanjiFont(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81AC}});
    kanjiBytes.resize(kanjiBytes.size() - 31);  // the last glyph, 0x81AC, loses all but one byte
    const FontxFile kanji(kanjiBytes);
    auto ankBytes = test::ankFont(8, 16);
    ankBytes.resize(ankBytes.size() - 12);  // glyph 0xFF cut short, as in a real truncated ANK font
    const FontxFile ank(ankBytes);
    const FontxFile noBlocks(test::kanjiFont(16, 16, {}));
    auto otherType = test::ankFont(8, 8);
    otherType[16] = 2;
    const FontxFile typeTwo(otherType);

    struct Case {
        const FontxFile* font;
        std::uint16_t code;
        bool whole;
    } cases[] = {
        {&kanji, 0x8140, true},     {&kanji, 0x81AB, true}, {&kanji, 0x817F, false},  // in the gap between the blocks
        {&kanji, 0x81AC, false},                                                      // partly past the end of the file
        {&kanji, 0x8100, false},                                                      // below the first block
        {&kanji, 0xFA40, false},                                                      // past the last block
        {&ank, 'A', true},          {&ank, 0xFE, true},     {&ank, 0xFF, false},
        {&noBlocks, 0x8140, false}, {&typeTwo, 'A', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fontx::glyphInk(*c.font, c.code) != fontx::GlyphInk::missing, c.whole) << std::hex << c.code;
}

TEST(GlyphCoverage, ABlankGlyphHasNoDotAndPaddingBitsAreNoDots) {
    // Five dots a row: the three low bits of each byte are padding.
    const FontxFile font(fontx::makeAnkFont("PAD", 5, 2, [](std::uint16_t code, std::span<std::uint8_t> g) {
        if (code == 'P') g[0] = g[1] = 0x07;  // padding only
        if (code == 'D') g[1] = 0x08;         // the last dot of the second row
    }));
    using fontx::GlyphInk;
    EXPECT_EQ(fontx::glyphInk(font, 'P'), GlyphInk::blank);
    EXPECT_EQ(fontx::glyphInk(font, 'D'), GlyphInk::inked);
    EXPECT_EQ(fontx::glyphInk(font, 'x'), GlyphInk::blank);
    const FontxFile wide(test::solidAnkFont(12, 3));
    EXPECT_EQ(fontx::glyphInk(wide, 'A'), GlyphInk::inked);
    const FontxFile flat(test::solidAnkFont(8, 0));  // no rows: nothing to draw
    EXPECT_EQ(fontx::glyphInk(flat, 'A'), GlyphInk::blank);
}

TEST(UnicodeCodes, BlocksThatNoShiftJisCodeBeginsOrEndsGiveTheFontAway) {
    struct Case {
        std::initializer_list<fontx::CodeRange> blocks;
        bool unicode;
    } cases[] = {
        {{{0x8140, 0x81FC}, {0x889F, 0x9FFC}}, false},
        {{{0x8140, 0x84BE}}, false},  // one block across lead bytes: only its ends count
        {{}, false},
        {{{0x0020, 0x007F}}, true},                    // below 0x8140
        {{{0x8140, 0x81FC}, {0x9FA0, 0x9FFF}}, true},  // trail byte 0xFF
        {{{0xAC00, 0xD7A3}}, true},                    // no lead byte
        {{{0x8140, 0x817F}}, true},                    // a block ending at the unused trail byte
    };
    for (const auto& c : cases) {
        const FontxFile font(test::kanjiFont(8, 8, c.blocks));
        EXPECT_EQ(fontx::codesLookLikeUnicode(font), c.unicode) << (c.blocks.size() ? c.blocks.begin()->first : 0);
    }
    EXPECT_FALSE(fontx::codesLookLikeUnicode(FontxFile(test::ankFont(8, 8))));
}

TEST(UnicodeCodes, OfTheRealFontsExactlyTheFourUnicodeOnesAreFound) {
    const auto fonts = test::sharedFonts();
    if (fonts.empty()) GTEST_SKIP() << test::kNoSharedFonts;
    const std::set<std::string> unicode{"font8x8.fnt", "font5x7.fnt", "unscii-8.fnt", "font10x20.fnt"};
    for (const auto& path : fonts) {
        const auto loaded = fontx::loadFont(path);
        ASSERT_TRUE(loaded) << path;
        EXPECT_EQ(fontx::codesLookLikeUnicode(*loaded.font), unicode.count(path.filename().string()) == 1) << path;
    }
}

}  // namespace
}  // namespace dotscope
