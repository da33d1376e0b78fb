// The font lists driven through the open command, dropped files, clicks and
// the delete commands, with small fonts built by the tests.

#include "window_fixture.h"

#include "app/font_selection.h"
#include "fontx/fontx_io.h"
#include "ui/font_list_model.h"

#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>
#include <filesystem>

namespace dotscope::ui::test {
namespace {

// The window is driven by the events and commands a user would cause, and then read back through
// its lists, memos, glyph tables and status bar.
class FontListsTest : public WindowTest {
protected:
    // Sends the two events of a drop straight to the window. sendEvent() returns only after
    // delivery, so the local mime data outlives its use.
    void drop(const QStringList& files) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& f : files) urls << QUrl::fromLocalFile(f);
        mime.setUrls(urls);
        const QPoint at(window->width() / 2, window->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        // In a real drag the drop follows only if the enter event was accepted. Sending the events
        // by hand skips that rule, so it is checked here.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &dropped);
    }
    // The press that picks the list the delete commands work on.
    void pressIn(const char* listName) {
        // The right button picks the list without moving its selection, which the delete tests
        // rely on: the point (2, 2) lies in the first row, whichever row is selected.
        QTest::mousePress(list(listName)->viewport(), Qt::RightButton, {}, QPoint(2, 2));
        QTest::mouseRelease(list(listName)->viewport(), Qt::RightButton, {}, QPoint(2, 2));
        // A right click can bring up a menu, which would take the input meant for the next step.
        closePopups();
    }
    // The path of the font in use, which is not always the selected entry's: after a delete there
    // may be a font in use and no selection.
    std::string kanjiPath() const { return window->viewState().kanjiFontPath; }
    std::string ankPath() const { return window->viewState().ankFontPath; }
};

TEST_F(FontListsTest, ABatchOfBothKindsAddsEveryFontAndSelectsTheLastOfEachKind) {
    open();
    const QString k2 = kanji16("x/K2.FNT");
    const QString a = ank8x16("x/a.fnt");
    const QString k1 = kanji16("y/k1.fnt");
    // The order matters: the Kanji fonts come first and last with the ANK font between them, and
    // K2 is opened before k1 though it sorts after it.
    openFonts({k2, a, k1});

    // Sorted by name without regard to case or folder. By plain character codes the capital K
    // would put K2.FNT first.
    EXPECT_EQ(entries("lboxFontKanji"), (QStringList{utf8("k1.fnt"), utf8("K2.FNT")}));
    EXPECT_EQ(entries("lboxFontAnk"), QStringList{utf8("a.fnt")});
    EXPECT_EQ(currentRow("lboxFontKanji"), 0);  // k1, the last Kanji font in the dialog's order
    EXPECT_EQ(kanjiPath(), k1.toStdString());
    EXPECT_EQ(ankPath(), a.toStdString());
    EXPECT_TRUE(memo("mmAttrKanji").startsWith(utf8("id        :[FONTX2]")));
    EXPECT_TRUE(memo("mmAttrAnk").startsWith(utf8("id        :[FONTX2]")));
    // Sixteen cells of 16 dots across. The ANK table below is eight rows of 16 dots high.
    EXPECT_EQ(kanjiTable().width, 256);
    EXPECT_EQ(ankTable().height, 128);
    // The ANK font was handled last although k1 stood last in the batch: the Kanji fonts are taken
    // first, then the ANK fonts. The recent files, newest first, show the same order: a, k1, k2.
    EXPECT_EQ(window->statusText(), a);
    EXPECT_FALSE(allWhite(window->lcdImage()));
    EXPECT_EQ(window->recentFonts().files(), (QStringList{a, k1, k2}));
    const QMenu* recent = find<QMenu>("mnRecentFont");
    // ASSERT, as the next line reads the first action.
    ASSERT_EQ(recent->actions().size(), 3);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("1.  ") + a);
    EXPECT_TRUE(prompts.notices.empty());
    // The open dialog was asked for fonts.
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    EXPECT_EQ(prompts.openRequests[0].title, utf8("フォントを開く"));
    EXPECT_EQ(prompts.openRequests[0].filter, utf8("font *.fnt,*.tlf|*.fnt;*.tlf|all | *.*"));
}

// A batch goes in whole or not at all: the good font stands first and is still not added.
TEST_F(FontListsTest, ABatchWithAFileThatIsNoFontAddsNothingAndNamesIt) {
    open();
    const QString font = kanji16("k.fnt");
    const QString text = write("notes.fnt", std::string("just some text\n"));
    openFonts({font, text});
    EXPECT_TRUE(entries("lboxFontKanji").isEmpty());
    EXPECT_TRUE(window->recentFonts().files().isEmpty());
    // The full path is given in the status bar, without a message box to close.
    EXPECT_TRUE(window->statusText().contains(text)) << window->statusText().toStdString();
    EXPECT_TRUE(prompts.notices.empty());
}

TEST_F(FontListsTest, AFileWhoseNameIsListedKeepsTheEntryFromTheFirstFolder) {
    open();
    // The folders are the other way round in the alphabet, y before x, so the entry that stays is
    // the one opened first and not the one that sorts first.
    const QString first = ank8x16("y/a.fnt");
    const QString second = ank8x16("x/A.FNT");
    openFonts({first});
    openFonts({second});
    EXPECT_EQ(entries("lboxFontAnk"), QStringList{utf8("a.fnt")});
    // The visible text is only the file name. The path behind it is kept under Qt::UserRole, and
    // it must still be the first folder's.
    EXPECT_EQ(list("lboxFontAnk")->model()->index(0, 0).data(Qt::UserRole).toString(), first);
    EXPECT_EQ(ankPath(), first.toStdString());
    // The recent files go by path, so the second file is noted there although it got no entry of
    // its own.
    EXPECT_EQ(window->recentFonts().files().constFirst(), second);
}

TEST_F(FontListsTest, DroppedFilesAndArgumentsAddFontsAndOpenALoneText) {
    // Dropped, a text opens only if it is the one file. As arguments it opens if it comes last:
    // "f.fnt notes.txt" opens it, "notes.txt f.fnt" does not. Fonts are added in either case, and
    // other files are passed over.
    struct Case {
        const char* what;
        std::vector<const char*> names;
        int fontsAdded;
        bool textOpened;
        bool asArguments = false;
    } cases[] = {
        {"a text alone, in capitals", {"notes.TXT"}, 0, true},
        {"a text with a font", {"notes.txt", "f.fnt"}, 1, false},
        {"two texts", {"notes.txt", "other.txt"}, 0, false},
        {"a .TLF font and a picture", {"g.TLF", "pic.png"}, 1, false},
        {"a picture alone", {"pic.png"}, 0, false},
        {"fonts as arguments", {"f.fnt", "g.TLF"}, 2, false, true},
        {"a text as the one argument", {"notes.txt"}, 0, true, true},
        {"a font, then a text as arguments", {"f.fnt", "notes.txt"}, 1, true, true},
        {"a text, then a font as arguments", {"notes.txt", "f.fnt"}, 1, false, true},
    };
    // The two spellings of the name hold the same text, so one comparison serves for both.
    write("notes.TXT", std::string("dropped text"));
    write("notes.txt", std::string("dropped text"));
    write("other.txt", std::string("other text"));
    write("pic.png", std::string("not a picture"));
    ank8x16("f.fnt");
    ank8x16("g.TLF");
    for (const auto& c : cases) {
        // A new window for each case, so that the lists and the text box do not carry over.
        open();
        QStringList files;
        for (const char* n : c.names) files << path(n);
        // Queued only where a text should open. If no question is asked the answer is left over,
        // and the check at the end of the loop finds it.
        if (c.textOpened) prompts.answers.push_back(Answer::ok);  // the overwrite question
        if (c.asArguments) {
            // Relative names count from the current folder.
            const QString previous = QDir::currentPath();
            // The current folder belongs to the whole process, so it is put back right after the
            // call and the later cases and tests are not affected.
            QDir::setCurrent(QString::fromStdString(dir.path().string()));
            QStringList relative;
            for (const char* n : c.names) relative << QString::fromUtf8(n);
            window->openArguments(relative);
            QDir::setCurrent(previous);
        } else {
            drop(files);
        }
        // The fonts of this test are all ANK fonts, so the one list gives the full count.
        EXPECT_EQ(entries("lboxFontAnk").size(), c.fontsAdded) << c.what;
        // Checked both ways: the text must be there when it should open and must not be there when
        // it should not.
        EXPECT_EQ(window->memoText() == utf8("dropped text"), c.textOpened) << c.what;
        EXPECT_TRUE(prompts.answers.empty()) << c.what;
    }
}

// As main() does it: the arguments reach the window before it is shown; the
// fonts go in at once, the text once the window is there to ask over.
TEST_F(FontListsTest, ATextNamedBeforeTheWindowShowsOpensOverTheShownWindow) {
    const QString font = ank8x16("f.fnt");
    const QString text = write("notes.txt", std::string("named text"));
    open(false);
    // The window exists but is not shown yet, and no answer is queued: a question asked now would
    // have nothing to appear over.
    window->openArguments({font, text});
    EXPECT_EQ(entries("lboxFontAnk"), QStringList{QStringLiteral("f.fnt")});
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_NE(window->memoText(), utf8("named text"));
    // Queued before show(), since the question may come as soon as events are handled.
    prompts.answers.push_back(Answer::ok);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Opening the text was put off until the window shows. The events still waiting are handled
    // here, and the question is among them.
    settle();
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(prompts.questions[0].overShownWindow);
    EXPECT_EQ(window->memoText(), utf8("named text"));
    EXPECT_EQ(window->lastOpenTextFile(), text);
}

TEST_F(FontListsTest, SelectionGoesByTheHeaderAndStopsAtAMissingFile) {
    open();
    const QString k = kanji16("k.fnt");
    const QString other = kanji16("m.fnt");
    // m.fnt is the last of the batch and so the Kanji font in use. The click on k.fnt below must
    // not take that place from it.
    openFonts({k, other});
    const QString kanjiMemo = memo("mmAttrKanji");

    // Replaced by an ANK font since it was listed: the ANK side takes it.
    write("k.fnt", dotscope::test::ankFont(6, 12));
    // The header is read again at the click, and its type decides which side changes, not the list
    // the entry stands in.
    clickEntry("lboxFontKanji", 0);
    EXPECT_EQ(ankPath(), k.toStdString());
    EXPECT_EQ(kanjiPath(), other.toStdString());
    EXPECT_TRUE(memo("mmAttrAnk").contains(utf8("xsize     :[6]")));
    EXPECT_EQ(memo("mmAttrKanji"), kanjiMemo);
    // The ANK table is 32 cells wide, so 6-dot glyphs make it 192 dots.
    EXPECT_EQ(ankTable().width, 6 * 32);

    // Deleted: the path is taken as an ANK font's and nothing else changes.
    const QString ankMemo = memo("mmAttrAnk");
    // From here on the entry names no file. There is no header to read, so only the path and the
    // status bar change, while the memo and the table keep the last font that could be read.
    std::filesystem::remove(other.toStdString());
    clickEntry("lboxFontKanji", 1);
    EXPECT_EQ(window->statusText(), other);
    EXPECT_EQ(ankPath(), other.toStdString());
    EXPECT_EQ(memo("mmAttrAnk"), ankMemo);
    EXPECT_EQ(ankTable().width, 6 * 32);
    EXPECT_TRUE(prompts.notices.empty());
}

TEST_F(FontListsTest, AFontThatExistsButCannotBeReadEndsTheCommandWithItsError) {
    open();
    const QString big = ank8x16("big.fnt");
    openFonts({big});
    // A copy, to compare with once the failed read is over.
    const lcd::Bitmap table = ankTable();
    // Past the size any font can have: the header reads, the font does not.
    std::filesystem::resize_file(big.toStdString(), fontx::kMaxFontFileSize + 1);
    clickEntry("lboxFontAnk", 0);
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_TRUE(prompts.notices[0].text.contains(big)) << prompts.notices[0].text.toStdString();
    // The path is passed along to be left out of the check, as it need not be Japanese.
    EXPECT_TRUE(inJapanese(prompts.notices[0].text, {big}));
    // The table still shows the last font read in full: a failed read does not clear it.
    EXPECT_EQ(ankTable().pixels, table.pixels);
    // The program goes on: the next command works.
    ank8x16("small.fnt");
    openFonts({path("small.fnt")});
    EXPECT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(ankPath(), path("small.fnt").toStdString());
}

// The lines themselves are the kernel's (fontx_file_test checks their
// format); the memos must show all of them, each font's in its own memo.
TEST_F(FontListsTest, MemosListTheHeaderAndEveryCodeBlock) {
    open();
    const auto twoBlocks = dotscope::test::kanjiFont(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81AC}});
    const auto ank = dotscope::test::ankFont(8, 16);
    openFonts({write("two.fnt", twoBlocks), write("a.fnt", ank)});
    const QStringList kanjiLines = app::attributeLinesOf(fontx::FontxFile(twoBlocks));
    EXPECT_EQ(kanjiLines.size(), 9);  // six header lines, the block count and two blocks
    // The expected lines are made from the same bytes, not from the file, so a header line or
    // block dropped on the way to the memo shows as a difference.
    EXPECT_EQ(memo("mmAttrKanji"), kanjiLines.join(QLatin1Char('\n')));
    EXPECT_EQ(memo("mmAttrAnk"), app::attributeLinesOf(fontx::FontxFile(ank)).join(QLatin1Char('\n')));

    // Lines wider than the left panel scroll into view in either memo.
    settle();
    for (const char* name : {"mmAttrKanji", "mmAttrAnk"}) {
        auto* box = find<QPlainTextEdit>(name);
        int widest = 0;
        for (const QString& line : box->toPlainText().split(QLatin1Char('\n')))
            widest = std::max(widest, box->fontMetrics().horizontalAdvance(line));
        // A guard on the test itself: if the panel were wide enough for the longest line, no
        // scroll bar would be needed and the two checks below would prove nothing.
        ASSERT_GT(widest, box->viewport()->width()) << name << ": the panel shows every line whole anyway";
        EXPECT_TRUE(box->horizontalScrollBar()->isVisible()) << name;
        // At its far end the bar has moved by its maximum and the viewport shows its own width
        // beyond that. Together they must reach the end of the longest line.
        EXPECT_GE(box->horizontalScrollBar()->maximum() + box->viewport()->width(), widest) << name;
    }
}

TEST_F(FontListsTest, GlyphTablesPutEachCodeInItsCell) {
    open();
    const QString a = ank8x16("a.fnt");
    const QString k = kanji16("k.fnt");
    openFonts({a, k});
    const auto ank = fontx::loadFont(a.toStdString());
    const auto kanji = fontx::loadFont(k.toStdString());
    // A cell starts at its column times the glyph width and its row times the glyph height, so
    // column 31 of an 8-dot font begins at dot 248.
    auto expectCell = [](const lcd::Bitmap& table, const fontx::FontxFile& font, int col, int row, std::uint16_t code) {
        EXPECT_TRUE(
            dotscope::test::glyphAt(table, font, code, col * font.info().xsize, row * font.info().ysize, lcd::kBlack))
            << "cell " << col << "," << row;
    };
    ASSERT_EQ(ankTable().width, 8 * 32);
    ASSERT_EQ(ankTable().height, 16 * 8);
    // The code is the row times 32 plus the column, so the last cell is 7 * 32 + 31 = 255. The
    // corners and the first row break are enough to show a wrong stride.
    expectCell(ankTable(), *ank.font, 0, 0, 0);
    expectCell(ankTable(), *ank.font, 31, 0, 31);
    expectCell(ankTable(), *ank.font, 0, 1, 32);
    expectCell(ankTable(), *ank.font, 31, 7, 255);
    ASSERT_EQ(kanjiTable().width, 16 * 16);
    ASSERT_EQ(kanjiTable().height, 16 * 4);
    // Sixteen codes a row from 0x8B40. The last cell is 3 * 16 + 15 = 63 further on, at 0x8B7F.
    expectCell(kanjiTable(), *kanji.font, 0, 0, 0x8B40);
    expectCell(kanjiTable(), *kanji.font, 15, 0, 0x8B4F);
    expectCell(kanjiTable(), *kanji.font, 15, 3, 0x8B7F);

    // A stored first code serves the replay of the stored selection only.
    app::Settings settings;
    settings.kanjiList = {k};
    settings.selIdx_Kanji = 0;
    settings.kCodeStart = 0x889F;
    window->applySettings(settings);
    expectCell(kanjiTable(), *kanji.font, 0, 0, 0x889F);
    // The start code in force is already back at 0x8B40 while the table still shows the stored
    // one. The click below draws the table again from there.
    EXPECT_EQ(window->kCodeStart(), 0x8B40);
    clickEntry("lboxFontKanji", 0);
    expectCell(kanjiTable(), *kanji.font, 0, 0, 0x8B40);
}

TEST_F(FontListsTest, DeletingSelectedEntriesMovesTheSelectionOnlyFromAboveTheTop) {
    // After a delete the same row number is selected and holds the next entry: row 2 goes and d
    // moves up into it. Row 4 no longer exists, so row 3 is taken. Row 0 leaves no selection, and
    // a.fnt stays in use though it is not listed any more.
    struct Case {
        const char* what;
        int selected;
        QStringList left;
        int current;        // -1: none
        const char* inUse;  // the ANK font in use afterwards
    } cases[] = {
        {"the first of five", 0, {utf8("b.fnt"), utf8("c.fnt"), utf8("d.fnt"), utf8("e.fnt")}, -1, "a.fnt"},
        {"the third of five", 2, {utf8("a.fnt"), utf8("b.fnt"), utf8("d.fnt"), utf8("e.fnt")}, 2, "d.fnt"},
        {"the last of five", 4, {utf8("a.fnt"), utf8("b.fnt"), utf8("c.fnt"), utf8("d.fnt")}, 3, "d.fnt"},
    };
    // Written once for all the cases: deleting an entry takes it off the list and leaves the file,
    // so the next round can open it again.
    for (const char* n : {"a.fnt", "b.fnt", "c.fnt", "d.fnt", "e.fnt"}) ank8x16(n);
    for (const auto& c : cases) {
        open();
        openFonts({path("a.fnt"), path("b.fnt"), path("c.fnt"), path("d.fnt"), path("e.fnt")});
        clickEntry("lboxFontAnk", 0);  // a is the font in use
        clickEntry("lboxFontAnk", c.selected);
        const QString memoBefore = memo("mmAttrAnk");
        // The delete command works on the list pressed last, so the press has to come between the
        // choice of the row and the command.
        pressIn("lboxFontAnk");
        action("mnFontDel")->trigger();
        EXPECT_EQ(entries("lboxFontAnk"), c.left) << c.what;
        EXPECT_EQ(currentRow("lboxFontAnk"), c.current) << c.what;
        if (c.current < 0) {
            EXPECT_TRUE(list("lboxFontAnk")->selectionModel()->selectedRows().isEmpty()) << c.what;
            EXPECT_EQ(memo("mmAttrAnk"), memoBefore) << c.what;
            // The font in use is still the one selected before the delete.
            EXPECT_EQ(ankPath(), path(c.inUse).toStdString()) << c.what;
        } else {
            EXPECT_EQ(ankPath(), path(c.inUse).toStdString()) << c.what;
            // The entry that moved into place is selected as if clicked, which also brings its
            // path into the status bar.
            EXPECT_EQ(window->statusText(), path(c.inUse)) << c.what;
        }
    }
}

TEST_F(FontListsTest, DeletingAllAsksAndClearsTheFontInUse) {
    open();
    const QString a = ank8x16("a.fnt");
    const QString b = ank8x16("b.fnt");
    openFonts({a, b});
    window->findChild<QPlainTextEdit*>(QStringLiteral("memoTextIn"))->setPlainText(QStringLiteral("ABC"));
    // Stops the test if nothing is drawn at the start, since a white display at the end would then
    // mean nothing.
    ASSERT_FALSE(allWhite(window->lcdImage()));

    // Without a press in either list since start-up the commands do nothing.
    action("mnFontDelAll")->trigger();
    EXPECT_TRUE(prompts.questions.empty());

    pressIn("lboxFontAnk");
    // First the refusal: the question is asked and both entries stay.
    prompts.answers.push_back(Answer::no);
    action("mnFontDelAll")->trigger();
    EXPECT_EQ(entries("lboxFontAnk").size(), 2);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].caption, utf8("警告!"));
    // The question names the list it would empty.
    EXPECT_EQ(prompts.questions[0].text, utf8("フォントリストから全て削除しますか？\n(ANK フォントのリスト、2 個)"));
    EXPECT_EQ(prompts.questions[0].buttons, Buttons::yesNo);
    // No is the preferred button, so a hasty Enter does not empty the list.
    EXPECT_EQ(prompts.questions[0].preferred, Answer::no);

    const QString memoBefore = memo("mmAttrAnk");
    prompts.answers.push_back(Answer::yes);
    action("mnFontDelAll")->trigger();
    EXPECT_TRUE(entries("lboxFontAnk").isEmpty());
    // Unlike the delete of a single first entry, this also takes away the font in use.
    EXPECT_TRUE(ankPath().empty());
    // The text ABC is still in the box, but without an ANK font there is nothing to draw it with.
    EXPECT_TRUE(allWhite(window->lcdImage()));
    EXPECT_EQ(memo("mmAttrAnk"), memoBefore);
}

TEST_F(FontListsTest, ARecentFontWhoseFileIsGoneIsReportedAndStaysListed) {
    open();
    const QString a = ank8x16("a.fnt");
    openFonts({a});
    // Removed after it was opened, so the menu still offers it.
    std::filesystem::remove(a.toStdString());
    find<QMenu>("mnRecentFont")->actions()[0]->trigger();
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(prompts.notices[0].caption, utf8("警告!"));
    EXPECT_EQ(prompts.notices[0].text, utf8("フォントファイルが見つかりません"));
    // The entry stays, so it works again if the file comes back.
    EXPECT_EQ(window->recentFonts().files(), QStringList{a});
}

TEST_F(FontListsTest, StoredListsSkipMissingFilesAndDuplicatesAndReplayTheSelection) {
    // The window is not shown, and stored settings have to work without that.
    open(false);
    const QString a = ank8x16("x/a.fnt");
    const QString dup = ank8x16("y/A.fnt");
    const QString k = kanji16("k.fnt");
    app::Settings settings;
    settings.ankList = {path("gone.fnt"), a, dup};
    settings.kanjiList = {k};
    // Counts in the list as it is after the missing file is skipped. In the stored list index 0 is
    // gone.fnt, but a.fnt is the one selected.
    settings.selIdx_Ank = 0;
    settings.selIdx_Kanji = 3;  // past the end: none
    window->applySettings(settings);
    EXPECT_EQ(entries("lboxFontAnk"), QStringList{utf8("a.fnt")});
    EXPECT_EQ(ankPath(), a.toStdString());
    EXPECT_EQ(currentRow("lboxFontKanji"), -1);
    EXPECT_TRUE(kanjiPath().empty());
    const app::Settings out = window->collectSettings();
    // What is collected is the list as shown, so the missing file and the second a.fnt are not
    // stored again.
    EXPECT_EQ(out.ankList, QStringList{a});
    EXPECT_EQ(out.kanjiList, QStringList{k});
    EXPECT_EQ(out.selIdx_Ank, 0);
    // The index past the end has become -1, the value for no selection.
    EXPECT_EQ(out.selIdx_Kanji, -1);
}

// The size after the name is shown, not kept: the entries, their order and
// what is stored stay the names and paths.
TEST_F(FontListsTest, EntriesShowWhatTheirFontIsAndAFileGoneIsGreyed) {
    open();
    const QString k = write("k.fnt", dotscope::test::kanjiFont(16, 16, {{0x8140, 0x817E}}));
    const QString a = ank8x16("a.fnt");
    const QString text = write("notes.fnt", std::string("no font"));
    openFonts({k, a});
    app::Settings stored;
    // The open command refuses a file that is no font, so a stored list is how one gets in here.
    stored.ankList = {a, text};
    stored.kanjiList = {k};
    window->applySettings(stored);  // a stored list may name what is no font
    settle();
    // Reads one role of one entry straight from the model. The parameter hides the fixture's
    // list(), hence the this->.
    const auto shown = [this](const char* list, int row, int role) {
        return this->list(list)->model()->index(row, 0).data(role);
    };
    struct Entry {
        const char* list;
        int row;
        const char* text;
        QString tip;
    } expected[] = {
        {"lboxFontKanji", 0, "k.fnt  16×16", k + utf8("\nコードタイプ 1 (漢字)、ブロック 1 個")},
        {"lboxFontAnk", 0, "a.fnt  8×16", a + utf8("\nコードタイプ 0 (ANK)")},
        {"lboxFontAnk", 1, "notes.fnt", text + utf8("\nFONTX2 フォントではありません")},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(shown(e.list, e.row, FontListModel::shownTextRole).toString(), utf8(e.text));
        EXPECT_EQ(shown(e.list, e.row, Qt::ToolTipRole).toString(), e.tip);
        // A file that is no font is not greyed: that is kept for files that are gone.
        EXPECT_FALSE(shown(e.list, e.row, FontListModel::goneRole).toBool()) << e.text;
    }
    EXPECT_EQ(entries("lboxFontAnk"), (QStringList{utf8("a.fnt"), utf8("notes.fnt")}));

    // Replaced by a larger font: shown as it was read until selected again.
    write("k.fnt", dotscope::test::kanjiFont(24, 24, {{0x8140, 0x817E}, {0x8180, 0x81FC}}));
    // The entry keeps what was read when it was added, so a change on disk does not show by
    // itself. The click below reads the file again.
    EXPECT_EQ(shown("lboxFontKanji", 0, FontListModel::shownTextRole).toString(), utf8("k.fnt  16×16"));
    clickEntry("lboxFontKanji", 0);
    EXPECT_EQ(shown("lboxFontKanji", 0, FontListModel::shownTextRole).toString(), utf8("k.fnt  24×24"));
    EXPECT_TRUE(shown("lboxFontKanji", 0, Qt::ToolTipRole).toString().endsWith(utf8("ブロック 2 個")));

    // Gone: greyed, without a size, once selected.
    std::filesystem::remove(a.toStdString());
    // The removal is noticed at the click, not before.
    clickEntry("lboxFontAnk", 0);
    EXPECT_TRUE(shown("lboxFontAnk", 0, FontListModel::goneRole).toBool());
    EXPECT_EQ(shown("lboxFontAnk", 0, FontListModel::shownTextRole).toString(), utf8("a.fnt"));
    EXPECT_EQ(shown("lboxFontAnk", 0, Qt::ToolTipRole).toString(), a + utf8("\nファイルがありません"));
    const app::Settings out = window->collectSettings();
    // Both stay in what is stored, the file now gone and the file that is no font. Missing files
    // are dropped when a stored list is loaded, not when it is collected.
    EXPECT_EQ(out.ankList, (QStringList{a, text}));
    EXPECT_EQ(out.kanjiList, QStringList{k});
}

TEST_F(FontListsTest, EveryRealFontOpensAndDrawsItsGlyphTable) {
    const auto fonts = dotscope::test::sharedFonts();
    // These fonts are not made by the tests, so a machine without them skips the test and does not
    // fail it.
    if (fonts.empty()) GTEST_SKIP() << dotscope::test::kNoSharedFonts;
    open();
    for (const auto& font : fonts) {
        const QString p = QString::fromStdString(font.string());
        openFonts({p});
        EXPECT_TRUE(prompts.notices.empty()) << font.filename();
        // Cleared after each font, so that one font's notice is not counted against the next.
        prompts.notices.clear();
        EXPECT_EQ(window->lastOpenFontFile(), p) << font.filename();
        fontx::FontxInfo info;
        // The header is read apart from the window, to know which of the two tables the font
        // should have changed and how wide its glyphs are.
        fontx::readFontxInfo(font, info);
        const lcd::Bitmap& table = info.codetype == 0 ? ankTable() : kanjiTable();
        EXPECT_EQ(table.width, info.xsize * (info.codetype == 0 ? 32 : 16)) << font.filename();
    }
    // A name already listed gets no second entry, so the sum comes out only if each file name is
    // different within its kind.
    EXPECT_EQ(entries("lboxFontAnk").size() + entries("lboxFontKanji").size(), static_cast<qsizetype>(fonts.size()));
}

}  // namespace
}  // namespace dotscope::ui::test
