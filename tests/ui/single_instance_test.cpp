// Two programs on one settings file, as a user starts them: copies of the
// real executable in a folder of their own, on the offscreen platform.

#include "ui/single_instance.h"
#include "app/settings_file.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#ifndef _WIN32
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dotscope::ui::test {
namespace {

using dotscope::test::qpath;

class TwoProgramsTest : public ::testing::Test {
protected:
    dotscope::test::TempDir dir;
    QString exe = qpath(dir / "dotscope");
    QString ini = qpath(dir / "dotscope.ini");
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
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), qpath(dir / "config"));
        if (!closeAfter.isEmpty())
            env.insert(QStringLiteral("DOTSCOPE_CLOSE_AFTER_") + closeAfter, QStringLiteral("1"));
        program->setProcessEnvironment(env);
        program->setWorkingDirectory(workingDir.isEmpty() ? qpath(dir.path()) : workingDir);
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
                             qpath(dir / "fonts"));
    expectCleanEnd(second, "the second program");
    // The first took them as it takes its own arguments, then closed and wrote its settings.
    expectCleanEnd(first, "the first program");

    const auto read = app::readSettingsFile(ini);
    ASSERT_TRUE(read.existed);
    EXPECT_EQ(read.settings.kanjiList, QStringList{qpath(dir / "fonts" / "K16.FNT")});
    EXPECT_EQ(read.settings.ankList, QStringList{qpath(dir / "fonts" / "A8.FNT")});
    EXPECT_EQ(read.settings.oLastOpenTextFile, qpath(dir / "fonts" / "menu.txt"));
    EXPECT_EQ(read.settings.mruText.files(), QStringList{qpath(dir / "fonts" / "menu.txt")});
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

#ifndef _WIN32
// The window that once vanished: a program started in the background from a
// terminal, a second one started from another folder handing it a file, then
// the terminal closed (SIGHUP to both), or a logout's SIGTERM, or Ctrl+C.
// Each ended the first on the spot, its settings unwritten and its lock left
// behind. It must write them first, whether it was asking the user something
// or not.
TEST_F(TwoProgramsTest, AWindowToldToEndWritesItsSettingsAndLeavesNoLock) {
    dotscope::test::writeFile(dir / "menu.txt", std::string("MENU\n"));
    std::filesystem::create_directories(dir / "other");
    const struct Case {
        int signal;
        bool asking;  // a text handed over, and the question whether it may replace the shown one open
    } cases[] = {{SIGHUP, false}, {SIGTERM, false}, {SIGINT, false}, {SIGHUP, true}, {SIGTERM, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "signal " << c.signal << (c.asking ? ", asking" : ""));
        QFile::remove(ini);
        // The gap set by hand is what the close must write.
        dotscope::test::writeFile(dir / "dotscope.ini", std::string("[property]\nfont_gapx=3\nmnTextOpenWarn=") +
                                                            (c.asking ? "1" : "0") + "\n");
        QProcess& first = start({});
        ASSERT_TRUE(waitForLock());
        if (c.asking) {
            QProcess& second = start({QStringLiteral("../menu.txt")}, {}, qpath(dir / "other"));
            expectCleanEnd(second, "the second program");
        }
        // Up and, where it was handed a text, asking about it.
        QThread::msleep(1000);
        ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), c.signal), 0);
        ASSERT_TRUE(first.waitForFinished(60000)) << "it did not end";
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << "it ended without writing its settings";
        const auto read = app::readSettingsFile(ini);
        EXPECT_EQ(read.settings.view_text_fname, QStringLiteral("font_text.txt")) << "the close did not write it";
        EXPECT_EQ(read.settings.view.font_gapx, 3);
        EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFileFor(ini))) << "the lock outlived its program";
    }
}

// An environment variable set, or unset, for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// Another local user at the socket: the squatter program run as "nobody".
// The tests run as root, which can switch to any uid.
class SquatterTest : public ::testing::Test {
protected:
    dotscope::test::TempDir dir;
    QString ini = qpath(dir / "dotscope.ini");
    QString record = qpath(dir / "open" / "heard");
    QString open = qpath(dir / "open");  // a folder everyone may write
    QString squatter = qpath(dir / "squatter");
    std::vector<std::unique_ptr<QProcess>> running;

    void SetUp() override {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (::geteuid() != 0 || setpriv.isEmpty())
            GTEST_SKIP() << "needs root and setpriv (util-linux) to run a program as another user";
        ASSERT_TRUE(QDir().mkpath(open));
        ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
        // A copy nobody can run, wherever the build tree is.
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOTSCOPE_SQUATTER), squatter));
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    }
    void TearDown() override {
        for (auto& p : running) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

    QProcess& asNobody(const QStringList& arguments) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral("setpriv"),
                 QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                             QStringLiteral("--clear-groups"), squatter} +
                     arguments);
        EXPECT_TRUE(p->waitForStarted(10000));
        running.push_back(std::move(p));
        return *running.back();
    }
    // The squatter listening on each path; false when it could not.
    bool squat(const QStringList& paths) {
        QProcess& p = asNobody(QStringList{QStringLiteral("listen"), record} + paths);
        while (!p.canReadLine())
            if (!p.waitForReadyRead(10000)) return false;
        return p.readLine().startsWith("listening");
    }
    QByteArray heard() const { return QFileInfo::exists(record) ? dotscope::test::fileBytes(record) : QByteArray(); }

    // A first program on its way to listening: it holds the lock, so a
    // second start tries to hand its files over.
    std::unique_ptr<QLockFile> holdTheLock() {
        auto lock = std::make_unique<QLockFile>(SingleInstance::lockFileFor(ini));
        EXPECT_TRUE(lock->tryLock(0));
        return lock;
    }
};

// Without a runtime folder the socket's folder has a name anyone can
// compute: another user who made it first gets nothing, and a first program
// runs as a lone window that can say why.
TEST_F(SquatterTest, ASquattedFolderInTheSharedTemporaryFolderHearsNothing) {
    const QString tmp = qpath(dir / "tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);
    const ScopedEnv tmpdir("TMPDIR", tmp.toUtf8());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    const QString folder = QDir(tmp).filePath(QStringLiteral("dotscope-%1").arg(::geteuid()));
    // The folder made first by the squatter, open to all; and the name the
    // socket had in the shared folder itself.
    QProcess mkdir;
    mkdir.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 QStringLiteral("mkdir"), QStringLiteral("-m"), QStringLiteral("0777"), folder});
    ASSERT_TRUE(mkdir.waitForFinished(10000) && mkdir.exitCode() == 0);
    const QString name = SingleInstance::serverNameFor(ini);
    ASSERT_TRUE(squat({QDir(folder).filePath(name), QDir(tmp).filePath(name)}));

    {
        const auto lock = holdTheLock();
        SingleInstance second(ini);
        EXPECT_EQ(second.claim({QStringLiteral("SECRET-project.FNT")}), SingleInstance::Claim::refused);
        EXPECT_TRUE(second.refusal().contains(folder)) << second.refusal().toStdString();
    }
    SingleInstance first(ini);
    EXPECT_EQ(first.claim({}), SingleInstance::Claim::first);
    EXPECT_TRUE(first.listenProblem().contains(folder)) << first.listenProblem().toStdString();
    EXPECT_TRUE(first.listenProblem().contains(QStringLiteral("another user")));
    EXPECT_EQ(heard(), QByteArray()) << "the squatter heard a file name";
}

// A socket in this user's own folder that another user's program answers
// (moved there, or let in): nothing is sent to it, and it is not heard.
TEST_F(SquatterTest, EachSideTalksOnlyToAProgramOfTheSameUser) {
    const QString run = qpath(dir / "run");
    ASSERT_TRUE(QDir().mkpath(run));
    ASSERT_EQ(::chmod(QFile::encodeName(run).constData(), 0700), 0);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", run.toUtf8());
    const QString name = QDir(run).filePath(SingleInstance::serverNameFor(ini));
    ASSERT_EQ(SingleInstance::serverPathFor(ini), name);

    // The squatter's socket, bound where it may and renamed into our folder.
    const QString bound = QDir(open).filePath(QStringLiteral("s"));
    ASSERT_TRUE(squat({bound}));
    ASSERT_EQ(::rename(QFile::encodeName(bound).constData(), QFile::encodeName(name).constData()), 0);
    {
        const auto lock = holdTheLock();
        SingleInstance second(ini);
        EXPECT_EQ(second.claim({QStringLiteral("SECRET-project.FNT")}), SingleInstance::Claim::refused);
        EXPECT_TRUE(second.refusal().contains(QStringLiteral("another user"))) << second.refusal().toStdString();
    }
    EXPECT_EQ(heard(), QByteArray()) << "a file name was sent to another user's program";
    for (auto& p : running) p->kill();
    QFile::remove(name);

    // Our own program listening, and another user reaching it through a link.
    SingleInstance first(ini);
    ASSERT_EQ(first.claim({}), SingleInstance::Claim::first);
    ASSERT_TRUE(first.listenProblem().isEmpty()) << first.listenProblem().toStdString();
    QStringList received;
    QObject::connect(&first, &SingleInstance::argumentsReceived, [&](const QStringList& files) { received = files; });
    const QString link = QDir(open).filePath(QStringLiteral("link"));
    ASSERT_EQ(::link(QFile::encodeName(name).constData(), QFile::encodeName(link).constData()), 0);
    QProcess& sender = asNobody({QStringLiteral("send"), link, QStringLiteral("/tmp/planted.txt")});
    const QDeadlineTimer deadline(20000);
    while (sender.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        sender.waitForFinished(10);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_NE(sender.exitCode(), 0) << "another user's program was answered";
    EXPECT_TRUE(received.isEmpty()) << "another user's files were opened";
}
#endif

TEST(SingleInstanceName, OneFileOneNameHoweverItIsWritten) {
    const dotscope::test::TempDir dir;
    std::filesystem::create_directories(dir / "a");
    const QString plain = qpath(dir / "a" / "dotscope.ini");
    EXPECT_EQ(SingleInstance::serverNameFor(plain),
              SingleInstance::serverNameFor(qpath(dir / "a" / "." / "dotscope.ini")));
    EXPECT_EQ(SingleInstance::serverNameFor(plain),
              SingleInstance::serverNameFor(qpath(dir / "a" / ".." / "a" / "dotscope.ini")));
    EXPECT_NE(SingleInstance::serverNameFor(plain), SingleInstance::serverNameFor(qpath(dir / "dotscope.ini")));
    EXPECT_LE(SingleInstance::serverNameFor(plain).size(), 48);
}

}  // namespace
}  // namespace dotscope::ui::test
