#pragma once
// The LCD view: the LCD image at the frame offset, the frame outlines, the
// inversion. It shows the main window's view state and keeps none of its own.

#include "lcd/bitmap.h"
#include "lcd/view_state.h"

#include <QImage>
#include <QWidget>

namespace dotscope::ui {

class LcdView : public QWidget {
    Q_OBJECT
public:
    LcdView(const lcd::Bitmap& lcdImage, const lcd::ViewState& state, QWidget* parent = nullptr);

    // What the view shows at its current size, one dot one pixel.
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void compose() const;

    const lcd::Bitmap& lcdImage_;
    const lcd::ViewState& state_;
    mutable lcd::Bitmap composed_;  // kept between paints to spare the allocation
};

// A glyph table: its bitmap copied unscaled to the top-left corner on the
// view's own background; never drawn from the font on paint.
class GlyphTableView : public QWidget {
    Q_OBJECT
public:
    explicit GlyphTableView(const lcd::Bitmap& table, QWidget* parent = nullptr);
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const lcd::Bitmap& table_;
};

// A view of a bitmap as an image without copying; valid while the bitmap lives unchanged.
QImage imageOf(const lcd::Bitmap& bitmap);

}  // namespace dotscope::ui
