/*
 * Paints the About picture, the program icon and the colour command's icon, and takes the
 * remaining icons from the widget style. The two larger pictures start from the same rounded panel
 * and have their letters set dot by dot from a small table, so no font is needed. Pictures keeps
 * each icon after its first request. The icons are built on QPixmap, which needs a running
 * QGuiApplication; the About picture is a plain QImage.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <array>

namespace dotscope::ui {
namespace {

// 5 x 7 dot letters, one string per row, '#' a dot.
struct DotLetter {
    char letter;
    // Needs all seven rows with at least five characters each: drawDots reads that many without
    // checking, and a row left out would be a null pointer.
    std::array<const char*, 7> rows;
};

constexpr DotLetter kLetters[] = {
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
};

const DotLetter* letterOf(char c) {
    for (const auto& l : kLetters)
        if (l.letter == c) return &l;
    return nullptr;
}

// Draws text in dots of the given pitch with its top-left corner at origin.
void drawDots(QPainter& p, const char* text, QPointF origin, double pitch, const QColor& on, const QColor& off) {
    double x = origin.x();
    for (const char* c = text; *c; ++c) {
        const DotLetter* letter = letterOf(*c);
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 7; ++row) {
                const bool lit = letter && letter->rows[static_cast<std::size_t>(row)][col] == '#';
                p.setBrush(lit ? on : off);
                // A dot is one unit smaller than the pitch, which leaves the gap to its neighbour:
                // at pitch 6 the dots are 5 wide.
                p.drawRect(QRectF(x + col * pitch, origin.y() + row * pitch, pitch - 1, pitch - 1));
            }
        // Five columns and one empty one between letters.
        x += 6 * pitch;
    }
}

QImage panel(QSize size, double radius) {
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the corners outside the rounded outline are not
    // painted later.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Inset by half a pixel so that the one-pixel pen, centred on the path, covers whole pixels
    // and is not cut at the edge: a width of 64 runs from 0.5 to 63.5.
    outline.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), radius, radius);
    QLinearGradient face(0, 0, 0, size.height());
    face.setColorAt(0, QColor(0x1C, 0x3A, 0x5E));
    face.setColorAt(1, QColor(0x08, 0x14, 0x24));
    p.fillPath(outline, face);
    p.setPen(QPen(QColor(0x6A, 0x8C, 0xB0), 1));
    p.drawPath(outline);
    return image;
}

}  // namespace

QImage aboutPicture() {
    QImage image = panel({kAboutPictureWidth, kAboutPictureHeight}, 14);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    const QColor lit(0x9C, 0xF2, 0xFF);
    const QColor unlit(0x22, 0x44, 0x66);
    // "DOTSCOPE": 8 letters of 6 pitches less the last gap.
    const double pitch = 6;
    // 47 pitches of 6 make 282, so in a picture 378 wide the text starts at 48. A change to the
    // word has to change the 8 as well.
    const double width = (8 * 6 - 1) * pitch;
    drawDots(p, "DOTSCOPE", {(kAboutPictureWidth - width) / 2, 34}, pitch, lit, unlit);
    // The outline of a panel, in the frame colour the program starts with.
    p.setPen(QPen(QColor(0x00, 0x00, 0xFF), 1));
    // drawDots leaves its last brush set, which would fill the frame and cover the letters.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(24, 22, kAboutPictureWidth - 48, 64));
    p.setPen(QPen(QColor(0x6A, 0x8C, 0xB0), 1));
    p.drawLine(24, 240, kAboutPictureWidth - 24, 240);
    return image;
}

QIcon programIcon() {
    QImage image = panel({64, 64}, 8);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    // The letter measures 29 by 41 without its last gaps, so 17 and 11 centre it in 64 by 64 to
    // within a pixel.
    drawDots(p, "D", {17, 11}, 6, QColor(0x9C, 0xF2, 0xFF), QColor(0x22, 0x44, 0x66));
    return QIcon(QPixmap::fromImage(image));
}

namespace {

// Four squares in the colours of text, frame and highlight: the colour commands.
QIcon colourIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor colours[] = {QColor(0xFF, 0x00, 0xFF), QColor(0x00, 0x00, 0xFF), QColor(0x00, 0xC0, 0x00),
                              QColor(0xFF, 0xC0, 0x00)};
    // The index runs row by row: 1 lands at (8, 0) and 2 at (0, 8). Squares of 7 in steps of 8
    // leave a transparent line between them.
    for (int i = 0; i < 4; ++i) p.fillRect(QRect((i % 2) * 8, (i / 2) * 8, 7, 7), colours[i]);
    return QIcon(pixmap);
}

}  // namespace

QIcon iconOf(const QStyle& style, Picture picture) {
    switch (picture) {
    case Picture::openFont:
        return style.standardIcon(QStyle::SP_DirOpenIcon);
    case Picture::openText:
        return style.standardIcon(QStyle::SP_FileIcon);
    case Picture::save:
        return style.standardIcon(QStyle::SP_DialogSaveButton);
    case Picture::remove:
        return style.standardIcon(QStyle::SP_TrashIcon);
    case Picture::colour:
        return colourIcon();
    case Picture::exit:
        return style.standardIcon(QStyle::SP_DialogCloseButton);
    case Picture::none:
        // Leads to the empty icon below, for items without a picture.
        break;
    }
    return {};
}

const QIcon& Pictures::icon(Picture picture) {
    // The enum value is the index, so the array in the header must grow with the enum.
    std::optional<QIcon>& icon = icons_[static_cast<std::size_t>(picture)];
    // The empty icon of Picture::none is stored as well, since the optional tells "not made yet"
    // apart from "empty". The returned reference points into this object and must not outlive it.
    if (!icon) icon = iconOf(style_, picture);
    return *icon;
}

}  // namespace dotscope::ui
