#pragma once
// The kernel's bitmaps as Qt images, for the window's views and for the PNG
// files of dotscope-render. Header only: it needs Qt Gui, which the window and
// the command-line tool link and the app library itself does not.

#include "lcd/bitmap.h"

#include <QImage>

namespace dotscope::app {

// A view of the bitmap without copying (copy() it to keep it): 0xFFRRGGBB
// words are what Format_RGB32 holds. Valid while the bitmap lives unchanged.
inline QImage imageOf(const lcd::Bitmap& bitmap) {
    if (bitmap.empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGB32);
}

}  // namespace dotscope::app
