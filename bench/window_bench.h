#pragma once
// What the benchmarks of the real window share: prompts that nobody answers,
// a count of the LCD view's paints, and a reporter that prints each heavy
// case as a ratio to its light one after the usual table.

#include "ui/prompts.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dotscope::bench {

// Nothing in these runs asks anything; a message would spoil the figure.
class NoPrompts final : public ui::Prompts {
public:
    ui::Answer question(QWidget*, const QString&, const QString& text, ui::Buttons, ui::Answer) override {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(text));
        return ui::Answer::cancel;
    }
    void notice(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
    QStringList openFileNames(QWidget*, const ui::FileRequest&) override { return {}; }
    QString saveFileName(QWidget*, const ui::FileRequest&) override { return {}; }
    std::optional<lcd::ColorValue> pickColor(QWidget*, lcd::ColorValue) override { return std::nullopt; }
    int runDialog(QDialog&) override { return 0; }
};

// Counts the paints of the widget it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Processes events until a paint after the before-th; false when none comes.
inline bool waitForPaint(const PaintCounter& counter, int before) {
    for (int spins = 0; counter.paints == before; ++spins) {
        if (spins > 100000) return false;
        QApplication::processEvents();
    }
    return true;
}

// The usual table, then "heavy / light" for each pair of benchmark names
// (with repetitions, of their medians).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(const char* title, std::vector<std::pair<std::string, std::string>> pairs)
        : title_(title), pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const std::string& name = run.run_name.function_name;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = seconds;
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[name] = seconds;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%s:\n", title_);
        for (const auto& [heavy, light] : pairs_) {
            const double h = secondsOf(heavy);
            const double l = secondsOf(light);
            if (h <= 0 || l <= 0) continue;
            std::printf("  %-45s %8.2fx  (%s against %s)\n", heavy.c_str(), h / l, readable(h).c_str(),
                        readable(l).c_str());
        }
    }

private:
    double secondsOf(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        if (const auto t = times_.find(name); t != times_.end()) return t->second;
        return 0;
    }
    static std::string readable(double seconds) {
        char text[32];
        if (seconds < 1e-3)
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        else if (seconds < 1)
            std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.2f s", seconds);
        return text;
    }

    const char* title_;
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

// The main of a window benchmark: offscreen unless a platform is named.
inline int runWindowBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace dotscope::bench
