#pragma once
// What went wrong with a file, as data. The words a user reads are chosen from
// these fields where the message is shown: in Japanese by the window, in
// English by dotscope-render.

#include "fontx/fontx_io.h"

#include <QFileDevice>
#include <QString>

namespace dotscope::app {

// What was being done with the file.
enum class FileAction {
    openFont,  // reading a font whole
    read,      // reading a text or the settings file
    write,
};

// The kernel's kinds of a failed read (fontx::LoadError, in its order), then
// those only a write meets, then what a font file read is not.
enum class FileFault {
    notFound,
    folder,
    notAFile,    // a pipe, a device: reading it could wait or run on forever
    unreadable,  // it could not be opened for reading
    readFailed,  // reading failed part way
    tooLarge,
    folderNotCreated,  // the folder the file goes in could not be made
    notWritable,       // it could not be opened for writing
    writeFailed,       // writing it, or putting it in place of the old one, failed
    notFontx,          // it does not start as a FONTX2 file does
    codeType,          // a FONTX2 file of a code type other than 0 and 1 (in codeType)
};

struct FileError {
    FileAction action = FileAction::read;
    FileFault fault = FileFault::unreadable;
    QString path{};
    int errorNumber = 0;                                   // errno, where the system gave one
    QFileDevice::FileError device = QFileDevice::NoError;  // Qt's kind of failure, where Qt did the work
    // Qt's own words for the failure, where Qt did the work; dotscope-render
    // has always shown them, and scripts may read them.
    QString systemText{};
    qint64 limit = 0;  // tooLarge: the bound in bytes
    QString folder{};  // folderNotCreated: the folder
    int codeType = 0;  // codeType: the header's code type

    bool operator==(const FileError&) const = default;
};

FileFault faultOf(fontx::LoadError error);
// A failed read of the kernel's, for the file at path; limit is the bound the read had.
FileError fileErrorOf(const fontx::LoadFailure& failure, FileAction action, const QString& path, qint64 limit);
// Why the probe of the file at path gives no font the lists take (its kind() is none).
FileError fileErrorOf(const fontx::FontTypeProbe& probe, const QString& path);

}  // namespace dotscope::app
