/*
 * Keeps the last captured square in zoomBmp_ and stretches it over the client area at each paint,
 * while resizes and mouse presses pull the height back to the width.
 */
#include "zoom_window.h"

#include <QPainter>

namespace dotscope::ui {

ZoomWindow::ZoomWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      zoomBmp_(kCaptureSize, kCaptureSize, QImage::Format_ARGB32) {
    setObjectName(QStringLiteral("fmZoom"));
    setWindowTitle(QStringLiteral("Zoom"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Showing it must not take the keyboard from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A new QImage is uninitialised, and a paint may come before the first capture.
    zoomBmp_.fill(Qt::black);
    resize(100, 100);
}

void ZoomWindow::capture(const QImage& shown, QPoint centre) {
    const int half = kCaptureSize / 2;
    zoomBmp_.fill(Qt::black);
    QPainter painter(&zoomBmp_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect square(centre.x() - half, centre.y() - half, kCaptureSize, kCaptureSize);
    const QRect inside = square & shown.rect();
    // Centre (5, 40) puts the square's left edge at -11, so drawing starts at x = 11 and the
    // columns before it stay black.
    if (!inside.isEmpty()) painter.drawImage(inside.topLeft() - square.topLeft(), shown, inside);
    painter.end();
    update();
}

void ZoomWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Replicated pixels, no smoothing: each captured pixel becomes a block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // RGB32 drops any captured alpha, which Source mode would otherwise copy into the window.
    painter.drawImage(rect(), zoomBmp_.convertToFormat(QImage::Format_RGB32));
}

void ZoomWindow::keepSquare() {
    // The resizeEvent this causes finds equal sides, which ends the recursion.
    if (height() != width()) resize(width(), width());
}

void ZoomWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepSquare();
}

void ZoomWindow::mousePressEvent(QMouseEvent* event) {
    keepSquare();
    QWidget::mousePressEvent(event);
}

}  // namespace dotscope::ui
