#pragma once
// What a newcomer's first minutes need: the demo fonts the build makes from
// GNU Unifont, and a folder for the file dialogs that is the user's own.

#include "settings_location.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dotscope::app {

struct DemoFonts {
    QString kanji;  // UNIJ16.FNT, 16 x 16, every code page 932 double-byte code
    QString ank;    // UNIH16.FNT, 8 x 16, with the half-width katakana
};

// The folders the demo pair is looked for in, relative ones against the
// executable's folder: where an install puts them (share/dotscope/fonts of
// the same prefix), then where the build makes them.
QStringList demoFontDirs(const QString& exeDir);
// The first of those folders that holds both fonts; none when none does.
std::optional<DemoFonts> findDemoFonts(const QString& exeDir);

// Where a file dialog starts: the folder of the file last used; a name
// without a folder (the stored default "font.fnt") lies beside the executable
// only for a copy that keeps its settings there, and otherwise the dialog
// starts in the user's home, never in an installed program's folder.
QString dialogStartDir(const QString& lastFile, const SettingsLocation& where, const QString& homeDir);

}  // namespace dotscope::app
