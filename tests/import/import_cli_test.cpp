// dotscope-render import, subset and c-source: exit codes, messages, and
// nothing written when a command fails.

#include "cli/render_cli.h"

#include "app/import/font_subset.h"
#include "import_test_util.h"
#include "support/cli_run.h"
#include "support/crafted_fonts.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace dotscope::test {
namespace {

// A file that cannot be read fails the test (through fileBytes).
Bytes readBytes(const std::filesystem::path& p) {
    const QByteArray b = fileBytes(qpath(p));
    return Bytes(b.begin(), b.end());
}

// Fills a folder with small inputs before each test, and GoogleTest makes a new fixture object for
// each, so a test may write or link files there without disturbing the next. The inputs come in
// usable ones (tiny.bdf, k.fnt, a.fnt, text.txt) and ones that each fail for a different reason
// (symbols.bdf, plain.txt, bomb.bdf, jis.bdf, cut.bdf.gz). Changing a glyph or a block here
// changes the counts and messages that the tests expect.
class ImportCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The three glyphs are 亜, あ and A: two for a Kanji import and one for an ANK import, so
        // the same file serves both kinds.
        BdfFont unicode;
        unicode.family = "Tiny Sans";
        unicode.glyphs = {
            {0x4E9C, 8, 0, -2, {"########", "#......#"}}, {0x3042, 8, 1, 0, {"####"}}, {0x41, 4, 0, 0, {"###", "#.#"}}};
        writeFile(dir / "tiny.bdf", bdfText(unicode));
        BdfFont symbols = unicode;
        // A snowman is the only glyph. The font itself can be read, but neither kind of import
        // finds a character it wants, which gives "no glyph for any code" instead of a reading
        // error.
        symbols.glyphs = {{0x2603, 8, 0, 0, {"#"}}};
        writeFile(dir / "symbols.bdf", bdfText(symbols));
        // The blocks leave out 0x8740, the ① of text.txt, so a subset of this font has a code to
        // report as left out.
        writeFile(dir / "k.fnt", kanjiFont(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x9FFC}}));
        writeFile(dir / "a.fnt", ankFont(8, 16));
        // The text mixes two-byte characters, a tab and a CR LF line end. Its ANK codes come to
        // two, the space that the tab draws and A, so the line end must not be counted as
        // characters.
        writeFile(dir / "text.txt", std::string("亜あ\tA\r\n①"));
        writeFile(dir / "plain.txt", std::string("this is not a font at all"));
        // The length is passed along with the pointer because compressed data may hold zero bytes,
        // at which a plain C string would end.
        const auto write = [this](const char* name, const QByteArray& bytes) {
            writeFile(dir / name, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        };
        // Both sides of the 2040 x 256 box are over the 255 dots that one size byte of a FONTX2
        // header can hold, the height by just one.
        write("bomb.bdf", boxBombBdf(3, 2040, 256));
        BdfFont jis = unicode;
        jis.registry = "JISX0208.1983";
        jis.encoding = "0";
        // 0x3021 is a JIS X 0208 code, the one of 亜, and not a Unicode value. The font can
        // therefore serve as a Kanji source, while an ANK import has to refuse it.
        jis.glyphs = {{0x3021, 8, 0, 0, {"#"}}};
        writeFile(dir / "jis.bdf", bdfText(jis));
        const QByteArray compressed = gzipped(bytesOf(bdfText(unicode)));
        // A gzip file ends in an 8-byte trailer, so dropping 12 bytes also cuts 4 bytes off the
        // compressed data itself.
        write("cut.bdf.gz", compressed.left(compressed.size() - 12));
    }
    // An empty name gives the folder itself, which one test uses as an output that cannot be
    // written.
    QString p(const char* name) const { return QString::fromStdString((dir / name).string()); }
    bool exists(const char* name) const { return std::filesystem::exists(dir / name); }
    TempDir dir;
};

TEST_F(ImportCli, BadArgumentsExitOneNamingTheArgumentAndWriteNothing) {
    // The cases share one output name. Since none may write it, a case that did would also make
    // the later ones fail at the same check, so look at the first failure.
    const QString out = p("out");
    // Each case leaves out or spoils one argument, and named is the piece of text the error output
    // must contain. The sizes show two stages: "x" and 256 are refused as values of --size, while
    // 9 is a possible size that tiny.bdf lacks, so the message lists the 8 it has. NINELONGX has
    // nine characters where a FONTX2 name holds eight, and "1st" and "static" cannot name a C
    // array, one for its leading digit and the other as a keyword.
    struct Case {
        QStringList args;
        const char* named;
    } cases[] = {
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--kanji")}, "-o"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("-o"), out}, "--kanji or --ank"},
        {{QStringLiteral("import"), QStringLiteral("--ank"), QStringLiteral("-o"), out}, "FONTFILE"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("--size"),
          QStringLiteral("x"), QStringLiteral("-o"), out},
         "--size"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("--size"),
          QStringLiteral("256"), QStringLiteral("-o"), out},
         "--size"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("--size"),
          QStringLiteral("9"), QStringLiteral("-o"), out},
         "sizes: 8"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("--face"),
          QStringLiteral("2"), QStringLiteral("-o"), out},
         "--face"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("--name"),
          QStringLiteral("NINELONGX"), QStringLiteral("-o"), out},
         "--name"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("--bold"),
          QStringLiteral("-o"), out},
         "--bold"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("-o")}, "-o"},
        {{QStringLiteral("subset"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("-o"), out}, "--text"},
        {{QStringLiteral("subset"), QStringLiteral("--text"), p("text.txt")}, "--kanji FILE or --ank FILE"},
        {{QStringLiteral("subset"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--text"), p("text.txt")},
         "-o"},
        {{QStringLiteral("subset"), QStringLiteral("--ank"), p("a.fnt"), QStringLiteral("--text"), p("text.txt"),
          QStringLiteral("-o"), out},
         "--kanji FILE for -o"},
        {{QStringLiteral("subset"), QStringLiteral("--ank"), p("a.fnt"), QStringLiteral("--text"), p("text.txt")},
         "--ank-out"},
        {{QStringLiteral("subset"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--text"), p("text.txt"),
          QStringLiteral("-o"), out, QStringLiteral("--fast")},
         "--fast"},
        {{QStringLiteral("subset"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--ank"), p("a.fnt"),
          QStringLiteral("--text"), p("text.txt"), QStringLiteral("-o"), out, QStringLiteral("--ank-out"), out},
         "the same file"},
        {{QStringLiteral("c-source"), p("k.fnt")}, "-o"},
        {{QStringLiteral("c-source"), QStringLiteral("-o"), out}, "FONT"},
        {{QStringLiteral("c-source"), p("k.fnt"), QStringLiteral("--name"), QStringLiteral("1st"), QStringLiteral("-o"),
          out},
         "--name"},
        {{QStringLiteral("c-source"), p("k.fnt"), QStringLiteral("--name"), QStringLiteral("static"),
          QStringLiteral("-o"), out},
         "--name"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        // The exit code separates a command given wrongly from a file that cannot be used, which
        // the next test expects as kExitBadInput; a script can tell the two apart without reading
        // the message.
        EXPECT_EQ(r.code, cli::kExitBadArgument) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_FALSE(exists("out")) << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(ImportCli, UnusableInputExitsTwoNamingTheFileAndWritesNothing) {
    const QString out = p("out");
    // Here the arguments are complete and the files are at fault. Some are not fonts at all, and
    // some are good fonts of the wrong kind: a FONTX2 file is refused by import, which wants a
    // source format, and a.fnt and k.fnt are refused when each is given in the other's place. The
    // case with p("") names a folder as its output, so a failure to write counts as bad input too.
    struct Case {
        QStringList args;
        const char* named;
    } cases[] = {
        {{QStringLiteral("import"), p("plain.txt"), QStringLiteral("--kanji"), QStringLiteral("-o"), out},
         "not a font file that can be read"},
        {{QStringLiteral("import"), p("k.fnt"), QStringLiteral("--kanji"), QStringLiteral("-o"), out},
         "not a font file that can be read"},
        // A missing font and a missing text are told in the same words.
        {{QStringLiteral("import"), p("none.pcf"), QStringLiteral("--kanji"), QStringLiteral("-o"), out},
         "none.pcf\": No such file or directory"},
        {{QStringLiteral("import"), p("symbols.bdf"), QStringLiteral("--kanji"), QStringLiteral("-o"), out},
         "no glyph for any code"},
        {{QStringLiteral("import"), p("symbols.bdf"), QStringLiteral("--ank"), QStringLiteral("-o"), out},
         "no glyph for any code"},
        {{QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("-o"), p("")},
         "Cannot write"},
        {{QStringLiteral("import"), p("bomb.bdf"), QStringLiteral("--kanji"), QStringLiteral("-o"), out},
         "a glyph box 2040 x 256 dots, more than the 255 dots of a FONTX2 cell"},
        {{QStringLiteral("import"), p("jis.bdf"), QStringLiteral("--ank"), QStringLiteral("-o"), out},
         "no Unicode or JIS X 0201 character map; it holds Kanji (JIS X 0208): import it with --kanji"},
        {{QStringLiteral("import"), p("cut.bdf.gz"), QStringLiteral("--ank"), QStringLiteral("-o"), out},
         "its compressed stream is damaged"},
        {{QStringLiteral("subset"), QStringLiteral("--kanji"), p("plain.txt"), QStringLiteral("--text"), p("text.txt"),
          QStringLiteral("-o"), out},
         "not a FONTX2 font"},
        {{QStringLiteral("subset"), QStringLiteral("--kanji"), p("a.fnt"), QStringLiteral("--text"), p("text.txt"),
          QStringLiteral("-o"), out},
         "not a Kanji font"},
        {{QStringLiteral("subset"), QStringLiteral("--ank"), p("k.fnt"), QStringLiteral("--text"), p("text.txt"),
          QStringLiteral("--ank-out"), out},
         "not an ANK font"},
        {{QStringLiteral("subset"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--text"), p("none.txt"),
          QStringLiteral("-o"), out},
         "none.txt\": No such file or directory"},
        {{QStringLiteral("c-source"), p("plain.txt"), QStringLiteral("-o"), out}, "not a FONTX2 font"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.code, cli::kExitBadInput) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_FALSE(exists("out")) << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

// An output is the file a name leads to: a link to the other output or to a
// source is the same file, and nothing is written.
TEST_F(ImportCli, OutputsAndSourcesAreComparedByTheFileTheyLeadTo) {
    writeFile(dir / "s1.FNT", std::string("the first output, written before"));
    // A relative link target is looked up from the link's own folder, so the bare name leads to
    // the s1.FNT beside it whatever the working directory is.
    std::filesystem::create_symlink("s1.FNT", dir / "link.FNT");
    std::filesystem::create_hard_link(dir / "s1.FNT", dir / "hard.FNT");
    // The target does not exist yet, so there is no file on disk to compare. The two names must
    // still be found equal, as writing through the link would create not-yet.FNT.
    std::filesystem::create_symlink("not-yet.FNT", dir / "dangling.FNT");
    std::filesystem::create_hard_link(dir / "a.fnt", dir / "a-hard.fnt");
    // The folder must exist for sub/../s1.FNT to resolve to s1.FNT through the file system.
    std::filesystem::create_directories(dir / "sub");
    const auto subset = [&](const QString& kanjiOut, const QString& ankOut) {
        return QStringList{QStringLiteral("subset"),
                           QStringLiteral("--kanji"),
                           p("k.fnt"),
                           QStringLiteral("--ank"),
                           p("a.fnt"),
                           QStringLiteral("--text"),
                           p("text.txt"),
                           QStringLiteral("-o"),
                           kanjiOut,
                           QStringLiteral("--ank-out"),
                           ankOut};
    };
    // The first four cases are pairs of outputs that meet in one file: by symbolic link, by hard
    // link, by a detour in the path and by a link to a file not yet made. The others are an output
    // that meets a source, where writing would destroy the user's own font or text. The message
    // must name both options of the clash.
    const struct Case {
        QStringList args;
        const char* named;
    } cases[] = {
        {subset(p("s1.FNT"), p("link.FNT")), "-o and --ank-out"},
        {subset(p("s1.FNT"), p("hard.FNT")), "-o and --ank-out"},
        {subset(p("s1.FNT"), p("sub/../s1.FNT")), "-o and --ank-out"},
        {subset(p("not-yet.FNT"), p("dangling.FNT")), "-o and --ank-out"},
        {subset(p("s1.FNT"), p("a-hard.fnt")), "--ank-out and --ank"},
        {subset(p("text.txt"), p("out")), "-o and --text"},
        {{QStringLiteral("import"), p("a.fnt"), QStringLiteral("--ank"), QStringLiteral("-o"), p("a-hard.fnt")},
         "-o and FONTFILE"},
    };
    // The contents are taken before any command runs. Both files exist beforehand, so checking for
    // existence would not show that one had been overwritten; only the bytes can.
    const Bytes first = readBytes(dir / "s1.FNT");
    const Bytes ank = readBytes(dir / "a.fnt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const auto r = runCli(c.args);
        EXPECT_EQ(r.code, cli::kExitBadArgument);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(dir / "s1.FNT"), first);
        EXPECT_EQ(readBytes(dir / "a.fnt"), ank);
        EXPECT_FALSE(exists("not-yet.FNT"));
        EXPECT_FALSE(exists("out"));
    }
}

TEST_F(ImportCli, ListClippedNamesEveryCutGlyphByCodeAndCharacterOnStandardOutput) {
    // A JIS X 0201 font: its own codes, a control code among them.
    BdfFont font;
    font.registry = "JISX0201.1976";
    font.encoding = "0";
    // Three of the four glyphs reach outside the cell, each another way: 0x01 is six dots wide,
    // 0x42 sits too high and 0xB1 starts left of the origin. 0x41 fits and must not be listed.
    font.glyphs = {
        {0x01, 4, 0, 0, {"######"}}, {0x41, 4, 0, 0, {"#"}}, {0x42, 4, 0, 7, {"#"}}, {0xB1, 4, -1, 0, {"##"}}};
    writeFile(dir / "cut.bdf", bdfText(font));
    const QStringList args{QStringLiteral("import"), p("cut.bdf"), QStringLiteral("--ank"), QStringLiteral("-o"),
                           p("A.FNT")};
    auto r = runCli(args);
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    EXPECT_NE(r.err.find("3 glyphs had dots outside the cell"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "the list only when asked for";
    // The same import again, now with the option. The output file from the first run is already
    // there and may be overwritten.
    r = runCli(args + QStringList{QStringLiteral("--list-clipped")});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    // Codes are two lower-case hex digits in ascending order. The control code 01 has no character
    // after it, as printing it raw would put a control byte on the terminal; b1 is followed by its
    // character in UTF-8.
    EXPECT_EQ(r.out, "01\n42 B\nb1 \xEF\xBD\xB1\n");  // ｱ
    EXPECT_NE(r.err.find("3 glyphs had dots outside the cell"), std::string::npos) << r.err;
}

TEST_F(ImportCli, AFailedSubsetPairWritesNeitherHalf) {
    // The ANK output cannot be written (it names a folder): the Kanji one is not written either.
    std::filesystem::create_directory(dir / "folder.fnt");
    const auto r = runCli({QStringLiteral("subset"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--ank"),
                           p("a.fnt"), QStringLiteral("--text"), p("text.txt"), QStringLiteral("-o"), p("ks.fnt"),
                           QStringLiteral("--ank-out"), p("folder.fnt")});
    EXPECT_EQ(r.code, cli::kExitBadInput);
    // The Kanji half is good and comes first on the command line, so writing each output as soon
    // as it is ready would leave ks.fnt behind. A Kanji subset without its ANK partner would not
    // draw the text.
    EXPECT_FALSE(exists("ks.fnt")) << r.err;
}

TEST_F(ImportCli, FromABitmapFontToASubsetInC) {
    auto r = runCli(
        {QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--kanji"), QStringLiteral("-o"), p("K.FNT")});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    // Neither --size nor --name is given: the size comes from the font's only strike, and the name
    // from the family "Tiny Sans" with its space removed.
    EXPECT_NE(r.err.find("8 x 8 Kanji font \"TinySans\" from the 8-pixel strike"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("characters are not in the source and stay blank"), std::string::npos) << r.err;
    const fontx::FontxFile imported(readBytes(dir / "K.FNT"));
    // The source has just two glyphs for this kind, yet the imported font has its full set of
    // blocks, with blank glyphs where the source has nothing. That is why ① counts as kept in the
    // subset further down.
    EXPECT_EQ(imported.blocks().size(), 120u);

    r = runCli({QStringLiteral("import"), p("tiny.bdf"), QStringLiteral("--ank"), QStringLiteral("--name"),
                QStringLiteral("TINY"), QStringLiteral("-o"), p("A.FNT")});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    // The header's name field is eight bytes wide, so TINY comes back padded with four spaces.
    EXPECT_EQ(fontx::FontxFile(readBytes(dir / "A.FNT")).info().name, "TINY    ");

    r = runCli({QStringLiteral("subset"), QStringLiteral("--kanji"), p("K.FNT"), QStringLiteral("--ank"), p("A.FNT"),
                QStringLiteral("--text"), p("text.txt"), QStringLiteral("-o"), p("KS.FNT"), QStringLiteral("--ank-out"),
                p("AS.FNT")});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    // 亜, あ and ① are all in the imported font's blocks (① blank, as the source lacks it).
    const auto subset = readBytes(dir / "KS.FNT");
    // The expected message is built from the sizes of the files on disk, so it checks that the
    // printed figures match what was written. The ① is among the 3 codes.
    EXPECT_NE(r.err.find(QString(p("KS.FNT") + QStringLiteral(": 3 codes, %1 bytes (was %2)")
                                                   .arg(app::withThousands(subset.size()),
                                                        app::withThousands(readBytes(dir / "K.FNT").size())))
                             .toStdString()),
              std::string::npos)
        << r.err;
    // The two codes are the space and A. An 8 x 8 ANK font has 17 + 256 * 8 = 2,065 bytes, and the
    // subset keeps all the slots, so both figures are equal.
    EXPECT_NE(r.err.find("AS.FNT: 2 codes, 2,065 bytes (was 2,065)"), std::string::npos) << r.err;
    // あ (0x82A0), ① (0x8740) and 亜 (0x889F) are not neighbours, so each gets a block of its own.
    EXPECT_EQ(fontx::FontxFile(subset).blocks().size(), 3u);

    // The same text with k.fnt, which has no block for 0x8740. A missing character is reported but
    // does not fail the command.
    r = runCli({QStringLiteral("subset"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--text"),
                p("text.txt"), QStringLiteral("-o"), p("ks.fnt")});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    EXPECT_NE(r.err.find("left out (drawn blank): 8740 \xE2\x91\xA0"), std::string::npos) << r.err;

    r = runCli({QStringLiteral("c-source"), p("KS.FNT"), QStringLiteral("-o"), p("ks.h")});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    QFile header(p("ks.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QByteArray text = header.readAll();
    // Without --name the array is called after the font file, KS.FNT giving KS, and its declared
    // length must be the file's size in bytes.
    EXPECT_TRUE(text.contains(
        QByteArray("static const uint8_t KS[" + QByteArray::number(static_cast<qulonglong>(subset.size())) + "]")));
    EXPECT_TRUE(text.contains("#define KS_SIZE "));
}

TEST_F(ImportCli, TheHelpListsTheCommands) {
    // Asking for help is a success, and its text goes to standard output, where the errors of the
    // other tests do not.
    const auto r = runCli({QStringLiteral("--help")});
    EXPECT_EQ(r.code, cli::kExitOk);
    for (const char* command : {"dotscope-render import FONTFILE --kanji|--ank", "dotscope-render subset",
                                "dotscope-render c-source FONT [--name IDENT]"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

TEST_F(ImportCli, AnOutlineFontWithoutASizeExitsOneNamingTheOption) {
    // The test needs an installed outline font that also carries a bitmap strike, and skips where
    // there is none.
    const char* misaki = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";
    if (!std::filesystem::exists(misaki))
        GTEST_SKIP() << misaki << " is not here (Debian package fonts-misaki); skipped";
    const auto r = runCli({QStringLiteral("import"), QString::fromLatin1(misaki), QStringLiteral("--kanji"),
                           QStringLiteral("-o"), p("out")});
    // The file is readable and only the size is undecided, so this is a bad argument and not bad
    // input; the message offers the strike size as a choice.
    EXPECT_EQ(r.code, cli::kExitBadArgument);
    EXPECT_NE(r.err.find("give --size PX (its bitmap strikes: 8)"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("out"));
}

}  // namespace
}  // namespace dotscope::test
