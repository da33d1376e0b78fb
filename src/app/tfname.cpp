#include "tfname.h"

#include <QFile>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#endif

namespace dotscope::app {
namespace {

bool isPathSeparator(QChar c, PathRules rules) {
    return c == QLatin1Char('/') || (rules == PathRules::windows && c == QLatin1Char('\\'));
}

bool isSeparator(QChar c, PathRules rules) {
    return isPathSeparator(c, rules) || (rules == PathRules::windows && c == QLatin1Char(':'));
}

qsizetype lastSeparator(const QString& p, PathRules rules) {
    for (qsizetype i = p.size() - 1; i >= 0; --i)
        if (isSeparator(p[i], rules)) return i;
    return -1;
}

}  // namespace

QString asciiLower(QStringView text) {
    QString folded = text.toString();
    for (QChar& c : folded) c = QChar(asciiLower(c.unicode()));
    return folded;
}

QString pathFileName(const QString& p, PathRules rules) { return p.mid(lastSeparator(p, rules) + 1); }

QString pathDir(const QString& p, PathRules rules) {
    qsizetype count = lastSeparator(p, rules) + 1;  // through the last separator
    if (count > 1 && isPathSeparator(p[count - 1], rules) && !isSeparator(p[count - 2], rules)) --count;
    return p.left(count);
}

QString pathExt(const QString& p, PathRules rules) {
    const qsizetype dot = p.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || lastSeparator(p, rules) > dot) return {};
    return p.mid(dot);
}

QString changeExt(const QString& p, const QString& ext, PathRules rules) {
    const qsizetype dot = p.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 && lastSeparator(p, rules) < dot ? p.left(dot) : p;
    return stem + QLatin1Char('.') + ext;
}

void TFName::setPath(const QString& path) {
    fullPath_ = path;
    fileName_ = pathFileName(path, rules_);
}

bool TFName::fileExists(const QString& path) {
    // A NUL would end the name early, and name another file.
    if (path.isEmpty() || path.contains(QChar(0))) return false;
#ifdef _WIN32
    std::error_code ec;
    const auto status = std::filesystem::status(std::filesystem::path(path.toStdWString()), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
#else
    // One query of the file system: a start with ten thousand listed fonts
    // asks this of each (QFileInfo asks twice, for existence and kind, and a
    // std::filesystem::path takes the name apart first).
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
#endif
}

QString TFName::toStored(const QString& path) { return QLatin1Char('#') + path; }

QString TFName::pathFromStored(const QString& stored) {
    return stored.startsWith(QLatin1Char('#')) ? stored.mid(1) : stored;
}

}  // namespace dotscope::app
