// Keystroke to repainted LCD view in the real window, as a ratio to the
// kernel's refresh of the same text with the same fonts measured in the same
// run. The window adds the text box's own work, the document walk, the
// composition of the view and the paint.

#include "app/default_text.h"
#include "app/lcd_refresh.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "ui/main_window.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace dotscope;

// Nothing in these runs asks anything.
class NoPrompts final : public ui::Prompts {
public:
    ui::Answer question(QWidget*, const QString&, const QString&, ui::Buttons) override { return ui::Answer::cancel; }
    void notice(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
    QStringList openFileNames(QWidget*, const ui::FileRequest&) override { return {}; }
    QString saveFileName(QWidget*, const ui::FileRequest&) override { return {}; }
    std::optional<lcd::ColorValue> pickColor(QWidget*, lcd::ColorValue) override { return std::nullopt; }
    int runDialog(QDialog&) override { return 0; }
};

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
        benchmark::DoNotOptimize(outcome.ok);
        benchmark::ClobberMemory();
    }
}

// Counts the LCD view's paints.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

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
        for (int spins = 0; counter.paints == before; ++spins) {
            if (spins > 10000) {
                state.SkipWithError("the LCD view did not repaint");
                return;
            }
            QApplication::processEvents();
        }
    }
}

BENCHMARK_CAPTURE(kernelRefresh, text, 0)->Name("kernel: refresh of the sample text");
BENCHMARK_CAPTURE(keystrokeToPaint, text, 0)->Name("window: keystroke to repainted view");
BENCHMARK_CAPTURE(kernelRefresh, long, 100'000)->Name("kernel: the same, 100,000 lines below");
BENCHMARK_CAPTURE(keystrokeToPaint, long, 100'000)->Name("window: the same, 100,000 lines below");

// Prints the usual table, then each window figure as a ratio to its kernel figure.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the medians; otherwise the single run.
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nwindow / kernel:\n");
        ratio("window: keystroke to repainted view", "kernel: refresh of the sample text");
        ratio("window: the same, 100,000 lines below", "kernel: the same, 100,000 lines below");
    }

private:
    double timeOf(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        if (const auto t = times_.find(name); t != times_.end()) return t->second;
        return 0;
    }
    void ratio(const std::string& window, const std::string& kernel) const {
        const double w = timeOf(window);
        const double k = timeOf(kernel);
        if (w <= 0 || k <= 0) return;
        std::printf("  %-40s %6.2fx  (%.1f us against %.1f us)\n", window.c_str(), w / k, w / 1000.0, k / 1000.0);
    }
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
