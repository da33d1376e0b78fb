// The computer's Japanese bitmap fonts as sources: what a font's face says it
// covers decides the kind it is offered as, and only fonts with a bitmap
// strike are offered.

#include "app/import/system_fonts.h"
#include "support/bdf_font.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <QFile>

namespace dotscope {
namespace {

// Writes small BDF fonts, one case at a time, and checks what app::describeSourceFont makes of
// each: whether it is offered at all, as Kanji, as ANK or as both, and with which sizes. The
// caller sets only the file of an app::SystemFont, and the call fills in the rest and returns
// whether the font is usable. The second test runs the search over the installed fonts,
// app::japaneseBitmapFonts, and looks for two known files in its result.
TEST(SystemFonts, AFontIsOfferedAsTheKindItsCharsetOrUnicodeMapCovers) {
    const test::BdfGlyph a{'A', 8, 0, 0, {"########"}};
    // The Unicode cases show that A alone is not enough: without ｱ (U+FF71) a font is not an ANK
    // source, and 亜 (U+4E9C) makes it a Kanji one. The Latin-1 case has the same codes, 0x41 and
    // 0xB1, as the JIS X 0201 case, but there 0xB1 is a plus-minus sign, so the registry has to
    // decide.
    struct Case {
        const char* what;
        std::string registry;
        std::vector<test::BdfGlyph> glyphs;
        bool offered, kanji, ank;
    } cases[] = {
        {"a JIS X 0208 font", "JISX0208.1983", {{0x3021, 8, 0, 0, {"#"}}}, true, true, false},
        {"a JIS X 0201 font", "JISX0201.1976", {a, {0xB1, 8, 0, 0, {"#"}}}, true, false, true},
        {"a Unicode font with 亜", "ISO10646", {a, {0x4E9C, 8, 0, 0, {"#"}}}, true, true, false},
        {"a Unicode font with ｱ and A", "ISO10646", {a, {0xFF71, 8, 0, 0, {"#"}}}, true, false, true},
        {"a Unicode font with both",
         "ISO10646",
         {a, {0x4E9C, 8, 0, 0, {"#"}}, {0xFF71, 8, 0, 0, {"#"}}},
         true,
         true,
         true},
        {"a Latin font", "ISO10646", {a}, false, false, false},
        {"a Latin-1 font", "ISO8859", {a, {0xB1, 8, 0, 0, {"#"}}}, false, false, false},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        test::BdfFont bdf;
        bdf.family = "Tiny Gothic";
        bdf.registry = c.registry;
        bdf.pixelSize = 12;
        bdf.glyphs = c.glyphs;
        const auto path = dir / "font.bdf";
        test::writeFile(path, test::bdfText(bdf));
        app::SystemFont font;
        font.file = QString::fromStdString(path.string());
        EXPECT_EQ(app::describeSourceFont(font), c.offered) << c.what;
        // The fields of a font that is not offered are left unchecked.
        if (!c.offered) continue;
        EXPECT_EQ(font.kanji, c.kanji) << c.what;
        EXPECT_EQ(font.ank, c.ank) << c.what;
        EXPECT_EQ(font.pixelSizes, std::vector<int>{12}) << c.what;
        EXPECT_EQ(font.family, QStringLiteral("Tiny Gothic")) << c.what;
    }
    // A file that cannot be opened gives false, like a font of no use.
    app::SystemFont missing;
    missing.file = QString::fromStdString((dir / "none.bdf").string());
    EXPECT_FALSE(app::describeSourceFont(missing));
}

// On a computer with Debian's Shinonome fonts, the ones fontconfig cannot
// index (JIS X 0208 and JIS X 0201 PCF fonts) are offered too.
TEST(SystemFonts, TheShinonomeKanjiAndAnkFontsAreFound) {
    const QString kanji = QStringLiteral("/usr/share/fonts/X11/misc/shnmk14.pcf.gz");
    const QString ank = QStringLiteral("/usr/share/fonts/X11/misc/shnm7x14r.pcf.gz");
    if (!QFile::exists(kanji) || !QFile::exists(ank))
        GTEST_SKIP() << kanji.toStdString() << " and " << ank.toStdString()
                     << " are not here (Debian package xfonts-shinonome); skipped";
    bool kanjiFound = false;
    bool ankFound = false;
    for (const app::SystemFont& font : app::japaneseBitmapFonts()) {
        // Beyond being listed, the font must have the right kind and 14 as its only size; a listed
        // font with other values leaves the flag false.
        if (font.file == kanji) kanjiFound = font.kanji && font.pixelSizes == std::vector<int>{14};
        if (font.file == ank) ankFound = font.ank && !font.kanji && font.pixelSizes == std::vector<int>{14};
    }
    EXPECT_TRUE(kanjiFound);
    EXPECT_TRUE(ankFound);
}

}  // namespace
}  // namespace dotscope
