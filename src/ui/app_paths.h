#pragma once
// Where the program lives and keeps its settings. Worked out once at start-up
// and handed to the main window, which looks nothing up by itself.

#include "app/settings_location.h"

#include <QString>

namespace dotscope::ui {

struct AppPaths {
    QString exePath;              // the executable
    app::SettingsLocation where;  // its folder, the settings file, the resume text
};

// The settings file beside the executable when its folder is writable, else
// in userConfigDir; "font_text.txt" beside the settings file.
AppPaths appPathsFor(const QString& exePath, const QString& userConfigDir, const app::FolderProbe& isWritable);

// A program in a folder of its own that keeps its settings beside it.
AppPaths appPathsFor(const QString& exePath);

}  // namespace dotscope::ui
