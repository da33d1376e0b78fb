#pragma once
// Files arriving at the window: dropped on it, named on the command line or
// chosen in the open dialog. Which of them are fonts and which a text, and
// how a batch of fonts goes into the two lists.

#include "file_error.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dotscope::app {

// By extension, A to Z in any case: ".fnt" and ".tlf" are fonts, ".txt" a
// text; other files are passed over.
struct DroppedFiles {
    QStringList fonts;
    QString text;  // the text to open, empty for none
};
// A text is opened only when it was dropped alone.
DroppedFiles classifyDropped(const QStringList& names);
// Named on the command line ("dotscope FONT… TEXT"): every font, and the last
// name when it is a text.
DroppedFiles classifyArguments(const QStringList& names);

// A batch of fonts split by the code type their headers give, each kind in the
// batch's order. A file of another code type, or one that cannot be read,
// refuses the whole batch: both lists stay empty, and refusal names the file
// and says why.
struct FontBatch {
    QStringList kanji;
    QStringList ank;
    std::optional<FileError> refusal;
};
FontBatch splitFontBatch(const QStringList& paths);

}  // namespace dotscope::app
