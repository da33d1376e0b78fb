#include "font_import.h"

#include "app/cp932_codes.h"
#include "app/text_file.h"
#include "fontx/fontx_io.h"
#include "fontx/fontx_writer.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <zlib.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_BDF_H
#include FT_BITMAP_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>

namespace dotscope::app {
namespace {

// FreeType's allocations counted against a budget. Past it an allocation
// fails, and FreeType fails its call with Out_Of_Memory; so does every
// allocation once the import is cancelled, which stops FreeType inside a
// long parse.
class Budget {
public:
    Budget(std::uint64_t limit, const std::atomic<bool>* cancel) : limit_(limit), cancel_(cancel) {
        memory_.user = this;
        memory_.alloc = &Budget::alloc;
        memory_.free = &Budget::release;
        memory_.realloc = &Budget::resize;
    }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
    FT_Memory memory() { return &memory_; }
    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
    // Whether an allocation was refused: the failure of a FreeType call that
    // follows is the budget's, whatever error FreeType gives.
    bool exhausted() const { return exhausted_; }
    std::uint64_t limit() const { return limit_; }

private:
    // Each block carries its size before it, for free and realloc.
    static constexpr std::size_t kHeader = alignof(std::max_align_t);

    static Budget& of(FT_Memory memory) { return *static_cast<Budget*>(memory->user); }
    bool take(std::uint64_t more) {
        if (cancelled() || more > limit_ - used_) {
            exhausted_ = true;
            return false;
        }
        used_ += more;
        return true;
    }
    static void* alloc(FT_Memory memory, long size) {
        Budget& b = of(memory);
        if (size <= 0 || !b.take(static_cast<std::uint64_t>(size))) return nullptr;
        auto* block = static_cast<unsigned char*>(std::malloc(kHeader + static_cast<std::size_t>(size)));
        if (!block) {
            b.used_ -= static_cast<std::uint64_t>(size);
            b.exhausted_ = true;
            return nullptr;
        }
        std::memcpy(block, &size, sizeof size);
        return block + kHeader;
    }
    static void release(FT_Memory memory, void* block) {
        if (!block) return;
        auto* start = static_cast<unsigned char*>(block) - kHeader;
        long size = 0;
        std::memcpy(&size, start, sizeof size);
        of(memory).used_ -= static_cast<std::uint64_t>(size);
        std::free(start);
    }
    static void* resize(FT_Memory memory, long, long newSize, void* block) {
        if (!block) return alloc(memory, newSize);
        Budget& b = of(memory);
        auto* start = static_cast<unsigned char*>(block) - kHeader;
        long oldSize = 0;
        std::memcpy(&oldSize, start, sizeof oldSize);
        if (newSize <= 0) return nullptr;
        if (newSize > oldSize && !b.take(static_cast<std::uint64_t>(newSize - oldSize))) return nullptr;
        auto* moved = static_cast<unsigned char*>(std::realloc(start, kHeader + static_cast<std::size_t>(newSize)));
        if (!moved) {
            if (newSize > oldSize) b.used_ -= static_cast<std::uint64_t>(newSize - oldSize);
            b.exhausted_ = true;
            return nullptr;
        }
        if (newSize < oldSize) b.used_ -= static_cast<std::uint64_t>(oldSize - newSize);
        std::memcpy(moved, &newSize, sizeof newSize);
        return moved + kHeader;
    }

    FT_MemoryRec_ memory_{};
    std::uint64_t limit_;
    std::uint64_t used_ = 0;
    bool exhausted_ = false;
    const std::atomic<bool>* cancel_;
};

class Library {
public:
    explicit Library(const std::atomic<bool>* cancel, std::uint64_t budget = 0)
        : budget_(budget ? budget : kImportMemoryBudget, cancel) {
        if (FT_New_Library(budget_.memory(), &library_) != 0) {
            library_ = nullptr;
            return;
        }
        FT_Add_Default_Modules(library_);
        FT_Set_Default_Properties(library_);
    }
    ~Library() {
        if (library_) FT_Done_Library(library_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library get() const { return library_; }
    const Budget& budget() const { return budget_; }

private:
    Budget budget_;
    FT_Library library_ = nullptr;
};

class Face {
public:
    ~Face() {
        if (face_) FT_Done_Face(face_);
    }
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // The bytes stay the caller's and must outlive the face.
    FT_Error open(FT_Library library, const QByteArray& bytes, int index) {
        return FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.constData()),
                                  static_cast<FT_Long>(bytes.size()), index, &face_);
    }
    FT_Face get() const { return face_; }
    FT_Face operator->() const { return face_; }

private:
    FT_Face face_ = nullptr;
};

int roundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

std::vector<int> strikeSizes(FT_Face face) {
    std::vector<int> sizes;
    for (int i = 0; i < face->num_fixed_sizes; ++i) sizes.push_back(roundPixels(face->available_sizes[i].y_ppem));
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

int strikeIndex(FT_Face face, int size) {
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (roundPixels(face->available_sizes[i].y_ppem) == size) return i;
    return -1;
}

// How the codes of the FONTX2 font are looked up in the source.
enum class Lookup {
    none,
    unicode,  // through the code page 932 conversion
    jis0208,  // an X11 font of charset JIS X 0208: the row/cell code from the Shift-JIS code
    own,      // a single-byte font (JIS X 0201 X11 font, Windows FNT) or a Shift-JIS cmap: the code itself
};

// Whether an X11 font declares a charset: by its CHARSET_REGISTRY, or by the
// end of its XLFD name. Some M+ files named "...-jisx0201.1976-0" hold the
// half-width katakana at A1-DF under a registry of ISO8859-1.
bool declaresCharset(FT_Face face, QLatin1String prefix) {
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && registry &&
        QLatin1String(registry).startsWith(prefix, Qt::CaseInsensitive))
        return true;
    BDF_PropertyRec xlfd;
    if (FT_Get_BDF_Property(face, "FONT", &xlfd) != 0 || xlfd.type != BDF_PROPERTY_TYPE_ATOM || !xlfd.u.atom)
        return false;
    const auto fields = QString::fromLatin1(xlfd.u.atom).split(QLatin1Char('-'));
    return fields.size() == 15 && fields[13].startsWith(prefix, Qt::CaseInsensitive);
}

// The charmap FreeType made from a font's own codes. An X11 font of a legacy
// charset, or a Windows FNT, has just that one, of encoding NONE, and it is not
// selected by default.
bool selectOwnCharmap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_NONE) return FT_Set_Charmap(face, face->charmaps[i]) == 0;
    return face->num_charmaps == 1 && FT_Set_Charmap(face, face->charmaps[0]) == 0;
}

// A Windows FNT holds at most 256 glyphs under the single-byte codes of the
// code page its charset names; FreeType gives it that one charmap.
bool isWindowsFnt(FT_Face face) {
    FT_WinFNT_HeaderRec header;
    return FT_Get_WinFNT_Header(face, &header) == 0;
}

Lookup chooseLookup(FT_Face face, ImportKind kind) {
    if (kind == ImportKind::ank) {
        if (declaresCharset(face, QLatin1String("JISX0201")) || isWindowsFnt(face))
            return selectOwnCharmap(face) ? Lookup::own : Lookup::none;
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) return Lookup::unicode;
        if (FT_Select_Charmap(face, FT_ENCODING_SJIS) == 0) return Lookup::own;
        return Lookup::none;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) return Lookup::unicode;
    if (declaresCharset(face, QLatin1String("JISX0208")))
        return selectOwnCharmap(face) ? Lookup::jis0208 : Lookup::none;
    if (FT_Select_Charmap(face, FT_ENCODING_SJIS) == 0) return Lookup::own;
    return Lookup::none;
}

// Code page 932 and the JIS mapping spell seven characters differently; a font
// made after the JIS mapping has only the other one.
char32_t jisVariantOf(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kVariants[] = {
        {0xFF5E, 0x301C}, {0xFF0D, 0x2212}, {0x2225, 0x2016}, {0x2015, 0x2014},
        {0xFFE0, 0x00A2}, {0xFFE1, 0x00A3}, {0xFFE2, 0x00AC},
    };
    for (const auto& [cp932, jis] : kVariants)
        if (c == cp932) return jis;
    return 0;
}

bool isPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

// A code of the FONTX2 font to fill: where its glyph is looked up, and
// whether a font lacking it counts as missing it.
struct Wanted {
    std::uint16_t code = 0;
    FT_ULong charCode = 0;     // in the selected charmap; 0: none
    FT_ULong alternative = 0;  // tried when the font lacks charCode
    bool counts = false;       // stands for a character every complete font has
};

std::vector<Wanted> wantedCodes(ImportKind kind, Lookup lookup) {
    std::vector<Wanted> wanted;
    if (kind == ImportKind::ank) {
        for (unsigned code = 0; code < 256; ++code) {
            Wanted w{static_cast<std::uint16_t>(code), 0, 0, false};
            const bool ascii = code >= 0x20 && code <= 0x7E;
            const bool katakana = code >= 0xA1 && code <= 0xDF;
            w.counts = ascii || katakana;
            if (lookup == Lookup::own)
                w.charCode = code;
            else if (ascii)
                w.charCode = code;
            else if (katakana)
                w.charCode = 0xFF61 + (code - 0xA1);
            wanted.push_back(w);
        }
        return wanted;
    }
    wanted.reserve(11280);
    for (const auto& block : cp932KanjiBlocks()) {
        for (unsigned code = block.first; code <= block.last; ++code) {
            const auto c = static_cast<std::uint16_t>(code);
            const char32_t character = unicodeOfCp932(c);
            // The user-defined area decodes to private-use characters: a font
            // may have glyphs there, but lacking them is no fault.
            Wanted w{c, 0, 0, character != 0 && !isPrivateUse(character)};
            switch (lookup) {
            case Lookup::unicode:
                w.charCode = character;
                w.alternative = jisVariantOf(character);
                break;
            case Lookup::jis0208:
                w.charCode = jisOfShiftJis(c);
                break;
            case Lookup::own:
                w.charCode = c;
                break;
            case Lookup::none:
                break;
            }
            wanted.push_back(w);
        }
    }
    return wanted;
}

// One glyph as FreeType drew it, kept as packed rows (most significant bit
// first) until the cell width is known: the rows that fall inside the cell,
// every column.
struct StoredGlyph {
    std::size_t offset = 0;  // into the pool
    int left = 0;            // column of the first dot in the cell
    int top = 0;             // row in the cell of the first row kept
    int rows = 0;
    int pitch = 0;
    int width = 0;  // dots a row
    int advance = 0;
    bool clipped = false;  // dots above or below the cell
};

// Packs one row of a FreeType bitmap into bits; false when it holds no dot.
bool packRow(const FT_Bitmap& bitmap, const unsigned char* row, std::uint8_t* out, int pitch) {
    std::uint8_t any = 0;
    const int width = static_cast<int>(bitmap.width);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Rows are a few bytes: a loop, not a call of memcpy.
        for (int i = 0; i < pitch; ++i) out[i] = row[i];
        if (width % 8) out[pitch - 1] = static_cast<std::uint8_t>(out[pitch - 1] & (0xFF00u >> (width % 8)));
        for (int i = 0; i < pitch; ++i) any = static_cast<std::uint8_t>(any | out[i]);
        return any != 0;
    }
    // Eight bits a pixel (grey strikes, or converted): a dot where it is at
    // least half on.
    const unsigned threshold = std::max(1u, static_cast<unsigned>(bitmap.num_grays) / 2);
    std::memset(out, 0, static_cast<std::size_t>(pitch));
    for (int x = 0; x < width; ++x)
        if (row[x] >= threshold) out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80 >> (x % 8)));
    for (int i = 0; i < pitch; ++i) any = static_cast<std::uint8_t>(any | out[i]);
    return any != 0;
}

class GlyphStore {
public:
    GlyphStore(FT_Library library, int ascent, int height, std::size_t glyphs)
        : library_(library), ascent_(ascent), height_(height) {
        pool_.reserve(glyphs * static_cast<std::size_t>(height) * 2);
    }

    // The slot's bitmap, rows outside the cell dropped (and noted).
    StoredGlyph keep(FT_GlyphSlot slot) {
        StoredGlyph g;
        g.advance = roundPixels(slot->advance.x);
        FT_Bitmap converted;
        FT_Bitmap_Init(&converted);
        const FT_Bitmap* bitmap = &slot->bitmap;
        // A glyph of a broken BDF can come with a size but no rows in memory,
        // which FT_Bitmap_Convert reads all the same: it stays blank.
        if (!bitmap->buffer || bitmap->rows == 0 || bitmap->width == 0) return g;
        if (bitmap->pixel_mode != FT_PIXEL_MODE_MONO && bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
            if (FT_Bitmap_Convert(library_, bitmap, &converted, 1) != 0) {
                FT_Bitmap_Done(library_, &converted);
                return g;
            }
            bitmap = &converted;
        }
        const int rows = static_cast<int>(bitmap->rows);
        g.width = static_cast<int>(bitmap->width);
        g.pitch = (g.width + 7) / 8;
        g.left = slot->bitmap_left;
        const int firstRow = ascent_ - slot->bitmap_top;  // cell row of the bitmap's top row
        const int keepFrom = std::clamp(-firstRow, 0, rows);
        const int keepTo = std::clamp(height_ - firstRow, keepFrom, rows);
        g.top = firstRow + keepFrom;
        g.rows = keepTo - keepFrom;
        g.offset = pool_.size();
        if (g.width > 0 && rows > 0 && bitmap->buffer) {
            pool_.resize(pool_.size() + static_cast<std::size_t>(g.rows) * static_cast<std::size_t>(g.pitch));
            scratch_.resize(static_cast<std::size_t>(g.pitch));
            const auto step = static_cast<std::ptrdiff_t>(bitmap->pitch);
            // A negative pitch runs upwards from the last row in memory.
            const unsigned char* top = step >= 0 ? bitmap->buffer : bitmap->buffer + (rows - 1) * -step;
            std::uint8_t* out = pool_.data() + g.offset;
            const bool mono = bitmap->pixel_mode == FT_PIXEL_MODE_MONO;
            const auto lastMask = static_cast<std::uint8_t>(g.width % 8 ? 0xFF00u >> (g.width % 8) : 0xFF);
            for (int r = 0; r < rows; ++r) {
                const unsigned char* row = top + r * step;
                if (r < keepFrom || r >= keepTo) {
                    if (packRow(*bitmap, row, scratch_.data(), g.pitch)) g.clipped = true;
                } else if (mono) {
                    // The usual case, kept short: rows of a few bytes copied.
                    for (int i = 0; i < g.pitch; ++i) out[i] = row[i];
                    out[g.pitch - 1] &= lastMask;
                    out += g.pitch;
                } else {
                    packRow(*bitmap, row, out, g.pitch);
                    out += g.pitch;
                }
            }
        } else {
            g.rows = 0;
        }
        FT_Bitmap_Done(library_, &converted);
        return g;
    }

    // ORs the glyph into a cell of the given width; true when dots fell
    // outside it to the left or right.
    bool place(const StoredGlyph& g, std::span<std::uint8_t> cell, int width) const {
        const int stride = fontx::rowStride(static_cast<std::uint8_t>(width));
        bool clipped = false;
        auto orByte = [&](std::uint8_t* row, int index, unsigned value) {
            if (value == 0) return;
            if (index < 0 || index >= stride)
                clipped = true;
            else
                row[index] = static_cast<std::uint8_t>(row[index] | value);
        };
        const unsigned lastMask = width % 8 ? (0xFF00u >> (width % 8)) & 0xFF : 0xFF;
        // Most glyphs start on a byte and fit: their rows are copied whole.
        const int pitch = g.pitch;
        const int firstByte = g.left / 8;
        const bool aligned = g.left >= 0 && g.left % 8 == 0 && firstByte + pitch <= stride;
        // Only a row whose last byte is the cell's can have dots past the width.
        const bool reachesEdge = !aligned || firstByte + pitch == stride;
        const std::uint8_t* pool = pool_.data() + g.offset;
        for (int r = 0; r < g.rows; ++r) {
            std::uint8_t* row = cell.data() + static_cast<std::size_t>((g.top + r) * stride);
            const std::uint8_t* src = pool + static_cast<std::size_t>(r * pitch);
            if (aligned) {
                for (int i = 0; i < pitch; ++i) row[firstByte + i] = src[i];
                if (reachesEdge && (row[stride - 1] & ~lastMask)) {
                    clipped = true;
                    row[stride - 1] = static_cast<std::uint8_t>(row[stride - 1] & lastMask);
                }
                continue;
            }
            for (int i = 0; i < pitch; ++i) {
                const unsigned v = src[i];
                if (v == 0) continue;
                const int column = g.left + 8 * i;  // of the byte's first bit
                if (column <= -8) {
                    clipped = true;
                } else if (column < 0) {
                    if (v >> (8 + column)) clipped = true;
                    orByte(row, 0, (v << -column) & 0xFF);
                } else {
                    const unsigned spread = v << (8 - column % 8);  // 16 bits over two bytes
                    orByte(row, column / 8, spread >> 8);
                    orByte(row, column / 8 + 1, spread & 0xFF);
                }
            }
            if (row[stride - 1] & ~lastMask) {
                clipped = true;
                row[stride - 1] = static_cast<std::uint8_t>(row[stride - 1] & lastMask);
            }
        }
        return clipped || g.clipped;
    }

private:
    FT_Library library_;
    int ascent_;
    int height_;
    std::vector<std::uint8_t> pool_;
    std::vector<std::uint8_t> scratch_;
};

// Rows above the baseline for an outline font drawn at px pixels: the font's
// ascent in proportion to ascent + descent, so that both fit the px rows. The
// OS/2 typographic values come first: CJK fonts set them to the ideographic
// em box, where the hhea values add line spacing.
int outlineAscent(FT_Face face, int px) {
    long ascender = face->ascender;
    long descender = face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->sTypoAscender > os2->sTypoDescender) {
        ascender = os2->sTypoAscender;
        descender = os2->sTypoDescender;
    }
    const long span = ascender - descender;
    if (span <= 0 || ascender <= 0) return px;
    return static_cast<int>(std::clamp((2 * px * ascender + span) / (2 * span), 0L, static_cast<long>(px)));
}

std::uint64_t fontSize(ImportKind kind, std::size_t codes, int width, int height) {
    const auto glyph = static_cast<std::uint64_t>(fontx::fontBytes(static_cast<std::uint8_t>(std::min(width, 255)),
                                                                   static_cast<std::uint8_t>(std::min(height, 255))));
    if (kind == ImportKind::ank) return fontx::kAnkDataOffset + 256 * glyph;
    return fontx::kHeaderSize + 4 * cp932KanjiBlocks().size() + codes * glyph;
}

ImportResult failure(ImportError error) {
    ImportResult r;
    r.error = error;
    return r;
}

ImportResult failure(const ImportRefusal& refusal) {
    ImportResult r;
    static_cast<ImportRefusal&>(r) = refusal;
    return r;
}

bool isCancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// A gzip-compressed font inflated whole into out (several members one after
// the other, as gzip writes them), at most kMaxInflatedFontSize bytes.
ImportError inflateGzip(const QByteArray& in, QByteArray& out, const std::atomic<bool>* cancel) {
    if (static_cast<std::uint64_t>(in.size()) > std::numeric_limits<uInt>::max()) return ImportError::damaged;
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return ImportError::memoryLimit;
    const auto end = qScopeGuard([&] { inflateEnd(&z); });
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    // One byte past the bound tells a font that fits from one that does not.
    constexpr auto kRoom = static_cast<qsizetype>(kMaxInflatedFontSize + 1);
    constexpr qsizetype kChunk = 1024 * 1024;
    for (;;) {
        if (isCancelled(cancel)) return ImportError::cancelled;
        const qsizetype had = out.size();
        out.resize(std::min(had + kChunk, kRoom));
        z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
        z.avail_out = static_cast<uInt>(out.size() - had);
        const int status = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - static_cast<qsizetype>(z.avail_out));
        if (out.size() == kRoom) return ImportError::inflatesTooLarge;
        if (status == Z_STREAM_END) {
            if (z.avail_in >= 2 && z.next_in[0] == 0x1F && z.next_in[1] == 0x8B && inflateReset(&z) == Z_OK) continue;
            return ImportError::none;
        }
        // A stream cut short wants input there is no more of.
        if (status != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) return ImportError::damaged;
    }
}

bool isGzip(const QByteArray& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// The first glyph box of a BDF wider or higher than a cell can be, from its
// BBX lines, read as FreeType reads them (leading digits, saturating).
// FreeType makes the bitmap of every glyph of a BDF while it opens the file,
// so the box has to be refused before.
std::optional<std::pair<int, int>> oversizedBdfBox(const QByteArray& bytes) {
    qsizetype at = 0;
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    if (!QByteArrayView(bytes).sliced(at).startsWith("STARTFONT")) return std::nullopt;
    const auto number = [](QByteArrayView field) {
        int value = 0;
        for (const char c : field) {
            if (c < '0' || c > '9') break;
            value = std::min(value * 10 + (c - '0'), 100000);
        }
        return value;
    };
    const QByteArrayView view(bytes);
    for (qsizetype line = at; line < view.size();) {
        qsizetype next = line;
        while (next < view.size() && view[next] != '\n' && view[next] != '\r') ++next;
        const QByteArrayView text = view.sliced(line, next - line);
        if (text.startsWith("BBX") && text.size() > 3 && (text[3] == ' ' || text[3] == '\t')) {
            std::array<QByteArrayView, 2> fields;
            std::size_t found = 0;
            qsizetype i = 3;
            while (found < fields.size() && i < text.size()) {
                while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
                const qsizetype from = i;
                while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
                if (i > from) fields[found++] = text.sliced(from, i - from);
            }
            const int wide = number(fields[0]);
            const int high = number(fields[1]);
            if (wide > 255 || high > 255) return std::pair{wide, high};
        }
        line = next + 1;
    }
    return std::nullopt;
}

// The bytes FreeType is given: a compressed font inflated, a BDF whose boxes
// no cell can hold refused. plain holds them when they differ from bytes.
std::optional<ImportRefusal> prepareSource(const QByteArray& bytes, QByteArray& plain,
                                           const std::atomic<bool>* cancel) {
    ImportRefusal refusal;
    plain = bytes;
    if (isGzip(bytes)) {
        plain.clear();
        refusal.error = inflateGzip(bytes, plain, cancel);
        if (refusal.error == ImportError::inflatesTooLarge) refusal.limit = kMaxInflatedFontSize;
        if (refusal.error != ImportError::none) return refusal;
    }
    if (const auto box = oversizedBdfBox(plain)) {
        refusal.error = ImportError::glyphTooLarge;
        refusal.tooWide = box->first > 255 ? box->first : 0;
        refusal.tooHigh = box->second > 255 ? box->second : 0;
        return refusal;
    }
    return std::nullopt;
}

// A FreeType call failed: the budget's doing, the user's, or the file's.
ImportRefusal freeTypeFailure(const Budget& budget, ImportError otherwise) {
    ImportRefusal refusal;
    if (budget.cancelled()) {
        refusal.error = ImportError::cancelled;
    } else if (budget.exhausted()) {
        refusal.error = ImportError::memoryLimit;
        refusal.limit = budget.limit();
    } else {
        refusal.error = otherwise;
    }
    return refusal;
}

}  // namespace

std::uint16_t jisOfShiftJis(std::uint16_t code) {
    const unsigned lead = code >> 8;
    const unsigned trail = code & 0xFF;
    unsigned row = 0;
    if (lead >= 0x81 && lead <= 0x9F)
        row = (lead - 0x81) * 2 + 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        row = (lead - 0xE0) * 2 + 63;
    else
        return 0;
    unsigned cell = 0;
    if (trail >= 0x40 && trail <= 0x7E)
        cell = trail - 0x3F;
    else if (trail >= 0x80 && trail <= 0x9E)
        cell = trail - 0x40;
    else if (trail >= 0x9F && trail <= 0xFC) {
        ++row;
        cell = trail - 0x9E;
    } else
        return 0;
    return static_cast<std::uint16_t>((row + 0x20) << 8 | (cell + 0x20));
}

bool isArgumentError(ImportError error) {
    switch (error) {
    case ImportError::noSuchFace:
    case ImportError::sizeNeeded:
    case ImportError::strikeNeeded:
    case ImportError::noSuchStrike:
    case ImportError::sizeOutOfRange:
    case ImportError::badName:
    case ImportError::cellTooLarge:
    case ImportError::fontTooLarge:
        return true;
    case ImportError::none:
    case ImportError::unreadable:
    case ImportError::damaged:
    case ImportError::inflatesTooLarge:
    case ImportError::glyphTooLarge:
    case ImportError::memoryLimit:
    case ImportError::noCell:
    case ImportError::noCharmap:
    case ImportError::noGlyphs:
    case ImportError::cancelled:
        return false;
    }
    return false;
}

QString strikesText(const std::vector<int>& sizes) {
    QStringList list;
    for (const int s : sizes) list << QString::number(s);
    return list.join(QStringLiteral(", "));
}

bool isHeaderName(const QString& name) {
    if (name.isEmpty() || name.size() > 8) return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; });
}

std::string headerNameOf(const QString& family) {
    std::string name;
    for (const QChar c : family) {
        if (name.size() == 8) break;
        if (c.unicode() > 0x20 && c.unicode() <= 0x7E) name.push_back(static_cast<char>(c.unicode()));
    }
    return name;
}

FontSource probeFontSource(const QByteArray& bytes, int face, const ImportWatch& watch) {
    FontSource source;
    QByteArray plain;
    if (const auto refused = prepareSource(bytes, plain, watch.cancel)) {
        source.refusal = *refused;
        return source;
    }
    Library library(watch.cancel);
    Face f;
    if (!library.get() || face < 0 || f.open(library.get(), plain, face) != 0) {
        source.refusal = freeTypeFailure(library.budget(), ImportError::unreadable);
        return source;
    }
    source.ok = true;
    source.faces = static_cast<int>(f->num_faces);
    source.scalable = FT_IS_SCALABLE(f.get());
    source.strikes = strikeSizes(f.get());
    source.family = QString::fromUtf8(f->family_name ? f->family_name : "");
    source.format = QString::fromLatin1(FT_Get_Font_Format(f.get()) ? FT_Get_Font_Format(f.get()) : "");
    return source;
}

ImportResult importFont(const QByteArray& bytes, const ImportOptions& options, const QString& fallbackName,
                        const ImportWatch& watch) {
    if (!options.name.isEmpty() && !isHeaderName(options.name)) {
        ImportResult r = failure(ImportError::badName);
        r.refusedName = options.name;
        return r;
    }
    if (options.size != 0 && (options.size < 1 || options.size > 255)) {
        ImportResult r = failure(ImportError::sizeOutOfRange);
        r.askedSize = options.size;
        return r;
    }
    if (options.face < 0) {
        ImportResult r = failure(ImportError::noSuchFace);
        r.askedFace = options.face;
        return r;
    }

    QByteArray plain;
    if (const auto refused = prepareSource(bytes, plain, watch.cancel)) return failure(*refused);
    Library library(watch.cancel, options.memoryBudget);
    if (!library.get()) return failure(freeTypeFailure(library.budget(), ImportError::memoryLimit));
    const Budget& budget = library.budget();
    Face face;
    if (face.open(library.get(), plain, options.face) != 0) {
        if (budget.exhausted()) return failure(freeTypeFailure(budget, ImportError::unreadable));
        // A face index past the end fails like a file that is no font; the
        // first face tells which it is. (Opening a face parses the whole of a
        // BDF, so the first face is not opened first each time.)
        Face first;
        if (options.face == 0 || first.open(library.get(), plain, 0) != 0)
            return failure(freeTypeFailure(budget, ImportError::unreadable));
        ImportResult r = failure(ImportError::noSuchFace);
        r.faces = static_cast<int>(first->num_faces);
        r.askedFace = options.face;
        return r;
    }

    ImportResult result;
    result.strikes = strikeSizes(face.get());
    result.scalable = FT_IS_SCALABLE(face.get());

    // The strike or the outline size.
    int ascent = 0;
    if (options.size == 0) {
        if (result.scalable || result.strikes.size() != 1) {
            ImportResult r = failure(result.scalable          ? ImportError::sizeNeeded
                                     : result.strikes.empty() ? ImportError::noCell
                                                              : ImportError::strikeNeeded);
            r.strikes = result.strikes;
            r.scalable = result.scalable;
            return r;
        }
    }
    const int wantedSize = options.size != 0 ? options.size : result.strikes.front();
    const int strike = strikeIndex(face.get(), wantedSize);
    if (strike >= 0) {
        if (FT_Select_Size(face.get(), strike) != 0) return failure(freeTypeFailure(budget, ImportError::noCell));
        result.fromStrike = true;
        ascent = roundPixels(face->size->metrics.ascender);
        result.height = ascent - roundPixels(face->size->metrics.descender);
    } else if (result.scalable) {
        if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(wantedSize)) != 0)
            return failure(freeTypeFailure(budget, ImportError::noCell));
        ascent = outlineAscent(face.get(), wantedSize);
        result.height = wantedSize;
    } else {
        ImportResult r = failure(ImportError::noSuchStrike);
        r.askedSize = wantedSize;
        r.strikes = result.strikes;
        return r;
    }
    result.size = wantedSize;
    if (options.cellHeight > 0) result.height = options.cellHeight;
    if (options.baseline >= 0) ascent = options.baseline;
    result.baseline = ascent;
    if (result.height <= 0) return failure(ImportError::noCell);
    if (result.height > 255) {
        ImportResult r = failure(ImportError::cellTooLarge);
        r.tooHigh = result.height;
        return r;
    }

    const Lookup lookup = chooseLookup(face.get(), options.kind);
    if (lookup == Lookup::none) {
        ImportResult r = failure(ImportError::noCharmap);
        // A font of Kanji asked for ANK, or the other way round.
        r.otherKind = declaresCharset(
            face.get(), options.kind == ImportKind::ank ? QLatin1String("JISX0208") : QLatin1String("JISX0201"));
        return r;
    }

    // Which glyph each code takes, then the glyphs loaded in glyph order: a
    // gzip-compressed PCF is read as a stream that can only go forwards, and
    // each step back inflates the file again from its start.
    std::vector<Wanted> wanted = wantedCodes(options.kind, lookup);
    std::vector<FT_UInt> glyphOf(wanted.size(), 0);
    std::vector<std::pair<FT_UInt, std::size_t>> order;
    order.reserve(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto& w = wanted[i];
        FT_UInt index = w.charCode ? FT_Get_Char_Index(face.get(), w.charCode) : 0;
        if (index == 0 && w.alternative) index = FT_Get_Char_Index(face.get(), w.alternative);
        glyphOf[i] = index;
        if (index) order.emplace_back(index, i);
    }
    std::sort(order.begin(), order.end());

    // Codes without a glyph are done at once; the others as their glyphs load.
    const int total = static_cast<int>(wanted.size());
    const int withoutGlyph = total - static_cast<int>(order.size());
    const auto report = [&](std::size_t done) {
        if (watch.progress) watch.progress(withoutGlyph + static_cast<int>(done), total);
    };
    report(0);

    // Loaded without rendering first, so that an outline whose box no cell
    // can hold is refused before its bitmap is made.
    const FT_Int32 flags = FT_LOAD_TARGET_MONO;
    GlyphStore store(library.get(), ascent, result.height, order.size());
    std::vector<int> slotOf(wanted.size(), -1);
    std::vector<StoredGlyph> stored;
    stored.reserve(order.size());
    int widest = 0;
    int rightmost = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k % 64 == 0) {
            if (isCancelled(watch.cancel)) return failure(ImportError::cancelled);
            if (k > 0) report(k);
        }
        const auto [index, i] = order[k];
        if (k > 0 && order[k - 1].first == index) {
            slotOf[i] = slotOf[order[k - 1].second];
            continue;
        }
        if (FT_Load_Glyph(face.get(), index, flags) != 0) {
            if (budget.exhausted()) return failure(freeTypeFailure(budget, ImportError::memoryLimit));
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        int boxWidth = static_cast<int>(slot->bitmap.width);
        int boxHeight = static_cast<int>(slot->bitmap.rows);
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            FT_Outline_Get_CBox(&slot->outline, &box);
            boxWidth = static_cast<int>(std::min<FT_Pos>(((box.xMax + 63) >> 6) - (box.xMin >> 6), 100000));
            boxHeight = static_cast<int>(std::min<FT_Pos>(((box.yMax + 63) >> 6) - (box.yMin >> 6), 100000));
        }
        if (boxWidth > 255 || boxHeight > 255) {
            ImportResult r = failure(ImportError::glyphTooLarge);
            r.tooWide = boxWidth > 255 ? boxWidth : 0;
            r.tooHigh = boxHeight > 255 ? boxHeight : 0;
            return r;
        }
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
            if (budget.exhausted()) return failure(freeTypeFailure(budget, ImportError::memoryLimit));
            continue;
        }
        stored.push_back(store.keep(slot));
        const StoredGlyph& g = stored.back();
        slotOf[i] = static_cast<int>(stored.size() - 1);
        widest = std::max(widest, g.advance);
        rightmost = std::max(rightmost, g.left + g.width);
        // The cell only grows: stop as soon as it can no longer be made. A cell
        // of the user's cuts what does not fit instead.
        if (options.cellWidth == 0 && widest > 255) {
            ImportResult r = failure(ImportError::cellTooLarge);
            r.tooWide = widest;
            return r;
        }
        if (const auto size = fontSize(options.kind, wanted.size(), options.cellWidth > 0 ? options.cellWidth : widest,
                                       result.height);
            size > fontx::kMaxFontFileSize) {
            ImportResult r = failure(ImportError::fontTooLarge);
            r.fontBytes = size;
            return r;
        }
    }

    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (slotOf[i] >= 0) ++result.filled;
        if (!wanted[i].counts) continue;
        ++result.wanted;
        if (slotOf[i] < 0) ++result.missing;
    }
    if (stored.empty()) return failure(ImportError::noGlyphs);

    // Glyphs without an advance (a font that only draws) still need their dots.
    result.width = options.cellWidth > 0 ? options.cellWidth : widest > 0 ? widest : std::clamp(rightmost, 1, 255);

    if (!options.name.isEmpty())
        result.name = options.name.toStdString();
    else {
        result.name = headerNameOf(QString::fromUtf8(face->family_name ? face->family_name : ""));
        if (result.name.empty()) result.name = headerNameOf(fallbackName);
    }

    // The wanted codes run in the order of the font's glyphs, so glyph i is
    // the i-th cell after the header and block table.
    const auto w = static_cast<std::uint8_t>(result.width);
    const auto h = static_cast<std::uint8_t>(result.height);
    result.font = options.kind == ImportKind::ank ? fontx::makeAnkFont(result.name, w, h, {})
                                                  : fontx::makeKanjiFont(result.name, w, h, cp932KanjiBlocks(), {});
    const auto glyphBytes = static_cast<std::size_t>(fontx::fontBytes(w, h));
    const std::size_t dataStart = result.font.size() - wanted.size() * glyphBytes;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (slotOf[i] < 0) continue;
        const std::span<std::uint8_t> cell(result.font.data() + dataStart + i * glyphBytes, glyphBytes);
        if (store.place(stored[static_cast<std::size_t>(slotOf[i])], cell, result.width))
            result.clipped.push_back(wanted[i].code);
    }
    std::sort(result.clipped.begin(), result.clipped.end());
    report(order.size());
    return result;
}

ImportResult importFontFile(const QString& path, const ImportOptions& options) {
    const FileRead read = readWholeFile(path, kMaxImportSourceSize);
    if (!read.ok()) {
        ImportResult result = failure(ImportError::unreadable);
        result.fileError = read.error;
        return result;
    }
    return importFont(read.bytes, options, QFileInfo(path).baseName());
}

}  // namespace dotscope::app
