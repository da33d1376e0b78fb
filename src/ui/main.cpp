// The desktop program: one main window, its zoom window and About box.

#include "app_paths.h"
#include "main_window.h"
#include "prompts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dotscope"));
    dotscope::ui::QtPrompts prompts;
    dotscope::ui::MainWindow window(dotscope::ui::appPathsFor(QApplication::applicationFilePath()), prompts);
    window.show();
    return QApplication::exec();
}
