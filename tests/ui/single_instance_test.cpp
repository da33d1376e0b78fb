// Two programs on one settings file, as a user starts them: copies of the
// real executable in a folder of their own, on the offscreen platform.

#include "ui/single_instance.h"
#include "app/settings_file.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace dotscope::ui::test {
namespace {

QString utf8(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

class TwoProgramsTest : public ::testing::Test {
protected:
    dotscope::test::TempDir dir;
    QString exe = utf8(dir / "dotscope");
    QString ini = utf8(dir / "dotscope.ini");
    std::vector<std::unique_ptr<QProcess>> programs;

    void SetUp() override { ASSERT_TRUE(QFile::copy(QStringLiteral(DOTSCOPE_EXECUTABLE), exe)); }
    void TearDown() override {
        for (auto& p : programs)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
    }

    // closeAfter: the environment switch that closes the window, as a user
    // would, at that point ("SHOW" or "HANDOVER"); empty: it stays up.
    QProcess& start(const QStringList& arguments, const QString& closeAfter = {}, const QString& workingDir = {}) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), utf8(dir / "config"));
        if (!closeAfter.isEmpty())
            env.insert(QStringLiteral("DOTSCOPE_CLOSE_AFTER_") + closeAfter, QStringLiteral("1"));
        program->setProcessEnvironment(env);
        program->setWorkingDirectory(workingDir.isEmpty() ? utf8(dir.path()) : workingDir);
        program->start(exe, arguments);
        EXPECT_TRUE(program->waitForStarted(60000));
        programs.push_back(std::move(program));
        return *programs.back();
    }

    // The first program is up once its lock is there.
    bool waitForLock() const {
        const QString lock = SingleInstance::lockFileFor(ini);
        const QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(lock)) {
            if (deadline.hasExpired()) return false;
            QThread::msleep(50);
        }
        return true;
    }

    static void expectCleanEnd(QProcess& program, const char* what) {
        ASSERT_TRUE(program.waitForFinished(60000)) << what << " did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(program.exitCode(), 0) << what << ": " << program.readAllStandardError().toStdString();
    }
};

TEST_F(TwoProgramsTest, SecondProgramHandsItsFilesToTheFirstAndEnds) {
    std::filesystem::create_directories(dir / "fonts");
    dotscope::test::writeFile(dir / "fonts" / "K16.FNT", dotscope::test::kanjiFont(16, 16, {{0x8140, 0x81FC}}));
    dotscope::test::writeFile(dir / "fonts" / "A8.FNT", dotscope::test::ankFont(8, 16));
    dotscope::test::writeFile(dir / "fonts" / "menu.txt", std::string("MENU\n"));
    // A text is opened without asking first, as the user has set it.
    dotscope::test::writeFile(dir / "dotscope.ini", std::string("[property]\nmnTextOpenWarn=0\n"));

    QProcess& first = start({}, QStringLiteral("HANDOVER"));
    ASSERT_TRUE(waitForLock());
    // Named relative to the second program's folder, which is not the first's,
    // as a user names them on a command line: the fonts, then the text.
    QProcess& second = start({QStringLiteral("K16.FNT"), QStringLiteral("A8.FNT"), QStringLiteral("menu.txt")}, {},
                             utf8(dir / "fonts"));
    expectCleanEnd(second, "the second program");
    // The first took them as it takes its own arguments, then closed and wrote its settings.
    expectCleanEnd(first, "the first program");

    const auto read = app::readSettingsFile(ini);
    ASSERT_TRUE(read.existed);
    EXPECT_EQ(read.settings.kanjiList, QStringList{utf8(dir / "fonts" / "K16.FNT")});
    EXPECT_EQ(read.settings.ankList, QStringList{utf8(dir / "fonts" / "A8.FNT")});
    EXPECT_EQ(read.settings.oLastOpenTextFile, utf8(dir / "fonts" / "menu.txt"));
    EXPECT_EQ(read.settings.mruText.files(), QStringList{utf8(dir / "fonts" / "menu.txt")});
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFileFor(ini))) << "the lock outlived its program";
}

// The running program asks before a text replaces the one shown; the second
// is answered at once all the same, not taken for a program that hangs.
TEST_F(TwoProgramsTest, SecondProgramEndsWhileTheFirstAsksTheUser) {
    dotscope::test::writeFile(dir / "menu.txt", std::string("MENU\n"));
    start({});
    ASSERT_TRUE(waitForLock());
    QProcess& second = start({QStringLiteral("menu.txt")});
    expectCleanEnd(second, "the second program");
}

TEST_F(TwoProgramsTest, LockLeftByACrashedProgramIsTakenOver) {
    QProcess& crashed = start({});
    ASSERT_TRUE(waitForLock());
    crashed.kill();  // as a crash ends it: no close, the lock and the socket stay
    ASSERT_TRUE(crashed.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::lockFileFor(ini)));
    ASSERT_FALSE(QFileInfo::exists(ini));

    QProcess& next = start({}, QStringLiteral("SHOW"));
    expectCleanEnd(next, "the program after the crash");
    EXPECT_TRUE(QFileInfo::exists(ini)) << "it did not run its window to the end";
}

TEST(SingleInstanceName, OneFileOneNameHoweverItIsWritten) {
    const dotscope::test::TempDir dir;
    std::filesystem::create_directories(dir / "a");
    const QString plain = utf8(dir / "a" / "dotscope.ini");
    EXPECT_EQ(SingleInstance::serverNameFor(plain),
              SingleInstance::serverNameFor(utf8(dir / "a" / "." / "dotscope.ini")));
    EXPECT_EQ(SingleInstance::serverNameFor(plain),
              SingleInstance::serverNameFor(utf8(dir / "a" / ".." / "a" / "dotscope.ini")));
    EXPECT_NE(SingleInstance::serverNameFor(plain), SingleInstance::serverNameFor(utf8(dir / "dotscope.ini")));
    EXPECT_LE(SingleInstance::serverNameFor(plain).size(), 48);
}

}  // namespace
}  // namespace dotscope::ui::test
