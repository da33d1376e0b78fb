/*
 * Gives commands a common way to report, read and write. The file functions turn an error of the
 * app layer into a Failure, with none meaning success, and the readers hand their result back
 * through a reference. They print nothing themselves: a Failure reaches the error stream through
 * Session::fail, which also returns the exit code.
 */
#include "cli_session.h"

#include "app/lcd_refresh.h"
#include "app/png_file.h"
#include "app/text_file.h"
#include "cli_messages.h"
#include "render_cli.h"

#include <QFile>

namespace dotscope::cli {

Failure badArgument(const QString& message) { return {kExitBadArgument, message}; }
Failure badInput(const QString& message) { return {kExitBadInput, message}; }
// A file that cannot be written ends in kExitBadInput as well, so the exit code does not tell
// reading from writing.
Failure badInput(const app::FileError& error) { return badInput(englishMessage(error)); }

// The message is passed as an argument and not as the format, so a percent sign in a file name
// prints as it stands.
int Session::fail(const Failure& f) {
    std::fprintf(err_, "dotscope-render: %s\n", f.message.toUtf8().constData());
    if (f.code == kExitBadArgument) std::fputs("run 'dotscope-render --help' for usage\n", err_);
    return f.code;
}

void Session::note(const char* text) { std::fprintf(err_, "note: %s\n", text); }

void Session::say(const QString& text) { std::fprintf(err_, "%s\n", text.toUtf8().constData()); }

std::optional<Failure> openFont(const QString& path, std::optional<fontx::CodeType> wanted, fontx::FontCache& cache,
                                std::shared_ptr<const fontx::FontxFile>& font) {
    app::FontOpen opened = app::openFont(path, cache);
    if (opened.error) return badInput(*opened.error);
    if (!fontx::fontTypeOf(opened.font->bytes()))
        return badInput(
            app::FileError{.action = app::FileAction::openFont, .fault = app::FileFault::notFontx, .path = path});
    const int type = opened.font->info().codetype;
    const auto kind = fontx::knownCodeType(type);
    // With no kind wanted this test is skipped. One arg call fills all three markers in a single
    // pass; chained calls would also replace a "%2" that is part of the path.
    if (wanted && kind != wanted) {
        return badInput(
            QStringLiteral("\"%1\" is %2, not %3")
                .arg(path,
                     kind == fontx::CodeType::ank     ? QStringLiteral("an ANK font (code type 0)")
                     : kind == fontx::CodeType::kanji ? QStringLiteral("a Kanji font (code type 1)")
                                                      : QStringLiteral("a font of code type %1").arg(type),
                     *wanted == fontx::CodeType::ank ? QStringLiteral("an ANK font") : QStringLiteral("a Kanji font")));
    }
    // Set only after the checks, so on failure the caller's pointer keeps what it held.
    font = std::move(opened.font);
    return std::nullopt;
}

std::optional<Failure> readTextLines(const QString& path, QStringList& lines) {
    if (path == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) return badInput(QStringLiteral("cannot read standard input"));
        // One byte more than the limit is asked for: input of exactly kMaxTextFileSize bytes
        // passes, and anything longer is noticed without reading it all.
        const QByteArray bytes = in.read(app::kMaxTextFileSize + 1);
        if (bytes.size() > app::kMaxTextFileSize) return badInput(QStringLiteral("standard input is too large"));
        lines = app::splitLines(app::decodeText(bytes).text);
        return std::nullopt;
    }
    const auto read = app::readTextFile(path);
    if (!read.ok()) return badInput(*read.error);
    lines = app::splitLines(read.decoded.text);
    return std::nullopt;
}

std::optional<Failure> writeWhole(const QString& path, const QByteArray& bytes) {
    if (const auto error = app::writeFileAtomically(path, bytes)) return badInput(*error);
    return std::nullopt;
}

std::optional<Failure> writeWhole(const QString& path, std::span<const std::uint8_t> bytes) {
    if (const auto error = app::writeFileAtomically(path, bytes)) return badInput(*error);
    return std::nullopt;
}

// The whole set goes down in one call; a loop over writeWhole could leave the first file written
// when the second fails.
std::optional<Failure> writeTogether(const std::vector<std::pair<QString, QByteArray>>& files) {
    if (const auto error = app::writeFilesTogether(files)) return badInput(*error);
    return std::nullopt;
}

std::optional<Failure> writePng(const QString& path, const lcd::Bitmap& bitmap) {
    if (const auto error = app::writePngFile(path, bitmap)) return badInput(*error);
    return std::nullopt;
}

}  // namespace dotscope::cli
