// Refresh cost of the kernel, as ratios to one clear of the 600 x 600 LCD image
// measured in the same run (the least a refresh can cost).

#include "fontx/fontx_file.h"
#include "lcd/lcd_compose.h"
#include "lcd/lcd_render.h"
#include "support/test_fonts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace dotscope;

const fontx::FontxFile& kanji16() {
    static const fontx::FontxFile font(test::kanjiFont(
        16, 16,
        {{0x8140, 0x817E}, {0x8180, 0x81FC}, {0x8A40, 0x8A7E}, {0x8A80, 0x8AFC}, {0x8E40, 0x8E7E}, {0x8E80, 0x8EFC}}));
    return font;
}
const fontx::FontxFile& ank8x16() {
    static const fontx::FontxFile font(test::ankFont(8, 16));
    return font;
}

// A screenful: each line a mix of Kanji (漢字) and ASCII that runs to the limit.
std::vector<std::string> screenText(std::size_t extraLines) {
    std::vector<std::string> lines;
    for (int i = 0; i < 19; ++i) {
        std::string line;
        for (int k = 0; k < 8; ++k) line += "\x8A\xBF\x8E\x9A";
        line += "Temperature 14C, humidity 65%";
        lines.push_back(line);
    }
    for (std::size_t i = 0; i < extraLines; ++i) lines.push_back("\x8A\xBF\x8E\x9A line beyond the panel");
    return lines;
}

// Reads the pixels without writing them: a write through pixels would make
// the next refresh clear the whole image.
void keep(const lcd::Bitmap& image) {
    benchmark::DoNotOptimize(image.pixels.data());
    benchmark::ClobberMemory();
}

constexpr const char* kScreen = "(a) a screen of 16x16 Kanji and 8x16 ANK";
constexpr const char* kLongText = "(c) (a) followed by 100,000 lines";

void clearFloor(benchmark::State& state) {
    lcd::Bitmap image(lcd::kLcdImageSize, lcd::kLcdImageSize);
    for (auto _ : state) {
        image.fill(lcd::kWhitePixel);
        keep(image);
    }
}

// The window's case: one image kept from refresh to refresh.
void refresh(benchmark::State& state, const std::vector<std::string>& lines, lcd::RenderFonts fonts) {
    lcd::Bitmap image(lcd::kLcdImageSize, lcd::kLcdImageSize);
    const lcd::ViewState view;
    for (auto _ : state) {
        lcd::renderLcdImage(image, lines, fonts, view);
        keep(image);
    }
}

void screen(benchmark::State& state) {
    static const auto lines = screenText(0);
    refresh(state, lines, {&kanji16(), &ank8x16()});
}

void oneDotFont(benchmark::State& state) {
    static const fontx::FontxFile dot(test::solidAnkFont(1, 1));
    static const std::vector<std::string> lines(400, std::string(400, 'A'));
    refresh(state, lines, {nullptr, &dot});
}

// The same into an image that does not know what it holds (the first refresh,
// or one after the image was written by other means): cleared whole.
void screenIntoUnknownImage(benchmark::State& state) {
    static const auto lines = screenText(0);
    lcd::Bitmap image(lcd::kLcdImageSize, lcd::kLcdImageSize);
    const lcd::ViewState view;
    for (auto _ : state) {
        image.pixels[0] = lcd::kWhitePixel;
        lcd::renderLcdImage(image, lines, {&kanji16(), &ank8x16()}, view);
        keep(image);
    }
}

void screenAndLongText(benchmark::State& state) {
    static const auto lines = screenText(100'000);
    refresh(state, lines, {&kanji16(), &ank8x16()});
}

// What the window does on every paint: the picture of the view at its usual
// size (the image at the offset 15, 15 with 600 pixels of it shown), with
// the frame, inverted as on a first run and not.
void composeScreen(benchmark::State& state, bool inverted) {
    static const auto lines = screenText(0);
    lcd::Bitmap image;
    lcd::renderLcdImage(image, lines, {&kanji16(), &ank8x16()}, lcd::ViewState{});
    lcd::Bitmap view(615, 615);
    const lcd::ViewLook look{15, 15, lcd::fixedOutlines(5), 0xFF0000, inverted};
    for (auto _ : state) {
        lcd::composeView(view, image, look);
        keep(view);
    }
}
void composeInverted(benchmark::State& state) { composeScreen(state, true); }
void composeNormal(benchmark::State& state) { composeScreen(state, false); }

// What the window composes after a keystroke: only the rectangles of the view
// that the ink of the image before and after can cover (a character typed at
// the start of the third line of (a)), each straight into the paint's buffer.
void composeKeystroke(benchmark::State& state) {
    static const auto before = screenText(0);
    auto after = before;
    after[2] = "W" + after[2];
    lcd::Bitmap image;
    lcd::renderLcdImage(image, before, {&kanji16(), &ank8x16()}, lcd::ViewState{});
    const std::vector<lcd::ColumnSpan> ink(image.inkSpans().begin(), image.inkSpans().end());
    lcd::renderLcdImage(image, after, {&kanji16(), &ank8x16()}, lcd::ViewState{});
    const lcd::ViewLook look{15, 15, lcd::fixedOutlines(5), 0xFF0000, true};
    const auto rects = lcd::changedViewRects(ink, image.inkSpans(), image.width, image.height, look);
    std::vector<lcd::Pixel> scratch(615 * 615);
    for (auto _ : state) {
        for (const lcd::Rect& r : rects) {
            const auto w = static_cast<int>(r.right - r.left);
            lcd::composeView(scratch.data(), w, static_cast<int>(r.bottom - r.top), w, image, look, r.left, r.top);
        }
        benchmark::DoNotOptimize(scratch.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(clearFloor)->Name("floor: clear of the 600x600 image");
BENCHMARK(screen)->Name(kScreen);
BENCHMARK(screenIntoUnknownImage)->Name("(a) into an image cleared whole");
BENCHMARK(oneDotFont)->Name("(b) a 1x1-dot ANK font filling the limits");
BENCHMARK(screenAndLongText)->Name(kLongText);
BENCHMARK(composeInverted)->Name("the 615x615 view of (a), inverted");
BENCHMARK(composeNormal)->Name("the 615x615 view of (a), not inverted");
BENCHMARK(composeKeystroke)->Name("a keystroke's part of that view, inverted");

// Prints the usual table, then each benchmark as a ratio to the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark.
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
        const auto floor = times_.find("floor: clear of the 600x600 image");
        if (floor == times_.end() || floor->second <= 0) return;
        std::printf("\nratio to the floor (%.1f us):\n", floor->second / 1000.0);
        for (const auto& [name, time] : times_)
            std::printf("  %-45s %6.2fx  (%.1f us)\n", name.c_str(), time / floor->second, time / 1000.0);
        const auto screen = times_.find(kScreen);
        const auto longText = times_.find(kLongText);
        if (screen != times_.end() && longText != times_.end() && screen->second > 0)
            std::printf("\n(c) against (a): %.3fx\n", longText->second / screen->second);
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
