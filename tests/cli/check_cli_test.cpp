/*
 * Runs the check command on small fonts and texts in a temporary folder and compares its exit
 * code, standard output and standard error. Problems go to standard output, one line or JSON
 * object each, and their count to standard error, so the two streams are asserted apart. CheckCli
 * writes the inputs before each test, and args builds the common command line to which a test
 * appends what it varies. A last test covers the warning info gives for a font with Unicode-like
 * codes.
 */
#include "cli/render_cli.h"

#include "support/cli_run.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace dotscope {
namespace {

using test::qpath;
using test::runCli;

class CheckCli : public ::testing::Test {
protected:
    void SetUp() override {
        // Glyphs for every code the sample text uses, none of them blank.
        test::writeFile(dir / "k.fnt", test::kanjiFont(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x9FFC}, {0xE040, 0xEAA4}}));
        test::writeFile(dir / "a.fnt", test::ankFont(8, 16));
        test::writeFile(dir / "text.txt", std::string("漢字€\r\n\"\\\tｱ\r\n漢漢漢漢漢漢漢漢漢\r\n"));
    }
    // The extra options come after both fonts, so a trailing "--text" is the last argument and has
    // no value.
    QStringList args(std::initializer_list<const char*> rest) const {
        QStringList list{QStringLiteral("check"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--ank"),
                         p("a.fnt")};
        for (const char* a : rest) list << QString::fromUtf8(a);
        return list;
    }
    QString p(const char* name) const { return qpath(dir / name); }
    test::TempDir dir;
};

TEST_F(CheckCli, TheSampleTextWithFullFontsShowsAsTyped) {
    const auto run = runCli(args({}));
    EXPECT_EQ(run.code, cli::kExitOk);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "every character shows as typed\n");
}

TEST_F(CheckCli, OneLinePerProblemInTextOrderAndACountOnStandardError) {
    auto run = runCli(args({"--text", p("text.txt").toUtf8().constData(), "--frame", "128x64"}));
    EXPECT_EQ(run.code, cli::kExitProblems);
    EXPECT_EQ(run.out, "1:3 U+20AC no-sjis\n3:9 U+6F22 outside-frame\n");
    EXPECT_EQ(run.err, "2 characters will not show as typed\n");
    // Limits that follow the panel: the ninth Kanji starts past its 128th column and is not drawn at all.
    run = runCli(args({"--text", p("text.txt").toUtf8().constData(), "--frame", "128x64", "--fit-limits"}));
    EXPECT_EQ(run.out, "1:3 U+20AC no-sjis\n3:9 U+6F22 outside-limits\n");

    // The options say where characters land, and "off" checks no frame.
    run = runCli(
        args({"--text", p("text.txt").toUtf8().constData(), "--frame", "off", "--limit-x", "24", "--tab-count", "0"}));
    // With a limit of 24 the Kanji at 0 and 16 pass and those from 32 on are reported: seven, and
    // € makes eight. € lies at 32 too but keeps the first reason that applies, no-sjis. A tab
    // count of 0 leaves ｱ at 16, within the limit.
    EXPECT_EQ(run.out,
              "1:3 U+20AC no-sjis\n3:3 U+6F22 outside-limits\n3:4 U+6F22 outside-limits\n"
              "3:5 U+6F22 outside-limits\n3:6 U+6F22 outside-limits\n3:7 U+6F22 outside-limits\n"
              "3:8 U+6F22 outside-limits\n3:9 U+6F22 outside-limits\n");
    EXPECT_EQ(run.err, "8 characters will not show as typed\n");

    run = runCli(
        {QStringLiteral("check"), QStringLiteral("--text"), p("text.txt"), QStringLiteral("--ank"), p("a.fnt")});
    EXPECT_EQ(run.code, cli::kExitProblems);
    // Each of these lines is 25 bytes, so the first two make up the 50 compared.
    EXPECT_EQ(run.out.substr(0, 50), "1:1 U+6F22 no-kanji-font\n1:2 U+5B57 no-kanji-font\n");
}

TEST_F(CheckCli, JsonIsOneArrayOfObjects) {
    auto run = runCli({QStringLiteral("check"), QStringLiteral("--kanji"), p("k.fnt"), QStringLiteral("--text"),
                       p("text.txt"), QStringLiteral("--frame"), QStringLiteral("off"), QStringLiteral("--json")});
    EXPECT_EQ(run.code, cli::kExitProblems);
    EXPECT_EQ(run.out,
              "[\n"
              "{\"line\":1,\"column\":3,\"char\":\"€\",\"codepoint\":8364,\"reason\":\"no-sjis\"},\n"
              "{\"line\":2,\"column\":1,\"char\":\"\\\"\",\"codepoint\":34,\"reason\":\"no-ank-font\"},\n"
              "{\"line\":2,\"column\":2,\"char\":\"\\\\\",\"codepoint\":92,\"reason\":\"no-ank-font\"},\n"
              "{\"line\":2,\"column\":3,\"char\":\"\\t\",\"codepoint\":9,\"reason\":\"no-ank-font\"},\n"
              "{\"line\":2,\"column\":4,\"char\":\"ｱ\",\"codepoint\":65393,\"reason\":\"no-ank-font\"}\n"
              "]\n");
    EXPECT_EQ(run.err, "5 characters will not show as typed\n");
    run = runCli(args({"--json"}));
    EXPECT_EQ(run.code, cli::kExitOk);
    EXPECT_EQ(run.out, "[]\n");
}

TEST_F(CheckCli, BadArgumentsAndInputsExitAsForRender) {
    // Code 1 is for faults in the arguments themselves, code 2 for a named file that is absent or
    // of the wrong kind, as the ANK font given for --kanji.
    struct Case {
        QStringList args;
        int code;
        const char* named;
    } cases[] = {
        {args({"-o", "x.png"}), cli::kExitBadArgument, "check does not know \"-o\""},
        {args({"--offset", "1,1"}), cli::kExitBadArgument, "--offset"},
        {args({"--gap-x", "two"}), cli::kExitBadArgument, "two"},
        {args({"--frame", "601x100"}), cli::kExitBadArgument, "601x100"},
        {args({"--text"}), cli::kExitBadArgument, "--text needs a value"},
        {{QStringLiteral("check"), QStringLiteral("--kanji"), p("missing.fnt")}, cli::kExitBadInput, "missing.fnt"},
        {{QStringLiteral("check"), QStringLiteral("--kanji"), p("a.fnt")}, cli::kExitBadInput, "ANK"},
        {args({"--text", "none.txt"}), cli::kExitBadInput, "none.txt"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// A warning does not change the exit code, and a font without such codes must give none. Where the
// shared fonts are absent the test is skipped.
TEST(InfoCli, WarnsAboutATypeOneFontWhoseCodesLookLikeUnicode) {
    const auto dir = test::sharedFontsDir();
    if (dir.empty()) GTEST_SKIP() << test::kNoSharedFonts;
    const QString unicode = qpath(dir / "font8x8.fnt");
    auto run = runCli({QStringLiteral("info"), unicode});
    EXPECT_EQ(run.code, cli::kExitOk);
    EXPECT_NE(run.err.find("warning: \"" + unicode.toStdString() + "\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("look like Unicode"), std::string::npos) << run.err;
    run = runCli({QStringLiteral("info"), qpath(dir / "MISAKI.FNT")});
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace dotscope
