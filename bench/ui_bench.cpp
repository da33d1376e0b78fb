// Keystroke to repainted LCD view in the real window, as a ratio to the
// kernel's refresh of the same text with the same fonts measured in the same
// run. The window adds the text box's own work, the document walk, the
// composition of the view and the paint. Beside them, what no window of ours
// can go below: a bare Qt text box in a window of its own taking the same
// keystroke and repainting itself.

#include "app/default_text.h"
#include "app/lcd_refresh.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "ui/main_window.h"
#include "window_bench.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace dotscope;

using bench::NoPrompts;
using bench::PaintCounter;

// The build's demo fonts where they were made, else fonts built here of the same sizes.
struct Fonts {
    test::TempDir dir;
    QString kanji;
    QString ank;
    Fonts() {
        const std::filesystem::path demo = std::filesystem::path(DOTSCOPE_BINARY_DIR) / "demo-fonts";
        if (std::filesystem::exists(demo / "UNIJ16.FNT") && std::filesystem::exists(demo / "UNIH16.FNT")) {
            kanji = QString::fromStdString((demo / "UNIJ16.FNT").string());
            ank = QString::fromStdString((demo / "UNIH16.FNT").string());
            return;
        }
        test::writeFile(dir / "k16.fnt", test::kanjiFont(16, 16, {{0x8140, 0x9FFC}, {0xE040, 0xEAA4}}));
        test::writeFile(dir / "a16.fnt", test::ankFont(8, 16));
        kanji = QString::fromStdString((dir / "k16.fnt").string());
        ank = QString::fromStdString((dir / "a16.fnt").string());
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

QStringList textWithTail(int extraLines) {
    QStringList lines = app::defaultTextLines();
    for (int i = 0; i < extraLines; ++i) lines << QStringLiteral("漢字 line %1 below the panel").arg(i);
    return lines;
}

void kernelRefresh(benchmark::State& state, int extraLines) {
    const QStringList lines = textWithTail(extraLines);
    lcd::ViewState view;
    view.kanjiFontPath = fonts().kanji.toStdString();
    view.ankFontPath = fonts().ank.toStdString();
    fontx::FontCache cache;
    lcd::Bitmap image(lcd::kLcdImageSize, lcd::kLcdImageSize);
    for (auto _ : state) {
        const auto outcome = app::renderLcd(image, app::shiftJisLines(lines), view, cache);
        benchmark::DoNotOptimize(outcome.stats);
        benchmark::ClobberMemory();
    }
}

void keystrokeToPaint(benchmark::State& state, int extraLines) {
    test::TempDir home;
    NoPrompts prompts;
    auto window = std::make_unique<ui::MainWindow>(
        ui::appPathsFor(QString::fromStdString((home / "dotscope").string())), prompts);
    window->openArguments({fonts().kanji, fonts().ank});
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("memoTextIn"));
    memo->setPlainText(textWithTail(extraLines).join(QLatin1Char('\n')));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QWidget* view = window->findChild<QWidget*>(QStringLiteral("pbLCD"));
    PaintCounter counter;
    view->installEventFilter(&counter);
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    memo->moveCursor(QTextCursor::EndOfLine);
    QApplication::processEvents();

    bool typed = false;
    for (auto _ : state) {
        // A character, then its deletion: the text stays the same size.
        const int before = counter.paints;
        QTest::keyClick(memo, typed ? Qt::Key_Backspace : Qt::Key_X);
        typed = !typed;
        if (!bench::waitForPaint(counter, before)) {
            state.SkipWithError("the LCD view did not repaint");
            return;
        }
    }
}

// The same text in a plain QPlainTextEdit, the only widget of its window: a
// keystroke until its viewport has painted.
void bareTextBox(benchmark::State& state) {
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setPlainText(textWithTail(0).join(QLatin1Char('\n')));
    box.resize(577, 200);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box)) {
        state.SkipWithError("the text box was not shown");
        return;
    }
    PaintCounter counter;
    box.viewport()->installEventFilter(&counter);
    box.setFocus();
    box.moveCursor(QTextCursor::Start);
    box.moveCursor(QTextCursor::EndOfLine);
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        const int before = counter.paints;
        QTest::keyClick(&box, typed ? Qt::Key_Backspace : Qt::Key_X);
        typed = !typed;
        if (!bench::waitForPaint(counter, before)) {
            state.SkipWithError("the text box did not repaint");
            return;
        }
    }
}

BENCHMARK(bareTextBox)->Name("floor: keystroke into a bare QPlainTextEdit");
BENCHMARK_CAPTURE(kernelRefresh, text, 0)->Name("kernel: refresh of the sample text");
BENCHMARK_CAPTURE(keystrokeToPaint, text, 0)->Name("window: keystroke to repainted view");
BENCHMARK_CAPTURE(kernelRefresh, long, 100'000)->Name("kernel: the same, 100,000 lines below");
BENCHMARK_CAPTURE(keystrokeToPaint, long, 100'000)->Name("window: the same, 100,000 lines below");

}  // namespace

int main(int argc, char** argv) {
    dotscope::bench::RatioReporter reporter(
        "ratios", {{"window: keystroke to repainted view", "kernel: refresh of the sample text"},
                   {"window: the same, 100,000 lines below", "kernel: the same, 100,000 lines below"},
                   {"floor: keystroke into a bare QPlainTextEdit", "kernel: refresh of the sample text"},
                   {"window: keystroke to repainted view", "floor: keystroke into a bare QPlainTextEdit"}});
    return dotscope::bench::runWindowBenchmarks(argc, argv, reporter);
}
