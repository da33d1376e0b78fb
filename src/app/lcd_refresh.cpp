#include "lcd_refresh.h"

#include "text_codec.h"
#include "tfname.h"

#include <memory>

namespace dotscope::app {
namespace {

bool namesExistingFile(const std::string& utf8Path) { return TFName::fileExists(QString::fromStdString(utf8Path)); }

}  // namespace

RenderOutcome renderLcd(lcd::Bitmap& target, const lcd::LineFetch& lines, const lcd::ViewState& state,
                        fontx::FontCache& fonts) {
    RenderOutcome outcome;
    std::shared_ptr<const fontx::FontxFile> kanji;
    std::shared_ptr<const fontx::FontxFile> ank;
    for (auto [path, slot] : {std::pair{&state.kanjiFontPath, &kanji}, std::pair{&state.ankFontPath, &ank}}) {
        if (!namesExistingFile(*path)) continue;
        auto loaded = fonts.open(fontx::pathFromUtf8(*path));
        if (!loaded) {
            target.resize(lcd::kLcdImageSize, lcd::kLcdImageSize);
            outcome.ok = false;
            outcome.error = QString::fromStdString(loaded.failure.message);
            return outcome;
        }
        *slot = std::move(loaded.font);
    }
    outcome.stats = lcd::renderLcdImage(target, lines, {kanji.get(), ank.get()}, state);
    return outcome;
}

lcd::LineFetch shiftJisLines(const QStringList& lines) {
    return [&lines](std::size_t index, std::string& out) {
        if (index >= static_cast<std::size_t>(lines.size())) return false;
        const QByteArray bytes = toShiftJis(lines[static_cast<qsizetype>(index)]);
        out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    };
}

}  // namespace dotscope::app
