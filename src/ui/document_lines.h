#pragma once
// The text box's document as the renderer and the files see it.

#include "lcd/lcd_render.h"

#include <QString>

class QTextDocument;

namespace dotscope::ui {

// The document's lines handed to the renderer in Shift-JIS. The blocks are
// walked lazily and each line is converted only when the renderer asks for it,
// so a refresh costs what the panel shows however long the text is. A line
// separator inside a block (Shift+Return, pasted text) ends a line too.
// The document must outlive the returned function.
lcd::LineFetch documentLines(const QTextDocument& document);

// The whole text, lines joined by '\n', every character as typed: unlike
// toPlainText, non-breaking spaces stay what they are.
QString documentText(const QTextDocument& document);

}  // namespace dotscope::ui
