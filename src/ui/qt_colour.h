#pragma once
// Colour values (0x00BBGGRR) as Qt colours and back.

#include "lcd/bitmap.h"

#include <QColor>

namespace dotscope::ui {

inline QColor toQColor(lcd::ColorValue c) {
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}

inline lcd::ColorValue fromQColor(const QColor& c) {
    return static_cast<lcd::ColorValue>(c.red()) | (static_cast<lcd::ColorValue>(c.green()) << 8) |
           (static_cast<lcd::ColorValue>(c.blue()) << 16);
}

}  // namespace dotscope::ui
