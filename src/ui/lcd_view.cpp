#include "lcd_view.h"

#include "zoom_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace dotscope::ui {
namespace {

// A magnified view larger than this would be too large a widget to scroll
// over; offsets that far out are a hand-edited file's.
constexpr std::int64_t kMaxViewSide = 32768;

int within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<int>(std::clamp(value, low, high));
}

QRect qRectOf(const lcd::Rect& r) {
    // Far outside the view a rectangle is only clipped away; held to what a QRect can hold.
    const auto c = [](std::int64_t v) { return within(v, -kMaxViewSide, 2 * kMaxViewSide); };
    return QRect(QPoint(c(r.left), c(r.top)), QPoint(c(r.right) - 1, c(r.bottom) - 1));
}

}  // namespace

LcdView::LcdView(const lcd::Bitmap& lcdImage, const lcd::ViewState& state, QWidget* parent)
    : PointerView(parent), lcdImage_(lcdImage), state_(state) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage LcdView::composed(const QRect& area) const {
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    lcd::composeView(reinterpret_cast<lcd::Pixel*>(image.bits()), image.width(), image.height(),
                     image.bytesPerLine() / 4, lcdImage_, lcd::lookOf(state_), area.x(), area.y());
    return image;
}

QImage LcdView::shownImage() const { return composed(rect()); }

LcdView::ZoomSource LcdView::zoomSource(QPoint at) const {
    // The part of the square that lies on the view; the zoom window shows
    // black for the rest, as for any view.
    const int half = ZoomWindow::kCaptureSize / 2;
    const QRect square(at.x() - half, at.y() - half, ZoomWindow::kCaptureSize, ZoomWindow::kCaptureSize);
    const QRect inside = square & rect();
    if (inside.isEmpty()) return {QImage(), at - square.topLeft()};
    return {composed(inside), at - inside.topLeft()};
}

QSize LcdView::pictureSize() const {
    const std::int64_t m = magnification();
    const auto side = [m](std::int32_t offset) {
        return within((std::max<std::int64_t>(offset, 0) + lcd::kLcdImageSize) * m, 1, kMaxViewSide);
    };
    return {side(state_.wakuOffsetX), side(state_.wakuOffsetY)};
}

QPoint LcdView::dotAt(QPoint at) const {
    const int m = magnification();
    return {static_cast<int>(lcd::dotOfPixel(at.x(), m)), static_cast<int>(lcd::dotOfPixel(at.y(), m))};
}

QSize LcdView::visibleDots() const {
    const QWidget* port = parentWidget();
    const QSize shown = port ? port->size() : size();
    const int m = magnification();
    return {shown.width() / m, shown.height() / m};
}

void LcdView::imageChanged() {
    const lcd::ViewLook look = lcd::lookOf(state_);
    const auto ink = lcdImage_.inkSpans();
    if (!looked_ || look != shownLook_) {
        update();
    } else {
        for (const lcd::Rect& r : lcd::changedViewRects(shownInk_, ink, lcdImage_.width, lcdImage_.height, look))
            update(qRectOf(r) & rect());
    }
    shownInk_.assign(ink.begin(), ink.end());
    shownLook_ = look;
    looked_ = true;
}

void LcdView::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0) return;
    const lcd::ViewLook look = lcd::lookOf(state_);
    shownLook_ = look;
    looked_ = true;
    QPainter painter(this);
    // Without smoothing: on a high-density screen each dot becomes a crisp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Each rectangle to repaint is composed once, straight from the LCD image,
    // and copied once: a keystroke repaints the text it touched, not the view.
    for (const QRect& asked : event->region()) {
        const QRect r = asked & rect();
        if (r.isEmpty()) continue;
        const auto area = static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
        if (scratch_.size() < area) scratch_.resize(area);
        lcd::composeView(scratch_.data(), r.width(), r.height(), r.width(), lcdImage_, look, r.x(), r.y());
        const QImage part(reinterpret_cast<const uchar*>(scratch_.data()), r.width(), r.height(), r.width() * 4,
                          QImage::Format_RGB32);
        painter.drawImage(r.topLeft(), part);
    }
}

void LcdView::holdPictureInSight() {
    holding_ = true;
    // The dots the pane shows, as a drag counts them: a magnified view is as
    // large as its picture and scrolls, so its own size would hold nothing.
    const QSize extent = visibleDots();
    const QPoint held(lcd::offsetInView(state_.wakuOffsetX, extent.width()),
                      lcd::offsetInView(state_.wakuOffsetY, extent.height()));
    if (held != QPoint(state_.wakuOffsetX, state_.wakuOffsetY)) Q_EMIT dragged(held);
}

void LcdView::mousePressEvent(QMouseEvent* event) {
    // The window hears of the press first (the zoom window's toggle); a press
    // during a drag only toggles.
    PointerView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || dragging_) return;
    anchor_ = dotAt(event->position().toPoint());
    pressed_ = true;
    update();
}

void LcdView::mouseMoveEvent(QMouseEvent* event) {
    PointerView::mouseMoveEvent(event);
    const QPoint dot = dotAt(event->position().toPoint());
    Q_EMIT pointerMoved(dot - QPoint(state_.wakuOffsetX, state_.wakuOffsetY));
    if (!pressed_) return;
    dragging_ = true;
    if (!handCursor_) {
        // Over every control while the drag lasts.
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        handCursor_ = true;
    }
    const QSize extent = visibleDots();
    const auto x = lcd::dragStep(dot.x(), anchor_.x(), state_.wakuOffsetX, extent.width());
    const auto y = lcd::dragStep(dot.y(), anchor_.y(), state_.wakuOffsetY, extent.height());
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
    Q_EMIT pointerMoved(std::nullopt);
    PointerView::leaveEvent(event);
}

void LcdView::endDrag() {
    const bool dragged = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (dragged) Q_EMIT dragEnded();
    if (handCursor_) {
        QGuiApplication::restoreOverrideCursor();
        handCursor_ = false;
    }
}

LcdScrollArea::LcdScrollArea(LcdView* view, QWidget* parent) : QScrollArea(parent), view_(view) {
    setObjectName(QStringLiteral("pnLCD"));
    // No frame of its own: at 1x the view fills the pane to its edges, as it always has.
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(view);
    connect(view, &LcdView::dragEnded, this, &LcdScrollArea::fitView);
    fitView();
}

void LcdScrollArea::fitView() {
    if (view_->magnification() == 1) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->resize(maximumViewportSize());
        return;
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The room left beside the scroll bars the picture needs; a bar along one
    // side takes room from the other and may call for the second bar.
    const QSize picture = view_->pictureSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize room = maximumViewportSize();
    bool across = picture.width() > room.width();
    bool down = picture.height() > room.height();
    if (across) room.rheight() -= bar;
    if (down) room.rwidth() -= bar;
    if (!across && picture.width() > room.width()) room.rheight() -= bar;
    if (!down && picture.height() > room.height()) room.rwidth() -= bar;
    const QSize size = picture.expandedTo(room);
    view_->resize(view_->dragging() ? size.expandedTo(view_->size()) : size);
}

void LcdScrollArea::rescale(int before, int after) {
    // The dot at the viewport's top-left corner stays there: from 1x, where
    // nothing scrolls, the magnified view starts at the panel's corner.
    const auto scaled = [before, after](int value) {
        return static_cast<int>(std::int64_t{value} * after / std::max(before, 1));
    };
    const int x = scaled(horizontalScrollBar()->value());
    const int y = scaled(verticalScrollBar()->value());
    fitView();
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void LcdScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The viewport's resizes come here too: a scroll bar shown by a zoom
    // narrows it, and a zoom alone moves no offset (the picture scrolls into
    // sight). Only the pane's own new size holds the picture.
    if (size() != heldAt_ && view_->holdsPictureInSight()) view_->holdPictureInSight();
    heldAt_ = size();
    fitView();
}

}  // namespace dotscope::ui
