#pragma once
// FONTX2 fonts made from the fonts people have: X11 bitmap fonts (PCF, also
// gzip-compressed, and BDF), TrueType/OpenType fonts (a bitmap strike, or the
// outlines rendered monochrome) and Windows FNT, read through FreeType.

#include "app/file_error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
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
    int size = 0;  // pixels: picks a bitmap strike, or renders outlines; 0 when not given
    int face = 0;  // the face of a font collection
    QString name;  // the header name; empty: from the family name
};

enum class ImportError {
    none,
    unreadable,      // not a font file FreeType can read
    noSuchFace,      // the face index lies beyond the file's faces
    sizeNeeded,      // an outline font, and no size
    strikeNeeded,    // several bitmap strikes, and no size
    noSuchStrike,    // a bitmap font without a strike of the size asked for
    sizeOutOfRange,  // a size outside 1-255
    badName,         // a name that is not 1 to 8 printable ASCII characters
    cellTooLarge,    // the cell would be wider or higher than 255 dots
    fontTooLarge,    // the font would be larger than Dotscope reads
    noCell,          // the strike's metrics give no cell
    noGlyphs,        // no glyph for any code asked for
};

// A wrong option rather than a file that will not do.
bool isArgumentError(ImportError error);

struct ImportResult {
    ImportError error = ImportError::none;
    QString detail;                      // the reason in the file's or FreeType's terms, the name refused
    std::optional<FileError> fileError;  // unreadable: the file itself could not be read
    std::vector<int> strikes;            // pixel sizes of the bitmap strikes, ascending
    bool scalable = false;               // has outlines
    std::vector<std::uint8_t> font;      // the FONTX2 file
    std::string name;                    // the header name written
    int width = 0;                       // the cell
    int height = 0;
    int size = 0;             // the strike or pixel size used
    bool fromStrike = false;  // a bitmap strike rather than rendered outlines
    int wanted = 0;           // codes that stand for a character
    int missing = 0;          // of those, codes the source has no glyph for (blank)
    int clipped = 0;          // codes whose glyph had dots outside the cell
    bool ok() const { return error == ImportError::none; }
};

// The sizes of a font before it is imported, for a choice of strikes.
struct FontSource {
    bool ok = false;
    int faces = 0;
    bool scalable = false;
    std::vector<int> strikes;  // pixel sizes, ascending
    QString family;
    QString format;  // FreeType's word for it: "PCF", "BDF", "TrueType", "CFF", "Windows FNT"
};

FontSource probeFontSource(const QByteArray& bytes, int face = 0);

// fallbackName names the font when its family name has no ASCII letters.
ImportResult importFont(const QByteArray& bytes, const ImportOptions& options, const QString& fallbackName = {});

// Far above the largest CJK font collections (tens of MB); keeps a disk image
// named like a font from being read into memory.
inline constexpr qint64 kMaxImportSourceSize = 512LL * 1024 * 1024;

// The file read whole (only a regular file; a folder, pipe or device is
// refused as unreadable, with the reason in detail), then imported.
ImportResult importFontFile(const QString& path, const ImportOptions& options);

// The JIS X 0208 row/cell code (0x2121-0x7E7E) of a Shift-JIS code; 0 beyond
// the 94 rows (lead bytes F0-FC) or for a trail byte outside 40-7E, 80-FC.
std::uint16_t jisOfShiftJis(std::uint16_t code);

// 1 to 8 printable ASCII characters, as a header name given by hand must be.
bool isHeaderName(const QString& name);

// The header name a family name gives: its first eight printable ASCII
// characters other than the space; empty when it has none.
std::string headerNameOf(const QString& family);

}  // namespace dotscope::app
