#pragma once
// One rendering of the LCD image from the view state: the fonts named there
// opened (through the cache), the text laid out, failures turned into a message.

#include "fontx/fontx_io.h"
#include "lcd/lcd_render.h"

#include <QString>
#include <QStringList>

namespace dotscope::app {

struct RenderOutcome {
    bool ok = true;
    QString error;  // the font that could not be read, and why
    lcd::RenderStats stats;
};

// A font path that is empty or names no existing file counts as no font and its
// characters are skipped. A font file that exists but cannot be read ends the
// rendering with the image left white.
RenderOutcome renderLcd(lcd::Bitmap& target, const lcd::LineFetch& lines, const lcd::ViewState& state,
                        fontx::FontCache& fonts);

// Lines of UTF-8 text handed to the renderer in Shift-JIS, each converted only
// when the renderer asks for it.
lcd::LineFetch shiftJisLines(const QStringList& lines);

}  // namespace dotscope::app
