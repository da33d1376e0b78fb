#include "text_box.h"

#include "app/value_ranges.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <cstdint>

namespace dotscope::ui {

QSize TextBox::minimumSizeHint() const {
    const int lines = 3 * fontMetrics().lineSpacing() + 2 * qCeil(document()->documentMargin()) + 2 * frameWidth();
    return {QPlainTextEdit::minimumSizeHint().width(), lines};
}

void TextBox::resizeEvent(QResizeEvent* event) {
    // Without wrapping a new width breaks no line anew, yet Qt lays out every
    // line again at each change of width and keeps a layout for each: for a
    // text of millions of lines, seconds and a gigabyte whenever the vertical
    // scroll bar comes or goes, the window is resized or a splitter moved. A
    // long text is spared that; the price is a horizontal scroll range that
    // may keep the width of a wider box.
    if (lineWrapMode() == NoWrap && document()->blockCount() > kLongTextLines &&
        event->oldSize().width() != event->size().width()) {
        QResizeEvent sameWidth(event->size(), QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QPlainTextEdit::resizeEvent(event);
}

int tabStopDialogUnits(int baseUnit, int chars) {
    // A tab count from the settings file is held to its range there; held here
    // too, a count of millions cannot overflow the product.
    return static_cast<int>(std::int64_t{baseUnit} * app::ranges::kTabCount.nearest(chars) / 2);
}

double tabStopPixels(int baseUnit, int chars) { return tabStopDialogUnits(baseUnit, chars) * baseUnit / 4.0; }

void setMemoTabStops(QPlainTextEdit& box, int chars) {
    const int baseUnit = QFontMetrics(box.font()).averageCharWidth();
    box.setTabStopDistance(std::max(0.0, tabStopPixels(baseUnit, chars)));
    box.viewport()->update();
}

}  // namespace dotscope::ui
