#include "font_list_persistence.h"

#include "font_list.h"

#include <QDir>
#include <QSet>

namespace dotscope::app {
namespace {

QString existingFile(const QString& path, const QStringList& searchDirs) {
    if (QDir::isAbsolutePath(path)) return TFName::fileExists(path) ? path : QString();
    for (const QString& dir : searchDirs) {
        const QString candidate = QDir(dir).absoluteFilePath(path);
        if (TFName::fileExists(candidate)) return candidate;
    }
    return {};
}

}  // namespace

QList<TFName> fontsToLoad(const QStringList& paths, const QStringList& loadedNames, const QStringList& searchDirs) {
    QSet<QString> taken;
    taken.reserve(loadedNames.size() + paths.size());
    for (const QString& n : loadedNames) taken.insert(fontNameKey(n));
    QList<TFName> fonts;
    for (const QString& stored : paths) {
        const QString path = existingFile(stored, searchDirs);
        if (path.isEmpty()) continue;
        TFName font(path);
        const QString key = fontNameKey(font.fileName());
        if (taken.contains(key)) continue;
        taken.insert(key);
        fonts.append(std::move(font));
    }
    return fonts;
}

}  // namespace dotscope::app
