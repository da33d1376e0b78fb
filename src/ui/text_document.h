#pragma once
// The text the window renders, over its whole life in the text box: the text
// of a first run, the resume text of the last close (or, when it is large,
// the question whether to take it in), a text named on the command line,
// opening with the overwrite question, the default text, saving, and what the
// close writes back to the resume text.

#include "app/file_error.h"
#include "app/resume_text.h"
#include "app/settings_location.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QWidget;

namespace dotscope::ui {

class Prompts;

class TextDocument : public QObject {
    Q_OBJECT
public:
    // The box starts with the text of a first run. Questions and notices are
    // asked over the window.
    TextDocument(QPlainTextEdit& box, const app::SettingsLocation& where, Prompts& prompts, QWidget& window);

    QString text() const;  // the whole text of the box, as typed

    // Puts the file into the box, the caret at the top, the undo history gone.
    // A file that cannot be read leaves the box as it is and gives the error.
    bool load(const QString& path, std::optional<app::FileError>* error = nullptr);
    // The user's opening: with warn, asked over the window first; a file that
    // cannot be read is named in a notice. True when the box took it.
    bool open(const QString& path, bool warn);
    // The text to start with: taken in, or, when it is large, left out until
    // the user has been asked over the shown window.
    void loadStartText(const QString& path);
    // 「デフォルト・テキストに戻す」: asked first, then the default text found
    // beside the executable or the settings file.
    void loadDefault();
    // The save dialog, from startDir under presetName; a failure is named in a notice.
    void saveAs(const QString& startDir, const QString& presetName);

    // A text named on the command line before the window is on the screen
    // waits for it: its question belongs over the window, and a long text goes
    // into a box that has its size. False: shown already, open it now.
    bool holdUntilShown(const QString& path);
    // The window is going on the screen: from now on a question is asked at once.
    void windowShowing() { shown_ = true; }
    // The window is on the screen: the large start text is asked about, unless
    // a text named on the command line takes the box anyway (the large one then
    // stays out, unasked, and is kept). Gives that text, for the window to open.
    QString windowShown();

    // What closing writes to the resume text; none: it is left as it is.
    std::optional<QByteArray> resumeBytes();

private:
    bool askOverwrite(const QString& firstLine);
    void askForLargeStartText(const QString& path);
    void notice(const QString& text);

    QPlainTextEdit& box_;
    const app::SettingsLocation& where_;
    Prompts& prompts_;
    QWidget& window_;
    app::ResumeText resume_;  // what the box holds against the resume text
    bool shown_ = false;
    QString argumentText_;    // a text named on the command line before the first show
    QString largeStartText_;  // a start text too large to take in unasked, until the first show
};

}  // namespace dotscope::ui
