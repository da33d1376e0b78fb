#pragma once
// What every command of dotscope-render shares: where its words go, how it
// fails, and the inputs and outputs it reads and writes.

#include "app/file_error.h"
#include "cli_options.h"
#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"
#include "lcd/bitmap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace dotscope::cli {

Failure badArgument(const QString& message);
Failure badInput(const QString& message);
Failure badInput(const app::FileError& error);

class Session {
public:
    Session(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    // The message on standard error, with a hint at the usage for a bad argument.
    int fail(const Failure& failure);
    std::FILE* out() const { return out_; }
    std::FILE* err() const { return err_; }
    // "note: " and the text, on standard error.
    void note(const char* text);
    // A line of its own on standard error: what a command made, what it left out.
    void say(const QString& text);

private:
    std::FILE* out_;
    std::FILE* err_;
};

// A font named on the command line: it must be readable and carry the
// signature, and be of the kind asked for (none: either).
std::optional<Failure> openFont(const QString& path, std::optional<fontx::CodeType> wanted, fontx::FontCache& cache,
                                std::shared_ptr<const fontx::FontxFile>& font);
// A text as the program reads a text file; "-" reads standard input.
std::optional<Failure> readTextLines(const QString& path, QStringList& lines);
// Output files are written whole or not at all.
std::optional<Failure> writeWhole(const QString& path, const QByteArray& bytes);
std::optional<Failure> writeWhole(const QString& path, std::span<const std::uint8_t> bytes);
// Files that belong together (a Kanji and an ANK subset): all of them or none.
std::optional<Failure> writeTogether(const std::vector<std::pair<QString, QByteArray>>& files);
std::optional<Failure> writePng(const QString& path, const lcd::Bitmap& bitmap);

}  // namespace dotscope::cli
