/*
 * Writes a font description out as the text of a BDF file: the header, the properties, then one
 * block for each glyph with its metrics and its rows as hexadecimal. The fields go out in the
 * order given, and nothing is checked, so a test can also describe odd fonts.
 */
#include "bdf_font.h"

#include <algorithm>

namespace dotscope::test {

std::string bdfText(const BdfFont& font) {
    using std::to_string;
    const std::string px = to_string(font.pixelSize);
    std::string out = "STARTFONT 2.1\n";
    out += "FONT -Test-" + font.family + "-Medium-R-Normal--" + px + "-" + to_string(font.pixelSize * 10) +
           "-75-75-P-" + to_string(font.pixelSize * 10) + "-" + font.registry + "-" + font.encoding + "\n";
    out += "SIZE " + px + " 75 75\n";
    // The box starts below the baseline, hence the negated descent: ascent 6 and descent 2 give
    // height 8 from -2.
    out += "FONTBOUNDINGBOX " + px + " " + to_string(font.ascent + font.descent) + " 0 " + to_string(-font.descent) +
           "\n";
    // The number must match the property lines that follow; change both together.
    out += "STARTPROPERTIES 7\n";
    out += "FAMILY_NAME \"" + font.family + "\"\n";
    out += "PIXEL_SIZE " + px + "\n";
    out += "FONT_ASCENT " + to_string(font.ascent) + "\n";
    out += "FONT_DESCENT " + to_string(font.descent) + "\n";
    out += "SPACING \"P\"\n";
    out += "CHARSET_REGISTRY \"" + font.registry + "\"\n";
    out += "CHARSET_ENCODING \"" + font.encoding + "\"\n";
    out += "ENDPROPERTIES\n";
    out += "CHARS " + to_string(font.glyphs.size()) + "\n";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const auto& g : font.glyphs) {
        std::size_t width = 0;
        // The widest row sets the glyph's width, and shorter rows are filled with blank dots.
        for (const auto& r : g.rows) width = std::max(width, r.size());
        out += "STARTCHAR C" + to_string(g.encoding) + "\n";
        out += "ENCODING " + to_string(g.encoding) + "\n";
        // SWIDTH is in thousandths of the font size: advance 5 at 8 pixels gives 625. The max
        // avoids a division by zero.
        out += "SWIDTH " + to_string(g.advance * 1000 / std::max(font.pixelSize, 1)) + " 0\n";
        out += "DWIDTH " + to_string(g.advance) + " 0\n";
        out += "BBX " + to_string(width) + " " + to_string(g.rows.size()) + " " + to_string(g.left) + " " +
               to_string(g.bottom) + "\n";
        out += "BITMAP\n";
        const std::size_t bytes = (width + 7) / 8;
        for (const auto& r : g.rows) {
            for (std::size_t b = 0; b < bytes; ++b) {
                unsigned value = 0;
                for (std::size_t bit = 0; bit < 8; ++bit) {
                    const std::size_t x = b * 8 + bit;
                    // The leftmost dot is the highest bit, so "#.#" becomes A0.
                    if (x < r.size() && r[x] == '#') value |= 0x80u >> bit;
                }
                out += kHex[value >> 4];
                out += kHex[value & 15];
            }
            out += '\n';
        }
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return out;
}

}  // namespace dotscope::test
