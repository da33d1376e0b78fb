#include "lcd/lcd_compose.h"
#include "lcd/view_state.h"

#include "lcd/lcd_render.h"
#include "lcd_test_util.h"
#include "support/reference_render.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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
        {0, {{130, 66}}},
        {1, {{130, 130}}},
        {2, {{130, 162}}},
        {3, {{162, 130}}},
        {4, {{242, 322}}},
        {5, {{322, 242}}},
        {6, {{130, 130}, {130, 66}}},
        {7, {{322, 242}, {242, 322}, {130, 162}, {162, 130}, {130, 130}, {130, 66}}},
        {8, {}},
        {9, {}},
        {255, {}},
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
    EXPECT_EQ(view.at(699, 649), lcd::kWhitePixel);  // beyond the image: the view's own white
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
    EXPECT_EQ(inverted.at(690, 690), lcd::pixelOf(0x000000));  // white shows black
    EXPECT_EQ(inverted.at(20, 20), lcd::pixelOf(0x00FFFF));    // blue text shows yellow
    EXPECT_EQ(inverted.at(15, 15), lcd::pixelOf(0xFFFF00));    // a red frame shows cyan
    EXPECT_EQ(lcd::invertColor(0x12FF00FF), 0x1200FF00u);      // the top byte is kept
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
        {"a rendered screen", rendered(screen, {})}, {"a rendering reaching the edges", rendered(screen, edges)},
        {"an empty rendering", rendered({}, {})},    {"a rendering written on by hand", touched},
        {"a small image written by hand", small},
    };
    struct Look {
        lcd::ViewLook look;
        int width, height;
    } looks[] = {
        {{15, 15, lcd::fixedOutlines(5), 0x0000FF, true}, 615, 615},
        {{15, 15, lcd::fixedOutlines(7), 0x00FFFF, false}, 700, 650},
        {{0, 0, lcd::fixedOutlines(0), 0xFF0000, false}, 600, 600},
        {{-10, 5, lcd::fixedOutlines(6), 0x0000FF, true}, 700, 700},
        {{-700, -700, lcd::fixedOutlines(7), 0x0000FF, false}, 100, 100},
        {{695, 695, lcd::fixedOutlines(7), 0x0000FF, true}, 700, 700},
        {{-595, 300, lcd::fixedOutlines(4), 0xFF00FF, false}, 40, 800},
        {{INT32_MAX - 10, 0, lcd::fixedOutlines(7), 0x0000FF, true}, 50, 50},
        {{INT32_MIN + 5, INT32_MIN + 5, lcd::fixedOutlines(7), 0, false}, 50, 50},
        {{-10, -10, lcd::fixedOutlines(5), 0x0000FF, false}, 1, 1},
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

namespace dotscope {
namespace {

using lcd::Bitmap;

Bitmap renderedLines(const std::vector<std::string>& lines, Bitmap image = {}) {
    static const fontx::FontxFile kanji(test::kanjiFont(16, 16, {{0x8A40, 0x8AFC}}));
    static const fontx::FontxFile ank(test::ankFont(8, 16));
    lcd::renderLcdImage(image, lines, {&kanji, &ank}, lcd::ViewState{});
    return image;
}

// Magnified, every screen pixel shows its dot or the grid, whatever part of
// the view is composed (a paint composes only the rectangles it repaints).
TEST(ComposeView, AMagnifiedViewIsTheReferencesDotsAsSquaresWithTheGridBetween) {
    const Bitmap image = renderedLines(
        {"\x8A\xBF"
         "AB",
         "", "W\tW"});
    struct Look {
        lcd::ViewLook look;
        int left, top, width, height;
    } looks[] = {
        {{15, 15, lcd::fixedOutlines(0), 0x0000FF, true, 2, false}, 0, 0, 300, 200},
        {{15, 15, lcd::fixedOutlines(0), 0x0000FF, false, 3, false}, 7, 5, 301, 100},
        {{15, 15, lcd::fixedOutlines(6), 0x00FFFF, true, 4, true}, 0, 0, 600, 300},
        {{15, 15, lcd::fixedOutlines(0), 0x0000FF, false, 4, true}, 61, 63, 41, 37},    // a part from within a dot
        {{-3, 2, lcd::fixedOutlines(7), 0xFF0000, false, 8, true}, -20, -20, 100, 90},  // left of and above the view
        {{0, 0, {}, 0x0000FF, true, 6, false}, 0, 0, 7, 1},
        {{600, 600, lcd::fixedOutlines(5), 0x0000FF, true, 8, true}, 4790, 4790, 40, 40},  // where the image ends
    };
    for (const auto& [look, left, top, w, h] : looks) {
        SCOPED_TRACE(std::to_string(look.magnification) + "x, grid " + std::to_string(look.grid) + ", part at " +
                     std::to_string(left) + ", " + std::to_string(top));
        Bitmap part(w, h, lcd::pixelOf(0x654321));
        lcd::composeView(part, image, look, left, top);
        EXPECT_TRUE(test::sameBitmap(part, test::referenceView(image, look, w, h, left, top)));
    }
}

// Whatever a new rendering changes lies in the rectangles it gives, at 1x and
// magnified; the rest of the view is left alone.
TEST(ComposeView, TheChangedRectanglesHoldEveryPixelANewRenderingChanges) {
    struct Change {
        const char* what;
        std::vector<std::string> before, after;
    } changes[] = {
        {"a character typed", {"AB", "\x8A\xBF"}, {"AXB", "\x8A\xBF"}},
        {"a line inserted above", {"AB", "\x8A\xBF"}, {"", "AB", "\x8A\xBF"}},
        {"the text emptied", {"AB", "\x8A\xBF\x8A\xBF"}, {}},
    };
    for (const int m : {1, 3}) {
        const lcd::ViewLook look{15, 15, lcd::fixedOutlines(0), 0x0000FF, true, m, m > 1};
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(m) + "x");
            Bitmap image = renderedLines(c.before);
            const std::vector<lcd::ColumnSpan> before(image.inkSpans().begin(), image.inkSpans().end());
            Bitmap viewBefore(200 * m, 100 * m);
            lcd::composeView(viewBefore, image, look);
            image = renderedLines(c.after, std::move(image));
            Bitmap viewAfter(200 * m, 100 * m);
            lcd::composeView(viewAfter, image, look);
            const auto rects = lcd::changedViewRects(before, image.inkSpans(), image.width, image.height, look);
            std::int64_t area = 0;
            for (const auto& r : rects) area += (r.right - r.left) * (r.bottom - r.top);
            int uncovered = 0;
            for (int y = 0; y < viewAfter.height; ++y)
                for (int x = 0; x < viewAfter.width; ++x) {
                    if (viewAfter.at(x, y) == viewBefore.at(x, y)) continue;
                    const bool inside = std::any_of(rects.begin(), rects.end(), [&](const lcd::Rect& r) {
                        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    });
                    uncovered += inside ? 0 : 1;
                }
            EXPECT_EQ(uncovered, 0);
            // Only the lines of text, never the whole image.
            EXPECT_LT(area, std::int64_t{100} * 40 * m * m);
        }
    }
    // A record not known (an image written by other means) stands for the whole image.
    const lcd::ViewLook look{15, 15, {}, 0, false, 2, false};
    EXPECT_EQ(lcd::changedViewRects({}, {}, 600, 600, look), (std::vector<lcd::Rect>{{30, 30, 1230, 1230}}));
}

TEST(ViewPicture, APanelCropHoldsTheOutlineAndWhatItEncloses) {
    const Bitmap image = renderedLines({"AB"});
    lcd::ViewLook look{15, 20, lcd::fixedOutlines(0), 0x0000FF, true, 3, false};
    const auto area = lcd::pictureArea(look, lcd::Crop::panel);
    EXPECT_EQ(area.left, 15);
    EXPECT_EQ(area.top, 20);
    EXPECT_EQ(area.width, 131);  // columns 0 to 130 of the image: the outline's
    EXPECT_EQ(area.height, 67);
    const Bitmap picture = lcd::viewPicture(image, look, area);
    ASSERT_EQ(picture.width, 393);
    ASSERT_EQ(picture.height, 201);
    Bitmap view(15 * 3 + 393, 20 * 3 + 201);
    lcd::composeView(view, image, look);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(picture.at(x, y), view.at(15 * 3 + x, 20 * 3 + y)) << x << ", " << y;
    // The frame at its corner, in the frame colour as the inverted view shows it.
    EXPECT_EQ(picture.at(0, 0), lcd::pixelOf(lcd::invertColor(0x0000FF)));
    EXPECT_EQ(picture.at(392, 200), lcd::pixelOf(lcd::invertColor(0x0000FF)));

    // Without outlines, the whole view: the offset and the image.
    look.outlines = {};
    const auto whole = lcd::pictureArea(look, lcd::Crop::panel);
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.width, 615);
    EXPECT_EQ(whole.height, 620);
    EXPECT_EQ(lcd::pictureArea(look, lcd::Crop::view, lcd::PanelSize{50, 40}).width, 50);
    // Too large a picture is not made.
    look.magnification = 8;
    EXPECT_TRUE(lcd::viewPicture(image, look, {0, 0, 3000, 10}).empty());
}

}  // namespace
}  // namespace dotscope
