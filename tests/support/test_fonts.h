#pragma once
// Small FONTX2 fonts built in code, and the real fonts of the shared folder.

#include "fontx/fontx_file.h"
#include "fontx/fontx_writer.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace dotscope::test {

using Bytes = std::vector<std::uint8_t>;

// Every dot of a glyph set.
void fillGlyph(std::span<std::uint8_t> glyph);

// A glyph whose dots spell its code, so that a test can tell which glyph it
// got: the code's bytes repeated over the glyph (a code of 0 is given one dot
// so that no glyph is blank by accident).
void codeGlyph(std::uint16_t code, std::span<std::uint8_t> glyph);

// ANK font whose glyph of code c holds codeGlyph(c).
Bytes ankFont(std::uint8_t xsize, std::uint8_t ysize);
// Kanji font with the given blocks, glyphs as codeGlyph.
Bytes kanjiFont(std::uint8_t xsize, std::uint8_t ysize, std::initializer_list<fontx::CodeRange> blocks);
// A font whose every glyph is solid.
Bytes solidAnkFont(std::uint8_t xsize, std::uint8_t ysize);
Bytes solidKanjiFont(std::uint8_t xsize, std::uint8_t ysize, std::initializer_list<fontx::CodeRange> blocks);

// The bytes codeGlyph gives for code in a font of that size.
Bytes expectedGlyph(std::uint16_t code, std::uint8_t xsize, std::uint8_t ysize);

void writeFile(const std::filesystem::path& path, const Bytes& bytes);
void writeFile(const std::filesystem::path& path, const std::string& text);

// ../shared/fonts beside the source tree; empty when it is absent. Tests that
// use it call GTEST_SKIP when it is empty.
std::filesystem::path sharedFontsDir();
std::vector<std::filesystem::path> sharedFonts();  // every *.fnt there, sorted by name
// What a skipped test says: the files it needs and where it looks for them.
inline constexpr const char* kNoSharedFonts =
    "needs the real FONTX2 fonts (*.fnt, *.FNT) of ../shared/fonts beside the repository, which are not here "
    "(a fresh clone has none); skipped";

}  // namespace dotscope::test
