#pragma once
// The program's own pictures, drawn in code: nothing to ship beside the binary.

#include <QIcon>
#include <QImage>

class QStyle;

namespace dotscope::ui {

// The pictures of menu items and toolbar buttons.
enum class Picture { none, openFont, openText, save, remove, colour, exit };
QIcon iconOf(const QStyle& style, Picture picture);

inline constexpr int kAboutPictureWidth = 378;
inline constexpr int kAboutPictureHeight = 288;

// A little LCD panel spelling the program's name in dots, with room below for
// the About box's labels; 8 bits per channel with alpha.
QImage aboutPicture();
QIcon programIcon();

}  // namespace dotscope::ui
