#include "app/recent_files.h"
#include "app/ini_document.h"
#include "ini_text.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

namespace dotscope {
namespace {

using app::IniDocument;
using app::RecentFiles;

QString p(int n) { return QStringLiteral("/texts/t%1.txt").arg(n); }

RecentFiles filled(std::initializer_list<int> newestFirst) {
    RecentFiles r;
    for (auto it = std::rbegin(newestFirst); it != std::rend(newestFirst); ++it) r.add(p(*it));
    return r;
}

QStringList paths(std::initializer_list<int> ns) {
    QStringList out;
    for (int n : ns) out.append(p(n));
    return out;
}

TEST(RecentFilesAdd, NewestFirstAndTheEleventhDropsTheOldest) {
    RecentFiles r;
    for (int n = 1; n <= 10; ++n) r.add(p(n));
    EXPECT_EQ(r.files(), paths({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    r.add(p(11));
    EXPECT_EQ(r.files(), paths({11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST(RecentFilesAdd, AListedPathSwapsPlacesWithTheFirst) {
    struct Case {
        int added;
        QStringList expected;
    } cases[] = {
        {3, paths({3, 2, 1, 4})},  // the first entry takes the old place of the path
        {4, paths({4, 2, 3, 1})},  // also from the bottom: no shifting of the rest
        {1, paths({1, 2, 3, 4})},  // already first: nothing moves
    };
    for (const auto& c : cases) {
        RecentFiles r = filled({1, 2, 3, 4});
        r.add(p(c.added));
        EXPECT_EQ(r.files(), c.expected) << c.added;
    }
}

TEST(RecentFilesAdd, RelativePathsAreMadeFullAndEmptyOnesIgnored) {
    RecentFiles r;
    r.add(QString());
    r.add(QStringLiteral("notes.txt"));
    EXPECT_EQ(r.files(), QStringList{QDir::current().absoluteFilePath(QStringLiteral("notes.txt"))});
}

TEST(RecentFilesCaptions, NumberDotTwoSpacesPath) {
    EXPECT_EQ(filled({2, 1}).captions(),
              (QStringList{QStringLiteral("1.  /texts/t2.txt"), QStringLiteral("2.  /texts/t1.txt")}));
}

TEST(RecentFilesIni, SaveErasesTheSectionAndWritesTheKeysInOrder) {
    IniDocument ini = IniDocument::parse("[mruTextList]\nFile7=/old\nCount=7\nextra=x\n");
    filled({2, 1}).save(ini, QStringLiteral("mruTextList"));
    EXPECT_EQ(test::iniText(ini.serialize()),
              "[mruTextList]\nMaxRecent=10\nCount=2\nFile1=/texts/t2.txt\nFile2=/texts/t1.txt\n");
}

TEST(RecentFilesIni, ARoundTripKeepsCapacityAndOrder) {
    RecentFiles saved(4);
    for (int n = 1; n <= 6; ++n) saved.add(p(n));
    IniDocument ini;
    saved.save(ini, QStringLiteral("mruFontList"));
    RecentFiles loaded = filled({9});
    loaded.load(IniDocument::parse(ini.serialize()), QStringLiteral("mruFontList"));
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.maxRecent(), 4);
}

TEST(RecentFilesIni, LoadingAHandEditedSection) {
    struct Case {
        const char* section;
        int maxRecent;
        std::vector<const char*> files;
    } cases[] = {
        // Empty entries are skipped, entries beyond Count ignored, any letter case.
        {"[mrutextlist]\nmaxrecent=5\ncount=4\nfile1=/a\nFILE2=\nFile4=/d\nFile5=/e\n", 5, {"/a", "/d"}},
        // Keys in any order in the file: the number decides.
        {"[mruTextList]\nCount=3\nFile3=/c\nFile1=/a\nFile2=/b\n", 10, {"/a", "/b", "/c"}},
        // No more than the capacity.
        {"[mruTextList]\nMaxRecent=2\nCount=3\nFile1=/a\nFile2=/b\nFile3=/c\n", 2, {"/a", "/b"}},
        // A capacity that is not a number, zero or absurd: the default.
        {"[mruTextList]\nMaxRecent=ten\nCount=1\nFile1=/a\n", 10, {"/a"}},
        {"[mruTextList]\nMaxRecent=0\nCount=1\nFile1=/a\n", 10, {"/a"}},
        {"[mruTextList]\nMaxRecent=100000\nCount=1\nFile1=/a\n", 10, {"/a"}},
        // No count, a broken or negative count: nothing; leading zeros name no key.
        {"[mruTextList]\nFile1=/a\n", 10, {}},
        {"[mruTextList]\nCount=x\nFile1=/a\n", 10, {}},
        {"[mruTextList]\nCount=-1\nFile1=/a\n", 10, {}},
        {"[mruTextList]\nCount=2\nFile01=/a\nFile2=/b\n", 10, {"/b"}},
        // A huge count costs only the keys that are there.
        {"[mruTextList]\nCount=2147483647\nFile1=/a\n", 10, {"/a"}},
    };
    for (const auto& c : cases) {
        RecentFiles r = filled({7, 8});
        r.load(IniDocument::parse(c.section), QStringLiteral("mruTextList"));
        EXPECT_EQ(r.maxRecent(), c.maxRecent) << c.section;
        QStringList expected;
        for (const char* f : c.files) expected.append(QString::fromUtf8(f));
        EXPECT_EQ(r.files(), expected) << c.section;
    }
}

TEST(RecentFilesIni, APathWithALineBreakIsLeftOutRatherThanSpillingIntoTheFile) {
    RecentFiles r;
    r.add(QStringLiteral("/a"));
    r.add(QStringLiteral("/evil\n[property]\nkCodeStart=1"));
    IniDocument ini;
    r.save(ini, QStringLiteral("mruTextList"));
    EXPECT_EQ(test::iniText(ini.serialize()), "[mruTextList]\nMaxRecent=10\nCount=1\nFile1=/a\n");
}

}  // namespace
}  // namespace dotscope
