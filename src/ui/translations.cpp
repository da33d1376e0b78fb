#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace dotscope::ui {

QTranslator* installQtJapanese(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    // By name rather than by locale: the program's own texts are Japanese on
    // every system, so Qt's must be too.
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace dotscope::ui
