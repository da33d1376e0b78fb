#include "fontx/fontx_file.h"
#include "fontx/fontx_attributes.h"
#include "fontx/fontx_io.h"
#include "fontx/fontx_writer.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace dotscope {
namespace {

using fontx::FontxFile;
using test::Bytes;
using Codes = std::initializer_list<std::uint16_t>;

Bytes glyphOf(const FontxFile& font, std::uint16_t code) {
    fontx::GlyphScratch scratch;
    const auto* bytes = font.glyphBytes(code, scratch);
    return Bytes(bytes, bytes + font.info().fontbytes);
}

Bytes blank(const FontxFile& font) { return Bytes(static_cast<std::size_t>(font.info().fontbytes), 0); }

Bytes withHead(const char* head, std::size_t size = 20) {
    Bytes bytes(size, 0);
    std::memcpy(bytes.data(), head, std::min(std::strlen(head), size));
    if (size > 16) bytes[16] = 1;
    return bytes;
}

TEST(FontTypeProbe, SignatureIsFiveLettersInAnyCaseAndTheResultIsByte16) {
    struct Case {
        const char* head;
        std::size_t size;
        std::optional<std::uint8_t> expected;
    } cases[] = {
        {"FONTX2", 20, 1},
        {"fontx2", 20, 1},
        {"FontX9", 20, 1},           // only five letters count, in any case
        {"FONT", 20, std::nullopt},  // FONT and a zero byte
        {"FONTY2", 20, std::nullopt},
        {"FON", 3, std::nullopt},      // wrong letter; three bytes
        {"FONTX2", 16, std::nullopt},  // too short to hold byte 16
    };
    for (const auto& c : cases)
        EXPECT_EQ(fontx::fontTypeOf(withHead(c.head, c.size)), c.expected) << c.head << " " << c.size;
}

TEST(FontTypeProbe, AFileIsAKindOrSaysWhyNot) {
    test::TempDir dir;
    test::writeFile(dir / "k.fnt", test::kanjiFont(16, 16, {{0x8140, 0x817E}}));
    test::writeFile(dir / "a.fnt", test::ankFont(8, 16));
    auto odd = test::ankFont(8, 16);
    odd[16] = 2;
    test::writeFile(dir / "odd.fnt", odd);
    test::writeFile(dir / "text.fnt", std::string("FONTX2 and then nothing"));
    struct Case {
        const char* file;
        fontx::LoadError error;
        bool signature;
        std::uint8_t codeType;
        std::optional<fontx::CodeType> kind;
    } cases[] = {
        {"k.fnt", fontx::LoadError::none, true, 1, fontx::CodeType::kanji},
        {"a.fnt", fontx::LoadError::none, true, 0, fontx::CodeType::ank},
        {"odd.fnt", fontx::LoadError::none, true, 2, std::nullopt},  // code type 2 is no failure to read
        {"text.fnt", fontx::LoadError::none, true, 'n', std::nullopt},
        {"missing.fnt", fontx::LoadError::notFound, false, 0, std::nullopt},
        {".", fontx::LoadError::folder, false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto probe = fontx::probeFontType(dir / c.file);
        EXPECT_EQ(probe.failure.error, c.error) << c.file;
        EXPECT_EQ(probe.signature, c.signature) << c.file;
        EXPECT_EQ(probe.codeType, c.codeType) << c.file;
        EXPECT_EQ(probe.kind(), c.kind) << c.file;
    }
    // The head only, of a file however large.
    test::writeFile(dir / "big.fnt", odd);
    std::filesystem::resize_file(dir / "big.fnt", fontx::kMaxFontFileSize + 1);
    const auto head = fontx::readFileHead(dir / "big.fnt", 17);
    EXPECT_TRUE(head.ok());
    EXPECT_EQ(head.bytes.size(), 17u);
}

TEST(FontxHeader, FieldsAreRawBytesUpToTheFirstZero) {
    Bytes bytes = test::kanjiFont(12, 10, {{0x8140, 0x8141}});
    std::memcpy(bytes.data() + 6, "AB\0CDEFG", 8);
    FontxFile font(bytes);
    EXPECT_EQ(font.info().id, "FONTX2");
    EXPECT_EQ(font.info().name, "AB");
    EXPECT_EQ(font.info().xsize, 12);
    EXPECT_EQ(font.info().ysize, 10);
    EXPECT_EQ(font.info().codetype, 1);
    EXPECT_EQ(font.info().tnum, 1);
    EXPECT_EQ(font.info().fontbytes, 20);  // two bytes a row

    FontxFile padded(test::ankFont(8, 16));
    EXPECT_EQ(padded.info().name, "TESTANK ");  // trailing spaces stay
}

TEST(FontxHeader, AHeaderCutShortFillsOnlyWhatTheFileHolds) {
    fontx::FontxInfo info;
    info.ysize = 99;
    const Bytes full = test::ankFont(8, 16);
    fontx::readFontxInfo(std::span(full).first(15), info);  // through xsize
    EXPECT_EQ(info.id, "FONTX2");
    EXPECT_EQ(info.xsize, 8);
    EXPECT_EQ(info.ysize, 99);
    EXPECT_EQ(info.codetype, 0);

    FontxFile tiny(Bytes{'F', 'O'});
    EXPECT_EQ(tiny.info().id, "FO");
    EXPECT_EQ(tiny.info().fontbytes, 0);
    EXPECT_TRUE(tiny.damage() & fontx::kHeaderCutShort);
}

TEST(FontxHeader, ANewNameIsCutOrPaddedToEightBytesAndTouchesNothingElse) {
    for (const auto& [name, stored] : {std::pair{"MYFONT", "MYFONT  "}, std::pair{"LONGERTHAN8", "LONGERTH"}}) {
        Bytes bytes = test::ankFont(8, 16);
        const Bytes before = bytes;
        fontx::setFontName(bytes, name);
        EXPECT_EQ(FontxFile(bytes).info().name, stored) << name;
        EXPECT_TRUE(std::equal(bytes.begin() + 14, bytes.end(), before.begin() + 14)) << name;
    }
    Bytes cut{'F', 'O', 'N', 'T', 'X', '2', 'A'};
    fontx::setFontName(cut, "MYFONT");
    EXPECT_EQ(cut, (Bytes{'F', 'O', 'N', 'T', 'X', '2', 'A'}));  // no header to name
}

TEST(FontxHeader, FontBytesCountsAtLeastOneByteARow) {
    EXPECT_EQ(fontx::fontBytes(0, 16), 16);
    EXPECT_EQ(fontx::fontBytes(8, 16), 16);
    EXPECT_EQ(fontx::fontBytes(9, 15), 30);
    EXPECT_EQ(fontx::fontBytes(255, 255), 8160);
}

TEST(AnkFont, GlyphOfCodeCStartsAt17PlusCTimesFontBytesAndOnlyTheLowByteCounts) {
    FontxFile font(test::ankFont(8, 16));
    EXPECT_EQ(font.glyphOffset(0x41), 1057);
    EXPECT_EQ(glyphOf(font, 0x41), test::expectedGlyph(0x41, 8, 16));
    EXPECT_EQ(glyphOf(font, 0x141), glyphOf(font, 0x41));
    EXPECT_EQ(font.damage(), fontx::kNoDamage);
}

TEST(KanjiFont, TwoBlocksWithAGapBetween) {
    FontxFile font(test::kanjiFont(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81AC}}));
    ASSERT_EQ(font.blocks().size(), 2u);
    EXPECT_EQ(font.blocks()[0].dataOffset, 26);  // the table ends at 18 + 2 x 4
    EXPECT_EQ(font.blocks()[1].dataOffset, 26 + 63 * 32);
    EXPECT_EQ(font.damage(), fontx::kNoDamage);

    for (std::uint16_t code : Codes{0x8140, 0x817E, 0x8180, 0x81AC})
        EXPECT_EQ(glyphOf(font, code), test::expectedGlyph(code, 16, 16)) << std::hex << code;
    // The search lands codes in the gap, above the last block and below the
    // first on a neighbouring block's bytes; they have no glyph.
    for (std::uint16_t code : Codes{0x817F, 0x81AD, 0xFFFF, 0x813F, 0x0041, 0x0000}) {
        EXPECT_EQ(glyphOf(font, code), blank(font)) << std::hex << code;
        EXPECT_FALSE(font.glyphOffset(code)) << std::hex << code;
    }
    EXPECT_EQ(font.findTable(0x817F), 1);
    EXPECT_EQ(font.findTable(0xFFFF), 1);
    EXPECT_EQ(font.findTable(0x0000), 0);
}

TEST(KanjiFont, BlockSearchOverManyBlocksFindsEachCode) {
    // 120 blocks as common fonts lay them out: two per lead byte.
    std::vector<fontx::CodeRange> blocks;
    for (unsigned lead : {0x81u, 0x88u, 0x89u, 0x9Fu, 0xE0u, 0xEAu})
        for (auto range : {std::pair{0x40u, 0x7Eu}, std::pair{0x80u, 0xFCu}})
            blocks.push_back({static_cast<std::uint16_t>(lead << 8 | range.first),
                              static_cast<std::uint16_t>(lead << 8 | range.second)});
    FontxFile font(fontx::makeKanjiFont("MANY", 16, 16, blocks, test::codeGlyph));
    for (const auto& b : blocks)
        for (unsigned code : {unsigned{b.first}, b.first + 1u, unsigned{b.last}})
            EXPECT_EQ(glyphOf(font, static_cast<std::uint16_t>(code)),
                      test::expectedGlyph(static_cast<std::uint16_t>(code), 16, 16))
                << std::hex << code;
    EXPECT_EQ(glyphOf(font, 0x887F), blank(font));  // trail byte 7F lies between two blocks
}

TEST(KanjiFont, FontsWithoutGlyphLookupGiveBlankGlyphs) {
    FontxFile oneBlock(test::kanjiFont(16, 16, {{0x8140, 0x817E}}));
    EXPECT_EQ(glyphOf(oneBlock, 0x8150), test::expectedGlyph(0x8150, 16, 16));
    EXPECT_EQ(glyphOf(oneBlock, 0x9000), blank(oneBlock));

    FontxFile noBlocks(test::kanjiFont(16, 16, {}));
    EXPECT_TRUE(noBlocks.blocks().empty());
    EXPECT_EQ(noBlocks.findTable(0x8140), -1);
    EXPECT_EQ(glyphOf(noBlocks, 0x8140), blank(noBlocks));

    Bytes type2 = test::solidAnkFont(8, 16);
    type2[16] = 2;
    FontxFile other(type2);
    EXPECT_TRUE(other.blocks().empty());
    EXPECT_TRUE(other.damage() & fontx::kUnknownCodeType);
    EXPECT_EQ(glyphOf(other, 0x41), blank(other));
}

TEST(KanjiFont, BlocksOutOfOrderBehavePredictably) {
    // Like a font whose table lists 2580-259F before 2500-257F: the search, which
    // reads last codes only, settles on one block; a code it did not land in
    // its own block has no glyph rather than another glyph's bytes.
    FontxFile font(test::kanjiFont(8, 8, {{0x0000, 0x007F}, {0x2580, 0x259F}, {0x2500, 0x257F}, {0x3040, 0x309F}}));
    EXPECT_TRUE(font.damage() & fontx::kBlocksOutOfOrder);
    EXPECT_EQ(glyphOf(font, 0x0041), test::expectedGlyph(0x0041, 8, 8));
    EXPECT_EQ(glyphOf(font, 0x2590), test::expectedGlyph(0x2590, 8, 8));
    EXPECT_EQ(glyphOf(font, 0x3042), test::expectedGlyph(0x3042, 8, 8));
    EXPECT_EQ(glyphOf(font, 0x2510), blank(font));  // the search settles on 2580-259F
}

TEST(KanjiFont, ABlockRunningBackwardsNeitherCrashesNorLeaksBytes) {
    // last < first makes the next block's data offset run backwards, even
    // before the start of the file.
    FontxFile font(test::kanjiFont(16, 16, {{0x9000, 0x8000}, {0x8140, 0x8141}}));
    ASSERT_EQ(font.blocks().size(), 2u);
    EXPECT_LT(font.blocks()[1].dataOffset, 0);
    EXPECT_TRUE(font.damage() & fontx::kBlocksOutOfOrder);
    EXPECT_EQ(glyphOf(font, 0x8500), blank(font));  // inside no block
    EXPECT_EQ(glyphOf(font, 0x8140), blank(font));  // its bytes lie before the file
}

TEST(TruncatedFont, MissingBytesReadAsZeroNeverAsThePreviousGlyph) {
    const Bytes full = test::solidAnkFont(8, 16);
    // Cut in the middle of the glyph of 'B': its first 5 rows are there.
    const std::size_t cut = 17 + 0x42 * 16 + 5;
    FontxFile font(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_TRUE(font.damage() & fontx::kDataCutShort);
    fontx::GlyphScratch scratch;
    const auto* a = font.glyphBytes(0x41, scratch);  // whole, points into the file
    EXPECT_EQ(Bytes(a, a + 16), Bytes(16, 0xFF));
    Bytes expectB(16, 0);
    std::fill(expectB.begin(), expectB.begin() + 5, 0xFF);
    EXPECT_EQ(glyphOf(font, 0x42), expectB);
    EXPECT_EQ(glyphOf(font, 0x43), blank(font));
    EXPECT_EQ(glyphOf(font, 0xFF), blank(font));
}

TEST(TruncatedFont, ATableCutShortListsOnlyWholeEntries) {
    Bytes bytes = test::kanjiFont(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81AC}, {0x8240, 0x827E}});
    bytes.resize(18 + 4 + 4 + 2);  // two whole entries and half of the third
    FontxFile font(bytes);
    EXPECT_EQ(font.info().tnum, 3);
    EXPECT_EQ(font.blocks().size(), 2u);
    EXPECT_TRUE(font.damage() & fontx::kTableCutShort);
    EXPECT_EQ(font.blocks()[0].dataOffset, 30);  // the declared table size still places the data
    EXPECT_EQ(glyphOf(font, 0x8140), blank(font));
}

TEST(TruncatedFont, ACountByteThatOverflowedReadsGlyphsFromTheRealTable) {
    // 300 blocks with a count byte of 300 - 256 = 44: the 44 blocks read, the
    // data offsets point into the rest of the table; nothing is read out of bounds.
    std::vector<fontx::CodeRange> blocks;
    for (unsigned i = 0; i < 255; ++i)
        blocks.push_back({static_cast<std::uint16_t>(i * 2), static_cast<std::uint16_t>(i * 2)});
    Bytes bytes = fontx::makeKanjiFont("OVER", 8, 8, blocks, test::codeGlyph);
    bytes[17] = 44;
    FontxFile font(bytes);
    EXPECT_EQ(font.blocks().size(), 44u);
    EXPECT_TRUE(font.damage() & fontx::kTrailingData);
    EXPECT_EQ(glyphOf(font, 0).size(), 8u);
}

TEST(FontxDamage, LengthsAreCheckedAgainstTheHeader) {
    EXPECT_EQ(FontxFile(test::kanjiFont(16, 16, {{0x8140, 0x817E}})).damage(), fontx::kNoDamage);
    Bytes longer = test::ankFont(8, 16);
    longer.push_back(0);
    EXPECT_EQ(FontxFile(longer).damage(), fontx::kTrailingData);
    Bytes noSig = test::ankFont(8, 16);
    noSig[0] = 'X';
    EXPECT_EQ(FontxFile(noSig).damage(), fontx::kNoSignature);
}

TEST(AttributeLines, HeaderLinesAndOneLinePerBlock) {
    FontxFile kanji(test::kanjiFont(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81AC}}));
    const std::vector<std::string> expected{
        "id        :[FONTX2]",     "name      :[TESTKAN ]", "xsize     :[16]", "ysize     :[16]",
        "codetype  :[1]",          "fontbytes :[32]",       "tnum      :[2]",
        "  0:8140/817E[  1A/ 63]",  // hexadecimal fields padded with spaces, not zeros
        "  1:8180/81AC[ 7FA/ 45]",
    };
    EXPECT_EQ(fontx::attributeLines(kanji.info(), kanji.blocks()), expected);

    FontxFile ank(test::ankFont(6, 12));
    EXPECT_EQ(fontx::attributeLines(ank.info(), ank.blocks()).size(), 6u);

    EXPECT_EQ(fontx::blockLine(0, {0x8140, 0x817E, 386}), "  0:8140/817E[ 182/ 63]");
    EXPECT_EQ(fontx::blockLine(123, {0x0020, 0x0020, 0x123456}), "123:  20/  20[123456/  1]");  // never cut
    EXPECT_EQ(fontx::blockLine(1, {0x9000, 0x8000, -4}), "  1:9000/8000[FFFFFFFC/-4095]");
}

TEST(FontCache, AFontReplacedBetweenTwoOpensShowsItsNewContent) {
    test::TempDir dir;
    const auto path = dir / "a.fnt";
    test::writeFile(path, test::solidAnkFont(8, 16));
    fontx::FontCache cache;
    auto first = cache.open(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(glyphOf(*first.font, 0x41), Bytes(16, 0xFF));

    // Same size, rewritten in place at once: the stamps may well be equal.
    test::writeFile(path, test::ankFont(8, 16));
    auto second = cache.open(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(glyphOf(*second.font, 0x41), test::expectedGlyph(0x41, 8, 16));
    EXPECT_EQ(glyphOf(*first.font, 0x41), Bytes(16, 0xFF));  // an open font never changes under its user

    std::filesystem::remove(path);
    EXPECT_EQ(cache.open(path).failure.error, fontx::LoadError::notFound);
    std::filesystem::create_directory(path);
    EXPECT_EQ(cache.open(path).failure.error, fontx::LoadError::folder);
}

// The one bounded reader of the program: fonts, texts and the settings file.
TEST(BoundedRead, OnlyARegularFileWithinTheBoundIsRead) {
    test::TempDir dir;
    test::writeFile(dir / "ten.bin", std::string("0123456789"));
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::filesystem::path path;
        std::uintmax_t limit;
        fontx::LoadError error;
        int errorNumber;
    } cases[] = {
        {dir / "ten.bin", 10, fontx::LoadError::none, 0},           {dir / "ten.bin", 9, fontx::LoadError::tooLarge, 0},
        {dir / "gone.bin", 10, fontx::LoadError::notFound, ENOENT}, {dir / "folder", 10, fontx::LoadError::folder, 0},
#ifndef _WIN32
        {"/dev/zero", 10, fontx::LoadError::notAFile, 0},  // it would never end
#endif
    };
    for (const auto& c : cases) {
        const auto read = fontx::readFileBytes(c.path, c.limit);
        EXPECT_EQ(read.failure.error, c.error) << c.path;
        EXPECT_EQ(read.failure.errorNumber, c.errorNumber) << c.path;
        EXPECT_EQ(read.bytes.size(), c.error == fontx::LoadError::none ? 10u : 0u) << c.path;
    }
}

TEST(FileStamp, TellsAFileFromItsReplacementAndStampsNothingButFiles) {
    test::TempDir dir;
    const auto path = dir / "a.fnt";
    test::writeFile(path, test::ankFont(8, 16));
    const auto first = fontx::fileStampOf(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 17u + 256u * 16u);
    // The cache holds the times against the system clock: a file written just
    // now must be stamped within a day of now, whatever the platform's epoch.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    constexpr std::int64_t kDay = 86'400'000'000'000LL;
    EXPECT_LT(std::llabs(now - first->modified), kDay);
    EXPECT_LT(std::llabs(now - first->changed), kDay);

    // Saved the safe way, through another file renamed over it: same size,
    // maybe the same times, but another file.
    test::writeFile(dir / "a.tmp", test::ankFont(8, 16));
    std::filesystem::rename(dir / "a.tmp", path);
    const auto second = fontx::fileStampOf(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->device, first->device);
    EXPECT_NE(second->file, first->file);
    EXPECT_EQ(fontx::fileStampOf(path), second);  // nothing changed: the same stamp

    EXPECT_FALSE(fontx::fileStampOf(dir / "missing.fnt"));
    EXPECT_FALSE(fontx::fileStampOf(dir.path()));
}

// What ../shared/fonts/README.md says of each real font.
struct RealFont {
    const char* file;
    int xsize, ysize, codetype, blocks;
    std::uint16_t first, last;
};
const RealFont kRealFonts[] = {
    {"4X8.FNT", 4, 8, 0, 0, 0, 0},
    {"font5x7-ISO8859-1.fnt", 5, 7, 0, 0, 0, 0},
    {"font5x8-ISO8859-1.fnt", 5, 8, 0, 0, 0, 0},
    {"k6x10.fnt", 6, 10, 0, 0, 0, 0},
    {"MPLHN12X.FNT", 6, 12, 0, 0, 0, 0},
    {"SHNHN14.FNT", 7, 14, 0, 0, 0, 0},
    {"ILGH16XB.FNT", 8, 16, 0, 0, 0, 0},
    {"font9x15-ISO8859-1.fnt", 9, 15, 0, 0, 0, 0},
    {"ILGH24XB.FNT", 12, 24, 0, 0, 0, 0},
    {"ILGH32XB.FNT", 16, 32, 0, 0, 0, 0},
    {"LATIN32B.FNT", 16, 32, 0, 0, 0, 0},
    {"MISAKI.FNT", 8, 8, 1, 92, 0x8140, 0xEAA4},
    {"MPLZN10X.FNT", 10, 10, 1, 92, 0x8140, 0xEAA4},
    {"k12x10.fnt", 12, 10, 1, 92, 0x8140, 0xEAA4},
    {"Wlma212k.fnt", 12, 12, 1, 94, 0x8140, 0xEFFC},
    {"SHGZN14X.FNT", 14, 14, 1, 88, 0x8140, 0xEAA4},
    {"ILGZ16XB.FNT", 16, 16, 1, 94, 0x8140, 0xEFFC},
    {"J2KZN16X.FNT", 16, 16, 1, 120, 0x8140, 0xFCFC},
    {"04GZN16X.FNT", 16, 16, 1, 68, 0x8140, 0xFCF4},
    {"ILGZ24XB.FNT", 24, 24, 1, 94, 0x8140, 0xEFFC},
    {"ILGZ32XB.FNT", 32, 32, 1, 94, 0x8140, 0xEFFC},
    {"font8x8.fnt", 8, 8, 1, 7, 0x0000, 0x309F},
    {"font5x7.fnt", 5, 7, 1, 157, 0x0020, 0xFFFF},
    {"unscii-8.fnt", 8, 8, 1, 184, 0x0197, 0xFF9F},
    {"font10x20.fnt", 10, 20, 1, 97, 0x0020, 0x272B},
};

TEST(RealFonts, HeadersAndBlockTablesReadAsDocumented) {
    const auto dir = test::sharedFontsDir();
    if (dir.empty()) GTEST_SKIP() << test::kNoSharedFonts;
    for (const auto& f : kRealFonts) {
        SCOPED_TRACE(f.file);
        const auto loaded = fontx::loadFont(dir / f.file);
        ASSERT_TRUE(loaded) << f.file;
        const auto& font = *loaded.font;
        EXPECT_EQ(font.info().id, "FONTX2");
        EXPECT_EQ(font.info().xsize, f.xsize);
        EXPECT_EQ(font.info().ysize, f.ysize);
        EXPECT_EQ(font.info().codetype, f.codetype);
        EXPECT_EQ(fontx::probeFontType(dir / f.file).codeType, f.codetype);
        ASSERT_EQ(font.blocks().size(), static_cast<std::size_t>(f.blocks));
        if (f.blocks > 0) {
            EXPECT_EQ(font.blocks().front().firstCode, f.first);
            EXPECT_EQ(font.blocks().back().lastCode, f.last);
        }
    }
}

TEST(RealFonts, KnownGlyphsAndKnownFaults) {
    const auto dir = test::sharedFontsDir();
    if (dir.empty()) GTEST_SKIP() << test::kNoSharedFonts;
    auto open = [&](const char* name) { return fontx::loadFont(dir / name).font; };

    // A Shift-JIS font: 漢 (0x8ABF) has dots, the trail byte 0x7F has no glyph.
    const auto ilgz = open("ILGZ16XB.FNT");
    ASSERT_TRUE(ilgz);
    EXPECT_NE(glyphOf(*ilgz, 0x8ABF), blank(*ilgz));
    EXPECT_EQ(glyphOf(*ilgz, 0x897F), blank(*ilgz));
    EXPECT_EQ(ilgz->damage(), fontx::kNoDamage);

    // MPLHN12X lacks its last glyph: 0xFF reads blank, 0xFE is whole.
    const auto mpl = open("MPLHN12X.FNT");
    ASSERT_TRUE(mpl);
    EXPECT_TRUE(mpl->damage() & fontx::kDataCutShort);
    EXPECT_EQ(glyphOf(*mpl, 0xFF), blank(*mpl));
    EXPECT_NE(glyphOf(*mpl, 'A'), blank(*mpl));

    // The count byte of font10x20 overflowed; unscii-8 holds data no block names.
    EXPECT_TRUE(open("font10x20.fnt")->damage() & fontx::kTrailingData);
    EXPECT_TRUE(open("unscii-8.fnt")->damage() & fontx::kTrailingData);
    EXPECT_TRUE(open("font8x8.fnt")->damage() & fontx::kBlocksOutOfOrder);
    EXPECT_TRUE(open("font5x7.fnt")->damage() & fontx::kBlocksOutOfOrder);  // duplicate FFFF blocks
}

}  // namespace
}  // namespace dotscope
