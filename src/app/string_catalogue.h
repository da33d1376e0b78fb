#pragma once
// A firmware's user-interface texts, as its developers and translators keep
// them: a tab-separated file, JSON, or a gettext PO file.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace dotscope::app {

struct CatalogueEntry {
    QString key;
    QString text;  // lines separated by '\n'
    QString box;   // "WxH" the text must fit; empty: the panel
    int line = 0;  // where the entry stands in its file, from 1
};

struct Catalogue {
    std::vector<CatalogueEntry> entries;
    std::optional<QString> error;  // why the file could not be read, with its line where it has one
    bool ok() const { return !error; }
};

enum class CatalogueFormat { tabSeparated, json, po };

// By the file name's suffix: .json, .po or .pot; anything else is tab-separated.
CatalogueFormat catalogueFormatOf(const QString& fileName);

// Tab-separated: KEY<TAB>text a line, "\n", "\t" and "\\" escapes in the text,
// "#" comment lines and blank lines. JSON: {"KEY": "text"} or {"KEY":
// {"text": "...", "box": "128x16"}}. PO: msgctxt (the key; without it the
// msgid), msgid and msgstr, an empty msgstr taking the msgid; the header entry
// is skipped and plural forms are refused. Bytes that are not UTF-8 are
// refused: a catalogue is written in UTF-8.
Catalogue readCatalogue(const QByteArray& bytes, CatalogueFormat format);

}  // namespace dotscope::app
