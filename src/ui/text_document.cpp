#include "text_document.h"

#include "app/default_text.h"
#include "app/text_file.h"
#include "app/tfname.h"
#include "document_lines.h"
#include "messages.h"
#include "prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <utility>

namespace dotscope::ui {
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

TextDocument::TextDocument(QPlainTextEdit& box, const app::SettingsLocation& where, Prompts& prompts, QWidget& window)
    : QObject(&window), box_(box), where_(where), prompts_(prompts), window_(window) {
    setObjectName(QStringLiteral("memoTextInDocument"));
    box_.setPlainText(app::defaultTextLines().join(QLatin1Char('\n')));
    // Typed into, the box no longer holds the text it took from a file.
    connect(box_.document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        if (changed) resume_.boxEdited();
    });
}

QString TextDocument::text() const { return documentText(*box_.document()); }

void TextDocument::notice(const QString& text) { prompts_.notice(&window_, caption(kWarningCaption), text); }

bool TextDocument::askOverwrite(const QString& firstLine) {
    const QString text = firstLine + QStringLiteral("\r\n") +
                         QStringLiteral("内容を残したい場合は[Cancle]して先に名前を付けて「保存」してください。") +
                         QStringLiteral("\r\n") + QStringLiteral("上書きOKなら[OK]を選択。");
    return prompts_.question(&window_, caption(kOverwriteCaption), text, Buttons::okCancel, Answer::ok) == Answer::ok;
}

bool TextDocument::load(const QString& path, std::optional<app::FileError>* error) {
    const BusyCursor busy;
    const auto before = app::textOriginOf(path);
    app::TextRead read = app::readTextFile(path);
    if (!read.ok()) {
        if (error) *error = read.error;
        return false;
    }
    // Into the document itself: the box's own setPlainText would then give
    // every line its character format once more, a tenth of the time a long
    // text takes.
    box_.document()->setPlainText(std::exchange(read.decoded.text, QString()));
    box_.moveCursor(QTextCursor::Start);
    box_.document()->setModified(false);
    // Only a file that did not change while it was read is what the box holds.
    const auto after = app::textOriginOf(path);
    resume_.tookText(before == after ? before : std::nullopt);
    return true;
}

bool TextDocument::open(const QString& path, bool warn) {
    if (warn && !askOverwrite(QStringLiteral("テキストをオープンすると表示中の文字列は上書きされます。"))) return false;
    std::optional<app::FileError> error;
    if (!load(path, &error)) {
        notice(fileErrorText(*error));
        return false;
    }
    return true;
}

void TextDocument::loadStartText(const QString& path) {
    if (QFileInfo(path).size() <= app::kLargeStartText) {
        load(path);
        return;
    }
    // Until the user says, the box holds the text of a first run, and the
    // large file is kept as it is.
    const QString fallback = where_.findFile(QString::fromUtf16(app::kDefaultTextName));
    if (!fallback.isEmpty() && QFileInfo(fallback) != QFileInfo(path) &&
        QFileInfo(fallback).size() <= app::kLargeStartText)
        load(fallback);
    if (const auto large = app::textOriginOf(path)) resume_.leftOut(*large);
    if (shown_)
        askForLargeStartText(path);
    else
        largeStartText_ = path;
}

void TextDocument::askForLargeStartText(const QString& path) {
    if (prompts_.question(&window_, caption(kWarningCaption), largeStartTextQuestion(path, QFileInfo(path).size()),
                          Buttons::yesNo, Answer::yes) == Answer::yes)
        load(path);
}

void TextDocument::loadDefault() {
    if (!askOverwrite(QStringLiteral("表示中の文字列は上書きされます。"))) return;
    // Beside the executable, or beside the settings file for an installed program.
    const QString path = where_.findFile(QString::fromUtf16(app::kDefaultTextName));
    if (path.isEmpty()) return;
    std::optional<app::FileError> error;
    if (!load(path, &error)) notice(fileErrorText(*error));
}

void TextDocument::saveAs(const QString& startDir, const QString& presetName) {
    FileRequest request;
    request.title = QStringLiteral("テキスト保存");
    request.filter = QStringLiteral("*.txt|*.txt");
    request.startDir = startDir;
    request.presetName = presetName;
    const QString name = prompts_.saveFileName(&window_, request);
    if (name.isEmpty()) return;
    if (const auto error = app::writeTextFile(name, text())) notice(fileErrorText(*error));
}

bool TextDocument::holdUntilShown(const QString& path) {
    if (shown_) return false;
    argumentText_ = path;
    return true;
}

QString TextDocument::windowShown() {
    const QString large = std::exchange(largeStartText_, QString());
    if (!large.isEmpty() && argumentText_.isEmpty()) askForLargeStartText(large);
    return std::exchange(argumentText_, QString());
}

std::optional<QByteArray> TextDocument::resumeBytes() {
    const QString& file = where_.resumeTextFile;
    app::ResumeWrite what = resume_.atClose(file);
    if (what == app::ResumeWrite::ask) {
        const auto& kept = resume_.leftOutText();
        const bool replace = prompts_.question(
                                 &window_, caption(kOverwriteCaption),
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
    return app::encodeForSave(text());
}

}  // namespace dotscope::ui
