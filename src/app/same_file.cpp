#include "same_file.h"

#include "fontx/fontx_io.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace dotscope::app {
namespace {

// The path a name ends at, through its links; a link that leads nowhere yet
// leads to the name its writing would create.
QString resolved(const QString& name) {
    QString path = QFileInfo(name).absoluteFilePath();
    for (int hops = 0; hops < 40 && QFileInfo(path).isSymLink(); ++hops) path = QFileInfo(path).symLinkTarget();
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(path) : QDir(folder).filePath(file.fileName());
}

}  // namespace

bool sameFile(const QString& a, const QString& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(fontx::pathFromUtf8(a.toStdString()),
                                                  fontx::pathFromUtf8(b.toStdString()), ec);
    if (!ec) return same;
    return resolved(a) == resolved(b);
}

}  // namespace dotscope::app
