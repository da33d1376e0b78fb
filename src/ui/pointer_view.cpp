#include "pointer_view.h"

#include <QMouseEvent>

namespace dotscope::ui {

PointerView::PointerView(QWidget* parent) : QWidget(parent) {
    // Every move counts, with a button held or not.
    setMouseTracking(true);
}

void PointerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT leftPressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void PointerView::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT pointerOver(shownImage(), event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

}  // namespace dotscope::ui
