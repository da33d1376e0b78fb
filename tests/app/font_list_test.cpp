// The font lists as data: order, the duplicate rule, where entries land.

#include "app/font_list.h"
#include "support/qt_text.h"

#include <gtest/gtest.h>

namespace dotscope::app {
namespace {

using dotscope::test::utf8;

QStringList texts(const FontList& list) {
    QStringList result;
    for (int i = 0; i < list.size(); ++i) result << list.at(i).text;
    return result;
}

TEST(FontList, KeepsEntriesInNameOrderWithCaseIgnored) {
    FontList list;
    struct Step {
        const char* path;
        int row;
        bool inserted;
    } steps[] = {
        {"/f/k16.fnt", 0, true},  {"/f/B.FNT", 0, true},  {"/f/a.fnt", 0, true},
        {"/f/Z.fnt", 3, true},    {"/g/A.FNT", 0, false},  // a.fnt from another folder: the one listed stays
        {"/f/k16.FNT", 2, false}, {"/f/_x.fnt", 0, true},  // "_" sorts before every letter, either case
    };
    for (const auto& s : steps) {
        const auto added = list.add(utf8(s.path));
        EXPECT_EQ(added.row, s.row) << s.path;
        EXPECT_EQ(added.inserted, s.inserted) << s.path;
    }
    EXPECT_EQ(texts(list), (QStringList{utf8("_x.fnt"), utf8("a.fnt"), utf8("B.FNT"), utf8("k16.fnt"), utf8("Z.fnt")}));
    EXPECT_EQ(list.at(1).name.fullPath(), utf8("/f/a.fnt"));
    EXPECT_EQ(list.paths().size(), 5);
}

TEST(FontList, OnlyTheLettersAToZIgnoreCase) {
    EXPECT_EQ(compareFontNames(utf8("ABC.fnt"), utf8("abc.FNT")), 0);
    EXPECT_NE(compareFontNames(utf8("Ä.fnt"), utf8("ä.fnt")), 0);
    EXPECT_NE(compareFontNames(utf8("ＡＢ.fnt"), utf8("ａｂ.fnt")), 0);  // full-width letters
    EXPECT_LT(compareFontNames(utf8("ab"), utf8("ABC")), 0);
}

TEST(FontList, RemovingKeepsTheOrder) {
    FontList list;
    for (const char* p : {"/c.fnt", "/a.fnt", "/b.fnt"}) list.add(utf8(p));
    list.removeAt(1);
    EXPECT_EQ(texts(list), (QStringList{utf8("a.fnt"), utf8("c.fnt")}));
    EXPECT_EQ(list.add(utf8("/B.fnt")).row, 1);
    list.clear();
    EXPECT_TRUE(list.empty());
}

// A stored list comes in at once; out of order (edited by hand) or merged
// into entries already there, it must end as one add after another would.
TEST(FontList, AddingAllAtOnceEndsAsAddingOneByOne) {
    const QStringList listed = {utf8("/f/m.fnt"), utf8("/f/B.fnt")};
    const QStringList stored = {utf8("/g/z.FNT"), utf8("/g/a.fnt"), utf8("/g/C.fnt"), utf8("/g/_.fnt")};
    FontList oneByOne;
    FontList atOnce;
    QList<TFName> fonts;
    for (const QString& p : listed) {
        oneByOne.add(p);
        atOnce.add(p);
    }
    for (const QString& p : stored) {
        oneByOne.add(p);
        fonts.append(TFName(p));
    }
    atOnce.addAll(fonts);
    EXPECT_EQ(texts(atOnce), texts(oneByOne));
    EXPECT_EQ(atOnce.paths(), oneByOne.paths());
}

}  // namespace
}  // namespace dotscope::app
