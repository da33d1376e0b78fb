/*
 * Encodes a picture as PNG in memory and writes it to disk in one go. encodePng first tries to
 * build a palette; up to 256 colours give rows of 1, 2, 4 or 8 bits a pixel, more give 24-bit RGB.
 * Either way the rows are compressed as one block and wrapped in chunks by putChunk, which adds
 * length and checksum.
 */
#include "png_file.h"

#include "text_file.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dotscope::app {
namespace {

// The CRC-32 remainders of the 256 byte values, worked out at compile time with the polynomial in
// its bit-reversed form, to match the right shifts in crc32.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// Returns the running value without the final inversion the standard asks for; putChunk applies
// that.
std::uint32_t crc32(const char* data, qsizetype size, std::uint32_t crc = 0xFFFFFFFFu) {
    for (qsizetype i = 0; i < size; ++i)
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(data[i])) & 0xFFu] ^ (crc >> 8);
    return crc;
}

void putBigEndian(QByteArray& out, std::uint32_t value) {
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

// The checksum covers type and data but not the length, which is why start is taken after the
// length is written. With empty data, as for IEND, it covers the four type letters alone.
void putChunk(QByteArray& out, const char type[5], const QByteArray& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out += data;
    putBigEndian(out, crc32(out.constData() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

// The colours of a picture, each given an index in the order first met;
// none when there are more than 256.
struct Palette {
    std::vector<lcd::Pixel> colours;
    std::vector<std::uint8_t> indices;  // one a pixel
};

std::optional<Palette> paletteOf(const lcd::Bitmap& picture) {
    Palette palette;
    palette.indices.resize(picture.pixels.size());
    // Open addressing over twice the colours a palette can hold; colour 0
    // marks a free slot, so black is looked up apart.
    constexpr std::size_t kSlots = 512;
    // At most 256 of the 512 slots are ever filled, so a free one remains and the probing loop
    // below must end.
    std::array<lcd::Pixel, kSlots> keys{};
    std::array<std::uint8_t, kSlots> values{};
    std::optional<std::uint8_t> black;
    lcd::Pixel last = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    const lcd::Pixel* pixels = picture.pixels.data();
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Bits outside the colour are dropped, so pixels that differ only there share one palette
        // entry.
        const lcd::Pixel colour = pixels[i] & lcd::kColourBits;
        // Runs of one colour are the rule: the margins, the cells, the grid.
        if (!haveLast || colour != last) {
            std::optional<std::uint8_t> index;
            std::size_t slot = 0;
            if (colour == 0) {
                index = black;
            } else {
                // Multiplying spreads similar colours apart, and the shift keeps the top nine bits
                // of the 32-bit product, a slot from 0 to 511. Colour 1, for example, starts at
                // slot 316.
                slot = (colour * 0x9E3779B1u) >> 23;
                while (keys[slot] != 0 && keys[slot] != colour) slot = (slot + 1) % kSlots;
                if (keys[slot] == colour) index = values[slot];
            }
            if (!index) {
                // Checked before the new index is made, so that it stays within 255 and fits its
                // byte. The 257th colour gives up the palette altogether.
                if (palette.colours.size() == 256) return std::nullopt;
                index = static_cast<std::uint8_t>(palette.colours.size());
                palette.colours.push_back(colour);
                if (colour == 0) {
                    black = index;
                } else {
                    // The search stopped at this free slot, so the colour can go in without a
                    // second search.
                    keys[slot] = colour;
                    values[slot] = *index;
                }
            }
            last = colour;
            lastIndex = *index;
            haveLast = true;
        }
        palette.indices[i] = lastIndex;
    }
    return palette;
}

// The smallest bit depth PNG allows for a palette of this size: 2 colours take 1 bit, 3 take 2, 5
// take 4 and 17 take 8.
int bitsFor(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// The colour type is 3 for palette indices or 2 for RGB; with RGB the bit depth counts one sample,
// not the whole pixel.
QByteArray header(const lcd::Bitmap& picture, int bitDepth, int colourType) {
    QByteArray ihdr;
    putBigEndian(ihdr, static_cast<std::uint32_t>(picture.width));
    putBigEndian(ihdr, static_cast<std::uint32_t>(picture.height));
    ihdr += static_cast<char>(bitDepth);
    ihdr += static_cast<char>(colourType);
    ihdr += '\0';  // deflate
    ihdr += '\0';  // adaptive filtering, every row filtered by "none"
    ihdr += '\0';  // not interlaced
    return ihdr;
}

// The rows, each behind its filter byte 0: palette images compress best
// unfiltered, and the pictures of a view are long runs of one colour.
QByteArray indexedRows(const lcd::Bitmap& picture, const Palette& palette, int bits) {
    const auto width = static_cast<std::size_t>(picture.width);
    // Rounded up to whole bytes, since each row starts on a new byte: 10 pixels of 1 bit take (10
    // + 7) / 8 = 2 bytes, and the filter byte makes 3.
    const std::size_t stride = (width * static_cast<std::size_t>(bits) + 7) / 8;
    // The zero fill matters: it supplies the filter bytes and the spare bits at the row ends, and
    // the packing below only ORs bits in.
    QByteArray rows(static_cast<qsizetype>((stride + 1) * static_cast<std::size_t>(picture.height)), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(rows.data());
    const std::uint8_t* in = palette.indices.data();
    const int perByte = 8 / bits;
    for (int y = 0; y < picture.height; ++y, in += width) {
        std::uint8_t* row = out + static_cast<std::size_t>(y) * (stride + 1) + 1;
        if (bits == 8) {
            std::copy(in, in + width, row);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            // The leftmost pixel goes into the highest bits. With 2 bits a pixel, x = 1 gives 8 -
            // 2 * 2 = 4, so it lands in bits 4 and 5.
            const int shift = 8 - bits * (static_cast<int>(x % static_cast<std::size_t>(perByte)) + 1);
            row[x / static_cast<std::size_t>(perByte)] |= static_cast<std::uint8_t>(in[x] << shift);
        }
    }
    return rows;
}

// Used when the colours do not fit a palette. The output pointer runs straight through the buffer,
// one filter byte and then three bytes a pixel, so the size above must match exactly.
QByteArray rgbRows(const lcd::Bitmap& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    QByteArray rows(static_cast<qsizetype>((width * 3 + 1) * static_cast<std::size_t>(picture.height)), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(rows.data());
    const lcd::Pixel* in = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y) {
        ++out;  // filter byte 0
        for (std::size_t x = 0; x < width; ++x, ++in) {
            *out++ = static_cast<std::uint8_t>(*in >> 16);
            *out++ = static_cast<std::uint8_t>(*in >> 8);
            *out++ = static_cast<std::uint8_t>(*in);
        }
    }
    return rows;
}

}  // namespace

// An empty picture gives an empty array. Otherwise the chunk order is fixed by the format: IHDR
// first, PLTE before IDAT, IEND last.
QByteArray encodePng(const lcd::Bitmap& picture) {
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    if (picture.empty()) return {};
    QByteArray rows;
    if (const auto palette = paletteOf(picture)) {
        const int bits = bitsFor(palette->colours.size());
        putChunk(png, "IHDR", header(picture, bits, 3));
        QByteArray plte;
        for (const lcd::Pixel c : palette->colours) {
            plte += static_cast<char>(c >> 16);
            plte += static_cast<char>(c >> 8);
            plte += static_cast<char>(c);
        }
        putChunk(png, "PLTE", plte);
        rows = indexedRows(picture, *palette, bits);
    } else {
        putChunk(png, "IHDR", header(picture, 8, 2));
        rows = rgbRows(picture);
    }
    // qCompress gives a zlib stream, as IDAT holds it, behind four bytes of the
    // uncompressed size, which PNG does not have.
    const QByteArray zlib = qCompress(rows);
    putChunk(png, "IDAT", zlib.mid(4));
    putChunk(png, "IEND", {});
    return png;
}

std::optional<FileError> writePngFile(const QString& path, const lcd::Bitmap& picture) {
    return writeFileAtomically(path, encodePng(picture));
}

}  // namespace dotscope::app
