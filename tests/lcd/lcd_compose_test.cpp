#include "lcd/lcd_compose.h"
#include "lcd/view_state.h"

#include "lcd_test_util.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
        EXPECT_EQ(inked(compose(white, {15, 15, c.mode, 0x0000FF, false})), expected);
    }
}

TEST(ComposeView, TheImageSitsAtTheOffsetWithItsFirstTextColumnJustInsideTheFrame) {
    Bitmap image(600, 600);
    image.at(1, 1) = lcd::pixelOf(0x00FF00);
    image.at(599, 599) = lcd::pixelOf(0x00FF00);
    const auto view = compose(image, {15, 15, 0, 0xFF0000, false}, 700, 650);
    EXPECT_EQ(view.at(16, 16), lcd::pixelOf(0x00FF00));
    EXPECT_EQ(view.at(145, 81), lcd::pixelOf(0xFF0000));  // the far corner of the 128 x 64 outline
    EXPECT_EQ(view.at(614, 614), lcd::pixelOf(0x00FF00));
    EXPECT_EQ(view.at(699, 649), lcd::kWhitePixel);       // beyond the image: the view's own white
}

TEST(ComposeView, AFrameLineOverADotShowsTheAndOfBothColours) {
    Bitmap image(600, 600);
    image.at(0, 10) = lcd::pixelOf(0xFF00FF);  // magenta under the left frame line
    const auto view = compose(image, {0, 0, 0, 0x00FFFF, false});
    EXPECT_EQ(view.at(0, 10), lcd::pixelOf(0x0000FF));  // yellow AND magenta = red
}

TEST(ComposeView, TheInvertedViewIsTheComplementOfTheNormalOne) {
    Bitmap image(600, 600);
    image.at(5, 5) = lcd::pixelOf(0xFF0000);
    const auto normal = compose(image, {15, 15, 7, 0x0000FF, false});
    const auto inverted = compose(image, {15, 15, 7, 0x0000FF, true});
    for (std::size_t i = 0; i < normal.pixels.size(); ++i)
        ASSERT_EQ(inverted.pixels[i], normal.pixels[i] ^ lcd::kColourBits) << i;
    EXPECT_EQ(inverted.at(690, 690), lcd::pixelOf(0x000000));    // white shows black
    EXPECT_EQ(inverted.at(20, 20), lcd::pixelOf(0x00FFFF));      // blue text shows yellow
    EXPECT_EQ(inverted.at(15, 15), lcd::pixelOf(0xFFFF00));      // a red frame shows cyan
    EXPECT_EQ(lcd::invertColor(0x12FF00FF), 0x1200FF00u);       // the top byte is kept
}

// The view as its rules define it, pixel by pixel and in 64 bits: the image
// where it lies under the view, white elsewhere, every outline's pixels ANDed
// with the frame colour, all complemented when inverted.
Bitmap referenceView(const Bitmap& image, const lcd::ViewLook& look, int w, int h) {
    Bitmap view(w, h);
    const std::int64_t left = look.offsetX, top = look.offsetY;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::int64_t ix = x - left, iy = y - top;
            lcd::Pixel p = ix >= 0 && iy >= 0 && ix < image.width && iy < image.height
                               ? image.at(static_cast<int>(ix), static_cast<int>(iy))
                               : lcd::kWhitePixel;
            for (const auto& o : lcd::outlinesOf(look.eWakuMode)) {
                const std::int64_t right = left + o.right, bottom = top + o.bottom;
                const bool across = (y == top || y == bottom) && x >= left && x <= right;
                const bool down = (x == left || x == right) && y >= top && y <= bottom;
                if (across || down) p &= lcd::pixelOf(look.wakuColor);
            }
            view.at(x, y) = look.inverted ? p ^ lcd::kColourBits : p;
        }
    return view;
}

TEST(ComposeView, OffsetsAndViewSizesBeyondTheImageAreClipped) {
    // Every pixel of the image tells where it came from.
    Bitmap image(600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) image.at(x, y) = lcd::pixelOf(static_cast<lcd::ColorValue>(x << 12 | y));
    for (auto [x, y] : {std::pair{-700, -700}, std::pair{-10, 5}, std::pair{695, 695}, std::pair{650, -300},
                        std::pair{INT32_MAX - 10, 0}, std::pair{INT32_MIN + 5, INT32_MIN + 5}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const lcd::ViewLook look{x, y, 7, 0x0000FF, true};
        EXPECT_TRUE(test::sameBitmap(compose(image, look, 700, 700), referenceView(image, look, 700, 700)));
    }
    const lcd::ViewLook corner{-10, -10, 5, 0x0000FF, false};
    EXPECT_TRUE(test::sameBitmap(compose(image, corner, 1, 1), referenceView(image, corner, 1, 1)));
    EXPECT_EQ(compose(image, corner, 1, 1).at(0, 0), image.at(10, 10));
}

}  // namespace
}  // namespace dotscope
