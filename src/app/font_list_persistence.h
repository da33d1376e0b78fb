#pragma once
// Rebuilding a font list from the paths its section of the settings file
// holds: which of them enter the list. The window only inserts the result.

#include "settings_file.h"
#include "settings_location.h"
#include "tfname.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dotscope::app {

// In stored order, the fonts to add to a list that already holds loadedNames:
// a path that names no existing file, or a folder, is skipped; so is one whose
// file name equals (letter case of A to Z aside, as the lists compare) a name loaded already or earlier in paths,
// the first one winning. A relative path is looked for in searchDirs in turn
// and enters the list as the full path where it was found.
QList<TFName> fontsToLoad(const QStringList& paths, const QStringList& loadedNames, const QStringList& searchDirs);

// What a start reads before its window is built: the settings file, and the
// fonts of its two lists that enter them (fontsToLoad of each into an empty
// list). Nothing in it touches a widget, so the window has it done on a
// thread of its own while it builds its widgets: a file listing ten thousand
// fonts takes as long to read and check as the window takes to build.
struct StartupRead {
    SettingsRead read;
    QList<TFName> ankFonts;
    QList<TFName> kanjiFonts;
};
StartupRead readForStartup(const SettingsLocation& where);

}  // namespace dotscope::app
