// Fonts arriving and selected, decided without a window: which dropped files
// are fonts and which a text, how a batch splits by kind, what selecting an
// entry shows.

#include "app/dropped_files.h"
#include "app/font_selection.h"
#include "lcd/glyph_table.h"
#include "support/bitmaps.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace dotscope {
namespace {

using test::qpath;
using test::utf8;

// Dropped, a text opens only alone; named on the command line, the last name
// opens when it is a text ("dotscope FONT… TEXT").
TEST(DroppedFiles, FontsByExtensionAndATextAloneOrLast) {
    struct Case {
        QStringList names;
        QStringList fonts;
        QString dropped;   // the text opened when they are dropped
        QString argument;  // and when they are named as arguments
    } cases[] = {
        {{utf8("/t/notes.TXT")}, {}, utf8("/t/notes.TXT"), utf8("/t/notes.TXT")},
        {{utf8("/t/notes.txt"), utf8("/f/a.fnt")}, {utf8("/f/a.fnt")}, QString(), QString()},
        {{utf8("/f/a.fnt"), utf8("/t/notes.txt")}, {utf8("/f/a.fnt")}, QString(), utf8("/t/notes.txt")},
        {{utf8("/t/a.txt"), utf8("/t/b.txt")}, {}, QString(), utf8("/t/b.txt")},
        {{utf8("/f/g.TLF"), utf8("/p/pic.png"), utf8("/f/h.Fnt")},
         {utf8("/f/g.TLF"), utf8("/f/h.Fnt")},
         QString(),
         QString()},
        {{utf8("/p/pic.png")}, {}, QString(), QString()},
        {{utf8("/f.fnt/readme")}, {}, QString(), QString()},  // a dot in a folder is no extension
        {{}, {}, QString(), QString()},
    };
    for (const auto& c : cases) {
        const std::string names = c.names.join(QLatin1Char(' ')).toStdString();
        const auto dropped = app::classifyDropped(c.names);
        EXPECT_EQ(dropped.fonts, c.fonts) << names;
        EXPECT_EQ(dropped.text, c.dropped) << names;
        const auto named = app::classifyArguments(c.names);
        EXPECT_EQ(named.fonts, c.fonts) << names;
        EXPECT_EQ(named.text, c.argument) << names;
    }
}

class FontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(dir / "k.fnt", test::kanjiFont(16, 16, {{0x8140, 0x9FFC}}));
        test::writeFile(dir / "a.fnt", test::ankFont(8, 16));
        test::writeFile(dir / "text.fnt", std::string("just some text"));
        auto odd = test::ankFont(8, 16);
        odd[16] = 2;  // a code type the format leaves undefined
        test::writeFile(dir / "odd.fnt", odd);
    }
    QString p(const char* name) const { return qpath(dir / name); }
    test::TempDir dir;
    fontx::FontCache cache;
};

TEST_F(FontFiles, ABatchSplitsByTheHeadersCodeTypeOrIsRefusedWhole) {
    auto batch = app::splitFontBatch({p("k.fnt"), p("a.fnt"), p("k.fnt")});
    EXPECT_EQ(batch.kanji, (QStringList{p("k.fnt"), p("k.fnt")}));
    EXPECT_EQ(batch.ank, QStringList{p("a.fnt")});
    EXPECT_FALSE(batch.refusal);
    struct Case {
        const char* stopper;
        app::FileFault fault;
        int codeType;
    } cases[] = {
        {"text.fnt", app::FileFault::notFontx, 0},
        {"odd.fnt", app::FileFault::codeType, 2},
        {"gone.fnt", app::FileFault::notFound, 0},
    };
    for (const auto& c : cases) {
        batch = app::splitFontBatch({p("k.fnt"), p(c.stopper), p("a.fnt")});
        EXPECT_TRUE(batch.kanji.isEmpty()) << c.stopper;
        EXPECT_TRUE(batch.ank.isEmpty()) << c.stopper;
        ASSERT_TRUE(batch.refusal) << c.stopper;
        EXPECT_EQ(batch.refusal->path, p(c.stopper));
        EXPECT_EQ(batch.refusal->fault, c.fault) << c.stopper;
        EXPECT_EQ(batch.refusal->codeType, c.codeType) << c.stopper;
    }
}

TEST_F(FontFiles, ASelectionShowsTheFontItsHeaderNames) {
    // The header decides, whatever list the entry is in.
    const auto kanji = app::selectFont(p("k.fnt"), cache);
    ASSERT_EQ(kanji.kind, fontx::CodeType::kanji);
    EXPECT_TRUE(kanji.exists);
    EXPECT_FALSE(kanji.error);
    const fontx::FontxFile font(test::kanjiFont(16, 16, {{0x8140, 0x9FFC}}));
    ASSERT_TRUE(kanji.font);
    EXPECT_TRUE(std::ranges::equal(kanji.font->bytes(), font.bytes()));
    EXPECT_EQ(kanji.attributes, app::attributeLinesOf(font));
    EXPECT_EQ(kanji.attributes.value(6), utf8("tnum      :[1]"));

    const auto ank = app::selectFont(p("a.fnt"), cache);
    EXPECT_EQ(ank.kind, fontx::CodeType::ank);
    ASSERT_TRUE(ank.font);
    EXPECT_EQ(ank.font->info().xsize, 8);
    EXPECT_EQ(ank.attributes.size(), 6);
}

TEST_F(FontFiles, ASelectionOfAFileThatIsGoneOrBrokenStopsWhereItMust) {
    // Gone: no header, so code type 0, an ANK font that is not there.
    const auto gone = app::selectFont(p("gone.fnt"), cache);
    EXPECT_EQ(gone.kind, fontx::CodeType::ank);
    EXPECT_FALSE(gone.exists);
    EXPECT_FALSE(gone.font);
    // A folder has no header either and is no file.
    std::filesystem::create_directory(dir / "folder.fnt");
    EXPECT_EQ(app::selectFont(p("folder.fnt"), cache).kind, fontx::CodeType::ank);
    EXPECT_FALSE(app::selectFont(p("folder.fnt"), cache).exists);
    // A code type of neither kind: nothing at all.
    const auto odd = app::selectFont(p("odd.fnt"), cache);
    EXPECT_FALSE(odd.kind);
    EXPECT_TRUE(odd.attributes.isEmpty());
    // There but not readable as a font: its header reads, the font does not.
    std::filesystem::resize_file(dir / "a.fnt", fontx::kMaxFontFileSize + 1);
    const auto big = app::selectFont(p("a.fnt"), cache);
    EXPECT_EQ(big.kind, fontx::CodeType::ank);
    ASSERT_TRUE(big.error);
    EXPECT_EQ(big.error->action, app::FileAction::openFont);
    EXPECT_EQ(big.error->fault, app::FileFault::tooLarge);
    EXPECT_EQ(big.error->path, p("a.fnt"));
    EXPECT_FALSE(big.font);
}

}  // namespace
}  // namespace dotscope
