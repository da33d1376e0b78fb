#include "text_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <memory>

namespace dotscope::app {
namespace {

class ByteArraySink final : public fontx::ByteSink {
public:
    explicit ByteArraySink(QByteArray& bytes) : bytes_(bytes) {}
    void expect(std::uintmax_t size) override { bytes_.reserve(static_cast<qsizetype>(size)); }
    void append(const char* bytes, std::size_t count) override { bytes_.append(bytes, static_cast<qsizetype>(count)); }

private:
    QByteArray& bytes_;
};

FileError writeError(FileFault fault, const QString& path, const QSaveFile* file = nullptr, int errorNumber = 0) {
    FileError error;
    error.action = FileAction::write;
    error.fault = fault;
    error.path = path;
    error.errorNumber = errorNumber;
    if (file) {
        error.device = file->error();
        error.systemText = file->errorString();
    }
    return error;
}

}  // namespace

FileRead readWholeFile(const QString& path, qint64 limit) {
    FileRead result;
    ByteArraySink sink(result.bytes);
    const fontx::LoadFailure failure = fontx::readRegularFile(fontx::pathFromUtf8(path.toStdString()),
                                                              static_cast<std::uintmax_t>(limit), sink);
    if (failure.error != fontx::LoadError::none) {
        result.error = fileErrorOf(failure, FileAction::read, path, limit);
        result.bytes.clear();
    }
    return result;
}

TextRead readTextFile(const QString& path) {
    TextRead result;
    const FileRead file = readWholeFile(path, kMaxTextFileSize);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    result.decoded = decodeText(file.bytes);
    return result;
}

std::optional<FileError> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // The new file is renamed over whatever the name stands for, links
    // followed: a pipe or a device node would be replaced by a plain file (for
    // root, even /dev/null). Only a regular file, or none, is written.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return writeError(info.isDir() ? FileFault::folder : FileFault::notAFile, path);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return writeError(FileFault::notWritable, path, &file, errno);
    // QSaveFile buffers small writes, and commit() does not notice when the
    // flush it makes falls short (a full disk, a size limit) but renames the cut
    // file over the old one: the flush is made and checked here first.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        const int errorNumber = errno;
        FileError error = writeError(FileFault::writeFailed, path, &file, errorNumber);
        file.cancelWriting();
        return error;
    }
    return std::nullopt;
}

QByteArray byteArrayOf(std::span<const std::uint8_t> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::optional<FileError> writeFileAtomically(const QString& path, std::span<const std::uint8_t> bytes) {
    // A view of the bytes, not a copy: they are written out before this returns.
    return writeFileAtomically(path, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<qsizetype>(bytes.size())));
}

std::optional<FileError> writeFilesTogether(const std::vector<std::pair<QString, QByteArray>>& files) {
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const auto& [path, bytes] : files) {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            return writeError(info.isDir() ? FileFault::folder : FileFault::notAFile, path);
        auto file = std::make_unique<QSaveFile>(path);
        errno = 0;
        if (!file->open(QIODevice::WriteOnly)) return writeError(FileFault::notWritable, path, file.get(), errno);
        if (file->write(bytes) != bytes.size() || !file->flush()) {
            const int errorNumber = errno;
            FileError error = writeError(FileFault::writeFailed, path, file.get(), errorNumber);
            file->cancelWriting();
            return error;  // the others are dropped unwritten with their QSaveFiles
        }
        staged.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        errno = 0;
        if (!staged[i]->commit()) return writeError(FileFault::writeFailed, files[i].first, staged[i].get(), errno);
    }
    return std::nullopt;
}

std::optional<FileError> writeTextFile(const QString& path, const QString& text) {
    return writeFileAtomically(path, encodeForSave(text));
}

}  // namespace dotscope::app
