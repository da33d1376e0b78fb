#include "lcd_view.h"

#include "lcd/lcd_compose.h"

#include <QPainter>

namespace dotscope::ui {

QImage imageOf(const lcd::Bitmap& bitmap) {
    if (bitmap.empty()) return {};
    // 0xFFRRGGBB words are what Format_RGB32 holds.
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGB32);
}

LcdView::LcdView(const lcd::Bitmap& lcdImage, const lcd::ViewState& state, QWidget* parent)
    : QWidget(parent), lcdImage_(lcdImage), state_(state) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LcdView::compose() const {
    if (composed_.width != width() || composed_.height != height()) composed_.resize(width(), height());
    lcd::ViewLook look;
    look.offsetX = state_.wakuOffsetX;
    look.offsetY = state_.wakuOffsetY;
    look.eWakuMode = state_.eWakuMode;
    look.wakuColor = state_.wakuColor;
    look.inverted = state_.wakuInvert;
    lcd::composeView(composed_, lcdImage_, look);
}

QImage LcdView::shownImage() const {
    compose();
    return imageOf(composed_).copy();
}

void LcdView::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    compose();
    QPainter painter(this);
    // Without smoothing: on a high-density screen each dot becomes a crisp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), imageOf(composed_));
}

GlyphTableView::GlyphTableView(const lcd::Bitmap& table, QWidget* parent) : QWidget(parent), table_(table) {
    setAutoFillBackground(true);
}

QImage GlyphTableView::shownImage() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(backgroundRole()));
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), imageOf(table_));
    return image;
}

void GlyphTableView::paintEvent(QPaintEvent*) {
    if (table_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), imageOf(table_));
}

}  // namespace dotscope::ui
