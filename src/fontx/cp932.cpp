/*
 * Converts by table lookup: encoding searches a list ordered by character, decoding indexes one
 * table by byte and another by lead and trail byte.
 */
#include "cp932.h"

#include <algorithm>
#include <iterator>

namespace dotscope::fontx::cp932 {
namespace {
#include "cp932_table.inc"

constexpr char16_t kReplacement = 0xFFFD;

// Closes the gap between the two lead ranges: 0x9F gives 30, 0xE0 gives 31, 0xFC gives 59.
constexpr int leadIndex(std::uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }

}  // namespace

std::uint16_t encode(char32_t c) {
    if (c < 0x80) return static_cast<std::uint16_t>(c);
    // Must precede the narrowing, which would turn 0x10041 into 0x0041.
    if (c > 0xFFFF) return kNoForm;
    const auto u = static_cast<char16_t>(c);
    const auto* end = std::end(kEncode);
    // Needs kEncode ascending by unicode; the search may stop at a larger neighbour, hence the
    // equality test below.
    const auto* it = std::lower_bound(std::begin(kEncode), end, u,
                                      [](const Cp932Code& e, char16_t key) { return e.unicode < key; });
    return it != end && it->unicode == u ? it->code : kNoForm;
}

char16_t decodeByte(std::uint8_t b) { return kSingleByte[b]; }

char16_t decodePair(std::uint8_t lead, std::uint8_t trail) {
    if (!isLeadByte(lead) || !isTrailByte(trail)) return kReplacement;
    // A row has 189 slots, trail bytes 0x40-0xFC with 0x7F included: 0x82 0xA0 reads slot 1 * 189
    // + 96 = 285.
    return kDoubleByte[leadIndex(lead) * 189 + (trail - 0x40)];
}

std::size_t decode(const std::uint8_t* bytes, std::size_t n, char16_t* out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t b = bytes[i];
        if (!isLeadByte(b)) {
            out[written++] = kSingleByte[b];
            ++i;
        } else if (i + 1 < n && isTrailByte(bytes[i + 1])) {
            out[written++] = kDoubleByte[leadIndex(b) * 189 + (bytes[i + 1] - 0x40)];
            i += 2;
        } else {
            out[written++] = kReplacement;
            // Only the lead byte is consumed, so 0x81 0x20 gives U+FFFD and then a space.
            ++i;
        }
    }
    return written;
}

}  // namespace dotscope::fontx::cp932
