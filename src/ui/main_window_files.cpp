// Font lists, text documents, pointer tracking: to come.

#include "main_window.h"

namespace dotscope::ui {

void MainWindow::btnOpenClick(int) {}
void MainWindow::btnSaveTextClick(int) {}
void MainWindow::mnFontDelClick(int) {}
void MainWindow::mnZoomOnOffClick(int) {}
void MainWindow::mnTextOpenWarnClick(int) {}
void MainWindow::mnDefaultTextClick(int) {}

}  // namespace dotscope::ui
