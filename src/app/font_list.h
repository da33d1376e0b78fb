#pragma once
// One font list as data: entries sorted by file name with letter case
// ignored, each with the full path it was added from.

#include "tfname.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace dotscope::app {

struct FontEntry {
    QString text;  // the file name, as the list shows it
    TFName name;   // the full path
};

// The list compares file names with the case of A to Z ignored and every
// other character exactly; "a.fnt" and "A.FNT" are one name, "É" and "é" two.
int compareFontNames(const QString& a, const QString& b);
// The same rule as a key: two names compare equal exactly when their keys do.
QString fontNameKey(QStringView fileName);

class FontList {
public:
    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    const FontEntry& at(int row) const { return entries_[static_cast<std::size_t>(row)]; }

    // The row of the entry whose file name equals fileName, case aside.
    std::optional<int> find(const QString& fileName) const;
    // Where an entry of that file name goes to keep the order.
    int insertionRow(const QString& fileName) const;

    struct Added {
        int row;
        bool inserted;  // false: an entry of that name was there and keeps its path
    };
    Added add(const QString& path);
    // Fonts whose names are in the list under no case and differ from each
    // other (as fontsToLoad gives them), in one go: the list ends as adding
    // them one by one would leave it, at the cost of one sort instead of an
    // insertion each.
    void addAll(const QList<TFName>& fonts);

    void removeAt(int row);
    void clear() { entries_.clear(); }
    QStringList paths() const;

private:
    std::vector<FontEntry> entries_;
};

}  // namespace dotscope::app
