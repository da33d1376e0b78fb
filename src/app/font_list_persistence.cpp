/*
 * Decides which stored paths become font list entries and does the reading for a start.
 * fontsToLoad resolves the paths through the search folders and drops repeated names with a set of
 * keys, seeded from the names already loaded. readForStartup runs it separately for each list, so
 * one file name may stand in both.
 */
#include "font_list_persistence.h"

#include "font_list.h"
#include "settings_location.h"

#include <QSet>

namespace dotscope::app {

QList<TFName> fontsToLoad(const QStringList& paths, const QStringList& loadedNames, const QStringList& searchDirs) {
    QSet<QString> taken;
    taken.reserve(loadedNames.size() + paths.size());
    for (const QString& n : loadedNames) taken.insert(fontNameKey(n));
    QList<TFName> fonts;
    for (const QString& path : findAllInFolders(paths, searchDirs)) {
        if (path.isEmpty()) continue;
        TFName font(path);
        const QString key = fontNameKey(font.fileName());
        if (taken.contains(key)) continue;
        // Recorded at once, so that of "x/A.FNT" and "y/a.fnt" only the first is kept.
        taken.insert(key);
        fonts.append(std::move(font));
    }
    return fonts;
}

StartupRead readForStartup(const SettingsLocation& where) {
    StartupRead startup;
    // A copy on a read-only medium starts from the file beside it.
    startup.read = readSettingsFile(where.startingFile);
    const QStringList dirs = where.searchDirs();
    startup.ankFonts = fontsToLoad(startup.read.settings.ankList, {}, dirs);
    startup.kanjiFonts = fontsToLoad(startup.read.settings.kanjiList, {}, dirs);
    return startup;
}

}  // namespace dotscope::app
