// Font files that change under the running window: deleted, rewritten at
// another size, cut short, or turned into a folder, a pipe or a device after
// they were listed. None of it may crash or hang the window, a font that can
// no longer be read is said once rather than at every keystroke, and the
// window goes on working once the file is back.

#include "fault_fixture.h"

#include <QSpinBox>

#include <filesystem>
#include <functional>

namespace dotscope::ui::test {
namespace {

class FontFileFaultsTest : public WindowTest {
protected:
    void type(Qt::Key key) { QTest::keyClick(find<QPlainTextEdit>("memoTextIn"), key); }
    std::size_t noticesNaming(const QString& file) const {
        std::size_t n = 0;
        for (const Asked& a : prompts.notices)
            if (a.text.contains(file)) ++n;
        return n;
    }
};

struct Change {
    const char* what;
    std::function<void(const QString& path)> apply;
    bool readable;  // the next refresh can still render
};

TEST_F(FontFileFaultsTest, AFontChangedUnderTheWindowIsReadAfreshSkippedOrReportedOnce) {
    const std::vector<Change> changes = {
        {"deleted", [](const QString& p) { std::filesystem::remove(p.toStdString()); }, true},
        {"rewritten as a font of another size",
         [](const QString& p) { dotscope::test::writeFile(p.toStdString(), dotscope::test::ankFont(12, 24)); }, true},
        {"cut to its first ten bytes", [](const QString& p) { std::filesystem::resize_file(p.toStdString(), 10); },
         true},
        {"replaced by a folder", [](const QString& p) { replaceWith(Replacement::folder, p); }, true},
#ifndef _WIN32
        {"replaced by a pipe", [](const QString& p) { replaceWith(Replacement::pipe, p); }, false},
        {"replaced by a link to /dev/zero", [](const QString& p) { replaceWith(Replacement::deviceLink, p); }, false},
#endif
    };
    // When the file changes: after a refresh the user's typing made, or right
    // after the entry was selected and before anything refreshed.
    enum class When { betweenRefreshes, betweenSelectionAndRefresh };
    int run = 0;
    for (const Change& c : changes) {
        for (const When when : {When::betweenRefreshes, When::betweenSelectionAndRefresh}) {
            const std::string label = std::string(c.what) + (when == When::betweenRefreshes
                                                                 ? ", between two refreshes"
                                                                 : ", between selection and refresh");
            SCOPED_TRACE(label);
            const HangGuard guard(label.c_str());
            prompts.notices.clear();
            const std::string n = std::to_string(run++);
            const QString kanji = kanji16("k" + n + ".fnt");
            const QString ank = ank8x16("a" + n + ".fnt");
            open();
            openFonts({kanji, ank});
            auto* box = find<QPlainTextEdit>("memoTextIn");
            box->setFocus();
            box->moveCursor(QTextCursor::End);
            if (when == When::betweenRefreshes)
                type(Qt::Key_A);
            else
                clickEntry("lboxFontAnk", 0);
            const lcd::Bitmap table = ankTable();
            ASSERT_TRUE(prompts.notices.empty());

            c.apply(ank);
            // Two refreshes of different kinds: a gap and a keystroke.
            find<QSpinBox>("speGapX")->setValue(1);
            type(Qt::Key_B);
            settle();

            const Rendered now = renderedNow(*window);
            EXPECT_EQ(now.ok, c.readable);
            EXPECT_TRUE(sameBitmap(window->lcdImage(), now.image));
            if (c.readable) {
                EXPECT_TRUE(prompts.notices.empty());
            } else {
                EXPECT_EQ(prompts.notices.size(), 1u);
                EXPECT_EQ(noticesNaming(ank), 1u);
                EXPECT_TRUE(inJapanese(prompts.notices[0].text, {ank}));
            }
            // The glyph table and the font in use follow a selection only.
            EXPECT_TRUE(sameBitmap(ankTable(), table));
            EXPECT_EQ(window->viewState().ankFontPath, ank.toStdString());

            // The font is back: the next refresh draws with it and says nothing.
            std::filesystem::remove_all(ank.toStdString());
            ank8x16("a" + n + ".fnt");
            const std::size_t noticesSoFar = prompts.notices.size();
            type(Qt::Key_Backspace);
            EXPECT_EQ(prompts.notices.size(), noticesSoFar);
            const Rendered back = renderedNow(*window);
            EXPECT_TRUE(back.ok);
            EXPECT_TRUE(sameBitmap(window->lcdImage(), back.image));
            window.reset();
        }
    }
}

TEST_F(FontFileFaultsTest, AListedFontTurnedIntoAFolderIsSkippedWhenSelected) {
    const QString kanji = kanji16("k.fnt");
    const QString other = kanji16("l.fnt");
    const QString ank = ank8x16("a.fnt");
    open();
    openFonts({kanji, other, ank});
    const QString kanjiMemo = memo("mmAttrKanji");
    const QString ankMemo = memo("mmAttrAnk");
    const lcd::Bitmap kanjiBefore = kanjiTable();
    replaceWith(Replacement::folder, kanji);

    clickEntry("lboxFontKanji", 0);
    // A folder has no header: the entry counts as an ANK font that is not there.
    EXPECT_EQ(window->statusText(), kanji);
    EXPECT_EQ(window->viewState().ankFontPath, kanji.toStdString());
    EXPECT_EQ(window->viewState().kanjiFontPath, other.toStdString());
    EXPECT_EQ(memo("mmAttrKanji"), kanjiMemo);
    EXPECT_EQ(memo("mmAttrAnk"), ankMemo);
    EXPECT_TRUE(sameBitmap(kanjiTable(), kanjiBefore));
    QTest::keyClick(find<QPlainTextEdit>("memoTextIn"), Qt::Key_X);
    EXPECT_TRUE(sameBitmap(window->lcdImage(), renderedNow(*window).image));
    EXPECT_TRUE(prompts.notices.empty());
}

TEST_F(FontFileFaultsTest, StoredListEntriesThatAreNoFilesAreSkippedOrReportedOnceAtStart) {
    const QString kanji = kanji16("fonts/k.fnt");
    const QString folder = path("fonts/folder.fnt");
    replaceWith(Replacement::folder, folder);
    struct Case {
        const char* what;
        QStringList stored;   // kanji_list, position 0 selected
        QStringList listed;   // what the list holds after the start
        std::size_t notices;  // at start-up
    } cases[] = {
        {"a folder first: the position goes to the next entry", {folder, kanji}, {utf8("k.fnt")}, 0},
#ifndef _WIN32
        // A pipe answers "exists" and so stays listed; its reading is refused.
        {"a pipe, selected", {path("fonts/a-pipe.fnt"), kanji}, {utf8("a-pipe.fnt"), utf8("k.fnt")}, 1},
#endif
    };
#ifndef _WIN32
    makePipe(path("fonts/a-pipe.fnt"));
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HangGuard guard(c.what);
        prompts.notices.clear();
        std::string ini = "[kanji_list]\ncount=" + std::to_string(c.stored.size()) + "\n";
        for (qsizetype i = 0; i < c.stored.size(); ++i)
            ini += std::to_string(i) + "=#" + c.stored[i].toStdString() + "\n";
        ini += "[property]\nselIdx_Kanji=0\n";
        write("dotscope.ini", ini);
        open();
        EXPECT_EQ(entries("lboxFontKanji"), c.listed);
        EXPECT_EQ(currentRow("lboxFontKanji"), 0);
        ASSERT_EQ(prompts.notices.size(), c.notices);
        if (c.notices > 0) {
            EXPECT_TRUE(prompts.notices[0].text.contains(QStringLiteral("a-pipe.fnt")));
            EXPECT_TRUE(inJapanese(prompts.notices[0].text, {path("fonts/a-pipe.fnt")}));
        }
        // Typing on does not repeat what start-up said.
        QTest::keyClick(find<QPlainTextEdit>("memoTextIn"), Qt::Key_X);
        EXPECT_EQ(prompts.notices.size(), c.notices);
        window.reset();
    }
}

}  // namespace
}  // namespace dotscope::ui::test
