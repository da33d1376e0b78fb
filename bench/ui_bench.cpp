// Keystroke to repainted LCD view in the real window, as a ratio to the
// kernel's refresh of the same text with the same fonts measured in the same
// run. The window adds the text box's own work, the document walk, the
// composition of the view and the paint. Beside them, what no window of ours
// can go below: a bare Qt text box in a window of its own taking the same
// keystroke and repainting itself. Then what marking the characters that will
// not show costs: the same keystroke with the text box's marks and count
// switched off, and typing into a 50 MB text with them on.

#include "app/default_text.h"
#include "app/lcd_refresh.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "ui/main_window.h"
#include "ui/problem_marks.h"
#include "window_bench.h"

#include <QApplication>
#include <QComboBox>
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

// The sample text over and over, to 50 MB in UTF-8, as load_bench makes it.
const QString& fiftyMegabytes() {
    static const QString text = [] {
        const QString sample = app::defaultTextLines().join(QLatin1Char('\n')) + QLatin1Char('\n');
        const qsizetype bytes = sample.toUtf8().size();
        QString big;
        const qsizetype copies = 50 * 1024 * 1024 / bytes + 1;
        big.reserve(copies * sample.size());
        for (qsizetype i = 0; i < copies; ++i) big += sample;
        return big;
    }();
    return text;
}

enum class Marking { on, off };
enum class Where { top, end };

// The frame-size list's entry: 320 x 240 (the first run's), which the sample
// text fits, or 128 x 64, past which 72 of its characters reach.
enum class Panel { wide, small };

void typeInto(benchmark::State& state, const QString& text, Marking marking, Where where, Panel panel = Panel::wide) {
    test::TempDir home;
    NoPrompts prompts;
    auto window = std::make_unique<ui::MainWindow>(
        ui::appPathsFor(QString::fromStdString((home / "dotscope").string())), prompts);
    window->openArguments({fonts().kanji, fonts().ank});
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("memoTextIn"));
    window->findChild<ui::ProblemMarks*>(QStringLiteral("memoTextInMarks"))->setEnabled(marking == Marking::on);
    memo->setPlainText(text);
    if (panel == Panel::small) window->findChild<QComboBox*>(QStringLiteral("cmbxWaku"))->setCurrentIndex(0);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QWidget* view = window->findChild<QWidget*>(QStringLiteral("pbLCD"));
    PaintCounter counter;
    view->installEventFilter(&counter);
    memo->setFocus();
    memo->moveCursor(where == Where::top ? QTextCursor::Start : QTextCursor::End);
    if (where == Where::top) memo->moveCursor(QTextCursor::EndOfLine);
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

void keystrokeToPaint(benchmark::State& state, int extraLines, Marking marking, Panel panel) {
    typeInto(state, textWithTail(extraLines).join(QLatin1Char('\n')), marking, Where::top, panel);
}

void keystrokeIntoFiftyMegabytes(benchmark::State& state, Where where, Marking marking) {
    typeInto(state, fiftyMegabytes(), marking, where);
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

const char* const kFloor = "floor: keystroke into a bare QPlainTextEdit";
const char* const kKernel = "kernel: refresh of the sample text";
const char* const kWindow = "window: keystroke to repainted view";
const char* const kUnmarked = "window: the same without marking";
const char* const kSmall = "window: the same, 128 x 64 (72 marks)";
const char* const kSmallUnmarked = "window: 128 x 64 without marking";
const char* const kKernelLong = "kernel: the same, 100,000 lines below";
const char* const kWindowLong = "window: the same, 100,000 lines below";
const char* const kTop = "window: keystroke at the top of 50 MB";
const char* const kEnd = "window: keystroke at the end of 50 MB";
const char* const kTopUnmarked = "window: top of 50 MB without marking";
const char* const kEndUnmarked = "window: end of 50 MB without marking";

BENCHMARK(bareTextBox)->Name(kFloor);
BENCHMARK_CAPTURE(kernelRefresh, text, 0)->Name(kKernel);
BENCHMARK_CAPTURE(keystrokeToPaint, text, 0, Marking::on, Panel::wide)->Name(kWindow);
BENCHMARK_CAPTURE(keystrokeToPaint, unmarked, 0, Marking::off, Panel::wide)->Name(kUnmarked);
BENCHMARK_CAPTURE(keystrokeToPaint, small, 0, Marking::on, Panel::small)->Name(kSmall);
BENCHMARK_CAPTURE(keystrokeToPaint, small_unmarked, 0, Marking::off, Panel::small)->Name(kSmallUnmarked);
BENCHMARK_CAPTURE(kernelRefresh, long, 100'000)->Name(kKernelLong);
BENCHMARK_CAPTURE(keystrokeToPaint, long, 100'000, Marking::on, Panel::wide)->Name(kWindowLong);
BENCHMARK_CAPTURE(keystrokeIntoFiftyMegabytes, top, Where::top, Marking::on)->Name(kTop);
BENCHMARK_CAPTURE(keystrokeIntoFiftyMegabytes, end, Where::end, Marking::on)->Name(kEnd);
BENCHMARK_CAPTURE(keystrokeIntoFiftyMegabytes, top_unmarked, Where::top, Marking::off)->Name(kTopUnmarked);
BENCHMARK_CAPTURE(keystrokeIntoFiftyMegabytes, end_unmarked, Where::end, Marking::off)->Name(kEndUnmarked);

}  // namespace

int main(int argc, char** argv) {
    dotscope::bench::RatioReporter reporter("ratios", {{kWindow, kKernel},
                                                       {kWindowLong, kKernelLong},
                                                       {kFloor, kKernel},
                                                       {kWindow, kFloor},
                                                       {kWindow, kUnmarked},
                                                       {kSmall, kSmallUnmarked},
                                                       {kTop, kWindow},
                                                       {kEnd, kWindow},
                                                       {kTop, kTopUnmarked},
                                                       {kEnd, kEndUnmarked}});
    return dotscope::bench::runWindowBenchmarks(argc, argv, reporter);
}
