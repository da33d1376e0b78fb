// What finding the problem characters costs beside the refresh it goes with,
// as ratios to one refresh of the sample text (conversion and rendering)
// measured in the same run.

#include "app/default_text.h"
#include "app/lcd_refresh.h"
#include "app/text_problems.h"
#include "fontx/fontx_file.h"
#include "support/test_fonts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

using namespace dotscope;

// Serves both as the benchmark's registered name and as the key Finalize looks up, so the two
// cannot drift apart.
constexpr const char* kFloor = "floor: refresh of the sample text";

// Static because fonts hands out its address; the font has to outlive every renderer and finder
// that holds the pointer. It is also built only once.
const fontx::FontxFile& kanji16() {
    static const fontx::FontxFile font(test::kanjiFont(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x9FFC}, {0xE040, 0xEAA4}}));
    return font;
}
const fontx::FontxFile& ank8x16() {
    static const fontx::FontxFile font(test::ankFont(8, 16));
    return font;
}
// Both fonts are built on the first call, which each benchmark makes before its timing or, in
// refreshFloor, inside it.
lcd::RenderFonts fonts() { return {&kanji16(), &ank8x16()}; }

const QStringList& sample() {
    static const QStringList lines = app::defaultTextLines();
    return lines;
}
// The sample text followed by 100,000 lines below the panel.
const QStringList& longText() {
    // The 100,000 lines follow the 15 of the sample, so the text has 100,015 and its last 15 start
    // at index 100,000, the value longTextEnd passes.
    static const QStringList lines = [] {
        QStringList l = app::defaultTextLines();
        for (int i = 0; i < 100'000; ++i) l << QString::fromUtf8("漢字 line %1 beyond the panel").arg(i);
        return l;
    }();
    return lines;
}

void refreshFloor(benchmark::State& state) {
    lcd::Bitmap image(lcd::kLcdImageSize, lcd::kLcdImageSize);
    const lcd::ViewState view;
    for (auto _ : state) {
        // The conversion to Shift_JIS stands inside the loop because it is part of a refresh; the
        // bitmap is made once outside and drawn over each time.
        lcd::renderLcdImage(image, app::shiftJisLines(sample()), fonts(), view);
        benchmark::DoNotOptimize(image.pixels.data());
        // Makes the compiler treat the pixels as read, so the drawing cannot be left out.
        benchmark::ClobberMemory();
    }
}

// The lines a text box shows: 15 of them, from first.
void visibleLines(benchmark::State& state, const QStringList& text, std::size_t first) {
    const lcd::ViewState view;
    // The finder and the converted lines are made before the loop, so the time is that of
    // checkLines alone.
    app::ProblemFinder finder(fonts(), view, lcd::chosenPanel(view));
    const auto lines = app::textLines(text);
    for (auto _ : state) benchmark::DoNotOptimize(finder.checkLines(lines, first, 15));
}

void sampleText(benchmark::State& state) { visibleLines(state, sample(), 0); }
void longTextTop(benchmark::State& state) { visibleLines(state, longText(), 0); }
void longTextEnd(benchmark::State& state) { visibleLines(state, longText(), 100'000); }

// Unlike the benchmarks of visible lines, this goes over the whole text, so its cost is expected
// to follow the text's length.
void countLongText(benchmark::State& state) {
    const lcd::ViewState view;
    app::ProblemFinder finder(fonts(), view, lcd::chosenPanel(view));
    const auto lines = app::textLines(longText());
    for (auto _ : state) benchmark::DoNotOptimize(finder.countProblems(lines));
}

BENCHMARK(refreshFloor)->Name(kFloor);
BENCHMARK(sampleText)->Name("(a) problems of the sample text's 15 lines");
BENCHMARK(longTextTop)->Name("(b) lines 1-15 of (a) + 100,000 lines");
BENCHMARK(longTextEnd)->Name("(c) its last 15 lines");
BENCHMARK(countLongText)->Name("(d) the count over its 100,015 lines");

// Prints the usual table, then each benchmark as a ratio to the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Single runs overwrite one another until a median comes, which then stays: the set of names
    // in medians_ blocks later single runs.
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
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Without a time for the floor, as when a filter leaves it out, there is nothing to divide
        // by and the ratios are omitted.
        const auto floor = times_.find(kFloor);
        if (floor == times_.end() || floor->second <= 0) return;
        // No benchmark here sets a unit, so times arrive in nanoseconds, the library's default,
        // and 1000 turns them into microseconds.
        std::printf("\nratio to the floor (%.1f us):\n", floor->second / 1000.0);
        // The map lists by name, so (a) to (d) come before the floor, which is printed too, at
        // 1.00x. With a floor of 250,000 ns, a time of 50,000 ns prints as 0.20x (50.0 us).
        for (const auto& [name, time] : times_)
            std::printf("  %-45s %8.2fx  (%.1f us)\n", name.c_str(), time / floor->second, time / 1000.0);
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // The BENCHMARK macros have registered everything before main starts; this call reads the
    // library's own options, such as filter and repetitions, and so must precede the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
