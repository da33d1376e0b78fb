/*
 * Keeps font entries in a vector sorted by compareFontNames. find and insertionRow are binary
 * searches that rely on that order, and add uses both, inserting only when the name is missing.
 * addAll appends without looking for duplicates and then restores the order, so its caller must
 * have removed them. An insertion or removal shifts the rows behind it, so a stored row is good
 * only until the list changes.
 */
#include "font_list.h"

#include <algorithm>

namespace dotscope::app {
int compareFontNames(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // This folding must stay the same as in fontNameKey; otherwise names the key set takes for
        // different could be equal in the list.
        const char16_t x = asciiLower(a[i].unicode());
        const char16_t y = asciiLower(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    // One name is the start of the other here, and the shorter sorts first: "a.fn" before "A.FNT".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString fontNameKey(QStringView fileName) { return asciiLower(fileName); }

std::optional<int> FontList::find(const QString& fileName) const {
    // The entries are kept in this order, so the search is binary: a start
    // with ten thousand listed fonts looks each one up.
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), fileName,
        [](const FontEntry& e, const QString& name) { return compareFontNames(e.text, name) < 0; });
    // lower_bound gives the first entry not less than the name, which may be a greater one, so
    // equality is tested separately.
    if (at == entries_.end() || compareFontNames(at->text, fileName) != 0) return std::nullopt;
    return static_cast<int>(at - entries_.begin());
}

int FontList::insertionRow(const QString& fileName) const {
    const auto at = std::upper_bound(
        entries_.begin(), entries_.end(), fileName,
        [](const QString& name, const FontEntry& e) { return compareFontNames(name, e.text) < 0; });
    return static_cast<int>(at - entries_.begin());
}

FontList::Added FontList::add(const QString& path) {
    TFName name(path);
    if (const auto row = find(name.fileName())) return {*row, false};
    const int row = insertionRow(name.fileName());
    // Braced initialisers are evaluated left to right, so fileName() is read before name is moved
    // from.
    entries_.insert(entries_.begin() + row, FontEntry{name.fileName(), std::move(name)});
    return {row, true};
}

void FontList::addAll(const QList<TFName>& fonts) {
    entries_.reserve(entries_.size() + static_cast<std::size_t>(fonts.size()));
    for (const TFName& font : fonts) entries_.push_back(FontEntry{font.fileName(), font});
    // Stored lists are written in order, so this is mostly a check.
    const auto before = [](const FontEntry& a, const FontEntry& b) { return compareFontNames(a.text, b.text) < 0; };
    // The check and the sort cover the old entries too, since new names may belong between them.
    if (!std::is_sorted(entries_.begin(), entries_.end(), before))
        std::stable_sort(entries_.begin(), entries_.end(), before);
}

// row must be a valid row, 0 to size() - 1; erasing at the end or beyond is undefined behaviour.
void FontList::removeAt(int row) { entries_.erase(entries_.begin() + row); }

QStringList FontList::paths() const {
    QStringList result;
    for (const auto& e : entries_) result << e.name.fullPath();
    return result;
}

}  // namespace dotscope::app
