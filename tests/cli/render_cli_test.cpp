/*
 * Drives the dotscope-render commands end to end and checks exit codes, messages and the files
 * they write. Tests call runCli and read the result back; some start the built programs instead,
 * where standard input, the environment or raw argument bytes matter. Expected pictures and
 * buffers are built beside the command from a ViewState with the same settings, through
 * app::renderLcd and the lcd functions, so command and library must agree pixel for pixel or byte
 * for byte. Failing runs must leave no output behind, which is why several tests end by looking
 * for a file that should not exist.
 */
#include "cli/render_cli.h"

#include "cli/cli_commands.h"

#include "app/default_text.h"
#include "app/lcd_refresh.h"
#include "fontx/fontx_io.h"
#include "lcd/framebuffer.h"
#include "lcd/glyph_table.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_rules.h"
#include "support/bitmaps.h"
#include "support/cli_run.h"
#include "support/qt_image.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <memory>

#ifndef _WIN32
#include <sys/resource.h>

#include <fcntl.h>
#endif

namespace dotscope {
namespace {

using test::qpath;
using test::runCli;

// GoogleTest makes a new fixture object for each test, so each gets its own folder with the four
// files SetUp writes. A test may overwrite or add files there without disturbing the others. p
// turns a name into the full path that goes on the command line.
class RenderCli : public ::testing::Test {
protected:
    void SetUp() override {
        // 漢 (8ABF) falls in the third block and 字 (8E9A) in none, which the test of a missing
        // glyph depends on. The block sizes, 63, 125 and 189 codes, also show up in what info
        // prints, so a changed range changes those expectations too.
        test::writeFile(dir / "k.fnt", test::kanjiFont(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}, {0x8A40, 0x8AFC}}));
        test::writeFile(dir / "a.fnt", test::ankFont(8, 16));
        // Two lines: the first mixes a full-width and a half-width character, the second starts
        // with a tab. No line end follows B, so the expected lines are 漢A and a tab with B,
        // without an empty third.
        test::writeFile(dir / "text.txt", std::string("漢A\r\n\tB"));
        test::writeFile(dir / "plain.fnt", std::string("this is not a font at all"));
    }
    QString p(const char* name) const { return qpath(dir / name); }
    test::TempDir dir;
};

TEST_F(RenderCli, BadArgumentsExitOneNamingTheArgument) {
    // named is the text the message has to hold: the refused value, or the option or operand at
    // fault. Some rows fix an order of checks. "render --kanji" lacks an output as well, yet the
    // missing value is what gets named. h.hex does not exist, yet from-hex must ask for --ank and
    // exit 1 before the absent file could make it exit 2. The 3000 x 10 view at scale 8 would be
    // 24000 pixels wide, so --scale is refused although 8 is within its range.
    struct Case {
        QStringList args;
        const char* named;
    } cases[] = {
        {{QStringLiteral("paint")}, "paint"},
        {{QStringLiteral("render"), QStringLiteral("--bogus"), QStringLiteral("-o"), p("x.png")}, "--bogus"},
        {{QStringLiteral("render"), QStringLiteral("--gap-x"), QStringLiteral("two"), QStringLiteral("-o"), p("x.png")},
         "two"},
        {{QStringLiteral("render"), QStringLiteral("--frame"), QStringLiteral("100x0"), QStringLiteral("-o"),
          p("x.png")},
         "100x0"},
        {{QStringLiteral("render"), QStringLiteral("--frame"), QStringLiteral("96x64 name"), QStringLiteral("-o"),
          p("x.png")},
         "96x64 name"},
        {{QStringLiteral("render"), QStringLiteral("--scale"), QStringLiteral("9"), QStringLiteral("-o"), p("x.png")},
         "--scale"},
        {{QStringLiteral("render"), QStringLiteral("--crop"), QStringLiteral("frame"), QStringLiteral("-o"),
          p("x.png")},
         "--crop"},
        {{QStringLiteral("render"), QStringLiteral("--view"), QStringLiteral("3000x10"), QStringLiteral("--scale"),
          QStringLiteral("8"), QStringLiteral("-o"), p("x.png")},
         "--scale"},
        {{QStringLiteral("framebuffer"), QStringLiteral("--frame"), QStringLiteral("off"), QStringLiteral("--layout"),
          QStringLiteral("rows"), QStringLiteral("-o"), p("x.png")},
         "--frame"},
        {{QStringLiteral("framebuffer"), QStringLiteral("-o"), p("x.png")}, "--layout"},
        {{QStringLiteral("framebuffer"), QStringLiteral("--layout"), QStringLiteral("rows"),
          QStringLiteral("--c-array"), QStringLiteral("2fb"), QStringLiteral("-o"), p("x.png")},
         "2fb"},
        {{QStringLiteral("render"), QStringLiteral("--zenkaku-color"), QStringLiteral("red"), QStringLiteral("-o"),
          p("x.png")},
         "red"},
        {{QStringLiteral("render"), QStringLiteral("--offset"), QStringLiteral("15"), QStringLiteral("-o"), p("x.png")},
         "--offset"},
        {{QStringLiteral("render"), QStringLiteral("--view"), QStringLiteral("0x10"), QStringLiteral("-o"), p("x.png")},
         "--view"},
        {{QStringLiteral("render"), QStringLiteral("--kanji")}, "--kanji"},
        {{QStringLiteral("render")}, "-o"},
        {{QStringLiteral("table"), p("a.fnt"), QStringLiteral("--start"), QStringLiteral("0x10000"),
          QStringLiteral("-o"), p("x.png")},
         "--start"},
        {{QStringLiteral("from-hex"), p("h.hex"), QStringLiteral("-o"), p("x.fnt")}, "--ank"},
        {{QStringLiteral("info")}, "FONT"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.code, cli::kExitBadArgument) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    EXPECT_FALSE(QFile::exists(p("x.png")));
}

// Each number at its bounds and the colour's six digits go; one past a bound,
// the ends of int and a colour with a sign or "0x" exit 1 naming the option
// and what it takes.
TEST_F(RenderCli, NumbersOutsideTheirRangeAndMalformedColoursExitOne) {
    struct Numeric {
        const char* option;
        long long min;
        long long max;
        bool pair;
    } numerics[] = {
        {"--gap-x", -255, 255, false},
        {"--gap-y", -255, 255, false},
        {"--limit-x", -100000, 100000, false},
        {"--limit-y", -100000, 100000, false},
        {"--tab-count", 0, 1000, false},
        {"--offset", -100000, 100000, true},
        {"--scale", 1, 8, false},
    };
    // --image keeps the picture at 600 x 600 and free of the offset. With the default view, offset
    // plus 600, an offset of 100000 would ask for 100600 dots a side, and the upper bound could
    // not be tried by itself.
    const auto run = [&](const char* option, const QString& value) {
        return runCli({QStringLiteral("render"), QString::fromLatin1(option), value, QStringLiteral("--image"),
                       QStringLiteral("-o"), p("x.png")});
    };
    for (const auto& n : numerics) {
        // The one arg call replaces both %1, so a pair at its upper bound is spelled
        // "100000,100000", and both halves are put to the same bound.
        const auto spell = [&](long long v) { return n.pair ? QStringLiteral("%1,%1").arg(v) : QString::number(v); };
        for (const long long v : {n.min, n.max, n.min + 1, n.max - 1})
            EXPECT_EQ(run(n.option, spell(v)).code, cli::kExitOk) << n.option << " " << v;
        const std::string range = std::to_string(n.min) + " to " + std::to_string(n.max);
        // The ends of int catch a range check that comes after overflowing arithmetic. Twenty
        // nines fit in no 64-bit integer, so the parse itself has to fail. For a pair, "0,100001"
        // has a good first half, which shows that the second is checked too; the other options get
        // 1.5, which is no whole number.
        for (const QString& v : {spell(n.min - 1), spell(n.max + 1), spell(INT32_MIN), spell(INT32_MAX),
                                 QStringLiteral("99999999999999999999"),
                                 n.pair ? QStringLiteral("0,%1").arg(n.max + 1) : QStringLiteral("1.5")}) {
            const auto refused = run(n.option, v);
            EXPECT_EQ(refused.code, cli::kExitBadArgument) << n.option << " " << v.toStdString();
            EXPECT_NE(refused.err.find(n.option), std::string::npos) << refused.err;
            EXPECT_NE(refused.err.find(range), std::string::npos) << refused.err;
        }
    }
    // A panel's sides, 1 to 600 each.
    for (const char* good : {"1x1", "600x600", "1x600"})
        EXPECT_EQ(run("--frame", QString::fromLatin1(good)).code, cli::kExitOk) << good;
    // 4294967297 is 2^32 + 1: cut to 32 bits it would read as 1 and pass for a good width. The
    // last one is past 64 bits as well. 0 and 601 lie just outside the range.
    for (const char* bad : {"0x1", "601x1", "1x601", "-1x5", "4294967297x1", "1x99999999999999999999"}) {
        const auto refused = run("--frame", QString::fromLatin1(bad));
        EXPECT_EQ(refused.code, cli::kExitBadArgument) << bad;
        EXPECT_NE(refused.err.find("1 to 600"), std::string::npos) << refused.err;
    }
    for (const char* good : {"#FFFFFF", "#00aBcD", "#000000"})
        EXPECT_EQ(run("--zenkaku-color", QString::fromLatin1(good)).code, cli::kExitOk) << good;
    // The first four are as long as a good colour, so a check of the length lets them through, and
    // a number parser that takes a sign, "0x" or a leading space would accept what follows the
    // "#". "#GGGGGG" has the length but not the digits.
    for (const char* bad : {"#-12345", "#+12345", "#0x1234", "# 12345", "#12345", "#1234567", "FFFFFF", "#GGGGGG"}) {
        const auto refused = run("--frame-color", QString::fromLatin1(bad));
        EXPECT_EQ(refused.code, cli::kExitBadArgument) << bad;
        EXPECT_NE(refused.err.find("--frame-color takes a colour #RRGGBB"), std::string::npos) << refused.err;
    }
}

// Built from the command and option tables, it must read as documented.
TEST_F(RenderCli, TheUsageListsEveryCommandAndTheRenderOptions) {
    const auto run = runCli({QStringLiteral("--help")});
    EXPECT_EQ(run.code, 0);
    // The whole text is compared, so a changed option, default or line of help has to be changed
    // here too. The lines of --layout, --bit-order, --rotate and --byte-order stand twice, under
    // framebuffer and under compare.
    EXPECT_EQ(
        run.out,
        "usage:\n"
        "  dotscope-render render [options] -o OUT.png\n"
        "      --kanji FILE  --ank FILE      the two fonts; either may be left out\n"
        "      --text FILE                   a text file (\"-\" reads standard input); default: the sample text\n"
        "      --gap-x N  --gap-y N          -255 to 255; default 0\n"
        "      --limit-x N  --limit-y N      -100000 to 100000; default 360, 300\n"
        "      --tab-count N                 0 to 1000; default 4\n"
        "      --zenkaku-color #RRGGBB       default #FF00FF\n"
        "      --hankaku-color #RRGGBB       default #0000FF\n"
        "      --frame MODE                  128x64 128x128 128x160 160x128 240x320 320x240 128x64+128 all off,\n"
        "                                    or WxH (1 to 600 each); default 320x240\n"
        "      --fit-limits                  the limits follow the panel of --frame: W and H for a W x H panel\n"
        "      --frame-color #RRGGBB         default #0000FF\n"
        "      --invert | --no-invert        default --invert\n"
        "      --offset X,Y                  each -100000 to 100000; default 15,15\n"
        "      --view WxH                    default: offset + 600 in each direction\n"
        "      --crop panel|view             panel: the frame's outlines and what they enclose; default view\n"
        "      --scale N                     N x N pixels a dot, 1 to 8\n"
        "      --grid                        the dot grid, from --scale 4 up, as the window draws it\n"
        "      --screen N                    the Nth screen of a long text: the runs of whole lines that fit the\n"
        "                                    panel's height in turn, each from the panel's top\n"
        "      --image                       the bare 600 x 600 LCD image (no offset, frame or inversion)\n"
        "  dotscope-render framebuffer [render options] --layout pages|rows|rgb565 [--bit-order msb|lsb]\n"
        "                        [--rotate 90|180|270] [--byte-order big|little] [--format raw|c|xbm|pbm]\n"
        "                        [--c-array NAME] [--screen N | --all-screens] -o OUT\n"
        "      --layout pages|rows|rgb565    pages: a byte 8 dots of a column, LSB on top (SSD1306, SH1106, ST7565);\n"
        "                                    rows: a row after another, MSB on the left; rgb565: 16 bits a dot\n"
        "                                    in the view's colours (ILI9341, ST7789)\n"
        "      --bit-order msb|lsb           the bit of a byte's first dot: msb puts the highest bit on top of a\n"
        "                                    page; lsb the lowest on the left of a row (XBM, u8g2 drawXBM)\n"
        "      --rotate 0|90|180|270         the panel is mounted turned clockwise: the text is laid out on the\n"
        "                                    panel as seen, the bytes are in the controller's orientation\n"
        "      --byte-order big|little       rgb565's byte order; default big, as SPI sends it\n"
        "      --format raw|c|xbm|pbm        raw bytes (default), a C header, an XBM (rows, lsb first) or a\n"
        "                                    binary PBM (rows, msb first)\n"
        "      --c-array NAME                the C form with the array named NAME (also the XBM's name);\n"
        "                                    default: from OUT's file name\n"
        "      --screen N                    the Nth screen of a long text: the runs of whole lines that fit the\n"
        "                                    panel's height in turn, each from the panel's top\n"
        "      --all-screens                 a buffer per screen: OUT-1.bin, OUT-2.bin... or one C array of\n"
        "                                    the screens with their count\n"
        "      the panel of --frame as its memory holds it (1: a dot of text)\n"
        "  dotscope-render compare [render options] --layout pages|rows|rgb565 [--bit-order msb|lsb] [--rotate N]\n"
        "                        [--byte-order big|little] [--screen N] [--diff-png OUT.png] DUMP\n"
        "      --layout pages|rows|rgb565    pages: a byte 8 dots of a column, LSB on top (SSD1306, SH1106, ST7565);\n"
        "                                    rows: a row after another, MSB on the left; rgb565: 16 bits a dot\n"
        "                                    in the view's colours (ILI9341, ST7789)\n"
        "      --bit-order msb|lsb           the bit of a byte's first dot: msb puts the highest bit on top of a\n"
        "                                    page; lsb the lowest on the left of a row (XBM, u8g2 drawXBM)\n"
        "      --rotate 0|90|180|270         the panel is mounted turned clockwise: the text is laid out on the\n"
        "                                    panel as seen, the bytes are in the controller's orientation\n"
        "      --byte-order big|little       rgb565's byte order; default big, as SPI sends it\n"
        "      --diff-png OUT.png            the panel at --scale with the dot grid: ink both have black, what the\n"
        "                                    device lacks red, what it has extra blue\n"
        "      a framebuffer read back from a device against the preview's: exit 0 when equal,\n"
        "      3 with the number of differing dots, their box and the first ten\n"
        "  dotscope-render check [--kanji FILE] [--ank FILE] [--text FILE|-] [--frame MODE] [--fit-limits]\n"
        "                        [--gap-x N] [--gap-y N] [--limit-x N] [--limit-y N] [--tab-count N] [--json]\n"
        "      one line per character that will not show as typed: LINE:COLUMN U+XXXX REASON;\n"
        "      render's defaults; exit 3 when there is one\n"
        "  dotscope-render strings CATALOG [--kanji FILE] [--ank FILE] [--frame WxH] [check's layout options]\n"
        "                        [--prefix TEXT] [--subset-out K.FNT] [--ank-out A.FNT] [--json] -o OUT.h\n"
        "      --prefix TEXT                 put before every key's identifier\n"
        "      --subset-out K.FNT            the Kanji font cut down to what the strings use\n"
        "      --ank-out A.FNT               the same of the ANK font\n"
        "      --json                        the problems as JSON, as check writes them\n"
        "      CATALOG: KEY<TAB>text lines, JSON {\"KEY\": \"text\"} or {\"KEY\": {\"text\": ..., \"box\": \"WxH\"}},\n"
        "      or a PO file; each text checked in its box (else the panel) with check's reasons:\n"
        "      CATALOG:LINE KEY REASON, exit 3 and nothing written when one does not fit\n"
        "  dotscope-render info FONT\n"
        "  dotscope-render table FONT [--start CODE] -o OUT.png\n"
        "  dotscope-render from-hex HEXFILE --ank|--kanji -o OUT.FNT\n"
        "  dotscope-render import FONTFILE --kanji|--ank [--size PX] [--face N] [--name NAME] [--list-clipped]\n"
        "                        [--baseline N] [--cell WxH] -o OUT.FNT\n"
        "                                    a FONTX2 font from a PCF (also .pcf.gz), BDF, TrueType/OpenType\n"
        "                                    or Windows FNT font; --size picks a strike or renders outlines;\n"
        "                                    --list-clipped lists the codes whose glyphs the cell cut;\n"
        "                                    --baseline N puts N rows above the baseline, --cell WxH makes\n"
        "                                    the cell that size, glyphs on the baseline, cut or padded\n"
        "  dotscope-render subset [--kanji FILE] [--ank FILE] --text FILE|- [-o KANJI_OUT.FNT] [--ank-out "
        "ANK_OUT.FNT]\n"
        "                                    the fonts cut down to the characters the text uses\n"
        "  dotscope-render c-source FONT [--name IDENT] [--split] [--progmem] [--section NAME] [--align N] -o OUT.h\n"
        "      --name IDENT                  the array's name; default: from the font's file name\n"
        "      --split                       OUT.h with the declarations and the cell as macros, OUT.c with the data\n"
        "      --progmem                     AVR: the array in flash (PROGMEM, <avr/pgmspace.h>)\n"
        "      --section NAME                __attribute__((section(NAME))), for a linker script's flash region\n"
        "      --align N                     __attribute__((aligned(N))), a power of two from 1 to 4096\n"
        "      the font's bytes as a C array\n"
        "  dotscope-render shift-jis [--text FILE] -o OUT\n"
        "                                    the text's Shift-JIS bytes as the renderer looks them up,\n"
        "                                    lines ended by LF (for firmware/)\n"

        "  dotscope-render COMMAND --help    what one command takes\n"
        "  dotscope-render --version\n"
        "options: \"--option value\" or \"--option=value\"\n"
        "exit status:\n"
        "  0  done\n"
        "  1  a bad argument: an unknown command or option, a missing value, a value out of its range\n"
        "  2  an input that cannot be read or is not what is needed, or an output that cannot be written\n"
        "  3  check: at least one character will not show as typed\n"
        "check's reasons, the first that applies:\n"
        "  no-sjis         no Shift-JIS form: drawn as \"?\"\n"
        "  no-kanji-font   needs a Kanji font, and none is given: skipped\n"
        "  no-ank-font     needs an ANK font, and none is given: skipped\n"
        "  no-kanji-glyph  its code is in no block of the Kanji font, or its glyph lies past the end\n"
        "  no-ank-glyph    its glyph lies (partly) past the end of the ANK font\n"
        "  blank-glyph     its glyph has no dot, and it is no space, tab or control character\n"
        "  outside-limits  not drawn, or only in part: past --limit-x, --limit-y or the 600 x 600 image\n"
        "  outside-frame   reaches past the right or bottom edge of the panel --frame names\n");
    // The same text on the other stream, so that a script reading standard output does not take
    // the usage for a result.
    EXPECT_EQ(runCli({}).err, run.out);  // without a command, on standard error
}

TEST_F(RenderCli, ShiftJisGivesEachLinesBytesAsTheRendererLooksThemUp) {
    // 〜 and − as Linux input methods type them take their code page 932
    // codes; half-width katakana stay single bytes; any line end becomes LF;
    // a character with no Shift-JIS form is "?".
    test::writeFile(dir / "t.txt", std::string("A\xe3\x80\x9c\xe2\x88\x92\r\n\xef\xbd\xb1\xe6\xbc\xa2\rx\xe2\x82\xac"));
    const auto run = runCli(
        {QStringLiteral("shift-jis"), QStringLiteral("--text"), p("t.txt"), QStringLiteral("-o"), p("t.sjis")});
    ASSERT_EQ(run.code, 0) << run.err;
    QFile out(p("t.sjis"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Traced: A, 〜 as 81 60 and − as 81 7C, then LF for the CR LF; ｱ as the single byte B1 and 漢
    // as 8A BF, then LF for the lone CR; x, and "?" for €. CR LF must count as one line end, or an
    // empty line would appear after the first. The last line had no end and gets none.
    EXPECT_EQ(out.readAll(), QByteArray("A\x81\x60\x81\x7c\n\xb1\x8a\xbf\nx?"));
}

TEST_F(RenderCli, InputsThatCannotBeUsedExitTwoNamingTheFileAndLeaveNoOutput) {
    // The rows that name a file to write aim at this one, except the last. Opening the output
    // before the inputs are checked would empty it, so its content is compared after the loop and
    // not just its existence.
    test::writeFile(dir / "old.png", std::string("previous content"));
    // A wrong kind of input is told apart from an absent one: a.fnt is a valid font, but an ANK
    // one given for --kanji, and a folder exists under its name yet holds no font data. text.txt
    // is no hex file, and the line at fault is named. The last row is about the output: a folder
    // cannot be written as a file, which shares the exit code of a bad input.
    struct Case {
        QStringList args;
        const char* named;
    } cases[] = {
        {{QStringLiteral("render"), QStringLiteral("--kanji"), p("missing.fnt"), QStringLiteral("-o"), p("old.png")},
         "missing.fnt"},
        {{QStringLiteral("render"), QStringLiteral("--ank"), p("plain.fnt"), QStringLiteral("-o"), p("old.png")},
         "plain.fnt"},
        {{QStringLiteral("render"), QStringLiteral("--kanji"), p("a.fnt"), QStringLiteral("-o"), p("old.png")}, "ANK"},
        {{QStringLiteral("render"), QStringLiteral("--text"), p("none.txt"), QStringLiteral("-o"), p("old.png")},
         "none.txt"},
        {{QStringLiteral("render"), QStringLiteral("--ank"), qpath(dir.path()), QStringLiteral("-o"), p("old.png")},
         "folder"},
        {{QStringLiteral("info"), p("plain.fnt")}, "not a FONTX2 font"},
        {{QStringLiteral("table"), p("missing.fnt"), QStringLiteral("-o"), p("old.png")}, "missing.fnt"},
        {{QStringLiteral("from-hex"), p("text.txt"), QStringLiteral("--ank"), QStringLiteral("-o"), p("old.png")},
         "line 1"},
        {{QStringLiteral("render"), QStringLiteral("-o"), qpath(dir.path())}, "Cannot write"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.code, cli::kExitBadInput) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    QFile old(p("old.png"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous content"));
}

TEST_F(RenderCli, TheRenderedViewIsTheKernelsCompositionPixelForPixel) {
    // The options are set away from their defaults, so that one lost on its way to the view state
    // changes the picture. An offset of -5 puts part of the image above the view, and a view of
    // 500 x 400 is smaller than the image, so cutting at the edges is covered too.
    const auto run = runCli({QStringLiteral("render"),
                             QStringLiteral("--kanji"),
                             p("k.fnt"),
                             QStringLiteral("--ank"),
                             p("a.fnt"),
                             QStringLiteral("--text"),
                             p("text.txt"),
                             QStringLiteral("--gap-x"),
                             QStringLiteral("1"),
                             QStringLiteral("--frame"),
                             QStringLiteral("all"),
                             QStringLiteral("--frame-color"),
                             QStringLiteral("#FF0000"),
                             QStringLiteral("--zenkaku-color"),
                             QStringLiteral("#00FF00"),
                             QStringLiteral("--no-invert"),
                             QStringLiteral("--offset"),
                             QStringLiteral("20,-5"),
                             QStringLiteral("--view"),
                             QStringLiteral("500x400"),
                             QStringLiteral("-o"),
                             p("out.png")});
    ASSERT_EQ(run.code, 0) << run.err;

    lcd::ViewState state;
    state.kanjiFontPath = (dir / "k.fnt").string();
    state.ankFontPath = (dir / "a.fnt").string();
    state.font_gapx = 1;
    state.fontDispColors.zenkakuColor = 0x00FF00;
    // 7 is the place of "all" in the usage's list of frames, counted from 0.
    state.eWakuMode = 7;
    state.wakuColor = 0x0000FF;  // web #FF0000 is red, 0x0000FF here
    state.wakuInvert = false;
    state.wakuOffsetX = 20;
    state.wakuOffsetY = -5;
    fontx::FontCache cache;
    lcd::Bitmap image;
    const QStringList lines{QString::fromUtf8("漢A"), QStringLiteral("\tB")};
    // renderLcd draws the text into the bare LCD image, and composeView then lays that image into
    // the view with the look taken from the state. The view bitmap must have the size given to
    // --view before that call, or the pixels compared below differ in number.
    ASSERT_TRUE(app::renderLcd(image, app::shiftJisLines(lines), state, cache).ok());
    lcd::Bitmap view(500, 400);
    lcd::composeView(view, image, lcd::lookOf(state));
    EXPECT_EQ(test::bitmapOf(p("out.png")).pixels, view.pixels);
}

// Every option left out takes what a first run of the window shows: the
// picture is the kernel's of a default view state, pixel for pixel.
TEST_F(RenderCli, DefaultsAreAFirstRunsViewState) {
    ASSERT_EQ(runCli({QStringLiteral("render"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--ank"),
                      p("a.fnt"), QStringLiteral("--text"), p("text.txt"), QStringLiteral("-o"), p("v.png")})
                  .code,
              0);
    // Apart from the font paths nothing is set here. A default changed in ViewState but not in the
    // command, or the other way round, makes the pictures differ.
    lcd::ViewState state;
    state.kanjiFontPath = (dir / "k.fnt").string();
    state.ankFontPath = (dir / "a.fnt").string();
    fontx::FontCache cache;
    lcd::Bitmap image;
    const QStringList lines{QString::fromUtf8("漢A"), QStringLiteral("\tB")};
    ASSERT_TRUE(app::renderLcd(image, app::shiftJisLines(lines), state, cache).ok());
    lcd::Bitmap expected(state.wakuOffsetX + lcd::kLcdImageSize, state.wakuOffsetY + lcd::kLcdImageSize);
    lcd::composeView(expected, image, lcd::lookOf(state));
    const auto view = test::bitmapOf(p("v.png"));
    EXPECT_EQ(view.width, 615);  // offset 15 + 600
    EXPECT_EQ(view.pixels, expected.pixels);
}

// What the window's 「画像を保存...」 writes, from the command line: the panel's
// outline and what it encloses, at a scale, with the grid.
TEST_F(RenderCli, APanelCropAtAScaleIsTheKernelsPicture) {
    // size is worked out apart from the library, as a check on both sides. An outline and what it
    // encloses come to three dots more than the panel each way: 96 x 40 gives 99 x 43, and at
    // scale 4 that is 396 x 172. For "all" the widest and the tallest panel measure 320, so the
    // area is 323 x 323. Without a frame it is the view, 15 + 600 = 615.
    struct Case {
        QStringList frame;
        int scale;
        bool grid;
        QSize size;
    } cases[] = {
        {{QStringLiteral("--frame"), QStringLiteral("96x40")}, 4, true, {99 * 4, 43 * 4}},
        {{QStringLiteral("--frame"), QStringLiteral("128x64")}, 1, false, {131, 67}},
        // A scale the window has no step for.
        {{QStringLiteral("--frame"), QStringLiteral("128x64")}, 5, true, {131 * 5, 67 * 5}},
        {{QStringLiteral("--frame"), QStringLiteral("all")}, 2, true, {323 * 2, 323 * 2}},
        // No outline: the whole view, the offset and the image.
        {{QStringLiteral("--frame"), QStringLiteral("off")}, 3, false, {615 * 3, 615 * 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.join(QLatin1Char(' ')).toStdString());
        QStringList args{QStringLiteral("render"),
                         QStringLiteral("--kanji"),
                         p("k.fnt"),
                         QStringLiteral("--ank"),
                         p("a.fnt"),
                         QStringLiteral("--text"),
                         p("text.txt"),
                         QStringLiteral("--crop"),
                         QStringLiteral("panel"),
                         QStringLiteral("--scale"),
                         QString::number(c.scale),
                         QStringLiteral("-o"),
                         p("panel.png")};
        args << c.frame;
        if (c.grid) args << QStringLiteral("--grid");
        const auto run = runCli(args);
        ASSERT_EQ(run.code, 0) << run.err;

        lcd::ViewState state;
        state.kanjiFontPath = (dir / "k.fnt").string();
        state.ankFontPath = (dir / "a.fnt").string();
        // c.frame is the option followed by its value, so index 1 is the frame's name.
        ASSERT_TRUE(lcd::chooseFrameNamed(state, c.frame[1].toStdString()));
        state.magnification = c.scale;
        // The flag is passed as asked even at scale 2, where the usage promises no grid. Command
        // and library get the same flag and scale and have to decide alike whether it is drawn.
        state.dotGrid = c.grid;
        fontx::FontCache cache;
        lcd::Bitmap image;
        const QStringList lines{QString::fromUtf8("漢A"), QStringLiteral("\tB")};
        ASSERT_TRUE(app::renderLcd(image, app::shiftJisLines(lines), state, cache).ok());
        const lcd::ViewLook look = lcd::lookOf(state);
        // pictureArea turns the crop into the part of the view to draw, and viewPicture draws that
        // part. Both take the look, so lookOf must be called after frame, magnification and grid
        // are set.
        const lcd::Bitmap expected = lcd::viewPicture(image, look, lcd::pictureArea(look, lcd::Crop::panel));
        const auto written = test::bitmapOf(p("panel.png"));
        EXPECT_EQ(QSize(written.width, written.height), c.size);
        EXPECT_TRUE(test::sameBitmap(written, expected));
        EXPECT_EQ(QImage(p("panel.png")).format(), QImage::Format_Indexed8);  // a palette PNG
    }
}

// Limits that follow the panel: a character is drawn when its top-left corner
// lies on the panel, so the 16-dot lines of a 40-dot panel are three, the third cut.
TEST_F(RenderCli, FittedLimitsDrawWhatStartsOnThePanel) {
    // Five lines, of which the panel's 40 rows can start three: at 0, 16 and 32, but not at 48.
    // The last line is 19 letters, 152 dots, and so wider than the panel too.
    test::writeFile(dir / "lines.txt", std::string("A\nA\nA\nA\nAAAAAAAAAAAAAAAAAAA"));
    // --limit-y 500 follows --fit-limits and by itself would let the fourth line be drawn. The
    // test wants that line left out, so the panel's limits win over one given by hand.
    const auto run = runCli({QStringLiteral("render"), QStringLiteral("--ank"), p("a.fnt"), QStringLiteral("--text"),
                             p("lines.txt"), QStringLiteral("--frame"), QStringLiteral("96x40"),
                             QStringLiteral("--fit-limits"), QStringLiteral("--limit-y"), QStringLiteral("500"),
                             QStringLiteral("--image"), QStringLiteral("-o"), p("fit.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto image = test::bitmapOf(p("fit.png"));
    const auto font = fontx::loadFont(dir / "a.fnt").font;
    // The bare image has a margin of one dot, so a line at row 16 is found at 17. The third letter
    // is whole here, in rows 33 to 48, because --image does not cut at the panel's edge. 0xFF0000
    // is the default half-width colour #0000FF with blue in the high byte.
    for (const int y : {1, 17, 33}) EXPECT_TRUE(test::glyphAt(image, *font, 'A', 1, y, 0xFF0000)) << y;
    EXPECT_FALSE(test::glyphAt(image, *font, 'A', 1, 49, 0xFF0000));
}

// The bytes of the panel's memory, raw and as C, as the kernel packs them.
TEST_F(RenderCli, TheFramebufferIsThePanelsDotsInEitherLayout) {
    for (const char* layout : {"pages", "rows"}) {
        SCOPED_TRACE(layout);
        // No Kanji font is given, so 漢 is skipped on both sides. The expected state below does not
        // set the colour: in these two layouts a bit says whether there is a dot, and colours must
        // not change the bytes.
        const QStringList common{QStringLiteral("framebuffer"),
                                 QStringLiteral("--ank"),
                                 p("a.fnt"),
                                 QStringLiteral("--text"),
                                 p("text.txt"),
                                 QStringLiteral("--frame"),
                                 QStringLiteral("40x20"),
                                 QStringLiteral("--layout"),
                                 QString::fromLatin1(layout),
                                 QStringLiteral("--zenkaku-color"),
                                 QStringLiteral("#FFFFFF")};
        ASSERT_EQ(runCli(common + QStringList{QStringLiteral("-o"), p("fb.bin")}).code, 0);
        ASSERT_EQ(runCli(common + QStringList{QStringLiteral("--c-array"), QStringLiteral("panel"),
                                              QStringLiteral("-o"), p("fb.h")})
                      .code,
                  0);
        lcd::ViewState state;
        ASSERT_TRUE(lcd::chooseFrameNamed(state, "40x20"));
        const auto font = fontx::loadFont(dir / "a.fnt").font;
        const QStringList lines{QString::fromUtf8("漢A"), QStringLiteral("\tB")};
        const auto kind = std::string(layout) == "pages" ? lcd::FramebufferLayout::pages : lcd::FramebufferLayout::rows;
        const auto expected = lcd::renderFramebuffer(app::shiftJisLines(lines), {nullptr, font.get()}, state, {40, 20},
                                                     kind);
        // Worked out apart from the library: in pages, 20 rows need three pages of 8, the last
        // half used, so 40 x 3 = 120 bytes; in rows, 40 dots are 5 bytes, and 5 x 20 = 100.
        EXPECT_EQ(expected.size(), kind == lcd::FramebufferLayout::pages ? 40u * 3 : 5u * 20);
        QFile raw(p("fb.bin"));
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_EQ(raw.readAll(),
                  QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(expected.size())));
        QFile header(p("fb.h"));
        ASSERT_TRUE(header.open(QIODevice::ReadOnly));
        const QByteArray text = header.readAll();
        EXPECT_TRUE(text.startsWith("/* Framebuffer of a 40 x 20 panel, "));
        // The macro carries the array's name as given and the byte count; for pages it must read
        // "#define panel_SIZE 120".
        const QByteArray define = "#define panel_SIZE " + QByteArray::number(static_cast<qulonglong>(expected.size()));
        EXPECT_TRUE(text.contains(define));
    }
}

TEST_F(RenderCli, TheBareImage) {
    // With no font at all the characters are skipped and the run still succeeds: the image is
    // written at its full size whatever there is to draw.
    ASSERT_EQ(runCli({QStringLiteral("render"), QStringLiteral("--image"), QStringLiteral("-o"), p("i.png")}).code, 0);
    const auto image = test::bitmapOf(p("i.png"));
    EXPECT_EQ(image.width, 600);
    EXPECT_EQ(image.height, 600);
}

TEST_F(RenderCli, InfoPrintsTheAttributeLines) {
    auto run = runCli({QStringLiteral("info"), p("k.fnt")});
    ASSERT_EQ(run.code, 0) << run.err;
    // Each block line ends with the file position of its first glyph in hex and its number of
    // codes in decimal. The header takes 18 bytes and the three blocks 4 each, so glyphs start at
    // 30, which is 1E. 63 glyphs of 32 bytes lead to 2046, 7FE, and 125 more to 6046, 179E. The
    // 8-byte name keeps its trailing space.
    EXPECT_EQ(
        run.out,
        "id        :[FONTX2]\nname      :[TESTKAN ]\nxsize     :[16]\nysize     :[16]\ncodetype  :[1]\n"
        "fontbytes :[32]\ntnum      :[3]\n  0:8140/817E[  1E/ 63]\n  1:8180/81FC[ 7FE/125]\n  2:8A40/8AFC[179E/189]\n");
    EXPECT_TRUE(run.err.empty());
    run = runCli({QStringLiteral("info"), p("a.fnt")});
    // An ANK font has no block table, so the output is six lines instead of ten.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6);

    // The header takes 17 bytes, which leaves 83 for glyphs: five whole ones of 16 bytes and three
    // bytes of a sixth. What the header says is still printed and the exit code stays 0; the
    // shortfall is told on standard error.
    auto cut = test::ankFont(8, 16);
    cut.resize(100);
    test::writeFile(dir / "cut.fnt", cut);
    run = runCli({QStringLiteral("info"), p("cut.fnt")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6);
    EXPECT_NE(run.err.find("glyph data ends early"), std::string::npos) << run.err;
}

TEST_F(RenderCli, InfoShowsControlAndNonAsciiBytesOfTheNameEscaped) {
    // A name that would turn the terminal red and holds 漢 in Shift-JIS.
    auto font = test::ankFont(8, 16);
    // Eight bytes fill the name field, which starts after the six of the signature. The array has
    // a ninth, its terminating zero, and copying that too would overwrite the width.
    const char name[] = "\x1B[31m\x8A\xBF\x7F";
    std::copy(name, name + 8, font.begin() + 6);
    test::writeFile(dir / "escape.fnt", font);
    const auto run = runCli({QStringLiteral("info"), p("escape.fnt")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("name      :[\\x1B[31m\\x8A\\xBF\\x7F]\n"), std::string::npos) << run.out;
    // Finding the escaped name does not rule out a raw byte elsewhere, so the output is gone
    // through byte by byte. A byte of 80 or above fails whether char is signed, where it is
    // negative, or unsigned, where it is past 7F.
    for (const char c : run.out)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "a raw byte " << int{static_cast<unsigned char>(c)};
}

#ifndef _WIN32
// A write that falls short names what stopped it, not Qt's "Unknown error".
TEST_F(RenderCli, AShortWriteSaysWhy) {
    // Passing the size limit raises SIGXFSZ, which by default ends the process. Ignored, the write
    // fails with EFBIG instead, and that is the error whose text is looked for below.
    const auto old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // The copy keeps the hard limit, and just the soft one is lowered: an ordinary process could
    // not raise a lowered hard limit again.
    rlimit small = saved;
    // Room for the message, not for the picture: a view of few colours is
    // written with a palette and compresses well, but not 4920 x 4920 pixels
    // into a kilobyte.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const auto run = runCli(
        {QStringLiteral("render"), QStringLiteral("--scale"), QStringLiteral("8"), QStringLiteral("-o"), p("big.png")});
    // The limit and the signal are process-wide, so they are put back before the first check, and
    // no early return lies between. Otherwise what later tests write would be cut short as well.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old);
    // A failed output shares exit code 2 with a bad input, and what was written before the failure
    // must not stay under the output's name.
    EXPECT_EQ(run.code, cli::kExitBadInput);
    EXPECT_NE(run.err.find("Cannot write"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(p("big.png")));
}
#endif

TEST_F(RenderCli, TablesOfBothKinds) {
    ASSERT_EQ(runCli({QStringLiteral("table"), p("a.fnt"), QStringLiteral("-o"), p("ank.png")}).code, 0);
    // 256 glyphs of 8 x 16 fill 256 x 128 exactly, with no room for lines or labels between them.
    EXPECT_EQ(QImage(p("ank.png")).size(), QSize(256, 128));
    ASSERT_EQ(runCli({QStringLiteral("table"), p("k.fnt"), QStringLiteral("--start"), QStringLiteral("0x8140"),
                      QStringLiteral("-o"), p("kanji.png")})
                  .code,
              0);
    const auto table = test::bitmapOf(p("kanji.png"));
    const auto font = fontx::loadFont(dir / "k.fnt").font;
    EXPECT_EQ(table.pixels, lcd::drawGlyphTable(*font, lcd::kKanjiTable, 0x8140).pixels);
}

TEST_F(RenderCli, FromHexMakesBothKindsOfFont) {
    // A, the half-width katakana ｱ (U+FF71) and 漢 (U+6F22, Shift-JIS 8ABF).
    test::writeFile(dir / "u.hex", std::string("0041:0000000018242442427E424242420000\n"
                                               "FF71:00000000007E020214181010202000000\n"
                                               "6F22:" +
                                               std::string(64, 'F') + "\n"));
    auto run = runCli(
        {QStringLiteral("from-hex"), p("u.hex"), QStringLiteral("--ank"), QStringLiteral("-o"), p("h.fnt")});
    EXPECT_EQ(run.code, cli::kExitBadInput);  // line 2 has 33 digits
    EXPECT_NE(run.err.find("line 2"), std::string::npos);

    test::writeFile(dir / "u.hex", std::string("0041:0000000018242442427E424242420000\n"
                                               "FF71:00000000007E02021418101020200000\n"
                                               "6F22:" +
                                               std::string(64, 'F') + "\n"));
    // One file serves both kinds: with --ank the 64-digit glyph of 漢 is passed over, with --kanji
    // the two narrow ones, and neither is an error.
    ASSERT_EQ(
        runCli({QStringLiteral("from-hex"), p("u.hex"), QStringLiteral("--ank"), QStringLiteral("-o"), p("h.fnt")})
            .code,
        0);
    ASSERT_EQ(
        runCli({QStringLiteral("from-hex"), p("u.hex"), QStringLiteral("--kanji"), QStringLiteral("-o"), p("z.fnt")})
            .code,
        0);
    const auto ank = fontx::loadFont(dir / "h.fnt").font;
    const auto kanji = fontx::loadFont(dir / "z.fnt").font;
    ASSERT_TRUE(ank && kanji);
    EXPECT_EQ(ank->info().codetype, 0);
    EXPECT_EQ(ank->damage(), fontx::kNoDamage);
    fontx::GlyphScratch scratch;
    // Bytes are rows from the top. Index 7 of A is 42 in the file, and ｱ, found under its
    // single-byte code B1, has 7E at index 5. B is not in the file and comes out blank, which does
    // not count as damage.
    EXPECT_EQ(ank->glyphBytes('A', scratch)[7], 0x42);
    EXPECT_EQ(ank->glyphBytes(0xB1, scratch)[5], 0x7E);
    EXPECT_EQ(ank->glyphBytes('B', scratch)[7], 0x00);
    EXPECT_EQ(kanji->info().codetype, 1);
    // Shift-JIS has 60 lead bytes, 81 to 9F and E0 to FC, and after each the second byte runs over
    // 40 to 7E and 80 to FC: 60 x 2 = 120 blocks. Codes that the file does not name are there too,
    // with blank glyphs, as 8ABE next to 漢 shows.
    EXPECT_EQ(kanji->blocks().size(), 120u);
    EXPECT_EQ(kanji->damage(), fontx::kNoDamage);
    EXPECT_EQ(kanji->glyphBytes(0x8ABF, scratch)[0], 0xFF);
    EXPECT_EQ(kanji->glyphBytes(0x8ABE, scratch)[0], 0x00);
}

TEST_F(RenderCli, TheProgramReadsTextFromStandardInput) {
    // The built program is started here, because the text has to come through a real pipe. Where
    // it is not built the test is skipped and not failed.
    const QString program = QStringLiteral(DOTSCOPE_BINARY_DIR "/src/cli/dotscope-render");
    if (!QFile::exists(program)) GTEST_SKIP() << "dotscope-render is not built";
    QProcess process;
    process.start(program, {QStringLiteral("render"), QStringLiteral("--ank"), p("a.fnt"), QStringLiteral("--text"),
                            QStringLiteral("-"), QStringLiteral("--image"), QStringLiteral("-o"), p("s.png")});
    ASSERT_TRUE(process.waitForStarted());
    process.write("A\n");
    // Closing the channel is what tells the program that the text is complete. Left open, a reader
    // that goes on to the end of its input would wait until waitForFinished runs into its time
    // limit.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const auto image = test::bitmapOf(p("s.png"));
    const auto font = fontx::loadFont(dir / "a.fnt").font;
    EXPECT_TRUE(test::glyphAt(image, *font, 'A', 1, 1, 0xFF0000));
    EXPECT_NE(image.pixels, lcd::Bitmap(600, 600).pixels);
}

// Each command answers --help with its own usage, wherever --help stands and
// even where the command would take it for a file; nothing is written.
TEST_F(RenderCli, EveryCommandAnswersHelpWithItsOwnUsage) {
    for (const cli::Command* command : cli::commands()) {
        const QString name = QString::fromLatin1(command->name);
        // The second form puts -h between a file and an output option. a.fnt is a real font, so a
        // command that started work before it saw -h could go on and write x.out.
        for (const QStringList& args :
             {QStringList{name, QStringLiteral("--help")},
              QStringList{name, p("a.fnt"), QStringLiteral("-h"), QStringLiteral("-o"), p("x.out")}}) {
            const auto run = runCli(args);
            EXPECT_EQ(run.code, cli::kExitOk) << args.join(QLatin1Char(' ')).toStdString() << ": " << run.err;
            // rfind from position 0 can match at the very start alone, so this asks whether the
            // output begins with the command's own usage line. The space after the name keeps a
            // longer command name from passing.
            EXPECT_EQ(run.out.rfind("usage:\n  dotscope-render " + name.toStdString() + " ", 0), 0u) << run.out;
            EXPECT_EQ(run.out.find("exit status"), std::string::npos) << "the whole usage instead of " << command->name;
        }
    }
    EXPECT_FALSE(QFile::exists(p("x.out")));
}

// "--option=value" reads as "--option value"; a switch given a value and an
// attached value its option refuses exit 1 as the spaced forms would.
TEST_F(RenderCli, AnOptionTakesItsValueAfterAnEqualsSign) {
    // -1 begins like an option; in the spaced form it still has to be taken as the value of
    // --gap-x.
    const auto spaced = runCli({QStringLiteral("render"), QStringLiteral("--kanji"), p("k.fnt"),
                                QStringLiteral("--ank"), p("a.fnt"), QStringLiteral("--text"), p("text.txt"),
                                QStringLiteral("--gap-x"), QStringLiteral("-1"), QStringLiteral("--frame"),
                                QStringLiteral("128x64"), QStringLiteral("-o"), p("spaced.png")});
    const auto attached = runCli({QStringLiteral("render"), QStringLiteral("--kanji=") + p("k.fnt"),
                                  QStringLiteral("--ank=") + p("a.fnt"), QStringLiteral("--text=") + p("text.txt"),
                                  QStringLiteral("--gap-x=-1"), QStringLiteral("--frame=128x64"), QStringLiteral("-o"),
                                  p("attached.png")});
    ASSERT_EQ(spaced.code, 0) << spaced.err;
    ASSERT_EQ(attached.code, 0) << attached.err;
    // An unreadable file gives an empty array here, so two missing pictures would compare equal.
    // That is why one of them is first required not to be empty.
    const auto bytes = [this](const char* name) {
        QFile file(p(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_FALSE(bytes("spaced.png").isEmpty());
    EXPECT_EQ(bytes("spaced.png"), bytes("attached.png"));

    // A switch and an option with a value fail in different ways. "--gap-x=" has a value, the
    // empty one, so it is reported as no number and not as missing. For "--bogus=1" the name is
    // shown without the equals sign and what follows.
    struct Case {
        const char* arg;
        const char* says;
    } refused[] = {
        {"--image=yes", "--image takes no value, not \"yes\""},
        {"--no-invert=1", "--no-invert takes no value"},
        {"--gap-x=", "--gap-x takes a whole number from -255 to 255, not \"\""},
        {"--gap-x=256", "--gap-x takes a whole number from -255 to 255, not \"256\""},
        {"--bogus=1", "render does not know \"--bogus\""},
    };
    for (const auto& c : refused) {
        const auto run = runCli({QStringLiteral("render"), QString::fromLatin1(c.arg), QStringLiteral("--image"),
                                 QStringLiteral("-o"), p("x.png")});
        EXPECT_EQ(run.code, cli::kExitBadArgument) << c.arg;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(QFile::exists(p("x.png")));
}

// A slip of a letter or two is answered with the option or command meant;
// anything further from every name gets no guess.
TEST_F(RenderCli, AnUnknownNameSuggestsTheNearestKnownOne) {
    // The slips are letters swapped or left out, or a hyphen dropped: "--kanij", "rendr",
    // "csource". In "--gapx=1" the name is compared without its value. The render rows give no
    // output either, and the unknown name must be what is reported.
    struct Case {
        QStringList args;
        const char* says;  // nullptr: no suggestion
    } cases[] = {
        {{QStringLiteral("render"), QStringLiteral("--kanij"), p("k.fnt")},
         "render does not know \"--kanij\"; did you mean --kanji?"},
        {{QStringLiteral("render"), QStringLiteral("--gapx=1")}, "did you mean --gap-x?"},
        {{QStringLiteral("render"), QStringLiteral("--no-invret")}, "did you mean --no-invert?"},
        {{QStringLiteral("check"), QStringLiteral("--jsno")}, "check does not know \"--jsno\"; did you mean --json?"},
        {{QStringLiteral("rendr")}, "unknown command \"rendr\"; did you mean render?"},
        {{QStringLiteral("csource"), p("k.fnt")}, "did you mean c-source?"},
        {{QStringLiteral("render"), QStringLiteral("--colour")}, nullptr},
        {{QStringLiteral("paint")}, nullptr},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.code, cli::kExitBadArgument) << run.err;
        if (c.says)
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        else
            EXPECT_EQ(run.err.find("did you mean"), std::string::npos) << run.err;
    }
}

// Both programs tell their version without a display, a window or a settings file.
TEST(Version, BothProgramsTellTheirVersionWithoutADisplay) {
    for (const char* name : {"src/cli/dotscope-render", "src/ui/dotscope"}) {
        const QString program = QStringLiteral(DOTSCOPE_BINARY_DIR "/") + QLatin1String(name);
        // A program that was not built is passed over, so a build with just one of them still
        // checks that one.
        if (!QFile::exists(program)) continue;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these gone, a program that needed a display before answering would fail.
        // QT_QPA_PLATFORM goes as well, since a test run may have set it to a platform that needs
        // no display, which would hide the fault.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(variable));
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--version")});
        ASSERT_TRUE(process.waitForFinished(30000)) << name;
        EXPECT_EQ(process.exitCode(), 0) << name << ": " << process.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        // The pattern spans the whole output: a name, three numbers with dots and one line end, so
        // a warning printed before or after it fails.
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("^dotscope(-render)? \\d+\\.\\d+\\.\\d+\n$"))))
            << name << ": " << out.toStdString();
    }
}

// The framebuffer's images as an image library reads them: PBM and XBM hold
// the dots render draws into the LCD image, and a panel mounted turned holds
// them turned a quarter back.
TEST_F(RenderCli, FramebufferImagesAndScreensHoldWhatRenderDraws) {
    // Lines are 16 dots high and the panel 20, so one whole line fits a screen and the three lines
    // make three screens.
    test::writeFile(dir / "three.txt", std::string("漢A\nB\nC"));
    const QStringList view{
        QStringLiteral("--kanji"), p("k.fnt"),     QStringLiteral("--ank"),   p("a.fnt"),
        QStringLiteral("--text"),  p("three.txt"), QStringLiteral("--frame"), QStringLiteral("40x20")};
    // Turns what render draws into the panel's dots, to compare with the framebuffer. The LCD
    // image has a margin of one dot, so the panel's dot (x, y) is its pixel (x + 1, y + 1). White
    // is background and anything else ink, which becomes black, because PBM and XBM hold no
    // colours. extra picks another screen.
    const auto dotsOf = [&](const QStringList& extra) {
        const auto r = runCli(
            QStringList{QStringLiteral("render")}
            << view << extra
            << QStringList{QStringLiteral("--image"), QStringLiteral("--no-invert"), QStringLiteral("-o"), p("r.png")});
        EXPECT_EQ(r.code, 0) << r.err;
        const QImage image(p("r.png"));
        QImage dots(40, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                dots.setPixel(x, y, image.pixel(x + 1, y + 1) == 0xFFFFFFFFu ? 0xFFFFFFFFu : 0xFF000000u);
        return dots;
    };
    const auto imageOf = [&](const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); };
    const QImage first = dotsOf({});
    ASSERT_NE(first, QImage(40, 20, QImage::Format_RGB32));

    // No row gives a --layout, as both formats imply rows. A panel turned 90 clockwise needs its
    // memory turned 90 the other way to be read upright, hence rotate(-90); for 270, turning back
    // is the same as 90 forward. The turned images are 20 wide and 40 high, so a missing turn
    // already shows in the size.
    struct Case {
        const char* what;
        QStringList args;
        const char* out;
        QImage expected;
    } cases[] = {
        {"PBM", {QStringLiteral("--format"), QStringLiteral("pbm")}, "fb.pbm", first},
        {"XBM", {QStringLiteral("--format"), QStringLiteral("xbm")}, "fb.xbm", first},
        {"PBM turned 90",
         {QStringLiteral("--format"), QStringLiteral("pbm"), QStringLiteral("--rotate"), QStringLiteral("90")},
         "t90.pbm",
         first.transformed(QTransform().rotate(-90))},
        {"XBM turned 270",
         {QStringLiteral("--format"), QStringLiteral("xbm"), QStringLiteral("--rotate"), QStringLiteral("270")},
         "t270.xbm",
         first.transformed(QTransform().rotate(90))},
        {"the second screen",
         {QStringLiteral("--format"), QStringLiteral("pbm"), QStringLiteral("--screen"), QStringLiteral("2")},
         "s2.pbm",
         dotsOf({QStringLiteral("--screen"), QStringLiteral("2")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = runCli(QStringList{QStringLiteral("framebuffer")}
                              << view << c.args << QStringList{QStringLiteral("-o"), p(c.out)});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(imageOf(p(c.out)), c.expected);
    }
    // Were --screen ignored by both commands, the row for the second screen would still match.
    // That screen shows B and the first 漢A, so they have to differ.
    EXPECT_NE(dotsOf({QStringLiteral("--screen"), QStringLiteral("2")}), first);

    // Every screen, one file each, said on standard error; a screen past the last refused.
    const auto all = runCli(QStringList{QStringLiteral("framebuffer")}
                            << view
                            << QStringList{QStringLiteral("--layout"), QStringLiteral("rows"),
                                           QStringLiteral("--all-screens"), QStringLiteral("-o"), p("s.bin")});
    ASSERT_EQ(all.code, 0) << all.err;
    EXPECT_NE(all.err.find("3 screens of 100 bytes, rows, 40 x 20 panel"), std::string::npos) << all.err;
    // The files of the one run are held against separate runs with --screen. s.bin becomes
    // s-1.bin, s-2.bin and s-3.bin: the number goes before the extension and starts at 1, as the
    // screens do. Each holds 40 / 8 x 20 = 100 bytes.
    for (int n = 1; n <= 3; ++n) {
        const auto one = runCli(QStringList{QStringLiteral("framebuffer")}
                                << view
                                << QStringList{QStringLiteral("--layout"), QStringLiteral("rows"),
                                               QStringLiteral("--screen"), QString::number(n), QStringLiteral("-o"),
                                               p("one.bin")});
        ASSERT_EQ(one.code, 0) << one.err;
        QFile a(p("one.bin")), b(qpath(dir / ("s-" + std::to_string(n) + ".bin")));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << n;
        EXPECT_EQ(a.readAll(), b.readAll()) << n;
    }
    EXPECT_FALSE(QFile::exists(p("s-4.bin")));
    // How many screens there are depends on the text, yet asking for one too many counts as a bad
    // argument and not as a bad input. The message gives the number there is.
    const auto past = runCli(QStringList{QStringLiteral("framebuffer")}
                             << view
                             << QStringList{QStringLiteral("--layout"), QStringLiteral("rows"),
                                            QStringLiteral("--screen"), QStringLiteral("4"), QStringLiteral("-o"),
                                            p("x.bin")});
    EXPECT_EQ(past.code, cli::kExitBadArgument);
    EXPECT_NE(past.err.find("the text has 3 screens"), std::string::npos) << past.err;
    // Options that contradict the format are refused rather than ignored.
    for (const QStringList& bad : {QStringList{QStringLiteral("--format"), QStringLiteral("xbm"),
                                               QStringLiteral("--bit-order"), QStringLiteral("msb")},
                                   QStringList{QStringLiteral("--format"), QStringLiteral("pbm"),
                                               QStringLiteral("--layout"), QStringLiteral("pages")},
                                   QStringList{QStringLiteral("--layout"), QStringLiteral("pages"),
                                               QStringLiteral("--byte-order"), QStringLiteral("little")},
                                   QStringList{QStringLiteral("--layout"), QStringLiteral("rgb565"),
                                               QStringLiteral("--bit-order"), QStringLiteral("lsb")}}) {
        // XBM has the lowest bit first and PBM is made of rows, so the first two contradict their
        // format. Byte order means something for 16-bit dots alone, and bit order means nothing
        // for them.
        const auto r = runCli(QStringList{QStringLiteral("framebuffer")}
                              << view << bad << QStringList{QStringLiteral("-o"), p("x.bin")});
        EXPECT_EQ(r.code, cli::kExitBadArgument) << bad.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_FALSE(QFile::exists(p("x.bin")));
}

// compare: the preview's own buffer is equal; a changed one is counted, boxed
// and listed, and pictured in the colours the usage names.
TEST_F(RenderCli, CompareCountsBoxesAndPicturesTheDotsADeviceGotWrong) {
    // The layout options stand with the view because compare has to build its own buffer in the
    // way framebuffer wrote the dump. A 32 x 16 panel is 512 dots, 64 bytes in pages.
    const QStringList view{QStringLiteral("--kanji"),  p("k.fnt"),
                           QStringLiteral("--ank"),    p("a.fnt"),
                           QStringLiteral("--text"),   p("text.txt"),
                           QStringLiteral("--frame"),  QStringLiteral("32x16"),
                           QStringLiteral("--layout"), QStringLiteral("pages"),
                           QStringLiteral("--rotate"), QStringLiteral("180")};
    ASSERT_EQ(
        runCli(QStringList{QStringLiteral("framebuffer")} << view << QStringList{QStringLiteral("-o"), p("fb.bin")})
            .code,
        0);
    const auto compare = [&](const char* dump, QStringList extra = {}) {
        return runCli(QStringList{QStringLiteral("compare")} << view << extra << p(dump));
    };
    const auto same = compare("fb.bin");
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_NE(same.out.find("512 dots alike"), std::string::npos) << same.out;

    // Turned 180, the controller's last byte is the panel's top-left page:
    // its bit 7 the dot (0, 0).
    QFile file(p("fb.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Read before the bit is flipped: whether the device then lacks the dot or has one too many
    // depends on what was there, and the expected message and colour follow it.
    const bool inkAtOrigin = (bytes[bytes.size() - 1] & 0x80) != 0;
    bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x80);
    // Turned by 180 degrees, the controller's first dot, bit 0 of the first byte, is the panel's
    // last. The text takes 16 + 8 = 24 of the 32 columns, so this dot was blank and the device
    // gets one too many.
    bytes[0] = static_cast<char>(bytes[0] ^ 0x01);  // the panel's dot (31, 15)
    test::writeFile(dir / "device.bin", std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const auto differ = compare(
        "device.bin", {QStringLiteral("--diff-png"), p("diff.png"), QStringLiteral("--scale"), QStringLiteral("4")});
    EXPECT_EQ(differ.code, cli::kExitProblems) << differ.err;
    EXPECT_NE(differ.out.find("2 dots differ, within 0,0 to 31,15"), std::string::npos) << differ.out;
    EXPECT_NE(differ.out.find(inkAtOrigin ? "0,0: the device lacks the dot" : "0,0: the device has a dot"),
              std::string::npos)
        << differ.out;
    // At scale 4 a dot is 4 x 4 pixels: (0, 0) covers 0 to 3 each way, and (31, 15) covers 124 to
    // 127 by 60 to 63. The pixel (127, 63) is the outermost of its dot and must have the dot's
    // colour too, not the grid's. In Qt's order 0xFFFF0000 is red and 0xFF0000FF blue.
    const QImage diff(p("diff.png"));
    ASSERT_EQ(diff.size(), QSize(128, 64));
    EXPECT_EQ(diff.pixel(1, 1), inkAtOrigin ? 0xFFFF0000u : 0xFF0000FFu);
    EXPECT_EQ(diff.pixel(125, 61), 0xFF0000FFu);  // the dot (31, 15) the device has too many
    EXPECT_EQ(diff.pixel(127, 63), 0xFF0000FFu);

    // A dump of another size is no framebuffer of this layout.
    test::writeFile(dir / "short.bin", std::string(63, '\0'));
    // One byte short makes the dump an unusable input, exit 2, and not a device that differs, exit
    // 3; the message gives both sizes.
    const auto wrong = compare("short.bin");
    EXPECT_EQ(wrong.code, cli::kExitBadInput);
    EXPECT_NE(wrong.err.find("has 63 bytes"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find("takes 64"), std::string::npos) << wrong.err;
}

// strings: the same texts from each form of catalogue give C strings whose
// compiled bytes are the Shift-JIS of the texts (漢 8A BF, 〜 of the input
// methods as code page 932's 81 60), a hex digit after an escape kept apart.
TEST_F(RenderCli, StringsGivesTheShiftJisOfEachTextAsCompiledC) {
    // The C compiler is optional. Without one the header is still generated and the subset font
    // checked for each catalogue, and the skip is reported at the end.
    const QString cc = QStandardPaths::findExecutable(QStringLiteral("cc"));
    // The three files hold the same two strings. The tab-separated one has a comment line and
    // writes a line break as a backslash and an n. The JSON one gives the second string a box of
    // its own, 16 x 32, just high enough for two lines of 16. In the PO file msgctxt is the key,
    // the entry with an empty msgid gives no string, and an empty msgstr falls back to msgid.
    test::writeFile(dir / "ui.tsv", std::string("# the menu\nMENU_START\t漢A〜\nmenu.two\t1\\n2\n"));
    test::writeFile(dir / "ui.json", std::string("{\"MENU_START\": \"漢A〜\", \"menu.two\": {\"text\": \"1\\n2\", "
                                                 "\"box\": \"16x32\"}}"));
    test::writeFile(dir / "ui.po",
                    std::string("msgid \"\"\nmsgstr \"\"\n\nmsgctxt \"MENU_START\"\nmsgid \"Start\"\n"
                                "msgstr \"漢A〜\"\n\nmsgctxt \"menu.two\"\nmsgid \"1\\n2\"\nmsgstr \"\"\n"));
    // The literal is broken after BF because a hex escape takes in the hex digits that follow, and
    // the A would become part of it. Two bytes for 漢, A, two for 〜, a bar, "1", LF, "2" and a bar
    // make the 10 given as length.
    const std::string expected = std::string(
        "\x8A\xBF"
        "A\x81\x60|1\n2|",
        10);
    for (const char* catalog : {"ui.tsv", "ui.json", "ui.po"}) {
        SCOPED_TRACE(catalog);
        // --prefix puts s_ before each key, and the dot of menu.two, which C does not allow in a
        // name, becomes an underscore: s_menu_two. The widest text takes 16 + 8 + 16 = 40 of the
        // panel's 64 dots.
        const auto r = runCli({QStringLiteral("strings"), p(catalog), QStringLiteral("--kanji"), p("k.fnt"),
                               QStringLiteral("--ank"), p("a.fnt"), QStringLiteral("--frame"), QStringLiteral("64x32"),
                               QStringLiteral("--prefix"), QStringLiteral("s_"), QStringLiteral("-o"), p("strings.h"),
                               QStringLiteral("--subset-out"), p("sub.fnt")});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("2 strings"), std::string::npos) << r.err;
        const auto subset = fontx::loadFont(dir / "sub.fnt").font;
        ASSERT_TRUE(subset);
        EXPECT_EQ(subset->blocks().size(), 2u);  // 8160 and 8ABF
        if (cc.isEmpty()) continue;
        // sizeof less one drops the terminating zero, which works because the header gives arrays;
        // of a pointer it would be the pointer's size. The quotes around strings.h make the
        // compiler look beside main.c first and find the generated header, not the system's of
        // that name.
        test::writeFile(dir / "main.c", std::string("#include <stdio.h>\n#include \"strings.h\"\nint main(void) {\n"
                                                    "    fwrite(s_MENU_START, 1, sizeof s_MENU_START - 1, stdout);\n"
                                                    "    fputs(\"|\", stdout);\n"
                                                    "    fwrite(s_menu_two, 1, sizeof s_menu_two - 1, stdout);\n"
                                                    "    fputs(\"|\", stdout);\n    return 0;\n}\n"));
        QProcess compile;
        compile.setWorkingDirectory(qpath(dir.path()));
        // With -Werror a warning about the generated header is enough to fail the test. The names
        // have no folder, so the compiler must run in the temporary one.
        compile.start(cc, {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                           QStringLiteral("-o"), QStringLiteral("show"), QStringLiteral("main.c")});
        ASSERT_TRUE(compile.waitForFinished(60000));
        ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
        QProcess show;
        show.start(qpath(dir / "show"), {});
        ASSERT_TRUE(show.waitForFinished(60000));
        EXPECT_EQ(show.readAllStandardOutput().toStdString(), expected);
    }
    if (cc.isEmpty()) GTEST_SKIP() << "no C compiler \"cc\" on the PATH: the strings were not compiled";
}

// A text that does not fit its box, or holds what will not show, fails the
// build: CATALOG:LINE KEY REASON, exit 3, nothing written. Keys that give no
// identifier, or one another key gives, are refused.
TEST_F(RenderCli, StringsThatDoNotFitOrKeysThatClashFailTheBuild) {
    test::writeFile(dir / "ui.tsv", std::string("OK\tA\n\nWIDE\t漢漢漢\nGONE\t漢字\n"));
    // TALL starts on the file's second line. Its box is one cell of 8 x 16, so its second text
    // line has no room. In the report "line" is the catalogue's and "text_line" the string's own.
    test::writeFile(dir / "boxed.json",
                    std::string("{\"OK\": \"A\",\n \"TALL\": {\"text\": \"A\\nB\", \"box\": \"8x16\"}}"));
    const auto strings = [&](const char* catalog, QStringList extra = {}) {
        return runCli(QStringList{QStringLiteral("strings"), p(catalog), QStringLiteral("--kanji"), p("k.fnt"),
                                  QStringLiteral("--ank"), p("a.fnt"), QStringLiteral("--frame"),
                                  QStringLiteral("40x16"), QStringLiteral("-o"), p("out.h")}
                      << extra);
    };
    const auto r = strings("ui.tsv");
    EXPECT_EQ(r.code, cli::kExitProblems);
    const std::string cat = qpath(dir / "ui.tsv").toStdString();
    EXPECT_EQ(r.out, cat + ":3 WIDE outside-frame\n" + cat + ":4 GONE no-kanji-glyph\n");
    EXPECT_FALSE(QFile::exists(p("out.h")));
    const auto boxed = strings("boxed.json", {QStringLiteral("--json")});
    EXPECT_EQ(boxed.code, cli::kExitProblems);
    EXPECT_NE(boxed.out.find("\"line\":2,\"key\":\"TALL\",\"reason\":\"outside-frame\",\"text_line\":2"),
              std::string::npos)
        << boxed.out;

    struct Clash {
        const char* catalog;
        const char* said;
    } clashes[] = {
        {"NULL\tx\n", "gives NULL"},
        {"uint8_t\tx\n", "reserves it"},
        {"9lives\tx\n", "cannot start with a digit"},
        {"a.b\tx\na_b\ty\n", ":2 a_b: the key gives a_b, as \"a.b\" on line 1 does"},
    };
    for (const auto& c : clashes) {
        test::writeFile(dir / "clash.tsv", std::string(c.catalog));
        const auto refused = strings("clash.tsv");
        EXPECT_EQ(refused.code, cli::kExitBadInput) << c.catalog;
        EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
    }
    // A prefix makes a reserved key usable.
    test::writeFile(dir / "clash.tsv", std::string("NULL\tA\n"));
    EXPECT_EQ(strings("clash.tsv", {QStringLiteral("--prefix"), QStringLiteral("str_")}).code, 0);
}

}  // namespace
}  // namespace dotscope

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>

namespace dotscope::test {
namespace {

// Names in another encoding than UTF-8 reach the program only through an
// exec of their bytes. Each was taken as another name (an output written as
// "out\xEF\xBF\xBD.png", an input reported missing): now it is refused,
// saying which, and nothing is written.
TEST(RenderCliNames, ANameThatIsNotUtf8IsRefusedAndNothingIsWritten) {
    TempDir dir;
    // The byte FF occurs in no valid UTF-8. This file does exist under its name, so the refusal
    // has to come from the name itself and not from a failed search for the file.
    writeFile(dir / "font\xFF.fnt", ankFont(8, 16));
    writeFile(dir / "k.fnt", kanjiFont(16, 16, {{0x889F, 0x88A0}}));
    const std::string folder = dir.path().string();
    const struct Case {
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {{"render", "--kanji", folder + "/k.fnt", "-o", folder + "/out\xFE.png"}, "out\\xFE.png"},
        {{"info", folder + "/font\xFF.fnt"}, "font\\xFF.fnt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The array holds pointers into the strings of c.args, which outlive the spawn, and must
        // end in a null pointer. posix_spawn takes char* though it does not change the text, hence
        // the casts. argv[0] is also passed as the program's path, because posix_spawn does not
        // search PATH.
        std::vector<char*> argv{const_cast<char*>(DOTSCOPE_RENDER_EXECUTABLE)};
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::string errPath = folder + "/err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 of the child goes to a file in the same folder. O_TRUNC empties it for the
        // second case, so the first one's message cannot be found there again.
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // The wait must come before err.txt is read, or the message might not be complete yet. A
        // child ended by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        // A bad argument, exit 1, even for the font that exists, and not the 2 of an input that
        // cannot be read.
        EXPECT_EQ(WEXITSTATUS(status), cli::kExitBadArgument);
        const QByteArray err = fileBytes(QString::fromStdString(errPath));
        EXPECT_TRUE(err.contains(c.shown)) << err.toStdString();
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
        // The two fonts and err.txt, which both cases share. An output under whatever spelling of
        // its name would be a fourth.
        EXPECT_EQ(files, 3u) << "a file was written";
    }
}

}  // namespace
}  // namespace dotscope::test
#endif
