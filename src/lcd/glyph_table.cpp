#include "glyph_table.h"

#include "fontx/fontx_file.h"
#include "lcd_render.h"

namespace dotscope::lcd {

Bitmap drawGlyphTable(const fontx::FontxFile& font, GlyphTableLayout layout, std::uint32_t startCode) {
    const int xsize = font.info().xsize;
    const int ysize = font.info().ysize;
    Bitmap table(xsize * layout.colCount, ysize * layout.rowCount);
    if (table.empty()) return Bitmap{};
    const GlyphPainter black(kBlack);
    std::uint32_t code = startCode;
    for (int r = 0; r < layout.rowCount; ++r) {
        for (int c = 0; c < layout.colCount; ++c, ++code) {
            if (code > 0xFFFF) continue;
            black.draw(table, font, static_cast<std::uint16_t>(code), std::int64_t{xsize} * c, std::int64_t{ysize} * r);
        }
    }
    return table;
}

}  // namespace dotscope::lcd
