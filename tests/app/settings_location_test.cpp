/*
 * Checks where the settings file and the resume text are placed and how they are found again,
 * using real files in a temporary folder. Most tests build a location from an executable path, a
 * configuration folder and a callback that answers whether a folder is writable, so either answer
 * can be forced without touching permissions. They then create files step by step and ask again,
 * which makes the order of the writes part of each test. The rest compare the lookup of a whole
 * list with single lookups, and try the real write probe and the check for an installed program.
 */
#include "app/settings_location.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <string>

namespace dotscope {
namespace {

using test::qpath;

TEST(SettingsLocation, BesideTheExecutableWhenItsFolderIsWritableElseInTheUsersConfiguration) {
    test::TempDir dir;
    const QString exe = qpath(dir / "bin" / "dotscope");
    const QString config = qpath(dir / "config" / "dotscope");
    struct Case {
        bool exeDirWritable;
        QString settingsDir;
    } cases[] = {{true, qpath(dir / "bin")}, {false, config}};
    // Neither folder is created here, so these paths must come out right without existing on disk.
    for (const auto& c : cases) {
        QString probed;
        const auto where = app::settingsLocation(exe, config, [&](const QString& d) {
            probed = d;
            return c.exeDirWritable;
        });
        // The callback must be asked about the executable's folder, not about the executable's own
        // path.
        EXPECT_EQ(probed, qpath(dir / "bin"));
        EXPECT_EQ(where.exeDir, qpath(dir / "bin"));
        EXPECT_EQ(where.besideExe, c.exeDirWritable);
        EXPECT_EQ(where.settingsFile, QDir(c.settingsDir).filePath(QStringLiteral("dotscope.ini")));
        EXPECT_EQ(where.resumeTextFile, QDir(c.settingsDir).filePath(QStringLiteral("font_text.txt")));
    }
}

TEST(SettingsLocation, TheSettingsFileIsNamedLikeTheExecutable) {
    // Only the last suffix of the file name is replaced: "viewer.exe" gives "viewer.ini", while
    // the dot in the folder name "tools.v2" stays. The configuration folder can be empty because
    // the callback reports the executable's folder as writable.
    const auto where = app::settingsLocation(QStringLiteral("/opt/tools.v2/viewer.exe"), QString(),
                                             [](const QString&) { return true; });
    EXPECT_EQ(where.settingsFile, QStringLiteral("/opt/tools.v2/viewer.ini"));
}

TEST(SettingsLocation, DefaultTextIsLookedForBesideTheExecutableFirstThenBesideTheSettings) {
    test::TempDir dir;
    const auto where = app::settingsLocation(qpath(dir / "bin" / "dotscope"), qpath(dir / "config"),
                                             [](const QString&) { return false; });
    for (const char* sub : {"bin", "config"}) std::filesystem::create_directories(dir / sub);
    // With both folders present but empty, a failed search gives an empty string, not a path that
    // does not exist.
    EXPECT_EQ(where.findFile(QStringLiteral("default.txt")), QString());

    // The file in the configuration folder comes first, to show the fallback. Written after the
    // one in "bin" it would never be returned, since "bin" wins as soon as it has the name.
    test::writeFile(dir / "config" / "default.txt", std::string("mine"));
    EXPECT_EQ(where.findFile(QStringLiteral("default.txt")), qpath(dir / "config" / "default.txt"));
    test::writeFile(dir / "bin" / "default.txt", std::string("shipped"));
    EXPECT_EQ(where.findFile(QStringLiteral("default.txt")), qpath(dir / "bin" / "default.txt"));

    // An absolute name is taken as it is; a folder is not a text.
    EXPECT_EQ(where.findFile(qpath(dir / "config" / "default.txt")), qpath(dir / "config" / "default.txt"));
    EXPECT_EQ(where.findFile(qpath(dir / "config")), QString());
    EXPECT_EQ(where.findFile(QString()), QString());
}

TEST(SettingsLocation, ACopyInAReadOnlyFolderStartsFromTheSettingsBesideIt) {
    test::TempDir dir;
    const QString exe = qpath(dir / "bin" / "dotscope");
    const QString config = qpath(dir / "config");
    const QString besideExe = qpath(dir / "bin" / "dotscope.ini");
    const QString inConfig = qpath(dir / "config" / "dotscope.ini");
    // Builds a new location on each call, because startingFile is a plain member: each check then
    // reflects the files written up to that point.
    const auto where = [&](bool writable) {
        return app::settingsLocation(exe, config, [=](const QString&) { return writable; });
    };
    for (const char* sub : {"bin", "config"}) std::filesystem::create_directories(dir / sub);
    // Nothing beside it: the configuration folder's file, which is not there yet.
    EXPECT_EQ(where(false).startingFile, inConfig);
    // This is true only when the settings are read beside the executable but written elsewhere. It
    // is therefore false here, where both are the configuration folder's file, and also below for
    // a writable folder, where both are the one beside the executable.
    EXPECT_FALSE(where(false).startsFromExeDir());

    test::writeFile(dir / "bin" / "dotscope.ini", std::string("[property]\nfont_gapx=2\n"));
    EXPECT_EQ(where(false).startingFile, besideExe);
    EXPECT_EQ(where(false).settingsFile, inConfig);
    EXPECT_TRUE(where(false).startsFromExeDir());
    // A writable folder keeps its settings there, read and written.
    EXPECT_EQ(where(true).startingFile, besideExe);
    EXPECT_FALSE(where(true).startsFromExeDir());
    // Once a close has written the configuration folder's file, that is read.
    test::writeFile(dir / "config" / "dotscope.ini", std::string("[property]\nfont_gapx=3\n"));
    EXPECT_EQ(where(false).startingFile, inConfig);
}

TEST(SettingsLocation, TheResumeTextIsLookedForBesideTheSettingsReadFirst) {
    test::TempDir dir;
    for (const char* sub : {"bin", "config"}) std::filesystem::create_directories(dir / sub);
    test::writeFile(dir / "bin" / "font_text.txt", std::string("shipped"));
    test::writeFile(dir / "bin" / "default.txt", std::string("shipped"));
    const auto where = app::settingsLocation(qpath(dir / "bin" / "dotscope"), qpath(dir / "config"),
                                             [](const QString&) { return false; });
    // A first run of the copy: only the one beside it.
    EXPECT_EQ(where.findStoredText(QStringLiteral("font_text.txt")), qpath(dir / "bin" / "font_text.txt"));
    // Later runs read the settings the last close wrote, which name the text it wrote beside them.
    test::writeFile(dir / "config" / "font_text.txt", std::string("typed since"));
    // Both names now exist in both folders, so only the search order decides: the resume text's
    // own name tries the settings folder first, any other name the executable's.
    test::writeFile(dir / "config" / "default.txt", std::string("mine"));
    EXPECT_EQ(where.findStoredText(QStringLiteral("font_text.txt")), qpath(dir / "config" / "font_text.txt"));
    // Any other name as before: beside the executable first.
    EXPECT_EQ(where.findStoredText(QStringLiteral("default.txt")), qpath(dir / "bin" / "default.txt"));
}

// A stored list of many fonts from one folder is checked by listing the
// folder; what it finds must be what asking for each file finds, for the
// files that are there, the ones that are gone and everything in between.
TEST(SettingsLocation, LookingUpAWholeListFindsWhatLookingUpEachNameFinds) {
    test::TempDir dir;
    for (const char* sub : {"many", "few", "beside"}) std::filesystem::create_directories(dir / sub);
    QStringList names;
    // These 40 existing files must stay first in the list: the checks at the end rely on indexes 0
    // to 39 being present and index 40 being "gone.fnt".
    for (int i = 0; i < 40; ++i) {
        test::writeFile(dir / "many" / ("f" + std::to_string(i) + ".fnt"), std::string("x"));
        names << qpath(dir / "many" / ("f" + std::to_string(i) + ".fnt"));
    }
    std::filesystem::create_directories(dir / "many" / "folder.fnt");
    test::writeFile(dir / "few" / "one.fnt", std::string("x"));
    test::writeFile(dir / "beside" / "rel.fnt", std::string("x"));
    // Names on which a folder listing could differ from a direct lookup: a missing file, a folder
    // named like a font, other letter case, a missing subfolder, relative names, an empty name, a
    // trailing NUL and a path with "/./" in it. No result is spelled out, since some, such as
    // "F1.FNT", depend on the file system.
    names << qpath(dir / "many" / "gone.fnt") << qpath(dir / "many" / "folder.fnt") << qpath(dir / "many" / "F1.FNT")
          << qpath(dir / "many" / "sub" / "f1.fnt") << qpath(dir / "few" / "one.fnt") << qpath(dir / "few" / "two.fnt")
          << QStringLiteral("rel.fnt") << QStringLiteral("gone.fnt") << QString()
          << qpath(dir / "many" / "f2.fnt") + QChar(0) << qpath(dir / "many") + QStringLiteral("/./f3.fnt");
#ifndef _WIN32
    // One link leads to a file and one to a folder, so the listing has to judge a link by its
    // target, as a direct lookup does.
    std::filesystem::create_symlink(dir / "few" / "one.fnt", dir / "many" / "link.fnt");
    std::filesystem::create_symlink(dir / "many" / "folder.fnt", dir / "many" / "dirlink.fnt");
    names << qpath(dir / "many" / "link.fnt") << qpath(dir / "many" / "dirlink.fnt");
#endif
    const QStringList dirs = {qpath(dir / "beside")};
    const std::vector<QString> found = app::findAllInFolders(names, dirs);
    // One result per name, in the same order; the loop below indexes both lists together, so a
    // wrong size must stop the test here.
    ASSERT_EQ(found.size(), static_cast<std::size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(found[static_cast<std::size_t>(i)], app::findInFolders(names[i], dirs)) << names[i].toStdString();
    // Not by finding nothing: the files there are found, the one gone is not.
    EXPECT_EQ(std::count(found.begin(), found.begin() + 40, QString()), 0);
    EXPECT_EQ(found[40], QString());
}

TEST(SettingsLocation, TheWritabilityProbeCreatesAFileToTellAndLeavesNothingBehind) {
    test::TempDir dir;
    test::writeFile(dir / "plain", std::string("x"));
    EXPECT_TRUE(app::folderIsWritable(qpath(dir.path())));
    EXPECT_FALSE(app::folderIsWritable(qpath(dir / "missing")));
    EXPECT_FALSE(app::folderIsWritable(qpath(dir / "plain")));
    // Hidden entries are listed too, so a leftover probe file would show under any name. The
    // single entry also proves that probing "missing" did not create it.
    EXPECT_EQ(QDir(qpath(dir.path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain")});
}

TEST(SettingsLocation, AnInstalledProgramKeepsItsSettingsInTheUsersFolderEvenWhereItCouldWriteBesideItself) {
    const QString marker = app::installedProgramMarker();
    // Without a marker path there is nothing to create that would make a folder count as
    // installed.
    if (marker.isEmpty()) GTEST_SKIP() << "this build installs no desktop entry";
    test::TempDir dir;
    const QString bin = qpath(dir / "prefix" / "bin");
    QDir().mkpath(bin);
    EXPECT_FALSE(app::isInstalledProgramDir(bin));
    EXPECT_TRUE(app::keepsSettingsBesideItself(bin));  // a copy in a folder of its own

    // The marker is resolved against the program's folder, and cleanPath removes any ".." steps
    // before the parent folder is created.
    const QString entry = QDir::cleanPath(QDir(bin).filePath(marker));
    QDir().mkpath(QFileInfo(entry).absolutePath());
    test::writeFile(entry.toStdString(), std::string("[Desktop Entry]\n"));
    EXPECT_TRUE(app::isInstalledProgramDir(bin));
    // The folder is as writable as it was when the same call gave true above; only the marker file
    // has changed the answer.
    EXPECT_FALSE(app::keepsSettingsBesideItself(bin));
}

}  // namespace
}  // namespace dotscope
