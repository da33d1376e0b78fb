#pragma once
// Files arriving at the window: dropped on it, named on the command line or
// chosen in the open dialog. Which of them are fonts and which a text, and
// how a batch of fonts goes into the two lists.

#include <QString>
#include <QStringList>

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

// Why a file of a batch is no font the lists take.
enum class FontRefusal {
    notFound,
    notAFile,    // a folder, a pipe, a device
    unreadable,  // it could not be opened for reading
    notFontx,    // it does not start as a FONTX2 file does
    codeType,    // a FONTX2 file of a code type other than 0 and 1
};

// A batch of fonts split by the code type their headers give, each kind in the
// batch's order. A file of another code type, or one that cannot be read,
// refuses the whole batch: both lists stay empty, refused names it and
// refusal says why.
struct FontBatch {
    QStringList kanji;
    QStringList ank;
    QString refused;
    FontRefusal refusal = FontRefusal::notFontx;
    int refusedCodeType = 0;  // codeType: the header's code type
};
FontBatch splitFontBatch(const QStringList& paths);

}  // namespace dotscope::app
