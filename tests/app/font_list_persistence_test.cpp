#include "app/font_list_persistence.h"
#include "app/font_list.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <QDir>

namespace dotscope {
namespace {

using test::qpath;

QStringList fullPaths(const QList<app::TFName>& fonts) {
    QStringList out;
    for (const auto& f : fonts) out.append(f.fullPath());
    return out;
}

TEST(FontListLoading, MissingFilesFoldersAndRepeatedNamesAreSkippedTheFirstWinning) {
    test::TempDir dir;
    for (const char* name : {"x/k16.fnt", "y/K16.FNT", "x/a16.fnt", "#1/k12.fnt", "x/not a font.fnt", "rel/k24.fnt"}) {
        std::filesystem::create_directories((dir / name).parent_path());
        test::writeFile(dir / name, std::string("any bytes: the list does not look inside"));
    }
    std::filesystem::create_directories(dir / "x" / "dir.fnt");
    const QStringList stored = {
        qpath(dir / "gone.fnt"),  // deleted since the last run
        qpath(dir / "x" / "k16.fnt"),
        qpath(dir / "y" / "K16.FNT"),   // the same name in another case and folder
        qpath(dir / "x" / "dir.fnt"),   // a folder now
        qpath(dir / "#1" / "k12.fnt"),  // "#" in a folder name
        qpath(dir / "x" / "a16.fnt"),   // named like a font already in the list
        qpath(dir / "x" / "not a font.fnt"),
        QStringLiteral("k24.fnt"),  // relative: looked for in the folders given
        QString(),
    };
    const QStringList searchDirs = {qpath(dir / "nothing here"), qpath(dir / "rel")};
    const auto fonts = app::fontsToLoad(stored, {QStringLiteral("A16.fnt")}, searchDirs);
    EXPECT_EQ(fullPaths(fonts), (QStringList{qpath(dir / "x" / "k16.fnt"), qpath(dir / "#1" / "k12.fnt"),
                                             qpath(dir / "x" / "not a font.fnt"), qpath(dir / "rel" / "k24.fnt")}));
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_EQ(fonts[0].fileName(), QStringLiteral("k16.fnt"));
}

TEST(FontListLoading, NamesMatchIgnoringOnlyTheCaseOfAToZ) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool same;
    } cases[] = {
        {u"K16.FNT", u"k16.fnt", true},
        {u"\u00C9.fnt", u"\u00E9.fnt", false},  // É and é stay apart
        {u"\uFF21.fnt", u"\uFF41.fnt", false},  // so do the full-width letters
        {u"k16.fnt", u"k16.fnt ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::fontNameKey(QStringView(c.a)) == app::fontNameKey(QStringView(c.b)), c.same)
            << QString::fromUtf16(c.a).toStdString();
}

}  // namespace
}  // namespace dotscope
