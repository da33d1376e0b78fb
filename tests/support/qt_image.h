#pragma once
// Qt's pictures as the tests compare them.

#include "lcd/bitmap.h"

#include <QImage>
#include <QString>

namespace dotscope::test {

// The image's pixels, converted to 32-bit RGB.
inline lcd::Bitmap bitmapOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    lcd::Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) bitmap.at(x, y) = rgb.pixel(x, y);
    return bitmap;
}

// A picture file read back.
inline lcd::Bitmap bitmapOf(const QString& path) { return bitmapOf(QImage(path)); }

}  // namespace dotscope::test
