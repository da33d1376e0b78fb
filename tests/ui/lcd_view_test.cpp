// The user's own panel sizes, the magnified view and what leaves the window
// (pictures, the clipboard, framebuffers), through the real window.

#include "window_fixture.h"

#include "support/qt_image.h"

#include "app/settings_file.h"
#include "cli/render_cli.h"
#include "lcd/framebuffer.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_rules.h"
#include "ui/lcd_view.h"
#include "ui/zoom_window.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionComboBox>

#include <cstdio>
#include <memory>

namespace dotscope::ui::test {
namespace {

using dotscope::test::bitmapOf;

// Remembers what the view was asked to paint.
class PaintRegions : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

class LcdViewTest : public WindowTest {
protected:
    LcdView* view() const { return find<LcdView>("pbLCD"); }
    QScrollArea* pane() const { return find<QScrollArea>("pnLCD"); }
    QComboBox* frames() const { return find<QComboBox>("cmbxWaku"); }

    // A window with both fonts and a text of a few lines.
    void openWithText() {
        open();
        openFonts({kanji16("k.fnt"), ank8x16("a.fnt")});
        find<QPlainTextEdit>("memoTextIn")->setPlainText(QString::fromUtf8("漢A\n\tB漢漢漢漢漢漢漢漢漢漢\nxyz"));
        settle();
    }
    QString textFile() const { return write("text.txt", std::string("漢A\n\tB漢漢漢漢漢漢漢漢漢漢\nxyz")); }

    // 「サイズを追加...」 answered with a size, or cancelled.
    void addSize(int width, int height, const char* name, bool ok = true) {
        prompts.dialogScripts.push_back([=](QDialog& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("speFrameWidth"))->setValue(width);
            dialog.findChild<QSpinBox*>(QStringLiteral("speFrameHeight"))->setValue(height);
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edFrameName")), QString::fromUtf8(name));
            dialog.findChild<QPushButton*>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))->click();
        });
        frames()->setCurrentIndex(frames()->count() - 1);
    }
    QStringList frameEntries() const {
        QStringList items;
        for (int i = 0; i < frames()->count(); ++i) items << frames()->itemText(i);
        return items;
    }

    int runCli(const QStringList& args) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose),
            err(std::tmpfile(), std::fclose);
        return cli::runCli(args, out.get(), err.get());
    }
};

TEST_F(LcdViewTest, CustomSizesAreAddedChosenAndRemovedThroughTheList) {
    open();
    addSize(96, 40, "OLED");
    EXPECT_EQ(frameEntries().mid(7), (QStringList{utf8("全表示"), utf8("96 x 40 OLED"), utf8("サイズを追加...")}));
    EXPECT_EQ(frames()->currentIndex(), 8);
    EXPECT_EQ(window->viewState().eWakuMode, 10);
    // Its outline as the fixed ones are drawn: through (0, 0) and (W + 2, H + 2) at the offset.
    settle();
    const QImage shown = view()->shownImage();
    const QRgb frame = lcd::pixelOf(lcd::invertColor(0xFF0000));
    EXPECT_EQ(shown.pixel(15 + 98, 15 + 42), frame);
    EXPECT_EQ(shown.pixel(15 + 98, 15 + 43), lcd::pixelOf(0x000000));

    // Cancelled, nothing is added and the list shows the size it showed.
    addSize(128, 32, "", false);
    EXPECT_EQ(frames()->count(), 10);
    EXPECT_EQ(frames()->currentIndex(), 8);
    EXPECT_EQ(window->viewState().eWakuMode, 10);

    // A pop-up on a fixed entry offers nothing; on a custom one, its removal.
    auto* popup = find<QMenu>("pmnFrame");
    frames()->setCurrentIndex(2);
    Q_EMIT frames()->customContextMenuRequested({5, 5});
    EXPECT_FALSE(popup->isVisible());
    frames()->setCurrentIndex(8);
    Q_EMIT frames()->customContextMenuRequested({5, 5});
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(action("mnFrameDelete")->text(), utf8("「96 x 40 OLED」を削除"));
    action("mnFrameDelete")->trigger();
    closePopups();
    EXPECT_EQ(frames()->count(), 9);
    EXPECT_EQ(frames()->currentIndex(), 5);  // back to the designed 320 x 240
    EXPECT_EQ(window->viewState().eWakuMode, 5);
}

// The list and its drop-down are as wide as their longest entry; a right
// click in the drop-down is for the pop-up menu, never a choice (of
// 「サイズを追加...」 least of all); while the add dialog asks, the list shows
// the size in force.
TEST_F(LcdViewTest, TheFrameListFitsItsEntriesAndTakesNoRightClickForAChoice) {
    open();
    const QString adding = utf8("サイズを追加...");
    QString shownWhileAsking;
    prompts.dialogScripts.push_back([&](QDialog& dialog) {
        shownWhileAsking = frames()->currentText();
        dialog.findChild<QSpinBox*>(QStringLiteral("speFrameWidth"))->setValue(96);
        dialog.findChild<QSpinBox*>(QStringLiteral("speFrameHeight"))->setValue(40);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edFrameName")),
                         QStringLiteral("OLED 0.96 inch, yellow and blue"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    frames()->setCurrentIndex(frames()->count() - 1);
    EXPECT_EQ(shownWhileAsking, frames()->itemText(5)) << "the designed 320 x 240, not " << adding.toStdString();
    ASSERT_EQ(frames()->currentText(), utf8("96 x 40 OLED 0.96 inch, yellow and blue"));
    settle();

    QStyleOptionComboBox option;
    option.initFrom(frames());
    const QRect field = frames()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                          frames());
    frames()->showPopup();
    QAbstractItemView* dropDown = frames()->view();
    for (int i = 0; i < frames()->count(); ++i) {
        const int needed = frames()->fontMetrics().horizontalAdvance(frames()->itemText(i));
        EXPECT_LE(needed, field.width()) << frames()->itemText(i).toStdString();
        EXPECT_LE(needed, dropDown->viewport()->width()) << frames()->itemText(i).toStdString();
    }

    // A right click on 「サイズを追加...」 in the drop-down: no dialog, no new choice.
    const QRect add = dropDown->visualRect(dropDown->model()->index(frames()->count() - 1, 0));
    QTest::mouseMove(dropDown->viewport(), add.center());
    QTest::mousePress(dropDown->viewport(), Qt::RightButton, {}, add.center());
    QTest::mouseRelease(dropDown->viewport(), Qt::RightButton, {}, add.center());
    settle();
    closePopups();
    frames()->hidePopup();
    EXPECT_EQ(frames()->currentText(), utf8("96 x 40 OLED 0.96 inch, yellow and blue"));
    EXPECT_TRUE(prompts.dialogScripts.empty());
}

// A file of settings the program has always had is written back byte for
// byte; the sizes of one's own come back with the size chosen.
TEST_F(LcdViewTest, CustomSizesSurviveARestartAndAnOlderFileIsWrittenBackAsItWas) {
    open();
    frames()->setCurrentIndex(2);
    find<QSpinBox>("speGapX")->setValue(2);
    window->close();
    settle();
    const QByteArray older = fileBytes(path("dotscope.ini"));
    EXPECT_FALSE(older.contains("custom_frames"));
    EXPECT_FALSE(older.contains("lcdMagnification"));
    open();
    window->close();
    settle();
    EXPECT_EQ(fileBytes(path("dotscope.ini")), older);

    open();
    addSize(240, 135, "ST7789");
    addSize(72, 40, "");
    action("mnMagnify4")->trigger();
    action("mnDotGrid")->trigger();
    window->close();
    settle();
    const app::Settings stored = app::parseSettings(fileBytes(path("dotscope.ini")));
    EXPECT_EQ(stored.view.customFrames, (std::vector<lcd::CustomFrame>{{240, 135, "ST7789"}, {72, 40, ""}}));
    EXPECT_EQ(stored.view.eWakuMode, 11);
    open();
    EXPECT_EQ(frameEntries().mid(8, 2), (QStringList{utf8("240 x 135 ST7789"), utf8("72 x 40")}));
    EXPECT_EQ(frames()->currentIndex(), 9);
    EXPECT_EQ(window->viewState().eWakuMode, 11);
    EXPECT_EQ(view()->magnification(), 4);
    EXPECT_TRUE(action("mnMagnify4")->isChecked());
    EXPECT_FALSE(action("mnMagnify1")->isChecked());
    EXPECT_TRUE(action("mnDotGrid")->isChecked());
}

// Every dot a square of screen pixels, the grid between them from 4x up:
// the view is the kernel's composition at 1x, spread.
TEST_F(LcdViewTest, TheMagnifiedViewIsTheKernelsCompositionScaled) {
    openWithText();
    action("mnDotGrid")->trigger();
    struct Case {
        const char* step;
        int m;
        bool grid;
    } cases[] = {{"mnMagnify3", 3, false}, {"mnMagnify4", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        action(c.step)->trigger();
        settle();
        EXPECT_EQ(view()->size(), QSize(615 * c.m, 615 * c.m));  // the offset and the image
        EXPECT_TRUE(pane()->horizontalScrollBar()->isVisible());
        const lcd::Bitmap painted = bitmapOf(view()->grab().toImage());
        lcd::ViewLook atOne = lcd::lookOf(window->viewState());
        atOne.magnification = 1;
        atOne.grid = false;
        lcd::Bitmap dots(615, 615);
        lcd::composeView(dots, window->lcdImage(), atOne);
        const lcd::Pixel grid = lcd::pixelOf(lcd::invertColor(lcd::kGridColor));
        int wrong = 0;
        for (int y = 0; y < painted.height; ++y)
            for (int x = 0; x < painted.width; ++x) {
                const bool gap = c.grid && (x % c.m == c.m - 1 || y % c.m == c.m - 1);
                const lcd::Pixel expected = gap ? grid : dots.at(x / c.m, y / c.m);
                wrong += (painted.at(x, y) & lcd::kColourBits) != (expected & lcd::kColourBits);
            }
        EXPECT_EQ(wrong, 0);
    }
    // Ctrl+0 goes back to 1x: the view fills its pane again, no scroll bars.
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    settle();
    EXPECT_EQ(view()->magnification(), 1);
    EXPECT_EQ(view()->size(), pane()->viewport()->size());
    EXPECT_FALSE(pane()->horizontalScrollBar()->isVisible());
    // And Ctrl++ / Ctrl+- step through the magnifications.
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view()->magnification(), 3);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view()->magnification(), 2);
    EXPECT_TRUE(action("mnMagnify2")->isChecked());
}

// A keystroke repaints the text it can have changed, never the whole view;
// what it paints holds every pixel that changed on the screen, where text
// grew (a character typed) and where it shrank (characters deleted).
TEST_F(LcdViewTest, AKeystrokeRepaintsWhatItChangedAndNoMore) {
    openWithText();
    auto* memo = find<QPlainTextEdit>("memoTextIn");
    for (const char* step : {"mnMagnify1", "mnMagnify3"}) {
        action(step)->trigger();
        settle();
        memo->setFocus();
        memo->moveCursor(QTextCursor::Start);
        for (const Qt::Key key : {Qt::Key_W, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(step) + ", key " + std::to_string(key));
            const QRect visible = view()->visibleRegion().boundingRect();
            const lcd::Bitmap before = bitmapOf(view()->grab(visible).toImage());
            PaintRegions regions;
            view()->installEventFilter(&regions);
            QTest::keyClick(memo, key);
            settle();
            view()->removeEventFilter(&regions);
            ASSERT_GT(regions.paints, 0);
            const lcd::Bitmap after = bitmapOf(view()->grab(visible).toImage());
            int missed = 0;
            for (int y = 0; y < after.height; ++y)
                for (int x = 0; x < after.width; ++x)
                    if (after.at(x, y) != before.at(x, y) &&
                        !regions.painted.contains(visible.topLeft() + QPoint(x, y)))
                        ++missed;
            EXPECT_EQ(missed, 0);
            std::int64_t area = 0;
            for (const QRect& r : regions.painted) area += std::int64_t{r.width()} * r.height();
            EXPECT_LT(area, std::int64_t{visible.width()} * visible.height() / 2);
        }
    }
    // A change of look repaints everything: inverted, every pixel changes.
    PaintRegions regions;
    view()->installEventFilter(&regions);
    find<QToolButton>("btnReverse")->click();
    settle();
    view()->removeEventFilter(&regions);
    EXPECT_TRUE(regions.painted.contains(view()->visibleRegion().boundingRect()));
}

TEST_F(LcdViewTest, ThePointerTheDragAndTheZoomWorkInDotsAt3x) {
    openWithText();
    action("mnMagnify3")->trigger();
    settle();
    auto move = [this](QPoint at, bool held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), view()->mapToGlobal(QPointF(at)), Qt::NoButton,
                          held ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(view(), &event);
    };
    // The status bar names the panel's dot under the pointer, (0, 0) where text starts.
    const QString before = window->statusText();
    move({3 * (15 + 1 + 5) + 2, 3 * (15 + 1 + 2)}, false);
    EXPECT_EQ(window->statusText(), utf8("ドット X: 5  Y: 2"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view(), &leave);
    EXPECT_EQ(window->statusText(), before);

    // The zoom window magnifies the screen pixels around the pointer.
    move({100, 101}, false);
    const QImage shown = view()->shownImage();
    const QImage& zoom = window->zoomWindow()->zoomBmp();
    for (const QPoint d : {QPoint(0, 0), QPoint(-7, 3), QPoint(11, -5)})
        EXPECT_EQ(zoom.pixel(QPoint(16, 16) + d) & 0xFFFFFF, shown.pixel(QPoint(100, 101) + d) & 0xFFFFFF);

    // Dragging 30 pixels moves the picture 10 dots; its limits are the dots the pane shows.
    QTest::mousePress(view(), Qt::LeftButton, {}, {300, 150});
    closePopups();
    move({330, 150}, true);
    EXPECT_EQ(window->viewState().wakuOffsetX, 25);
    move({332, 150}, true);  // within the same dot
    EXPECT_EQ(window->viewState().wakuOffsetX, 25);
    move({330 + 6000, 150}, true);
    EXPECT_EQ(window->viewState().wakuOffsetX, pane()->viewport()->width() / 3 - 9);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, {330 + 6000, 150});
    // The view grows with the offset, so that the whole image can be scrolled to.
    settle();
    EXPECT_EQ(view()->width(), (window->viewState().wakuOffsetX + 600) * 3);
}

// The first filter of the image export names what goes into the picture:
// the view's magnification, and its dot grid where the view shows one.
TEST_F(LcdViewTest, TheImageFiltersSayWhetherTheDotGridGoesIn) {
    open();
    action("mnMagnify4")->trigger();
    const struct {
        bool grid;
        const char* filter;
    } cases[] = {
        {false, "PNG 画像 (表示中の 4×)|*.png|PNG 画像 (1×、格子なし)|*.png"},
        {true, "PNG 画像 (表示中の 4×、ドットの格子つき)|*.png|PNG 画像 (1×、格子なし)|*.png"},
    };
    for (const auto& c : cases) {
        if (action("mnDotGrid")->isChecked() != c.grid) action("mnDotGrid")->trigger();
        prompts.saveRequests.clear();
        prompts.saveAnswers = {QString()};
        action("mnSaveImage")->trigger();
        ASSERT_EQ(prompts.saveRequests.size(), 1u);
        EXPECT_EQ(prompts.saveRequests[0].filter, utf8(c.filter)) << c.grid;
    }
}

// What the window saves and copies is what dotscope-render writes for the
// same settings, byte for byte (one encoder) and so pixel for pixel.
TEST_F(LcdViewTest, TheExportedPictureIsTheCommandLinesPixelForPixel) {
    open();
    const QString k = kanji16("k.fnt");
    const QString a = ank8x16("a.fnt");
    openFonts({k, a});
    prompts.answers.push_back(Answer::ok);  // the text box's text may go
    prompts.openAnswers.push_back({textFile()});
    find<QToolButton>("btnOpenText")->click();
    frames()->setCurrentIndex(0);
    action("mnMagnify4")->trigger();
    action("mnDotGrid")->trigger();
    settle();

    prompts.saveAnswers = {path("shown.png"), path("plain")};
    prompts.filterAnswers = {0, 1};
    action("mnSaveImage")->trigger();
    action("mnSaveImage")->trigger();  // 1x, the name without an extension
    ASSERT_TRUE(prompts.notices.empty());
    const QStringList common{QStringLiteral("render"),
                             QStringLiteral("--kanji"),
                             k,
                             QStringLiteral("--ank"),
                             a,
                             QStringLiteral("--text"),
                             path("text.txt"),
                             QStringLiteral("--frame"),
                             QStringLiteral("128x64"),
                             QStringLiteral("--crop"),
                             QStringLiteral("panel")};
    ASSERT_EQ(runCli(common + QStringList{QStringLiteral("--scale"), QStringLiteral("4"), QStringLiteral("--grid"),
                                          QStringLiteral("-o"), path("cli4.png")}),
              0);
    ASSERT_EQ(runCli(common + QStringList{QStringLiteral("-o"), path("cli1.png")}), 0);
    EXPECT_EQ(fileBytes(path("shown.png")), fileBytes(path("cli4.png")));
    EXPECT_EQ(fileBytes(path("plain.png")), fileBytes(path("cli1.png")));
    const QImage shown(path("shown.png"));
    EXPECT_EQ(shown.size(), QSize(131 * 4, 67 * 4));
    EXPECT_EQ(shown.format(), QImage::Format_Indexed8);

    // Ctrl+Shift+C, typed into the text box, copies the same picture.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(find<QPlainTextEdit>("memoTextIn"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(LcdViewTest, TheFramebufferIsTheCommandLinesBytes) {
    open();
    const QString k = kanji16("k.fnt");
    const QString a = ank8x16("a.fnt");
    openFonts({k, a});
    prompts.answers.push_back(Answer::ok);  // the text box's text may go
    prompts.openAnswers.push_back({textFile()});
    find<QToolButton>("btnOpenText")->click();
    addSize(40, 20, "");
    // The chosen panel, whether its outline is shown or not.
    find<QToolButton>("btnWakuOn")->click();

    prompts.saveAnswers = {path("fb.bin"), path("panel")};
    prompts.filterAnswers = {0, 3};
    action("mnSaveFramebuffer")->trigger();
    action("mnSaveFramebuffer")->trigger();
    ASSERT_TRUE(prompts.notices.empty());
    EXPECT_EQ(prompts.saveRequests.front().title, utf8("フレームバッファを保存 (40 x 20 ドット)"));
    const QStringList common{QStringLiteral("framebuffer"),
                             QStringLiteral("--kanji"),
                             k,
                             QStringLiteral("--ank"),
                             a,
                             QStringLiteral("--text"),
                             path("text.txt"),
                             QStringLiteral("--frame"),
                             QStringLiteral("40x20")};
    ASSERT_EQ(runCli(common + QStringList{QStringLiteral("--layout"), QStringLiteral("pages"), QStringLiteral("-o"),
                                          path("cli.bin")}),
              0);
    ASSERT_EQ(
        runCli(common + QStringList{QStringLiteral("--layout"), QStringLiteral("rows"), QStringLiteral("--c-array"),
                                    QStringLiteral("panel"), QStringLiteral("-o"), path("cli.h")}),
        0);
    EXPECT_EQ(fileBytes(path("fb.bin")), fileBytes(path("cli.bin")));
    EXPECT_EQ(fileBytes(path("fb.bin")).size(), 40 * 3);
    EXPECT_EQ(fileBytes(path("panel.h")), fileBytes(path("cli.h")));  // the array named after the file
}

TEST_F(LcdViewTest, TheLimitsFollowTheChosenPanelWhenAsked) {
    openWithText();
    frames()->setCurrentIndex(0);  // 128 x 64
    const lcd::Bitmap free = window->lcdImage();
    action("mnWakuLimits")->trigger();
    settle();
    // The second line's Kanji that start past column 128 are no longer drawn;
    // the one from 121 still is, cut by the panel's edge.
    const auto inkFrom = [](const lcd::Bitmap& image, int column) {
        for (int y = 0; y < image.height; ++y)
            for (int x = column; x < image.width; ++x)
                if (image.at(x, y) != lcd::kWhitePixel) return true;
        return false;
    };
    EXPECT_TRUE(inkFrom(free, 137));
    EXPECT_FALSE(inkFrom(window->lcdImage(), 137));
    EXPECT_TRUE(inkFrom(window->lcdImage(), 129));
    // The stored limits stay as they are, and the panel follows the list with the frame off.
    EXPECT_EQ(window->collectSettings().view.limit_xp, 360);
    find<QToolButton>("btnWakuOn")->click();
    frames()->setCurrentIndex(5);
    settle();
    EXPECT_TRUE(inkFrom(window->lcdImage(), 137));
}

}  // namespace
}  // namespace dotscope::ui::test
