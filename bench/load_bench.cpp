// Load figures for the real window: a start with 10,000 fonts in the lists,
// opening a 50 MB text and the first refresh after it, and typing into that
// text. The start, the refresh and the keystrokes are also given as a ratio
// to the same with a light load (empty lists, the sample text) measured in
// the same run, and the empty start as a ratio to an empty QMainWindow and
// to one that shows a line of Japanese text; opening, which has to read every
// byte, as bytes a second and as a ratio to Qt's text document taking the same
// text alone.

#include "app/default_text.h"
#include "app/font_list.h"
#include "app/settings_file.h"
#include "app/text_codec.h"
#include "app/text_file.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "ui/main_window.h"
#include "window_bench.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#ifdef __linux__
#include <unistd.h>
#endif

namespace {

using namespace dotscope;

using bench::NoPrompts;
using bench::PaintCounter;
using bench::waitForPaint;

QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

double residentMegabytes() {
#ifdef __linux__
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? static_cast<double>(fields[1].toLongLong() * sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0;
#else
    return 0;
#endif
}

// Made once per run: tiny fonts for the lists, a pair to render with, and
// the texts.
struct Files {
    test::TempDir dir;
    QStringList kanjiFonts;
    QStringList ankFonts;
    QString kanji;
    QString ank;
    QString smallText;
    QString bigText;
    Files() {
        std::filesystem::create_directories(dir / "list");
        const auto tinyKanji = test::kanjiFont(8, 8, {{0x8140, 0x8140}});
        const auto tinyAnk = test::ankFont(4, 4);
        for (int i = 0; i < 5000; ++i) {
            const auto k = dir / "list" / ("k" + std::to_string(i) + ".fnt");
            const auto a = dir / "list" / ("a" + std::to_string(i) + ".fnt");
            test::writeFile(k, tinyKanji);
            test::writeFile(a, tinyAnk);
            kanjiFonts << qpath(k);
            ankFonts << qpath(a);
        }
        test::writeFile(dir / "k16.fnt", test::kanjiFont(16, 16, {{0x8140, 0x9FFC}, {0xE040, 0xEAA4}}));
        test::writeFile(dir / "a16.fnt", test::ankFont(8, 16));
        kanji = qpath(dir / "k16.fnt");
        ank = qpath(dir / "a16.fnt");

        const QByteArray sample = app::encodeForSave(app::defaultTextLines().join(QLatin1Char('\n'))) + "\r\n";
        smallText = qpath(dir / "small.txt");
        writeBytes(smallText, sample);
        // The sample text over and over, to 50 MB: Kanji and ANK, short lines.
        QByteArray big;
        big.reserve(50 * 1024 * 1024 + sample.size());
        while (big.size() < 50 * 1024 * 1024) big += sample;
        bigText = qpath(dir / "big.txt");
        writeBytes(bigText, big);
    }
    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
};

Files& files() {
    static Files f;
    return f;
}

// A window in a folder of its own with the two render fonts selected, the
// overwrite question switched off, shown.
struct Shown {
    test::TempDir home;
    NoPrompts prompts;
    std::unique_ptr<ui::MainWindow> window;
    QPlainTextEdit* memo = nullptr;
    PaintCounter counter;

    bool open() {
        window = std::make_unique<ui::MainWindow>(ui::appPathsFor(qpath(home / "dotscope")), prompts);
        window->openArguments({files().kanji, files().ank});
        window->findChild<QAction*>(QStringLiteral("mnTextOpenWarn"))->setChecked(false);
        memo = window->findChild<QPlainTextEdit*>(QStringLiteral("memoTextIn"));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return false;
        window->findChild<QWidget*>(QStringLiteral("pbLCD"))->installEventFilter(&counter);
        QApplication::processEvents();
        return true;
    }
    // The text opened as a file argument: read, decoded, put into the box,
    // rendered; done when the LCD view has painted.
    bool openText(const QString& path) {
        const int before = counter.paints;
        window->openArguments({path});
        return waitForPaint(counter, before);
    }
};

// A settings file beside the program in home that lists the 10,000 fonts, in
// the order the program writes its lists (sorted by name), an entry of each
// list selected.
bool writeListedFonts(const test::TempDir& home) {
    app::FontList kanji;
    app::FontList ank;
    for (const QString& path : files().kanjiFonts) kanji.add(path);
    for (const QString& path : files().ankFonts) ank.add(path);
    app::Settings s;
    s.kanjiList = kanji.paths();
    s.ankList = ank.paths();
    s.selIdx_Kanji = 2500;
    s.selIdx_Ank = 2500;
    return !app::writeSettingsFile(qpath(home / "dotscope.ini"), s);
}

// Creation reads the settings, fills the lists and replays the selections;
// the first show places the window and refreshes. Timed to the first paint:
// everything a window does before the user sees it, and nothing after.
void startUp(benchmark::State& state, bool withLists) {
    test::TempDir home;
    if (withLists && !writeListedFonts(home)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    NoPrompts prompts;
    int listed = 0;
    for (auto _ : state) {
        PaintCounter counter;
        auto window = std::make_unique<ui::MainWindow>(ui::appPathsFor(qpath(home / "dotscope")), prompts);
        window->findChild<QWidget*>(QStringLiteral("pbLCD"))->installEventFilter(&counter);
        window->show();
        if (!waitForPaint(counter, 0)) {
            state.SkipWithError("the window was not painted");
            return;
        }
        state.PauseTiming();
        listed = static_cast<int>(window->collectSettings().kanjiList.size() +
                                  window->collectSettings().ankList.size());
        state.counters["resident MB"] = residentMegabytes();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["fonts listed"] = listed;
}

// The program as a user starts it, from its launch to the first paint of its
// window: a copy in a folder of its own (it keeps its settings beside itself),
// on the offscreen platform, ended at that paint by DOTSCOPE_EXIT_AT_FIRST_PAINT.
// Against it, a program that shows an empty QMainWindow, built and run the
// same way. Both wait for the process to end, which at that paint is at once.
bool runToFirstPaint(const QString& exe, const test::TempDir& home, const QStringList& arguments = {}) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DOTSCOPE_EXIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    // Should the folder not be writable after all, nothing reaches the real home.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), qpath(home / "config"));
    program.setProcessEnvironment(env);
    program.start(exe, arguments);
    return program.waitForFinished(60000) && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

void programStart(benchmark::State& state, bool withLists) {
    test::TempDir home;
    const QString exe = qpath(home / "dotscope");
    if (!QFile::copy(QStringLiteral(DOTSCOPE_EXECUTABLE), exe)) {
        state.SkipWithError("cannot copy the program");
        return;
    }
    if (withLists && !writeListedFonts(home)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    for (auto _ : state)
        if (!runToFirstPaint(exe, home)) {
            state.SkipWithError("the program did not paint its window");
            return;
        }
}

// text: the window shows a line of Japanese, the floor of any window that does.
void emptyWindowProgram(benchmark::State& state, bool text) {
    test::TempDir home;
    const QStringList arguments = text ? QStringList{QStringLiteral("--text")} : QStringList{};
    for (auto _ : state)
        if (!runToFirstPaint(QStringLiteral(EMPTY_WINDOW_EXECUTABLE), home, arguments)) {
            state.SkipWithError("the empty window did not paint");
            return;
        }
}

void openText(benchmark::State& state, bool big) {
    const QString text = big ? files().bigText : files().smallText;
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(text.toStdString()));
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>();
        if (!shown->open()) {
            state.SkipWithError("the window was not shown");
            return;
        }
        state.ResumeTiming();
        if (!shown->openText(text)) {
            state.SkipWithError("the LCD view did not repaint");
            return;
        }
        state.PauseTiming();
        state.counters["resident MB"] = residentMegabytes();
        shown.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Two floors of opening, each taking the decoded text. Qt's own text box as
// the window sets it up (no wrapping, shown), to its paint: what the window
// would cost with the box as Qt makes it. Qt's text document alone, with the
// plain-text layout the box gives it: the storage of three million lines,
// which no text box built on it escapes.
void textDocumentAlone(benchmark::State& state) {
    const auto read = app::readTextFile(files().bigText);
    if (!read.ok()) {
        state.SkipWithError("cannot read the text");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
        state.ResumeTiming();
        document->setPlainText(read.decoded.text);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

void bareTextBox(benchmark::State& state) {
    const auto read = app::readTextFile(files().bigText);
    if (!read.ok()) {
        state.SkipWithError("cannot read the text");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<QPlainTextEdit>();
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->resize(400, 120);
        box->show();
        if (!QTest::qWaitForWindowExposed(box.get())) {
            state.SkipWithError("the box was not shown");
            return;
        }
        PaintCounter counter;
        box->viewport()->installEventFilter(&counter);
        QApplication::processEvents();
        const int before = counter.paints;
        state.ResumeTiming();
        box->setPlainText(read.decoded.text);
        if (!waitForPaint(counter, before)) {
            state.SkipWithError("the box did not repaint");
            return;
        }
        state.PauseTiming();
        state.counters["resident MB"] = residentMegabytes();
        box.reset();
        state.ResumeTiming();
    }
}

void firstRefreshAfterOpening(benchmark::State& state, bool big) {
    const QString text = big ? files().bigText : files().smallText;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>();
        if (!shown->open() || !shown->openText(text)) {
            state.SkipWithError("the text was not shown");
            return;
        }
        const int before = shown->counter.paints;
        state.ResumeTiming();
        shown->window->refreshView();
        if (!waitForPaint(shown->counter, before)) {
            state.SkipWithError("the LCD view did not repaint");
            return;
        }
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}

enum class Where { top, end };

void keystroke(benchmark::State& state, bool big, Where where) {
    Shown shown;
    if (!shown.open() || !shown.openText(big ? files().bigText : files().smallText)) {
        state.SkipWithError("the text was not shown");
        return;
    }
    shown.memo->setFocus();
    shown.memo->moveCursor(where == Where::top ? QTextCursor::Start : QTextCursor::End);
    if (where == Where::top) shown.memo->moveCursor(QTextCursor::EndOfLine);
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        // A character, then its deletion: the text stays the same size.
        const int before = shown.counter.paints;
        QTest::keyClick(shown.memo, typed ? Qt::Key_Backspace : Qt::Key_X);
        typed = !typed;
        if (!waitForPaint(shown.counter, before)) {
            state.SkipWithError("the LCD view did not repaint");
            return;
        }
    }
}

const char* const kEmptyWindow = "program: an empty QMainWindow, launch to first paint";
const char* const kTextWindow = "program: a QMainWindow showing a line of Japanese, launch to first paint";
const char* const kProgramEmpty = "program: dotscope, empty lists, launch to first paint";
const char* const kProgramFull = "program: dotscope, 10,000 fonts listed, launch to first paint";
const char* const kStartEmpty = "start-up, empty lists";
const char* const kStartFull = "start-up, 10,000 fonts in the lists";
const char* const kOpenSmall = "open the sample text to repainted view";
const char* const kOpenBig = "open a 50 MB text to repainted view";
const char* const kBareBox = "a bare text box taking the 50 MB text";
const char* const kDocumentAlone = "a text document alone taking it";
const char* const kRefreshSmall = "first refresh after opening the sample text";
const char* const kRefreshBig = "first refresh after opening the 50 MB text";
const char* const kTypeSmall = "keystroke into the sample text";
const char* const kTypeBigTop = "keystroke at the top of the 50 MB text";
const char* const kTypeBigEnd = "keystroke at the end of the 50 MB text";

BENCHMARK_CAPTURE(emptyWindowProgram, empty, false)
    ->Name(kEmptyWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(emptyWindowProgram, text, true)
    ->Name(kTextWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(programStart, empty, false)
    ->Name(kProgramEmpty)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(programStart, full, true)
    ->Name(kProgramFull)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(startUp, empty, false)->Name(kStartEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, full, true)->Name(kStartFull)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openText, small, false)->Name(kOpenSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openText, big, true)->Name(kOpenBig)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(bareTextBox)->Name(kBareBox)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(textDocumentAlone)->Name(kDocumentAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(firstRefreshAfterOpening, small, false)->Name(kRefreshSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(firstRefreshAfterOpening, big, true)->Name(kRefreshBig)->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK_CAPTURE(keystroke, small, false, Where::top)->Name(kTypeSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, top, true, Where::top)->Name(kTypeBigTop)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, end, true, Where::end)->Name(kTypeBigEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    dotscope::bench::RatioReporter reporter("heavy / light", {{kProgramEmpty, kEmptyWindow},
                                                              {kProgramEmpty, kTextWindow},
                                                              {kTextWindow, kEmptyWindow},
                                                              {kProgramFull, kProgramEmpty},
                                                              {kStartFull, kStartEmpty},
                                                              {kOpenBig, kDocumentAlone},
                                                              {kBareBox, kDocumentAlone},
                                                              {kRefreshBig, kRefreshSmall},
                                                              {kTypeBigTop, kTypeSmall},
                                                              {kTypeBigEnd, kTypeSmall}});
    return dotscope::bench::runWindowBenchmarks(argc, argv, reporter);
}
