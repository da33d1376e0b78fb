// The text box's commands: opening, the default text, saving, the recent
// texts. The text document does the work; the window adds what follows an
// opened text (the recent list, the last text file, the refresh).

#include "app/tfname.h"
#include "main_window.h"
#include "messages.h"
#include "recent_files_menu.h"
#include "text_document.h"

#include <QAction>

namespace dotscope::ui {

void MainWindow::openTextFile(const QString& path) {
    // A file that cannot be read leaves the box, the recent list and the last
    // text file as they were, and says why.
    if (!text_->open(path, action("mnTextOpenWarn")->isChecked())) return;
    mru_->addText(path);
    oLastOpenTextFile_ = path;
    refreshView();
}

void MainWindow::mnDefaultTextClick(int) { text_->loadDefault(); }

void MainWindow::mruTextRecentFile(const QString& path) {
    if (!app::TFName::fileExists(path)) {
        notice(recentTextGoneText());
        return;
    }
    openTextFile(path);
}

void MainWindow::btnSaveTextClick(int) {
    // Where the last text came from, under its name: saving a text one has
    // opened and changed is the common case.
    text_->saveAs(dialogStartDir(oLastOpenTextFile_), app::pathFileName(oLastOpenTextFile_));
}

}  // namespace dotscope::ui
