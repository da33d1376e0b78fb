#include "fontx_attributes.h"

#include <cinttypes>
#include <cstdio>

namespace dotscope::fontx {
namespace {

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

// Offsets are shown as the 32-bit values the format holds, so a negative one
// reads as its two's complement; wider ones are shown whole.
std::uint64_t shownOffset(std::int64_t offset) {
    if (offset < 0 && offset >= INT32_MIN) return static_cast<std::uint32_t>(offset);
    return static_cast<std::uint64_t>(offset);
}

}  // namespace

std::string blockLine(int index, const TableHeader& block) {
    const long count = static_cast<long>(block.lastCode) - static_cast<long>(block.firstCode) + 1;
    // Hexadecimal fields are at least four wide, padded with spaces, never cut.
    return format("%3d:%4X/%4X[%4" PRIX64 "/%3ld]", index, static_cast<unsigned>(block.firstCode),
                  static_cast<unsigned>(block.lastCode), shownOffset(block.dataOffset), count);
}

std::vector<std::string> attributeLines(const FontxInfo& info, std::span<const TableHeader> blocks) {
    std::vector<std::string> lines{
        "id        :[" + info.id + "]",
        "name      :[" + info.name + "]",
        format("xsize     :[%d]", static_cast<int>(info.xsize)),
        format("ysize     :[%d]", static_cast<int>(info.ysize)),
        format("codetype  :[%d]", static_cast<int>(info.codetype)),
        format("fontbytes :[%d]", static_cast<int>(info.fontbytes)),
    };
    if (info.codetype == 1) {
        lines.push_back(format("tnum      :[%d]", static_cast<int>(info.tnum)));
        int index = 0;
        for (const auto& block : blocks) lines.push_back(blockLine(index++, block));
    }
    return lines;
}

}  // namespace dotscope::fontx
