#pragma once
// Where the program lives and keeps its settings. Worked out once at start-up
// and handed to the main window, which looks nothing up by itself.

#include <QString>

namespace dotscope::ui {

struct AppPaths {
    QString exePath;  // the executable
    QString exeDir;   // its folder: "default.txt" and "font_text.txt" lie here
    QString iniFile;  // the settings file
};

// The executable's path, its folder, and the settings file beside it named
// like the executable with the extension "ini".
AppPaths appPathsFor(const QString& exePath);

}  // namespace dotscope::ui
