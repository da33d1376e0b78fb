/*
 * Turns left presses and pointer moves into signals in widget coordinates, then passes each event
 * on to QWidget.
 */
#include "pointer_view.h"

#include <QMouseEvent>

namespace dotscope::ui {

PointerView::PointerView(QWidget* parent) : QWidget(parent) {
    // Every move counts, with a button held or not.
    setMouseTracking(true);
}

PointerView::ZoomSource PointerView::zoomSource(QPoint at) const { return {shownImage(), at}; }

void PointerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT leftPressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void PointerView::mouseMoveEvent(QMouseEvent* event) {
    // Virtual, and run on every move: without an override it calls shownImage() each time, so that
    // must stay quick.
    const ZoomSource source = zoomSource(event->position().toPoint());
    Q_EMIT pointerOver(source.shown, source.centre);
    QWidget::mouseMoveEvent(event);
}

}  // namespace dotscope::ui
