#pragma once
// The Japanese bitmap fonts installed on this computer, as sources for a
// FONTX2 font: found through fontconfig (the library the desktop finds its
// fonts with), with the bitmap fonts it is set to hide from the desktop, and
// the X11 bitmap fonts of its folders that it cannot index (JIS X 0208 and
// JIS X 0201 PCF and BDF fonts have no Unicode map), each read by FreeType
// for its strikes and what it covers.

#include <QString>

#include <vector>

namespace dotscope::app {

struct SystemFont {
    QString file;
    int face = 0;  // in a collection
    QString family;
    QString style;
    std::vector<int> pixelSizes;  // its bitmap strikes, ascending
    bool kanji = false;           // Japanese Kanji: JIS X 0208, or the Unicode characters of it
    bool ank = false;             // half-width katakana beside ASCII: JIS X 0201, or their Unicode characters
};

// What a font's FreeType face says of it (file and face filled in); a font
// without a bitmap strike, or covering neither kind, is no source here.
bool describeSourceFont(SystemFont& font);

// Every such font fontconfig knows of, and those of its folders it does not
// index; sorted by family, style and file. Slow on a cold disk (each file is
// opened): call it off the GUI thread.
std::vector<SystemFont> japaneseBitmapFonts();

}  // namespace dotscope::app
