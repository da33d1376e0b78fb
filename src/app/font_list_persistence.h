#pragma once
// Rebuilding a font list from the paths its section of the settings file
// holds: which of them enter the list. The window only inserts the result.

#include "tfname.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace dotscope::app {

// The key two font names are compared by: letter case of A to Z ignored, every
// other character as it is (so "A.FNT" and "a.fnt" are one name, "É" and "é" two).
QString fontNameKey(QStringView fileName);

// In stored order, the fonts to add to a list that already holds loadedNames:
// a path that names no existing file, or a folder, is skipped; so is one whose
// file name equals (by fontNameKey) a name loaded already or earlier in paths,
// the first one winning. A relative path is looked for in searchDirs in turn
// and enters the list as the full path where it was found.
QList<TFName> fontsToLoad(const QStringList& paths, const QStringList& loadedNames, const QStringList& searchDirs);

}  // namespace dotscope::app
