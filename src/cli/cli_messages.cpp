#include "cli_messages.h"

#include <optional>
#include <system_error>

namespace dotscope::cli {
namespace {

using app::FileAction;
using app::FileFault;

// One row per fault, and per action where the words have always differed.
// Without words of its own a row takes the system's words for the failure,
// or its fallback where the system gave none.
struct Reason {
    FileFault fault;
    std::optional<FileAction> action;  // none: every action
    const char* words;
    const char* fallback = nullptr;
};

constexpr Reason kReasons[] = {
    // One wording for a missing file, whatever was being done with it.
    {FileFault::notFound, std::nullopt, "No such file or directory"},
    {FileFault::folder, std::nullopt, "it is a folder"},
    {FileFault::notAFile, std::nullopt, "it is not a regular file"},
    {FileFault::unreadable, std::nullopt, nullptr, "it cannot be opened for reading"},
    {FileFault::readFailed, FileAction::openFont, "read error"},
    {FileFault::readFailed, std::nullopt, nullptr, "read error"},
    {FileFault::tooLarge, FileAction::openFont, "it is too large for a FONTX2 font"},
    {FileFault::tooLarge, std::nullopt, "it is larger than %1 MB"},
    {FileFault::folderNotCreated, std::nullopt, "the folder %1 cannot be created"},
    {FileFault::notWritable, std::nullopt, nullptr, "it cannot be written"},
    {FileFault::writeFailed, std::nullopt, nullptr, "it cannot be written"},
    {FileFault::notFontx, std::nullopt, "it is not a FONTX2 font"},
    {FileFault::codeType, std::nullopt, "it is a FONTX2 font of code type %1 (only 0 and 1 are fonts)"},
};

QString reason(const app::FileError& e) {
    for (const Reason& r : kReasons) {
        if (r.fault != e.fault || (r.action && *r.action != e.action)) continue;
        if (r.words) {
            QString words = QString::fromLatin1(r.words);
            if (e.fault == FileFault::tooLarge) return words.arg(e.limit / (1024 * 1024));
            if (e.fault == FileFault::folderNotCreated) return words.arg(e.folder);
            if (e.fault == FileFault::codeType) return words.arg(e.codeType);
            return words;
        }
        // The system's number first: where Qt's words are its own (a flush that
        // fell short is "Unknown error" to Qt), they do not say the reason.
        if (e.errorNumber != 0) return QString::fromStdString(std::generic_category().message(e.errorNumber));
        if (!e.systemText.isEmpty()) return e.systemText;
        return QString::fromLatin1(r.fallback);
    }
    return QStringLiteral("it cannot be used");
}

QString verb(FileAction action) {
    switch (action) {
    case FileAction::openFont:
        return QStringLiteral("open file");
    case FileAction::read:
        return QStringLiteral("read");
    case FileAction::write:
        return QStringLiteral("write");
    }
    return {};
}

}  // namespace

QString englishMessage(const app::FileError& error) {
    return QStringLiteral("Cannot %1 \"%2\": %3").arg(verb(error.action), error.path, reason(error));
}

}  // namespace dotscope::cli
