/*
 * Turns the font reader's failures into FileError values. faultOf maps the error codes, and both
 * fileErrorOf overloads fill in the fields around the fault. The probe overload passes a failed
 * read on to the other one and itself judges only files that could be read.
 */
#include "file_error.h"

namespace dotscope::app {

FileFault faultOf(fontx::LoadError error) {
    switch (error) {
    case fontx::LoadError::notFound:
        return FileFault::notFound;
    case fontx::LoadError::folder:
        return FileFault::folder;
    case fontx::LoadError::notAFile:
        return FileFault::notAFile;
    case fontx::LoadError::readFailed:
        return FileFault::readFailed;
    case fontx::LoadError::tooLarge:
        return FileFault::tooLarge;
    // The switch has no default, so a compiler that warns of unhandled enumerators points out a
    // new LoadError. none ends up as unreadable, so call this only after a failure.
    case fontx::LoadError::none:
    case fontx::LoadError::unreadable:
        break;
    }
    return FileFault::unreadable;
}

FileError fileErrorOf(const fontx::LoadFailure& failure, FileAction action, const QString& path, qint64 limit) {
    FileError error;
    error.action = action;
    error.fault = faultOf(failure.error);
    error.path = path;
    error.errorNumber = failure.errorNumber;
    if (error.fault == FileFault::tooLarge) error.limit = limit;
    return error;
}

FileError fileErrorOf(const fontx::FontTypeProbe& probe, const QString& path) {
    if (!probe.ok()) return fileErrorOf(probe.failure, FileAction::openFont, path, 0);
    FileError error;
    error.action = FileAction::openFont;
    error.path = path;
    // A probe that did give a kind would be reported as codeType here, so callers check kind()
    // first.
    error.fault = probe.signature ? FileFault::codeType : FileFault::notFontx;
    error.codeType = probe.codeType;
    return error;
}

}  // namespace dotscope::app
