#pragma once
// File names taken apart once, and the path routines built on the same rules.

#include <QString>
#include <QStringView>

namespace dotscope::app {

// Which characters separate path components. On Windows "\", "/" and the
// drive separator ":" all count; elsewhere only "/" does (a colon or a
// backslash is an ordinary character in a POSIX file name).
enum class PathRules { windows, posix };

constexpr PathRules nativePathRules() {
#ifdef _WIN32
    return PathRules::windows;
#else
    return PathRules::posix;
#endif
}

// Letters A to Z folded to a to z and nothing else: file names and extensions
// compare this way, whatever the locale.
constexpr char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}
QString asciiLower(QStringView text);

// The text after the last separator; all of p when there is none.
QString pathFileName(const QString& p, PathRules rules = nativePathRules());
// The text up to the last separator; a final path separator is dropped unless
// it is the first character or follows another separator (so a drive root or
// "/" keeps it). Empty when there is no separator.
QString pathDir(const QString& p, PathRules rules = nativePathRules());
// From the last dot to the end, when no separator follows that dot; else empty.
QString pathExt(const QString& p, PathRules rules = nativePathRules());
// p with its extension replaced by ext (given without dot), or ext appended.
QString changeExt(const QString& p, const QString& ext, PathRules rules = nativePathRules());

class TFName {
public:
    TFName() { setPath(QString()); }
    explicit TFName(const QString& path, PathRules rules = nativePathRules()) : rules_(rules) { setPath(path); }

    // Takes the path as it is: a "#" is an ordinary character of a file name.
    void setPath(const QString& path);

    const QString& fileName() const { return fileName_; }
    const QString& fullPath() const { return fullPath_; }

    QString changeExt(const QString& ext) const { return app::changeExt(fullPath_, ext, rules_); }

    // True exactly when path names an existing file that is not a folder.
    static bool fileExists(const QString& path);
    // Every file the program ever wrote stores a path as "#" + path; one
    // leading "#" is dropped when it is read back.
    static QString toStored(const QString& path);
    static QString pathFromStored(const QString& stored);

private:
    PathRules rules_ = nativePathRules();
    QString fileName_;
    QString fullPath_;
};

}  // namespace dotscope::app
