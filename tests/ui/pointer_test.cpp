// The pointer over the views: the zoom window and dragging the LCD picture.

#include "window_fixture.h"

#include "ui/glyph_table_view.h"
#include "ui/lcd_view.h"
#include "ui/zoom_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>

#include <fstream>

namespace dotscope::ui::test {
namespace {

class PointerTest : public WindowTest {
protected:
    QWidget* view(const char* name) const { return find<QWidget>(name); }
    void press(const char* name, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(view(name), button, {}, at);
        closePopups();
    }
    void release(const char* name, QPoint at) { QTest::mouseRelease(view(name), Qt::LeftButton, {}, at); }
    // A move with the left button held (or not), as the window system sends it.
    void move(const char* name, QPoint at, bool held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), view(name)->mapToGlobal(QPointF(at)), Qt::NoButton,
                          held ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(view(name), &event);
    }
    bool zoomShown() const { return window->zoomWindow()->isVisible(); }
    int offsetX() const { return window->viewState().wakuOffsetX; }
};

TEST_F(PointerTest, LeftPressesToggleTheZoomWindowWhileTheFeatureIsOn) {
    open();
    press("pbAnk_base", {5, 5});
    EXPECT_TRUE(zoomShown());
    press("pbAnk_base", {5, 5});
    EXPECT_FALSE(zoomShown());
    EXPECT_EQ(offsetX(), 15);

    // The right button in the LCD view neither toggles nor drags.
    press("pbLCD", {40, 40}, Qt::RightButton);
    move("pbLCD", {80, 40}, true);
    EXPECT_FALSE(zoomShown());
    EXPECT_EQ(offsetX(), 15);

    press("pbKanji_base", {5, 5});
    ASSERT_TRUE(zoomShown());
    // Switched off, the window goes at once and presses no longer show it.
    action("mnZoomOnOff")->trigger();
    EXPECT_FALSE(zoomShown());
    press("pbKanji_base", {5, 5});
    press("pbLCD", {5, 5});
    EXPECT_FALSE(zoomShown());
}

TEST_F(PointerTest, TheZoomWindowCentresThePixelUnderThePointer) {
    open();
    openFonts({ank8x16("a.fnt")});
    settle();
    auto* table = static_cast<GlyphTableView*>(view("pbAnk_base"));
    const QImage shown = table->shownImage();
    for (const QPoint at : {QPoint(20, 9), QPoint(3, 40), QPoint(0, 0)}) {
        move("pbAnk_base", at, false);
        const QImage& zoom = window->zoomWindow()->zoomBmp();
        ASSERT_EQ(zoom.size(), QSize(32, 32));
        for (const QPoint d : {QPoint(0, 0), QPoint(-3, 2), QPoint(5, -1)}) {
            const QPoint source = at + d;
            const QRgb expected = shown.rect().contains(source) ? shown.pixel(source) : qRgb(0, 0, 0);
            EXPECT_EQ(zoom.pixel(QPoint(16, 16) + d) & 0xFFFFFF, expected & 0xFFFFFF) << at.x() << "," << at.y();
        }
    }
    // A square client area, enlarged without smoothing.
    ZoomWindow* zoom = window->zoomWindow();
    zoom->show();
    zoom->resize(200, 120);
    EXPECT_EQ(zoom->size(), QSize(200, 200));
    settle();
    const QImage painted = zoom->grab().toImage();
    EXPECT_EQ(painted.pixel(0, 0), painted.pixel(5, 5));  // one captured pixel is a block of 6 or 7
}

TEST_F(PointerTest, DraggingMovesThePictureWithinItsLimits) {
    open();
    auto* lcd = static_cast<LcdView*>(view("pbLCD"));
    const int w = lcd->width();
    press("pbLCD", {100, 50});
    EXPECT_TRUE(zoomShown());  // the press toggles the zoom window too
    move("pbLCD", {110, 50}, true);
    EXPECT_EQ(offsetX(), 25);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

    // Past 0 the offset holds and the anchor stays where the last step was.
    move("pbLCD", {60, 50}, true);
    EXPECT_EQ(offsetX(), 0);
    move("pbLCD", {100, 50}, true);
    EXPECT_EQ(offsetX(), 0);
    move("pbLCD", {115, 50}, true);
    EXPECT_EQ(offsetX(), 5);

    // Far to the right it stops at the width less 9.
    move("pbLCD", {115 + 2 * w, 50}, true);
    EXPECT_EQ(offsetX(), w - 9);
    release("pbLCD", {115 + 2 * w, 50});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The view shows the picture at the new offset: its top-left frame corner.
    settle();
    EXPECT_EQ(lcd->shownImage().pixel(w - 9, window->viewState().wakuOffsetY) & 0xFFFFFF,
              qRgb(0xFF, 0xFF, 0x00) & 0xFFFFFF);  // the frame 0xFF0000 inverted: yellow

    // After the release moves no longer drag.
    move("pbLCD", {10, 10}, false);
    EXPECT_EQ(offsetX(), w - 9);
}

TEST_F(PointerTest, ANarrowerViewKeepsThePictureInSight) {
    open();
    auto* lcd = view("pbLCD");
    const QSize full = lcd->size();
    window.reset();
    // Stored offsets: one far past the right edge, one at the very bottom,
    // which the panes' sizes on their way at start-up must not move.
    std::ofstream(dir / "dotscope.ini") << "[property]\nwaku offset x=5000\nwaku offset y=" << full.height() - 9
                                        << "\n";
    open();
    lcd = view("pbLCD");
    ASSERT_EQ(lcd->size(), full);
    EXPECT_EQ(offsetX(), full.width() - 9);
    EXPECT_EQ(window->viewState().wakuOffsetY, full.height() - 9);

    // The left panel wider, the window lower: the picture follows the edges in.
    auto* body = find<QSplitter>("pnBody");
    body->setSizes({body->sizes()[0] + 100, body->sizes()[1] - 100});
    window->resize(window->width(), window->height() - 50);
    settle();
    ASSERT_EQ(lcd->width(), full.width() - 100);
    EXPECT_EQ(offsetX(), lcd->width() - 9);
    EXPECT_EQ(window->viewState().wakuOffsetY, lcd->height() - 9);
    // Wider again, it stays where it was held.
    body->setSizes({body->sizes()[0] - 100, body->sizes()[1] + 100});
    settle();
    EXPECT_EQ(offsetX(), full.width() - 109);

    // Magnified, the view is as large as its picture and scrolls: the limit
    // is a drag's, the dots the pane shows less 9, not the view's own size.
    action("mnMagnify3")->trigger();
    settle();
    auto* port = find<QScrollArea>("pnLCD")->viewport();
    const int before = offsetX();
    ASSERT_GT(before, port->width() / 3 - 9);  // a zoom alone moves nothing
    body->setSizes({body->sizes()[0] + 60, body->sizes()[1] - 60});
    settle();
    EXPECT_EQ(offsetX(), port->width() / 3 - 9);
    EXPECT_EQ(window->viewState().wakuOffsetY, port->height() / 3 - 9);
    // Just as a drag to the right edge holds it.
    press("pbLCD", {30, 30});
    move("pbLCD", {30 + 3 * 5000, 30}, true);
    release("pbLCD", {30 + 3 * 5000, 30});
    settle();
    EXPECT_EQ(offsetX(), port->width() / 3 - 9);
}

TEST_F(PointerTest, LeavingTheViewEndsTheDrag) {
    open();
    press("pbLCD", {100, 50});
    move("pbLCD", {120, 60}, true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view("pbLCD"), &leave);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    move("pbLCD", {200, 60}, true);
    EXPECT_EQ(offsetX(), 35);
}

}  // namespace
}  // namespace dotscope::ui::test
