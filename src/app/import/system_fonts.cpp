/*
 * Lists installed fonts whose bitmap strikes can serve as a source of Japanese glyphs.
 * japaneseBitmapFonts gathers candidates in two passes, first from fontconfig's own list and then
 * from the files in its folders, with one set of paths shared between them so that the second pass
 * adds no file the first has seen. describeSourceFont then opens the candidates with FreeType,
 * fills in sizes and coverage, and drops those without either. Fontconfig is queried through a
 * configuration of its own, built and released within the call.
 */
#include "system_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

namespace dotscope::app {
namespace {

// A Kanji of JIS X 0208's first level (亜) and a half-width katakana (ｱ).
constexpr FT_ULong kKanjiProbe = 0x4E9C;
constexpr FT_ULong kHankakuProbe = 0xFF71;

// A null text counts as no match. Comparing the prefix alone lets a registry name with a year
// behind it, such as "JISX0208.1983", pass for "JISX0208".
bool startsWith(const char* text, const char* prefix) {
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Selecting the charmap changes the face's current one, and fails for a face without a Unicode
// map, which then covers nothing here. Glyph index 0 is FreeType's "missing glyph", so it means
// the character is absent.
bool hasUnicodeChar(FT_Face face, FT_ULong c) {
    return FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 && FT_Get_Char_Index(face, c) != 0;
}

// Fontconfig as the desktop has it, less the rule that hides bitmap fonts
// from it (Debian's 70-no-bitmaps.conf): here they are the point.
FcConfig* configWithBitmaps() {
    // Loads the configuration files without scanning fonts yet, so the rule below can still take
    // part when FcConfigBuildFonts applies the selection. The result is not made the process's
    // current configuration; the caller owns it and must destroy it.
    FcConfig* config = FcInitLoadConfig();
    if (!config) return nullptr;
    // In fontconfig an acceptfont rule wins over a rejectfont rule that matches the same font, so
    // adding this one is enough and the hiding rule need not be found or removed.
    static const FcChar8 kAcceptBitmaps[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont><acceptfont><pattern><patelt name="scalable"><bool>false</bool></patelt></pattern></acceptfont></selectfont>
</fontconfig>)";
    FcConfigParseAndLoadFromMemory(config, kAcceptBitmaps, FcFalse);
    if (!FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

bool isBitmapFontFile(const QString& name) {
    const QString lower = name.toLower();
    for (const char* suffix : {".pcf", ".pcf.gz", ".bdf", ".bdf.gz"})
        if (lower.endsWith(QLatin1String(suffix))) return true;
    return false;
}

}  // namespace

// On false the font may be partly filled in, so the caller must discard it. Family and style are
// taken from the face only where they are still empty, which keeps the names fontconfig gave.
bool describeSourceFont(SystemFont& font) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, QFile::encodeName(font.file).constData(), font.face, &face) != 0) return false;
    // Declared after libraryOwner so that it is destroyed first: closing the library frees its
    // faces, and a face released after that would be freed twice.
    const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, FT_Done_Face);
    if (face->num_fixed_sizes <= 0) return false;

    const char* encoding = nullptr;
    const char* registry = nullptr;
    // Succeeds for BDF and PCF faces only; the strings belong to the face and live as long as it
    // does. Fonts in a JIS charset are recognised by this registry name because they have no
    // Unicode map to probe.
    const bool bdfCharset = FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0;
    if (bdfCharset && startsWith(registry, "JISX0208")) {
        font.kanji = true;
    } else if (bdfCharset && startsWith(registry, "JISX0201")) {
        font.ank = true;
    } else {
        font.kanji = hasUnicodeChar(face, kKanjiProbe);
        font.ank = hasUnicodeChar(face, kHankakuProbe) && hasUnicodeChar(face, 'A');
    }
    if (!font.kanji && !font.ank) return false;

    font.pixelSizes.clear();
    for (FT_Int i = 0; i < face->num_fixed_sizes; ++i) {
        // y_ppem is in 1/64 pixel, and adding 32 rounds to the nearest: 1000 gives 1032 >> 6 = 16.
        // A strike that states no such size falls back to its height in the next line.
        const int size = static_cast<int>((face->available_sizes[i].y_ppem + 32) >> 6);
        const int pixels = size > 0 ? size : face->available_sizes[i].height;
        if (pixels > 0) font.pixelSizes.push_back(pixels);
    }
    std::sort(font.pixelSizes.begin(), font.pixelSizes.end());
    font.pixelSizes.erase(std::unique(font.pixelSizes.begin(), font.pixelSizes.end()), font.pixelSizes.end());
    if (font.family.isEmpty() && face->family_name) font.family = QString::fromUtf8(face->family_name);
    if (font.style.isEmpty() && face->style_name) font.style = QString::fromUtf8(face->style_name);
    return !font.pixelSizes.empty();
}

std::vector<SystemFont> japaneseBitmapFonts() {
    std::vector<SystemFont> found;
    FcConfig* config = configWithBitmaps();
    if (!config) return found;
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configOwner(config, FcConfigDestroy);

    // Fontconfig's fonts: those without outlines, and those that speak
    // Japanese (a TrueType font may carry bitmap strikes beside its outlines).
    QSet<QString> indexed;
    // An empty pattern matches every font in the configuration; the choice is made in the loop
    // below.
    FcPattern* all = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, FC_SCALABLE, FC_LANG, nullptr);
    FcFontSet* fonts = FcFontList(config, all, fields);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(all);
    std::vector<SystemFont> candidates;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* pattern = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) continue;
        SystemFont font;
        font.file = QString::fromUtf8(reinterpret_cast<const char*>(file));
        // Recorded before the filters, so a file turned down here is not brought back by the
        // folder pass.
        indexed.insert(font.file);
        FcBool scalable = FcFalse;
        FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable);
        FcLangSet* langs = nullptr;
        const bool japanese = FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) == FcResultMatch &&
                              FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
        // Only fonts with outlines are held to the language test. A pure bitmap font goes on
        // whatever its languages, and describeSourceFont decides by its glyphs.
        if (scalable && !japanese) continue;
        FcPatternGetInteger(pattern, FC_INDEX, 0, &font.face);
        FcChar8* text = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &text) == FcResultMatch)
            font.family = QString::fromUtf8(reinterpret_cast<const char*>(text));
        if (FcPatternGetString(pattern, FC_STYLE, 0, &text) == FcResultMatch)
            font.style = QString::fromUtf8(reinterpret_cast<const char*>(text));
        candidates.push_back(font);
    }
    // The strings read above belong to the patterns in this set; they have been copied into
    // QStrings by now.
    if (fonts) FcFontSetDestroy(fonts);

    // Bitmap fonts in fontconfig's folders that it left out.
    FcStrList* dirs = FcConfigGetFontDirs(config);
    // Fontconfig's list already includes the subfolders, so the iterator inside need not descend.
    for (FcChar8* dir; dirs && (dir = FcStrListNext(dirs)) != nullptr;) {
        QDirIterator files(QString::fromUtf8(reinterpret_cast<const char*>(dir)), QDir::Files);
        while (files.hasNext()) {
            const QString file = files.next();
            if (!indexed.contains(file) && isBitmapFontFile(file)) {
                SystemFont font;
                font.file = file;
                candidates.push_back(font);
                // Keeps a file from being added twice should its folder be listed more than once.
                // These entries have face 0 and no names until describeSourceFont reads them.
                indexed.insert(file);
            }
        }
    }
    if (dirs) FcStrListDone(dirs);

    for (SystemFont& font : candidates)
        if (describeSourceFont(font)) found.push_back(std::move(font));
    std::sort(found.begin(), found.end(), [](const SystemFont& a, const SystemFont& b) {
        return std::tie(a.family, a.style, a.file, a.face) < std::tie(b.family, b.style, b.file, b.face);
    });
    return found;
}

}  // namespace dotscope::app
