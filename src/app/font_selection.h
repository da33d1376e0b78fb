#pragma once
// What selecting a font list entry shows, decided from the file as it is now:
// the kind its header gives (not the list it sits in), its attribute lines and
// the font its glyph table is drawn from.

#include "file_error.h"
#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dotscope::app {

struct FontSelection {
    // The side that takes the path. A file that is gone has no header and
    // reads as code type 0, ANK; a code type other than 0 and 1 gives none,
    // and the selection goes no further.
    std::optional<fontx::CodeType> kind;
    // Whether the path names an existing file (not a folder); the selection
    // goes on only then.
    bool exists = false;
    std::optional<FileError> error;  // the file exists but cannot be read as a font
    QStringList attributes;          // the attribute memo's lines
    // A Kanji font whose codes look like Unicode rather than Shift-JIS: the
    // text's characters will find few of its glyphs.
    bool codesLookLikeUnicode = false;
    // The font as read now: its table pages through it without reading the
    // file again.
    std::shared_ptr<const fontx::FontxFile> font;
};

FontSelection selectFont(const QString& path, fontx::FontCache& fonts);

// The attribute lines of a font as the memo shows them. The header's name is
// whatever bytes the font's maker put there, most often Shift-JIS or ASCII.
QStringList attributeLinesOf(const fontx::FontxFile& font);

}  // namespace dotscope::app
