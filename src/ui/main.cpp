// The desktop program: one main window, its zoom window and About box.

#include "app/settings_location.h"
#include "app_paths.h"
#include "end_requests.h"
#include "main_window.h"
#include "messages.h"
#include "prompts.h"
#include "single_instance.h"
#include "translations.h"
#include "ui/version.h"

#include <QApplication>
#include <QByteArrayView>
#include <QEvent>
#include <QSaveFile>
#include <QTimer>
#include <QUtf8StringView>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// DOTSCOPE_SCREENSHOT=FILE.png: the window as first shown is saved there and
// the program ends without touching its settings (for the README's pictures);
// DOTSCOPE_SCREENSHOT_OF=NAME saves the part of it of that object name instead.
void screenshotAndQuit(QWidget& window, const QString& target, const QString& part) {
    QTimer::singleShot(300, &window, [&window, target, part] {
        QWidget* shown = part.isEmpty() ? &window : window.findChild<QWidget*>(part);
        QSaveFile file(target);
        const bool ok = shown && file.open(QIODevice::WriteOnly) && shown->grab().save(&file, "PNG") && file.commit();
        if (!ok) std::fprintf(stderr, "dotscope: cannot write %s\n", qPrintable(target));
        QApplication::exit(ok ? 0 : 1);
    });
}

// Runs a step once the window has been painted for the first time: the paint
// is what a user sees of a start, so a step queued before it (a zero timer
// after show) would cut the start short.
class AtFirstPaint : public QObject {
public:
    AtFirstPaint(QWidget& window, std::function<void()> step) : QObject(&window), step_(std::move(step)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && step_) {
            // Queued: the paint in progress ends and reaches the screen first.
            QTimer::singleShot(0, this, std::exchange(step_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> step_;
};

// "--version" and "--help" answer on standard output and end the program
// before any window, display or settings file is touched.
bool answeredOnTheCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::printf("dotscope %s\n", dotscope::ui::build::kVersion);
            return true;
        }
        if (arg == "--help" || arg == "-h") {
            std::printf(
                "usage: dotscope [FONT.fnt|FONT.tlf ...] [TEXT.txt]\n"
                "  opens the window; each .fnt and .tlf joins its font list, and a last .txt is opened as the text\n"
                "  dotscope --version    the version\n"
                "dotscope-render draws, checks and converts fonts without a window: dotscope-render --help\n");
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (answeredOnTheCommandLine(argc, argv)) return 0;
    // A whole number of screen pixels per dot, so that the LCD view stays crisp
    // on a high-density screen: 150 % shows as 200 %, not as uneven dots.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dotscope"));
    dotscope::ui::installQtJapanese(application);
    dotscope::ui::QtPrompts prompts;
    const dotscope::ui::AppPaths paths = dotscope::ui::appPathsFor(QApplication::applicationFilePath(),
                                                                   dotscope::app::defaultUserConfigDir(),
                                                                   dotscope::app::keepsSettingsBesideItself);
    // Qt reads arguments as UTF-8, turning bytes that are none into U+FFFD: a
    // file name in another encoding would name another file or none. Such
    // names are left out, and the window says which once it is up.
    QStringList arguments;
    QStringList notUtf8;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView bytes(argv[i]);
        if (QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8()) {
            arguments << QString::fromUtf8(bytes);
            continue;
        }
        QString shown;
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            shown += b >= 0x20 && b < 0x7F
                         ? QString(QLatin1Char(c))
                         : QStringLiteral("\\x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
        notUtf8 << shown;
    }
    // A second program on the same settings file hands its files to the first.
    dotscope::ui::SingleInstance instance(paths.where.settingsFile);
    switch (instance.claim(arguments)) {
    case dotscope::ui::SingleInstance::Claim::handedOver:
        return 0;
    case dotscope::ui::SingleInstance::Claim::refused:
        std::fprintf(stderr, "dotscope: %s\n", qPrintable(instance.refusal()));
        prompts.notice(nullptr, dotscope::ui::caption(dotscope::ui::kWarningCaption),
                       dotscope::ui::otherInstanceSilentText(instance.refusal()));
        return 1;
    case dotscope::ui::SingleInstance::Claim::first:
    case dotscope::ui::SingleInstance::Claim::alone:
        break;
    }
    dotscope::ui::MainWindow window(paths, prompts);
    // Files named on the command line ("Open with" from a file manager) count
    // as dropped on the window once the settings have loaded; so do those of
    // a program started later, which also brings the window to the front.
    window.openArguments(arguments);
    QObject::connect(&instance, &dotscope::ui::SingleInstance::argumentsReceived, &window,
                     [&window](const QStringList& files) {
                         window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
                         window.show();
                         window.raise();
                         window.activateWindow();
                         window.openArguments(files);
                         // DOTSCOPE_CLOSE_AFTER_HANDOVER=1: closed as the user closes it once
                         // it has opened them (for the test that runs two programs).
                         if (qEnvironmentVariable("DOTSCOPE_CLOSE_AFTER_HANDOVER") == QStringLiteral("1"))
                             QTimer::singleShot(0, &window, &QWidget::close);
                     });
    if (!instance.listenProblem().isEmpty()) {
        std::fprintf(stderr, "dotscope: running alone: %s\n", qPrintable(instance.listenProblem()));
        window.sayRunningAlone(instance.listenProblem());
    }
#ifndef Q_OS_WIN
    // A closed terminal, a logout or a kill: the settings are written first.
    dotscope::ui::routeEndRequests([&window](int) { window.endNow(); });
#endif
    window.show();
    if (!notUtf8.isEmpty())
        QTimer::singleShot(0, &window, [&prompts, &window, notUtf8] {
            prompts.notice(&window, dotscope::ui::caption(dotscope::ui::kWarningCaption),
                           dotscope::ui::notUtf8NamesText(notUtf8));
        });
    const QString screenshot = qEnvironmentVariable("DOTSCOPE_SCREENSHOT");
    if (!screenshot.isEmpty()) screenshotAndQuit(window, screenshot, qEnvironmentVariable("DOTSCOPE_SCREENSHOT_OF"));
    // DOTSCOPE_CLOSE_AFTER_SHOW=1: the window closes as soon as it is up
    // (first painted), as if the user closed it at once, writing its settings
    // (for tests that run the program as a user would).
    if (qEnvironmentVariable("DOTSCOPE_CLOSE_AFTER_SHOW") == QStringLiteral("1"))
        new AtFirstPaint(window, [&window] { window.close(); });
    // DOTSCOPE_EXIT_AT_FIRST_PAINT=1: the program ends the moment its window
    // has been painted, writing nothing and skipping its tidying up (for the
    // load benchmark, which times a start to the first paint).
    if (qEnvironmentVariable("DOTSCOPE_EXIT_AT_FIRST_PAINT") == QStringLiteral("1"))
        new AtFirstPaint(window, [] { std::_Exit(0); });
    return QApplication::exec();
}
