#pragma once
// The program's own pictures, drawn in code: nothing to ship beside the binary.

#include <QIcon>
#include <QImage>

#include <array>
#include <optional>

class QStyle;

namespace dotscope::ui {

// The pictures of menu items and toolbar buttons.
enum class Picture { none, openFont, openText, save, remove, colour, exit };
QIcon iconOf(const QStyle& style, Picture picture);

// The pictures of one window, each made once: a style's standard icon reads
// its image files afresh at every request, and the menus and the toolbar ask
// for the same few a dozen times at start-up.
class Pictures {
public:
    explicit Pictures(const QStyle& style) : style_(style) {}
    const QIcon& icon(Picture picture);

private:
    const QStyle& style_;
    std::array<std::optional<QIcon>, 7> icons_;
};

inline constexpr int kAboutPictureWidth = 378;
inline constexpr int kAboutPictureHeight = 288;

// A little LCD panel spelling the program's name in dots, with room below for
// the About box's labels; 8 bits per channel with alpha.
QImage aboutPicture();
QIcon programIcon();

}  // namespace dotscope::ui
