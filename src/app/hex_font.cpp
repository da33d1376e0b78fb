/*
 * Parses Unifont's hex text into glyphs and builds ANK and Kanji fonts from them. parseUnifontHex
 * fills a HexFont keyed by code point, and each maker passes a callback that turns a font code
 * into a character, looks up its glyph and draws it with copyHexGlyph. A code without a character
 * or a fitting glyph leaves its cell untouched. Parsing stops at the first bad line but keeps the
 * glyphs read so far, so check badLine before using the result.
 */
#include "hex_font.h"

#include "cp932_codes.h"
#include "fontx/fontx_writer.h"

namespace dotscope::app {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// glyph.rows must hold 16 rows of width / 8 bytes, as the parser ensures, and the cell must be at
// least as wide as the glyph.
void copyHexGlyph(const HexGlyph& glyph, std::span<std::uint8_t> out, int cellBytesPerRow) {
    const int glyphBytesPerRow = glyph.width / 8;
    // An 8-dot glyph in a 2-byte cell gets (2 - 1) * 8 / 2 = 4 blank columns on each side; a glyph
    // as wide as its cell gets 0.
    const int shift = (cellBytesPerRow - glyphBytesPerRow) * 8 / 2;  // centre a narrow glyph
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < glyph.width; ++x) {
            // The leftmost dot is the high bit. For a 16-dot glyph, row 3 and x 10 read byte 3 * 2
            // + 1 = 7 with mask 0x20.
            const auto byte = glyph.rows[static_cast<std::size_t>(row * glyphBytesPerRow + x / 8)];
            if (byte & (0x80 >> (x % 8)))
                fontx::setDot(out, static_cast<std::uint8_t>(cellBytesPerRow * 8), x + shift, row);
        }
    }
}

}  // namespace

HexFont parseUnifontHex(QByteArrayView text) {
    HexFont font;
    int lineNumber = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        QByteArrayView line = text.sliced(start, end - start).trimmed();
        // Advanced before the continue below, or a blank line would be read again forever.
        start = end + 1;
        // Blank and comment lines count too, so badLine is the line's number in the text, from 1.
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#')) continue;
        const qsizetype colon = line.indexOf(':');
        const QByteArrayView digits = colon > 0 ? line.sliced(colon + 1) : QByteArrayView();
        bool codeOk = false;
        const uint code = colon > 0 ? line.first(colon).toByteArray().toUInt(&codeOk, 16) : 0;
        // 32 digits are 16 rows of one byte, 64 are 16 rows of two. Either count is even, so
        // digits[i + 1] below stays in range.
        if (!codeOk || code > 0x10FFFF || (digits.size() != 32 && digits.size() != 64)) {
            font.badLine = lineNumber;
            return font;
        }
        HexGlyph glyph;
        glyph.width = digits.size() == 32 ? 8 : 16;
        for (qsizetype i = 0; i < digits.size(); i += 2) {
            const int hi = hexValue(digits[i]);
            const int lo = hexValue(digits[i + 1]);
            if (hi < 0 || lo < 0) {
                font.badLine = lineNumber;
                return font;
            }
            glyph.rows.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        font.glyphs.insert(static_cast<char32_t>(code), std::move(glyph));
    }
    return font;
}

std::vector<std::uint8_t> makeAnkFontFromHex(const HexFont& font) {
    return fontx::makeAnkFont("UNIFONT", 8, 16, [&](std::uint16_t code, std::span<std::uint8_t> out) {
        char32_t cp = 0;
        // Mapped directly and not through unicodeOfJisX0201, so 0x5C draws a backslash and 0x7E a
        // tilde, where that function gives the yen sign and the overline.
        if (code >= 0x20 && code <= 0x7E)
            cp = code;
        else if (code >= 0xA1 && code <= 0xDF)
            cp = 0xFF61 + (code - 0xA1);
        else
            return;
        const auto it = font.glyphs.constFind(cp);
        // A 16-dot glyph is passed over because it cannot fit: its shift would be (1 - 2) * 8 / 2
        // = -4.
        if (it != font.glyphs.cend() && it->width == 8) copyHexGlyph(*it, out, 1);
    });
}

std::vector<std::uint8_t> makeKanjiFontFromHex(const HexFont& font) {
    return fontx::makeKanjiFont("UNIFONT", 16, 16, cp932KanjiBlocks(),
                                [&](std::uint16_t code, std::span<std::uint8_t> out) {
                                    const char32_t cp = unicodeOfCp932(code);
                                    if (cp == 0) return;
                                    const auto it = font.glyphs.constFind(cp);
                                    // Both widths fit this 16-dot cell; an 8-dot glyph is centred
                                    // in it.
                                    if (it != font.glyphs.cend()) copyHexGlyph(*it, out, 2);
                                });
}

}  // namespace dotscope::app
