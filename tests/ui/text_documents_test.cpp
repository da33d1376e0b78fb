// Texts opened, restored and saved through the window's commands.

#include "window_fixture.h"

#include "app/resume_text.h"
#include "app/text_codec.h"

#include <QFile>
#include <QMenu>

#include <filesystem>
#include <functional>

namespace dotscope::ui::test {
namespace {

class TextDocumentsTest : public WindowTest {
protected:
    // The open command for texts, answered with one file; ok answers the
    // overwrite question when one is expected.
    void openText(const QString& file, std::optional<Answer> overwrite = Answer::ok) {
        if (overwrite) prompts.answers.push_back(*overwrite);
        prompts.openAnswers.push_back({file});
        find<QToolButton>("btnOpenText")->click();
        EXPECT_TRUE(prompts.answers.empty());
    }
    QByteArray bytesOf(const QString& file) const {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(TextDocumentsTest, OpeningReadsEachEncoding) {
    open();
    struct Case {
        const char* what;
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"UTF-8", "\xE6\xBC\xA2\xE5\xAD\x97\r\nA", "漢字\nA"},
        {"Shift-JIS", "\x8A\xBF\x8E\x9A\r\n\xB1", "漢字\nｱ"},
        {"ASCII with LF and CR", "one\ntwo\rthree", "one\ntwo\nthree"},
        {"empty", "", ""},
    };
    auto* box = find<QPlainTextEdit>("memoTextIn");
    for (const auto& c : cases) {
        const QString file = write(std::string(c.what) + ".txt", c.bytes);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Z);  // typed before: something to undo
        openText(file);
        EXPECT_EQ(window->memoText(), utf8(c.shown)) << c.what;
        EXPECT_EQ(window->lastOpenTextFile(), file) << c.what;
        EXPECT_EQ(window->recentTexts().files().constFirst(), file) << c.what;
        // A text opened replaces the box's: no undoing back to what it held, the caret at the top.
        EXPECT_FALSE(box->document()->isUndoAvailable()) << c.what;
        EXPECT_EQ(box->textCursor().position(), 0) << c.what;
    }
    ASSERT_FALSE(prompts.openRequests.empty());
    EXPECT_EQ(prompts.openRequests[0].title, utf8("テキストを開く"));
    EXPECT_EQ(prompts.openRequests[0].filter, utf8("text *.txt|*.txt|all | *.*"));
}

TEST_F(TextDocumentsTest, TheOverwriteQuestionAnsweredBothWays) {
    open();
    const QString before = window->memoText();
    const QString file = write("t.txt", std::string("new text"));
    openText(file, Answer::cancel);
    EXPECT_EQ(window->memoText(), before);
    EXPECT_TRUE(window->recentTexts().files().isEmpty());
    EXPECT_EQ(window->lastOpenTextFile(), utf8("font.txt"));
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].caption, utf8("警告"));
    EXPECT_EQ(prompts.questions[0].buttons, Buttons::okCancel);
    EXPECT_EQ(prompts.questions[0].preferred, Answer::ok);
    EXPECT_EQ(
        prompts.questions[0].text,
        utf8("テキストをオープンすると表示中の文字列は上書きされます。\r\n"
             "内容を残したい場合は[Cancle]して先に名前を付けて「保存」してください。\r\n上書きOKなら[OK]を選択。"));

    openText(file, Answer::ok);
    EXPECT_EQ(window->memoText(), utf8("new text"));

    // Switched off, opening asks nothing; the default text still asks.
    action("mnTextOpenWarn")->trigger();
    EXPECT_FALSE(action("mnTextOpenWarn")->isChecked());
    openText(write("u.txt", std::string("quiet")), std::nullopt);
    EXPECT_EQ(window->memoText(), utf8("quiet"));
    write("default.txt", std::string("the default"));
    prompts.answers.push_back(Answer::cancel);
    action("mnDefaultText")->trigger();
    EXPECT_EQ(window->memoText(), utf8("quiet"));
    prompts.answers.push_back(Answer::ok);
    action("mnDefaultText")->trigger();
    EXPECT_EQ(window->memoText(), utf8("the default"));
    EXPECT_EQ(prompts.questions.back().text.section(QStringLiteral("\r\n"), 0, 0),
              utf8("表示中の文字列は上書きされます。"));
    // Neither the recent list nor the last text file heard of it.
    EXPECT_EQ(window->recentTexts().files().size(), 2);
    EXPECT_EQ(window->lastOpenTextFile(), path("u.txt"));
}

TEST_F(TextDocumentsTest, AFileThatCannotBeReadLeavesEverythingAndSaysWhy) {
    open();
    const QString good = write("good.txt", std::string("kept"));
    openText(good);
    const QString bad = write("bad.txt", std::string("x"));
    // Larger than any text the program reads.
    std::filesystem::resize_file(bad.toStdString(), 300ll * 1024 * 1024);
    openText(bad);
    EXPECT_EQ(window->memoText(), utf8("kept"));
    EXPECT_EQ(window->recentTexts().files(), QStringList{good});
    EXPECT_EQ(window->lastOpenTextFile(), good);
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_TRUE(prompts.notices[0].text.contains(bad)) << prompts.notices[0].text.toStdString();
    EXPECT_TRUE(inJapanese(prompts.notices[0].text, {bad}));
}

TEST_F(TextDocumentsTest, SavedTextsComeBackTheSame) {
    open();
    struct Case {
        const char* what;
        const char* typed;
        QByteArray written;
    } cases[] = {
        {"a last line break", "漢字\nA\n", QByteArray("\xE6\xBC\xA2\xE5\xAD\x97\r\nA\r\n")},
        {"no last line break", "one\ntwo", QByteArray("one\r\ntwo")},
        {"a non-breaking space", "a\u00A0b",
         QByteArray("a\xC2\xA0"
                    "b")},
        {"empty", "", QByteArray()},
    };
    for (const auto& c : cases) {
        find<QPlainTextEdit>("memoTextIn")->setPlainText(utf8(c.typed));
        const QString file = path(std::string("saved-") + c.what + ".txt");
        prompts.saveAnswers.push_back(file);
        find<QToolButton>("btnSaveText")->click();
        EXPECT_EQ(bytesOf(file), c.written) << c.what;
        find<QPlainTextEdit>("memoTextIn")->setPlainText(QStringLiteral("something else"));
        openText(file);
        EXPECT_EQ(window->memoText(), utf8(c.typed)) << c.what;
    }
    EXPECT_EQ(prompts.saveRequests[0].title, utf8("テキスト保存"));
    // The dialog opens where the last text came from and proposes its name:
    // none opened yet, the stored default "font.txt" beside the executable.
    EXPECT_EQ(prompts.saveRequests[0].startDir, QString::fromStdString(dir.path().string()));
    EXPECT_EQ(prompts.saveRequests[0].presetName, QStringLiteral("font.txt"));
    EXPECT_EQ(prompts.saveRequests[1].startDir, QString::fromStdString(dir.path().string()));
    EXPECT_EQ(prompts.saveRequests[1].presetName, utf8("saved-a last line break.txt"));

    // A Shift-JIS file opened and saved is written in UTF-8.
    openText(write("sjis.txt", std::string("\x8A\xBF")));
    prompts.saveAnswers.push_back(path("as-utf8.txt"));
    find<QToolButton>("btnSaveText")->click();
    EXPECT_EQ(bytesOf(path("as-utf8.txt")), QByteArray("\xE6\xBC\xA2"));
    // A cancelled save writes nothing.
    prompts.saveAnswers.push_back(QString());
    find<QToolButton>("btnSaveText")->click();
    EXPECT_TRUE(prompts.notices.empty());
}

TEST_F(TextDocumentsTest, TheRecentTextsHoldTenWithoutRepeats) {
    open();
    action("mnTextOpenWarn")->trigger();
    QStringList files;
    for (int i = 1; i <= 11; ++i) files << write("t" + std::to_string(i) + ".txt", "text " + std::to_string(i));
    for (const QString& f : files) openText(f, std::nullopt);
    QStringList expected;
    for (int i = 10; i >= 1; --i) expected << files[i];  // the first one dropped
    EXPECT_EQ(window->recentTexts().files(), expected);
    const QMenu* menu = find<QMenu>("mnRecentText");
    ASSERT_EQ(menu->actions().size(), 10);
    EXPECT_EQ(menu->actions()[9]->text(), QStringLiteral("10.  ") + files[1]);

    // Reopening a listed text swaps it with the first entry.
    openText(files[3], std::nullopt);
    expected.swapItemsAt(0, expected.indexOf(files[3]));
    EXPECT_EQ(window->recentTexts().files(), expected);

    // Chosen from the menu, a text opens; one gone is reported and stays.
    find<QMenu>("mnRecentText")->actions()[4]->trigger();
    EXPECT_EQ(window->memoText(), QStringLiteral("text 7"));
    std::filesystem::remove(files[5].toStdString());
    const QStringList listed = window->recentTexts().files();
    find<QMenu>("mnRecentText")->actions()[listed.indexOf(files[5])]->trigger();
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(prompts.notices[0].text, utf8("テキストファイルが見つかりません"));
    EXPECT_EQ(window->recentTexts().files(), listed);
}

TEST_F(TextDocumentsTest, TheResumeTextReplacesTheBuiltInLines) {
    write("font_text.txt", std::string("resumed\r\ntext"));
    open(false);
    app::Settings settings;
    settings.view_text_fname = QStringLiteral("font_text.txt");  // relative: beside the executable
    window->applySettings(settings);
    EXPECT_EQ(window->memoText(), utf8("resumed\ntext"));
    EXPECT_TRUE(window->recentTexts().files().isEmpty());
    EXPECT_EQ(window->lastOpenTextFile(), utf8("font.txt"));
}

// Closing rewrites the resume text only where it would differ: left alone
// while the box holds it as it was read (line ends of its own included).
TEST_F(TextDocumentsTest, AClosedWindowWritesTheResumeTextOnlyWhereItDiffers) {
    struct Case {
        const char* what;
        std::function<void()> run;
        QByteArray written;
    } cases[] = {
        {"untouched", [] {}, QByteArray("resumed\ntext")},
        {"typed into",
         [this] {
             auto* box = find<QPlainTextEdit>("memoTextIn");
             box->setFocus();
             box->moveCursor(QTextCursor::Start);
             QTest::keyClick(box, Qt::Key_X);
         },
         QByteArray("xresumed\r\ntext")},
        {"typed into and back",
         [this] {
             auto* box = find<QPlainTextEdit>("memoTextIn");
             box->setFocus();
             QTest::keyClick(box, Qt::Key_X);
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         QByteArray("resumed\r\ntext")},
        {"another text opened", [this] { openText(write("sjis.txt", std::string("\x8A\xBF\n\x8E\x9A"))); },
         QByteArray("\xE6\xBC\xA2\r\n\xE5\xAD\x97")},
    };
    for (const auto& c : cases) {
        write("dotscope.ini", std::string("[property]\nview_text_fname=font_text.txt\n"));
        const QString resume = write("font_text.txt", std::string("resumed\ntext"));
        open();
        c.run();
        window->close();
        EXPECT_EQ(bytesOf(resume), c.written) << c.what;
    }
}

class LargeStartTextTest : public TextDocumentsTest {
protected:
    QString large;
    QByteArray before;
    void SetUp() override {
        write("dotscope.ini", std::string("[property]\nview_text_fname=font_text.txt\n"));
        write("default.txt", std::string("the default"));
        // Just above the bound, in long lines that the box takes in quickly,
        // with LF line ends that a rewrite would change.
        std::string text;
        while (static_cast<qint64>(text.size()) <= app::kLargeStartText) text += std::string(999, 'x') + '\n';
        large = write("font_text.txt", text);
        before = bytesOf(large);
    }
    // Started and asked about the large text.
    void start(Answer load) {
        prompts.answers.push_back(load);
        prompts.questions.clear();
        open();
        settle();
        ASSERT_EQ(prompts.questions.size(), 1u);
        const Asked& asked = prompts.questions[0];
        EXPECT_EQ(asked.caption, utf8("警告!"));
        EXPECT_EQ(asked.buttons, Buttons::yesNo);
        EXPECT_EQ(asked.preferred, Answer::yes);
        EXPECT_TRUE(asked.overShownWindow);
        EXPECT_TRUE(asked.text.contains(large));
        EXPECT_TRUE(inJapanese(asked.text, {large}));
    }
};

TEST_F(LargeStartTextTest, TakenInOrLeftOutItIsKeptAsItIs) {
    start(Answer::yes);
    EXPECT_EQ(window->memoText().size(), before.size());
    window->close();
    EXPECT_EQ(bytesOf(large), before);

    // Left out, the window starts with the default text and the file stays,
    // to be asked about again at the next start.
    start(Answer::no);
    EXPECT_EQ(window->memoText(), utf8("the default"));
    window->close();
    EXPECT_EQ(bytesOf(large), before);
    start(Answer::no);
    EXPECT_TRUE(prompts.answers.empty());
}

TEST_F(LargeStartTextTest, LeftOutItGivesWayToAChangedBoxOnlyWhenTheUserSaysSo) {
    for (const Answer replace : {Answer::no, Answer::yes}) {
        start(Answer::no);
        auto* box = find<QPlainTextEdit>("memoTextIn");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_X);
        prompts.answers.push_back(replace);
        window->close();
        ASSERT_EQ(prompts.questions.size(), 2u);
        const Asked& asked = prompts.questions[1];
        EXPECT_EQ(asked.caption, utf8("警告"));
        EXPECT_EQ(asked.preferred, Answer::no);
        EXPECT_TRUE(asked.text.contains(large));
        EXPECT_EQ(bytesOf(large), replace == Answer::yes ? app::encodeForSave(window->memoText()) : before);
    }
}

// A text named on the command line takes the box: the large one is not
// loaded first only to be overwritten, and not given up unasked.
TEST_F(LargeStartTextTest, ATextNamedOnTheCommandLineLeavesItOutUnasked) {
    const QString named = write("named.txt", std::string("named"));
    open(false);
    window->openArguments({named});
    prompts.answers = {Answer::ok, Answer::no};  // the overwrite question, then the one at close
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    EXPECT_EQ(window->memoText(), utf8("named"));
    window->close();
    ASSERT_EQ(prompts.questions.size(), 2u);
    EXPECT_EQ(prompts.questions[0].caption, utf8("警告"));
    EXPECT_TRUE(prompts.questions[1].text.contains(large));
    EXPECT_EQ(bytesOf(large), before);
}

TEST_F(TextDocumentsTest, EachCharacterTypedRendersAtOnce) {
    open();
    openFonts({ank8x16("a.fnt")});
    auto* box = find<QPlainTextEdit>("memoTextIn");
    box->clear();
    box->setFocus();
    const lcd::Bitmap empty = window->lcdImage();
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_NE(window->lcdImage().pixels, empty.pixels);
    const lcd::Bitmap one = window->lcdImage();
    QTest::keyClick(box, Qt::Key_B);
    // The second glyph lands right of the first: the first cell is unchanged.
    EXPECT_NE(window->lcdImage().pixels, one.pixels);
    for (int y = 1; y < 17; ++y)
        for (int x = 1; x < 9; ++x) EXPECT_EQ(window->lcdImage().at(x, y), one.at(x, y));
}

}  // namespace
}  // namespace dotscope::ui::test
