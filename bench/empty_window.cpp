// The floor of a start for the load benchmark: a program that shows an empty
// QMainWindow of the main window's default size and ends at its first paint,
// built and started as dotscope is (the same Qt, the same platform, the same
// rounding of the screen's scale).

#include <QApplication>
#include <QEvent>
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
    window.setCentralWidget(new QWidget);
    window.resize(577, 690);
    window.show();
    new ExitAtFirstPaint(window);
    return QApplication::exec();
}
