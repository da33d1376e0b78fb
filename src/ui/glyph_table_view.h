#pragma once
// A glyph table: its bitmap, drawn once per font selection, copied unscaled to
// the top-left corner on the view's own background; never drawn from the
// font on paint.

#include "lcd/bitmap.h"
#include "pointer_view.h"

namespace dotscope::ui {

class GlyphTableView : public PointerView {
    Q_OBJECT
public:
    explicit GlyphTableView(QWidget* parent = nullptr);

    const lcd::Bitmap& table() const { return table_; }
    void setTable(lcd::Bitmap table);

    QImage shownImage() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    lcd::Bitmap table_;
};

}  // namespace dotscope::ui
