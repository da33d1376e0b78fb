#pragma once
// Fonts cut down to the characters one text uses, for small flash memories.

#include "fontx/fontx_file.h"
#include "fontx/fontx_writer.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dotscope::app {

// The codes a text sends to each font, as the view draws it: each line in
// Shift-JIS as the renderer gets it, a lead byte and its follower to the Kanji
// font, every other byte to the ANK font, a tab as spaces; the whole text,
// not only what fits the panel.
struct TextCodes {
    std::vector<std::uint16_t> kanji;  // ascending, each once
    std::array<bool, 256> ank{};
};
TextCodes codesOfText(const QStringList& lines);

struct Subset {
    std::vector<std::uint8_t> font;      // the FONTX2 file
    std::size_t kept = 0;                // codes of the text whose glyphs it holds
    std::size_t sourceBytes = 0;         // the whole font's size
    std::vector<std::uint16_t> missing;  // codes of the text the source has no glyph for
};

// A Kanji font with only the codes given (ascending) that the source has,
// each glyph byte for byte as there, in the fewest blocks. Header name and
// cell are the source's.
Subset kanjiSubset(const fontx::FontxFile& source, std::span<const std::uint16_t> codes);

// The 256 codes of an ANK font (every ANK font has 256); the glyphs of the
// codes not used are blank.
Subset ankSubset(const fontx::FontxFile& source, const std::array<bool, 256>& used);

// Runs of consecutive codes, one block each; with more runs than a FONTX2
// header can count (255), the runs with the smallest gaps between them are
// joined, so that the fewest codes not asked for come in.
std::vector<fontx::CodeRange> fewestBlocks(std::span<const std::uint16_t> codes, std::size_t maxBlocks = 255);

// "37 codes, 1,202 bytes (was 361,458)"
QString subsetFigures(const Subset& subset);

// 361458 as "361,458".
QString withThousands(std::uint64_t value);

}  // namespace dotscope::app
