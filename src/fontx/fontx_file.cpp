#include "fontx_file.h"

#include <algorithm>
#include <cstring>

namespace dotscope::fontx {
namespace {

const GlyphScratch kBlankGlyph{};

std::string textUpToZero(std::span<const std::uint8_t> field) {
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return {field.begin(), end};
}

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

bool hasSignature(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 5) return false;
    static constexpr char kWanted[] = "fontx";
    for (std::size_t i = 0; i < 5; ++i) {
        auto c = bytes[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<std::uint8_t>(c - 'A' + 'a');
        if (c != static_cast<std::uint8_t>(kWanted[i])) return false;
    }
    return true;
}

std::optional<std::uint8_t> fontTypeOf(std::span<const std::uint8_t> bytes) {
    if (!hasSignature(bytes) || bytes.size() < 17) return std::nullopt;
    return bytes[16];
}

void readFontxInfo(std::span<const std::uint8_t> bytes, FontxInfo& info) {
    const auto size = bytes.size();
    // Each field is read only when the bytes reach into it; a field cut short
    // takes what is there, as a short read would.
    if (size > 0) info.id = textUpToZero(bytes.subspan(0, std::min<std::size_t>(6, size)));
    if (size > 6) info.name = textUpToZero(bytes.subspan(6, std::min<std::size_t>(8, size - 6)));
    if (size > 14) info.xsize = bytes[14];
    if (size > 15) info.ysize = bytes[15];
    if (size > 16) info.codetype = bytes[16];
    if (size > 17) info.tnum = bytes[17];
    info.fontbytes = fontBytes(info.xsize, info.ysize);
}

FontxFile::FontxFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    readFontxInfo(bytes_, info_);
    if (!hasSignature(bytes_)) damage_ |= kNoSignature;
    if (info_.codetype == 1) {
        parseBlocks();
    } else if (info_.codetype != 0) {
        damage_ |= kUnknownCodeType;
    }
    checkLength();
}

void FontxFile::parseBlocks() {
    const std::size_t count = info_.tnum;
    std::int64_t running = static_cast<std::int64_t>(kHeaderSize + 4 * count);
    blocks_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + 4 * i;
        if (at > bytes_.size() || bytes_.size() - at < 4) {
            damage_ |= kTableCutShort;
            break;
        }
        TableHeader block;
        block.firstCode = readU16(bytes_, at);
        block.lastCode = readU16(bytes_, at + 2);
        block.dataOffset = running;
        // A block whose last code lies below its first steps backwards, as the
        // format's signed arithmetic has it; the containment test keeps such a
        // block from ever being used for a lookup.
        running += (static_cast<std::int64_t>(block.lastCode) - block.firstCode + 1) * info_.fontbytes;
        if (!blocks_.empty() && (block.firstCode <= blocks_.back().lastCode || block.lastCode < block.firstCode))
            damage_ |= kBlocksOutOfOrder;
        if (blocks_.empty() && block.lastCode < block.firstCode) damage_ |= kBlocksOutOfOrder;
        blocks_.push_back(block);
    }
}

void FontxFile::checkLength() {
    const auto size = static_cast<std::int64_t>(bytes_.size());
    std::optional<std::int64_t> end;
    if (info_.codetype == 0) {
        if (size < static_cast<std::int64_t>(kAnkDataOffset)) damage_ |= kHeaderCutShort;
        end = static_cast<std::int64_t>(kAnkDataOffset) + 256 * static_cast<std::int64_t>(info_.fontbytes);
    } else if (info_.codetype == 1) {
        if (size < static_cast<std::int64_t>(kHeaderSize)) damage_ |= kHeaderCutShort;
        std::int64_t last = static_cast<std::int64_t>(kHeaderSize + 4 * std::size_t{info_.tnum});
        for (const auto& b : blocks_) {
            if (b.lastCode < b.firstCode) continue;
            last = std::max(last,
                            b.dataOffset + (static_cast<std::int64_t>(b.lastCode) - b.firstCode + 1) * info_.fontbytes);
        }
        end = last;
    } else if (size < static_cast<std::int64_t>(kAnkDataOffset)) {
        damage_ |= kHeaderCutShort;
    }
    if (end && size < *end) damage_ |= kDataCutShort;
    if (end && size > *end) damage_ |= kTrailingData;
}

int FontxFile::findTable(std::uint16_t code) const {
    if (blocks_.empty()) return -1;
    // The binary search as FONTX2 readers do it: it compares last codes only,
    // and never looks at the last code of block hi, so a code above every block
    // lands in the last one.
    std::size_t lo = 0;
    std::size_t hi = blocks_.size() - 1;
    for (;;) {
        if (hi == lo) return static_cast<int>(lo);
        if (hi - lo == 1) return static_cast<int>(code <= blocks_[lo].lastCode ? lo : hi);
        const std::size_t mid = lo + (hi - lo) / 2;
        if (code <= blocks_[mid].lastCode)
            hi = mid;
        else
            lo = mid;
    }
}

std::optional<std::int64_t> FontxFile::glyphOffset(std::uint16_t code) const {
    if (info_.codetype == 0)
        return static_cast<std::int64_t>(kAnkDataOffset) + static_cast<std::int64_t>(code & 0xFF) * info_.fontbytes;
    if (info_.codetype != 1) return std::nullopt;
    const int index = findTable(code);
    if (index < 0) return std::nullopt;
    const auto& block = blocks_[static_cast<std::size_t>(index)];
    // The search alone would hand a code in a gap the bytes of a neighbouring
    // glyph (or of the header); a code outside its block has no glyph.
    if (code < block.firstCode || code > block.lastCode) return std::nullopt;
    return (static_cast<std::int64_t>(code) - block.firstCode) * info_.fontbytes + block.dataOffset;
}

const std::uint8_t* FontxFile::glyphBytes(std::uint16_t code, GlyphScratch& scratch) const {
    const auto offset = glyphOffset(code);
    if (!offset) return kBlankGlyph.data();
    const auto count = static_cast<std::int64_t>(info_.fontbytes);
    const auto size = static_cast<std::int64_t>(bytes_.size());
    const std::int64_t begin = *offset;
    if (begin >= 0 && begin <= size && count <= size - begin) return bytes_.data() + begin;
    // Partly or wholly outside the file: the missing bytes read as zero.
    std::memset(scratch.data(), 0, static_cast<std::size_t>(count));
    const std::int64_t from = std::max<std::int64_t>(begin, 0);
    const std::int64_t to = std::min(begin + count, size);
    if (from < to)
        std::memcpy(scratch.data() + (from - begin), bytes_.data() + from, static_cast<std::size_t>(to - from));
    return scratch.data();
}

}  // namespace dotscope::fontx
