// Fonts made from BDF texts written here (FreeType reads them as it reads any
// X11 font), and from the Debian fonts where they are installed.

#include "import_test_util.h"

#include "app/cp932_codes.h"
#include "support/crafted_fonts.h"
#include "support/test_fonts.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace dotscope::test {
namespace {

using app::ImportError;
using app::ImportKind;

// The defaults give a cell of 6 + 2 = 8 rows with the baseline under row 5, and the rows expected
// below count on that. Only a test about cell height passes other values.
BdfFont oneGlyph(BdfGlyph glyph, int ascent = 6, int descent = 2) {
    BdfFont font;
    font.ascent = ascent;
    font.descent = descent;
    font.glyphs = {glyph};
    return font;
}

// A bitmap's top row lands at ascent - bottom offset - number of rows. With an ascent of 6, two
// rows at offset -2 start at 6 + 2 - 2 = 6 and fill rows 6 and 7. Three rows at offset 5 start at
// 6 - 5 - 3 = -2, so two are lost and the last one shows in row 0.
TEST(FontImport, GlyphsSitOnTheBaselineAtTheirLeftBearingAndWhatFallsOutsideIsClipped) {
    // Cell 8 high: 6 rows above the baseline, 2 below.
    struct Case {
        const char* what;
        // The values are, in order, the code, the advance, the left bearing, the offset of the
        // bitmap's bottom from the baseline (negative is below it), and the bitmap from top to
        // bottom. The advance sets the cell's width here, as the font has no other glyph.
        BdfGlyph glyph;
        std::vector<std::string> cell;
        // True as soon as a single set dot is lost. In the case of two-byte rows, twelve dots
        // start at column 5 of 16, so eleven fit and only the last one is cut.
        bool clipped;
    } cases[] = {
        {"on the baseline",
         {0x41, 4, 0, 0, {"##", "#."}},
         {"....", "....", "....", "....", "##..", "#...", "....", "...."},
         false},
        {"a left bearing and a descender",
         {0x41, 4, 2, -2, {"#", "#"}},
         {"....", "....", "....", "....", "....", "....", "..#.", "..#."},
         false},
        {"the whole cell",
         {0x41, 3, 0, -2, {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "###"}},
         {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "###"},
         false},
        {"above the ascent",
         {0x41, 2, 0, 5, {"#.", ".#", "##"}},
         {"##", "..", "..", "..", "..", "..", "..", ".."},
         true},
        {"below the descent", {0x41, 2, 0, -3, {"##"}}, {"..", "..", "..", "..", "..", "..", "..", ".."}, true},
        {"left of the cell", {0x41, 3, -1, 0, {"###"}}, {"...", "...", "...", "...", "...", "##.", "...", "..."}, true},
        {"right of the advance",
         {0x41, 3, 2, 0, {"##"}},
         {"...", "...", "...", "...", "...", "..#", "...", "..."},
         true},
        {"rows of two bytes moved across a byte boundary",
         {0x41, 16, 5, 0, {"#.#.#.#.#.##"}},
         {"................", "................", "................", "................", "................",
          ".....#.#.#.#.#.#", "................", "................"},
         true},
    };
    for (const auto& c : cases) {
        const auto r = importBdf(oneGlyph(c.glyph), ImportKind::ank);
        ASSERT_TRUE(r.ok()) << c.what;
        const auto font = fontOf(r);
        EXPECT_EQ(rowsOf(font, 0x41), c.cell) << c.what;
        // The import lists codes, not dots: a glyph that loses several dots still appears once,
        // and a font that fits whole gives an empty list.
        EXPECT_EQ(r.clipped, c.clipped ? std::vector<std::uint16_t>{0x41} : std::vector<std::uint16_t>{}) << c.what;
        EXPECT_EQ(font.damage(), fontx::kNoDamage) << c.what;
    }
}

// The advances at the three ANK codes are 3, 7 and 5, so the cell is 7 wide. The advance of 12 at
// U+3042 would make it 12 if glyphs that are not imported were measured too. The height comes from
// the font's ascent and descent, 7 + 3 = 10, not from the one-row bitmaps.
TEST(FontImport, TheCellIsAscentPlusDescentHighAndAsWideAsTheWidestAdvanceImported) {
    BdfFont font;
    // Differs from ascent plus descent on purpose: the result must report 8 as the size and 10 as
    // the height, and a mix-up of the two would go unseen if they were equal.
    font.pixelSize = 8;
    font.ascent = 7;
    font.descent = 3;
    font.glyphs = {{0x41, 3, 0, 0, {"#"}},
                   {0x42, 7, 0, 0, {"#"}},
                   {0x43, 5, 0, 0, {"#"}},
                   // Not among the ANK codes: its advance does not count.
                   {0x3042, 12, 0, 0, {"#"}}};
    const auto r = importBdf(font, ImportKind::ank);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.width, 7);
    EXPECT_EQ(r.height, 10);
    EXPECT_TRUE(r.fromStrike);
    EXPECT_EQ(r.size, 8);
    const auto parsed = fontOf(r);
    EXPECT_EQ(parsed.info().xsize, 7);
    EXPECT_EQ(parsed.info().ysize, 10);
    EXPECT_EQ(parsed.info().codetype, 0);
    // An ANK file is a header of 17 bytes and then all 256 glyphs, blank ones included. Seven dots
    // round up to one byte a row, so a glyph takes 10 bytes and the file 17 + 2560 = 2577.
    EXPECT_EQ(r.font.size(), 17u + 256u * 10u);
}

// The same code 0xB1 means different things in the two fonts. In a Unicode font it is a Latin-1
// sign and must not be used, while in a JIS X 0201 font it is already the katakana letter and is
// taken as it stands.
TEST(FontImport, AnkCodesAreAsciiAndTheHalfWidthKatakanaOrAJisX0201FontsOwnCodes) {
    const BdfGlyph dot{0, 2, 0, 0, {"#"}};
    // Each glyph is the same single dot on the baseline, so it shows in row 5 of the cell, and
    // only the code decides where it ends up.
    auto at = [&](std::uint32_t encoding) {
        BdfGlyph g = dot;
        g.encoding = encoding;
        return g;
    };
    BdfFont unicode;
    unicode.glyphs = {at(0x41), at(0xFF71), at(0xB1), at(0x05)};  // A, half-width A (katakana), ±, a control code
    const auto u = importBdf(unicode, ImportKind::ank);
    ASSERT_TRUE(u.ok());
    const auto uf = fontOf(u);
    // The half-width block starts at U+FF61 for code 0xA1, so U+FF71 is 0x10 further on and
    // belongs at 0xB1.
    EXPECT_EQ(rowsOf(uf, 0x41)[5], "#.");
    EXPECT_EQ(rowsOf(uf, 0xB1)[5], "#.") << "U+FF71 at 0xB1, not the Latin-1 U+00B1";
    EXPECT_EQ(rowsOf(uf, 0x05), blankRows(2, 8));
    // The 95 are the printable ASCII codes 0x20 to 0x7E, the 63 the half-width katakana codes 0xA1
    // to 0xDF. The other codes of the 256 are not counted as wanted.
    EXPECT_EQ(u.wanted, 95 + 63);
    // Four glyphs went in but two count as found, the letter A and the katakana. The Latin-1 sign
    // and the control code fill nothing in the Unicode case.
    EXPECT_EQ(u.missing, 95 + 63 - 2);

    // A copy whose registry and encoding are changed, so that the glyph codes are read as JIS X
    // 0201. The glyph list has to be replaced as well, because U+FF71 is no code of that set.
    BdfFont jis = unicode;
    jis.registry = "JISX0201.1976";
    jis.encoding = "0";
    jis.glyphs = {at(0x41), at(0xB1), at(0x05)};
    const auto j = importBdf(jis, ImportKind::ank);
    ASSERT_TRUE(j.ok());
    const auto jf = fontOf(j);
    for (const std::uint16_t code : {std::uint16_t{0x41}, std::uint16_t{0xB1}, std::uint16_t{0x05}})
        EXPECT_EQ(rowsOf(jf, code)[5], "#.") << code;
    EXPECT_EQ(j.missing, 95 + 63 - 2) << "control codes are imported but not counted as missing";
}

// A JIS X 0208 code is split into row and cell and then packed as Shift_JIS. For 0x3021 the row is
// 0x30 - 0x20 = 16 and the cell 1: the lead byte is 0x81 + 15 / 2 = 0x88, and an even row starts
// at trail byte 0x9F, which gives 0x889F. Row 94, cell 94 (0x7E7E) gives 0xEFFC in the same way,
// with the lead bytes from 0xA0 to 0xDF skipped.
TEST(FontImport, KanjiCodesFindTheirCharactersThroughCodePage932OrJisX0208) {
    const std::vector<std::string> a{"#..", "#..", "#.."}, b{".#.", ".#.", ".#."}, c{"..#", "..#", "..#"};
    struct Case {
        const char* what;
        std::string registry, encoding;
        std::vector<BdfGlyph> glyphs;
        std::vector<std::pair<std::uint16_t, std::vector<std::string>>> expected;  // code, its top three rows
        // Can be smaller than the number of glyphs. U+301C and U+FF5E are two spellings for the
        // one code 0x8160, so the second case has three glyphs and finds two. User-defined codes
        // are imported without counting at all.
        int found;  // of the codes that stand for characters
    } cases[] = {
        {"Unicode: the code page's own spelling",
         "ISO10646",
         "1",
         {{0x4E9C, 8, 0, 0, a}, {0x3000, 8, 0, 0, b}, {0x70BA, 8, 0, 0, c}},
         {{0x889F, a}, {0x8140, b}, {0x88D7, c}},
         3},
        {"Unicode: the JIS spelling when the font lacks the code page's",
         "ISO10646",
         "1",
         {{0x301C, 8, 0, 0, a}, {0x2212, 8, 0, 0, b}, {0xFF5E, 8, 0, 0, c}},
         {{0x8160, c} /* U+FF5E is there and wins */, {0x817C, b}},
         2},
        {"Unicode: the user-defined area",
         "ISO10646",
         "1",
         {{0xE000, 8, 0, 0, a}},
         {{0xF040, a}},
         0},  // imported, but lacking it would be no fault
        {"JIS X 0208 by row and cell",
         "JISX0208.1983",
         "0",
         {{0x2121, 8, 0, 0, a}, {0x3021, 8, 0, 0, b}, {0x7426, 8, 0, 0, c}, {0x7E7E, 8, 0, 0, a}},
         {{0x8140, a}, {0x889F, b}, {0xEAA4, c}, {0xEFFC, a}},
         3},  // EFFC has no character in code page 932
        {"JIS X 0208 named in lower case", "jisx0208.1990", "0", {{0x2422, 8, 0, 0, b}}, {{0x82A0, b}}, 1},
    };
    for (const auto& k : cases) {
        BdfFont font;
        font.registry = k.registry;
        font.encoding = k.encoding;
        font.glyphs = k.glyphs;
        const auto r = importBdf(font, ImportKind::kanji);
        ASSERT_TRUE(r.ok()) << k.what;
        const auto f = fontOf(r);
        // An assertion and not an expectation, since the loop below indexes both lists with the
        // same number.
        ASSERT_EQ(f.blocks().size(), app::cp932KanjiBlocks().size()) << k.what;
        for (std::size_t i = 0; i < f.blocks().size(); ++i) {
            // The blocks have to match the shared table in order as well as in content, because
            // the glyphs of a FONTX2 file are stored block after block and found by position.
            EXPECT_EQ(f.blocks()[i].firstCode, app::cp932KanjiBlocks()[i].first);
            EXPECT_EQ(f.blocks()[i].lastCode, app::cp932KanjiBlocks()[i].last);
        }
        for (const auto& [code, top] : k.expected) {
            // The three-row bitmaps stand on the baseline, so they fill rows 6 - 3 = 3 to 5 of the
            // cell. Hence the offset of 3 below, and the cut to three columns of a cell that is 8
            // wide.
            const auto rows = rowsOf(f, code);
            for (std::size_t y = 0; y < top.size(); ++y)
                EXPECT_EQ(rows[y + 3].substr(0, top[y].size()), top[y]) << k.what << " code " << std::hex << code;
        }
        // The difference is used because the result states what is wanted and what is missing, and
        // the total of wanted codes then need not be written into this table.
        EXPECT_EQ(r.wanted - r.missing, k.found) << k.what;
    }
}

// Letters is meant loosely: the plus sign stays, while the space in a family name is dropped, so
// "M+ Gothic" gives exactly eight characters. A given name keeps its space. Shorter names are
// padded with spaces to the fixed eight bytes.
TEST(FontImport, TheHeaderNameIsTheFamilysFirstEightAsciiLettersUnlessGiven) {
    struct Case {
        const char* family;
        QString given;
        const char* header;
    } cases[] = {
        {"M+ Gothic", {}, "M+Gothic"},
        {"LongFamilyName", {}, "LongFami"},
        {"Sans", {}, "Sans    "},
        {"\xE6\x9D\xB1\xE9\x9B\xB2", {}, "fallback"},  // no ASCII: the file's name
        {"Sans", QStringLiteral("MY FONT"), "MY FONT "},
    };
    for (const auto& c : cases) {
        BdfFont font = oneGlyph({0x41, 2, 0, 0, {"#"}});
        font.family = c.family;
        const auto r = importBdf(font, ImportKind::ank, 0, c.given);
        ASSERT_TRUE(r.ok()) << c.family;
        // The name follows the six bytes of the "FONTX2" signature. It has no terminating zero, so
        // the length of 8 must be passed.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.font.data()) + 6, 8), c.header) << c.family;
    }
}

TEST(FontImport, EveryRefusalIsTypedAndMakesNoFont) {
    const BdfFont plain = oneGlyph({0x41, 2, 0, 0, {"#"}});
    // Ascent and descent are each small enough for one byte, but their sum of 300 is not, so it is
    // the sum that has to be tested.
    BdfFont tall = oneGlyph({0x41, 2, 0, 0, {"#"}}, 200, 100);
    BdfFont wide = oneGlyph({0x41, 300, 0, 0, {"#"}});
    // Both sides fit a cell, so only the total can refuse it: 250 dots take 32 bytes a row, 250
    // rows make 8000 bytes a glyph, and every Kanji code gets a glyph whether the font draws it or
    // not.
    BdfFont huge = oneGlyph({0x4E9C, 250, 0, 0, {"#"}}, 250, 0);
    // Control codes are not among those imported from a Unicode font, so this font opens well and
    // then has nothing to give.
    BdfFont controlOnly = oneGlyph({0x01, 2, 0, 0, {"#"}});
    // The next two fonts differ from the plain one in their character set. Each is then asked for
    // the kind of codes its set does not serve, which is reported as a missing charmap and not as
    // missing glyphs.
    BdfFont jis0208 = plain;
    jis0208.registry = "JISX0208.1983";
    jis0208.encoding = "0";
    jis0208.glyphs = {{0x2121, 2, 0, 0, {"#"}}};
    BdfFont jis0201 = plain;
    jis0201.registry = "JISX0201.1976";
    jis0201.encoding = "0";

    // A size of 0 and an empty name mean that nothing was chosen. Each row sets one thing wrong
    // and leaves the rest at such values, so that the expected error cannot be hidden by another.
    struct Case {
        const char* what;
        QByteArray bytes;
        ImportKind kind;
        int size;
        int face;
        QString name;
        ImportError error;
    } cases[] = {
        {"no font at all",
         QByteArrayLiteral("this is not a font\n"),
         ImportKind::ank,
         0,
         0,
         {},
         ImportError::unreadable},
        {"nothing", QByteArray(), ImportKind::ank, 0, 0, {}, ImportError::unreadable},
        {"a FONTX2 file",
         QByteArray("FONTX2TESTANK \x08\x08\x00", 17) + QByteArray(2048, '\0'),
         ImportKind::ank,
         0,
         0,
         {},
         ImportError::unreadable},
        {"a size the font has no strike of",
         bytesOf(bdfText(plain)),
         ImportKind::ank,
         9,
         0,
         {},
         ImportError::noSuchStrike},
        {"a size of 0 is none; 256 is too large",
         bytesOf(bdfText(plain)),
         ImportKind::ank,
         256,
         0,
         {},
         ImportError::sizeOutOfRange},
        {"a negative size", bytesOf(bdfText(plain)), ImportKind::ank, -1, 0, {}, ImportError::sizeOutOfRange},
        {"a second face of a file with one",
         bytesOf(bdfText(plain)),
         ImportKind::ank,
         0,
         1,
         {},
         ImportError::noSuchFace},
        {"a negative face", bytesOf(bdfText(plain)), ImportKind::ank, 0, -1, {}, ImportError::noSuchFace},
        {"a name of nine letters", bytesOf(bdfText(plain)), ImportKind::ank, 0, 0, QStringLiteral("NINECHARS"),
         ImportError::badName},
        {"a name beyond ASCII", bytesOf(bdfText(plain)), ImportKind::ank, 0, 0, QStringLiteral("東雲"),
         ImportError::badName},
        {"a cell 300 dots high", bytesOf(bdfText(tall)), ImportKind::ank, 0, 0, {}, ImportError::cellTooLarge},
        {"an advance of 300 dots", bytesOf(bdfText(wide)), ImportKind::ank, 0, 0, {}, ImportError::cellTooLarge},
        {"a Kanji font of 250 x 250 dots (92 MB)",
         bytesOf(bdfText(huge)),
         ImportKind::kanji,
         0,
         0,
         {},
         ImportError::fontTooLarge},
        {"no glyph among the ANK codes",
         bytesOf(bdfText(controlOnly)),
         ImportKind::ank,
         0,
         0,
         {},
         ImportError::noGlyphs},
        {"ANK codes from a JIS X 0208 font",
         bytesOf(bdfText(jis0208)),
         ImportKind::ank,
         0,
         0,
         {},
         ImportError::noCharmap},
        {"Kanji codes from a JIS X 0201 font",
         bytesOf(bdfText(jis0201)),
         ImportKind::kanji,
         0,
         0,
         {},
         ImportError::noCharmap},
        {"Kanji codes from a font of ASCII",
         bytesOf(bdfText(plain)),
         ImportKind::kanji,
         0,
         0,
         {},
         ImportError::noGlyphs},
    };
    for (const auto& c : cases) {
        app::ImportOptions options;
        options.kind = c.kind;
        options.size = c.size;
        options.face = c.face;
        options.name = c.name;
        // Called directly and not through the helper, as some rows are no BDF at all and others
        // need a face number.
        const auto r = app::importFont(c.bytes, options);
        EXPECT_EQ(r.error, c.error) << c.what;
        // A caller that looks only at the bytes must not find half a font there.
        EXPECT_TRUE(r.font.empty()) << c.what;
    }
    // The list of strikes is filled in although the import is refused. The size of 9 is wrong, and
    // the answer names 8 as the one that exists.
    auto strikes = importBdf(plain, ImportKind::ank, 9);
    EXPECT_EQ(strikes.strikes, std::vector<int>{8}) << "the sizes there are, for the message";

    // Wrong options are the caller's; the rest is the file's.
    EXPECT_TRUE(app::isArgumentError(ImportError::sizeNeeded));
    EXPECT_TRUE(app::isArgumentError(ImportError::strikeNeeded));
    // Counted as a matter of the options although the tall and wide fonts above meet it with the
    // default ones.
    EXPECT_TRUE(app::isArgumentError(ImportError::cellTooLarge));
    EXPECT_FALSE(app::isArgumentError(ImportError::unreadable));
    EXPECT_FALSE(app::isArgumentError(ImportError::noGlyphs));
}

// Each source is small as a file but asks for much more once opened. The refusal has to carry the
// number that was exceeded, so the fields beside the error are checked too.
TEST(FontImport, CraftedSourcesAreRefusedWithinTheirBoundsNamingTheLimit) {
    const QByteArray plain = bytesOf(bdfText(oneGlyph({0x41, 2, 0, 0, {"#"}})));
    const QByteArray compressed = gzipped(plain);
    struct Case {
        const char* what;
        QByteArray bytes;
        // Zero in the rows that are not about memory. In the row with a budget every box passes by
        // itself, but 255 dots take 32 bytes a row, so 4000 boxes need 4000 x 32 x 255 =
        // 32,640,000 bytes against a budget of 8,388,608.
        std::uint64_t budget;
        ImportError error;
        // Only the side that is too large is named, the other stays 0: a box of 8 x 300 gives 0
        // and 300, while 2040 x 256 exceeds 255 both ways and gives both.
        int tooWide, tooHigh;
        // The bound in bytes that stopped the import, for the memory and the inflation limits. It
        // is 0 for the other errors.
        std::uint64_t limit;
    } cases[] = {
        // FreeType would make 2040 x 256 bitmaps of every glyph while opening the file.
        {"glyph boxes 2040 x 256 without rows", boxBombBdf(3, 2040, 256), 0, ImportError::glyphTooLarge, 2040, 256, 0},
        {"a glyph box 300 high", boxBombBdf(1, 8, 300), 0, ImportError::glyphTooLarge, 0, 300, 0},
        {"boxes a cell can hold, more of them than the memory allows", boxBombBdf(4000, 255, 255), 8 * 1024 * 1024,
         ImportError::memoryLimit, 0, 0, 8 * 1024 * 1024},
        {"a font that inflates past the bound", gzipped(plain, app::kMaxInflatedFontSize), 0,
         ImportError::inflatesTooLarge, 0, 0, app::kMaxInflatedFontSize},
        {"a compressed stream cut short", compressed.left(compressed.size() / 2), 0, ImportError::damaged, 0, 0, 0},
        {"a gzip header and nothing of a stream", QByteArray("\x1f\x8b\x08\x00garbage", 12), 0, ImportError::damaged, 0,
         0, 0},
    };
    for (const auto& c : cases) {
        app::ImportOptions options;
        options.kind = ImportKind::ank;
        options.memoryBudget = c.budget;
        const auto r = app::importFont(c.bytes, options);
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.tooWide, c.tooWide) << c.what;
        EXPECT_EQ(r.tooHigh, c.tooHigh) << c.what;
        EXPECT_EQ(r.limit, c.limit) << c.what;
        EXPECT_TRUE(r.font.empty()) << c.what;
        // The probe meets the same bounds before the dialog imports.
        if (c.budget == 0) {
            // The probe is given the bytes alone, so the row that depends on a budget of its own
            // is left out here.
            EXPECT_EQ(app::probeFontSource(c.bytes).refusal.error, c.error) << c.what;
        }
    }
}

// The glyphs differ in rows, depth and code range, so that a lost or shifted part of the text
// would show in the result.
TEST(FontImport, ACompressedSourceImportsAsItsPlainForm) {
    BdfFont font;
    font.glyphs = {{0x41, 4, 0, 0, {"###", "#.#"}}, {0x42, 4, 0, 0, {"##", "##"}}, {0xFF71, 4, 0, -2, {"####"}}};
    const QByteArray plain = bytesOf(bdfText(font));
    app::ImportOptions options;
    options.kind = ImportKind::ank;
    const auto expected = app::importFont(plain, options);
    ASSERT_TRUE(expected.ok());
    // One gzip member, and two one after the other as `cat a.gz b.gz` makes them.
    const qsizetype half = plain.size() / 2;
    // The second form is split in the middle of the text. A reader that stopped at the end of the
    // first gzip member would see only half a BDF, so equal results show that the members were
    // joined.
    for (const QByteArray& compressed :
         {gzipped(plain), QByteArray(gzipped(plain.left(half)) + gzipped(plain.mid(half)))}) {
        const auto r = app::importFont(compressed, options);
        ASSERT_TRUE(r.ok()) << static_cast<int>(r.error);
        // Compares the whole file, header and name included, not just the glyphs.
        EXPECT_EQ(r.font, expected.font);
    }
}

TEST(FontImport, ProgressCountsCodesDoneOfCodesToDoAndACancelStopsTheWork) {
    BdfFont font;
    // Only 83 glyphs, U+3041 to U+3093, while progress is counted in codes and therefore runs to
    // the full number whatever the font holds.
    for (std::uint32_t c = 0x3041; c < 0x3094; ++c) font.glyphs.push_back({c, 8, 0, 0, {"#"}});
    const QByteArray bytes = bytesOf(bdfText(font));
    app::ImportOptions options;
    options.kind = ImportKind::kanji;

    std::vector<std::pair<int, int>> reports;
    app::ImportWatch watch;
    watch.progress = [&](int done, int total) { reports.emplace_back(done, total); };
    const auto r = app::importFont(bytes, options, {}, watch);
    ASSERT_TRUE(r.ok());
    ASSERT_FALSE(reports.empty());
    // The Kanji codes are 60 lead bytes, 0x81 to 0x9F and 0xE0 to 0xFC, with 188 trail bytes each:
    // 60 x 188 = 11280.
    EXPECT_EQ(reports.back(), std::make_pair(11280, 11280)) << "every Kanji code done at the end";
    // Pairs compare by the first number and then the second, so this means that the count done
    // never goes back. Repeated reports are allowed.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

    // Cancelled while it runs, or before FreeType has read the file.
    std::atomic<bool> cancel{false};
    watch.cancel = &cancel;
    // Sets the flag from inside the first report, so the import is certain to be running by then,
    // without a second thread or any timing. The import has to look at the flag again after
    // reporting.
    watch.progress = [&](int, int) { cancel = true; };
    EXPECT_EQ(app::importFont(bytes, options, {}, watch).error, ImportError::cancelled);
    // The flag is still true from the run before and is not reset. The calls from here on
    // therefore start out cancelled, and must say so for plain, probed and compressed sources
    // alike.
    watch.progress = {};
    EXPECT_EQ(app::importFont(bytes, options, {}, watch).error, ImportError::cancelled);
    EXPECT_EQ(app::probeFontSource(bytes, 0, watch).refusal.error, ImportError::cancelled);
    EXPECT_EQ(app::importFont(gzipped(bytes), options, {}, watch).error, ImportError::cancelled);
}

// A cut may fall inside a header line, a bitmap or between two glyphs. Some cuts leave text that
// can still be read, so either outcome is accepted, but a font that is made must have its full
// size.
TEST(FontImport, ABdfCutShortAnywhereGivesAWholeFontOrARefusal) {
    BdfFont font;
    font.registry = "JISX0208.1983";
    font.encoding = "0";
    for (std::uint32_t code = 0x3021; code < 0x3041; ++code)
        font.glyphs.push_back({code, 8, 0, -2, {"########", "#......#", "#......#", "########"}});
    const std::string text = bdfText(font);
    // Steps of 7 bytes keep the number of imports down while the cut still moves through different
    // places in the lines. The first cut, at 0, is the empty file.
    for (std::size_t cut = 0; cut < text.size(); cut += 7) {
        const auto r = app::importFont(bytesOf(text.substr(0, cut)), {});
        if (r.ok()) {
            EXPECT_EQ(fontOf(r).damage(), fontx::kNoDamage) << cut;
            // A header of 17 bytes and one for the number of blocks, 120 blocks of 4 bytes for
            // their first and last codes, and 11280 glyphs of 8 rows of one byte: 18 + 480 + 90240
            // = 90738. It does not depend on how many glyphs survived the cut.
            EXPECT_EQ(r.font.size(), 18u + 4u * 120u + 11280u * 8u) << cut;
        } else {
            EXPECT_TRUE(r.font.empty()) << cut;
        }
    }
}

TEST(FontImport, AFileThatIsNoRegularFileIsRefusedUnread) {
    // The reason is the file's own, as the bounded reader tells it.
    const auto folder = app::importFontFile(QStringLiteral("."), {});
    EXPECT_EQ(folder.error, ImportError::unreadable);
    // Must stop the test when it fails, since the next line reads through the optional value.
    ASSERT_TRUE(folder.fileError);
    EXPECT_EQ(folder.fileError->fault, app::FileFault::folder);
    const auto none = app::importFontFile(QStringLiteral("no-such-font.pcf.gz"), {});
    EXPECT_EQ(none.error, ImportError::unreadable);
    ASSERT_TRUE(none.fileError);
    EXPECT_EQ(none.fileError->fault, app::FileFault::notFound);
#ifdef Q_OS_UNIX
    // This device never comes to an end, so a reader that waited for the end of the data would not
    // return. The refusal has to come from the kind of file, before reading.
    const auto device = app::importFontFile(QStringLiteral("/dev/zero"), {});
    EXPECT_EQ(device.error, ImportError::unreadable);
    ASSERT_TRUE(device.fileError);
    EXPECT_EQ(device.fileError->fault, app::FileFault::notAFile);
#endif
}

// Debian's fonts, where the packages are installed.
const char kPcfDir[] = "/usr/share/fonts/X11/misc/";
const char kMisakiTtf[] = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";

// The form with an error code gives false for a missing or unreachable path where the other form
// could throw, so that a test is skipped and not failed.
bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Needs two files from different sources, and is skipped with the reason when either is absent.
// Agreement with a conversion made elsewhere checks the code mapping and the placing of dots
// together, which the fonts written in this file cannot do by themselves.
TEST(FontImportRealFiles, ShinonomeGivesTheIndependentConversionGlyphForGlyph) {
    const std::filesystem::path pcf = std::string(kPcfDir) + "shnmk14.pcf.gz";
    if (!present(pcf)) GTEST_SKIP() << pcf << " is not here (Debian package xfonts-shinonome); skipped";
    if (sharedFontsDir().empty()) GTEST_SKIP() << "SHGZN14X.FNT: " << kNoSharedFonts;
    const auto reference = sharedFontsDir() / "SHGZN14X.FNT";
    if (!present(reference)) GTEST_SKIP() << reference << " is not here; skipped";

    app::ImportOptions options;
    options.kind = ImportKind::kanji;
    const auto r = app::importFontFile(QString::fromStdString(pcf.string()), options);
    ASSERT_TRUE(r.ok()) << static_cast<int>(r.error);
    EXPECT_EQ(r.width, 14);
    EXPECT_EQ(r.height, 14);
    EXPECT_TRUE(r.clipped.empty());
    const auto imported = fontOf(r);
    QFile file(QString::fromStdString(reference.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const fontx::FontxFile shgzn(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // The comparison below takes the glyph length from the import and reads as many bytes from
    // both fonts, so the lengths must agree first.
    ASSERT_EQ(shgzn.info().fontbytes, imported.info().fontbytes);

    std::size_t compared = 0, differing = 0;
    // One scratch for each font, as the two glyphs are held at the same time while they are
    // compared.
    fontx::GlyphScratch a, b;
    for (const auto& block : shgzn.blocks()) {
        // The counter is wider than the 16-bit codes, so a block ending at 0xFFFF would still end
        // the loop. The reference's blocks are walked, and codes that only the import has are not
        // compared.
        for (unsigned code = block.firstCode; code <= block.lastCode; ++code, ++compared) {
            const auto c = static_cast<std::uint16_t>(code);
            const auto* mine = imported.glyphBytes(c, a);
            const auto* theirs = shgzn.glyphBytes(c, b);
            if (!std::equal(mine, mine + imported.info().fontbytes, theirs)) {
                // Names the first three differing glyphs only, as a wrong mapping could change
                // thousands. The total is checked after the loop.
                if (++differing <= 3) ADD_FAILURE() << "glyph " << std::hex << code << " differs";
            }
        }
    }
    // Without this count the test would also pass if the reference had few blocks or none.
    EXPECT_EQ(compared, 6879u);
    EXPECT_EQ(differing, 0u);
}

TEST(FontImportRealFiles, AShinonomePcfSpreadBackwardsBehindPaddingImportsAsTheOriginal) {
    const QString pcf = QString::fromLatin1(kPcfDir) + QStringLiteral("shnm8x16r.pcf.gz");
    if (!present(pcf.toStdString())) GTEST_SKIP() << pcf.toStdString() << " is not here (xfonts-shinonome); skipped";
    QFile file(pcf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    app::ImportOptions options;
    options.kind = ImportKind::ank;
    const auto expected = app::importFont(original, options);
    ASSERT_TRUE(expected.ok());
    // FreeType's gzip stream inflated from the start at every glyph of such a file.
    const QByteArray spread = spreadPcf(gunzipped(original), 4 * 1024 * 1024);
    // An empty result would mean that the font could not be rearranged, and the import below would
    // then test something else.
    ASSERT_FALSE(spread.isEmpty());
    const auto r = app::importFont(gzipped(spread), options);
    ASSERT_TRUE(r.ok()) << static_cast<int>(r.error);
    EXPECT_EQ(r.font, expected.font);
    // Padding as large as the whole bound, with the font's own data on top, has to exceed it,
    // however well the padding compresses.
    EXPECT_EQ(app::importFont(gzipped(spreadPcf(gunzipped(original), app::kMaxInflatedFontSize)), options).error,
              ImportError::inflatesTooLarge);
}

TEST(FontImportRealFiles, AnItalicShinonomeCutsItsControlCodeGlyphsTooAndCountsThemApart) {
    // The fuzz body once took its 161 cut glyphs for more than its 158 characters.
    const std::string pcf = std::string(kPcfDir) + "shnm8x16rbi.pcf.gz";
    if (!present(pcf)) GTEST_SKIP() << pcf << " is not here (xfonts-shinonome); skipped";
    app::ImportOptions options;
    options.kind = ImportKind::ank;
    const auto r = app::importFontFile(QString::fromStdString(pcf), options);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.wanted, 95 + 63);
    EXPECT_EQ(r.missing, 0);
    // Filled counts every glyph taken over, wanted only the 95 + 63 characters, so control codes
    // raise the first and not the second.
    EXPECT_GT(r.filled, r.wanted) << "it draws control codes as well";
    ASSERT_FALSE(r.clipped.empty());
    // The list ascends, so its front is the lowest code that was cut. It must not be empty when
    // this is read, hence the assertion before it.
    EXPECT_LT(r.clipped.front(), 0x20) << "a control code's glyph is cut as well";
    // The bound is the number of filled glyphs. Against the 158 wanted characters it would fail,
    // with 161 glyphs cut.
    EXPECT_LE(static_cast<int>(r.clipped.size()), r.filled);
    EXPECT_TRUE(std::is_sorted(r.clipped.begin(), r.clipped.end()));
}

TEST(FontImportRealFiles, OtherDebianFontsImportAsTheirFamiliesPromise) {
    struct Case {
        std::string file;
        ImportKind kind;
        int size;
        int width, height;
        bool fromStrike;
        // An upper bound and not an exact count, so another edition of a font with a few more or
        // fewer characters still passes. Zero demands that every wanted character is there.
        int mostMissing;
    } cases[] = {
        // JIS X 0208 has no NEC or IBM extensions: some 800 characters of the code page are missing.
        {std::string(kPcfDir) + "mplus_j10r.pcf.gz", ImportKind::kanji, 0, 10, 11, true, 1000},
        {std::string(kPcfDir) + "mplus_f10r.pcf.gz", ImportKind::ank, 0, 6, 13, true, 63},  // ISO 8859-1: no katakana
        {std::string(kPcfDir) + "mplus_j10r-jisx0201.pcf.gz", ImportKind::ank, 0, 5, 11, true, 0},
        {std::string(kPcfDir) + "shnm7x14r.pcf.gz", ImportKind::ank, 0, 7, 14, true, 0},
        {kMisakiTtf, ImportKind::kanji, 8, 8, 8, true, 1000},  // its bitmap strike
        {kMisakiTtf, ImportKind::ank, 8, 4, 8, true, 0},
        {kMisakiTtf, ImportKind::kanji, 16, 16, 16, false, 1000},  // its outlines
    };
    int ran = 0;
    for (const auto& c : cases) {
        // A font that is not installed drops only its own rows. The test counts as skipped when
        // not one row could run.
        if (!present(c.file)) continue;
        ++ran;
        app::ImportOptions options;
        options.kind = c.kind;
        options.size = c.size;
        const auto r = app::importFontFile(QString::fromStdString(c.file), options);
        ASSERT_TRUE(r.ok()) << c.file;
        EXPECT_EQ(r.width, c.width) << c.file;
        EXPECT_EQ(r.height, c.height) << c.file;
        EXPECT_EQ(r.fromStrike, c.fromStrike) << c.file;
        EXPECT_LE(r.missing, c.mostMissing) << c.file;
    }
    if (ran == 0) GTEST_SKIP() << "none of xfonts-mplus, xfonts-shinonome, fonts-misaki is installed; skipped";
}

// The font holds a strike of 8 dots and outlines. At 8 the strike is used and at 16 the outlines,
// which makes the one a check of the other.
TEST(FontImportRealFiles, AMisakiOutlineDrawnAtTwiceItsStrikeIsTheStrikeDoubled) {
    if (!present(kMisakiTtf)) GTEST_SKIP() << kMisakiTtf << " is not here (Debian package fonts-misaki); skipped";
    app::ImportOptions options;
    options.kind = ImportKind::kanji;
    const QString path = QString::fromLatin1(kMisakiTtf);
    // With outlines any size could be meant, so leaving it out is refused, and the answer still
    // lists the strike there is.
    const auto noSize = app::importFontFile(path, options);
    EXPECT_EQ(noSize.error, ImportError::sizeNeeded);
    EXPECT_EQ(noSize.strikes, std::vector<int>{8});
    options.size = 8;
    const auto strike = fontOf(app::importFontFile(path, options));
    options.size = 16;
    const auto outline = fontOf(app::importFontFile(path, options));
    // Its outlines are squares on the 8-dot grid.
    for (const std::uint16_t code :
         {std::uint16_t{0x889F}, std::uint16_t{0x82A0}, std::uint16_t{0x8341}, std::uint16_t{0x8250}}) {
        // Halving with integers maps each block of 2 x 2 large dots to one small dot: column 5,
        // row 9 of the large glyph is compared with column 2, row 4 of the small one.
        const auto small = rowsOf(strike, code);
        const auto large = rowsOf(outline, code);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(large[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                          small[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 2)])
                    << std::hex << code << " at " << std::dec << x << "," << y;
    }
}

// The cell firmware asks for: glyphs stand on the baseline given, the cell
// is the size given, and what does not fit is cut and counted.
TEST(FontImport, ABaselineAndACellOfTheUsersPlaceGlyphsOnTheBaseline) {
    BdfFont bdf;                                             // 8 px: 6 rows above the baseline, 2 below
    bdf.glyphs = {{'A', 4, 0, 0, {"#..#", "####", "#..#"}},  // stands on the baseline
                  {'g', 4, 0, -2, {"###.", "#.#.", "###.", "..#.", "###."}},  // two rows below it
                  {'W', 6, 0, 0, {"#....#", "#.##.#"}}};                      // wider than 4
    struct Case {
        const char* what;
        // A baseline of -1 and sides of 0 leave the source's own values in force. Here these are a
        // baseline of 6, a height of 8 and a width of 6, the advance of W.
        int baseline, width, height;
        std::vector<std::string> a, g;
        // On a baseline of 7 the five rows of g start at 7 + 2 - 5 = 4 and would reach row 8, one
        // past the last of 8 rows. On a baseline of 4 they start at row 1 and reach row 5, one
        // past a cell of 5. W is cut only in that cell, which is 4 wide.
        std::vector<std::uint16_t> clipped;
    } cases[] = {
        {"the source's own cell",
         -1,
         0,
         0,
         {"......", "......", "......", "#..#..", "####..", "#..#..", "......", "......"},
         {"......", "......", "......", "###...", "#.#...", "###...", "..#...", "###..."},
         {}},
        {"a baseline lower in the cell pads above and cuts below",
         7,
         0,
         0,
         {"......", "......", "......", "......", "#..#..", "####..", "#..#..", "......"},
         {"......", "......", "......", "......", "###...", "#.#...", "###...", "..#..."},
         {'g'}},
        {"a cell of 4 x 5 on a baseline of 4",
         4,
         4,
         5,
         {".....", "#..#", "####", "#..#", "...."},
         {"....", "###.", "#.#.", "###.", "..#."},
         {'W', 'g'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::ImportOptions options;
        options.kind = app::ImportKind::ank;
        options.baseline = c.baseline;
        options.cellWidth = c.width;
        options.cellHeight = c.height;
        const auto result = app::importFont(bytesOf(bdfText(bdf)), options, QStringLiteral("fallback"));
        ASSERT_TRUE(result.ok());
        const auto font = fontOf(result);
        if (c.width > 0) {
            EXPECT_EQ(font.info().xsize, c.width);
            EXPECT_EQ(font.info().ysize, c.height);
        }
        // The result tells the baseline that was used, so where none was given it has to name the
        // source's ascent of 6 and not the -1.
        EXPECT_EQ(result.baseline, c.baseline >= 0 ? c.baseline : 6);
        auto a = c.a;
        if (c.width > 0) a[0] = "....";
        EXPECT_EQ(rowsOf(font, 'A'), a);
        EXPECT_EQ(rowsOf(font, 'g'), c.g);
        // The import lists cut codes in ascending order. Sorting a copy lets the table name them
        // in any order.
        auto clipped = c.clipped;
        std::sort(clipped.begin(), clipped.end());
        EXPECT_EQ(result.clipped, clipped);
    }
}

}  // namespace
}  // namespace dotscope::test
