/*
 * Finds the demo font pair and chooses the folder a file dialog starts in. Demo folders are tried
 * in order, and one counts only when both fonts are in it, so a pair is not mixed from two
 * folders. dialogStartDir works on the path's text and does not check that the folder exists.
 */
#include "first_run.h"

#include <QDir>
#include <QFileInfo>

namespace dotscope::app {

QStringList demoFontDirs(const QString& exeDir) {
    const QDir exe(exeDir);
    // QDir::filePath returns an absolute path unchanged, so either macro may be absolute or
    // relative to exeDir.
    return {QDir::cleanPath(exe.filePath(QStringLiteral(DOTSCOPE_INSTALLED_DEMO_FONTS))),
            QDir::cleanPath(exe.filePath(QStringLiteral(DOTSCOPE_BUILT_DEMO_FONTS)))};
}

std::optional<DemoFonts> findDemoFonts(const QString& exeDir) {
    for (const QString& dir : demoFontDirs(exeDir)) {
        const DemoFonts fonts{QDir(dir).filePath(QStringLiteral("UNIJ16.FNT")),
                              QDir(dir).filePath(QStringLiteral("UNIH16.FNT"))};
        if (QFileInfo(fonts.kanji).isFile() && QFileInfo(fonts.ank).isFile()) return fonts;
    }
    return std::nullopt;
}

QString dialogStartDir(const QString& lastFile, const SettingsLocation& where, const QString& homeDir) {
    const QString folder = QFileInfo(lastFile).path();
    // QFileInfo::path gives "." for a bare name such as "font.fnt", which therefore counts as
    // having no folder.
    const bool hasFolder = !lastFile.isEmpty() && folder != QLatin1String(".");
    if (hasFolder && QDir::isAbsolutePath(folder)) return folder;
    const QString base = where.besideExe && !where.exeDir.isEmpty() ? where.exeDir : homeDir;
    // A relative folder is kept but placed under the base: "fonts/a.fnt" starts in the base's
    // fonts folder.
    return hasFolder ? QDir(base).filePath(folder) : base;
}

}  // namespace dotscope::app
