// Time and memory of an import of each crafted font that once cost minutes
// or gigabytes, each in a process of its own: the figures of the Reliability
// table. The inputs are made here; the Shinonome ones need xfonts-shinonome.
//
//   build/default/bench/dotscope_crafted_import_costs

#include "app/import/font_import.h"
#include "support/crafted_fonts.h"

#include <QFile>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace dotscope;

// An unopenable path gives an empty array, which spread passes on and measure reports as a font
// that is not installed.
QByteArray fileBytes(const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the two size limits and the memory budget get a text of their own; any further error falls
// to the default and reads as a plain refusal.
const char* errorName(app::ImportError error) {
    switch (error) {
    case app::ImportError::none:
        return "imported";
    case app::ImportError::inflatesTooLarge:
        return "refused: inflates past 64 MB";
    case app::ImportError::glyphTooLarge:
        return "refused: glyph box past 255 dots";
    case app::ImportError::memoryLimit:
        return "refused: memory budget";
    default:
        return "refused";
    }
}

// The input is held as a function, not as bytes, so that measure builds it only when its turn
// comes and frees it on return. Large inputs therefore never pile up in the parent.
struct Crafted {
    std::string what;
    std::function<QByteArray()> make;
    app::ImportKind kind;
};

// Making the input comes before the clock starts, so the wall time covers fork, import and exit of
// the child but not the making of the font.
void measure(const Crafted& c) {
    const QByteArray bytes = c.make();
    if (bytes.isEmpty()) {
        std::printf("| %s | (source font not installed) | | | |\n", c.what.c_str());
        return;
    }
    int pipe_[2];
    if (pipe(pipe_) != 0) return;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        app::ImportOptions options;
        options.kind = c.kind;
        const auto r = app::importFont(bytes, options, QStringLiteral("CRAFTED"));
        // Only the error code crosses to the parent, as the imported font dies with the child. One
        // int fits in the pipe's buffer, so the child can write and end although the parent reads
        // only after waiting.
        const int error = static_cast<int>(r.error);
        (void)!write(pipe_[1], &error, sizeof error);
        // Unlike exit, this leaves stdio unflushed: table rows still buffered at the fork would
        // otherwise be printed a second time by the child.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child. The total over all children would carry the largest
    // peak memory of earlier inputs into later rows.
    wait4(child, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int error = -1;
    (void)!read(pipe_[0], &error, sizeof error);
    close(pipe_[0]);
    close(pipe_[1]);
    // User and system time are added, seconds and microseconds apart: 1 s 250,000 us of user and 0
    // s 500,000 us of system time give 1 + 0.75 = 1.75 s.
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux reports ru_maxrss in kilobytes, so one division by 1024 gives megabytes.
    std::printf("| %s | %.0f KB | %s | %.2f s (%.2f s CPU) | %.0f MB |\n", c.what.c_str(),
                static_cast<double>(bytes.size()) / 1024.0, errorName(static_cast<app::ImportError>(error)), wall, cpu,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
}

// A BDF of glyph boxes without rows, about bytes long.
QByteArray bombOf(std::size_t bytes, int width, int height) {
    // A font of one glyph is built just to learn its size; that size less 240 counts as the cost
    // of each glyph, and bytes divided by it gives the number of glyphs.
    const auto record = static_cast<std::size_t>(test::boxBombBdf(1, width, height).size());
    return test::boxBombBdf(static_cast<int>(bytes / (record - 240)), width, height);
}

}  // namespace

int main() {
    constexpr std::uint32_t MB = 1024 * 1024;
    const char* ank = "/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz";
    const char* kanji = "/usr/share/fonts/X11/misc/shnmk16.pcf.gz";
    // The font is unpacked, spread by the padding and packed again, so the import receives a small
    // file that inflates to a large one. The early return keeps a missing font from reaching these
    // steps.
    const auto spread = [](const char* path, std::uint32_t padding) {
        const QByteArray original = fileBytes(path);
        if (original.isEmpty()) return QByteArray();
        return test::gzipped(test::spreadPcf(test::gunzipped(original), padding));
    };
    // The lambdas hold spread and the two paths by reference, which works because they run in the
    // loop below, before main returns.
    const std::vector<Crafted> inputs = {
        {"shnm8x16r.pcf.gz, 256 MB of zeros before its tables, glyphs backwards", [&] { return spread(ank, 256 * MB); },
         app::ImportKind::ank},
        {"shnmk16.pcf.gz, the same", [&] { return spread(kanji, 256 * MB); }, app::ImportKind::kanji},
        {"shnm8x16r.pcf.gz, 60 MB of zeros before its tables, glyphs backwards", [&] { return spread(ank, 60 * MB); },
         app::ImportKind::ank},
        {"shnmk16.pcf.gz, the same", [&] { return spread(kanji, 60 * MB); }, app::ImportKind::kanji},
        {"BDF, glyphs of BBX 2040 256 without rows, 1.8 MB", [] { return bombOf(1800 * 1024, 2040, 256); },
         app::ImportKind::kanji},
        {"the same, 10.4 MB", [] { return bombOf(10400 * 1024, 2040, 256); }, app::ImportKind::kanji},
        {"BDF, glyphs of BBX 255 255 without rows, 10.4 MB", [] { return bombOf(10400 * 1024, 255, 255); },
         app::ImportKind::kanji},
        {"gzip of 1 GB of zeros", [] { return test::gzipped(QByteArray(), 1024ull * MB); }, app::ImportKind::ank},
    };
    // The five columns here must match both row formats in measure, including the one for a
    // missing font.
    std::printf("| Crafted input | Size | Outcome | Time | Peak memory |\n|---|---|---|---|---|\n");
    for (const auto& c : inputs) measure(c);
    return 0;
}
