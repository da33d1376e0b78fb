/*
 * Draws one case of fonts, text and layout twice, with the desktop renderer and with the C
 * decoder, and reports the first point where the results part. The comparison runs both drawings
 * and weighs their refusals before their bytes, so the two paths must check the fonts in the same
 * order and word a refusal alike. The fuzz entry unpacks raw input into a case and compares it,
 * while the packing function writes the same format from a case and the seeds are built with it. A
 * case only borrows its font and text bytes, so their owner must outlive it.
 */
#include "fuzz/firmware_compare.h"

#include "fontx/fontx_file.h"
#include "fontx/fontx_writer.h"
#include "lcd/framebuffer.h"

extern "C" {
#include "dotscope_fontx.h"
}

#include <algorithm>
#include <cstdio>

namespace dotscope::fuzz {
namespace {

// A line break closes the line before it and opens none by itself: "a\r\n\r\nb" gives "a", "" and
// "b", while "a\n" gives just "a" and an empty text gives no lines.
std::vector<std::string> splitLines(std::span<const std::uint8_t> text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        lines.emplace_back(reinterpret_cast<const char*>(text.data()) + at, end - at);
        at = end;
        // CR LF has to be skipped as one break, or every such pair would add an empty line and
        // move the text below it down.
        if (at < text.size()) at += (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2u : 1u;
    }
    return lines;
}

// dotscope-render's own test of a font it is given.
std::string kernelRefusal(std::span<const std::uint8_t> bytes, fontx::CodeType wanted) {
    // The size test also guards the read of byte 16 below. The wording matters: comparePanels
    // compares these strings with those of statusName.
    if (!fontx::hasSignature(bytes) || bytes.size() < 17) return "not a FONTX2 font";
    if (fontx::knownCodeType(bytes[16]) != wanted) return "not of its kind";
    return {};
}

}  // namespace

PanelBytes kernelPanel(const FirmwareCase& c) {
    PanelBytes out;
    std::optional<fontx::FontxFile> kanji, ank;
    if (c.kanji) {
        // The Kanji font is checked first, as in decoderPanel, so that a case with two bad fonts
        // yields the same refusal on both sides.
        out.refusal = kernelRefusal(*c.kanji, fontx::CodeType::kanji);
        if (!out.refusal.empty()) return out;
        kanji.emplace(std::vector<std::uint8_t>(c.kanji->begin(), c.kanji->end()));
    }
    if (c.ank) {
        out.refusal = kernelRefusal(*c.ank, fontx::CodeType::ank);
        if (!out.refusal.empty()) return out;
        ank.emplace(std::vector<std::uint8_t>(c.ank->begin(), c.ank->end()));
    }
    lcd::ViewState state;
    state.font_gapx = c.gapX;
    state.font_gapy = c.gapY;
    state.limit_xp = c.limitX;
    state.limit_yp = c.limitY;
    state.tab_count = c.tabCount;
    const auto lines = splitLines(c.text);
    const auto fetch = [&lines](std::size_t index, std::string& line) {
        if (index >= lines.size()) return false;
        line = lines[index];
        return true;
    };
    // The runs layout is rendered as pages here, because gatherRun packs the callback's runs into
    // pages.
    out.bytes = lcd::renderFramebuffer(
        fetch, {kanji ? &*kanji : nullptr, ank ? &*ank : nullptr}, state, {c.width, c.height},
        c.layout == PanelLayout::rows ? lcd::FramebufferLayout::rows : lcd::FramebufferLayout::pages);
    return out;
}

namespace {

struct RunSink {
    std::vector<std::uint8_t>* pages;
    int width;
    int height;
    bool outside = false;  // a run that leaves the panel
};

void gatherRun(void* context, std::uint16_t x, std::uint16_t y, std::uint16_t length, bool on) {
    auto& sink = *static_cast<RunSink*>(context);
    // The sum is computed as int, so a run near the top of the 16-bit range cannot wrap round and
    // seem to fit. An empty run counts as outside too.
    if (length == 0 || x + length > sink.width || y >= sink.height) {
        sink.outside = true;
        return;
    }
    for (int i = x; i < x + length; ++i) {
        // A byte holds eight rows of one column: on a panel 128 wide, the dot (5, 10) is bit 2 of
        // byte 1 * 128 + 5 = 133.
        auto& byte = (*sink.pages)[static_cast<std::size_t>(y / 8 * sink.width + i)];
        const auto bit = static_cast<std::uint8_t>(1u << (y % 8));
        // Clear runs must erase bits, not be skipped, since a cell drawn over another replaces its
        // dots.
        byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit);
    }
}

// DSFX_OK gives an empty string, which PanelBytes takes as no refusal.
std::string statusName(dsfx_status status) {
    switch (status) {
    case DSFX_OK:
        return {};
    case DSFX_NOT_FONTX:
        return "not a FONTX2 font";
    case DSFX_CUT_SHORT:
        return "cut short";
    case DSFX_WRONG_KIND:
        return "not of its kind";
    case DSFX_BAD_ARGUMENT:
        return "bad argument";
    }
    return "unknown status";
}

}  // namespace

PanelBytes decoderPanel(const FirmwareCase& c) {
    PanelBytes out;
    dsfx_font kanji{}, ank{};
    if (c.kanji) {
        const auto status = dsfx_open_font(&kanji, c.kanji->data(), static_cast<std::uint32_t>(c.kanji->size()),
                                           DSFX_KANJI);
        out.refusal = statusName(status);
        out.cutShort = status == DSFX_CUT_SHORT;
        if (status != DSFX_OK) return out;
    }
    if (c.ank) {
        const auto status = dsfx_open_font(&ank, c.ank->data(), static_cast<std::uint32_t>(c.ank->size()), DSFX_ANK);
        out.refusal = statusName(status);
        if (status != DSFX_OK) return out;
    }
    dsfx_style style{};
    // The narrowing casts below rely on the case lying within the ranges of the decoder's types.
    // runFirmwareInput holds its cases to them; a case built by hand must do so itself.
    style.gap_x = static_cast<std::int16_t>(c.gapX);
    style.gap_y = static_cast<std::int16_t>(c.gapY);
    style.limit_x = c.limitX;
    style.limit_y = c.limitY;
    style.tab_count = static_cast<std::uint16_t>(c.tabCount);
    const auto width = static_cast<std::uint16_t>(c.width);
    const auto height = static_cast<std::uint16_t>(c.height);
    dsfx_panel panel{};
    panel.width = width;
    panel.height = height;
    RunSink sink{&out.bytes, c.width, c.height};
    if (c.layout == PanelLayout::runs) {
        // Sized as pages because dsfx_buffer_size gives 0 for DSFX_RUNS. It starts at zero since
        // the decoder has no buffer to clear in this layout.
        out.bytes.assign(dsfx_buffer_size(width, height, DSFX_PAGES), 0);
        panel.layout = DSFX_RUNS;
        panel.run = gatherRun;
        panel.context = &sink;
    } else {
        const auto layout = c.layout == PanelLayout::rows ? DSFX_ROWS : DSFX_PAGES;
        // With a fill that is not zero, a byte the decoder failed to clear shows up as a
        // difference.
        out.bytes.assign(dsfx_buffer_size(width, height, layout), 0xA5);  // the decoder clears it
        panel.layout = static_cast<std::uint8_t>(layout);
        panel.buffer = out.bytes.data();
    }
    const auto status = dsfx_draw_text(&panel, &style, c.kanji ? &kanji : nullptr, c.ank ? &ank : nullptr,
                                       c.text.data(), c.text.size());
    if (status != DSFX_OK) out.refusal = "drawing: " + statusName(status);
    // The kernel never words a refusal this way, so a stray run is always reported, even if the
    // bytes agree.
    if (sink.outside) out.refusal = "a run outside the panel";
    return out;
}

std::string comparePanels(const FirmwareCase& c) {
    const PanelBytes kernel = kernelPanel(c);
    const PanelBytes decoder = decoderPanel(c);
    // The decoder stops at that font; the kernel goes on to draw, or to refuse the other.
    if (decoder.cutShort) return {};
    if (kernel.refusal != decoder.refusal)
        return "refusals differ: kernel \"" + kernel.refusal + "\", decoder \"" + decoder.refusal + "\"";
    // Where both refused alike, both byte vectors are empty and the case passes. Equal sizes are
    // also what lets std::mismatch below walk the second range unchecked.
    if (kernel.bytes.size() != decoder.bytes.size()) return "framebuffer sizes differ";
    const auto [k, d] = std::mismatch(kernel.bytes.begin(), kernel.bytes.end(), decoder.bytes.begin());
    if (k == kernel.bytes.end()) return {};
    char text[96];
    std::snprintf(text, sizeof text, "framebuffer byte %td differs: kernel %02x, decoder %02x",
                  k - kernel.bytes.begin(), static_cast<unsigned>(*k), static_cast<unsigned>(*d));
    return text;
}

namespace {

// The input: 16 bytes of layout, then a font's length (two bytes,
// little-endian) and bytes, the other font's likewise, then the text.
constexpr std::size_t kPrefix = 16;

// The cast to 16 bits restores the sign: FD FF reads as 0xFFFD and becomes -3.
int signed16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

// The inverse of runFirmwareInput for values within its ranges. Numbers keep only their low 16
// bits, and a limit of 0 comes back as the default.
std::vector<std::uint8_t> firmwareInput(const FirmwareCase& c) {
    std::vector<std::uint8_t> out(kPrefix, 0);
    const int layout = c.layout == PanelLayout::pages ? 0 : c.layout == PanelLayout::rows ? 1 : 2;
    // Bits 0 and 1 tell which fonts are present, bits 2 and 3 the layout: both fonts with rows
    // give 3 | 1 << 2 = 7.
    out[0] = static_cast<std::uint8_t>((c.kanji ? 1 : 0) | (c.ank ? 2 : 0) | layout << 2);
    const auto put16 = [&out](std::size_t at, int v) {
        out[at] = static_cast<std::uint8_t>(v & 0xFF);
        out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    };
    put16(1, c.gapX);
    put16(3, c.gapY);
    put16(5, c.limitX);
    put16(7, c.limitY);
    put16(9, c.tabCount);
    // Sides are stored less one because the reader adds one: 128 is written as 127 and read as 1 +
    // 127 % 599 = 128.
    put16(11, c.width - 1);
    put16(13, c.height - 1);
    // An absent font still writes a length of zero, so the next field stays where the reader looks
    // for it.
    for (const auto& font : {c.kanji, c.ank}) {
        const auto bytes = font.value_or(std::span<const std::uint8_t>{});
        const std::size_t size = std::min<std::size_t>(bytes.size(), 0xFFFF);
        out.push_back(static_cast<std::uint8_t>(size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    }
    out.insert(out.end(), c.text.begin(), c.text.end());
    return out;
}

void runFirmwareInput(std::span<const std::uint8_t> bytes, Findings& findings) {
    std::vector<std::uint8_t> prefix(kPrefix, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kPrefix), prefix.begin());
    std::span<const std::uint8_t> rest = bytes.size() > kPrefix ? bytes.subspan(kPrefix)
                                                                : std::span<const std::uint8_t>{};
    // Accepts any remainder: a length field cut short counts as zero, and a length beyond the
    // input is cut to what is left.
    const auto take = [&rest]() {
        std::size_t size = rest.size() >= 2 ? static_cast<std::size_t>(rest[0] | rest[1] << 8) : 0;
        rest = rest.subspan(std::min<std::size_t>(rest.size(), 2));
        size = std::min(size, rest.size());
        const auto font = rest.first(size);
        rest = rest.subspan(size);
        return font;
    };
    const auto kanji = take();
    const auto ank = take();
    FirmwareCase c;
    // Both fonts are taken whatever the flags say, so flipping a flag does not move the text. A
    // set flag with no bytes means an empty font, which is refused, not an absent one.
    if (prefix[0] & 1) c.kanji = kanji;
    if (prefix[0] & 2) c.ank = ank;
    const int layout = (prefix[0] >> 2) & 3;
    c.layout = layout == 1 ? PanelLayout::rows : layout == 2 ? PanelLayout::runs : PanelLayout::pages;
    // Held to the ranges the settings file holds the view state to; a zero
    // limit stands for the default one.
    c.gapX = std::clamp(signed16(prefix, 1), -255, 255);
    c.gapY = std::clamp(signed16(prefix, 3), -255, 255);
    c.limitX = signed16(prefix, 5) == 0 ? 360 : signed16(prefix, 5);
    c.limitY = signed16(prefix, 7) == 0 ? 300 : signed16(prefix, 7);
    c.tabCount = (prefix[9] | prefix[10] << 8) % 1001;
    // Panels the preview's 600 x 600 image holds whole.
    c.width = 1 + (prefix[11] | prefix[12] << 8) % 599;
    c.height = 1 + (prefix[13] | prefix[14] << 8) % 599;
    c.text = rest;
    if (const auto difference = comparePanels(c); !difference.empty()) findings.push_back(difference);
}

namespace {

// A glyph whose dots depend on its code, so that a wrong glyph shows.
void patternGlyph(std::uint16_t code, std::span<std::uint8_t> out) {
    // As 31 is odd, codes whose low bytes differ get different dots. Code 0x41 starts with 2015
    // mod 256 = 0xDF, then 0xE6.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(code * 31u + i * 7u);
}

}  // namespace

std::vector<Sample> firmwareSeeds() {
    const fontx::CodeRange blocks[] = {{0x8140, 0x817E}, {0x8180, 0x81AC}, {0x889F, 0x88FC}};
    const auto kanji16 = fontx::makeKanjiFont("SEED16", 16, 16, blocks, patternGlyph);
    const auto kanji12 = fontx::makeKanjiFont("SEED12", 12, 12, blocks, patternGlyph);
    const auto ank8 = fontx::makeAnkFont("SEED8", 8, 16, patternGlyph);
    const auto ank5 = fontx::makeAnkFont("SEED5", 5, 7, patternGlyph);
    // The literal is split before "C" because C is a hex digit and would join the escape \x40. The
    // text has 0x817F, which falls between two blocks, all three kinds of line break and a lone
    // lead byte at the end.
    const std::string_view text =
        "AB\x88\x9f\x81\x40"
        "C\tD\xb1\xb2\r\nx\x81\x7f\ry\n\x88";
    const auto textBytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::vector<Sample> seeds;
    // One case is altered from seed to seed, so each keeps what is not set again: the last two
    // still use the 100 x 60 panel.
    FirmwareCase c;
    c.text = textBytes;
    c.kanji = std::span(kanji16);
    c.ank = std::span(ank8);
    seeds.push_back({"kanji16-ank8-pages", firmwareInput(c)});
    c.layout = PanelLayout::rows;
    c.width = 100;
    c.height = 60;
    c.gapX = -3;
    c.gapY = 2;
    seeds.push_back({"kanji16-ank8-rows-100x60", firmwareInput(c)});
    c.kanji = std::span(kanji12);
    c.ank = std::span(ank5);
    c.layout = PanelLayout::runs;
    c.gapX = 1;
    c.gapY = -2;
    c.limitX = 64;
    c.tabCount = 3;
    seeds.push_back({"kanji12-ank5-runs", firmwareInput(c)});
    c.kanji.reset();
    c.layout = PanelLayout::pages;
    seeds.push_back({"ank5-only", firmwareInput(c)});
    return seeds;
}

}  // namespace dotscope::fuzz
