// Texts that are no texts: folders, pipes and devices reached through every
// road a text comes in by. Reading one must not hang (a pipe waits for a
// writer, /dev/zero never ends), the user is told, and the text box keeps
// what it holds.

#include "fault_fixture.h"

#include "app/default_text.h"

#include <QMenu>

#include <filesystem>

namespace dotscope::ui::test {
namespace {

// Both helpers work on the recent-texts menu: the first fills it by way of the settings file and
// starts the window, the second picks an entry from it.
class TextFileFaultsTest : public WindowTest {
protected:
    // A start whose recent-texts menu lists these files.
    void openWithRecentTexts(const QStringList& files) {
        // The entry keys count from 1 while the loop counts from 0: two files give Count=2 with
        // File1 and File2.
        std::string ini = "[mruTextList]\nMaxRecent=10\nCount=" + std::to_string(files.size()) + "\n";
        for (qsizetype i = 0; i < files.size(); ++i)
            ini += "File" + std::to_string(i + 1) + "=" + files[i].toStdString() + "\n";
        // Written before open(), so that the window finds the list when it starts.
        write("dotscope.ini", ini);
        open();
    }
    void chooseRecentText(const QString& file) {
        // Entries are matched by their data, which is the bare path; the visible text has a number
        // in front of it.
        for (QAction* entry : find<QMenu>("mnRecentText")->actions())
            if (entry->data().toString() == file) return entry->trigger();
        ADD_FAILURE() << "no recent entry for " << file.toStdString();
    }
};

TEST_F(TextFileFaultsTest, ATextThatIsNoFileLeavesTheBoxByEveryRoad) {
    struct Target {
        const char* what;
        QString path;
        bool gone;  // the recent menu takes it for a missing file
    };
    std::vector<Target> targets = {{"a folder", path("folder.txt"), true}};
    replaceWith(Replacement::folder, targets[0].path);
#ifndef _WIN32
    // From here on the targets need POSIX. The pipe and the link are named ".txt" so that the file
    // argument reaches them too; the two bare devices show what happens to a name without that
    // ending.
    targets.push_back({"a pipe", path("pipe.txt"), false});
    makePipe(targets.back().path);
    targets.push_back({"a link to /dev/zero", path("zero.txt"), false});
    replaceWith(Replacement::deviceLink, targets.back().path);
    targets.push_back({"/dev/null", QStringLiteral("/dev/null"), false});
    targets.push_back({"/dev/zero", QStringLiteral("/dev/zero"), false});
#endif
    QStringList recent;
    for (const Target& t : targets) recent << t.path;
    // The list comes from the settings because none of these targets can get into it by being
    // opened. It is also the expected value after each pass.
    openWithRecentTexts(recent);
    auto* box = find<QPlainTextEdit>("memoTextIn");
    box->setPlainText(QStringLiteral("the user's text"));

    enum class Road { openCommand, recentMenu, argument };
    for (const Target& t : targets) {
        for (const Road road : {Road::openCommand, Road::recentMenu, Road::argument}) {
            const char* roadName = road == Road::openCommand  ? "open command"
                                   : road == Road::recentMenu ? "recent menu"
                                                              : "file argument";
            const std::string label = std::string(t.what) + " through the " + roadName;
            SCOPED_TRACE(label);
            // The guard gets a pointer into label, so label is declared first and outlives it.
            const HangGuard guard(label.c_str());
            // One window serves all passes, so what was recorded is emptied each time and the
            // count of one below speaks of this pass alone.
            prompts.notices.clear();
            prompts.questions.clear();
            // A file argument opens only a name ending in ".txt"; the bare
            // devices are not taken for texts at all.
            const bool ignored = road == Road::argument && !t.path.endsWith(QStringLiteral(".txt"));
            const bool missing = road == Road::recentMenu && t.gone;
            // The folder chosen from the recent menu is reported missing before any question is
            // asked, so an answer queued for it would be left over. The pipe on the same road does
            // get the question and needs one.
            if (!ignored && !missing) prompts.answers.push_back(Answer::ok);  // the overwrite question
            switch (road) {
            case Road::openCommand:
                prompts.openAnswers.push_back({t.path});
                find<QToolButton>("btnOpenText")->click();
                break;
            case Road::recentMenu:
                chooseRecentText(t.path);
                break;
            case Road::argument:
                window->openArguments({t.path});
                break;
            }
            EXPECT_TRUE(prompts.answers.empty());
            // A leftover answer has already failed the check above; dropping it keeps it from
            // answering the next pass's question.
            prompts.answers.clear();
            EXPECT_EQ(window->memoText(), utf8("the user's text"));
            // The comparison includes the order: a failed opening neither moves its entry to the
            // top nor drops it.
            EXPECT_EQ(window->recentTexts().files(), recent);
            EXPECT_EQ(window->lastOpenTextFile(), utf8("font.txt"));
            if (ignored) {
                EXPECT_TRUE(prompts.notices.empty());
                continue;
            }
            ASSERT_EQ(prompts.notices.size(), 1u);
            EXPECT_EQ(prompts.notices[0].caption, utf8("警告!"));
            if (missing) {
                EXPECT_EQ(prompts.notices[0].text, utf8("テキストファイルが見つかりません"));
            } else {
                EXPECT_TRUE(prompts.notices[0].text.contains(t.path)) << prompts.notices[0].text.toStdString();
                EXPECT_TRUE(inJapanese(prompts.notices[0].text, {t.path}));
            }
        }
    }
}

TEST_F(TextFileFaultsTest, ThePointerIsBusyWhileATextGoesInAndNotAfter) {
    open();
    // With the overwrite question switched off, the openings below need no queued answers.
    action("mnTextOpenWarn")->trigger();
    auto* box = find<QPlainTextEdit>("memoTextIn");
    // Stays empty until the text changes, so the check for the wait cursor also fails if the
    // signal never came.
    std::optional<Qt::CursorShape> during;
    const auto watch = QObject::connect(box, &QPlainTextEdit::textChanged, box, [&during] {
        const QCursor* cursor = QApplication::overrideCursor();
        during = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    window->openArguments({write("t.txt", std::string("text"))});
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A text that cannot be read gives the pointer back too.
    const QString folder = path("folder.txt");
    replaceWith(Replacement::folder, folder);
    window->openArguments({folder});
    EXPECT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The watcher writes to a local variable through a reference, while the box lives on with the
    // fixture's window, so it is disconnected before the function ends.
    QObject::disconnect(watch);
}

#ifndef _WIN32
TEST_F(TextFileFaultsTest, AResumeOrDefaultTextThatIsNoFileLeavesTheBox) {
    const HangGuard guard("resume and default texts");
    makePipe(path("default.txt"));
    write("dotscope.ini", std::string("[property]\nview_text_fname=/dev/zero\n"));
    open();
    // The start keeps the built-in lines without a word, as for a missing file.
    EXPECT_EQ(window->memoText(), app::defaultTextLines().join(QLatin1Char('\n')));
    EXPECT_TRUE(prompts.notices.empty());

    find<QPlainTextEdit>("memoTextIn")->setPlainText(QStringLiteral("typed"));
    // The question is answered with OK so that the command goes on to read the pipe; a cancel
    // would leave the box alone without testing that.
    prompts.answers.push_back(Answer::ok);
    action("mnDefaultText")->trigger();
    EXPECT_EQ(window->memoText(), utf8("typed"));
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_TRUE(prompts.notices[0].text.contains(path("default.txt")));
}

TEST_F(TextFileFaultsTest, SavingOverSomethingThatIsNoFileIsRefusedAndLeavesIt) {
    // Opening a pipe for writing can wait for a reader, and this test provides none.
    const HangGuard guard("saving over a pipe");
    const QString pipe = path("pipe.txt");
    makePipe(pipe);
    open();
    prompts.saveAnswers.push_back(pipe);
    find<QToolButton>("btnSaveText")->click();
    // A save that put a new file in the pipe's place would leave a regular file under this name.
    EXPECT_FALSE(std::filesystem::is_regular_file(pipe.toStdString()));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe.toStdString()));
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_TRUE(prompts.notices[0].text.contains(pipe)) << prompts.notices[0].text.toStdString();
    EXPECT_TRUE(inJapanese(prompts.notices[0].text, {pipe}));
}
#endif

}  // namespace
}  // namespace dotscope::ui::test
