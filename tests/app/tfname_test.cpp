// File names taken apart: the Windows rules on every platform, and the
// platform's own rules where they differ.

#include "app/tfname.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

namespace dotscope::app {
namespace {

using dotscope::test::utf8;

TEST(TFNameWindows, PartsOfAPath) {
    struct Case {
        const char* path;
        const char* fileName;
        const char* dirPath;
    } cases[] = {
        {"C:\\fonts\\k16.fnt", "k16.fnt", "C:\\fonts"},
        {"C:\\k16.fnt", "k16.fnt", "C:\\"},  // a drive root keeps its separator
        {"\\k16.fnt", "k16.fnt", "\\"},
        {"C:k16.fnt", "k16.fnt", "C:"},
        {"k16.fnt", "k16.fnt", ""},
        {"C:/fonts/sub\\k16.fnt", "k16.fnt", "C:/fonts/sub"},
        {"\\\\server\\k16.fnt", "k16.fnt", "\\\\server"},
        {"C:\\fonts\\", "", "C:\\fonts"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const TFName name(utf8(c.path), PathRules::windows);
        EXPECT_EQ(name.fileName(), utf8(c.fileName)) << c.path;
        EXPECT_EQ(pathDir(utf8(c.path), PathRules::windows), utf8(c.dirPath)) << c.path;
        EXPECT_EQ(name.fullPath(), utf8(c.path)) << c.path;
    }
}

TEST(TFNameWindows, ExtensionsAndTheirReplacement) {
    struct Case {
        const char* path;
        const char* ext;
        const char* withIni;
    } cases[] = {
        {"C:\\tools\\viewer.exe", ".exe", "C:\\tools\\viewer.ini"},
        {"C:\\tools.old\\viewer", "", "C:\\tools.old\\viewer.ini"},  // a dot in a folder is no extension
        {"C:a.b", ".b", "C:a.ini"},
        {"C:.\\x", "", "C:.\\x.ini"},
        {"viewer.tar.gz", ".gz", "viewer.tar.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pathExt(utf8(c.path), PathRules::windows), utf8(c.ext)) << c.path;
        EXPECT_EQ(TFName(utf8(c.path), PathRules::windows).changeExt(QStringLiteral("ini")), utf8(c.withIni)) << c.path;
    }
}

TEST(TFNamePosix, ColonAndBackslashAreOrdinaryCharacters) {
    const TFName name(utf8("/data/a:b\\c.fnt"), PathRules::posix);
    EXPECT_EQ(name.fileName(), utf8("a:b\\c.fnt"));
    EXPECT_EQ(pathDir(name.fullPath(), PathRules::posix), utf8("/data"));
    EXPECT_EQ(pathDir(utf8("/k16.fnt"), PathRules::posix), utf8("/"));
    EXPECT_EQ(pathExt(utf8("/x.d/name"), PathRules::posix), QString());
    EXPECT_EQ(pathExt(utf8("/x/name.d\\e"), PathRules::posix), utf8(".d\\e"));
}

// A "#" is part of a file name: a font in a folder named with one must be
// found again. Only a stored path loses its one leading "#".
TEST(TFNameHash, KeptInPathsAndDroppedOnceFromStoredOnes) {
    const TFName name(utf8("/fonts/#1/k#16.fnt"), PathRules::posix);
    EXPECT_EQ(name.fullPath(), utf8("/fonts/#1/k#16.fnt"));
    EXPECT_EQ(name.fileName(), utf8("k#16.fnt"));
    EXPECT_EQ(TFName::toStored(name.fullPath()), utf8("#/fonts/#1/k#16.fnt"));
    EXPECT_EQ(TFName::pathFromStored(TFName::toStored(name.fullPath())), name.fullPath());
    EXPECT_EQ(TFName::pathFromStored(utf8("##/odd/k12.fnt")), utf8("#/odd/k12.fnt"));
    EXPECT_EQ(TFName::pathFromStored(utf8("#C:\\fonts\\k16.fnt")), utf8("C:\\fonts\\k16.fnt"));
    EXPECT_EQ(TFName::pathFromStored(utf8("font.fnt")), utf8("font.fnt"));  // written by hand, without the mark
}

TEST(TFNameFileExists, OnlyForAnExistingFileThatIsNotAFolder) {
    test::TempDir dir;
    test::writeFile(dir / "#a.fnt", std::string("x"));
    const auto q = [](const std::filesystem::path& p) { return QString::fromStdString(p.string()); };
    EXPECT_TRUE(TFName::fileExists(q(dir / "#a.fnt")));
    EXPECT_FALSE(TFName::fileExists(q(dir / "a.fnt")));
    EXPECT_FALSE(TFName::fileExists(q(dir.path())));
    EXPECT_FALSE(TFName::fileExists(QString()));
    // The name reaches the file system whole, or not at all.
    test::writeFile(dir / u8"漢字.fnt", std::string("x"));
    EXPECT_TRUE(TFName::fileExists(QString::fromStdU16String((dir / u8"漢字.fnt").u16string())));
    EXPECT_FALSE(TFName::fileExists(q(dir / "#a.fnt") + QChar(0) + utf8("x")));
#ifndef _WIN32
    // A link counts as what it leads to.
    std::filesystem::create_symlink(dir / "#a.fnt", dir / "link.fnt");
    std::filesystem::create_symlink(dir / "none.fnt", dir / "broken.fnt");
    std::filesystem::create_directory_symlink(dir.path(), dir / "folder.fnt");
    EXPECT_TRUE(TFName::fileExists(q(dir / "link.fnt")));
    EXPECT_FALSE(TFName::fileExists(q(dir / "broken.fnt")));
    EXPECT_FALSE(TFName::fileExists(q(dir / "folder.fnt")));
#endif
}

}  // namespace
}  // namespace dotscope::app
