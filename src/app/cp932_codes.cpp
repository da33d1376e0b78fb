#include "cp932_codes.h"

#include "fontx/fontx_coverage.h"
#include "text_codec.h"

#include <QStringDecoder>

#include <array>
#include <memory>
#include <vector>

namespace dotscope::app {
namespace {

std::vector<fontx::CodeRange> makeBlocks() {
    std::vector<fontx::CodeRange> blocks;
    auto addLead = [&](unsigned lead) {
        blocks.push_back({static_cast<std::uint16_t>(lead << 8 | 0x40), static_cast<std::uint16_t>(lead << 8 | 0x7E)});
        blocks.push_back({static_cast<std::uint16_t>(lead << 8 | 0x80), static_cast<std::uint16_t>(lead << 8 | 0xFC)});
    };
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        if (fontx::isShiftJisLeadByte(static_cast<std::uint8_t>(lead))) addLead(lead);
    return blocks;
}

// Decoded once: opening an ICU converter and decoding 11,280 codes one by one
// costs milliseconds, as much as a whole import of a small bitmap font.
using Table = std::array<char32_t, 0x8000>;  // codes 0x8000-0xFFFF

std::unique_ptr<Table> makeTable() {
    auto table = std::make_unique<Table>();
    table->fill(0);
    QStringDecoder decoder(kShiftJisCodec, QStringConverter::Flag::Stateless);
    for (const auto& block : cp932KanjiBlocks()) {
        for (unsigned code = block.first; code <= block.last; ++code) {
            const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
            const auto ucs4 = QString(decoder.decode(QByteArrayView(bytes, 2))).toUcs4();
            // The converter gives U+FFFD, or U+001A for some bytes, where the
            // code page has no character.
            if (ucs4.size() == 1 && ucs4[0] != 0xFFFD && ucs4[0] != 0x1A)
                (*table)[code - 0x8000] = static_cast<char32_t>(ucs4[0]);
        }
    }
    return table;
}

}  // namespace

std::span<const fontx::CodeRange> cp932KanjiBlocks() {
    static const std::vector<fontx::CodeRange> blocks = makeBlocks();
    return blocks;
}

char32_t unicodeOfCp932(std::uint16_t code) {
    static const std::unique_ptr<Table> table = makeTable();
    return code < 0x8000 ? 0 : (*table)[code - 0x8000u];
}

char32_t unicodeOfJisX0201(std::uint8_t code) {
    if (code == 0x5C) return U'\u00A5';
    if (code == 0x7E) return U'\u203E';
    if (code >= 0x20 && code < 0x7F) return code;
    if (code >= 0xA1 && code <= 0xDF) return U'\uFF61' + (code - 0xA1u);
    return 0;
}

char32_t characterOfCode(fontx::CodeType kind, std::uint16_t code) {
    if (kind == fontx::CodeType::ank) return code <= 0xFF ? unicodeOfJisX0201(static_cast<std::uint8_t>(code)) : 0;
    return unicodeOfCp932(code);
}

}  // namespace dotscope::app
