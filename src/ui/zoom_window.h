#pragma once
// The zoom window: the 32 x 32 pixels around the pointer, enlarged without
// smoothing to fill a square client area; stays on top of other windows.

#include <QImage>
#include <QWidget>

namespace dotscope::ui {

class ZoomWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCaptureSize = 32;

    explicit ZoomWindow(QWidget* parent = nullptr);

    // Copies the square around centre from shown (what a view shows), the
    // pixel under the pointer landing at (16, 16); parts outside shown are black.
    void capture(const QImage& shown, QPoint centre);
    const QImage& zoomBmp() const { return zoomBmp_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void keepSquare();

    QImage zoomBmp_;
};

}  // namespace dotscope::ui
