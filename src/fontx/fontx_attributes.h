#pragma once
// The attribute lines that describe a font: its header, and for a Kanji font
// its block count and one line per code block.

#include "fontx_file.h"

#include <span>
#include <string>
#include <vector>

namespace dotscope::fontx {

// Six header lines; for code type 1 also "tnum" and the block lines.
std::vector<std::string> attributeLines(const FontxInfo& info, std::span<const TableHeader> blocks);

// One block line: index, first and last code, data offset, number of codes.
std::string blockLine(int index, const TableHeader& block);

}  // namespace dotscope::fontx
