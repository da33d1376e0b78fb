#pragma once
// The LCD view: the LCD image at the frame offset, the frame outlines, the
// inversion, each dot a square of screen pixels at the magnification, as the
// view state says. It shows the main window's state and keeps none of it;
// what it owns is the pointer over it: a drag with the left button moves the
// picture, and the view tells the window the new offsets, in LCD dots.
//
// It lies in a scroll area of its own (LcdScrollArea), which gives it the
// viewport's size at 1x, as the view always had, and the size of the picture
// when magnified, with scroll bars where that does not fit.

#include "lcd/bitmap.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_rules.h"
#include "pointer_view.h"

#include <QScrollArea>

#include <optional>
#include <vector>

namespace dotscope::ui {

class LcdView : public PointerView {
    Q_OBJECT
public:
    LcdView(const lcd::Bitmap& lcdImage, const lcd::ViewState& state, QWidget* parent = nullptr);

    QImage shownImage() const override;
    // The square the zoom window copies, composed on its own: the view may be
    // too large to picture whole at 8x.
    ZoomSource zoomSource(QPoint at) const override;
    // The pointer has moved since the left button went down in the view.
    bool dragging() const { return dragging_; }

    // After a rendering: repaints what the new image can have changed (the
    // ink of the image shown and of the new one; lcd::changedViewRects), or
    // the whole view when its look has changed since it last painted.
    void imageChanged();

    int magnification() const { return lcd::validMagnification(state_.magnification); }
    // The size of the picture the view shows when magnified: the image at its
    // offset, (offset + 600) dots each way, in screen pixels.
    QSize pictureSize() const;
    // The dot of the view (the LCD image's pixel plus the offset) a point of the view lies on.
    QPoint dotAt(QPoint at) const;

    // From now on a resize of the pane holds the picture in sight, within a
    // drag's limits at the magnification in force, and it is held at once.
    // Until the window has given its panes their sizes the view passes
    // through sizes of its own, which must not move a stored offset.
    void holdPictureInSight();
    bool holdsPictureInSight() const { return holding_; }

Q_SIGNALS:
    // A drag step, or a narrower pane holding the picture in sight: the
    // offsets, in dots, at which the picture now goes.
    void dragged(QPoint offset);
    // The button that dragged the picture is up, or the pointer has left.
    void dragEnded();
    // The pointer is over the LCD image's pixel `pixel`, or, with none, has left the view.
    void pointerMoved(std::optional<QPoint> pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage composed(const QRect& area) const;
    // How many dots of the view the window shows along one side: what a drag
    // keeps the picture's corner within.
    QSize visibleDots() const;
    void endDrag();

    const lcd::Bitmap& lcdImage_;
    const lcd::ViewState& state_;
    mutable std::vector<lcd::Pixel> scratch_;  // the rectangles of a paint are composed here, one after another
    std::vector<lcd::ColumnSpan> shownInk_;    // the ink of the image the view last asked to repaint for
    lcd::ViewLook shownLook_;                  // the look of the last paint, or of the last repaint asked for
    bool looked_ = false;

    bool holding_ = false;   // resizes hold the picture in sight
    bool pressed_ = false;   // the left button went down here and is not yet up
    bool dragging_ = false;  // and the pointer has moved since
    bool handCursor_ = false;
    QPoint anchor_;  // the pointer's dot at the press or at the last step that moved the picture
};

// The LCD view's pane "pnLCD".
class LcdScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit LcdScrollArea(LcdView* view, QWidget* parent = nullptr);

    // Gives the view its size for the magnification and offset in force:
    // the viewport at 1x (no scroll bars, as the view always was), else the
    // picture's size, at least the room the viewport has. During a drag it
    // only grows: a view that shrank under the pointer could scroll, and the
    // picture would jump.
    void fitView();
    // fitView for a new magnification, the dot at the viewport's top-left corner kept there.
    void rescale(int before, int after);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LcdView* view_;
    QSize heldAt_;  // the pane's size at its last resize
};

}  // namespace dotscope::ui
