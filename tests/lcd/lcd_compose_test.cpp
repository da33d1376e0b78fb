#include "lcd/lcd_compose.h"
#include "lcd/view_state.h"

#include "lcd/lcd_render.h"
#include "lcd_test_util.h"
#include "support/reference_render.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <set>

namespace dotscope {
namespace {

using lcd::Bitmap;

// The pixels of the view that differ from white, as a set of points.
std::set<std::pair<int, int>> inked(const Bitmap& view) {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            if (view.at(x, y) != lcd::kWhitePixel) points.insert({x, y});
    return points;
}

// The closed outline through (l, t) and (r, b).
std::set<std::pair<int, int>> outline(int l, int t, int r, int b) {
    std::set<std::pair<int, int>> points;
    for (int x = l; x <= r; ++x) points.insert({x, t}), points.insert({x, b});
    for (int y = t; y <= b; ++y) points.insert({l, y}), points.insert({r, y});
    return points;
}

Bitmap compose(const Bitmap& image, lcd::ViewLook look, int w = 700, int h = 700) {
    Bitmap view(w, h);
    lcd::composeView(view, image, look);
    return view;
}

TEST(ComposeView, EachFrameModeDrawsItsOutlinesAtTheOffset) {
    const Bitmap white(600, 600);
    struct Case {
        std::uint8_t mode;
        std::vector<std::pair<int, int>> corners;  // right, bottom of each outline
    } cases[] = {
        {0, {{130, 66}}}, {1, {{130, 130}}}, {2, {{130, 162}}}, {3, {{162, 130}}}, {4, {{242, 322}}}, {5, {{322, 242}}},
        {6, {{130, 130}, {130, 66}}},
        {7, {{322, 242}, {242, 322}, {130, 162}, {162, 130}, {130, 130}, {130, 66}}},
        {8, {}}, {9, {}}, {255, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::set<std::pair<int, int>> expected;
        for (auto [r, b] : c.corners) expected.merge(outline(15, 15, 15 + r, 15 + b));
        EXPECT_EQ(inked(compose(white, {15, 15, lcd::fixedOutlines(c.mode), 0x0000FF, false})), expected);
    }
}

TEST(ComposeView, TheImageSitsAtTheOffsetWithItsFirstTextColumnJustInsideTheFrame) {
    Bitmap image(600, 600);
    image.at(1, 1) = lcd::pixelOf(0x00FF00);
    image.at(599, 599) = lcd::pixelOf(0x00FF00);
    const auto view = compose(image, {15, 15, lcd::fixedOutlines(0), 0xFF0000, false}, 700, 650);
    EXPECT_EQ(view.at(16, 16), lcd::pixelOf(0x00FF00));
    EXPECT_EQ(view.at(145, 81), lcd::pixelOf(0xFF0000));  // the far corner of the 128 x 64 outline
    EXPECT_EQ(view.at(614, 614), lcd::pixelOf(0x00FF00));
    EXPECT_EQ(view.at(699, 649), lcd::kWhitePixel);       // beyond the image: the view's own white
}

TEST(ComposeView, AFrameLineOverADotShowsTheAndOfBothColours) {
    Bitmap image(600, 600);
    image.at(0, 10) = lcd::pixelOf(0xFF00FF);  // magenta under the left frame line
    const auto view = compose(image, {0, 0, lcd::fixedOutlines(0), 0x00FFFF, false});
    EXPECT_EQ(view.at(0, 10), lcd::pixelOf(0x0000FF));  // yellow AND magenta = red
}

TEST(ComposeView, TheInvertedViewIsTheComplementOfTheNormalOne) {
    Bitmap image(600, 600);
    image.at(5, 5) = lcd::pixelOf(0xFF0000);
    const auto normal = compose(image, {15, 15, lcd::fixedOutlines(7), 0x0000FF, false});
    const auto inverted = compose(image, {15, 15, lcd::fixedOutlines(7), 0x0000FF, true});
    for (std::size_t i = 0; i < normal.pixels.size(); ++i)
        ASSERT_EQ(inverted.pixels[i], normal.pixels[i] ^ lcd::kColourBits) << i;
    EXPECT_EQ(inverted.at(690, 690), lcd::pixelOf(0x000000));    // white shows black
    EXPECT_EQ(inverted.at(20, 20), lcd::pixelOf(0x00FFFF));      // blue text shows yellow
    EXPECT_EQ(inverted.at(15, 15), lcd::pixelOf(0xFFFF00));      // a red frame shows cyan
    EXPECT_EQ(lcd::invertColor(0x12FF00FF), 0x1200FF00u);       // the top byte is kept
}

// Images whose white is known (a rendering's) are composed without reading
// it; images written by hand are read whole. Either way the view is the
// reference's, for offsets and view sizes that clip the image at every edge.
TEST(ComposeView, EveryPixelIsTheReferencesWhereverTheImageLiesAndWhateverIsKnownOfIt) {
    const fontx::FontxFile kanji(test::kanjiFont(16, 16, {{0x8A40, 0x8AFC}}));
    const fontx::FontxFile ank(test::ankFont(8, 16));
    lcd::ViewState edges;
    edges.limit_xp = edges.limit_yp = 700;  // ink up to the image's right and bottom edges
    auto rendered = [&](const std::vector<std::string>& lines, const lcd::ViewState& state) {
        Bitmap image;
        lcd::renderLcdImage(image, lines, {&kanji, &ank}, state);
        return image;
    };
    const std::vector<std::string> screen(40, std::string(80, 'W') + "\x8A\xBF");
    Bitmap touched = rendered({"A"}, {});
    touched.at(599, 0) = touched.at(0, 599) = lcd::pixelOf(0x00FF00);  // ink the record does not know of
    Bitmap small(5, 7, lcd::pixelOf(0x00FF00));
    small.at(2, 3) = lcd::pixelOf(0x123456);
    struct Image {
        const char* what;
        Bitmap image;
    } images[] = {
        {"a rendered screen", rendered(screen, {})},
        {"a rendering reaching the edges", rendered(screen, edges)},
        {"an empty rendering", rendered({}, {})},
        {"a rendering written on by hand", touched},
        {"a small image written by hand", small},
    };
    struct Look {
        lcd::ViewLook look;
        int width, height;
    } looks[] = {
        {{15, 15, lcd::fixedOutlines(5), 0x0000FF, true}, 615, 615},       {{15, 15, lcd::fixedOutlines(7), 0x00FFFF, false}, 700, 650},
        {{0, 0, lcd::fixedOutlines(0), 0xFF0000, false}, 600, 600},        {{-10, 5, lcd::fixedOutlines(6), 0x0000FF, true}, 700, 700},
        {{-700, -700, lcd::fixedOutlines(7), 0x0000FF, false}, 100, 100},  {{695, 695, lcd::fixedOutlines(7), 0x0000FF, true}, 700, 700},
        {{-595, 300, lcd::fixedOutlines(4), 0xFF00FF, false}, 40, 800},    {{INT32_MAX - 10, 0, lcd::fixedOutlines(7), 0x0000FF, true}, 50, 50},
        {{INT32_MIN + 5, INT32_MIN + 5, lcd::fixedOutlines(7), 0, false}, 50, 50}, {{-10, -10, lcd::fixedOutlines(5), 0x0000FF, false}, 1, 1},
        {{300, -590, lcd::fixedOutlines(9), 0x0000FF, true}, 640, 20},
    };
    for (const auto& [what, image] : images)
        for (const auto& [look, w, h] : looks) {
            SCOPED_TRACE(std::string(what) + ", view " + std::to_string(w) + " x " + std::to_string(h) + " at " +
                         std::to_string(look.offsetX) + ", " + std::to_string(look.offsetY));
            Bitmap view(w, h, lcd::pixelOf(0x654321));  // what the view held before must not show
            lcd::composeView(view, image, look);
            EXPECT_TRUE(test::sameBitmap(view, test::referenceView(image, look, w, h)));
        }
}

}  // namespace
}  // namespace dotscope
