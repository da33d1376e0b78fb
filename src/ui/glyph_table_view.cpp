#include "glyph_table_view.h"

#include "app/bitmap_image.h"

#include <QPainter>

namespace dotscope::ui {

GlyphTableView::GlyphTableView(QWidget* parent) : PointerView(parent) { setAutoFillBackground(true); }

void GlyphTableView::setTable(lcd::Bitmap table) {
    table_ = std::move(table);
    update();
}

QImage GlyphTableView::shownImage() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(backgroundRole()));
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), app::imageOf(table_));
    return image;
}

void GlyphTableView::paintEvent(QPaintEvent*) {
    if (table_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), app::imageOf(table_));
}

}  // namespace dotscope::ui
