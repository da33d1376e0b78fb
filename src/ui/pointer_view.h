#pragma once
// A view that follows the pointer for the zoom window: the LCD view and the
// glyph tables. It tells its window about left presses and about what lies
// under the pointer; what the window does with that is the window's.

#include <QImage>
#include <QWidget>

namespace dotscope::ui {

class PointerView : public QWidget {
    Q_OBJECT
public:
    explicit PointerView(QWidget* parent = nullptr);

    // What the view shows at its current size, one dot one pixel.
    virtual QImage shownImage() const = 0;

Q_SIGNALS:
    // A press of the left button (other buttons are the view's menu's).
    void leftPressed(QPoint at);
    // The pointer moved to at over what the view shows: the zoom window's source.
    void pointerOver(const QImage& shown, QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace dotscope::ui
