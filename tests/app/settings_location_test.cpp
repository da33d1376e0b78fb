#include "app/settings_location.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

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
    for (const auto& c : cases) {
        QString probed;
        const auto where = app::settingsLocation(exe, config, [&](const QString& d) {
            probed = d;
            return c.exeDirWritable;
        });
        EXPECT_EQ(probed, qpath(dir / "bin"));
        EXPECT_EQ(where.exeDir, qpath(dir / "bin"));
        EXPECT_EQ(where.besideExe, c.exeDirWritable);
        EXPECT_EQ(where.settingsFile, QDir(c.settingsDir).filePath(QStringLiteral("dotscope.ini")));
        EXPECT_EQ(where.resumeTextFile, QDir(c.settingsDir).filePath(QStringLiteral("font_text.txt")));
    }
}

TEST(SettingsLocation, TheSettingsFileIsNamedLikeTheExecutable) {
    const auto where = app::settingsLocation(QStringLiteral("/opt/tools.v2/viewer.exe"), QString(),
                                             [](const QString&) { return true; });
    EXPECT_EQ(where.settingsFile, QStringLiteral("/opt/tools.v2/viewer.ini"));
}

TEST(SettingsLocation, DefaultTextIsLookedForBesideTheExecutableFirstThenBesideTheSettings) {
    test::TempDir dir;
    const auto where = app::settingsLocation(qpath(dir / "bin" / "dotscope"), qpath(dir / "config"),
                                             [](const QString&) { return false; });
    for (const char* sub : {"bin", "config"}) std::filesystem::create_directories(dir / sub);
    EXPECT_EQ(where.findFile(QStringLiteral("default.txt")), QString());

    test::writeFile(dir / "config" / "default.txt", std::string("mine"));
    EXPECT_EQ(where.findFile(QStringLiteral("default.txt")), qpath(dir / "config" / "default.txt"));
    test::writeFile(dir / "bin" / "default.txt", std::string("shipped"));
    EXPECT_EQ(where.findFile(QStringLiteral("default.txt")), qpath(dir / "bin" / "default.txt"));

    // An absolute name is taken as it is; a folder is not a text.
    EXPECT_EQ(where.findFile(qpath(dir / "config" / "default.txt")), qpath(dir / "config" / "default.txt"));
    EXPECT_EQ(where.findFile(qpath(dir / "config")), QString());
    EXPECT_EQ(where.findFile(QString()), QString());
}

TEST(SettingsLocation, TheWritabilityProbeCreatesAFileToTellAndLeavesNothingBehind) {
    test::TempDir dir;
    test::writeFile(dir / "plain", std::string("x"));
    EXPECT_TRUE(app::folderIsWritable(qpath(dir.path())));
    EXPECT_FALSE(app::folderIsWritable(qpath(dir / "missing")));
    EXPECT_FALSE(app::folderIsWritable(qpath(dir / "plain")));
    EXPECT_EQ(QDir(qpath(dir.path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain")});
}

TEST(SettingsLocation, AnInstalledProgramKeepsItsSettingsInTheUsersFolderEvenWhereItCouldWriteBesideItself) {
    const QString marker = app::installedProgramMarker();
    if (marker.isEmpty()) GTEST_SKIP() << "this build installs no desktop entry";
    test::TempDir dir;
    const QString bin = qpath(dir / "prefix" / "bin");
    QDir().mkpath(bin);
    EXPECT_FALSE(app::isInstalledProgramDir(bin));
    EXPECT_TRUE(app::keepsSettingsBesideItself(bin));  // a copy in a folder of its own

    const QString entry = QDir::cleanPath(QDir(bin).filePath(marker));
    QDir().mkpath(QFileInfo(entry).absolutePath());
    test::writeFile(entry.toStdString(), std::string("[Desktop Entry]\n"));
    EXPECT_TRUE(app::isInstalledProgramDir(bin));
    EXPECT_FALSE(app::keepsSettingsBesideItself(bin));
}

}  // namespace
}  // namespace dotscope
