// The main window as built: title, controls, menus, start-up state, placement,
// the About box.

#include "window_fixture.h"

#include "app/settings_file.h"

#include "ui/about_box.h"
#include "ui/pictures.h"
#include "ui/placement.h"
#include "ui/text_box.h"
#include "ui/version.h"
#include "ui/zoom_window.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>

#include <fstream>

namespace dotscope::ui::test {
namespace {

using MainWindowTest = WindowTest;

// A menu as a list of "caption" lines: "—" for a separator, "[x] " or "[ ] "
// before a check item, "> " before a submenu.
QStringList entriesOf(const QMenu& menu) {
    // Each action gives exactly one line, so a missing, extra or moved entry shows up when the
    // list is compared. The order of the branches decides the mark: a separator is recognised
    // first, then a submenu, then a check item, and what is left is a plain caption.
    QStringList lines;
    for (const QAction* a : menu.actions()) {
        if (a->isSeparator())
            lines << QStringLiteral("—");
        else if (a->menu())
            lines << QStringLiteral("> ") + a->text();
        else if (a->isCheckable())
            lines << (a->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + a->text();
        else
            lines << a->text();
    }
    return lines;
}

TEST_F(MainWindowTest, TitlesAreTheDesignedTextsAndTheMainOneCarriesTheBuildVersion) {
    // With false the window is built but not shown. What is tested here is set at construction,
    // and a test that needs the window on the screen later calls show() itself.
    open(false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Dotscope  Ver.") + QString::fromUtf8(build::kVersion));
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    // An empty version would still satisfy the title comparison above, both sides ending at
    // "Ver.", so it is ruled out separately.
    EXPECT_FALSE(QString::fromUtf8(build::kVersion).isEmpty());
    // Not translated: the caption stands as designed.
    EXPECT_EQ(window->zoomWindow()->windowTitle(), QStringLiteral("Zoom"));
    EXPECT_EQ(window->zoomWindow()->objectName(), QStringLiteral("fmZoom"));
}

TEST_F(MainWindowTest, ToolbarHoldsEveryControlInOrder) {
    open();
    // A null caption marks a control that is no QToolButton, here the two spin boxes and the combo
    // box. Their captions are not compared.
    struct Expected {
        const char* name;
        const char* caption;
        const char* tooltip;
    } expected[] = {
        {"btnOpenFont", "フォント", "フォントファイルを開く  "},
        {"btnOpenText", "テキスト", "画面に表示したいテキストファイルを開く"},
        {"btnSaveText", "保存", "表示中のテキストを保存"},
        {"btnReverse", "反転", "画面の色を反転"},
        {"btnColor", "色", "フォントの色を変更"},
        {"speGapX", nullptr, "字間設定"},
        {"speGapY", nullptr, "行間設定"},
        {"btnWakuOn", "枠", "枠の表示/非表示"},
        {"cmbxWaku", nullptr, "枠サイズ変更"},
    };
    const auto* bar = find<QWidget>("MainToolBar");
    // Starting above and left of the bar lets the first control pass the order check wherever it
    // stands: at (0, 0), its y of 0 is already greater than -1.
    QPoint previous(-1, -1);
    for (const auto& e : expected) {
        const auto* w = find<QWidget>(e.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), bar) << e.name;
        EXPECT_EQ(w->toolTip(), utf8(e.tooltip)) << e.name;
        // The cast gives null for anything but a tool button, so a caption in the table is also a
        // promise about the control's type.
        if (e.caption) {
            EXPECT_EQ(qobject_cast<const QToolButton*>(w)->text(), utf8(e.caption)) << e.name;
        }
        // Left to right, a new row only below the last one.
        const QPoint at = w->mapTo(bar, QPoint(0, 0));
        // Controls of one row must share the same top to the pixel. After one at (40, 0), the next
        // may be at (80, 0) or (0, 30), but not at (40, 0) or (20, 0).
        EXPECT_TRUE(at.y() > previous.y() || (at.y() == previous.y() && at.x() > previous.x())) << e.name;
        // Both rectangles are in the bar's coordinates, so a control that reaches even one pixel
        // past the bar's edge fails.
        EXPECT_TRUE(bar->rect().contains(QRect(at, w->size()))) << e.name << " is cut off";
        previous = at;
    }
    EXPECT_TRUE(find<QToolButton>("btnWakuOn")->isCheckable());
    EXPECT_TRUE(find<QToolButton>("btnReverse")->isCheckable());
    const auto* frames = find<QComboBox>("cmbxWaku");
    QStringList items;
    for (int i = 0; i < frames->count(); ++i) items << frames->itemText(i);
    EXPECT_EQ(items,
              (QStringList{utf8("128 x 64"), utf8("128 x 128"), utf8("128 x 160"), utf8("160 x 128"), utf8("240 x 320"),
                           utf8("320 x 240"), utf8("128 x (64, 128)"), utf8("全表示"), utf8("サイズを追加...")}));
    // Counted from 0, entry 5 is 320 x 240, the size of a first run.
    EXPECT_EQ(frames->currentIndex(), 5);
}

TEST_F(MainWindowTest, MenusHoldEveryEntryInOrder) {
    open(false);
    QStringList top;
    for (const QAction* a : window->menuBar()->actions()) top << a->text();
    // The spacers are top-level entries of their own, with captions of 10, 36 and 10 blanks. They
    // count in the order, so a menu added to the bar has to be placed among them here too.
    EXPECT_EQ(top, (QStringList{utf8("ファイル(&F)"), QString(10, QLatin1Char(' ')), QString(36, QLatin1Char(' ')),
                                utf8("表示(&D)"), QString(10, QLatin1Char(' ')), utf8("ヘルプ(&H)")}));

    // The rows of hyphens in Show1, eight in the first and nine in the second, are captions of
    // ordinary entries. A real separator comes out of entriesOf as a dash instead, so the two
    // kinds cannot be swapped unnoticed.
    struct Expected {
        const char* menu;
        QStringList entries;
    } expected[] = {
        {"File1",
         {utf8("フォントを開く(&F)"), utf8("> 最近開いたフォント"), utf8("テキストを開く(&T)"),
          utf8("> 最近開いたテキスト"), utf8("—"), utf8("フォントを作成..."), utf8("サブセットを保存..."), utf8("—"),
          utf8("画像を保存..."), utf8("画像をコピー"), utf8("フレームバッファを保存..."), utf8("—"), utf8("終了(&X)"),
          utf8("—")}},
        {"Show1",
         {utf8("枠の色(&W)"), utf8("フォントの色(&C)"), utf8("[x] 反転(&N)"), utf8("> 拡大"), utf8("[ ] ドットの格子"),
          utf8("[ ] 描画範囲を枠に合わせる"), utf8("--------"), utf8("[x] Zoom機能[On/Off]"),
          utf8("[x] テキストオープン警告[On/Off]"), utf8("---------"), utf8("デフォルト・テキストに戻す"),
          utf8("次の表示できない文字へ(&P)")}},
        {"mnMagnify",
         {utf8("[x] 1×"), utf8("[ ] 2×"), utf8("[ ] 3×"), utf8("[ ] 4×"), utf8("[ ] 6×"), utf8("[ ] 8×"), utf8("—"),
          utf8("拡大する"), utf8("縮小する")}},
        {"mnAbout", {utf8("バージョン情報(&V)")}},
        {"pmnLCD", {utf8("枠の色"), utf8("[x] 反転"), utf8("—"), utf8("フォントを開く"), utf8("テキストを開く")}},
        {"pmnFontKanji",
         {utf8("フォントを開く(&F)"), utf8("テキストを開く(&T)"), utf8("—"),
          utf8("選択したフォントをリストから削除(&D)"), utf8("—"), utf8("リストから全て削除(&A)")}},
    };
    for (const auto& e : expected) {
        const auto* menu = find<QMenu>(e.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(entriesOf(*menu), e.entries) << e.menu;
    }
    // Open, Quit and Save are compared with Qt's standard keys, which differ between platforms.
    // The shortcuts given as text below are the program's own choice.
    EXPECT_EQ(action("mnOpenFont")->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(action("Exit1")->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(action("mnSaveTextShortcut")->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(action("mnNextProblem")->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(action("mnCopyImage")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    EXPECT_EQ(action("mnMagnify1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    // These two actions are asked whether they hold the key, not whether it is their single one,
    // so a further key for the same step does not break the test.
    EXPECT_TRUE(action("mnMagnifyIn")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl++"))));
    EXPECT_TRUE(action("mnMagnifyOut")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+-"))));
}

// At the first-run width every top-level menu shows, with the Japanese UI
// fonts a desktop commonly has, the spacers giving up room; a wide window
// has them as designed.
TEST_F(MainWindowTest, EveryMenuShowsAtTheFirstRunWidthWithTheUsualJapaneseFonts) {
    const QFont before = QApplication::font();
    int tried = 0;
    for (const char* family : {"IPAGothic", "Noto Sans CJK JP"}) {
        // A family that is not installed would be replaced by some other font, and the check would
        // then say nothing about the family it names.
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) continue;
        ++tried;
        QFont font = before;
        font.setFamilies({QString::fromLatin1(family)});
        // The font is set before open(), so that the window is built and its menu bar laid out
        // with it from the start.
        QApplication::setFont(font);
        open();
        ASSERT_EQ(window->width(), 577);
        auto* bar = find<QMenuBar>("MainMenu");
        for (const char* name : {"File1", "Show1", "mnAbout"}) {
            // Qt gives an empty rectangle for an entry that has no place in the bar, hence the
            // check for that before the one for containment.
            const QRect at = bar->actionGeometry(find<QMenu>(name)->menuAction());
            EXPECT_TRUE(!at.isEmpty() && bar->rect().contains(at)) << family << ": " << name;
        }
        // This is the name Qt gives the button that unfolds entries which do not fit the bar. No
        // such button, or a hidden one, means that nothing was pushed out.
        const auto* extension = bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_TRUE(!extension || !extension->isVisibleTo(bar)) << family;
        window->resize(1800, window->height());
        settle();
        EXPECT_EQ(action("mnSpacerWide")->text(), QString(36, QLatin1Char(' '))) << family;
        // The window goes before the application font changes again, so each family is tried on a
        // window of its own.
        window.reset();
    }
    QApplication::setFont(before);
    // The skip comes after the font is restored, and one installed family is enough for the test
    // to count as run.
    if (tried == 0) GTEST_SKIP() << "neither IPAGothic (fonts-ipafont-gothic) nor Noto Sans CJK JP is installed";
}

TEST_F(MainWindowTest, StartsWithTheDefaultsOfAFirstRun) {
    open();
    const lcd::ViewState& state = window->viewState();
    EXPECT_EQ(window->kCodeStart(), 0x8B40);
    EXPECT_EQ(window->lcdImage().width, 600);
    EXPECT_EQ(window->lcdImage().height, 600);
    // For the fixed sizes the mode is the index in the list: 5 is 320 x 240 in both.
    EXPECT_EQ(state.eWakuMode, 5);
    EXPECT_TRUE(find<QToolButton>("btnWakuOn")->isChecked());
    EXPECT_TRUE(state.wakuInvert);
    EXPECT_EQ(state.fontDispColors, (lcd::FontDispColors{0xFF00FF, 0xFF0000}));
    EXPECT_EQ(state.wakuColor, 0xFF0000u);
    EXPECT_EQ(state.wakuOffsetX, 15);
    EXPECT_EQ(find<QSpinBox>("speGapX")->maximum(), 4);
    EXPECT_EQ(find<QSpinBox>("speGapX")->minimum(), -1);
    EXPECT_EQ(window->memoText().split(QLatin1Char('\n')).size(), 15);
    EXPECT_TRUE(find<QPlainTextEdit>("mmAttrKanji")->isReadOnly());
    EXPECT_FALSE(window->zoomWindow()->isVisible());
    EXPECT_FALSE(window->aboutBox()->isVisible());
    // The pane sizes of the settings' defaults.
    EXPECT_EQ(paneSizes(), (QList<int>{174, 64, 222, 64, 128, 250, 113}));
}

// A first run shows the whole Kanji table of a 16-dot font; a height a
// settings file stores, the designed 62 too, is kept.
TEST_F(MainWindowTest, TheKanjiTablePaneHoldsA16DotTableUnlessAHeightIsStored) {
    const struct {
        const char* settings;  // none: a first run
        int height;
    } cases[] = {
        {nullptr, 64}, {"[property]\npbKanji_base height=62\n", 62}, {"[property]\npbKanji_base height=90\n", 90}};
    // One font file serves all three rounds. What differs between them is the settings file.
    const QString font = kanji16("k.fnt");
    for (const auto& c : cases) {
        // A file left by the previous round would turn the next one into a start with stored
        // heights, and a first run means no file at all.
        std::filesystem::remove(dir / "dotscope.ini");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before open() reads it.
        if (c.settings) std::ofstream(dir / "dotscope.ini") << c.settings;
        open();
        openFonts({font});
        EXPECT_EQ(find<QWidget>("pbKanji_base")->height(), c.height) << c.height;
        if (!c.settings) {
            // Four rows of 16 dots make 64. At the stored height of 62 the fourth row would lose
            // its last two dot lines, so whole rows are asked for on a first run alone.
            EXPECT_EQ(kanjiTable().height, 64) << "four whole rows";
        }
    }
}

// Each pane keeps what makes it of use in sight: a row of each glyph table's
// font, three lines of the text box, two entries of each list. A settings
// file from a tiny window (heights of 0 and 1) restores no less, a tiny
// window cannot squeeze them, and what is stored again holds them.
TEST_F(MainWindowTest, PanesNeverComeBackOrGoBelowWhatMakesThemOfUse) {
    std::ofstream(dir / "dotscope.ini") << "[Form1]\nleft=0\ntop=0\nwidth=160\nheight=200\n"
                                           "[property]\npbKanji_base height=0\npnKanjiAnk_base height=0\n"
                                           "memoTextIn height=1\nlboxFontKanji height=1\nlboxFontAnk height=1\n"
                                           "mmAttrKanji height=0\nleft panel width=0\n";
    // Two fonts of each kind, so that both lists have the two entries whose height is measured
    // below. Kanji of 24 dots need a taller pane than the 16-dot ones of the other tests.
    const QString k24 = write("k24.fnt", dotscope::test::kanjiFont(24, 24, {{0x8140, 0x9FFC}}));
    const QString k24b = write("k24b.fnt", dotscope::test::kanjiFont(24, 24, {{0x8140, 0x9FFC}}));
    const QString a = ank8x16("a.fnt");
    const QString b = ank8x16("b.fnt");
    // The widgets are looked up afresh at each call, since the window is opened again between the
    // calls and pointers kept from the first one would be stale.
    const auto expectOfUse = [&](const char* when) {
        const auto* kanji = find<GlyphTableView>("pbKanji_base");
        const auto* ank = find<GlyphTableView>("pbAnk_base");
        // Counting from 0, y 23 is the last dot line of the first row of 24-dot glyphs, as y 15 is
        // for the 16-dot ones below. A code found there means that the row is in reach down to its
        // bottom.
        EXPECT_TRUE(kanji->codeAt(QPoint(1, 23))) << when << ": a whole row of the 24-dot table";
        EXPECT_TRUE(ank->codeAt(QPoint(1, 15))) << when << ": a whole row of the ANK table";
        const auto* box = find<QPlainTextEdit>("memoTextIn");
        EXPECT_GE(box->height(), 3 * box->fontMetrics().lineSpacing()) << when;
        for (const char* name : {"lboxFontKanji", "lboxFontAnk"}) {
            const QListView* l = list(name);
            // The viewport is measured rather than the list, because the list's height includes
            // its frame, which shows no entries.
            EXPECT_GE(l->viewport()->height(), 2 * l->sizeHintForRow(0)) << when << ": " << name;
        }
        EXPECT_GE(find<QWidget>("pnLCD")->height(), 64) << when;
        EXPECT_GE(find<QWidget>("pnLeft")->width(), 40) << when;
    };
    open();
    openFonts({k24, k24b, a, b});
    settle();
    expectOfUse("restored");
    // Qt does not let a window shrink below its minimum size, so it may stay larger than this.
    // Either way the panes must hold their least sizes.
    window->resize(160, 200);
    settle();
    expectOfUse("squeezed");

    // Maximised with a tall text box, then back: the LCD view is no sliver.
    window->resize(577, 690);
    window->showMaximized();
    settle();
    auto* rightTop = find<QSplitter>("pnRightTop");
    // The two sizes add up to more than there is room for, so the splitter shares out what it has
    // in their proportion: next to nothing for the first pane, nearly everything for the second.
    rightTop->setSizes({1, 10000});
    window->showNormal();
    settle();
    expectOfUse("unmaximised");
    // Stricter than the 64 asked for in expectOfUse.
    EXPECT_GE(find<QWidget>("pnLCD")->height(), 80);

    window->close();
    settle();
    // Read between the close, which writes the file, and the next open(), so these are the sizes
    // as stored and not as corrected by a new start.
    const app::PaneSizes stored = app::readSettingsFile(path("dotscope.ini")).settings.panes;
    open();
    settle();
    expectOfUse("stored again");
    // One row of the 24-dot table. The file at the start held 0, so the close has written the
    // height in force and not the one it was given.
    EXPECT_GE(stored.pbKanjiBase, 24);
    EXPECT_GE(stored.memoTextIn, 3 * find<QPlainTextEdit>("memoTextIn")->fontMetrics().lineSpacing());
}

TEST_F(MainWindowTest, FirstRunCentresTheWindowAndPutsTheZoomWindowBesideIt) {
    open();
    // The numbers fit a screen of 1920 x 1080: (1920 - 577) / 2 is 671.5, rounded to 672, and
    // (1080 - 690) / 2 is 195.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(672, 195));
    EXPECT_EQ(window->size(), QSize(577, 690));
    // The zoom window starts where the main window's right edge ends, at 1249, with the tops
    // level.
    EXPECT_EQ(window->zoomWindow()->frameGeometry().topLeft(), QPoint(672 + 577, 195));
    EXPECT_EQ(window->zoomWindow()->size(), QSize(100, 100));
}

TEST_F(MainWindowTest, StoredPlacementIsUsedAndMissingKeysCentre) {
    // Once a settings file exists the zoom window takes its own placement.
    std::ofstream(dir / "dotscope.ini") << "[Form1]\nwidth=801\n[fmZoom]\nleft=30\ntop=40\nwidth=150\nheight=150\n";
    open(false);
    // Placement is read from the file when the window shows, not from what was applied before.
    app::Settings settings;
    // Values found nowhere in the file, so a window that used them would be noticed at once.
    settings.form1 = {1, 2, 300, 300};
    window->applySettings(settings);
    window->show();
    // Width 801 is stored. The height falls back to 690, and the missing left and top centre the
    // window: (1920 - 801) / 2 is 559.5, rounded to 560, and (1080 - 690) / 2 is 195.
    EXPECT_EQ(QRect(window->frameGeometry().topLeft(), window->size()), QRect(560, 195, 801, 690));
    EXPECT_EQ(QRect(window->zoomWindow()->frameGeometry().topLeft(), window->zoomWindow()->size()),
              QRect(30, 40, 150, 150));
}

TEST_F(MainWindowTest, WindowsStoredOffEveryScreenComeBackOntoOne) {
    // Written on a layout with a second monitor that is gone now.
    std::ofstream(dir / "dotscope.ini") << "[Form1]\nleft=2500\ntop=-400\nwidth=640\nheight=600\n"
                                           "[fmZoom]\nleft=-3000\ntop=5000\nwidth=150\nheight=150\n";
    open();
    // Each coordinate is moved just far enough and the size is kept: 2500 becomes 1920 - 640 =
    // 1280, and -400 becomes 0. For the zoom window below, -3000 becomes 0 and 5000 becomes 1080 -
    // 150 = 930.
    EXPECT_EQ(QRect(window->frameGeometry().topLeft(), window->size()), QRect(1280, 0, 640, 600));
    EXPECT_EQ(QRect(window->zoomWindow()->frameGeometry().topLeft(), window->zoomWindow()->size()),
              QRect(0, 930, 150, 150));
}

TEST_F(MainWindowTest, AWindowClosedMaximisedComesBackMaximisedOverItsNormalBounds) {
    std::ofstream(dir / "dotscope.ini") << "[Form1]\nleft=100\ntop=120\nwidth=640\nheight=600\n";
    open();
    window->showMaximized();
    settle();
    ASSERT_TRUE(window->isMaximized());
    window->close();
    settle();
    const auto stored = app::readSettingsFile(path("dotscope.ini")).settings.form1;
    // The bounds stored are those from before maximising, with the state kept apart as a flag.
    // Storing the maximised size instead would leave showNormal() nothing to go back to after a
    // restart.
    EXPECT_EQ(stored, (app::WindowPlacement{100, 120, 640, 600, true}));

    open();
    EXPECT_TRUE(window->isMaximized());
    // The bounds of the file must have reached the window although it came up maximised.
    window->showNormal();
    settle();
    EXPECT_EQ(QRect(window->frameGeometry().topLeft(), window->size()), QRect(100, 120, 640, 600));
    window->close();
    settle();
    // Closed unmaximised, the key is gone again.
    EXPECT_EQ(app::readSettingsFile(path("dotscope.ini")).settings.form1, (app::WindowPlacement{100, 120, 640, 600}));
}

TEST_F(MainWindowTest, SettingsComeBackOutAsTheyWentIn) {
    open(false);
    // Each value is chosen to be told apart from its neighbours, so that two settings exchanged on
    // the way show up in the comparison.
    app::Settings in;
    in.kCodeStart = 0x889F;
    in.oLastOpenFontFile = QStringLiteral("/f/#a.fnt");
    in.oLastOpenTextFile = QStringLiteral("/t/a.txt");
    in.view.font_gapx = 2;
    in.view.font_gapy = 1;
    in.view.font_gapx_max = 5;
    in.view.font_gapy_max = 2;
    in.view.eWakuMode = 3;
    in.view.wakuColor = 0x123456;
    in.view.limit_yp = 100;
    in.view.limit_xp = 200;
    in.view.wakuOn = false;
    in.view.wakuInvert = false;
    in.panes = {70, 50, 180, 150, 90, 80, 70};
    in.view.tab_count = 2;
    in.view.fontDispColors = {0x010203, 0x040506};
    in.view.wakuOffsetX = 7;
    in.view.wakuOffsetY = 9;
    in.mnZoomOnOff = false;
    in.mnTextOpenWarn = false;
    in.form1 = {1, 2, 600, 700};
    in.fmZoom = {3, 4, 120, 120};
    in.mruText.add(QStringLiteral("/t/a.txt"));
    window->applySettings(in);
    // What a close writes: the first Kanji code the start-up replay used is
    // 0x8B40 again, and the text box goes to the resume text.
    app::Settings expected = in;
    // Set to 0x889F above, so this field shows that the code applied is not the one written back.
    expected.kCodeStart = 0x8B40;
    expected.view_text_fname = QStringLiteral("font_text.txt");
    // The serialised texts are compared, so a failure shows the keys that differ. The window is
    // not shown in this test, and both placements are expected back just as they were applied.
    EXPECT_EQ(QString::fromUtf8(app::serializeSettings(window->collectSettings())),
              QString::fromUtf8(app::serializeSettings(expected)));
    // The boxes got the values first and the maxima after.
    EXPECT_EQ(find<QSpinBox>("speGapX")->value(), 2);
    // The maximum went in as 5 and the box ends at 6, while the setting itself is expected back as
    // 5 in the comparison above.
    EXPECT_EQ(find<QSpinBox>("speGapX")->maximum(), 6);
    EXPECT_EQ(find<QComboBox>("cmbxWaku")->currentIndex(), 3);
    EXPECT_FALSE(action("mnWakuInvert1")->isChecked());
}

TEST_F(MainWindowTest, ClosedWithTheFrameOffItStaysOffWithTheDesignedSize) {
    open(false);
    app::Settings settings;
    settings.view.eWakuMode = lcd::kWakuOff;
    settings.view.wakuOn = false;
    window->applySettings(settings);
    window->show();
    EXPECT_EQ(window->viewState().eWakuMode, lcd::kWakuOff);
    // The list has no entry for a frame that is off, so it shows the designed size while the mode
    // says off. The two differ until the button is pressed.
    EXPECT_EQ(find<QComboBox>("cmbxWaku")->currentText(), QStringLiteral("320 x 240"));
    // Switched on again, the list's size is the one in force.
    find<QToolButton>("btnWakuOn")->click();
    EXPECT_EQ(window->viewState().eWakuMode, 5);
}

TEST_F(MainWindowTest, TabStopsFollowTheTabCount) {
    open(false);
    app::Settings settings;
    settings.view.tab_count = 3;
    window->applySettings(settings);
    window->show();
    const auto* memo = find<QPlainTextEdit>("memoTextIn");
    // The base is measured in the box's own font, so the expected distance follows whatever font
    // the machine provides.
    const int base = QFontMetrics(memo->font()).averageCharWidth();
    EXPECT_DOUBLE_EQ(memo->tabStopDistance(), tabStopPixels(base, 3));
}

TEST_F(MainWindowTest, ColourDialogHoldsTheCustomColoursInOrder) {
    open(false);
    const QColor expected[] = {QColor(0x00, 0x00, 0x00), QColor(0x80, 0x00, 0x00), QColor(0x00, 0x80, 0x00),
                               QColor(0x80, 0x80, 0x00), QColor(0x00, 0x00, 0x80), QColor(0x80, 0x00, 0x80),
                               QColor(0x00, 0x80, 0x80), QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0),
                               QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x00),
                               QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x00, 0xFF), QColor(0x00, 0xFF, 0xFF),
                               QColor(0xFF, 0xFF, 0xFF)};  // BBGGRR values read as red, green, blue
    // Without at least one custom colour the loop below would check nothing and still pass.
    ASSERT_GE(QColorDialog::customCount(), 1);
    // Qt decides how many custom colours there are and the table holds 16, so the loop stops at
    // the smaller number.
    for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i)
        EXPECT_EQ(QColorDialog::customColor(i), expected[i]) << "custom colour " << i;
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndItsCompanions) {
    open();
    // The About box is opened first, so that there is a companion on the screen for the exit to
    // take away.
    action("mnVersion")->trigger();
    action("Exit1")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->aboutBox()->isVisible());
    EXPECT_FALSE(window->zoomWindow()->isVisible());
}

class AboutBoxTest : public WindowTest {};

TEST_F(AboutBoxTest, ShowsVersionAuthorAndPictureWithoutBlockingTheWindow) {
    open();
    action("mnVersion")->trigger();
    AboutBox* box = window->aboutBox();
    ASSERT_TRUE(box->isVisible());
    // The box is shown beside the window and not run as a modal dialog, which would hold up the
    // trigger above until it was closed.
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Version"));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lbVersion"))->text(),
              QStringLiteral("Version  ") + QString::fromUtf8(build::kVersion));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lbAuthor"))->text(), QString::fromUtf8(build::kAuthor));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lbLicense"))->text(), QStringLiteral("MIT License"));
    const QImage picture = aboutPicture();
    EXPECT_EQ(picture.size(), QSize(378, 288));
    EXPECT_TRUE(picture.hasAlphaChannel());
    // Asked again, the one box comes to the front.
    action("mnVersion")->trigger();
    // The box is a child of the window, so a second one made by the second trigger would be
    // counted here.
    EXPECT_EQ(window->findChildren<AboutBox*>().size(), 1);
    EXPECT_TRUE(window->isEnabled());
    box->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(AboutBoxTest, TheLinkOpensTheHomePageAndHidesTheBox) {
    open();
    AboutBox* box = window->aboutBox();
    QList<QUrl> opened;
    // The opener takes the place of the desktop's browser: a click adds its address to the list,
    // and the test can count what would have been opened.
    box->setUrlOpener([&](const QUrl& url) { opened << url; });
    action("mnVersion")->trigger();
    // What is expected comes from the build's own constant, so the test holds for a build with a
    // home page and for one without.
    auto* link = box->findChild<QLabel*>(QStringLiteral("lbHomePage"));
    // The build's own box shows the link only when the build names a home page.
    EXPECT_EQ(link->isVisible(), build::kHomePage[0] != '\0');

    // A home page given: the link opens it and the box goes.
    AboutBox withPage({QStringLiteral("1.2.3.4"), QStringLiteral("author"), QStringLiteral("https://example.org/")});
    withPage.setUrlOpener([&](const QUrl& url) { opened << url; });
    // A child widget counts as visible once its window is shown, so show() has to come before the
    // link is looked at.
    withPage.show();
    link = withPage.findChild<QLabel*>(QStringLiteral("lbHomePage"));
    ASSERT_TRUE(link->isVisible());
    EXPECT_EQ(link->text(), QStringLiteral("Go to Home Page"));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
    EXPECT_FALSE(withPage.isVisible());

    // None given: no link line, and nothing to open.
    AboutBox withoutPage({QStringLiteral("1.2.3.4"), QStringLiteral("author"), QString()});
    withoutPage.setUrlOpener([&](const QUrl& url) { opened << url; });
    withoutPage.show();
    EXPECT_FALSE(withoutPage.findChild<QLabel*>(QStringLiteral("lbHomePage"))->isVisible());
    // The hidden label cannot be clicked by a user, so its handler is called directly. The count
    // stays at 1, the address opened from the box before.
    withoutPage.lbHomePageClick();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(AboutBoxTest, AClickBelowThePictureHidesTheBoxAndOneOnItDoesNot) {
    open();
    action("mnVersion")->trigger();
    AboutBox* box = window->aboutBox();
    // The picture is 288 pixels high, so y 150 falls on it and y 310 below it. The click on the
    // picture comes first, because the other one hides the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 150));
    EXPECT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 310));
    EXPECT_FALSE(box->isVisible());
}

}  // namespace
}  // namespace dotscope::ui::test
