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

    // What the view shows at its current size, one screen pixel one pixel.
    virtual QImage shownImage() const = 0;
    // What the zoom window copies around the point at: an image of what the
    // view shows and the point in it. Unless a view knows better (one too
    // large to picture whole), the whole shownImage() and at itself.
    struct ZoomSource {
        QImage shown;
        QPoint centre;
    };
    virtual ZoomSource zoomSource(QPoint at) const;

Q_SIGNALS:
    // A press of the left button (other buttons are the view's menu's).
    void leftPressed(QPoint at);
    // The pointer moved to centre over shown, what the view shows there: the zoom window's source.
    void pointerOver(const QImage& shown, QPoint centre);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace dotscope::ui
