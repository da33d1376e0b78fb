// The text box's documents: opening, the overwrite question, the default
// text, saving, the recent texts.

#include "app/settings_location.h"
#include "app/text_file.h"
#include "app/tfname.h"
#include "document_lines.h"
#include "main_window.h"
#include "messages.h"
#include "prompts.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>

namespace dotscope::ui {

bool MainWindow::askOverwrite(const QString& firstLine) {
    const QString text = firstLine + QStringLiteral("\r\n") +
                         QStringLiteral("内容を残したい場合は[Cancle]して先に名前を付けて「保存」してください。") +
                         QStringLiteral("\r\n") + QStringLiteral("上書きOKなら[OK]を選択。");
    return prompts_.question(this, caption(kOverwriteCaption), text, Buttons::okCancel, Answer::ok) == Answer::ok;
}

namespace {

// Qt's text box takes in a few megabytes a second: a long text keeps the
// window busy for seconds, which the pointer says rather than a frozen window.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

bool MainWindow::loadTextFile(const QString& path, std::optional<app::FileError>* error) {
    const BusyCursor busy;
    const app::TextRead read = app::readTextFile(path);
    if (!read.ok()) {
        if (error) *error = read.error;
        return false;
    }
    memoTextIn_->setPlainText(read.decoded.text);
    return true;
}

void MainWindow::openTextFile(const QString& path) {
    if (action("mnTextOpenWarn")->isChecked() &&
        !askOverwrite(QStringLiteral("テキストをオープンすると表示中の文字列は上書きされます。")))
        return;
    // A file that cannot be read leaves the box, the recent list and the last
    // text file as they were, and says why.
    std::optional<app::FileError> error;
    if (!loadTextFile(path, &error)) {
        notice(fileErrorText(*error));
        return;
    }
    mruText_.add(path);
    rebuildRecentMenus();
    oLastOpenTextFile_ = path;
    refreshView();
}

void MainWindow::mnDefaultTextClick(int) {
    if (!askOverwrite(QStringLiteral("表示中の文字列は上書きされます。"))) return;
    // Beside the executable, or beside the settings file for an installed program.
    const QString path = paths_.where.findFile(QString::fromUtf16(app::kDefaultTextName));
    if (path.isEmpty()) return;
    std::optional<app::FileError> error;
    if (!loadTextFile(path, &error)) notice(fileErrorText(*error));
}

void MainWindow::mruTextRecentFile(const QString& path) {
    if (!app::TFName::fileExists(path)) {
        notice(QStringLiteral("テキストファイルが見つかりません"));
        return;
    }
    openTextFile(path);
}

void MainWindow::btnSaveTextClick(int) {
    FileRequest request;
    request.title = QStringLiteral("テキスト保存");
    request.filter = QStringLiteral("*.txt|*.txt");
    // Where the last text came from, under its name: saving a text one has
    // opened and changed is the common case.
    request.startDir = besideExe(app::pathDir(oLastOpenTextFile_));
    request.presetName = app::pathFileName(oLastOpenTextFile_);
    const QString name = prompts_.saveFileName(this, request);
    if (name.isEmpty()) return;
    if (const auto error = app::writeTextFile(name, memoText())) notice(fileErrorText(*error));
}

}  // namespace dotscope::ui
