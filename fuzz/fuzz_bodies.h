#pragma once
// What each fuzz target does with one input. The libFuzzer entry points and
// the regression test that replays every input a fuzzer ever found call the
// same functions, so a fixture fails in the normal test suite exactly where it
// failed under the fuzzer.

#include "lcd/bitmap.h"
#include "lcd/view_state.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dotscope::fuzz {

// Broken promises found while running an input: one line each, empty when all held.
using Findings = std::vector<std::string>;

// The font and text targets take the view state from the input's first
// kViewPrefixSize bytes, held to the ranges the settings file and the command
// line allow; missing bytes read as zero, and zero bytes give the program's
// default state, so that a font or text file alone is a good input.
inline constexpr std::size_t kViewPrefixSize = 27;

struct ViewInput {
    lcd::ViewState state;
    // Which fonts the target puts beside the input's, and similar choices of
    // each target's own.
    std::uint8_t choice = 0;
    std::span<const std::uint8_t> rest;  // the file
};

ViewInput takeViewState(std::span<const std::uint8_t> bytes);
// The prefix that gives state (its values held to their ranges) and choice.
std::vector<std::uint8_t> viewPrefix(const lcd::ViewState& state, std::uint8_t choice = 0);

// Everything a font shows the user, kept so that callers can compare fonts.
struct FontxPictures {
    std::vector<std::string> attributes;
    lcd::Bitmap ankTable;    // the 256 codes from 0
    lcd::Bitmap kanjiTable;  // 64 codes from the usual Kanji start
    lcd::Bitmap edgeTable;   // 64 codes from edgeStart, which may run past 0xFFFF
    lcd::Bitmap asKanji;     // the fixed text, the font standing in for the Kanji font
    lcd::Bitmap asAnk;       // the fixed text, the font standing in for the ANK font
};

struct FontxOptions {
    std::uint32_t edgeStart = 0xFFE0;
    // The glyph tables are drawn only for cells of at most this many dots; the
    // renderings draw glyphs of any size.
    int maxTableCellDots = 255 * 255;
};

// A font file's bytes as the program meets them: parsed, its attribute lines
// listed, every glyph of both glyph tables drawn, and the fixed two-line text
// rendered with it once as the Kanji and once as the ANK font, with the
// default view state. The truncation sweep compares these pictures from cut to cut.
FontxPictures exerciseFontx(std::span<const std::uint8_t> bytes, const FontxOptions& options, Findings& findings);

// One input of a fuzz target, as the fuzzer runs it.
using InputRun = void (*)(std::span<const std::uint8_t> bytes, Findings& findings);
struct FuzzTarget {
    const char* name;  // also the folder of its seeds and of the inputs kept from it
    InputRun run;
};
std::span<const FuzzTarget> fuzzTargets();

// A view-state prefix and a font file: parsed and listed, a glyph table of the
// codes the file holds glyphs for, one rendering of the fixed text (the font
// as the Kanji font, the ANK font or both, as the choice says) and the view
// composed from it. The work follows the input, so that the fuzzer runs fast.
void runFontxInput(std::span<const std::uint8_t> bytes, Findings& findings);

// A view-state prefix and a text file's bytes through the encoding detection,
// the line split, the conversion of each line to Shift-JIS, a rendering, the
// problem finder over the whole text and over a window of it, and a save and
// reopen.
void runTextInput(std::span<const std::uint8_t> bytes, Findings& findings);

// A settings file's bytes through the reading the program does at start-up,
// then written and read again: what was read must survive the round trip, and
// every number read lies in its range (the window renders with them; the font
// and text targets render across those ranges).
void runSettingsInput(std::span<const std::uint8_t> bytes, Findings& findings);

// An options byte and a font file FreeType may read (BDF, PCF, TrueType,
// Windows FNT), imported as an ANK or a Kanji font, or its sizes probed.
void runImportInput(std::span<const std::uint8_t> bytes, Findings& findings);

// An argument vector (arguments ending at NUL bytes, the command first)
// parsed with the command's own table of options: a refusal exits 1 with a
// message, and whatever is taken lies in its option's range.
void runCliInput(std::span<const std::uint8_t> bytes, Findings& findings);

// The text colours the renderings use; any other colour in them is a fault.
inline constexpr lcd::ColorValue kZenkakuColour = 0xFF00FF;
inline constexpr lcd::ColorValue kHankakuColour = 0x0000FF;

}  // namespace dotscope::fuzz
