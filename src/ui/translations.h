#pragma once
// Qt's own words (the buttons of message boxes, the file and colour dialogs)
// in the program's language, Japanese, whatever the system's locale.

class QCoreApplication;
class QTranslator;

namespace dotscope::ui {

// Loads Qt's Japanese translation from Qt's translations folder and installs
// it, owned by the application. Without the file (the package
// qt6-translations-l10n missing) the program runs in Qt's English and this
// gives none.
QTranslator* installQtJapanese(QCoreApplication& application);

}  // namespace dotscope::ui
