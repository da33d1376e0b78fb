#pragma once
// A font's glyphs side by side: the ANK table shows all 256 codes, the Kanji
// table a window of consecutive codes.

#include "bitmap.h"

#include <cstdint>

namespace dotscope::fontx {
class FontxFile;
}

namespace dotscope::lcd {

struct GlyphTableLayout {
    int colCount;
    int rowCount;
};

inline constexpr GlyphTableLayout kAnkTable{32, 8};
inline constexpr GlyphTableLayout kKanjiTable{16, 4};
inline constexpr std::uint16_t kDefaultKanjiStart = 0x8B40;

// Cells of xsize x ysize touching each other, black dots on white, code
// startCode top left and one more per cell, row by row. Codes past 0xFFFF
// (a start near the top of the code space) show blank cells. A glyph size of 0
// gives an empty bitmap.
Bitmap drawGlyphTable(const fontx::FontxFile& font, GlyphTableLayout layout, std::uint32_t startCode);

}  // namespace dotscope::lcd
