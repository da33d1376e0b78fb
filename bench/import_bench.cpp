// Importing every Kanji code of a 16-dot font, as a ratio to FreeType alone
// loading and rendering the same glyphs, measured in the same run.

#include "app/cp932_codes.h"
#include "app/import/font_import.h"
#include "support/bdf_font.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>

namespace {

using namespace dotscope;

// One font with all that both benchmarks need. The benchmarks keep references to these entries,
// and FreeType reads straight from the bytes without copying them, so neither may move or change
// while a benchmark runs.
struct Source {
    const char* name;
    QByteArray bytes;
    // Pixel size asked of the import, and of FreeType where the font is scalable.
    int size = 16;
    bool jis = false;             // an X11 font of charset JIS X 0208
    std::vector<FT_UInt> glyphs;  // the glyphs the import loads, in the order it loads them
};

// A 16-dot BDF with a glyph for every character of code page 932's
// double-byte codes (7,700 of them), dots at random.
QByteArray generatedBdf() {
    // Ascent 14 and descent 2 add up to the 16 rows that each glyph gets below.
    test::BdfFont font;
    font.pixelSize = 16;
    font.ascent = 14;
    font.descent = 2;
    // The seed is fixed, so every run draws the same dots and times stay comparable between runs.
    std::mt19937 random(932);
    for (const auto& block : app::cp932KanjiBlocks()) {
        for (unsigned code = block.first; code <= block.last; ++code) {
            const char32_t c = app::unicodeOfCp932(static_cast<std::uint16_t>(code));
            // Codes without a character and those mapped to Unicode's private use area (U+E000 to
            // U+F8FF) get no glyph.
            if (c == 0 || (c >= 0xE000 && c <= 0xF8FF)) continue;
            test::BdfGlyph g{static_cast<std::uint32_t>(c), 16, 0, -2, {}};
            for (int y = 0; y < 16; ++y) {
                std::string row;
                for (int x = 0; x < 16; ++x) row += (random() & 1) ? '#' : '.';
                g.rows.push_back(row);
            }
            font.glyphs.push_back(std::move(g));
        }
    }
    const std::string text = test::bdfText(font);
    // The array copies the text, which is destroyed on return.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A font that cannot be read comes back empty and is then dropped by sources, so the benchmark
// still runs with the fonts that are there.
QByteArray fileBytes(const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The glyph indices of the wanted codes, found once outside the timing so
// that the floor is FreeType's loading and rendering and nothing else.
void findGlyphs(Source& source) {
    // This library and face serve the lookup only; each timed iteration opens its own. If the font
    // does not open, the glyph list stays empty.
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(source.bytes.constData()), source.bytes.size(), 0,
                           &face) == 0) {
        // The charmap decides which codes FT_Get_Char_Index understands, so it has to agree with
        // the choice of code in the loop below: JIS codes for the X11 font, Unicode for the
        // others.
        if (source.jis)
            FT_Set_Charmap(face, face->charmaps[0]);
        else
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        for (const auto& block : app::cp932KanjiBlocks()) {
            for (unsigned code = block.first; code <= block.last; ++code) {
                FT_ULong c = app::unicodeOfCp932(static_cast<std::uint16_t>(code));
                // Replaces the Unicode value by the JIS one, as 0x889F in Shift_JIS is 0x3021 in
                // JIS X 0208.
                if (source.jis) c = app::jisOfShiftJis(static_cast<std::uint16_t>(code));
                // Index 0 is FreeType's answer for a character the font lacks, so it is left out,
                // as is a code that maps to nothing.
                if (const FT_UInt index = c ? FT_Get_Char_Index(face, c) : 0) source.glyphs.push_back(index);
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    // Several codes can lead to one glyph, and it should be loaded once. Since unique drops only
    // neighbours that are equal, the sort must come first: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(source.glyphs.begin(), source.glyphs.end());
    source.glyphs.erase(std::unique(source.glyphs.begin(), source.glyphs.end()), source.glyphs.end());
}

// Built on the first call and kept to the end of the program. The lambdas in main and the reporter
// use the same entries, so nothing may be added or removed later: that could leave their
// references dangling.
std::vector<Source>& sources() {
    static std::vector<Source> all = [] {
        std::vector<Source> s;
        s.push_back({"generated 16-dot BDF (Unicode)", generatedBdf(), 16, false, {}});
        s.push_back(
            {"shnmk16.pcf.gz (JIS X 0208)", fileBytes("/usr/share/fonts/X11/misc/shnmk16.pcf.gz"), 16, true, {}});
        s.push_back({"unifont_jp.otf at 16 px (outlines)",
                     fileBytes("/usr/share/fonts/opentype/unifont/unifont_jp.otf"),
                     16,
                     false,
                     {}});
        // Fonts that were not read go before the glyph search, so no benchmark is registered for
        // them.
        std::erase_if(s, [](const Source& x) { return x.bytes.isEmpty(); });
        for (auto& x : s) findGlyphs(x);
        return s;
    }();
    return all;
}

// Opening the library and the face is inside the timed loop, since the import too starts from
// nothing but the font's bytes. Only the search for glyph indices was done beforehand.
void freetypeAlone(benchmark::State& state, const Source& source) {
    for (auto _ : state) {
        FT_Library library;
        FT_Init_FreeType(&library);
        FT_Face face;
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(source.bytes.constData()), source.bytes.size(), 0,
                           &face);
        // A font made only of bitmaps cannot be scaled, so its first strike is taken as it is; an
        // outline font is set to the wanted pixel height, with width 0 meaning the same as the
        // height.
        if (face->num_fixed_sizes > 0 && !FT_IS_SCALABLE(face))
            FT_Select_Size(face, 0);
        else
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(source.size));
        for (const FT_UInt index : source.glyphs) {
            // Renders to one bit a dot rather than to grey levels.
            FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
            // Marks the bitmap as used, so that the compiler cannot discard the work.
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    state.counters["glyphs"] = static_cast<double>(source.glyphs.size());
}

// The whole import is timed, including the release of its result at the end of each iteration. The
// counter shows the font size from the last one.
void importKanji(benchmark::State& state, const Source& source) {
    app::ImportOptions options;
    options.kind = app::ImportKind::kanji;
    options.size = source.size;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto result = app::importFont(source.bytes, options);
        bytes = result.font.size();
        benchmark::DoNotOptimize(result.font.data());
    }
    state.counters["font bytes"] = static_cast<double>(bytes);
}

// Prints the usual table, then each import as a ratio to FreeType alone on the
// same font (times in milliseconds, the unit the benchmarks report in).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions, each single run overwrites the time before it until the median arrives and
    // replaces it for good. Runs of 10, 11 and 15 ms leave 15, then the median 11. Both kinds of
    // run share run_name, so they meet under one key.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_.count(run.run_name.str()))
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
                medians_.insert(run.run_name.str());
            }
        }
    }
    // Runs after the last benchmark, when both times of a pair are known.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nimport as a ratio to FreeType alone (target: within 1.5x):\n");
        for (const auto& source : sources()) {
            // These names must be spelled as main registers them, or the pair is not found.
            const auto floor = times_.find(std::string("floor: ") + source.name);
            const auto import = times_.find(std::string("import: ") + source.name);
            // A filter on the command line can leave out either half of a pair; such a font gets
            // no ratio. The test for zero guards the division.
            if (floor == times_.end() || import == times_.end() || floor->second <= 0) continue;
            // An import of 12 ms against a floor of 8 ms prints as 1.50x.
            std::printf("  %-40s %5.2fx  (%.2f ms against %.2f ms, %zu glyphs)\n", source.name,
                        import->second / floor->second, import->second, floor->second, source.glyphs.size());
        }
    }

private:
    std::map<std::string, double> times_;
    // Names whose median is in, so that no single run replaces it in times_.
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // Registered at run time because the list depends on which fonts are installed. The lambdas
    // capture entries of the static list, which outlive the loop.
    for (const auto& source : sources()) {
        benchmark::RegisterBenchmark((std::string("floor: ") + source.name).c_str(), [&source](benchmark::State& s) {
            freetypeAlone(s, source);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("import: ") + source.name).c_str(), [&source](benchmark::State& s) {
            importKanji(s, source);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
