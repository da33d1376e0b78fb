// C source of a font, compiled with the system's C compiler: the array holds
// the font's bytes.

#include "app/import/c_source.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace dotscope::test {
namespace {

TEST(CSource, IdentifiersAreCheckedAndMadeFromFileNames) {
    struct Check {
        const char* name;
        bool ok;
    } checks[] = {
        {"font", true},     {"_x1", true},  {"SHGZN14X", true}, {"", false},      {"1font", false},
        {"my-font", false}, {"int", false}, {"static", false},  {"_Bool", false}, {"fönt", false},
    };
    for (const auto& c : checks) EXPECT_EQ(app::isCIdentifier(QString::fromUtf8(c.name)), c.ok) << c.name;

    struct Made {
        const char* path;
        const char* ident;
    } made[] = {
        {"SHGZN14X.FNT", "SHGZN14X"},
        {"dir.d/shnmk14.pcf.gz", "shnmk14"},
        {"04GZN16X.FNT", "font_04GZN16X"},
        {"my font-1.fnt", "my_font_1"},
        {"int.fnt", "int_"},
        {".fnt", "font"},
        {"東雲.fnt", "__"},
    };
    for (const auto& m : made) {
        const QString ident = app::cIdentifierFromFileName(QString::fromUtf8(m.path));
        EXPECT_EQ(ident.toStdString(), m.ident) << m.path;
        EXPECT_TRUE(app::isCIdentifier(ident)) << m.path;
    }
}

TEST(CSource, TheHeaderNamesTheFontAndListsItsBlocks) {
    const fontx::FontxFile font(kanjiFont(12, 10, {{0x8140, 0x817E}, {0x889F, 0x88FC}}));
    const QByteArray text = app::cSource(font, QStringLiteral("tiny"));
    EXPECT_TRUE(text.startsWith("/* FONTX2 font \"TESTKAN \": 12 x 10 dots, code type 1 (Kanji), 2 blocks"));
    EXPECT_TRUE(text.contains(" * Blocks: 8140-817E 889F-88FC\n"));
    EXPECT_TRUE(text.contains("#ifndef TINY_H\n#define TINY_H\n"));
    const QByteArray size = QByteArray::number(static_cast<qulonglong>(font.bytes().size()));
    EXPECT_TRUE(text.contains(QByteArray("#define tiny_SIZE " + size)));
    EXPECT_TRUE(text.contains(
        QByteArray("static const uint8_t tiny[" + size + "] = {\n    0x46, 0x4F, 0x4E, 0x54, 0x58, 0x32,")));
    EXPECT_TRUE(text.endsWith("};\n\n#endif /* TINY_H */\n"));
    // Sixteen bytes a line.
    const auto firstRow = text.mid(text.indexOf("{\n") + 2).split('\n').first();
    EXPECT_EQ(firstRow.count("0x"), 16);
}

TEST(CSource, TheCompiledArrayIsTheFontByteForByte) {
    const QString cc = QStandardPaths::findExecutable(QStringLiteral("cc"));
    if (cc.isEmpty()) GTEST_SKIP() << "no C compiler \"cc\" on the PATH; skipped";
    TempDir dir;
    // An ANK font of 9 dots (two bytes a row), and a name that would end a comment.
    auto bytes = ankFont(9, 15);
    const char name[] = "a*/b\\\x01";
    std::copy(name, name + 6, bytes.begin() + 6);
    const fontx::FontxFile ank(bytes);
    const fontx::FontxFile kanji(kanjiFont(14, 14, {{0x8140, 0x817E}, {0x8180, 0x8183}}));
    struct Case {
        const char* ident;
        const fontx::FontxFile* font;
    } cases[] = {{"ank_font", &ank}, {"SHGZN14X", &kanji}};
    for (const auto& c : cases) {
        const auto header = dir / "font.h";
        const QByteArray source = app::cSource(*c.font, QString::fromLatin1(c.ident));
        writeFile(header, std::string(source.constData(), static_cast<std::size_t>(source.size())));
        writeFile(dir / "main.c", std::string("#include <stdio.h>\n#include \"font.h\"\n#include \"font.h\"\n"
                                              "int main(void) {\n"
                                              "    return fwrite(") +
                                      c.ident + ", 1, " + c.ident + "_SIZE, stdout) == " + c.ident +
                                      "_SIZE && sizeof " + c.ident + " == " + c.ident + "_SIZE ? 0 : 1;\n}\n");
        QProcess compile;
        compile.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        compile.start(cc, {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                           QStringLiteral("-o"), QStringLiteral("dump"), QStringLiteral("main.c")});
        ASSERT_TRUE(compile.waitForFinished(60000));
        ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
        QProcess run;
        run.start(QString::fromStdString((dir / "dump").string()), {});
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0);
        const QByteArray out = run.readAllStandardOutput();
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()),
                  std::vector<std::uint8_t>(c.font->bytes().begin(), c.font->bytes().end()));
    }
}

}  // namespace
}  // namespace dotscope::test
