#include "lcd_view.h"

#include "app/bitmap_image.h"
#include "lcd/lcd_compose.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace dotscope::ui {

LcdView::LcdView(const lcd::Bitmap& lcdImage, const lcd::ViewState& state, QWidget* parent)
    : PointerView(parent), lcdImage_(lcdImage), state_(state) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LcdView::compose() const {
    if (composed_.width != width() || composed_.height != height()) composed_.resize(width(), height());
    lcd::composeView(composed_, lcdImage_, lcd::lookOf(state_));
}

QImage LcdView::shownImage() const {
    compose();
    return app::imageOf(composed_).copy();
}

void LcdView::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    compose();
    QPainter painter(this);
    // Without smoothing: on a high-density screen each dot becomes a crisp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), app::imageOf(composed_));
}

void LcdView::resizeEvent(QResizeEvent* event) {
    PointerView::resizeEvent(event);
    if (holding_) holdPictureInSight();
}

void LcdView::holdPictureInSight() {
    holding_ = true;
    const QPoint held(lcd::offsetInView(state_.wakuOffsetX, width()), lcd::offsetInView(state_.wakuOffsetY, height()));
    if (held != QPoint(state_.wakuOffsetX, state_.wakuOffsetY)) Q_EMIT dragged(held);
}

void LcdView::mousePressEvent(QMouseEvent* event) {
    // The window hears of the press first (the zoom window's toggle); a press
    // during a drag only toggles.
    PointerView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || dragging_) return;
    anchor_ = event->position().toPoint();
    pressed_ = true;
    update();
}

void LcdView::mouseMoveEvent(QMouseEvent* event) {
    PointerView::mouseMoveEvent(event);
    if (!pressed_) return;
    dragging_ = true;
    if (!handCursor_) {
        // Over every control while the drag lasts.
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        handCursor_ = true;
    }
    const QPoint at = event->position().toPoint();
    const auto x = lcd::dragStep(at.x(), anchor_.x(), state_.wakuOffsetX, width());
    const auto y = lcd::dragStep(at.y(), anchor_.y(), state_.wakuOffsetY, height());
    anchor_ = {x.anchor, y.anchor};
    Q_EMIT dragged({x.offset, y.offset});
}

void LcdView::mouseReleaseEvent(QMouseEvent* event) {
    endDrag();
    PointerView::mouseReleaseEvent(event);
}

void LcdView::leaveEvent(QEvent* event) {
    // Leaving ends a drag as a release does.
    endDrag();
    PointerView::leaveEvent(event);
}

void LcdView::endDrag() {
    pressed_ = false;
    dragging_ = false;
    if (handCursor_) {
        QGuiApplication::restoreOverrideCursor();
        handCursor_ = false;
    }
}

}  // namespace dotscope::ui
