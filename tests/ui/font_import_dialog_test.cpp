// The font-making dialog and the subset save, driven alone with scripted
// file dialogs, and run from the window's file menu.

#include "ui/font_import_dialog.h"
#include "scripted_prompts.h"
#include "support/bdf_font.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "ui/subset_save.h"
#include "window_fixture.h"

#include "app/import/font_subset.h"
#include "fontx/fontx_io.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace dotscope::ui::test {
namespace {

using dotscope::test::Bytes;

// The work on the dialog's worker thread done, and its result shown.
void settleImport(FontImportDialog& dialog) {
    // The wait keeps the event loop turning, so the worker's result can reach the dialog. After 20
    // seconds it records a failure and returns, and the caller goes on with whatever the dialog
    // then shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.busy(); }, 20000)) << "the work did not end";
}

// A test gets its own folder, scripted answers and view state. The dialog is a local of the test
// body, so it is destroyed before these members are.
class FontImportDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dotscope::test::BdfFont font;
        // Longer than eight characters and with a space in it, so the suggested font name has to
        // be cut: without the space, the first eight characters give "TinyGoth".
        font.family = "Tiny Gothic";
        // 漢 solid over the whole 8 x 8 cell; A half as wide.
        font.glyphs = {{0x6F22, 8, 0, -2, std::vector<std::string>(8, "########")}, {0x41, 4, 0, 0, {"####", "#..#"}}};
        dotscope::test::writeFile(dir / "tiny.bdf", dotscope::test::bdfText(font));
        dotscope::test::writeFile(dir / "plain.txt", std::string("no font here"));
        dotscope::test::writeFile(dir / "ank.fnt", dotscope::test::ankFont(8, 8));
        // Set before open(), which hands the state to the dialog's constructor. The preview draws
        // the half-width characters with this font while a Kanji font is being made.
        state.ankFontPath = (dir / "ank.fnt").string();
    }
    QString p(const char* name) const { return QString::fromStdString((dir / name).string()); }

    // The default text holds one full-width and one half-width character, so both fonts of the
    // preview are put to use. The dialog is exposed before it is returned because the tests ask
    // isVisible() of its controls, which is false as long as the dialog itself is hidden.
    std::unique_ptr<FontImportDialog> open(QStringList lines = {QStringLiteral("漢A")}) {
        auto dialog = std::make_unique<FontImportDialog>(lines, state, prompts);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    template <typename T>
    static T* find(QWidget& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function. A
        // wrong object name is reported here with the name, and the caller gets null.
        EXPECT_NE(found, nullptr) << "no " << name;
        return found;
    }
    // The answer is queued before the click, as the click runs the dialog's handler, which takes
    // it while mouseClick() is still on the stack. On return the work has ended and importResult()
    // can be read.
    void chooseSource(FontImportDialog& dialog, const QString& path) {
        prompts.openAnswers.push_back({path});
        QTest::mouseClick(find<QPushButton>(dialog, "btnSource"), Qt::LeftButton);
        settleImport(dialog);
    }

    // Declared first and so destroyed last: the folder is still there while the prompts and the
    // state are taken down.
    dotscope::test::TempDir dir;
    ScriptedPrompts prompts;
    lcd::ViewState state;
};

// Follows one font from the choice of its source through size, name, figures and preview to the
// written file, which is then read back from disk.
TEST_F(FontImportDialogTest, AChosenSourceIsPreviewedOnTheTextAndOkWritesIt) {
    auto dialog = open();
    EXPECT_FALSE(find<QPushButton>(*dialog, "btnOK")->isEnabled()) << "nothing to make yet";
    chooseSource(*dialog, p("tiny.bdf"));
    // ASSERT, since the figures and the preview checked below mean nothing if the import failed.
    ASSERT_TRUE(dialog->importResult().ok());
    EXPECT_EQ(find<QLineEdit>(*dialog, "edSource")->text(), p("tiny.bdf"));
    // One of two size controls shows, by the kind of source: the list for a bitmap font's fixed
    // sizes, the spin box for an outline font.
    EXPECT_TRUE(find<QComboBox>(*dialog, "cmbxSize")->isVisible()) << "a bitmap font offers its strikes";
    EXPECT_FALSE(find<QSpinBox>(*dialog, "speSize")->isVisible());
    EXPECT_EQ(find<QComboBox>(*dialog, "cmbxSize")->currentText(), QStringLiteral("8 ドット"));
    // The suggestion is only a placeholder: the field stays empty until a name is typed, as
    // happens further down.
    EXPECT_EQ(find<QLineEdit>(*dialog, "edName")->placeholderText(), QStringLiteral("TinyGoth"));
    const QString codes = find<QLabel>(*dialog, "lblCodes")->text();
    EXPECT_TRUE(codes.contains(QStringLiteral("8 × 8 ドット"))) << codes.toStdString();
    // The expected text is built from the result's own count of missing codes, so the check is on
    // the label agreeing with the result and on the thousands separator, not on a fixed number.
    EXPECT_TRUE(codes.contains(
        QStringLiteral("%1 / ").arg(app::withThousands(static_cast<std::uint64_t>(dialog->importResult().missing)))))
        << codes.toStdString();

    // 漢 fills its cell at the text's first dot; the view is inverted, so the
    // full-width colour shows complemented; the ANK font of the view draws A.
    const lcd::Bitmap& preview = dialog->preview();
    const lcd::Pixel full = lcd::pixelOf(lcd::invertColor(state.fontDispColors.zenkakuColor));
    const lcd::Pixel half = lcd::pixelOf(lcd::invertColor(state.fontDispColors.hankakuColor));
    // 漢 covers dots 9 to 16 both ways, so (9, 9) and (16, 16) are opposite corners of its cell. A
    // shifted or scaled glyph would miss one of them. The mask leaves the pixel's other bits out
    // of the comparison.
    EXPECT_EQ(preview.at(8 + 1, 8 + 1) & lcd::kColourBits, full & lcd::kColourBits);
    EXPECT_EQ(preview.at(8 + 8, 8 + 8) & lcd::kColourBits, full & lcd::kColourBits);
    // The cell of A is next, from x = 17 to 24. One dot in the half-width colour is enough,
    // because the shape of the glyph is up to the ANK font and not to this test.
    bool ankDrawn = false;
    for (int y = 9; y < 17; ++y)
        for (int x = 17; x < 25; ++x) ankDrawn |= (preview.at(x, y) & lcd::kColourBits) == (half & lcd::kColourBits);
    EXPECT_TRUE(ankDrawn) << "the view's ANK font beside the new Kanji font";
    const auto* shown = find<QLabel>(*dialog, "pbPreview");
    // The label shows the preview dot for dot: a scaled pixmap would differ in size from the
    // bitmap.
    EXPECT_EQ(shown->pixmap().size(), QSize(preview.width, preview.height));

    // The output field is left empty, so OK has to ask for a path, and the answer must be waiting
    // before the click.
    find<QLineEdit>(*dialog, "edName")->setText(QStringLiteral("MYFONT"));
    prompts.saveAnswers.push_back(p("made.fnt"));
    QTest::mouseClick(find<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->writtenPath(), p("made.fnt"));
    ASSERT_EQ(prompts.saveRequests.size(), 1u);
    // The name typed in becomes the preset file name, with the extension added. The answer is
    // another name, made.fnt, which shows that the file goes where the save dialog says and not to
    // the preset.
    EXPECT_EQ(prompts.saveRequests[0].presetName, QStringLiteral("MYFONT.FNT"));
    const auto made = fontx::loadFont(dir / "made.fnt");
    ASSERT_TRUE(made);
    // The name field is eight characters wide, so the six of MYFONT are filled up with two spaces.
    EXPECT_EQ(made.font->info().name, "MYFONT  ");
    EXPECT_EQ(made.font->info().codetype, 1);
    // The source has only two glyphs, yet the font has 120 blocks: the whole code table is
    // written, with the missing codes in it. With the 11,280 codes counted in the progress test
    // below, that is 94 codes a block on average.
    EXPECT_EQ(made.font->blocks().size(), 120u);
    EXPECT_EQ(made.font->damage(), fontx::kNoDamage);
}

// The preview's roles are turned round here: the ANK font is the new one and the Kanji font comes
// from the view. A Kanji font that cannot be found must not stop the import.
TEST_F(FontImportDialogTest, AnkMakesAnAnkFontBesideTheViewsKanjiFont) {
    state.kanjiFontPath = (dir / "none.fnt").string();  // gone: the preview draws without it
    auto dialog = open();
    chooseSource(*dialog, p("tiny.bdf"));
    // A change of kind starts the conversion again, so the earlier result is out of date until the
    // second wait is over.
    QTest::mouseClick(find<QRadioButton>(*dialog, "rbAnk"), Qt::LeftButton);
    settleImport(*dialog);
    ASSERT_TRUE(dialog->importResult().ok());
    EXPECT_EQ(dialog->kind(), app::ImportKind::ank);
    // Half of the 8-dot cell, and the width of the source's A.
    EXPECT_EQ(dialog->importResult().width, 4);
    // With a path in the output field, OK writes there without asking. No save answer is queued
    // for that reason.
    find<QLineEdit>(*dialog, "edOutput")->setText(p("ank-made.fnt"));
    QTest::mouseClick(find<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(prompts.saveRequests.empty()) << "the output was typed in";
    // The type is taken from the file on disk, so it is the written header that must say ANK, not
    // just the dialog's kind().
    EXPECT_EQ(fontx::probeFontType(dir / "ank-made.fnt").kind(), fontx::CodeType::ank);
    EXPECT_EQ(dialog->writtenPath(), p("ank-made.fnt"));
}

// A failed import leaves the dialog usable: the reason goes into the label, OK is disabled, and
// another source can be chosen in the same dialog.
TEST_F(FontImportDialogTest, AFileThatIsNoFontSaysSoAndCannotBeMade) {
    auto dialog = open();
    chooseSource(*dialog, p("plain.txt"));
    EXPECT_EQ(find<QLabel>(*dialog, "lblCodes")->text(), QStringLiteral("読み込めるフォントファイルではありません。"));
    EXPECT_FALSE(find<QPushButton>(*dialog, "btnOK")->isEnabled());
    // A source chosen again, then the dialog cancelled: nothing written.
    chooseSource(*dialog, p("tiny.bdf"));
    // The failure does not stick: a good source enables OK again.
    EXPECT_TRUE(find<QPushButton>(*dialog, "btnOK")->isEnabled());
    QTest::mouseClick(find<QPushButton>(*dialog, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // An empty path tells the caller that nothing was made, even though a finished import was
    // there when Cancel was pressed.
    EXPECT_TRUE(dialog->writtenPath().isEmpty());
}

TEST_F(FontImportDialogTest, AnOutputThatCannotBeWrittenIsReportedAndTheDialogStays) {
    // A folder already has the output's name, so writing a file there fails whoever runs the test.
    // File permissions would not stop an administrator.
    std::filesystem::create_directory(dir / "folder.fnt");
    auto dialog = open();
    chooseSource(*dialog, p("tiny.bdf"));
    find<QLineEdit>(*dialog, "edOutput")->setText(p("folder.fnt"));
    QTest::mouseClick(find<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    // ASSERT guards the index below: without a notice there is no element 0 to read.
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(prompts.notices[0].caption, QStringLiteral("警告!"));
    EXPECT_TRUE(prompts.notices[0].text.contains(p("folder.fnt")));
    // The dialog stays open, so the user can correct the path and does not have to import again.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->writtenPath().isEmpty());
}

TEST_F(FontImportDialogTest, AnOutlineFontTakesAnySizeAndStartsAtItsStrike) {
    const char* misaki = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";
    // The font belongs to the system and not to the tests. GTEST_SKIP returns from the test at
    // once, so nothing below runs without it.
    if (!std::filesystem::exists(misaki))
        GTEST_SKIP() << misaki << " is not here (Debian package fonts-misaki); skipped";
    auto dialog = open();
    chooseSource(*dialog, QString::fromLatin1(misaki));
    auto* size = find<QSpinBox>(*dialog, "speSize");
    EXPECT_TRUE(size->isVisible());
    EXPECT_FALSE(find<QComboBox>(*dialog, "cmbxSize")->isVisible());
    // The size starts at 8 because the font carries a bitmap strike of that size, and the glyphs
    // are taken from the strike.
    EXPECT_EQ(size->value(), 8);
    EXPECT_TRUE(dialog->importResult().fromStrike);
    // There is no strike of 12 dots, so the glyphs now come from the outlines and fromStrike turns
    // false. Setting the value starts the work by itself, which is why the next line waits.
    size->setValue(12);
    settleImport(*dialog);
    ASSERT_TRUE(dialog->importResult().ok());
    EXPECT_FALSE(dialog->importResult().fromStrike);
    EXPECT_EQ(dialog->importResult().height, 12);
}

TEST_F(FontImportDialogTest, TheWorkRunsOffTheWindowsThreadWithProgressACancelAndTheCloseStopsIt) {
    // Big enough that the worker is still at it when the test looks.
    dotscope::test::BdfFont many;
    many.family = "Many";
    // 0x9000 - 0x4E00 is 0x4200, so the source has 16,896 glyphs to read.
    for (std::uint32_t c = 0x4E00; c < 0x9000; ++c) many.glyphs.push_back({c, 8, 0, -2, {"########", "#......#"}});
    dotscope::test::writeFile(dir / "many.bdf", dotscope::test::bdfText(many));
    auto dialog = open();
    auto* bar = find<QProgressBar>(*dialog, "pgbImport");
    auto* stop = find<QPushButton>(*dialog, "btnStop");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(stop->isVisible());

    // chooseSource() is not used here, because it waits for the end of the work and this test has
    // to look at the dialog in the middle of it.
    prompts.openAnswers.push_back({p("many.bdf")});
    QTest::mouseClick(find<QPushButton>(*dialog, "btnSource"), Qt::LeftButton);
    EXPECT_TRUE(dialog->busy()) << "the window's thread came back before the work was done";
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(find<QPushButton>(*dialog, "btnOK")->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    // Checked without a wait: by the time the click returns, the work has been stopped and the
    // dialog is idle again.
    EXPECT_FALSE(dialog->busy());
    EXPECT_FALSE(bar->isVisible());
    // A stop has an error value and a message of its own, apart from those of a file that cannot
    // be read.
    EXPECT_EQ(dialog->importResult().error, app::ImportError::cancelled);
    EXPECT_EQ(find<QLabel>(*dialog, "lblCodes")->text(), QStringLiteral("中止しました。"));
    EXPECT_FALSE(find<QPushButton>(*dialog, "btnOK")->isEnabled());

    // Run to its end, the bar counts codes done of the 11,280 to do; the preview follows.
    chooseSource(*dialog, p("many.bdf"));
    ASSERT_TRUE(dialog->importResult().ok());
    // The number of codes in the table to be made and not of the source's 16,896 glyphs, so it
    // does not change with the font chosen.
    EXPECT_EQ(bar->maximum(), 11280);
    EXPECT_TRUE(find<QPushButton>(*dialog, "btnOK")->isEnabled());

    // A change of kind starts again; closing the dialog stops it, and so does its end.
    QTest::mouseClick(find<QRadioButton>(*dialog, "rbAnk"), Qt::LeftButton);
    EXPECT_TRUE(dialog->busy());
    // As with the stop button, busy() is false as soon as reject() returns.
    dialog->reject();
    EXPECT_FALSE(dialog->busy());
    // reject() hides the dialog but does not destroy it, so the same object can be set to work
    // once more.
    QTest::mouseClick(find<QRadioButton>(*dialog, "rbKanji"), Qt::LeftButton);
    EXPECT_TRUE(dialog->busy());
    // Destroyed in the middle of the work. No check follows: the test passes if the destructor
    // ends the work and the process goes on.
    dialog.reset();
}

// Takes over the files, prompts and state of the dialog's fixture. saveKanjiSubset() is called
// directly with no parent widget, so its messages and file dialogs show up in the prompts alone.
class SubsetSaveTest : public FontImportDialogTest {};

TEST_F(SubsetSaveTest, TheSelectedKanjiFontCutToTheTextIsWrittenAndItsFiguresShown) {
    const Bytes whole = dotscope::test::kanjiFont(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x9FFC}});
    dotscope::test::writeFile(dir / "k.fnt", whole);
    state.kanjiFontPath = (dir / "k.fnt").string();
    prompts.saveAnswers.push_back(p("k_sub.fnt"));
    // 亜 is 0x889F and あ is 0x82A0, both in the font, and the second 亜 counts no more than the
    // first: 2 codes. ① is 0x8740, in the gap between the two blocks: 1 missing. A has a
    // single-byte code and is in neither count.
    const auto saved = saveKanjiSubset(nullptr, prompts, state, {QStringLiteral("亜亜あ"), QStringLiteral("①A")});
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(saved.path, p("k_sub.fnt"));
    ASSERT_EQ(prompts.saveRequests.size(), 1u);
    // The preset is the source's file name with _SUB.FNT in place of its extension. The k keeps
    // its case.
    EXPECT_EQ(prompts.saveRequests[0].presetName, QStringLiteral("k_SUB.FNT"));
    const auto subset = fontx::loadFont(dir / "k_sub.fnt");
    ASSERT_TRUE(subset);
    // 0x82A0 and 0x889F do not follow each other, so they cannot share a block.
    EXPECT_EQ(subset.font->blocks().size(), 2u);
    // Both sizes are taken from the data itself. Two glyphs of 32 bytes and a short header stay
    // below a thousand, so only the size of the whole font needs a separator.
    EXPECT_EQ(saved.status, QStringLiteral("k_sub.fnt: 2 コード、%1 バイト (元は %2 バイト)、フォントにないコード 1 個")
                                .arg(subset.font->bytes().size())
                                .arg(app::withThousands(whole.size())));
}

// The notices are not cleared between the calls, so the counts run on: 1, 2, still 2 after the
// cancel, then 3.
TEST_F(SubsetSaveTest, NoFontACancelAndTheSourceItselfWriteNothing) {
    // No Kanji font selected.
    auto saved = saveKanjiSubset(nullptr, prompts, state, {QStringLiteral("亜")});
    EXPECT_FALSE(saved.written);
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(prompts.notices[0].text, QStringLiteral("漢字フォントが選ばれていません。"));

    // An ANK font where the Kanji font should be.
    state.kanjiFontPath = (dir / "ank.fnt").string();
    // The header decides, not the place in the state: the file exists and is a font, but of the
    // wrong type. As in the first call no save answer is queued, since neither call should get as
    // far as asking.
    saved = saveKanjiSubset(nullptr, prompts, state, {QStringLiteral("亜")});
    EXPECT_FALSE(saved.written);
    EXPECT_EQ(prompts.notices.size(), 2u);

    const Bytes whole = dotscope::test::kanjiFont(16, 16, {{0x889F, 0x88FC}});
    dotscope::test::writeFile(dir / "k.fnt", whole);
    state.kanjiFontPath = (dir / "k.fnt").string();
    prompts.saveAnswers.push_back(QString());  // cancelled
    saved = saveKanjiSubset(nullptr, prompts, state, {QStringLiteral("亜")});
    EXPECT_FALSE(saved.written);
    // A cancel is the user's own choice and is not reported, so no notice is added.
    EXPECT_EQ(prompts.notices.size(), 2u);

    // Saving over the font it is cut from would lose the whole font.
    prompts.saveAnswers.push_back(p("k.fnt"));
    saved = saveKanjiSubset(nullptr, prompts, state, {QStringLiteral("亜")});
    EXPECT_FALSE(saved.written);
    EXPECT_EQ(prompts.notices.size(), 3u);
    const auto after = fontx::readFileBytes(dir / "k.fnt", 1 << 20);
    // Comparing the bytes shows that the source was not even opened for writing and cut short. The
    // read limit of 1 MiB is far above the font's 94 glyphs of 32 bytes.
    EXPECT_EQ(after.bytes, whole);
}

// A name typed without an extension is written with ".FNT", or the open
// dialog's filter would hide it; a name with one keeps it.
TEST_F(SubsetSaveTest, ANameWithoutExtensionIsWrittenWithFnt) {
    dotscope::test::writeFile(dir / "k.fnt", dotscope::test::kanjiFont(16, 16, {{0x889F, 0x88FC}}));
    state.kanjiFontPath = (dir / "k.fnt").string();
    // The last case shows that an extension of any kind counts, not only that of a font: sub.v2
    // does not become sub.v2.FNT.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"sub32", "sub32.FNT"}, {"sub.fnt", "sub.fnt"}, {"sub.v2", "sub.v2"}};
    for (const auto& c : cases) {
        prompts.saveAnswers.push_back(p(c.typed));
        const auto saved = saveKanjiSubset(nullptr, prompts, state, {QStringLiteral("亜")});
        // The path returned is the completed one, so a caller can open or show the file by it.
        EXPECT_EQ(saved.path, p(c.written)) << c.typed;
        EXPECT_TRUE(std::filesystem::exists(dir / c.written)) << c.typed;
    }
    // The bare name is not left behind as a second file.
    EXPECT_FALSE(std::filesystem::exists(dir / "sub32"));

    // 「フォントを作成...」: the output typed in, and the output chosen in the save dialog.
    auto dialog = open();
    chooseSource(*dialog, p("tiny.bdf"));
    find<QLineEdit>(*dialog, "edOutput")->setText(p("made"));
    QTest::mouseClick(find<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    // In the dialog a typed output is completed when OK writes it.
    EXPECT_EQ(dialog->writtenPath(), p("made.FNT"));
    EXPECT_EQ(fontx::probeFontType(dir / "made.FNT").kind(), fontx::CodeType::kanji);
    // A new dialog for the other way in, so that its output field starts empty.
    dialog = open();
    chooseSource(*dialog, p("tiny.bdf"));
    prompts.saveAnswers.push_back(p("chosen"));
    QTest::mouseClick(find<QPushButton>(*dialog, "btnOutput"), Qt::LeftButton);
    // A name from the save dialog is completed at once: the field shows the real file name before
    // OK is pressed.
    EXPECT_EQ(find<QLineEdit>(*dialog, "edOutput")->text(), p("chosen.FNT"));
}

// The two commands in the window: 「フォントを作成...」 adds what it made as if
// it were opened, 「サブセットを保存...」 cuts the Kanji font in use to the text box.
class FileMenuTest : public WindowTest {
protected:
    void SetUp() override {
        dotscope::test::BdfFont font;
        font.family = "Tiny Gothic";
        // One full-width and one half-width glyph, so the same source can be made into either kind
        // of font.
        font.glyphs = {{0x4E9C, 8, 0, -2, std::vector<std::string>(8, "########")}, {0x41, 4, 0, 0, {"####", "#..#"}}};
        write("tiny.bdf", dotscope::test::bdfText(font));
    }
    // The dialog as a user fills it: the source, the kind, the output, then OK.
    void makeFont(const char* kind, const QString& output) {
        // The script is queued before the command is triggered, because the command does not come
        // back until the dialog has closed. The prompts run the script on the open dialog.
        prompts.dialogScripts.push_back([this, kind, output](QDialog& dialog) {
            prompts.openAnswers.push_back({path("tiny.bdf")});
            // The prompts hand over a plain QDialog. The cast holds because this script is queued
            // only for the font-making command.
            auto& importing = static_cast<FontImportDialog&>(dialog);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnSource")), Qt::LeftButton);
            settleImport(importing);
            // A click on rbKanji changes nothing, as a new dialog starts with that kind, and the
            // wait after it then returns at once. A click on rbAnk starts the work again.
            QTest::mouseClick(dialog.findChild<QRadioButton*>(QString::fromLatin1(kind)), Qt::LeftButton);
            settleImport(importing);
            dialog.findChild<QLineEdit*>(QStringLiteral("edOutput"))->setText(output);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        action("mnImportFont")->trigger();
    }
};

TEST_F(FileMenuTest, AFontMadeFromAnotherEntersItsListAsIfOpened) {
    open();
    const QString kanji = path("made/TINYK.FNT");
    makeFont("rbKanji", kanji);
    // The new font is listed under its file name, selected and put to use without being opened by
    // hand.
    EXPECT_EQ(entries("lboxFontKanji"), QStringList{utf8("TINYK.FNT")});
    EXPECT_EQ(currentRow("lboxFontKanji"), 0);
    EXPECT_EQ(window->viewState().kanjiFontPath, kanji.toStdString());
    EXPECT_EQ(window->recentFonts().files().constFirst(), kanji);
    // The block count in the memo comes from the written file: the same 120 blocks as in the
    // dialog's own test.
    EXPECT_TRUE(memo("mmAttrKanji").contains(utf8("tnum      :[120]")));

    // The kind made decides the list.
    const QString ank = path("made/TINYA.FNT");
    makeFont("rbAnk", ank);
    EXPECT_EQ(entries("lboxFontAnk"), QStringList{utf8("TINYA.FNT")});
    EXPECT_EQ(window->viewState().ankFontPath, ank.toStdString());
    // The newest comes first, and the two kinds share one list of recent files.
    EXPECT_EQ(window->recentFonts().files(), (QStringList{ank, kanji}));

    // Cancelled: nothing changes.
    prompts.dialogScripts.push_back([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    action("mnImportFont")->trigger();
    EXPECT_EQ(window->recentFonts().files().size(), 2);
    // The script has been used up, so the dialog did open and was cancelled. Without this check a
    // command that does nothing would pass too.
    EXPECT_TRUE(prompts.dialogScripts.empty());
    EXPECT_TRUE(prompts.notices.empty());
}

TEST_F(FileMenuTest, TheSubsetOfTheKanjiFontInUseIsSavedAndItsFiguresShown) {
    open();
    // Without a Kanji font the command says so and the status bar stays.
    const QString before = window->statusText();
    // Only the notice may change: the status bar goes on showing what it showed before.
    action("mnSaveSubset")->trigger();
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(window->statusText(), before);

    const QString k = write("k.fnt", dotscope::test::kanjiFont(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x9FFC}}));
    openFonts({k});
    // The text box is split into lines for the subset. A has a single-byte code and adds nothing
    // to the Kanji subset.
    find<QPlainTextEdit>("memoTextIn")->setPlainText(utf8("亜亜あ\nA"));
    prompts.saveAnswers.push_back(path("k_sub.fnt"));
    action("mnSaveSubset")->trigger();
    // Still the one notice from the call without a font: a successful save reports in the status
    // bar only.
    EXPECT_EQ(prompts.notices.size(), 1u);
    const auto subset = fontx::loadFont(dir / "k_sub.fnt");
    ASSERT_TRUE(subset);
    EXPECT_EQ(subset.font->blocks().size(), 2u);  // 亜 and あ, each a block of its own
    // Only the start is compared. The sizes and the count of missing codes are checked in the
    // subset tests above.
    EXPECT_TRUE(window->statusText().startsWith(utf8("k_sub.fnt: 2 コード、"))) << window->statusText().toStdString();
}

}  // namespace
}  // namespace dotscope::ui::test
