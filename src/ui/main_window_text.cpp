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
#include <QFileInfo>
#include <QPlainTextEdit>

#include <utility>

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
    const auto before = app::textOriginOf(path);
    app::TextRead read = app::readTextFile(path);
    if (!read.ok()) {
        if (error) *error = read.error;
        return false;
    }
    // Into the document itself: the box's own setPlainText would then give
    // every line its character format once more, a tenth of the time a long
    // text takes. The caret goes to the top, the undo history is gone.
    memoTextIn_->document()->setPlainText(std::exchange(read.decoded.text, QString()));
    memoTextIn_->moveCursor(QTextCursor::Start);
    memoTextIn_->document()->setModified(false);
    // Only a file that did not change while it was read is what the box holds.
    const auto after = app::textOriginOf(path);
    resume_.tookText(before == after ? before : std::nullopt);
    return true;
}

void MainWindow::loadStartText(const QString& path) {
    if (QFileInfo(path).size() <= app::kLargeStartText) {
        loadTextFile(path, nullptr);
        return;
    }
    // Until the user says, the box holds the text of a first run, and the
    // large file is kept as it is.
    const QString fallback = paths_.where.findFile(QString::fromUtf16(app::kDefaultTextName));
    if (!fallback.isEmpty() && QFileInfo(fallback) != QFileInfo(path) &&
        QFileInfo(fallback).size() <= app::kLargeStartText)
        loadTextFile(fallback, nullptr);
    if (const auto large = app::textOriginOf(path)) resume_.leftOut(*large);
    if (shown_)
        askForLargeStartText(path);
    else
        largeStartText_ = path;
}

void MainWindow::askForLargeStartText(const QString& path) {
    if (prompts_.question(this, caption(kWarningCaption), largeStartTextQuestion(path, QFileInfo(path).size()),
                          Buttons::yesNo, Answer::yes) == Answer::yes)
        loadTextFile(path, nullptr);
}

std::optional<QByteArray> MainWindow::resumeBytes() {
    const QString& file = paths_.where.resumeTextFile;
    app::ResumeWrite what = resume_.atClose(file);
    if (what == app::ResumeWrite::ask) {
        const auto& kept = resume_.leftOutText();
        const bool replace = prompts_.question(
                                 this, caption(kOverwriteCaption),
                                 replaceLeftOutTextQuestion(kept->path, static_cast<qint64>(kept->stamp.size)),
                                 Buttons::yesNo, Answer::no) == Answer::yes;
        what = replace ? resume_.atClose(file, true) : app::ResumeWrite::keep;
    }
    switch (what) {
    case app::ResumeWrite::keep:
        return std::nullopt;
    case app::ResumeWrite::fromOrigin:
        // Reading the file again is far cheaper than walking the box's lines.
        if (auto bytes = resume_.originBytes()) return bytes;
        break;
    case app::ResumeWrite::ask:
    case app::ResumeWrite::fromBox:
        break;
    }
    return app::encodeForSave(memoText());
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
    request.startDir = dialogStartDir(oLastOpenTextFile_);
    request.presetName = app::pathFileName(oLastOpenTextFile_);
    const QString name = prompts_.saveFileName(this, request);
    if (name.isEmpty()) return;
    if (const auto error = app::writeTextFile(name, memoText())) notice(fileErrorText(*error));
}

}  // namespace dotscope::ui
