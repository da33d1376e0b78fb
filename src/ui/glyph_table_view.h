#pragma once
// A glyph table: the glyphs of the selected font of its kind, drawn from the
// font as the selection read it (never from the file on paint), copied
// unscaled on the view's own background. A table larger than the view
// scrolls. The Kanji table pages through the font, a row of 16 codes a step:
// a scroll bar beside it, Page Up and Page Down, Home and End, and a field
// that shows the first code of the top row and takes a code typed in hex
// (beside the rows' ends, or below them when they are wider than the view).
// Over a cell the tooltip names its code and the character it stands for.

#include "fontx/fontx_file.h"
#include "lcd/bitmap.h"
#include "lcd/glyph_table.h"
#include "pointer_view.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QScrollBar;

namespace dotscope::ui {

class GlyphTableView : public PointerView {
    Q_OBJECT
public:
    // kind: the table of the ANK or of the Kanji font. The scroll bars are
    // "sbKanjiRows" and "sbKanjiColumns" (or "sbAnk…"), the code field "edKanjiCode".
    explicit GlyphTableView(fontx::CodeType kind, QWidget* parent = nullptr);

    // Shows the font's table: all 256 codes of an ANK font, the pages of a
    // Kanji font with firstCode's row at the top. A font without glyph size
    // shows nothing.
    void showFont(std::shared_ptr<const fontx::FontxFile> font, std::uint16_t firstCode);

    // The cells drawn: for the Kanji table its rows from the top row, as many
    // as the view shows but never fewer than four.
    const lcd::Bitmap& table() const { return table_; }
    QImage shownImage() const override;

    // The Kanji table's top row: its first code, and moving it so that the row
    // holding code (or the next one) is at the top.
    std::int64_t topCode() const;
    void showCode(std::uint16_t code);

    // The code of the cell under a point of the view, none over no cell; and
    // the tooltip there.
    std::optional<std::uint16_t> codeAt(QPoint at) const;
    QString toolTipAt(QPoint at) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool paged() const { return kind_ == fontx::CodeType::kanji; }
    QRect area() const;  // where the cells show, beside the bars and the field
    int cellWidth() const;
    int cellHeight() const;
    int wholeRowsShown() const;
    int bottomStrip() const;  // the height of the strip along the bottom, when it shows
    int rowsToDraw() const;
    void arrange();   // the bars and the field around the area, and their ranges
    void drawPage();  // the Kanji rows from the top row
    void showTopCode();
    void codeTyped();

    fontx::CodeType kind_;
    std::shared_ptr<const fontx::FontxFile> font_;
    lcd::Bitmap table_;
    lcd::GlyphTablePages pages_;
    std::vector<std::int64_t> pageRows_;  // the first code of each row of table_
    int top_ = 0;

    QScrollBar* rows_ = nullptr;     // vertical: the Kanji table's rows, the ANK table's pixels
    QScrollBar* columns_ = nullptr;  // horizontal, in pixels
    QLineEdit* code_ = nullptr;      // the Kanji table's first code
    bool arranging_ = false;
    QRect cells_;  // where the cells show, beside the bars and the field
};

}  // namespace dotscope::ui
