/*
 * Builds small FONTX2 fonts in memory, writes test files and lists the real fonts of the shared
 * folder. The ANK and Kanji builders pass codeGlyph or fillGlyph to the font writer to draw the
 * glyphs, and expectedGlyph runs the same codeGlyph on a buffer of its own, so a glyph read back
 * can be compared byte for byte.
 */
#include "test_fonts.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace dotscope::test {

void fillGlyph(std::span<std::uint8_t> glyph) { std::fill(glyph.begin(), glyph.end(), std::uint8_t{0xFF}); }

void codeGlyph(std::uint16_t code, std::span<std::uint8_t> glyph) {
    // High byte at even positions, low byte at odd ones: 0x8140 gives 81 40 81 40, and 0x0041
    // gives 00 41 00 41, whose first byte the mark below turns into 80.
    for (std::size_t i = 0; i < glyph.size(); ++i)
        glyph[i] = static_cast<std::uint8_t>(i % 2 == 0 ? code >> 8 : code & 0xFF);
    // Mark the first byte so that two codes with equal bytes still differ.
    if (!glyph.empty()) glyph[0] = static_cast<std::uint8_t>(glyph[0] | 0x80);
}

Bytes ankFont(std::uint8_t xsize, std::uint8_t ysize) { return fontx::makeAnkFont("TESTANK", xsize, ysize, codeGlyph); }

Bytes kanjiFont(std::uint8_t xsize, std::uint8_t ysize, std::initializer_list<fontx::CodeRange> blocks) {
    return fontx::makeKanjiFont("TESTKAN", xsize, ysize, std::vector<fontx::CodeRange>(blocks), codeGlyph);
}

Bytes solidAnkFont(std::uint8_t xsize, std::uint8_t ysize) {
    return fontx::makeAnkFont("SOLID", xsize, ysize, [](std::uint16_t, std::span<std::uint8_t> g) { fillGlyph(g); });
}

Bytes solidKanjiFont(std::uint8_t xsize, std::uint8_t ysize, std::initializer_list<fontx::CodeRange> blocks) {
    return fontx::makeKanjiFont("SOLID", xsize, ysize, std::vector<fontx::CodeRange>(blocks),
                                [](std::uint16_t, std::span<std::uint8_t> g) { fillGlyph(g); });
}

Bytes expectedGlyph(std::uint16_t code, std::uint8_t xsize, std::uint8_t ysize) {
    Bytes glyph(static_cast<std::size_t>(fontx::fontBytes(xsize, ysize)), 0);
    codeGlyph(code, glyph);
    return glyph;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this one check also covers a path that cannot
    // be opened.
    if (!out) throw std::runtime_error("cannot write test file " + path.string());
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    writeFile(path, Bytes(text.begin(), text.end()));
}

std::filesystem::path sharedFontsDir() {
    std::error_code ec;
    const std::filesystem::path dir(DOTSCOPE_SHARED_FONTS_DIR);
    if (!std::filesystem::is_directory(dir, ec)) return {};
    return dir;
}

std::vector<std::filesystem::path> sharedFonts() {
    std::vector<std::filesystem::path> fonts;
    const auto dir = sharedFontsDir();
    // Iterating an empty path would throw, so an absent folder ends here with no fonts.
    if (dir.empty()) return fonts;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        auto ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && ext == ".fnt") fonts.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes runs repeatable.
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

}  // namespace dotscope::test
