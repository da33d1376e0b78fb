/*
 * Draws a font's characters as a scrollable grid and turns points in it back into codes. The ANK
 * table is drawn whole once and scrolled by pixels; the Kanji table is scrolled by rows, and
 * drawPage() draws just the rows in sight, starting at top_. arrange() places the scroll bars and
 * the code field and sets cells_, the rectangle that painting, hit testing and row counts share,
 * so it runs before any page is drawn. Scrolling, paging keys and typed codes all end in a new
 * top_ and a redraw.
 */
#include "glyph_table_view.h"

#include "app/cp932_codes.h"
#include "bitmap_image.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace dotscope::ui {
namespace {

// The rows of a table without a font are as high as those of the usual 16-dot one.
constexpr int kNoFontRow = 16;

// How a character shows in a tooltip: the spaces by name, since they show as nothing.
QString characterText(char32_t c) {
    if (c == U' ') return QStringLiteral("空白");
    if (c == U'\u3000') return QStringLiteral("全角空白");
    return QString::fromUcs4(&c, 1);
}

}  // namespace

GlyphTableView::GlyphTableView(fontx::CodeType kind, QWidget* parent) : PointerView(parent), kind_(kind) {
    setAutoFillBackground(true);
    // Clicked, the table takes the paging keys.
    setFocusPolicy(Qt::ClickFocus);
    const QString name = paged() ? QStringLiteral("Kanji") : QStringLiteral("Ank");
    rows_ = new QScrollBar(Qt::Vertical, this);
    rows_->setObjectName(QStringLiteral("sb") + name + QStringLiteral("Rows"));
    columns_ = new QScrollBar(Qt::Horizontal, this);
    columns_->setObjectName(QStringLiteral("sb") + name + QStringLiteral("Columns"));
    for (QScrollBar* bar : {rows_, columns_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
    }
    connect(columns_, &QScrollBar::valueChanged, this, [this] { update(); });
    connect(rows_, &QScrollBar::valueChanged, this, [this](int value) {
        // arrange() sets ranges and values one after another, and each may signal a value cut to a
        // half-updated range. Taking that as a scroll would overwrite top_; the callers of
        // arrange() see to the redraw themselves.
        if (arranging_) return;
        if (paged()) {
            top_ = value;
            drawPage();
            showTopCode();
        }
        update();
    });
    if (paged()) {
        code_ = new QLineEdit(this);
        code_->setObjectName(QStringLiteral("edKanjiCode"));
        code_->setToolTip(QStringLiteral("先頭の行のコード (16進数で入力)"));
        code_->setMaxLength(6);  // "0x" and four digits
        code_->setAlignment(Qt::AlignRight);
        code_->hide();
        connect(code_, &QLineEdit::editingFinished, this, [this] { codeTyped(); });
    }
    setMinimumHeight(kNoFontRow + bottomStrip());
}

int GlyphTableView::bottomStrip() const {
    // The bar across, or the code field beside it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return code_ ? std::max(bar, code_->sizeHint().height()) : bar;
}

// A null font empties the view, and a font with a zero cell width or height is dropped as if null.
// So whenever font_ is set, both cell sizes are above 0, which the divisions in codeAt() depend
// on.
void GlyphTableView::showFont(std::shared_ptr<const fontx::FontxFile> font, std::uint16_t firstCode) {
    font_ = std::move(font);
    table_ = {};
    pageRows_.clear();
    if (font_ && font_->info().xsize > 0 && font_->info().ysize > 0) {
        if (paged()) {
            pages_ = lcd::GlyphTablePages(font_->blocks(), firstCode);
            top_ = pages_.firstRow();
        } else {
            table_ = lcd::drawGlyphTable(*font_, lcd::kAnkTable, 0);
        }
    } else {
        font_.reset();
    }
    {
        // Unblocked, the reset to 0 would run the scroll handler, which for Kanji sets top_ to 0
        // and loses the first row just chosen. arrange() puts the bar at top_ afterwards.
        const QSignalBlocker rows(rows_);
        const QSignalBlocker columns(columns_);
        rows_->setValue(0);
        columns_->setValue(0);
    }
    // One row of the font in sight, with the strip along the bottom: a pane
    // stored smaller would hide the table.
    setMinimumHeight(std::max(cellHeight(), kNoFontRow) + bottomStrip());
    // The order matters: drawPage() takes its number of rows from cells_ and its start from top_,
    // and arrange() sets the one and clamps the other.
    arrange();
    if (paged() && font_) {
        drawPage();
        showTopCode();
    }
    update();
}

int GlyphTableView::cellWidth() const { return font_ ? font_->info().xsize : 0; }

int GlyphTableView::cellHeight() const { return font_ ? font_->info().ysize : 0; }

QRect GlyphTableView::area() const { return cells_; }

// Counts whole rows only, unlike rowsToDraw(). The least is 1, so that a view lower than one row
// still has a page step and a last top row.
int GlyphTableView::wholeRowsShown() const {
    return cellHeight() > 0 ? std::max(1, area().height() / cellHeight()) : 1;
}

void GlyphTableView::arrange() {
    const bool shown = font_ != nullptr;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int field = code_ ? code_->fontMetrics().horizontalAdvance(QStringLiteral("FFFF")) + 16 : 0;
    const int fieldHeight = code_ ? code_->sizeHint().height() : 0;
    const int tableWidth = cellWidth() * (paged() ? lcd::kKanjiTable.colCount : lcd::kAnkTable.colCount);
    const int tableHeight = paged() ? 0 : table_.height;
    // The Kanji table's code field goes where it covers no glyph: at the top
    // right, beside the rows' ends, while the rows fit beside it; otherwise
    // in the strip along the bottom, left of the bar that scrolls across.
    bool needRows = shown && paged();
    // Room for the vertical bar is always taken off, since a Kanji table with a font always has
    // it. With a table 256 wide, a bar of 16 and a field of 48, the field stays on top from a
    // width of 320; at 319 it goes below.
    const bool fieldOnTop = !paged() || tableWidth <= width() - bar - field;
    bool needColumns = false;
    // Each bar takes room that can make the other necessary, so the second pass sees the first
    // one's result. An ANK table of 128 by 256 in a view of 128 by 200 with 16-pixel bars first
    // needs only the vertical bar; that leaves 112 across, so the second pass adds the horizontal
    // one. For Kanji needRows is fixed and both passes agree.
    for (int pass = 0; pass < 2; ++pass) {
        needColumns = shown && tableWidth > width() - (needRows ? bar : 0) - (fieldOnTop && paged() ? field : 0);
        if (!paged()) needRows = shown && tableHeight > height() - (needColumns ? bar : 0);
    }
    const bool fieldBelow = shown && paged() && !fieldOnTop;
    // With the field below, the strip is there even if the table needs no bar across, and is as
    // high as the taller of the two.
    const int bottom = fieldBelow ? bottomStrip() : needColumns ? bar : 0;
    const int rightEdge = width() - (needRows ? bar : 0);
    rows_->setGeometry(rightEdge, 0, bar, height() - bottom);
    const int columnsLeft = fieldBelow ? field : 0;
    columns_->setGeometry(columnsLeft, height() - bottom, rightEdge - columnsLeft, bottom);
    rows_->setVisible(needRows);
    columns_->setVisible(needColumns);
    if (code_) {
        if (fieldBelow)
            code_->setGeometry(0, height() - bottom, field, bottom);
        else
            code_->setGeometry(rightEdge - field, 0, field, fieldHeight);
        code_->setVisible(shown);
    }
    // Must be set before the ranges below: area() and wholeRowsShown() read it.
    cells_ = QRect(0, 0, fieldOnTop && shown && paged() ? rightEdge - field : rightEdge, height() - bottom);

    const QRect cells = area();
    arranging_ = true;
    columns_->setRange(0, std::max(0, tableWidth - cells.width()));
    columns_->setPageStep(std::max(1, cells.width()));
    columns_->setSingleStep(std::max(1, cellWidth()));
    if (paged()) {
        const int whole = wholeRowsShown();
        rows_->setRange(0, shown ? pages_.lastTop(whole) : 0);
        rows_->setPageStep(whole);
        rows_->setSingleStep(1);
        // A view grown taller may have its top row past the new last one, so top_ is clamped
        // before the bar takes it. Callers compare top_ before and after to learn of the move.
        top_ = shown ? pages_.clampTop(top_, whole) : 0;
        rows_->setValue(top_);
    } else {
        rows_->setRange(0, std::max(0, tableHeight - cells.height()));
        rows_->setPageStep(std::max(1, cells.height()));
        rows_->setSingleStep(std::max(1, cellHeight()));
    }
    arranging_ = false;
}

void GlyphTableView::drawPage() {
    if (!font_) return;
    // pageRows_ holds the first code of each drawn row, top row first. topCode() and codeAt() read
    // it, so it must always be replaced together with table_.
    pageRows_ = pages_.pageRows(top_, rowsToDraw());
    table_ = lcd::drawGlyphTable(*font_, lcd::kKanjiTable.colCount, pageRows_);
}

// Rounds up where wholeRowsShown() rounds down: an area 100 high with 16-dot cells holds 6 whole
// rows, and 7 are drawn.
int GlyphTableView::rowsToDraw() const {
    // As many rows as show, the last one in part; never fewer than the four
    // rows of the table as it always was.
    const int shown = cellHeight() > 0 ? (area().height() + cellHeight() - 1) / cellHeight() : 0;
    return std::max(lcd::kKanjiTable.rowCount, shown);
}

std::int64_t GlyphTableView::topCode() const { return pageRows_.empty() ? 0 : pageRows_.front(); }

void GlyphTableView::showTopCode() {
    if (!code_) return;
    // The row before the code space starts below 0; its first code is 0.
    code_->setText(QStringLiteral("%1").arg(std::max<std::int64_t>(topCode(), 0), 4, 16, QLatin1Char('0')).toUpper());
}

void GlyphTableView::showCode(std::uint16_t code) {
    if (!paged() || !font_) return;
    top_ = pages_.clampTop(pages_.rowOf(code), wholeRowsShown());
    {
        // The scroll handler would draw the page as well; blocked, it is drawn once, below.
        const QSignalBlocker blocker(rows_);
        rows_->setValue(top_);
    }
    drawPage();
    showTopCode();
    // The code's own cell comes into view, when the row is wider than the view.
    const std::int64_t col = code - topCode();
    if (col >= 0 && col < lcd::kKanjiTable.colCount) {
        // The bar moves no further than needed. With cells 16 wide, column 10 spans 160 to 176; in
        // a view 100 wide at position 0 the bar goes to 76, which puts the cell against the right
        // edge.
        const int left = static_cast<int>(col) * cellWidth();
        const int shown = area().width();
        if (left < columns_->value())
            columns_->setValue(left);
        else if (left + cellWidth() > columns_->value() + shown)
            columns_->setValue(left + cellWidth() - shown);
    }
    update();
}

void GlyphTableView::codeTyped() {
    // editingFinished comes on Return and also when the field loses focus, so text nobody changed
    // passes through here too.
    const std::optional<std::uint16_t> code = lcd::parseTypedCode(code_->text().toStdString());
    if (code)
        showCode(*code);
    else
        showTopCode();  // what cannot be a code gives way to the code shown
}

std::optional<std::uint16_t> GlyphTableView::codeAt(QPoint at) const {
    // Points under the bars or the code field are outside area() and have no code. A table that is
    // not empty also means a font is set, so the cell sizes below are not 0.
    if (table_.empty() || !area().contains(at)) return std::nullopt;
    const int x = at.x() + columns_->value();
    // The Kanji image begins at the top row shown, so y needs no offset; the ANK image is the
    // whole table and does.
    const int y = at.y() + (paged() ? 0 : rows_->value());
    const int col = x / cellWidth();
    const int row = y / cellHeight();
    if (paged()) {
        if (col >= lcd::kKanjiTable.colCount || row >= static_cast<int>(pageRows_.size())) return std::nullopt;
        const std::int64_t code = pageRows_[static_cast<std::size_t>(row)] + col;
        // A row at either end of the code space can reach below 0 or past FFFF; its cells there
        // stand for no code.
        if (code < 0 || code > 0xFFFF) return std::nullopt;
        return static_cast<std::uint16_t>(code);
    }
    if (col >= lcd::kAnkTable.colCount || row >= lcd::kAnkTable.rowCount) return std::nullopt;
    return static_cast<std::uint16_t>(row * lcd::kAnkTable.colCount + col);
}

QString GlyphTableView::toolTipAt(QPoint at) const {
    const std::optional<std::uint16_t> code = codeAt(at);
    if (!code) return {};
    const QString hex = QStringLiteral("%1").arg(*code, paged() ? 4 : 2, 16, QLatin1Char('0')).toUpper();
    const char32_t c = app::characterOfCode(kind_, *code);
    if (c == 0) return hex + QStringLiteral("  (文字なし)");
    // toUpper() applies to the U+ part alone, so a small letter stays small: code 61, where it is
    // "a", gives "61  a (U+0061)".
    return hex + QStringLiteral("  ") + characterText(c) +
           QStringLiteral(" (U+%1)").arg(static_cast<std::uint32_t>(c), 4, 16, QLatin1Char('0')).toUpper();
}

bool GlyphTableView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return PointerView::event(event);
}

QImage GlyphTableView::shownImage() const {
    QImage image(size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background is filled by hand; on screen the
    // widget's auto fill does it. The drawing below has to match paintEvent().
    image.fill(palette().color(backgroundRole()));
    if (table_.empty()) return image;
    QPainter painter(&image);
    painter.setClipRect(area());
    painter.drawImage(QPoint(-columns_->value(), paged() ? 0 : -rows_->value()), imageOf(table_));
    return image;
}

void GlyphTableView::paintEvent(QPaintEvent*) {
    if (table_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(area());
    painter.drawImage(QPoint(-columns_->value(), paged() ? 0 : -rows_->value()), imageOf(table_));
}

void GlyphTableView::resizeEvent(QResizeEvent* event) {
    PointerView::resizeEvent(event);
    const int topBefore = top_;
    arrange();
    // The ANK table is already drawn whole, so a new size needs only the new arrangement.
    if (!paged() || !font_) return;
    // Moved by the clamp, or showing another number of rows: the page is drawn again.
    if (top_ != topBefore || static_cast<int>(pageRows_.size()) != rowsToDraw()) {
        drawPage();
        showTopCode();
    }
}

void GlyphTableView::keyPressEvent(QKeyEvent* event) {
    // isVisibleTo() asks whether arrange() shows the bar, even while the view itself is hidden.
    // The actions below change the bar's value, and its handler does the redraw; without a bar the
    // keys go on to the base class.
    if (!rows_->isVisibleTo(this)) {
        PointerView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageUp:
        rows_->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        rows_->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        rows_->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        rows_->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    case Qt::Key_Up:
        rows_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        rows_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        PointerView::keyPressEvent(event);
    }
}

void GlyphTableView::wheelEvent(QWheelEvent* event) {
    if (rows_->isVisibleTo(this))
        QCoreApplication::sendEvent(rows_, event);
    else
        PointerView::wheelEvent(event);
}

}  // namespace dotscope::ui
