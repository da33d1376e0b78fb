#pragma once
// Tiny BDF fonts written in code, which FreeType reads like any X11 font.

#include <cstdint>
#include <string>
#include <vector>

namespace dotscope::test {

struct BdfGlyph {
    std::uint32_t encoding = 0;     // in the font's charset
    int advance = 0;                // DWIDTH
    int left = 0;                   // BBX x offset: the left bearing
    int bottom = 0;                 // BBX y offset: the lowest row, from the baseline (up is positive)
    std::vector<std::string> rows;  // top row first, '#' a dot, anything else none
};

struct BdfFont {
    std::string family = "Tiny";
    std::string registry = "ISO10646";  // "JISX0208.1983", "JISX0201.1976", ...
    std::string encoding = "1";
    int pixelSize = 8;
    int ascent = 6;
    int descent = 2;
    std::vector<BdfGlyph> glyphs;
};

std::string bdfText(const BdfFont& font);

}  // namespace dotscope::test
