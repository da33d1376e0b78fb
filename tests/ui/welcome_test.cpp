// The welcome over the empty LCD view, through the real window: shown while
// both font lists are empty, its three ways act as their commands do, and it
// goes once a font is listed.

#include "app/settings_location.h"
#include "ui/font_import_dialog.h"
#include "ui/system_font_box.h"
#include "ui/welcome_panel.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace dotscope::ui::test {
namespace {

class WelcomeTest : public WindowTest {
protected:
    QWidget* welcome() const { return find<QWidget>("pnWelcome"); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }

    // A program installed into a prefix of the test's folder, the demo fonts
    // where an install puts them.
    void installWithDemoFonts() {
        kanji16("prefix/share/dotscope/fonts/UNIJ16.FNT");
        ank8x16("prefix/share/dotscope/fonts/UNIH16.FNT");
        std::filesystem::create_directories(dir / "prefix/bin");
        pathsInUse = appPathsFor(QString::fromStdString((dir / "prefix/bin/dotscope").string()));
    }
};

TEST_F(WelcomeTest, TheDemoFontsAreAddedAsIfOpenedAndTheWelcomeGoes) {
    installWithDemoFonts();
    open();
    ASSERT_TRUE(welcome()->isVisible());
    ASSERT_TRUE(button("btnWelcomeDemo")->isEnabled());
    button("btnWelcomeDemo")->click();
    settle();
    EXPECT_EQ(entries("lboxFontKanji"), QStringList{QStringLiteral("UNIJ16.FNT")});
    EXPECT_EQ(entries("lboxFontAnk"), QStringList{QStringLiteral("UNIH16.FNT")});
    EXPECT_EQ(currentRow("lboxFontKanji"), 0);
    EXPECT_EQ(currentRow("lboxFontAnk"), 0);
    EXPECT_EQ(window->recentFonts().files().size(), 2);
    EXPECT_FALSE(allWhite(window->lcdImage())) << "the sample text is drawn with them";
    EXPECT_FALSE(welcome()->isVisible());
}

TEST_F(WelcomeTest, WithoutTheDemoFontsItsFirstWayIsOffAndTheOthersOpenTheirDialogs) {
    open();
    ASSERT_TRUE(welcome()->isVisible());
    EXPECT_FALSE(button("btnWelcomeDemo")->isEnabled());

    bool importDialogRan = false;
    prompts.dialogScripts.push_back([&](QDialog& dialog) {
        importDialogRan = dialog.objectName() == QLatin1String("dlgFontImport");
        dialog.reject();
    });
    button("btnWelcomeMake")->click();
    EXPECT_TRUE(importDialogRan);
    EXPECT_TRUE(welcome()->isVisible()) << "nothing was made";

    prompts.openAnswers.push_back({ank8x16("a/ANK16.FNT")});
    button("btnWelcomeOpen")->click();
    settle();
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    EXPECT_EQ(prompts.openRequests[0].presetName, QStringLiteral("*.fnt;*.tlf"));
    EXPECT_EQ(entries("lboxFontAnk"), QStringList{QStringLiteral("ANK16.FNT")});
    EXPECT_FALSE(welcome()->isVisible()) << "one list holds a font";
}

TEST_F(WelcomeTest, AStartWithListedFontsShowsNoWelcome) {
    kanji16("K16.FNT");
    write("dotscope.ini", "[kanji_list]\ncount=1\n0=#" + path("K16.FNT").toStdString() + "\n");
    open();
    EXPECT_FALSE(welcome()->isVisible());
}

// An installed program's dialogs start in the user's home, not in its own
// folder; one last used folder is where they start from then on.
TEST_F(WelcomeTest, AnInstalledProgramsDialogsStartInTheHomeFolderOrTheFolderLastUsed) {
    std::filesystem::create_directories(dir / "prefix/bin");
    AppPaths installed = appPathsFor(QString::fromStdString((dir / "prefix/bin/dotscope").string()));
    installed.where.besideExe = false;
    installed.where.settingsDir = path("config");
    installed.where.settingsFile = path("config/dotscope.ini");
    installed.where.startingFile = installed.where.settingsFile;
    installed.where.resumeTextFile = path("config/font_text.txt");
    pathsInUse = installed;
    open();
    prompts.openAnswers.push_back({ank8x16("elsewhere/ANK16.FNT")});
    button("btnWelcomeOpen")->click();
    prompts.openAnswers.push_back({});
    find<QToolButton>("btnOpenFont")->click();
    ASSERT_EQ(prompts.openRequests.size(), 2u);
    EXPECT_EQ(prompts.openRequests[0].startDir, QDir::homePath());
    EXPECT_EQ(prompts.openRequests[1].startDir, path("elsewhere"));
}

// The font-making dialog offers this computer's Japanese bitmap fonts; one
// chosen fills the source, the kind and the strike, and the import is made.
TEST(SystemFontsInTheDialog, ChoosingOneFillsTheSourceTheKindAndTheSize) {
    const QString kanji = QStringLiteral("/usr/share/fonts/X11/misc/shnmk14.pcf.gz");
    if (!QFile::exists(kanji))
        GTEST_SKIP() << kanji.toStdString() << " is not here (Debian package xfonts-shinonome); skipped";
    ScriptedPrompts prompts;
    lcd::ViewState state;
    FontImportDialog dialog({QStringLiteral("漢字")}, state, prompts);
    dialog.show();
    auto* box = dialog.findChild<SystemFontBox*>(QStringLiteral("cmbxSystemFont"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->filled(); }, 30000));
    int entry = -1;
    for (int i = 0; i < box->count() && entry < 0; ++i) {
        const QStringList data = box->itemData(i).toStringList();
        if (data.size() == 3 && data[0] == kanji && data[1] == QLatin1String("kanji")) entry = i;
    }
    ASSERT_GE(entry, 0) << "shnmk14.pcf.gz is not offered as a Kanji source";
    dialog.findChild<QRadioButton*>(QStringLiteral("rbAnk"))->setChecked(true);
    box->setCurrentIndex(entry);
    Q_EMIT box->activated(entry);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edSource"))->text(), kanji);
    EXPECT_EQ(dialog.kind(), app::ImportKind::kanji);
    // The source is read and probed off the GUI thread; its strike is chosen once it is.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.importResult().ok(); }, 30000));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cmbxSize"))->currentData().toInt(), 14);
    EXPECT_EQ(dialog.importResult().width, 14);
    EXPECT_EQ(dialog.importResult().height, 14);
}

}  // namespace
}  // namespace dotscope::ui::test
