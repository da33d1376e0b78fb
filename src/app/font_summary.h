#pragma once
// What a font list entry says about its file, read from the file's header
// alone: the cell size shown after the name, the code type and block count of
// its tooltip, and whether the file is there at all.

#include "fontx/fontx_file.h"

#include <QString>

namespace dotscope::app {

struct FontSummary {
    enum class State {
        font,      // a FONTX2 header: info holds it
        notAFont,  // a file, but no FONTX2 header (or one that could not be read)
        gone,      // no such file, or a folder in its place
    };
    State state = State::gone;
    fontx::FontxInfo info;
};

// One query of the file system and a read of the header's 18 bytes.
FontSummary summariseFont(const QString& path);

// "16×16": the cell size after an entry's name. Empty unless a FONTX2 header was read.
QString cellSizeText(const FontSummary& summary);

}  // namespace dotscope::app
