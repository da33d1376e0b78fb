#pragma once
// The LCD view: the LCD image at the frame offset, the frame outlines, the
// inversion, as the view state says. It shows the main window's state and
// keeps none of it; what it owns is the pointer over it: a drag with the left
// button moves the picture, and the view tells the window the new offsets.

#include "lcd/bitmap.h"
#include "lcd/view_state.h"
#include "pointer_view.h"

namespace dotscope::ui {

class LcdView : public PointerView {
    Q_OBJECT
public:
    LcdView(const lcd::Bitmap& lcdImage, const lcd::ViewState& state, QWidget* parent = nullptr);

    QImage shownImage() const override;
    // The pointer has moved since the left button went down in the view.
    bool dragging() const { return dragging_; }

    // From now on a resize holds the picture in sight, and it is held at once.
    // Until the window has given its panes their sizes the view passes through
    // sizes of its own, which must not move a stored offset.
    void holdPictureInSight();

Q_SIGNALS:
    // A drag step, or a narrower view holding the picture in sight: the
    // offsets at which the picture now goes.
    void dragged(QPoint offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void compose() const;
    void endDrag();

    const lcd::Bitmap& lcdImage_;
    const lcd::ViewState& state_;
    mutable lcd::Bitmap composed_;  // kept between paints to spare the allocation

    bool holding_ = false;   // resizes hold the picture in sight
    bool pressed_ = false;   // the left button went down here and is not yet up
    bool dragging_ = false;  // and the pointer has moved since
    bool handCursor_ = false;
    QPoint anchor_;  // the pointer at the press or at the last step that moved the picture
};

}  // namespace dotscope::ui
