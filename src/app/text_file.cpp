#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace dotscope::app {
namespace {

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot read \"%1\": %2").arg(path, reason);
}

}  // namespace

FileRead readWholeFile(const QString& path, qint64 limit) {
    FileRead result;
    const QFileInfo info(path);
    result.exists = info.exists();
    const QString tooLarge = QStringLiteral("it is larger than %1 MB").arg(limit / (1024 * 1024));
    if (!result.exists) {
        result.error = failure(path, QStringLiteral("the file does not exist"));
        return result;
    }
    if (info.isDir()) {
        result.error = failure(path, QStringLiteral("it is a folder"));
        return result;
    }
    if (!info.isFile()) {
        result.error = failure(path, QStringLiteral("it is not a regular file"));
        return result;
    }
    if (info.size() > limit) {
        result.error = failure(path, tooLarge);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = failure(path, file.errorString());
        return result;
    }
    // Read to the end with a bound rather than trusting the size taken above.
    result.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = failure(path, file.errorString());
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > limit) {
        result.error = failure(path, tooLarge);
        result.bytes.clear();
        return result;
    }
    result.ok = true;
    return result;
}

TextRead readTextFile(const QString& path) {
    TextRead result;
    const FileRead file = readWholeFile(path, kMaxTextFileSize);
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    result.decoded = decodeText(file.bytes);
    result.ok = true;
    return result;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    // The new file is renamed over whatever the name stands for, links
    // followed: a pipe or a device node would be replaced by a plain file (for
    // root, even /dev/null). Only a regular file, or none, is written.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2")
                         .arg(path, info.isDir() ? QStringLiteral("it is a folder")
                                                 : QStringLiteral("it is not a regular file"));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    // QSaveFile buffers small writes, and commit() does not notice when the
    // flush it makes falls short (a full disk, a size limit) but renames the cut
    // file over the old one: the flush is made and checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        if (error) *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool writeTextFile(const QString& path, const QString& text, QString* error) {
    return writeFileAtomically(path, encodeForSave(text), error);
}

}  // namespace dotscope::app
