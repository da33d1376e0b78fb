// The firmware decoder against the kernel: every case is drawn by both and
// the framebuffers must be equal byte for byte (fuzz/firmware_compare.h).

#include "fuzz/firmware_compare.h"
#include "support/test_fonts.h"

extern "C" {
#include "dotscope_fontx.h"
}

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace dotscope::fuzz {
namespace {

using test::Bytes;

// The result is a view into the caller's characters, so the text must outlive the case that holds
// it. The length comes from the string_view, so no terminator is counted.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// 漢 (0x8ABF) is in no block of the fonts below; 亜 (0x889F) and 、 (0x8141) are.
constexpr std::string_view kMixedText =
    "A\x88\x9f"
    "B\x81\x41\tC\xb1\xb2\x8a\xbf"
    "D\r\n"  // katakana, a Kanji code in no block
    "\r"     // an empty line
    "x\x88\x9f\x88\x9f\x88\x9f\x88\x9fyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\n"
    "\x88";  // a lead byte that ends the text

// Each line holds ten Kanji codes 0x88A0 and twenty "ab" pairs, 60 bytes in all. With a 16-dot
// Kanji and an 8-dot ANK font the glyph widths add up to 10 * 16 + 40 * 8 = 480 dots, past the
// widest panel and the 360-dot limit. Line ends alternate between LF and CR LF.
std::string longText() {
    std::string text;
    for (int line = 0; line < 40; ++line) {
        for (int i = 0; i < 30; ++i) text += (i % 3 == 0) ? "\x88\xa0" : "ab";
        text += line % 2 ? "\r\n" : "\n";
    }
    return text;
}

struct Size {
    std::uint8_t kanjiX, kanjiY, ankX, ankY;
};

// Fonts from 1 x 1 to 32 x 32, ANK glyphs shorter, as tall as and taller than
// the Kanji ones, widths with and without row padding.
constexpr Size kSizes[] = {{1, 1, 1, 1},    {8, 8, 4, 8},     {12, 12, 6, 10},  {16, 16, 8, 16},
                           {14, 14, 7, 14}, {24, 24, 12, 24}, {32, 32, 16, 32}, {10, 10, 9, 15}};

struct Panel {
    int width, height;
};
// The 100 x 60 panel has sides that are not multiples of 8, so bytes of eight pixels cannot fill
// it evenly either way.
constexpr Panel kPanels[] = {{128, 64}, {128, 32}, {100, 60}, {320, 240}};

struct Layout {
    int gapX, gapY, limitX, limitY, tabCount;
};
// 360 x 300 reaches past the largest panel and 60 x 20 stops inside the smallest. 100000 does not
// fit in 16 bits. A gap of -12 cancels the width of a 12-dot Kanji glyph and exceeds that of its
// 6-dot ANK partner.
constexpr Layout kLayouts[] = {
    {0, 0, 360, 300, 4},   {1, 2, 360, 300, 0},  {-3, -2, 360, 300, 2},
    {-12, 0, 360, 300, 3}, {2, 1, 60, 20, 1000}, {0, -20, 100000, 100000, 4},
};

TEST(FirmwareDecoder, DrawsWhatTheKernelDrawsOverSizesPanelsGapsAndLimits) {
    // 0x817F is left out between the first two blocks, as it is no valid trail byte.
    const fontx::CodeRange blocks[] = {{0x8140, 0x817E}, {0x8180, 0x81AC}, {0x889F, 0x88FC}};
    // The joining line feed comes right after the lone 0x88 that closes kMixedText, so here that
    // lead byte is followed by a control character. The test with a font missing uses kMixedText
    // alone, where the byte really is the last one.
    const std::string text = std::string(kMixedText) + "\n" + longText();
    for (const Size& size : kSizes) {
        const Bytes kanji = test::kanjiFont(size.kanjiX, size.kanjiY, {blocks[0], blocks[1], blocks[2]});
        const Bytes ank = test::ankFont(size.ankX, size.ankY);
        for (const Panel& panel : kPanels)
            for (const Layout& layout : kLayouts)
                for (const auto kind : {PanelLayout::pages, PanelLayout::rows, PanelLayout::runs}) {
                    FirmwareCase c;
                    c.kanji = std::span(kanji);
                    c.ank = std::span(ank);
                    c.text = bytesOf(text);
                    c.gapX = layout.gapX;
                    c.gapY = layout.gapY;
                    c.limitX = layout.limitX;
                    c.limitY = layout.limitY;
                    c.tabCount = layout.tabCount;
                    c.width = panel.width;
                    c.height = panel.height;
                    c.layout = kind;
                    // An empty string means the two drawings agree. The sizes are widened to int
                    // because a uint8_t would be streamed as a character.
                    EXPECT_EQ(comparePanels(c), "") << int{size.kanjiX} << "x" << int{size.kanjiY} << " panel "
                                                    << panel.width << "x" << panel.height << " gaps " << layout.gapX
                                                    << "," << layout.gapY << " layout " << static_cast<int>(kind);
                }
    }
}

TEST(FirmwareDecoder, DrawsWithEitherFontMissing) {
    const Bytes kanji = test::kanjiFont(16, 16, {{0x8140, 0x81AC}, {0x889F, 0x88FC}});
    const Bytes ank = test::ankFont(8, 16);
    for (const bool withKanji : {false, true})
        for (const bool withAnk : {false, true}) {
            FirmwareCase c;
            // A font that is not assigned leaves its span empty, which is how a case says the font
            // is missing. The first round has neither font.
            if (withKanji) c.kanji = std::span(kanji);
            if (withAnk) c.ank = std::span(ank);
            c.text = bytesOf(kMixedText);
            EXPECT_EQ(comparePanels(c), "") << withKanji << withAnk;
        }
}

// The font is taken by value, so the caller's copy stays whole for the other cases.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(FirmwareDecoder, RefusesOrDrawsBrokenFontsAsTheDesktopDoes) {
    const Bytes kanji = test::kanjiFont(16, 16, {{0x8140, 0x81AC}, {0x889F, 0x88FC}});
    const Bytes ank = test::ankFont(8, 16);
    Bytes lowerCase = ank;
    lowerCase[0] = 'f';
    lowerCase[3] = 't';
    Bytes noSignature = ank;
    noSignature[4] = 'Y';
    Bytes codeType2 = kanji;
    codeType2[16] = 2;
    Bytes reversed = kanji;  // the first block's last code below its first
    // A block entry is two codes, low byte first, and the first entry starts at byte 18. Bytes 20
    // and 21 are its last code, which becomes 0x813F, one below the first code 0x8140.
    reversed[20] = 0x3F;
    reversed[21] = 0x81;
    Bytes manyBlocks = kanji;  // more blocks declared than the table holds
    // Byte 17 is the block count. A table of 200 entries would run to byte 18 + 200 * 4 = 818,
    // over the glyphs that start at byte 26.
    manyBlocks[17] = 200;
    // The cut sizes follow the file layout: 17 header bytes, then for Kanji a count byte and 4
    // bytes per block, then the glyphs. Cutting at 22 keeps one block entry of two. In "glyphs cut
    // short" 0x817F is still whole while 0x81AC, glyph 108, lies past the end, and the ANK font
    // keeps 3 of the 16 bytes of 'B' (0x42). Opening checks the header, so cuts behind it still
    // expect DSFX_OK.
    const struct {
        const char* name;
        Bytes kanji;
        Bytes ank;
        dsfx_status kanjiStatus;
        dsfx_status ankStatus;
    } cases[] = {
        {"intact", kanji, ank, DSFX_OK, DSFX_OK},
        {"signature in lower case", kanji, lowerCase, DSFX_OK, DSFX_OK},
        {"no signature", kanji, noSignature, DSFX_OK, DSFX_NOT_FONTX},
        {"16 bytes", kanji, cut(ank, 16), DSFX_OK, DSFX_NOT_FONTX},
        {"ANK font given as Kanji font", ank, ank, DSFX_WRONG_KIND, DSFX_OK},
        {"Kanji font given as ANK font", kanji, kanji, DSFX_OK, DSFX_WRONG_KIND},
        {"code type 2", codeType2, ank, DSFX_WRONG_KIND, DSFX_OK},
        {"Kanji header without its block count", cut(kanji, 17), ank, DSFX_CUT_SHORT, DSFX_OK},
        {"block table cut short", cut(kanji, 22), ank, DSFX_OK, DSFX_OK},
        {"glyphs cut short", cut(kanji, 26 + 100 * 32 + 5), cut(ank, 17 + 0x42 * 16 + 3), DSFX_OK, DSFX_OK},
        {"reversed block", reversed, ank, DSFX_OK, DSFX_OK},
        {"200 blocks declared", manyBlocks, ank, DSFX_OK, DSFX_OK},
    };
    for (const auto& t : cases) {
        dsfx_font font;
        EXPECT_EQ(dsfx_open_font(&font, t.kanji.data(), static_cast<std::uint32_t>(t.kanji.size()), DSFX_KANJI),
                  t.kanjiStatus)
            << t.name;
        EXPECT_EQ(dsfx_open_font(&font, t.ank.data(), static_cast<std::uint32_t>(t.ank.size()), DSFX_ANK), t.ankStatus)
            << t.name;
        // The drawing is compared for refused fonts too, so both sides must also agree on what is
        // drawn without them.
        for (const auto kind : {PanelLayout::pages, PanelLayout::rows}) {
            FirmwareCase c;
            c.kanji = std::span(t.kanji);
            c.ank = std::span(t.ank);
            // The codes are the first and last of both blocks, plus 0x817F inside the first. The
            // literal is split because a hex escape takes in any hex digit that follows, and 'A'
            // or 'D' would become part of it.
            c.text = bytesOf(
                "\x81\x40\x81\x7f\x81\xac\x88\x9f\x88\xfc"
                "ABC\x81\x40"
                "D");
            c.gapX = -2;
            c.layout = kind;
            EXPECT_EQ(comparePanels(c), "") << t.name;
        }
    }
}

TEST(FirmwareDecoder, DrawsTheRealFontsAsTheKernelDoes) {
    const auto fonts = test::sharedFonts();
    if (fonts.empty()) GTEST_SKIP() << test::kNoSharedFonts;
    // Every code page 932 lead byte with a few trail bytes, and every ANK code.
    std::string text;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        // The jump happens inside the body, so 0xE0 itself is still written. It skips 0xA0 to
        // 0xDF, which are not lead bytes.
        if (lead == 0xA0) lead = 0xE0;
        for (const int trail : {0x40, 0x9F, 0xFC}) {
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
        }
        // A break after each fourth lead gives lines of 12 codes, 192 dots wide with a 16-dot
        // font, which fits the 320-dot panel.
        if (lead % 4 == 0) text += '\n';
    }
    for (int c = 0x20; c < 0x100; ++c) {
        text += static_cast<char>(c);
        if (c % 24 == 0) text += '\n';
    }
    Bytes none;
    for (const auto& path : fonts) {
        std::ifstream in(path, std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
        // Byte 16 is the code type, 1 for Kanji. The size is tested first, so a file that is too
        // short or cannot be read goes in as an ANK font.
        const bool isKanji = bytes.size() > 16 && bytes[16] == 1;
        FirmwareCase c;
        if (isKanji)
            c.kanji = std::span(bytes);
        else
            c.ank = std::span(bytes);
        c.text = bytesOf(text);
        c.width = 320;
        c.height = 240;
        for (const auto kind : {PanelLayout::pages, PanelLayout::rows}) {
            c.layout = kind;
            EXPECT_EQ(comparePanels(c), "") << path.filename();
        }
    }
}

TEST(FirmwareDecoder, FindsGlyphsByTheBlockSearchAndReadsNothingPastTheFont) {
    // Blocks 0x8140-0x817E and 0x8180-0x81AC: 0x817F lies in the gap.
    const Bytes kanji = test::kanjiFont(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81AC}});
    dsfx_font font;
    ASSERT_EQ(dsfx_open_font(&font, kanji.data(), static_cast<std::uint32_t>(kanji.size()), DSFX_KANJI), DSFX_OK);
    // Glyphs start at 18 + 2 * 4 = 26 and take 16 * 16 / 8 = 32 bytes each. The first block holds
    // 63 glyphs, so 0x8180 is glyph 63 and 0x81AC is glyph 63 + 44 = 107. No glyph can start at 0,
    // which leaves that value free to mean blank.
    const struct {
        std::uint16_t code;
        std::uint32_t start;  // 0 for blank
    } cases[] = {
        {0x8140, 26},
        {0x817E, 26 + 62 * 32},
        {0x8180, 26 + 63 * 32},
        {0x81AC, 26 + 107 * 32},
        {0x817F, 0},
        {0x813F, 0},
        {0x81AD, 0},
        {0xFFFF, 0},
    };
    for (const auto& t : cases) {
        dsfx_glyph glyph;
        dsfx_find_glyph(&font, t.code, &glyph);
        // A blank glyph is told by where being 0, so start is compared only when where is set.
        EXPECT_EQ(glyph.where == 0 ? 0u : glyph.start, t.start) << std::hex << t.code;
        if (t.start == 0) {
            EXPECT_EQ(dsfx_glyph_byte(&glyph, 0), 0) << std::hex << t.code;
        }
    }
    // A font cut inside a glyph: its missing bytes read as zero.
    const Bytes shortFont = cut(kanji, 26 + 10);
    ASSERT_EQ(dsfx_open_font(&font, shortFont.data(), static_cast<std::uint32_t>(shortFont.size()), DSFX_KANJI),
              DSFX_OK);
    dsfx_glyph glyph;
    dsfx_find_glyph(&font, 0x8140, &glyph);
    // The cut leaves 10 bytes of the first glyph: byte 9 is the last one present, 10 the first one
    // missing and 31 the glyph's last.
    EXPECT_EQ(dsfx_glyph_byte(&glyph, 9), kanji[26 + 9]);
    EXPECT_EQ(dsfx_glyph_byte(&glyph, 10), 0);
    EXPECT_EQ(dsfx_glyph_byte(&glyph, 31), 0);
}

}  // namespace
}  // namespace dotscope::fuzz
