/*
 * Pairs the executable's absolute path with its settings location; the one-argument form answers
 * the folder probe with yes for every folder.
 */
#include "app_paths.h"

#include <QFileInfo>

namespace dotscope::ui {

AppPaths appPathsFor(const QString& exePath, const QString& userConfigDir, const app::FolderProbe& isWritable) {
    return {QFileInfo(exePath).absoluteFilePath(), app::settingsLocation(exePath, userConfigDir, isWritable)};
}

AppPaths appPathsFor(const QString& exePath) {
    return appPathsFor(exePath, QString(), [](const QString&) { return true; });
}

}  // namespace dotscope::ui
