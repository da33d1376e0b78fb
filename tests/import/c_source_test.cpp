// C source of a font, compiled with the system's C compiler: the array holds
// the font's bytes.

#include "app/import/c_source.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <bit>
#include <iostream>

namespace dotscope::test {
namespace {

// Names that would not compile, or that the compiler, the C library or the
// headers the sources include keep for themselves, are refused; a file name
// that gives none of its own becomes one that compiles.
TEST(CSource, IdentifiersAreCheckedAndMadeFromFileNames) {
    // The accepted names include near misses of the refused ones: uint8 beside uint8_t, and
    // font_uint8_t, which only contains a reserved name.
    struct Check {
        const char* name;
        bool ok;
    } checks[] = {
        {"font", true},
        {"SHGZN14X", true},
        {"uint8", true},
        {"PANEL_WIDTH", true},
        {"font_uint8_t", true},
        {"", false},
        {"1font", false},
        {"my-font", false},
        {"int", false},
        {"static", false},
        {"_Bool", false},
        {"fönt", false},
        {"uint8_t", false},
        {"int8_t", false},
        {"int_fast16_t", false},
        {"UINT64_C", false},
        {"INT_LEAST8_MAX", false},
        {"NULL", false},
        {"size_t", false},
        {"errno", false},
        {"ERANGE", false},
        {"INT_MAX", false},
        {"CHAR_BIT", false},
        {"__STDC__", false},
        {"__x", false},
        {"_X", false},
        {"_x1", false},
    };
    // The names are decoded as UTF-8 because one of them has a letter outside ASCII, which must
    // reach the check as one character.
    for (const auto& c : checks) EXPECT_EQ(app::isCIdentifier(QString::fromUtf8(c.name)), c.ok) << c.name;

    // The directory goes and the name ends at its first dot, so dir.d/shnmk14.pcf.gz gives
    // shnmk14. Each unusable character becomes an underscore, and a result that starts with a
    // digit or is reserved gets font_ in front. 東雲-1 becomes ___1, which already starts with an
    // underscore, so only font is added: font___1. Where nothing but underscores remains, the name
    // is plain font.
    struct Made {
        const char* path;
        const char* ident;
    } made[] = {
        {"SHGZN14X.FNT", "SHGZN14X"},
        {"dir.d/shnmk14.pcf.gz", "shnmk14"},
        {"04GZN16X.FNT", "font_04GZN16X"},
        {"my font-1.fnt", "my_font_1"},
        {"int.fnt", "font_int"},
        {"uint8_t.fnt", "font_uint8_t"},
        {"NULL.fnt", "font_NULL"},
        {"_Hidden.fnt", "font_Hidden"},
        {".fnt", "font"},
        {"*.fnt", "font"},
        {"é漢字.fnt", "font"},
        {"東雲-1.fnt", "font___1"},
    };
    // Each made name must also pass isCIdentifier, so the two functions cannot drift apart in what
    // they accept.
    for (const auto& m : made) {
        const QString ident = app::cIdentifierFromFileName(QString::fromUtf8(m.path));
        EXPECT_EQ(ident.toStdString(), m.ident) << m.path;
        EXPECT_TRUE(app::isCIdentifier(ident)) << m.path;
    }
}

TEST(CSource, TheHeaderNamesTheFontAndListsItsBlocks) {
    const fontx::FontxFile font(kanjiFont(12, 10, {{0x8140, 0x817E}, {0x889F, 0x88FC}}));
    const QByteArray text = app::cSource(font, QStringLiteral("tiny"));
    // The font name is quoted with its trailing space: the name field is eight characters wide and
    // TESTKAN fills seven of them.
    EXPECT_TRUE(text.startsWith("/* FONTX2 font \"TESTKAN \": 12 x 10 dots, code type 1 (Kanji), 2 blocks"));
    EXPECT_TRUE(text.contains(" * Blocks: 8140-817E 889F-88FC\n"));
    // The include guard is the identifier in upper case, while the _SIZE macro and the array keep
    // the identifier's own case.
    EXPECT_TRUE(text.contains("#ifndef TINY_H\n#define TINY_H\n"));
    const QByteArray size = QByteArray::number(static_cast<qulonglong>(font.bytes().size()));
    EXPECT_TRUE(text.contains(QByteArray("#define tiny_SIZE " + size)));
    // The array's first six bytes are the ASCII letters FONTX2, the signature that opens the file.
    EXPECT_TRUE(text.contains(
        QByteArray("static const uint8_t tiny[" + size + "] = {\n    0x46, 0x4F, 0x4E, 0x54, 0x58, 0x32,")));
    EXPECT_TRUE(text.endsWith("};\n\n#endif /* TINY_H */\n"));
    // Sixteen bytes a line.
    const auto firstRow = text.mid(text.indexOf("{\n") + 2).split('\n').first();
    EXPECT_EQ(firstRow.count("0x"), 16);
}

// Compiles a small program around the generated header, runs it, and compares what it writes to
// standard output with the font in memory.
TEST(CSource, TheCompiledArrayIsTheFontByteForByte) {
    const QString cc = QStandardPaths::findExecutable(QStringLiteral("cc"));
    if (cc.isEmpty()) GTEST_SKIP() << "no C compiler \"cc\" on the PATH; skipped";
    TempDir dir;
    // An ANK font of 9 dots (two bytes a row), and a name that would end a comment.
    auto bytes = ankFont(9, 15);
    // Six characters: a, *, /, b, a backslash and the byte 1. They overwrite the start of the name
    // field, which follows the six signature bytes. The count of 6 leaves out the literal's
    // closing NUL, and the last two name bytes stay as ankFont made them. The comment at the top
    // of the source must not be ended by this name, yet the array must still carry it unchanged.
    const char name[] = "a*/b\\\x01";
    std::copy(name, name + 6, bytes.begin() + 6);
    const fontx::FontxFile ank(bytes);
    const fontx::FontxFile kanji(kanjiFont(14, 14, {{0x8140, 0x817E}, {0x8180, 0x8183}}));
    struct Case {
        const char* ident;
        const fontx::FontxFile* font;
    } cases[] = {{"ank_font", &ank}, {"SHGZN14X", &kanji}};
    // Both cases write to the same directory. The fatal checks on the compiler keep a failed
    // second build from running the first one's program.
    for (const auto& c : cases) {
        const auto header = dir / "font.h";
        const QByteArray source = app::cSource(*c.font, QString::fromLatin1(c.ident));
        writeFile(header, std::string(source.constData(), static_cast<std::size_t>(source.size())));
        // The header is included twice to exercise its guard, since a second definition of the
        // array would not compile. The program exits with 0 only if fwrite wrote _SIZE bytes and
        // sizeof the array is _SIZE as well.
        writeFile(dir / "main.c", std::string("#include <stdio.h>\n#include \"font.h\"\n#include \"font.h\"\n"
                                              "int main(void) {\n"
                                              "    return fwrite(") +
                                      c.ident + ", 1, " + c.ident + "_SIZE, stdout) == " + c.ident +
                                      "_SIZE && sizeof " + c.ident + " == " + c.ident + "_SIZE ? 0 : 1;\n}\n");
        QProcess compile;
        compile.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        // With -Werror a mere warning about the generated source fails the test.
        compile.start(cc, {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                           QStringLiteral("-o"), QStringLiteral("dump"), QStringLiteral("main.c")});
        // False both when the compiler could not be started and when it is still running after a
        // minute.
        ASSERT_TRUE(compile.waitForFinished(60000));
        ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
        QProcess run;
        // Started by its full path, because this process is not given the directory as its working
        // directory.
        run.start(QString::fromStdString((dir / "dump").string()), {});
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0);
        const QByteArray out = run.readAllStandardOutput();
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()),
                  std::vector<std::uint8_t>(c.font->bytes().begin(), c.font->bytes().end()));
    }
}

// A file that cannot be opened is recorded as a failure and gives an empty string, so the caller
// needs its own size check before it takes bytes from the result.
std::string readFile(const std::filesystem::path& path) {
    QFile in(QString::fromStdString(path.string()));
    if (!in.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << path;
    return in.readAll().toStdString();
}

// A toolchain is used only when its compiler, objcopy and objdump are all found. The first entry
// of compile is the program and the rest are its arguments; avr admits the forms that only AVR can
// build.
struct Toolchain {
    const char* what;
    QStringList compile;  // the compiler and its flags
    QString objcopy;
    QString objdump;
    bool avr;
};

// Runs a program in dir; its standard output, or a failure naming it.
std::string runIn(const TempDir& dir, const QString& program, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    p.start(program, args);
    // The exit status is tested before the exit code, which means nothing after a crash.
    // ADD_FAILURE is used because the fatal assertions cannot stand in a function that returns a
    // value; the caller therefore carries on with whatever output there was.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " " << args.join(QLatin1Char(' ')).toStdString() << ":\n"
                      << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// Each form of the C source, built as firmware builds it (each object's data
// in a section of its own), holds the font's bytes in the section the form
// says, at its alignment: the bytes are taken out of the object file and
// compared, for the host's compiler and the two microcontroller toolchains.
TEST(CSource, EveryFormCompilesToTheFontsBytesWithEveryToolchain) {
    const auto tool = [](const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); };
    // -fdata-sections puts each array in a section named after it, which the section names below
    // rely on. -c stops before linking, so the cross compilers need neither a main function nor
    // startup code.
    const QStringList strict{QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
                             QStringLiteral("-Werror"),  QStringLiteral("-O2"),   QStringLiteral("-fdata-sections"),
                             QStringLiteral("-c")};
    std::vector<Toolchain> toolchains;
    QStringList absent;
    const struct {
        const char* gcc;
        const char* objcopy;
        const char* objdump;
        const char* flags;
        bool avr;
    } wanted[] = {{"gcc", "objcopy", "objdump", "", false},
                  {"arm-none-eabi-gcc", "arm-none-eabi-objcopy", "arm-none-eabi-objdump", "-mcpu=cortex-m0", false},
                  {"avr-gcc", "avr-objcopy", "avr-objdump", "-mmcu=atmega328p", true}};
    for (const auto& w : wanted) {
        if (tool(w.gcc).isEmpty() || tool(w.objcopy).isEmpty() || tool(w.objdump).isEmpty()) {
            absent << QString::fromLatin1(w.gcc);
            continue;
        }
        QStringList compile{tool(w.gcc)};
        // The host's compiler has no extra flags, and an empty string passed on would count as an
        // argument of its own.
        if (*w.flags) compile << QString::fromLatin1(w.flags);
        compile << strict;
        toolchains.push_back({w.gcc, compile, tool(w.objcopy), tool(w.objdump), w.avr});
    }
    // Skips only when no toolchain is complete; one that is missing beside others is reported at
    // the end instead.
    if (toolchains.empty()) GTEST_SKIP() << "none of gcc, arm-none-eabi-gcc, avr-gcc is on the PATH; skipped";

    // The blocks hold 63 and 5 codes. At two bytes a row a glyph takes 28 bytes, so 68 glyphs make
    // 1904 bytes of dots after the header and block table.
    const fontx::FontxFile font(kanjiFont(14, 14, {{0x8140, 0x817E}, {0x889F, 0x88A3}}));
    const std::vector<std::uint8_t> expected(font.bytes().begin(), font.bytes().end());
    // What to generate and where to look for it. For the array shnm14, .rodata.% becomes
    // .rodata.shnm14. An align of 1 means that no alignment is checked.
    struct Form {
        const char* what;
        bool split;
        app::CArrayForm form;
        const char* section;  // where the bytes land; "%" the array's name
        int align;
        bool avrOnly;
    } forms[] = {
        {"one header", false, {}, ".rodata.%", 1, false},
        {"header and .c", true, {}, ".rodata.%", 1, false},
        {"a section of its own, aligned", false, {false, QStringLiteral(".fontdata"), 16}, ".fontdata", 16, false},
        {"split, in a section, aligned", true, {false, QStringLiteral("flash_fonts"), 8}, "flash_fonts", 8, false},
        {"AVR flash", false, {true, QString(), 0}, ".progmem.data.%", 1, true},
        {"AVR flash, split", true, {true, QString(), 2}, ".progmem.data.%", 2, true},
    };
    for (const auto& chain : toolchains) {
        for (const auto& f : forms) {
            if (f.avrOnly && !chain.avr) continue;
            SCOPED_TRACE(std::string(chain.what) + ": " + f.what);
            // A fresh directory for each form, so that no object or extracted file of an earlier
            // form can be mistaken for this one's.
            TempDir dir;
            const QString ident = QStringLiteral("shnm14");
            QString unit = QStringLiteral("data.c");
            if (f.split) {
                const auto pair = app::cSourceSplit(font, ident, QStringLiteral("shnm14.h"), f.form);
                writeFile(dir / "shnm14.h", pair.header.toStdString());
                writeFile(dir / "data.c", pair.source.toStdString());
                // The header alone declares what a program uses, in C and in C++.
                writeFile(dir / "use.c",
                          "#include \"shnm14.h\"\n#include \"shnm14.h\"\n"
                          "unsigned use(void) { return shnm14_SIZE + shnm14_WIDTH * shnm14_HEIGHT\n"
                          "    + shnm14_CODE_TYPE + shnm14_BLOCKS + sizeof shnm14; }\n");
                // mid returns a new list, so appending the file name leaves the toolchain's own
                // arguments as they were. The use of sizeof in use.c compiles only if the header
                // declares the array with its length.
                runIn(dir, chain.compile.first(), chain.compile.mid(1) << QStringLiteral("use.c"));
                const std::string header = pair.header.toStdString();
                EXPECT_NE(header.find("#define shnm14_WIDTH 14\n#define shnm14_HEIGHT 14\n#define shnm14_CODE_TYPE 1\n"
                                      "#define shnm14_BLOCKS 2\n"),
                          std::string::npos);
            } else {
                writeFile(dir / "shnm14.h", app::cSource(font, ident, f.form).toStdString());
                // In the single-header form the array is static, and the optimiser may drop a
                // static array that nothing uses. Returning its address from a function visible
                // outside the file keeps it in the object.
                writeFile(dir / "data.c",
                          "#include \"shnm14.h\"\n"
                          "const uint8_t* font_of(void) { return shnm14; }\n");
            }
            // No output name is given, so the compiler writes data.o, which the objcopy and
            // objdump steps read.
            runIn(dir, chain.compile.first(), chain.compile.mid(1) << unit);
            const QString section = QString::fromLatin1(f.section).replace(QLatin1Char('%'), ident);
            // Writes the raw contents of that one section, without headers or symbols, so that
            // offset 0 of bytes.bin is the section's first byte.
            runIn(dir, chain.objcopy,
                  {QStringLiteral("-O"), QStringLiteral("binary"), QStringLiteral("-j"), section,
                   QStringLiteral("data.o"), QStringLiteral("bytes.bin")});
            const std::string got = readFile(dir / "bytes.bin");
            // The section may be longer than the font, but the font must lie at its start. The
            // check is fatal because a shorter result would put the end of the range compared next
            // past the end of got.
            ASSERT_GE(got.size(), expected.size()) << section.toStdString();
            EXPECT_EQ(
                std::vector<std::uint8_t>(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                expected);
            if (f.align > 1) {
                const std::string headers = runIn(dir, chain.objdump, {QStringLiteral("-h"), QStringLiteral("data.o")});
                // The space after the name makes the match end where the section's name ends, so a
                // longer name with the same beginning is not taken for it.
                const auto at = headers.find(section.toStdString() + " ");
                ASSERT_NE(at, std::string::npos) << headers;
                const std::string line = headers.substr(at, headers.find('\n', at) - at);
                // objdump prints an alignment as a power of two on the section's line. The number
                // of trailing zero bits is the exponent: 16 gives 2**4, 8 gives 2**3 and 2 gives
                // 2**1. This holds only for alignments that are powers of two, as those in the
                // table are.
                EXPECT_NE(line.find("2**" + std::to_string(std::countr_zero(static_cast<unsigned>(f.align)))),
                          std::string::npos)
                    << line;
            }
        }
    }
    // The test still passes with a toolchain absent, so the output says which compilers were left
    // out.
    if (!absent.isEmpty())
        std::cerr << "not tried, not on the PATH: " << absent.join(QStringLiteral(", ")).toStdString() << "\n";
}

}  // namespace
}  // namespace dotscope::test
