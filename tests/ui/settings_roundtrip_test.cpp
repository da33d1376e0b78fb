// The settings file through the real window: what closing writes, what the
// next start on the same folders makes of it, and a close that cannot write.

#include "window_fixture.h"

#include "app/default_text.h"
#include "app/settings_file.h"
#include "app/text_codec.h"
#include "app/tfname.h"
#include "lcd/glyph_table.h"
#include "ui/zoom_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QWindow>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace dotscope::ui::test {
namespace {

// Settings as the file would hold them, so that a difference shows as text.
QString asFile(const app::Settings& s) { return QString::fromUtf8(app::serializeSettings(s)); }

// Gives the tests both sides of a close: the window's state through the base fixture, and the
// files it left. stored() parses the settings file anew at each call, so it tells what is on disk
// at that moment and not what the window holds.
class SettingsRoundTripTest : public WindowTest {
protected:
    QString iniPath() const { return path("dotscope.ini"); }
    QString resumePath() const { return path("font_text.txt"); }
    app::Settings stored() const { return app::parseSettings(fileBytes(iniPath())); }

    // Closed as the user closes it, then started anew on the same folders.
    MainWindow& restart() {
        // The close must come before open(), since it writes the files the new window is to read.
        window->close();
        settle();
        return open();
    }
    void dragLcd(QPoint from, QPoint to) {
        auto* view = find<QWidget>("pbLCD");
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // Built by hand so that the event says outright that the left button is held during the
        // move. It is sent directly, so the view has handled it before the release below.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
};

// Compares whole files rather than single values: every field not set in expected keeps its
// default, so a close that writes anything else shows up as a difference in the text.
TEST_F(SettingsRoundTripTest, AFirstRunClosedAtOnceWritesTheDefaultsWhicheverWayItCloses) {
    app::Settings expected;
    expected.view_text_fname = QStringLiteral("font_text.txt");
    expected.form1 = {672, 195, 577, 690};
    // The zoom window starts against the right edge of the main one: left 672 plus width 577 puts
    // it at 1249, with the same top.
    expected.fmZoom = {672 + 577, 195, 100, 100};
    const QByteArray builtInText = app::encodeForSave(app::defaultTextLines().join(QLatin1Char('\n')));
    struct Case {
        const char* how;
        std::function<void()> close;
    } cases[] = {
        {"close box", [this] { window->close(); }},
        {"終了(&X)", [this] { action("Exit1")->trigger(); }},
        // Through the platform window, the road of the window manager's close.
        {"system close command", [this] { window->windowHandle()->close(); }},
    };
    for (const auto& c : cases) {
        // Both files go before each case, or the second and third would start from what the case
        // before them wrote and no longer be first runs.
        std::filesystem::remove(iniPath().toStdString());
        std::filesystem::remove(resumePath().toStdString());
        open();
        c.close();
        settle();
        EXPECT_FALSE(window->isVisible()) << c.how;
        EXPECT_EQ(QString::fromUtf8(fileBytes(iniPath())), asFile(expected)) << c.how;
        EXPECT_EQ(fileBytes(resumePath()), builtInText) << c.how;
        EXPECT_TRUE(prompts.notices.empty()) << c.how;
    }
}

// Changes the settings through the controls, takes a snapshot, restarts and compares. The snapshot
// alone would also match if a control had done nothing, so the literal values at the end are
// needed as well.
TEST_F(SettingsRoundTripTest, EverySettingAndBothListsSurviveARestart) {
    // Values no control changes, as edited by hand.
    write("dotscope.ini", std::string("[property]\nlimit_xp=400\nlimit_yp=200\ntab_count=2\nfont_gapy_max=5\n"));
    const QString k1 = kanji16("fonts/k1.fnt");
    const QString k2 = kanji16("fonts/K2.fnt");
    const QString a1 = ank8x16("fonts/a1.fnt");
    const QString a2 = ank8x16("more/a2.fnt");
    const QString text = write("texts/t.txt", std::string("first line\r\nsecond"));
    open();

    // Both toggles are expected off after the restart, as is the reverse button clicked further
    // down, so each click has to leave a trace in the file.
    action("mnTextOpenWarn")->trigger();
    action("mnZoomOnOff")->trigger();
    openFonts({k1, k2, a1, a2});
    // Selects K2.fnt and a1.fnt. With the Kanji row at 1 and the ANK row at 0, positions stored
    // for the wrong list would not pass.
    clickEntry("lboxFontKanji", 1);
    clickEntry("lboxFontAnk", 0);
    prompts.openAnswers.push_back({text});
    find<QToolButton>("btnOpenText")->click();
    auto* box = find<QPlainTextEdit>("memoTextIn");
    // Typing goes in at the cursor, so it is moved to the end first; the memo then reads "first
    // line\nsecond+typed". The text file that was opened is not saved, so the addition can only
    // come back through the resume text.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("+typed"));
    find<QSpinBox>("speGapX")->setValue(2);
    // The 5 fits because the file above raised font_gapy_max to 5, which lets the box run to 6.
    find<QSpinBox>("speGapY")->setValue(5);
    find<QComboBox>("cmbxWaku")->setCurrentIndex(2);
    find<QToolButton>("btnReverse")->click();
    prompts.colourAnswers.push_back(0x123456);
    action("mnWakuColor")->trigger();
    // Queued in the order the script below clicks: the Zenkaku button takes 0x0000AA and the
    // Hankaku button 0x00AA00. The frame colour pushed earlier has been used by then, so these two
    // are at the front. The click on btnOK ends the dialog, as runDialog requires.
    prompts.colourAnswers.push_back(0x0000AA);
    prompts.colourAnswers.push_back(0x00AA00);
    prompts.dialogScripts.push_back([](QDialog& dialog) {
        for (const char* button : {"btnFontColorZenkaku", "btnFontColorHankaku", "btnOK"})
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    });
    find<QToolButton>("btnColor")->click();
    // Moves by 30 across and 10 down. The unequal distances tell the axes apart: the frame offsets
    // are expected at 45 and 25.
    dragLcd({100, 100}, {130, 110});
    window->move(40, 50);
    window->resize(700, 720);
    window->zoomWindow()->move(900, 60);
    window->zoomWindow()->resize(130, 130);
    // The new window size has to be laid out before the panes are set, since a splitter shares its
    // space out afresh when it is resized.
    settle();
    // Outer splitters are set before the ones inside them, because a change outside resizes what
    // is within. So pnLeft first gives the Kanji side 303, and pnFontKanji then divides that into
    // 100 and 200, with 3 left between the two.
    find<QSplitter>("pnBody")->setSizes({200, 375});
    find<QSplitter>("pnRightTop")->setSizes({200, 90});
    find<QSplitter>("pnRight")->setSizes({300, 240});
    find<QSplitter>("pnKanjiAnk_base")->setSizes({70, 170});
    // The Kanji list 100 and its memo 200, the ANK list 90 over its memo.
    find<QSplitter>("pnLeft")->setSizes({100 + 3 + 200, 90 + 3 + 100});
    find<QSplitter>("pnFontKanji")->setSizes({100, 200});
    find<QSplitter>("pnFontAnk")->setSizes({90, 100});
    // Shows that the changes themselves raised no notice, so one found after the restart comes
    // from closing or starting.
    ASSERT_TRUE(prompts.notices.empty());

    // Taken before restart(), which replaces the window these values are read from.
    const app::Settings before = window->collectSettings();
    const QString textBefore = window->memoText();
    const lcd::Bitmap kanjiBefore = kanjiTable();
    const lcd::Bitmap ankBefore = ankTable();
    const QString kanjiAttributes = memo("mmAttrKanji");

    restart();
    EXPECT_EQ(asFile(window->collectSettings()), asFile(before));
    EXPECT_TRUE(prompts.notices.empty());

    // What the user sees, beyond what the settings hold.
    EXPECT_EQ(entries("lboxFontKanji"), (QStringList{utf8("k1.fnt"), utf8("K2.fnt")}));
    EXPECT_EQ(entries("lboxFontAnk"), (QStringList{utf8("a1.fnt"), utf8("a2.fnt")}));
    EXPECT_EQ(currentRow("lboxFontKanji"), 1);
    EXPECT_EQ(currentRow("lboxFontAnk"), 0);
    EXPECT_EQ(window->viewState().kanjiFontPath, k2.toStdString());
    EXPECT_EQ(window->viewState().ankFontPath, a1.toStdString());
    EXPECT_TRUE(sameBitmap(kanjiTable(), kanjiBefore));
    EXPECT_TRUE(sameBitmap(ankTable(), ankBefore));
    EXPECT_EQ(memo("mmAttrKanji"), kanjiAttributes);
    EXPECT_EQ(window->memoText(), textBefore);
    EXPECT_EQ(window->memoText(), utf8("first line\nsecond+typed"));
    EXPECT_EQ(find<QSpinBox>("speGapX")->value(), 2);
    EXPECT_EQ(find<QSpinBox>("speGapY")->value(), 5);
    // The box runs one past the stored maximum: font_gapy_max=5 gives 6.
    EXPECT_EQ(find<QSpinBox>("speGapY")->maximum(), 6);
    EXPECT_EQ(find<QComboBox>("cmbxWaku")->currentIndex(), 2);
    EXPECT_FALSE(find<QToolButton>("btnReverse")->isChecked());
    EXPECT_FALSE(action("mnWakuInvert1")->isChecked());
    EXPECT_FALSE(action("mnZoomOnOff")->isChecked());
    EXPECT_FALSE(action("mnTextOpenWarn")->isChecked());

    // Every change made above did reach the state that came back.
    const lcd::ViewState& now = window->viewState();
    EXPECT_EQ(now.eWakuMode, 2);
    EXPECT_EQ(now.wakuColor, 0x123456u);
    EXPECT_EQ(now.fontDispColors, (lcd::FontDispColors{0x0000AA, 0x00AA00}));
    EXPECT_EQ(now.wakuOffsetX, 45);
    EXPECT_EQ(now.wakuOffsetY, 25);
    EXPECT_EQ(now.limit_xp, 400);
    EXPECT_EQ(now.limit_yp, 200);
    EXPECT_EQ(now.tab_count, 2);
    EXPECT_EQ(window->recentFonts().files().size(), 4);
    EXPECT_EQ(window->recentTexts().files(), QStringList{text});
    EXPECT_EQ(window->lastOpenTextFile(), text);
    // a1.fnt was the last font selected, although a2.fnt was the last one in the list of files
    // opened.
    EXPECT_EQ(window->lastOpenFontFile(), a1);
    // Position and size are measured differently on purpose: move() places the frame's corner,
    // while resize() sets the size without the frame. The same mix is used for the zoom window
    // below.
    EXPECT_EQ(QRect(window->frameGeometry().topLeft(), window->size()), QRect(40, 50, 700, 720));
    EXPECT_EQ(QRect(window->zoomWindow()->frameGeometry().topLeft(), window->zoomWindow()->size()),
              QRect(900, 60, 130, 130));
    // Each number comes from a setSizes() call above, among them 240 from pnRight, 70 from
    // pnKanjiAnk_base, and 100 and 200 from pnFontKanji.
    EXPECT_EQ(paneSizes(), (QList<int>{200, 90, 240, 70, 100, 200, 90}));
}

TEST_F(SettingsRoundTripTest, ClosedWithTheFrameOffItStartsOffShowingTheDesignedSize) {
    open();
    find<QComboBox>("cmbxWaku")->setCurrentIndex(2);
    find<QToolButton>("btnWakuOn")->click();
    window->close();
    // Being off is held in eWakuMode itself: kWakuOff takes the place of the mode 2 picked above.
    // The next start therefore has no picked mode to read from that field, and the box is expected
    // to show 320 x 240.
    EXPECT_EQ(stored().view.eWakuMode, lcd::kWakuOff);
    EXPECT_FALSE(stored().view.wakuOn);

    restart();
    EXPECT_FALSE(find<QToolButton>("btnWakuOn")->isChecked());
    EXPECT_EQ(window->viewState().eWakuMode, lcd::kWakuOff);
    EXPECT_EQ(find<QComboBox>("cmbxWaku")->currentText(), QStringLiteral("320 x 240"));
}

TEST_F(SettingsRoundTripTest, AHandWrittenGapMaximumWidensTheSpinBoxAndIsWrittenBack) {
    // As a hand-edited file may look: a comment, other letter case, spaces around "=".
    write("dotscope.ini", std::string("; raised by hand\r\n[Property]\r\n  Font_GapX_Max = 5 \r\n"));
    open();
    auto* box = find<QSpinBox>("speGapX");
    EXPECT_EQ(box->minimum(), -1);
    // One more than the 5 in the file. The value set next is the stored maximum itself, which has
    // to be accepted and written back unchanged.
    EXPECT_EQ(box->maximum(), 6);
    box->setValue(5);
    EXPECT_EQ(window->viewState().font_gapx, 5);
    window->close();
    EXPECT_EQ(stored().view.font_gapx_max, 5);
    EXPECT_EQ(stored().view.font_gapx, 5);
}

// Two codes are in play. The file's kCodeStart=34975 is 0x889F, and the table drawn at the start
// begins there; the window itself already holds 0x8B40. Selecting the entry again draws from
// 0x8B40, and the close writes that as 35648, so the stored code does not outlive one run.
TEST_F(SettingsRoundTripTest, AStoredFirstKanjiCodeServesOnlyTheStartUpTable) {
    // The font covers 0x8140 to 0x9FFC, so both first codes lie inside it and give tables with
    // glyphs to compare. The same bytes go to the file and to the FontxFile that draws the
    // expected tables.
    const auto bytes = dotscope::test::kanjiFont(16, 16, {{0x8140, 0x9FFC}});
    const QString k = write("k.fnt", bytes);
    const fontx::FontxFile font(bytes);
    write("dotscope.ini",
          "[kanji_list]\ncount=1\n0=#" + k.toStdString() + "\n[property]\nkCodeStart=34975\nselIdx_Kanji=0\n");
    open();
    EXPECT_TRUE(sameBitmap(kanjiTable(), lcd::drawGlyphTable(font, lcd::kKanjiTable, 0x889F)));
    EXPECT_EQ(window->kCodeStart(), 0x8B40);
    clickEntry("lboxFontKanji", 0);
    EXPECT_TRUE(sameBitmap(kanjiTable(), lcd::drawGlyphTable(font, lcd::kKanjiTable, 0x8B40)));
    window->close();
    EXPECT_TRUE(QString::fromUtf8(fileBytes(iniPath())).contains(QStringLiteral("kCodeStart=35648")));
}

TEST_F(SettingsRoundTripTest, AFontFileGoneBetweenRunsShiftsTheStoredPositions) {
    struct Case {
        const char* what;
        int selected;       // a.fnt, b.fnt, c.fnt
        int current;        // after a.fnt is gone; -1: none
        const char* inUse;  // the Kanji font selected at start-up
    } cases[] = {
        {"the entry after the gone one comes up", 1, 1, "c.fnt"},
        {"a position past the new end selects none", 2, -1, ""},
    };
    for (const auto& c : cases) {
        // Clears the list left by the case before; a.fnt itself is made anew by kanji16() below.
        std::filesystem::remove(iniPath().toStdString());
        open();
        openFonts({kanji16("a.fnt"), kanji16("b.fnt"), kanji16("c.fnt")});
        clickEntry("lboxFontKanji", c.selected);
        find<QSpinBox>("speGapX")->setValue(2);
        window->close();
        // Removed after the close, so that the stored position was counted with a.fnt still in the
        // list.
        std::filesystem::remove(path("a.fnt").toStdString());

        restart();
        EXPECT_EQ(entries("lboxFontKanji"), (QStringList{utf8("b.fnt"), utf8("c.fnt")})) << c.what;
        EXPECT_EQ(currentRow("lboxFontKanji"), c.current) << c.what;
        EXPECT_EQ(window->viewState().kanjiFontPath, *c.inUse ? path(c.inUse).toStdString() : std::string()) << c.what;
        // Loading went on past the positions.
        EXPECT_EQ(find<QSpinBox>("speGapX")->value(), 2) << c.what;
        // The recent list still has all three: a file that is gone leaves the font list but not
        // this one.
        EXPECT_EQ(window->recentFonts().files().size(), 3) << c.what;
        EXPECT_TRUE(prompts.notices.empty()) << c.what;
    }
}

TEST_F(SettingsRoundTripTest, AFontInAFolderNamedWithHashesSurvives) {
    const QString k = kanji16("#1 fonts#/k#.fnt");
    open();
    openFonts({k});
    window->close();
    EXPECT_EQ(stored().kanjiList, QStringList{k});
    // The first "#" belongs to the entry's form and the rest to the path, so reading may take off
    // just that one; the hashes inside the path must stay.
    EXPECT_TRUE(QString::fromUtf8(fileBytes(iniPath())).contains(QStringLiteral("0=#") + k));

    restart();
    EXPECT_EQ(entries("lboxFontKanji"), QStringList{utf8("k#.fnt")});
    EXPECT_EQ(window->viewState().kanjiFontPath, k.toStdString());
    EXPECT_EQ(window->lastOpenFontFile(), k);
}

TEST_F(SettingsRoundTripTest, AnInstalledProgramKeepsSettingsAndTextInTheConfigurationFolder) {
    const QString config = path("config/dotscope");
    // The callback answers no whatever folder it is asked about, which stands for a program folder
    // that cannot be written. The paths must be set before open(), which starts the window on
    // them.
    pathsInUse = appPathsFor(path("bin/dotscope"), config, [](const QString&) { return false; });
    // A text of one's own, found beside the settings when not beside the program.
    write("config/dotscope/default.txt", std::string("my own start"));
    open();
    EXPECT_EQ(window->memoText(), utf8("my own start"));
    // The cursor is at the start of the text, so the typed characters come before it.
    QTest::keyClicks(find<QPlainTextEdit>("memoTextIn"), QStringLiteral("> "));
    find<QSpinBox>("speGapY")->setValue(1);
    window->close();
    EXPECT_TRUE(app::TFName::fileExists(path("config/dotscope/dotscope.ini")));
    EXPECT_EQ(fileBytes(path("config/dotscope/font_text.txt")), QByteArray("> my own start"));
    // Nothing may be left beside the program, not even a file that was later removed from use.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "bin"));

    restart();
    // The text saved at the close now wins over default.txt, which is still there with its old
    // content.
    EXPECT_EQ(window->memoText(), utf8("> my own start"));
    EXPECT_EQ(window->viewState().font_gapy, 1);
}

// A copy on a read-only medium, its settings and last text beside it: the
// first start reads them and says where it will write; the close writes the
// configuration folder and leaves the copy as it was; the next start reads
// what the close wrote, the text typed since included, and says nothing.
TEST_F(SettingsRoundTripTest, ACopyInAReadOnlyFolderStartsFromItsSettingsAndWritesTheConfigurationFolder) {
    const QString config = path("config/dotscope");
    // Worked out at each start, as the program does.
    const auto locate = [&] {
        pathsInUse = appPathsFor(path("bin/dotscope"), config, [](const QString&) { return false; });
    };
    const QString font = kanji16("bin/K16.FNT");
    app::Settings shipped;
    shipped.kanjiList = {font};
    shipped.selIdx_Kanji = 0;
    shipped.view.font_gapx = 2;
    shipped.view_text_fname = QStringLiteral("font_text.txt");
    // Kept as bytes so that the check after the close can show the shipped file was not rewritten,
    // not even with equal settings.
    const std::string shippedIni = app::serializeSettings(shipped).toStdString();
    write("bin/dotscope.ini", shippedIni);
    write("bin/font_text.txt", std::string("shipped text"));

    locate();
    open();
    EXPECT_EQ(window->viewState().font_gapx, 2);
    EXPECT_EQ(entries("lboxFontKanji"), QStringList{utf8("K16.FNT")});
    EXPECT_EQ(window->memoText(), utf8("shipped text"));
    // The message has to name both places: the file the settings were read from and the folder
    // they will be written to.
    const QString said = window->statusText();
    EXPECT_TRUE(said.contains(path("bin/dotscope.ini")) && said.contains(config)) << said.toStdString();
    EXPECT_TRUE(inJapanese(said, {path("bin/dotscope.ini"), path("config/dotscope/dotscope.ini")}));
    QTest::keyClicks(find<QPlainTextEdit>("memoTextIn"), QStringLiteral("new "));
    window->close();
    EXPECT_EQ(fileBytes(path("bin/dotscope.ini")).toStdString(), shippedIni);
    EXPECT_EQ(fileBytes(path("bin/font_text.txt")), QByteArray("shipped text"));
    // The gap was read from the shipped file and never touched in the window, so finding it here
    // shows that the close carries over what was read.
    EXPECT_EQ(app::parseSettings(fileBytes(path("config/dotscope/dotscope.ini"))).view.font_gapx, 2);

    locate();
    restart();
    EXPECT_EQ(window->memoText(), utf8("new shipped text"));
    EXPECT_EQ(entries("lboxFontKanji"), QStringList{utf8("K16.FNT")});
    // The settings now come from the configuration folder, so the shipped file is no longer
    // mentioned.
    EXPECT_FALSE(window->statusText().contains(path("bin/dotscope.ini"))) << window->statusText().toStdString();
}

TEST_F(SettingsRoundTripTest, AFontWhosePathHoldsALineBreakIsNamedInTheStatusBarAndNotWritten) {
    open();
    const QString kept = kanji16("fonts/K16.FNT");
    // The settings file holds one entry to a line, so this path would be cut in two there. The
    // status bar shows the break as a backslash and an n, which keeps the message on one line.
    const QString broken = kanji16("fonts/line\nbreak.fnt");
    openFonts({kept, broken});
    EXPECT_TRUE(window->statusText().contains(path("fonts/line\\nbreak.fnt"))) << window->statusText().toStdString();
    window->close();
    EXPECT_TRUE(window->statusText().contains(path("fonts/line\\nbreak.fnt"))) << window->statusText().toStdString();
    const app::Settings written = app::parseSettings(fileBytes(iniPath()));
    EXPECT_EQ(written.kanjiList, QStringList{kept});
    // Looks at the raw bytes too, since the parser could pass over a stray second half of the path
    // without a trace.
    EXPECT_FALSE(fileBytes(iniPath()).contains("break.fnt"));
}

TEST_F(SettingsRoundTripTest, AFailedWriteAtCloseKeepsThePreviousFileAndSaysSo) {
    open();
    window->close();
    const QByteArray previous = fileBytes(iniPath());
    // With an empty file here, the later check that the previous content survived would prove
    // little.
    ASSERT_FALSE(previous.isEmpty());

    restart();
    find<QSpinBox>("speGapX")->setValue(3);
    find<QPlainTextEdit>("memoTextIn")->setPlainText(QStringLiteral("kept text"));
    const QString ini = iniPath();
    // Fails the settings file alone, with the error number for a full disk, and hands other
    // targets to the real writer. That shows the two writes of a close do not depend on each
    // other. The path is captured by value, so the writer does not rely on the test's locals.
    window->setFileWriter([ini](const QString& target, const QByteArray& bytes) -> std::optional<app::FileError> {
        if (target != ini) return app::atomicFileWriter()(target, bytes);
        return app::FileError{.action = app::FileAction::write,
                              .fault = app::FileFault::writeFailed,
                              .path = target,
                              .errorNumber = ENOSPC};
    });
    window->close();
    // A failed write is reported but does not keep the window open.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fileBytes(iniPath()), previous);
    // The other file of the close is written all the same.
    EXPECT_EQ(fileBytes(resumePath()), QByteArray("kept text"));
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(prompts.notices[0].caption, utf8("警告!"));
    EXPECT_TRUE(prompts.notices[0].text.contains(ini)) << prompts.notices[0].text.toStdString();
    // The reason in Japanese, not the system's English.
    EXPECT_TRUE(prompts.notices[0].text.contains(utf8("ディスクの空きがありません")))
        << prompts.notices[0].text.toStdString();
    EXPECT_TRUE(inJapanese(prompts.notices[0].text, {ini}));
}

// A folder in place of the settings file is met twice, when it is read at the start and when it is
// written at the close, so two notices are expected. One in place of the resume text is reported
// at the close alone.
TEST_F(SettingsRoundTripTest, AFolderWhereAFileBelongsIsReported) {
    struct Case {
        const char* what;
        const char* folder;
        bool noticeAtStart;   // the settings file cannot be read either
        const char* written;  // the other file of the close
    } cases[] = {
        {"settings file", "dotscope.ini", true, "font_text.txt"},
        {"resume text", "font_text.txt", false, "dotscope.ini"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path folder = dir / c.folder;
        // remove_all because either name may be a folder with content from the case before.
        std::filesystem::remove_all(dir / "dotscope.ini");
        std::filesystem::remove_all(dir / "font_text.txt");
        // The folder gets something inside it, so that the check at the end can tell whether the
        // close emptied or replaced it.
        std::filesystem::create_directories(folder / "inside");
        prompts.notices.clear();
        open();
        ASSERT_EQ(prompts.notices.size(), c.noticeAtStart ? 1u : 0u) << c.what;
        if (c.noticeAtStart) {
            EXPECT_TRUE(prompts.notices[0].text.contains(utf8(folder.string()))) << c.what;
        }
        window->close();
        ASSERT_EQ(prompts.notices.size(), c.noticeAtStart ? 2u : 1u) << c.what;
        EXPECT_TRUE(prompts.notices.back().text.contains(utf8(folder.string()))) << c.what;
        EXPECT_TRUE(inJapanese(prompts.notices.back().text, {utf8(folder.string())})) << c.what;
        EXPECT_TRUE(std::filesystem::is_directory(folder / "inside")) << c.what;
        EXPECT_TRUE(app::TFName::fileExists(path(c.written))) << c.what;
    }
}

// The program as a user starts it: a copy of the executable in a fresh folder
// of its own, on the offscreen platform, closed as soon as it is up.
TEST(ProgramTest, SettingsLeftByAFirstRunAreReadBackByTheNextStart) {
    const dotscope::test::TempDir dir;
    const QString exe = utf8((dir / "dotscope").string());
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOTSCOPE_EXECUTABLE), exe));
    const QString ini = utf8((dir / "dotscope.ini").string());
    const QString resume = utf8((dir / "font_text.txt").string());
    // An ASSERT inside this lambda returns from the lambda and not from the test, so the test goes
    // on after a failed run; the file checks that follow each call then report the outcome.
    const auto run = [&] {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DOTSCOPE_CLOSE_AFTER_SHOW"), QStringLiteral("1"));
        // Should the folder not be writable after all, nothing lands in the real home.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), utf8((dir / "config").string()));
        program.setProcessEnvironment(env);
        program.start(exe, {});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    };

    run();
    ASSERT_TRUE(app::TFName::fileExists(ini));
    app::Settings first = app::parseSettings(fileBytes(ini));
    EXPECT_EQ(first.form1.width, 577);
    EXPECT_EQ(first.form1.height, 690);
    // These are optional values, and reading an absent one below would be undefined, so the test
    // stops here if one is missing.
    ASSERT_TRUE(first.form1.left && first.form1.width && first.fmZoom.left);
    // The position depends on the screen the program finds, so the relation is checked and not
    // fixed numbers: the zoom window begins where the main one ends.
    EXPECT_EQ(*first.fmZoom.left, *first.form1.left + *first.form1.width);
    EXPECT_EQ(first.fmZoom.top, first.form1.top);
    app::Settings defaults;
    defaults.view_text_fname = QStringLiteral("font_text.txt");
    // Position and size are copied from the first run, which leaves the comparison to judge all
    // the other settings against their defaults.
    defaults.form1 = first.form1;
    defaults.fmZoom = first.fmZoom;
    EXPECT_EQ(asFile(first), asFile(defaults));
    EXPECT_EQ(fileBytes(resume), app::encodeForSave(app::defaultTextLines().join(QLatin1Char('\n'))));

    // Changed between the runs; the second start must take it all up to write it back.
    first.view.font_gapx = 2;
    first.view.eWakuMode = 3;
    first.view.wakuColor = 0x00FF00;
    first.form1 = {10, 20, 640, 700};
    first.fmZoom = {700, 20, 120, 120};
    first.panes.memoTextIn = 80;
    // The file does not exist; the recent list has to keep the name all the same.
    first.mruText.add(utf8((dir / "gone.txt").string()));
    dotscope::test::writeFile(ini.toStdString(), app::serializeSettings(first).toStdString());
    dotscope::test::writeFile(resume.toStdString(), std::string("second\r\nrun"));
    run();
    // Equal text means that each value changed above was read, held by the window and written
    // again. A setting the second start ignored would come back as its default.
    EXPECT_EQ(QString::fromUtf8(fileBytes(ini)), asFile(first));
    // The line ending must come back as CR LF: text that was not edited is written as it was read.
    EXPECT_EQ(fileBytes(resume), QByteArray("second\r\nrun"));
}

}  // namespace
}  // namespace dotscope::ui::test
