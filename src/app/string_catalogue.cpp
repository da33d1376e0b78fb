/*
 * Turns the bytes of a catalogue file into a list of entries or a single error. readCatalogue
 * drops a UTF-8 mark, checks the encoding and hands the text to one of three parsers. Each parser
 * builds its own Catalogue and leaves at the first fault through failed, so a result with an error
 * carries no entries. Tab-separated and PO entries come in file order as they are read, and a
 * repeated key gives a further entry; JSON entries are sorted by line afterwards.
 */
#include "string_catalogue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>

namespace dotscope::app {
namespace {

// A line of 0 stands for a fault that has no place in the file, and the message then goes without
// its "line N: " prefix.
Catalogue failed(int line, const QString& why) {
    Catalogue c;
    // The reason goes in last, so a "%1" that came from the file's own text is not taken for a
    // placeholder.
    c.error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(why) : why;
    return c;
}

// The text of one line with the tab-separated file's escapes undone; none
// for an escape it does not know.
std::optional<QString> unescapeTsv(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\')) {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has none
        // and is refused.
        if (++i >= text.size()) return std::nullopt;
        const char16_t c = text[i].unicode();
        if (c == 'n')
            out += QLatin1Char('\n');
        else if (c == 't')
            out += QLatin1Char('\t');
        else if (c == '\\')
            out += QLatin1Char('\\');
        else
            return std::nullopt;
    }
    return out;
}

Catalogue readTsv(const QString& text) {
    Catalogue c;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int number = static_cast<int>(i + 1);
        // The number is taken before this test, so blank and comment lines count. A line of tabs
        // alone is blank, not a missing key, and only a "#" in the first column makes a comment.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // -1 means no tab at all, 0 an empty key; both are refused.
        if (tab <= 0) return failed(number, QStringLiteral("no key and tab before the text"));
        const auto value = unescapeTsv(line.mid(tab + 1));
        if (!value) return failed(number, QStringLiteral("an escape other than \\n, \\t or \\\\"));
        // Only the first tab divides the line: further ones stay in the text, and spaces around
        // the key belong to it. A key and tab with nothing after them give an empty text.
        c.entries.push_back({line.left(tab).toString(), *value, {}, number});
    }
    return c;
}

// The line of the first place the key stands as a JSON string before a colon.
int jsonLineOf(const QString& text, const QString& key) {
    // Qt writes the key itself, so quotes and backslashes in it are escaped as in JSON. For the
    // key OK this gives {"OK":0}, 8 characters, of which the 5 from position 1 are kept.
    const QString quoted = QString::fromUtf8(QJsonDocument(QJsonObject{{key, 0}}).toJson(QJsonDocument::Compact));
    // {"KEY":0} -> "KEY":
    const QString needle = quoted.mid(1, quoted.size() - 3);
    const qsizetype at = text.indexOf(needle);
    // Line breaks before the match, plus one. 0 means not found, as when a space stands before the
    // colon; such an entry sorts ahead of the others.
    return at < 0 ? 0 : static_cast<int>(QStringView(text).left(at).count(QLatin1Char('\n')) + 1);
}

Catalogue readJson(const QByteArray& bytes, const QString& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const int line = static_cast<int>(text.left(error.offset).count(QLatin1Char('\n')) + 1);
        return failed(line, error.errorString());
    }
    if (!doc.isObject()) return failed(0, QStringLiteral("the JSON is no object of keys and texts"));
    Catalogue c;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        CatalogueEntry entry{it.key(), {}, {}, jsonLineOf(text, it.key())};
        if (it->isString()) {
            entry.text = it->toString();
        } else if (it->isObject() && it->toObject().value(QLatin1String("text")).isString()) {
            const QJsonObject inner = it->toObject();
            entry.text = inner.value(QLatin1String("text")).toString();
            const QJsonValue box = inner.value(QLatin1String("box"));
            // A missing box is allowed and becomes the empty string, which stands for the panel; a
            // number or null is refused.
            if (!box.isUndefined() && !box.isString())
                return failed(entry.line, QStringLiteral("the box of \"%1\" is no \"WxH\"").arg(it.key()));
            entry.box = box.toString();
        } else {
            return failed(entry.line,
                          QStringLiteral("\"%1\" is neither a text nor {\"text\": ..., \"box\": ...}").arg(it.key()));
        }
        c.entries.push_back(std::move(entry));
    }
    // QJsonObject runs through its keys in sorted order, not as the file has them, so the lines
    // found above restore the file's order.
    std::sort(c.entries.begin(), c.entries.end(),
              [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.line < b.line; });
    return c;
}

// A PO string's quoted text with C's escapes undone; none when it is not one.
std::optional<QString> poString(QStringView quoted) {
    quoted = quoted.trimmed();
    // The size is tested too because a lone quote both starts and ends with one.
    if (quoted.size() < 2 || !quoted.startsWith(QLatin1Char('"')) || !quoted.endsWith(QLatin1Char('"')))
        return std::nullopt;
    quoted = quoted.mid(1, quoted.size() - 2);
    QString out;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        // A bare quote inside means the string ended earlier, as in "a" "b", which is refused.
        if (quoted[i] == QLatin1Char('"')) return std::nullopt;
        if (quoted[i] != QLatin1Char('\\')) {
            out += quoted[i];
            continue;
        }
        // Reached with nothing left when the closing quote was itself escaped, as in "abc\".
        if (++i >= quoted.size()) return std::nullopt;
        switch (quoted[i].unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case '"':
        case '\\':
            out += quoted[i];
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

Catalogue readPo(const QString& text) {
    Catalogue c;
    struct Pending {
        std::optional<QString> ctxt, id, str;
        int line = 0;
    } entry;
    // The string that continuation lines add to. It points into entry, so it must be cleared
    // whenever entry is reset.
    QString* current = nullptr;
    // Closes the entry being gathered and returns a Catalogue only on failure, which the caller
    // must pass on. An entry whose msgid is missing or empty, as in the header, is dropped.
    const auto finish = [&]() -> std::optional<Catalogue> {
        if (entry.id && !entry.id->isEmpty()) {
            if (!entry.str) return failed(entry.line, QStringLiteral("msgid without msgstr"));
            const QString key = entry.ctxt ? *entry.ctxt : *entry.id;
            // With msgctxt "MENU_OK", msgid "OK" and an empty msgstr, the key is MENU_OK and the
            // text OK.
            c.entries.push_back({key, entry.str->isEmpty() ? *entry.id : *entry.str, {}, entry.line});
        }
        entry = {};
        current = nullptr;
        return std::nullopt;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = QStringView(lines[i]).trimmed();
        const int number = static_cast<int>(i + 1);
        if (line.isEmpty()) {
            if (auto f = finish()) return *f;
            continue;
        }
        // Leaves current as it is, so a comment between two continuation lines does not part them.
        if (line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('"'))) {
            const auto more = poString(line);
            if (!current || !more) return failed(number, QStringLiteral("a string that belongs to nothing"));
            *current += *more;
            continue;
        }
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QStringView word = line.left(space);
        if (word == QLatin1String("msgid_plural") || word.startsWith(QLatin1String("msgstr[")))
            return failed(number, QStringLiteral("plural forms are not supported: give each form a key of its own"));
        const auto value = space < 0 ? std::nullopt : poString(line.mid(space + 1));
        if (!value) return failed(number, QStringLiteral("a keyword and a quoted string expected"));
        if (word == QLatin1String("msgctxt")) {
            // Entries need no blank line between them: a msgctxt after a msgid or another msgctxt
            // begins the next one.
            if (entry.id || entry.ctxt)
                if (auto f = finish()) return *f;
            entry.ctxt = *value;
            entry.line = number;
            current = &*entry.ctxt;
        } else if (word == QLatin1String("msgid")) {
            // A msgid that follows only a msgctxt joins it; a second msgid begins a new entry.
            if (entry.id)
                if (auto f = finish()) return *f;
            entry.id = *value;
            // With a msgctxt the entry keeps that line, where it starts.
            if (!entry.ctxt) entry.line = number;
            current = &*entry.id;
        } else if (word == QLatin1String("msgstr")) {
            if (!entry.id) return failed(number, QStringLiteral("msgstr without msgid"));
            entry.str = *value;
            current = &*entry.str;
        } else {
            return failed(number, QStringLiteral("unknown keyword \"%1\"").arg(word));
        }
    }
    // The last entry has no blank line after it when the file ends right there.
    if (auto f = finish()) return *f;
    return c;
}

}  // namespace

CatalogueFormat catalogueFormatOf(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) return CatalogueFormat::json;
    if (fileName.endsWith(QLatin1String(".po"), Qt::CaseInsensitive) ||
        fileName.endsWith(QLatin1String(".pot"), Qt::CaseInsensitive))
        return CatalogueFormat::po;
    return CatalogueFormat::tabSeparated;
}

Catalogue readCatalogue(const QByteArray& bytes, CatalogueFormat format) {
    QByteArray body = bytes;
    // Removed from the bytes as well as the text, since readJson parses the one and searches the
    // other for lines.
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs as the result becomes a QString, so hasError can be asked only after
    // this line.
    const QString text = utf8.decode(body);
    if (utf8.hasError()) return failed(0, QStringLiteral("it is not UTF-8"));
    switch (format) {
    case CatalogueFormat::tabSeparated:
        return readTsv(text);
    case CatalogueFormat::json:
        return readJson(body, text);
    case CatalogueFormat::po:
        return readPo(text);
    }
    return {};
}

}  // namespace dotscope::app
