#include "settings_location.h"

#include "tfname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#ifndef _WIN32
#include <dirent.h>
#endif

namespace dotscope::app {

QStringList SettingsLocation::searchDirs() const {
    QStringList dirs{exeDir};
    if (QDir::cleanPath(settingsDir) != QDir::cleanPath(exeDir)) dirs.append(settingsDir);
    return dirs;
}

QString SettingsLocation::findFile(const QString& name) const { return findInFolders(name, searchDirs()); }

QString SettingsLocation::findStoredText(const QString& name) const {
    if (name != QStringView(kResumeTextName)) return findFile(name);
    QStringList dirs{QFileInfo(startingFile).absolutePath()};
    for (const QString& dir : searchDirs())
        if (QDir::cleanPath(dir) != QDir::cleanPath(dirs.front())) dirs.append(dir);
    return findInFolders(name, dirs);
}

QString findInFolders(const QString& name, const QStringList& dirs) {
    if (name.isEmpty()) return {};
#ifdef _WIN32
    const bool absolute = QDir::isAbsolutePath(name);
#else
    // Asked of every listed font at start-up: on POSIX a leading "/" says it
    // without Qt's taking the name apart.
    const bool absolute = name.startsWith(QLatin1Char('/'));
#endif
    if (absolute) return TFName::fileExists(name) ? name : QString();
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).absoluteFilePath(name);
        if (TFName::fileExists(path)) return path;
    }
    return {};
}

namespace {

#ifndef _WIN32
// File names as the file system spells them, looked up by views.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// The names of the regular files of a folder; false when it cannot be
// listed. Links and entries of unknown kind are left out: only a stat can
// tell what they are.
bool regularFilesOf(const QString& folder, NameSet& files) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_type == DT_REG) files.emplace(entry->d_name);
    ::closedir(dir);
    return true;
}

struct Folder {
    QString path;  // through its last "/"
    std::vector<qsizetype> names;
};
#endif

}  // namespace

std::vector<QString> findAllInFolders(const QStringList& names, const QStringList& dirs) {
    std::vector<QString> found(static_cast<std::size_t>(names.size()));
#ifndef _WIN32
    // Ten thousand listed fonts are ten thousand stats, slower than the rest
    // of a start together; they mostly share a few folders, and a folder holding
    // many of them is listed once instead. The listing only ever confirms a
    // file: a name it lacks (gone, spelt in another case or normal form, a
    // link) is asked of the file system on its own, so the answers are those
    // findInFolders gives.
    constexpr std::size_t kListedFolder = 32;
    std::vector<Folder> folders;
    QHash<QString, std::size_t> folderOf;
    std::size_t last = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (!name.startsWith(QLatin1Char('/')) || name.contains(QChar(0))) {
            found[static_cast<std::size_t>(i)] = findInFolders(name, dirs);
            continue;
        }
        const QStringView folder = QStringView(name).left(name.lastIndexOf(QLatin1Char('/')) + 1);
        // A list added from one folder names it again and again.
        if (folders.empty() || folders[last].path != folder) {
            const QString path = folder.toString();
            const auto at = folderOf.constFind(path);
            if (at != folderOf.cend()) {
                last = at.value();
            } else {
                last = folders.size();
                folderOf.insert(path, last);
                folders.push_back(Folder{path, {}});
            }
        }
        folders[last].names.push_back(i);
    }
    for (const Folder& folder : folders) {
        NameSet files;
        const bool listed = folder.names.size() >= kListedFolder && regularFilesOf(folder.path, files);
        for (const qsizetype i : folder.names) {
            const QString& name = names[i];
            bool exists = false;
            if (listed) {
                const QByteArray file = QStringView(name).sliced(folder.path.size()).toUtf8();
                exists = files.contains(std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
            }
            found[static_cast<std::size_t>(i)] = exists || TFName::fileExists(name) ? name : QString();
        }
    }
#else
    for (qsizetype i = 0; i < names.size(); ++i) found[static_cast<std::size_t>(i)] = findInFolders(names[i], dirs);
#endif
    return found;
}

SettingsLocation settingsLocation(const QString& exePath, const QString& userConfigDir, const FolderProbe& isWritable) {
    SettingsLocation where;
    const QFileInfo exe(exePath);
    where.exeDir = exe.absolutePath();
    where.besideExe = isWritable(where.exeDir);
    where.settingsDir = where.besideExe ? where.exeDir : userConfigDir;
    const QString iniName = pathFileName(TFName(exe.absoluteFilePath()).changeExt(QStringLiteral("ini")));
    where.settingsFile = QDir(where.settingsDir).filePath(iniName);
    where.resumeTextFile = QDir(where.settingsDir).filePath(QString::fromUtf16(kResumeTextName));
    where.startingFile = where.settingsFile;
    // Only a folder that cannot be written; an installed program's settings
    // never lie beside it.
    const QString besideExe = QDir(where.exeDir).filePath(iniName);
    if (!where.besideExe && !isInstalledProgramDir(where.exeDir) && !QFileInfo::exists(where.settingsFile) &&
        TFName::fileExists(besideExe))
        where.startingFile = besideExe;
    return where;
}

QString defaultUserConfigDir() {
#ifdef _WIN32
    // The roaming folder, %APPDATA%\Dotscope, as Windows programs keep their
    // settings (Qt's configuration location there is the local one).
    QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty())
        appData = QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath();
    return QDir(QDir::fromNativeSeparators(appData)).filePath(QStringLiteral("Dotscope"));
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("dotscope"));
#endif
}

bool folderIsWritable(const QString& dir) {
    if (!QFileInfo(dir).isDir()) return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".dotscope-probe-XXXXXX")));
    return probe.open();
}

QString installedProgramMarker() {
#ifdef DOTSCOPE_INSTALLED_MARKER
    return QStringLiteral(DOTSCOPE_INSTALLED_MARKER);
#else
    return {};
#endif
}

bool isInstalledProgramDir(const QString& exeDir) {
    const QString marker = installedProgramMarker();
    return !marker.isEmpty() && TFName::fileExists(QDir(exeDir).filePath(marker));
}

bool keepsSettingsBesideItself(const QString& exeDir) {
    return !isInstalledProgramDir(exeDir) && folderIsWritable(exeDir);
}

}  // namespace dotscope::app
