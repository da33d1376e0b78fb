#pragma once
// One rendering of the LCD image from the view state: the fonts named there
// opened (through the cache), the text laid out, a font that cannot be read
// turned into an error.

#include "file_error.h"
#include "fontx/fontx_io.h"
#include "lcd/lcd_render.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace dotscope::app {

// The two fonts the view state names, as the rendering uses them.
struct ViewFonts {
    std::shared_ptr<const fontx::FontxFile> kanji;
    std::shared_ptr<const fontx::FontxFile> ank;
    std::optional<FileError> error;  // the font that could not be read, and why
    bool ok() const { return !error; }
    lcd::RenderFonts render() const { return {kanji.get(), ank.get()}; }
};

// A font path that is empty or names no existing file (or a folder) counts as
// no font. A font file that exists but cannot be read gives the error.
ViewFonts openViewFonts(const lcd::ViewState& state, fontx::FontCache& fonts);

struct RenderOutcome {
    std::optional<FileError> error;  // the font that could not be read, and why
    lcd::RenderStats stats;
    bool ok() const { return !error; }
};

// A font path that is empty or names no existing file counts as no font and its
// characters are skipped. A font file that exists but cannot be read ends the
// rendering with the image left white.
RenderOutcome renderLcd(lcd::Bitmap& target, const lcd::LineFetch& lines, const lcd::ViewState& state,
                        fontx::FontCache& fonts);
// The same with the fonts opened already (openViewFonts), for a caller that
// has more to do with them.
RenderOutcome renderLcd(lcd::Bitmap& target, const lcd::LineFetch& lines, const lcd::ViewState& state,
                        const ViewFonts& fonts);

// A font opened for a command of the window, as a rendering opens it.
struct FontOpen {
    std::shared_ptr<const fontx::FontxFile> font;
    std::optional<FileError> error;
};
FontOpen openFont(const QString& path, fontx::FontCache& fonts);

// Lines of UTF-8 text handed to the renderer in Shift-JIS, each converted only
// when the renderer asks for it.
lcd::LineFetch shiftJisLines(const QStringList& lines);

}  // namespace dotscope::app
