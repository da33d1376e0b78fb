#include "text_box.h"

#include <QResizeEvent>
#include <QTextDocument>
#include <QtMath>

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

}  // namespace dotscope::ui
