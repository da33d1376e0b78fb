#pragma once
// The firmware decoder (firmware/dotscope_fontx.c) beside the kernel: the same
// fonts, Shift-JIS text and layout given to both, each packed as a panel's
// framebuffer, so that the tests and the fuzzer can tell where they differ.

#include "fuzz/fuzz_bodies.h"
#include "fuzz/fuzz_samples.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dotscope::fuzz {

enum class PanelLayout { pages, rows, runs };  // runs: the callback, gathered into pages

struct FirmwareCase {
    std::optional<std::span<const std::uint8_t>> kanji;  // none: no Kanji font
    std::optional<std::span<const std::uint8_t>> ank;
    std::span<const std::uint8_t> text;  // Shift-JIS bytes; CR, LF and CR LF end a line
    int gapX = 0;
    int gapY = 0;
    int limitX = 360;
    int limitY = 300;
    int tabCount = 4;
    int width = 128;
    int height = 64;
    PanelLayout layout = PanelLayout::pages;
};

struct PanelBytes {
    // Why the fonts were refused (empty when they were not): as dotscope-render
    // words it for the kernel, the decoder's status for the decoder.
    std::string refusal;
    bool cutShort = false;  // the decoder's refusal was of a header cut short
    std::vector<std::uint8_t> bytes;
};

// What dotscope-render framebuffer gives: fonts refused as it refuses them,
// the text split into lines at CR, LF and CR LF.
PanelBytes kernelPanel(const FirmwareCase& c);
// What the decoder draws.
PanelBytes decoderPanel(const FirmwareCase& c);

// Empty when both agree: the same refusal, or the same bytes. A Kanji font
// without its block count is refused by the decoder and drawn blank by the
// kernel: that is not a difference, whatever the other font.
std::string comparePanels(const FirmwareCase& c);

// The fuzz target: a layout prefix, two fonts and a text from the input.
void runFirmwareInput(std::span<const std::uint8_t> bytes, Findings& findings);
std::vector<std::uint8_t> firmwareInput(const FirmwareCase& c);
// Its seeds: fonts of several sizes in both layouts and the callback's.
std::vector<Sample> firmwareSeeds();

}  // namespace dotscope::fuzz
