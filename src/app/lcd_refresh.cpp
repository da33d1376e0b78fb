/*
 * Opens the fonts a view state names and hands them to the renderer together with a source of
 * Shift-JIS lines. openViewFonts separates a font that is merely absent from one that fails to
 * load; the latter travels in ViewFonts to renderLcd, which then draws no text and passes the
 * error on.
 */
#include "lcd_refresh.h"

#include "text_codec.h"

#include <memory>

namespace dotscope::app {
namespace {

FileError fontError(const fontx::LoadFailure& failure, const QString& path) {
    return fileErrorOf(failure, FileAction::openFont, path, static_cast<qint64>(fontx::kMaxFontFileSize));
}

}  // namespace

// Stricter than openViewFonts: a path that names no file is an error here too.
FontOpen openFont(const QString& path, fontx::FontCache& fonts) {
    auto loaded = fonts.open(fontx::pathFromUtf8(path.toStdString()));
    if (!loaded) return {nullptr, fontError(loaded.failure, path)};
    return {std::move(loaded.font), std::nullopt};
}

ViewFonts openViewFonts(const lcd::ViewState& state, fontx::FontCache& fonts) {
    ViewFonts opened;
    for (auto [path, slot] :
         {std::pair{&state.kanjiFontPath, &opened.kanji}, std::pair{&state.ankFontPath, &opened.ank}}) {
        if (path->empty()) continue;
        // The cache asks the file system once; a path that names no file, or a
        // folder, is no font and its characters are skipped without a word.
        auto loaded = fonts.open(fontx::pathFromUtf8(*path));
        if (!loaded &&
            (loaded.failure.error == fontx::LoadError::notFound || loaded.failure.error == fontx::LoadError::folder))
            continue;
        // The first failure ends the loop and drops a font already opened, so an error never comes
        // with fonts. Kanji is tried first and so is reported first.
        if (!loaded) return {nullptr, nullptr, fontError(loaded.failure, QString::fromStdString(*path))};
        *slot = std::move(loaded.font);
    }
    return opened;
}

RenderOutcome renderLcd(lcd::Bitmap& target, const lcd::LineFetch& lines, const lcd::ViewState& state,
                        fontx::FontCache& fonts) {
    return renderLcd(target, lines, state, openViewFonts(state, fonts));
}

RenderOutcome renderLcd(lcd::Bitmap& target, const lcd::LineFetch& lines, const lcd::ViewState& state,
                        const ViewFonts& opened) {
    RenderOutcome outcome;
    if (!opened.ok()) {
        target.resize(lcd::kLcdImageSize, lcd::kLcdImageSize);
        outcome.error = opened.error;
        return outcome;
    }
    // render() gives bare pointers; the shared pointers in opened keep the fonts alive during the
    // call.
    outcome.stats = lcd::renderLcdImage(target, lines, opened.render(), state);
    return outcome;
}

// The returned function holds a reference to the list, not a copy, so the list must outlive it and
// must not be a temporary. An index past the end returns false and leaves out untouched.
lcd::LineFetch shiftJisLines(const QStringList& lines) {
    return [&lines](std::size_t index, std::string& out) {
        if (index >= static_cast<std::size_t>(lines.size())) return false;
        const QByteArray bytes = toShiftJis(lines[static_cast<qsizetype>(index)]);
        out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    };
}

}  // namespace dotscope::app
