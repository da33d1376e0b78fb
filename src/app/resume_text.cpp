/*
 * Decides what a close must write by comparing the stamp a file had when its text was taken or
 * left out with its stamp now. Taking a text, editing the box and leaving a text out update the
 * record that atClose reads, and originBytes supplies the bytes for its fromOrigin answer.
 */
#include "resume_text.h"

#include "fontx/fontx_io.h"
#include "text_codec.h"
#include "text_file.h"

#include <QFileInfo>

namespace dotscope::app {
namespace {

bool stillAsTaken(const TextOrigin& origin) {
    const auto now = textOriginOf(origin.path);
    return now && now->stamp == origin.stamp;
}

bool sameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

std::optional<TextOrigin> textOriginOf(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const auto stamp = fontx::fileStampOf(fontx::pathFromUtf8(absolute.toStdString()));
    if (!stamp) return std::nullopt;
    return TextOrigin{absolute, *stamp};
}

void ResumeText::tookText(const std::optional<TextOrigin>& origin) {
    origin_ = origin;
    if (!leftOut_) return;
    // Path and stamp must both match, so taking in a later state of the same file counts as a
    // change.
    if (origin && *origin == *leftOut_)
        leftOut_.reset();
    else
        changedSinceLeftOut_ = true;
}

void ResumeText::boxEdited() {
    origin_.reset();
    if (leftOut_) changedSinceLeftOut_ = true;
}

void ResumeText::leftOut(const TextOrigin& resume) {
    leftOut_ = resume;
    changedSinceLeftOut_ = false;
}

ResumeWrite ResumeText::atClose(const QString& resumeFile, bool replace) const {
    // Tested before the box's origin, which could otherwise have the left-out text overwritten
    // unasked.
    if (leftOut_ && sameFile(leftOut_->path, resumeFile) && stillAsTaken(*leftOut_) && !replace)
        return changedSinceLeftOut_ ? ResumeWrite::ask : ResumeWrite::keep;
    if (origin_ && stillAsTaken(*origin_))
        return sameFile(origin_->path, resumeFile) ? ResumeWrite::keep : ResumeWrite::fromOrigin;
    return ResumeWrite::fromBox;
}

std::optional<QByteArray> ResumeText::originBytes() const {
    if (!origin_) return std::nullopt;
    // Read before the stamp is compared, so that a change during the read is noticed too.
    const TextRead read = readTextFile(origin_->path);
    // Read as the box took it: decoding gives the box's text again.
    if (!read.ok() || !stillAsTaken(*origin_)) return std::nullopt;
    return encodeForSave(read.decoded.text);
}

}  // namespace dotscope::app
