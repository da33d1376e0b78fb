// The floor of a start for the load benchmark: a program that shows an empty
// QMainWindow of the main window's default size and ends at its first paint,
// built and started as dotscope is (the same Qt, the same platform, the same
// rounding of the screen's scale). With the argument --text its window shows
// one line of Japanese text instead: the part of a start that any window with
// Japanese captions pays (the font configuration read, a CJK face loaded),
// which the empty window never reaches.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdlib>

namespace {

// Ends the program the moment the window has been painted, as dotscope does
// under DOTSCOPE_EXIT_AT_FIRST_PAINT=1.
class ExitAtFirstPaint : public QObject {
public:
    explicit ExitAtFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    QMainWindow window;
    if (QApplication::arguments().contains(QStringLiteral("--text")))
        window.setCentralWidget(new QLabel(QStringLiteral("漢字フォント表示")));
    else
        window.setCentralWidget(new QWidget);
    window.resize(577, 690);
    window.show();
    new ExitAtFirstPaint(window);
    return QApplication::exec();
}
