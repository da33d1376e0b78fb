// Subsets: the codes a text uses, the fewest blocks, and the round trip: a
// text drawn with its subset is the text drawn with the whole font.

#include "app/import/font_subset.h"
#include "app/lcd_refresh.h"
#include "app/text_codec.h"
#include "lcd/lcd_render.h"
#include "support/test_fonts.h"

#include <QFile>

#include <gtest/gtest.h>

namespace dotscope::test {
namespace {

// Takes the codes a text uses, cuts fonts down to them and compares the result with the full font
// by codes, byte counts and drawn pixels. codesOfText gives the ascending Kanji codes and a
// 256-entry table of the single-byte ones; kanjiSubset and ankSubset turn these into font bytes.
// Those bytes are parsed again as a fontx::FontxFile before they are examined or drawn with
// render. The fonts are made in memory, except in the last test, which reads a file and skips
// without it.
std::vector<std::uint16_t> kanjiCodes(const QString& text) {
    return app::codesOfText(text.split(QLatin1Char('\n'))).kanji;
}

// The character must have a two-byte Shift-JIS form, since both bytes are read without looking at
// the length.
std::uint16_t sjis(const QString& character) {
    const QByteArray b = app::toShiftJis(character);
    // Going through unsigned char keeps a byte above 0x7F from widening to a negative int where
    // char is signed; a negative trail byte would overwrite the lead byte with ones. For 漢 the
    // bytes 0x8A and 0xBF give 0x8ABF.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[0]) << 8 | static_cast<unsigned char>(b[1]));
}

lcd::Bitmap render(const QStringList& lines, const fontx::FontxFile* kanji, const fontx::FontxFile* ank) {
    lcd::ViewState state;
    state.limit_xp = 599;
    state.limit_yp = 599;
    lcd::Bitmap image;
    lcd::renderLcdImage(image, app::shiftJisLines(lines), {kanji, ank}, state);
    return image;
}

TEST(FontSubset, TheCodesOfATextAreTheOnesTheViewLooksUp) {
    const auto codes = app::codesOfText({QStringLiteral("漢字\tｱ"), QStringLiteral("字A€")});
    EXPECT_EQ(codes.kanji, (std::vector<std::uint16_t>{sjis(QStringLiteral("漢")), sjis(QStringLiteral("字"))}))
        << "ascending, each once";
    std::vector<int> ank;
    for (int c = 0; c < 256; ++c)
        if (codes.ank[static_cast<std::size_t>(c)]) ank.push_back(c);
    // A tab draws spaces; the half-width katakana is one byte; the euro sign has no Shift-JIS form and draws "?".
    EXPECT_EQ(ank, (std::vector<int>{0x20, '?', 'A', 0xB1}));
    EXPECT_TRUE(app::codesOfText({}).kanji.empty());
    // The JIS spelling of the wave dash, as input methods type it, is drawn with the code page's 0x8160.
    EXPECT_EQ(app::codesOfText({QStringLiteral("\u301C")}).kanji, std::vector<std::uint16_t>{0x8160});
}

TEST(FontSubset, ConsecutiveCodesShareABlockAndTooManyRunsJoinAtTheSmallestGaps) {
    using Blocks = std::vector<fontx::CodeRange>;
    // The sizes are compared first because std::equal walks b for as long as a lasts and would run
    // past the end of a shorter b.
    auto eq = [](const Blocks& a, const Blocks& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return x.first == y.first && x.last == y.last;
               });
    };
    // In the case of four runs the gaps are 2, 14 and 2 codes: two joins are needed to get down to
    // two blocks, so both gaps of 2 close and the 14 between 0x8142 and 0x8150 stays. A joined
    // block also spans codes the text does not use.
    struct Case {
        const char* what;
        std::vector<std::uint16_t> codes;
        std::size_t maxBlocks;
        Blocks blocks;
    } cases[] = {
        {"none", {}, 255, {}},
        {"one", {0x889F}, 255, {{0x889F, 0x889F}}},
        {"a run and a single", {0x8140, 0x8141, 0x8142, 0x8150}, 255, {{0x8140, 0x8142}, {0x8150, 0x8150}}},
        {"across the invalid trail byte 7F nothing joins", {0x817E, 0x8180}, 255, {{0x817E, 0x817E}, {0x8180, 0x8180}}},
        {"four runs into two: the widest gap stays",
         {0x8140, 0x8142, 0x8150, 0x8152},
         2,
         {{0x8140, 0x8142}, {0x8150, 0x8152}}},
        {"three runs into one", {0x8140, 0x8200, 0x9000}, 1, {{0x8140, 0x9000}}},
    };
    for (const auto& c : cases) EXPECT_TRUE(eq(app::fewestBlocks(c.codes, c.maxBlocks), c.blocks)) << c.what;

    // 400 codes, no two adjacent: 255 blocks exactly, covering every code.
    std::vector<std::uint16_t> spread;
    // The codes run from 0x8800 to 0x8B1E in steps of 2, so each is a run of its own and all gaps
    // are equal. Getting from 400 runs to 255 blocks takes 145 joins.
    for (unsigned i = 0; i < 400; ++i) spread.push_back(static_cast<std::uint16_t>(0x8800 + i * 2));
    const auto blocks = app::fewestBlocks(spread);
    EXPECT_EQ(blocks.size(), 255u);
    EXPECT_EQ(blocks.front().first, spread.front());
    EXPECT_EQ(blocks.back().last, spread.back());
}

TEST(FontSubset, TheTextDrawnWithItsSubsetsIsTheTextDrawnWithTheWholeFonts) {
    // The gap between 0x84BE and 0x889F is deliberate: ① is 0x8740, so the text has one code that
    // the source font lacks.
    const auto kanjiBytes = kanjiFont(12, 12, {{0x8140, 0x84BE}, {0x889F, 0x9FFC}, {0xE040, 0xEAA4}});
    const fontx::FontxFile kanji(kanjiBytes);
    const fontx::FontxFile ank(ankFont(6, 12));
    QStringList lines{QStringLiteral("東京タワーは、３３３ｍ。"), QStringLiteral("\tTab and ｶﾀｶﾅ ①")};
    // 600 Kanji, no two with adjacent codes: more runs than a header can count.
    QByteArray many;
    // Even trail bytes from 0x40 to 0xFC give 95 codes a lead byte, so 600 codes use the leads
    // 0x89 to 0x8F and stay inside the font's second block.
    for (unsigned lead = 0x89, trail = 0x40, n = 0; n < 600; ++n) {
        many.append(static_cast<char>(lead)).append(static_cast<char>(trail));
        trail += 2;  // even trail bytes only: 0x7F, the invalid one, is never met
        if (trail > 0xFC) {
            ++lead;
            trail = 0x40;
        }
        // 600 is a multiple of 40, so the last line is flushed too and no codes are left behind in
        // the buffer.
        if (n % 40 == 39) {
            lines << app::fromShiftJis(many);
            many.clear();
        }
    }
    const auto codes = app::codesOfText(lines);
    // A limit of 100000 lets no join happen and so counts the natural runs. Without more than 255
    // of them the subset below would not have to join any.
    ASSERT_GT(app::fewestBlocks(codes.kanji, 100000).size(), 255u);

    const auto ks = app::kanjiSubset(kanji, codes.kanji);
    const auto as = app::ankSubset(ank, codes.ank);
    const fontx::FontxFile kanjiPart(ks.font), ankPart(as.font);
    EXPECT_EQ(kanjiPart.damage(), fontx::kNoDamage);
    EXPECT_EQ(ankPart.damage(), fontx::kNoDamage);
    EXPECT_LE(kanjiPart.blocks().size(), 255u);
    EXPECT_EQ(kanjiPart.info().name, kanji.info().name);
    EXPECT_EQ(kanjiPart.info().xsize, 12);
    EXPECT_EQ(ankPart.info().ysize, 12);
    EXPECT_LT(ks.font.size(), kanjiBytes.size());
    EXPECT_EQ(ks.sourceBytes, kanjiBytes.size());
    // A code is either kept or reported missing, so the two counts must add up to the codes asked
    // for.
    EXPECT_EQ(ks.kept + ks.missing.size(), codes.kanji.size());
    EXPECT_EQ(ks.missing, std::vector<std::uint16_t>{sjis(QStringLiteral("①"))}) << "0x8740 lies in no block";

    EXPECT_EQ(render(lines, &kanjiPart, &ankPart).pixels, render(lines, &kanji, &ank).pixels);

    // Glyphs the text does not use are blank in the ANK subset.
    fontx::GlyphScratch scratch;
    const auto* unused = ankPart.glyphBytes('Z', scratch);
    EXPECT_TRUE(std::all_of(unused, unused + ankPart.info().fontbytes, [](std::uint8_t b) { return b == 0; }));
    // An ANK subset keeps all 256 glyph slots: 17 header bytes, then 12 rows of one byte for each
    // 6-dot-wide glyph. Its size therefore does not shrink, unlike the Kanji subset's.
    EXPECT_EQ(ankPart.bytes().size(), 17u + 256u * 12u);
}

TEST(FontSubset, ATextWithoutDoubleByteCharactersGivesAKanjiFontWithNoBlocks) {
    const fontx::FontxFile kanji(kanjiFont(16, 16, {{0x8140, 0x81FC}}));
    const auto s = app::kanjiSubset(kanji, kanjiCodes(QStringLiteral("ASCII only")));
    const fontx::FontxFile part(s.font);
    EXPECT_EQ(part.info().codetype, 1);
    EXPECT_EQ(part.info().tnum, 0);
    EXPECT_TRUE(part.blocks().empty());
    EXPECT_EQ(part.damage(), fontx::kNoDamage);
    // The 17 header bytes are followed by the block count, which is 0, and nothing else.
    EXPECT_EQ(s.font.size(), 18u);
    EXPECT_EQ(s.kept, 0u);
}

TEST(FontSubset, TheFiguresReadAsTheCommandPrintsThem) {
    app::Subset s;
    s.kept = 37;
    // Only the length of the font matters to the figures, so zero bytes will do.
    s.font.resize(1202);
    s.sourceBytes = 361458;
    EXPECT_EQ(app::subsetFigures(s), QStringLiteral("37 codes, 1,202 bytes (was 361,458)"));
    s.kept = 1;
    s.font.resize(50);
    s.sourceBytes = 1000000;
    EXPECT_EQ(app::subsetFigures(s), QStringLiteral("1 code, 50 bytes (was 1,000,000)"));
}

TEST(FontSubsetRealFiles, ARealKanjiFontKeepsItsGlyphsByteForByte) {
    if (sharedFontsDir().empty()) GTEST_SKIP() << "J2KZN16X.FNT: " << kNoSharedFonts;
    QFile file(QString::fromStdString((sharedFontsDir() / "J2KZN16X.FNT").string()));
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "J2KZN16X.FNT is not here; skipped";
    const QByteArray bytes = file.readAll();
    const fontx::FontxFile whole(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const QStringList lines{QStringLiteral("吾輩は猫である。名前はまだ無い。"),
                            QStringLiteral("どこで生れたかとんと見当がつかぬ。")};
    const auto codes = app::codesOfText(lines);
    const auto s = app::kanjiSubset(whole, codes.kanji);
    EXPECT_TRUE(s.missing.empty());
    EXPECT_EQ(s.kept, codes.kanji.size());
    EXPECT_EQ(s.sourceBytes, 361458u);
    const fontx::FontxFile part(s.font);
    // Two scratch buffers, so that fetching a glyph from one font cannot disturb the glyph fetched
    // from the other.
    fontx::GlyphScratch a, b;
    for (const auto code : codes.kanji) {
        const auto* mine = part.glyphBytes(code, a);
        // 32 bytes are one 16 x 16 glyph: 16 rows of two bytes.
        EXPECT_TRUE(std::equal(mine, mine + 32, whole.glyphBytes(code, b))) << std::hex << code;
    }
    // Both lines hold double-byte characters only, so no ANK font is needed.
    EXPECT_EQ(render(lines, &part, nullptr).pixels, render(lines, &whole, nullptr).pixels);
}

}  // namespace
}  // namespace dotscope::test
