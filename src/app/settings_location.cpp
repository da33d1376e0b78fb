#include "settings_location.h"

#include "tfname.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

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
    if (QDir::isAbsolutePath(name)) return TFName::fileExists(name) ? name : QString();
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).absoluteFilePath(name);
        if (TFName::fileExists(path)) return path;
    }
    return {};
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
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("dotscope"));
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
