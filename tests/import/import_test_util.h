#pragma once
// Helpers of the import tests: fonts made by FreeType's readers from tiny BDF
// texts, and glyphs shown as rows of '#' and '.'.

#include "app/import/font_import.h"
#include "fontx/fontx_file.h"
#include "support/bdf_font.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace dotscope::test {

inline QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

inline app::ImportResult importBdf(const BdfFont& font, app::ImportKind kind, int size = 0, const QString& name = {}) {
    app::ImportOptions options;
    options.kind = kind;
    options.size = size;
    options.name = name;
    return app::importFont(bytesOf(bdfText(font)), options, QStringLiteral("fallback"));
}

inline fontx::FontxFile fontOf(const app::ImportResult& result) { return fontx::FontxFile(result.font); }

// The glyph of code, a string of '#' and '.' a row.
inline std::vector<std::string> rowsOf(const fontx::FontxFile& font, std::uint16_t code) {
    fontx::GlyphScratch scratch;
    const std::uint8_t* glyph = font.glyphBytes(code, scratch);
    const int w = font.info().xsize;
    const int stride = fontx::rowStride(font.info().xsize);
    std::vector<std::string> rows;
    for (int y = 0; y < font.info().ysize; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) row += (glyph[y * stride + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> blankRows(int width, int height) {
    return std::vector<std::string>(static_cast<std::size_t>(height),
                                    std::string(static_cast<std::size_t>(width), '.'));
}

}  // namespace dotscope::test
