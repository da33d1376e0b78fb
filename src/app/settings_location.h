#pragma once
// Where the settings file and the texts beside it live. Worked out once at
// start-up from folders handed in, so that tests can pass their own.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dotscope::app {

// The text box at the last close, read back at the next start.
inline constexpr char16_t kResumeTextName[] = u"font_text.txt";
// A text of one's own to start with instead of the built-in lines.
inline constexpr char16_t kDefaultTextName[] = u"default.txt";

struct SettingsLocation {
    QString exeDir;          // the executable's folder
    QString settingsDir;     // the folder the settings file is in
    QString settingsFile;    // named like the executable, extension "ini"
    QString resumeTextFile;  // kResumeTextName beside the settings file
    bool besideExe = true;   // false: the user's configuration folder
    // The settings file read at start-up: settingsFile, or, where that is not
    // there yet, one beside an executable whose folder cannot be written (a
    // copy on a read-only medium carries its settings): the starting point,
    // written to settingsFile from then on.
    QString startingFile;
    bool startsFromExeDir() const { return startingFile != settingsFile; }

    // Where a relative name stored in the settings file, or "default.txt", is
    // looked for: beside the executable, then beside the settings file.
    QStringList searchDirs() const;
    // findInFolders over searchDirs.
    QString findFile(const QString& name) const;
    // The text a settings file names for the text box: the resume text is
    // looked for beside the settings file read first, since closing writes it
    // there; any other name as findFile finds it.
    QString findStoredText(const QString& name) const;
};

// The first existing file (not a folder) of that name in dirs, in turn, as a
// full path; an absolute name is taken as it is. Empty when there is none.
QString findInFolders(const QString& name, const QStringList& dirs);
// findInFolders of each name, in order: the fonts of a stored list at
// start-up. A folder that holds many of them is listed once rather than each
// file asked about.
std::vector<QString> findAllInFolders(const QStringList& names, const QStringList& dirs);

using FolderProbe = std::function<bool(const QString& dir)>;

// Beside the executable when its folder is writable, so that a program kept in
// a folder of its own carries its settings along; otherwise (an installed
// program in a system folder, a copy on a read-only medium) in userConfigDir.
SettingsLocation settingsLocation(const QString& exePath, const QString& userConfigDir, const FolderProbe& isWritable);

// The platform's folder for this user's settings of this program (on Linux
// $XDG_CONFIG_HOME/dotscope, by default ~/.config/dotscope; on Windows
// %APPDATA%\Dotscope).
QString defaultUserConfigDir();

// Tries to create a file there: permission bits alone do not tell, for the
// owner of a folder on a read-only disk or for an administrator.
bool folderIsWritable(const QString& dir);

// What an installed program has beside its folder, relative to it: the
// desktop entry in the data folder of the same prefix (for /usr/bin,
// /usr/share/applications/...). Empty in a build that installs none.
QString installedProgramMarker();
// True for the folder of an installed program, which keeps its settings in
// the user's folder even where it could write beside itself (run by root, or
// installed into a prefix in one's home folder).
bool isInstalledProgramDir(const QString& exeDir);
// The probe the program uses: beside itself only a copy in a writable folder
// of its own, not an installed program.
bool keepsSettingsBesideItself(const QString& exeDir);

}  // namespace dotscope::app
