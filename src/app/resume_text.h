#pragma once
// The resume text "font_text.txt": what a close must write to it, and when a
// text to start with is too large to take into the text box unasked. Writing
// it means walking every line of the box, seconds for millions of lines, so a
// close writes nothing when the file already holds the box's text, and copies
// the file the box took its text from when that is all the box holds.

#include "fontx/file_stamp.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace dotscope::app {

// Above this a text is not put into the text box at start-up without a
// question: the box takes in a few megabytes a second.
inline constexpr qint64 kLargeStartText = 8LL * 1024 * 1024;

// A file as the text box took its text from it.
struct TextOrigin {
    QString path;  // absolute
    fontx::FileStamp stamp;
    bool operator==(const TextOrigin&) const = default;
};

// The file as it is now; none when it is no regular file (or is gone).
std::optional<TextOrigin> textOriginOf(const QString& path);

enum class ResumeWrite {
    keep,        // the resume text holds what it must: nothing is written
    fromOrigin,  // the file the box took its text from, read again and written in the resume text's form
    fromBox,     // the text of the box
    ask,         // a large text left out at start-up would give way to a box changed since: the user decides
};

class ResumeText {
public:
    // The box took its text from that file (none: from no file, as the
    // built-in lines); taking in the text left out at start-up ends that.
    void tookText(const std::optional<TextOrigin>& origin);
    // The user changed the box: it no longer holds what it took.
    void boxEdited();
    // At start-up a large resume text was left out of the box, which holds
    // the default text instead.
    void leftOut(const TextOrigin& resume);
    const std::optional<TextOrigin>& leftOutText() const { return leftOut_; }

    // What closing writes to resumeFile. A text left out at start-up and
    // still as it was is kept while the box holds what it held then; once the
    // box has changed, the user is asked (replace: the answer to that).
    ResumeWrite atClose(const QString& resumeFile, bool replace = false) const;
    // For ResumeWrite::fromOrigin: the resume text's bytes for the text of the
    // file the box took; none when that file cannot be read or has changed.
    std::optional<QByteArray> originBytes() const;

private:
    std::optional<TextOrigin> origin_;
    std::optional<TextOrigin> leftOut_;
    bool changedSinceLeftOut_ = false;
};

}  // namespace dotscope::app
