// The one PNG writer: what Qt reads back is the picture, with a palette of as
// few bits a pixel as the colours allow.

#include "app/png_file.h"

#include <gtest/gtest.h>

#include <QImage>

namespace dotscope {
namespace {

// colours distinct colours over a picture of odd width, each pixel's colour
// from its place, so that a row packed out of step shows.
lcd::Bitmap picture(int colours, int width, int height) {
    lcd::Bitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto n = static_cast<std::uint32_t>((x * 7 + y * 3) % colours);
            // Black among them: the palette's lookup treats it apart.
            image.at(x, y) = n == 0 ? 0xFF000000u : 0xFF000000u | (n * 0x010203u + 0x102030u);
        }
    return image;
}

TEST(PngFile, PicturesReadBackWithTheFewestBitsAPixel) {
    struct Case {
        int colours;
        int bitDepth;
        int colourType;  // 3 palette, 2 RGB
    } cases[] = {{1, 1, 3},  {2, 1, 3},  {3, 2, 3},   {4, 2, 3},   {5, 4, 3},
                 {16, 4, 3}, {17, 8, 3}, {256, 8, 3}, {257, 8, 2}, {3000, 8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours");
        const lcd::Bitmap expected = picture(c.colours, 613, 17);
        const QByteArray png = app::encodePng(expected);
        ASSERT_GT(png.size(), 33);
        EXPECT_EQ(static_cast<int>(png[24]), c.bitDepth);
        EXPECT_EQ(static_cast<int>(png[25]), c.colourType);
        const QImage read = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(read.size(), QSize(613, 17));
        int wrong = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 613; ++x) wrong += read.pixel(x, y) != expected.at(x, y);
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_TRUE(app::encodePng(lcd::Bitmap()).isEmpty());  // no PNG is 0 pixels wide
}

}  // namespace
}  // namespace dotscope
