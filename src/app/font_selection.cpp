/*
 * Gathers what the window shows for a font entry, stopping at the first step that fails.
 * selectFont takes the kind from the header, then checks that the file exists, then opens the font
 * through the cache. Fields belonging to steps not reached keep their defaults.
 */
#include "font_selection.h"

#include "fontx/fontx_attributes.h"
#include "fontx/fontx_coverage.h"
#include "lcd_refresh.h"
#include "text_codec.h"
#include "tfname.h"

namespace dotscope::app {

FontSelection selectFont(const QString& path, fontx::FontCache& fonts) {
    FontSelection selection;
    fontx::FontxInfo info;
    fontx::readFontxInfo(fontx::pathFromUtf8(path.toStdString()), info);
    selection.kind = fontx::knownCodeType(info.codetype);
    if (!selection.kind) return selection;
    // Tested after the kind, so that a missing file still names the side that takes its path.
    selection.exists = TFName::fileExists(path);
    if (!selection.exists) return selection;
    FontOpen opened = openFont(path, fonts);
    if (opened.error) {
        // kind and exists stay set on this path while font stays null, so callers must check
        // before using font.
        selection.error = std::move(opened.error);
        return selection;
    }
    selection.font = opened.font;
    selection.attributes = attributeLinesOf(*opened.font);
    selection.codesLookLikeUnicode = *selection.kind == fontx::CodeType::kanji &&
                                     fontx::codesLookLikeUnicode(*opened.font);
    return selection;
}

QStringList attributeLinesOf(const fontx::FontxFile& font) {
    QStringList lines;
    for (const std::string& line : fontx::attributeLines(font.info(), font.blocks()))
        lines << fromShiftJis(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    return lines;
}

}  // namespace dotscope::app
