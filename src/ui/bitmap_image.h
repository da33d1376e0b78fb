#pragma once
// The kernel's bitmaps as Qt images, for the window's views, the clipboard and
// the font-making dialog's preview. It needs Qt Gui, which the app library does
// not link: it lives with the windows.

#include "lcd/bitmap.h"

#include <QImage>

namespace dotscope::ui {

// A view of the bitmap without copying (copy() it to keep it): 0xFFRRGGBB
// words are what Format_RGB32 holds. Valid while the bitmap lives unchanged.
inline QImage imageOf(const lcd::Bitmap& bitmap) {
    if (bitmap.empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGB32);
}

}  // namespace dotscope::ui
