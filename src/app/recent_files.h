#pragma once
// A recent-files list as both recent menus keep it: full paths, newest first,
// at most maxRecent of them. The window builds its menu from files() and
// captions(); nothing here knows about widgets.

#include <QString>
#include <QStringList>

namespace dotscope::app {

class IniDocument;
class IniWriter;

class RecentFiles {
public:
    static constexpr int kDefaultMaxRecent = 10;
    // A capacity read from the file beyond this is taken for a typing slip: a
    // menu that long would be of no use.
    static constexpr int kMaxRecentLimit = 100;

    RecentFiles() = default;
    explicit RecentFiles(int maxRecent) { setMaxRecent(maxRecent); }

    int maxRecent() const { return maxRecent_; }
    // The oldest entries go when the list is longer than the new capacity.
    void setMaxRecent(int maxRecent);
    const QStringList& files() const { return files_; }

    // A new path goes to the top and the oldest beyond the capacity are dropped.
    // A path already listed is not added twice: it swaps places with the first
    // entry, which takes the position the path had. A relative path is made
    // absolute against the current folder first; an empty one is ignored.
    void add(const QString& path);

    // "%d.  %s": the 1-based number, two spaces, the path.
    static QString caption(int number, const QString& path);
    QStringList captions() const;

    // The section's "MaxRecent", "Count" and "File1"…"File<Count>": the list is
    // cleared, the capacity set (a value outside 1 to kMaxRecentLimit, or none,
    // gives the default), and each non-empty entry appended in order while there
    // is room.
    void load(const IniDocument& ini, const QString& section);
    // Erases the section, then writes "MaxRecent", "Count" and "File1"… in that
    // order. A path that cannot stand on one line of the file is left out.
    void save(IniDocument& ini, const QString& section) const;
    // The same keys and values, for a file written line by line.
    void save(IniWriter& ini) const;

    friend bool operator==(const RecentFiles&, const RecentFiles&) = default;

private:
    int maxRecent_ = kDefaultMaxRecent;
    QStringList files_;
};

}  // namespace dotscope::app
