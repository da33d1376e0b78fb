#pragma once
// The settings file: an INI text in UTF-8 that holds Settings. Sections, in the
// order written: "ank_list", "kanji_list", "property", "Form1", "fmZoom",
// "mruFontList", "mruTextList".

#include "file_error.h"
#include "settings.h"
#include "settings_location.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dotscope::app {

// Reading never fails: a key that is missing or holds no valid value leaves
// the default of Settings, and a number outside its key's range (value_ranges.h)
// takes the nearest bound. Comments, blank lines, spaces around "=" and any
// letter case in names are accepted.
Settings parseSettings(QByteArrayView bytes);

// The settings file's bytes as the INI reader takes them: UTF-8, or UTF-16
// with its byte-order mark (a Windows editor's "Unicode"), made UTF-8. A NUL
// byte, the typical debris of a crash, ends the value it is in and nothing
// else: each run of them reads as a line break, so that what follows is read
// as before. whole is false when the file held a NUL or bytes that are no
// UTF-16: it could not be read as it was written.
struct SettingsText {
    QByteArray utf8;
    bool whole = true;
};
SettingsText settingsText(QByteArrayView bytes);
QByteArray serializeSettings(const Settings& settings);

struct SettingsRead {
    Settings settings;
    bool existed = false;            // false: every value is a default, both recent lists empty
    std::optional<FileError> error;  // set when the file is there but could not be read
    QByteArray bytes;                // what was read
    // false: the file is there but was not read as it was written (an error,
    // NUL bytes, broken UTF-16); the close keeps it (keepUnreadableSettings)
    // before writing over it.
    bool whole = true;
    // The close must keep the file aside before writing over it: it holds
    // settings this run could not read. Not a folder or a pipe in its place,
    // which hold none and which writing leaves alone.
    bool keepAtClose() const {
        return existed && !whole &&
               (!error || (error->fault != FileFault::folder && error->fault != FileFault::notAFile));
    }
};

// Far above what the program writes even for huge font lists.
inline constexpr qint64 kMaxSettingsFileSize = 64LL * 1024 * 1024;

SettingsRead readSettingsFile(const QString& path);
// The file read again: when it holds the bytes it held before, what was read
// from them before, unparsed (the window reads its settings at creation and
// its placement at first show, and ten thousand listed fonts take as long
// to parse as the rest of a start).
SettingsRead rereadSettingsFile(const QString& path, const SettingsRead& before);

// The font-list entries the file cannot hold: a path with a line break in it
// would run onto lines of its own and turn into keys. serializeSettings
// leaves them out; the window says so.
QStringList unstorableFonts(const Settings& settings);

// Writes bytes to a file whole or not at all. Tests put in one that fails.
using FileWriter = std::function<std::optional<FileError>(const QString& path, const QByteArray& bytes)>;
const FileWriter& atomicFileWriter();

// Whole or not at all: a failed write leaves the old file as it was. The
// folder is created when it is missing (a first run in the configuration
// folder).
std::optional<FileError> writeSettingsFile(const QString& path, const Settings& settings,
                                           const FileWriter& writer = atomicFileWriter());

// The copy of a settings file that was not read whole: the file itself,
// renamed to its name plus ".unreadable", replacing an older one. Nothing
// to do when it is gone.
QString unreadableCopyOf(const QString& settingsFile);
std::optional<FileError> keepUnreadableSettings(const QString& settingsFile);

// What the start made of the settings file a close is about to replace.
enum class OldSettings {
    readWhole,
    keep,  // not read whole: kept first (keepUnreadableSettings), and not written over when that fails
};

// What closing the window writes: the resume text (resumeBytes; none when it
// holds the box's text already and is left as it is), then the settings file
// naming it under "view_text_fname". Each file is written whole or not at all
// and a failure of one does not stop the other; the failures come back in
// that order.
QList<FileError> writeClosingFiles(const SettingsLocation& where, Settings settings,
                                   const std::optional<QByteArray>& resumeBytes,
                                   const FileWriter& writer = atomicFileWriter(),
                                   OldSettings old = OldSettings::readWhole);
// The same with the text of the text box as the resume text (UTF-8, CR LF).
QList<FileError> writeClosingFiles(const SettingsLocation& where, Settings settings, const QString& text,
                                   const FileWriter& writer = atomicFileWriter(),
                                   OldSettings old = OldSettings::readWhole);

}  // namespace dotscope::app
