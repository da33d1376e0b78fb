#pragma once
// Small inputs made in code: the fuzzers' seeds, and the fonts the truncation
// sweep cuts. Nothing here comes from a file, so a fresh clone has them all.

#include <cstdint>
#include <string>
#include <vector>

namespace dotscope::fuzz {

struct Sample {
    std::string name;  // a file name: letters, digits and dashes
    std::vector<std::uint8_t> bytes;
};

// A BDF font of a few glyphs (ASCII letters, a space, half-width katakana or
// Kanji in the font's charset), as FreeType reads it.
struct BdfGlyph {
    unsigned encoding;
    int advance;
    int left;
    int bottom;
    std::vector<std::string> rows;  // '#' a dot; the widest row is the glyph's width
};
std::string bdf(const std::string& family, const std::string& registry, const std::string& encoding, int pixels,
                int ascent, int descent, const std::vector<BdfGlyph>& glyphs);

// Intact fonts of both code types and sizes with and without row padding, and
// the layouts real files get wrong: blocks out of order, a block running
// backwards, duplicate blocks at the top of the code space, no blocks at all,
// an unknown code type. Every glyph differs from every other.
std::vector<Sample> sampleFonts();

// A Kanji font of two glyphs of 255 x 255 dots, the largest the format allows.
Sample largestGlyphFont();

// Texts in every encoding the detection tells apart, with each kind of line
// break, tabs, half-width katakana, unmappable characters and broken sequences.
std::vector<Sample> sampleTexts();

// Settings files: one written by the program with every kind of value set,
// and hand-edited ones with comments, odd spacing, letter case, quotes, a
// byte-order mark, values out of range and counts that lie.
std::vector<Sample> sampleSettings();

// The seeds of each target, as its inputs are laid out: the fonts and texts
// above after a view-state prefix (the default state, and others), the
// settings files as they are, and small BDF and Windows FNT fonts after an
// options byte for the import.
std::vector<Sample> fontxSeeds();
std::vector<Sample> textSeeds();
std::vector<Sample> importSeeds();
// Argument vectors of every command with every option, and values just inside
// and far outside their ranges; arguments end at NUL bytes.
std::vector<Sample> cliSeeds();

}  // namespace dotscope::fuzz
