/*
 * Keeps an ordered list of paths within a capacity and moves it to and from an INI section.
 * Whatever adds entries or lowers the capacity also cuts from the end, so the list stays within
 * it. Loading replaces both list and capacity, and both ways of saving draw on one source of keys
 * and values, so they agree in content and order.
 */
#include "recent_files.h"

#include "ini_document.h"
#include "tfname.h"

#include <QFileInfo>

#include <algorithm>

namespace dotscope::app {
namespace {

// Windows file names ignore letter case, so C:\A.txt and c:\a.txt are one file.
constexpr Qt::CaseSensitivity kPathCase = nativePathRules() == PathRules::windows ? Qt::CaseInsensitive
                                                                                  : Qt::CaseSensitive;

qsizetype indexOfPath(const QStringList& files, const QString& path) {
    for (qsizetype i = 0; i < files.size(); ++i)
        if (files[i].compare(path, kPathCase) == 0) return i;
    return -1;
}

}  // namespace

void RecentFiles::setMaxRecent(int maxRecent) {
    maxRecent_ = std::max(0, maxRecent);
    if (files_.size() > maxRecent_) files_.resize(maxRecent_);
}

void RecentFiles::add(const QString& path) {
    if (path.isEmpty()) return;
    const QString full = QFileInfo(path).absoluteFilePath();
    const qsizetype at = indexOfPath(files_, full);
    if (at >= 0) {
        // With A, B, C listed, adding C gives C, B, A; the size is unchanged, so nothing needs
        // cutting.
        files_.swapItemsAt(0, at);
        return;
    }
    // Cut after prepending, so the oldest entry goes and not the new one; at capacity 0 the list
    // stays empty.
    files_.prepend(full);
    if (files_.size() > maxRecent_) files_.resize(std::max(0, maxRecent_));
}

QString RecentFiles::caption(int number, const QString& path) {
    return QString::number(number) + QStringLiteral(".  ") + path;
}

QStringList RecentFiles::captions() const {
    QStringList result;
    result.reserve(files_.size());
    for (qsizetype i = 0; i < files_.size(); ++i) result.append(caption(static_cast<int>(i + 1), files_[i]));
    return result;
}

void RecentFiles::load(const IniDocument& ini, const QString& section) {
    files_.clear();
    const auto maxRecent = IniDocument::parseInteger(
        ini.value(section, QStringLiteral("MaxRecent")).value_or(QString()));
    // Set before the entries are read, since the loop below stops at it.
    maxRecent_ = maxRecent && *maxRecent >= 1 && *maxRecent <= kMaxRecentLimit ? static_cast<int>(*maxRecent)
                                                                               : kDefaultMaxRecent;
    const auto count = IniDocument::parseInteger(ini.value(section, QStringLiteral("Count")).value_or(QString()));
    if (!count) return;
    for (const QString& file : ini.indexedValues(section, u"File", 1, *count)) {
        // Counts entries kept, so empty ones take no room: with MaxRecent=2 and Count=3, an empty
        // File1 still lets File2 and File3 in.
        if (files_.size() >= maxRecent_) break;
        if (!file.isEmpty()) files_.append(file);
    }
}

namespace {

// What the section holds, in order: the capacity, the count, the files that
// can stand on a line of their own.
template <typename Put>
void storedEntries(int maxRecent, const QStringList& files, Put put) {
    // Filtered first so that the numbering has no gap: of three files with the second unstorable,
    // Count is 2 and the third becomes File2.
    QStringList storable;
    for (const QString& file : files)
        if (IniDocument::canHold(file)) storable.append(file);
    put(QByteArray("MaxRecent"), QString::number(maxRecent));
    put(QByteArray("Count"), QString::number(storable.size()));
    for (qsizetype i = 0; i < storable.size(); ++i) put("File" + QByteArray::number(i + 1), storable[i]);
}

}  // namespace

void RecentFiles::save(IniDocument& ini, const QString& section) const {
    ini.eraseSection(section);
    storedEntries(maxRecent_, files_,
                  [&](const QByteArray& key, const QString& value) { ini.setValue(section, key, value); });
}

void RecentFiles::save(IniWriter& ini) const {
    storedEntries(maxRecent_, files_, [&](const QByteArray& key, const QString& value) { ini.value(key, value); });
}

}  // namespace dotscope::app
