#pragma once
// FONTX2 fonts made from the fonts people have: X11 bitmap fonts (PCF, also
// gzip-compressed, and BDF), TrueType/OpenType fonts (a bitmap strike, or the
// outlines rendered monochrome) and Windows FNT, read through FreeType.

#include "app/file_error.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dotscope::app {

enum class ImportKind {
    kanji,  // every code page 932 double-byte code, in the blocks of cp932KanjiBlocks
    ank,    // 256 codes: ASCII at 0x20-0x7E, half-width katakana at 0xA1-0xDF
};

struct ImportOptions {
    ImportKind kind = ImportKind::kanji;
    int size = 0;                    // pixels: picks a bitmap strike, or renders outlines; 0 when not given
    int face = 0;                    // the face of a font collection
    QString name;                    // the header name; empty: from the family name
    std::uint64_t memoryBudget = 0;  // what FreeType may allocate; 0: kImportMemoryBudget
    // The cell firmware wants: the rows above the baseline (a glyph standing on
    // it has its lowest dot on row baseline - 1), and the cell's size; glyphs
    // are placed on the baseline and cut or padded. -1 and 0: the source's.
    int baseline = -1;
    int cellWidth = 0;
    int cellHeight = 0;
};

enum class ImportError {
    none,
    unreadable,        // not a font file FreeType can read
    damaged,           // a gzip-compressed file whose stream is broken
    inflatesTooLarge,  // a gzip-compressed file that inflates beyond kMaxInflatedFontSize
    noSuchFace,        // the face index lies beyond the file's faces
    sizeNeeded,        // an outline font, and no size
    strikeNeeded,      // several bitmap strikes, and no size
    noSuchStrike,      // a bitmap font without a strike of the size asked for
    sizeOutOfRange,    // a size outside 1-255
    badName,           // a name that is not 1 to 8 printable ASCII characters
    cellTooLarge,      // the cell would be wider or higher than 255 dots
    glyphTooLarge,     // a glyph's box is wider or higher than 255 dots: no cell could hold it
    fontTooLarge,      // the font would be larger than Dotscope reads
    memoryLimit,       // reading the font took more memory than kImportMemoryBudget
    noCell,            // the strike's metrics give no cell
    noCharmap,         // no character map the codes can be looked up in
    noGlyphs,          // no glyph for any code asked for
    cancelled,         // stopped through ImportWatch::cancel
};

// A wrong option rather than a file that will not do.
bool isArgumentError(ImportError error);

// Why an import or a probe was refused, with what the refusal is about.
struct ImportRefusal {
    ImportError error = ImportError::none;
    std::optional<FileError> fileError;  // unreadable: the file itself could not be read
    int faces = 0;                       // noSuchFace: the faces the file has
    int askedSize = 0;                   // noSuchStrike, sizeOutOfRange: the size asked for
    int askedFace = 0;                   // noSuchFace: the face asked for
    QString refusedName;                 // badName
    int tooWide = 0;                     // cellTooLarge, glyphTooLarge: dots across beyond 255, else 0
    int tooHigh = 0;                     // cellTooLarge, glyphTooLarge: dots down beyond 255, else 0
    std::uint64_t fontBytes = 0;         // fontTooLarge: the size the font would have
    std::uint64_t limit = 0;             // inflatesTooLarge, memoryLimit: the bound, in bytes
    bool otherKind = false;    // noCharmap: the font is of the other kind (JIS X 0208 for ANK, JIS X 0201 for Kanji)
    std::vector<int> strikes;  // the pixel sizes of the bitmap strikes, ascending (also of a font imported)
    bool scalable = false;     // has outlines
    bool ok() const { return error == ImportError::none; }
};

struct ImportResult : ImportRefusal {
    std::vector<std::uint8_t> font;  // the FONTX2 file
    std::string name;                // the header name written
    int width = 0;                   // the cell
    int height = 0;
    int baseline = 0;         // the rows above the baseline
    int size = 0;             // the strike or pixel size used
    bool fromStrike = false;  // a bitmap strike rather than rendered outlines
    int wanted = 0;           // codes that stand for a character
    int missing = 0;          // of those, codes the source has no glyph for (blank)
    // Codes given a glyph, of all the font's codes: also control codes and
    // others that stand for no character, where the source draws them.
    int filled = 0;
    // Codes whose glyph had dots outside the cell, ascending: of the codes
    // that stand for a character, and of the others the source has glyphs for.
    std::vector<std::uint16_t> clipped;
};

// The sizes of a font before it is imported, for a choice of strikes.
struct FontSource {
    bool ok = false;
    ImportRefusal refusal;  // why not ok
    int faces = 0;
    bool scalable = false;
    std::vector<int> strikes;  // pixel sizes, ascending
    QString family;
    QString format;  // FreeType's word for it: "PCF", "BDF", "TrueType", "CFF", "Windows FNT"
};

// How a caller on another thread follows an import and stops it.
struct ImportWatch {
    // Set from any thread: the import or probe stops soon after, cancelled,
    // even inside FreeType (its next allocation fails).
    const std::atomic<bool>* cancel = nullptr;
    // Codes done of codes to do, now and then, on the importing thread.
    std::function<void(int done, int total)> progress;
};

// A gzip-compressed font is inflated into memory first, at most this much:
// FreeType's own gzip stream inflates from the start again at every step
// back, which a crafted file turns into minutes. The largest real bitmap
// fonts are a few megabytes.
inline constexpr std::uint64_t kMaxInflatedFontSize = 64ull * 1024 * 1024;
// What FreeType may allocate while reading one font: a BDF of big glyph boxes
// without rows would otherwise take hundreds of bytes of memory per byte of
// file. Reading the largest CJK collection takes a small part of it.
inline constexpr std::uint64_t kImportMemoryBudget = 192ull * 1024 * 1024;

FontSource probeFontSource(const QByteArray& bytes, int face = 0, const ImportWatch& watch = {});

// fallbackName names the font when its family name has no ASCII letters.
ImportResult importFont(const QByteArray& bytes, const ImportOptions& options, const QString& fallbackName = {},
                        const ImportWatch& watch = {});

// Far above the largest CJK font collections (tens of MB); keeps a disk image
// named like a font from being read into memory.
inline constexpr qint64 kMaxImportSourceSize = 512LL * 1024 * 1024;

// The file read whole (only a regular file; a folder, pipe or device is
// refused as unreadable, with the reason in detail), then imported.
ImportResult importFontFile(const QString& path, const ImportOptions& options);

// The JIS X 0208 row/cell code (0x2121-0x7E7E) of a Shift-JIS code; 0 beyond
// the 94 rows (lead bytes F0-FC) or for a trail byte outside 40-7E, 80-FC.
std::uint16_t jisOfShiftJis(std::uint16_t code);

// The sizes of strikes as a message lists them: "8, 12, 16".
QString strikesText(const std::vector<int>& sizes);

// 1 to 8 printable ASCII characters, as a header name given by hand must be.
bool isHeaderName(const QString& name);

// The header name a family name gives: its first eight printable ASCII
// characters other than the space; empty when it has none.
std::string headerNameOf(const QString& family);

}  // namespace dotscope::app
