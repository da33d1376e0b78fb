/*
 * Makes font files with unusual shapes, and packs and unpacks them with zlib. One function writes
 * a BDF whose glyphs claim boxes of a chosen size but hold no rows, and another rearranges a PCF
 * so that its tables and glyph bitmaps lie elsewhere while its offsets still lead to them. The
 * gzip pair works through buffers of 1 MiB, and the reading side answers with an empty array when
 * the stream is broken. The small helpers read and write 32-bit words in either byte order.
 */
#include "crafted_fonts.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace dotscope::test {

// The file stays small however large the boxes are, because width and height appear only in the
// BBX lines and BITMAP is followed at once by ENDCHAR. The font's own bounding box stays 8 x 16.
// Glyph codes run upward from 0x20.
QByteArray boxBombBdf(int count, int width, int height) {
    std::string text =
        "STARTFONT 2.1\nFONT -Crafted-Bomb-Medium-R-Normal--16-160-75-75-C-80-ISO10646-1\n"
        "SIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -2\nSTARTPROPERTIES 4\nFAMILY_NAME \"Bomb\"\n"
        "PIXEL_SIZE 16\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n";
    text += "CHARS " + std::to_string(count) + "\n";
    const std::string box = "BBX " + std::to_string(width) + " " + std::to_string(height) + " 0 -2\n";
    for (int i = 0; i < count; ++i)
        text += "STARTCHAR g\nENCODING " + std::to_string(0x20 + i) + "\nSWIDTH 500 0\nDWIDTH 8 0\n" + box +
                "BITMAP\nENDCHAR\n";
    text += "ENDFONT\n";
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Packs the bytes followed by the given number of zero bytes. The zeros are fed from one reused
// chunk, so a very long run never has to exist in memory.
QByteArray gzipped(const QByteArray& bytes, std::uint64_t zeros) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    std::vector<char> buffer(1 << 20);
    const std::vector<char> zeroChunk(1 << 20, 0);
    const auto pump = [&](const char* data, std::size_t size, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = static_cast<uInt>(size);
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            // Only the filled part of the buffer is taken. A completely filled buffer may mean
            // that more output is waiting, so the loop calls deflate again until some room is
            // left.
            out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    };
    pump(bytes.constData(), static_cast<std::size_t>(bytes.size()), Z_NO_FLUSH);
    for (std::uint64_t left = zeros; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeroChunk.size()));
        pump(zeroChunk.data(), n, Z_NO_FLUSH);
        left -= n;
    }
    // Finishing writes out what deflate still holds and the trailer; it must come after the last
    // data and before deflateEnd.
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

QByteArray gunzipped(const QByteArray& bytes) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    std::vector<char> buffer(1 << 20);
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - z.avail_out));
        // All input is used and there was room for more output, yet the end of the stream was not
        // reached: the input is cut short, and the loop ends as for damaged data.
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) status = Z_DATA_ERROR;
    }
    inflateEnd(&z);
    // What was unpacked before an error is dropped, so a caller does not get part of the content.
    return status == Z_STREAM_END ? out : QByteArray();
}

namespace {

// The table of contents and the tables' own format words are little-endian;
// the contents of a table follow its format's byte order.
std::uint32_t le32(const QByteArray& b, qsizetype at) {
    std::uint32_t v = 0;
    // The cast to an unsigned byte keeps a char of 0x80 or more from being sign-extended over the
    // higher bytes.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

void putLe32(QByteArray& b, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

std::uint32_t get32(const QByteArray& b, qsizetype at, bool bigEndian) {
    if (!bigEndian) return le32(b, at);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

void put32(QByteArray& b, qsizetype at, std::uint32_t v, bool bigEndian) {
    if (!bigEndian) return putLe32(b, at, v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * (3 - i)));
}

constexpr std::uint32_t kPcfBitmaps = 1u << 3;

}  // namespace

// Stores the glyph bitmaps in reverse order and puts padding bytes between the table of contents
// and the tables. Offsets are corrected to match, so each glyph keeps its bitmap. Input that fails
// one of the checks gives an empty array.
QByteArray spreadPcf(const QByteArray& pcf, std::uint32_t padding) {
    // The literal is split because f and c are hexadecimal digits and would be read as part of the
    // \x escape.
    if (pcf.size() < 8 || !pcf.startsWith(QByteArrayView("\x01"
                                                         "fcp",
                                                         4)))
        return {};
    const std::uint32_t tables = le32(pcf, 4);
    const qsizetype tocEnd = 8 + static_cast<qsizetype>(tables) * 16;
    if (tables == 0 || tables > 64 || tocEnd > pcf.size()) return {};
    QByteArray out = pcf;
    for (std::uint32_t t = 0; t < tables; ++t) {
        const qsizetype entry = 8 + static_cast<qsizetype>(t) * 16;
        const std::uint32_t type = le32(pcf, entry);
        const std::uint32_t size = le32(pcf, entry + 8);
        const std::uint32_t offset = le32(pcf, entry + 12);
        // The last table's size may run past the end; FreeType allows it.
        if (type != kPcfBitmaps) continue;
        // The sum is made in 64 bits, since two 32-bit values could wrap round and pass.
        if (offset + static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(pcf.size())) return {};
        // format, count, count offsets, four sizes, the data.
        const std::uint32_t format = le32(pcf, offset);
        const bool big = (format & 4) != 0;
        const std::uint32_t count = get32(pcf, offset + 4, big);
        const qsizetype offsets = offset + 8;
        const qsizetype sizes = offsets + static_cast<qsizetype>(count) * 4;
        const qsizetype data = sizes + 16;
        // The low two bits of the format pick which of the four sizes applies to this file.
        const std::uint32_t dataSize = get32(pcf, sizes + 4 * (format & 3), big);
        if (data + static_cast<qsizetype>(dataSize) > pcf.size()) return {};
        // Each glyph runs to the next offset above its own.
        std::vector<std::uint32_t> starts;
        for (std::uint32_t g = 0; g < count; ++g) starts.push_back(get32(pcf, offsets + 4 * g, big));
        std::vector<std::uint32_t> sorted = starts;
        // The data's size serves as the end of the last glyph, which has no later start.
        sorted.push_back(dataSize);
        std::sort(sorted.begin(), sorted.end());
        std::map<std::uint32_t, std::uint32_t> moved;  // old start -> new start
        std::uint32_t at = 0;
        QByteArray reordered;
        // Going from the last glyph to the first reverses the order. With starts 0, 4, 4, 10 and
        // 16 bytes of data, the piece from 10 goes to 0, the one from 4 to 6 and the one from 0 to
        // 12, so the new offsets are 12, 6, 6, 0.
        for (auto g = static_cast<qsizetype>(count) - 1; g >= 0; --g) {
            const std::uint32_t start = starts[static_cast<std::size_t>(g)];
            // Glyphs may share a bitmap; it is copied once and they share its new start.
            if (moved.count(start)) continue;
            const std::uint32_t end = *std::upper_bound(sorted.begin(), sorted.end(), start);
            moved[start] = at;
            reordered += pcf.mid(data + start, end - start);
            at += end - start;
        }
        // Bytes before the lowest start belong to no glyph and are not copied. Zeros make up the
        // length, so the tables behind this one stay in place.
        reordered.resize(dataSize, '\0');
        out.replace(data, dataSize, reordered);
        for (std::uint32_t g = 0; g < count; ++g) put32(out, offsets + 4 * g, moved[starts[g]], big);
    }
    for (std::uint32_t t = 0; t < tables; ++t) {
        const qsizetype entry = 8 + static_cast<qsizetype>(t) * 16;
        // Table offsets count from the start of the file, so all of them grow by the padding. The
        // glyph offsets count from the table's data and need no such change.
        putLe32(out, entry + 12, le32(pcf, entry + 12) + padding);
    }
    // The padding goes in last, because the writes above use positions in the file without it.
    out.insert(tocEnd, QByteArray(static_cast<qsizetype>(padding), '\0'));
    return out;
}

}  // namespace dotscope::test
