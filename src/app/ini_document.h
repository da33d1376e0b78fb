#pragma once
// An INI text held in memory, as the settings file uses it: sections and keys
// keep the order in which they first appeared, and names are looked up without
// regard to the letter case of A to Z.

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace dotscope::app {

class IniDocument {
public:
    IniDocument();
    ~IniDocument();
    IniDocument(IniDocument&&) noexcept;
    IniDocument& operator=(IniDocument&&) noexcept;

    // Reads what a hand-edited file holds: comment lines starting with ";" or
    // "#", blank lines, spaces around "=" and around names, CR LF or LF, a
    // UTF-8 byte-order mark. A value in double quotes loses the quotes. Lines
    // that are neither a section, a key nor a comment are passed over.
    static IniDocument parse(QByteArrayView utf8);

    // "[section]" lines and "key=value" lines in their order, a blank line
    // between sections, UTF-8 without a byte-order mark, lines ending as is the
    // platform's custom (CR LF on Windows). A value with a space at either end,
    // or with quotes at both ends, is put in double quotes so that it reads back
    // whole.
    QByteArray serialize() const;

    // Names and values go in as any kind of string: the names of the settings
    // file are literals, and the numbers it holds are ASCII, so that neither
    // needs a QString of its own on the way.
    std::optional<QString> value(QAnyStringView section, QAnyStringView key) const;

    // The values of keys named prefix + n (n in decimal without leading zeros,
    // the prefix matched without regard to case) for first <= n < first + count,
    // in the order of n. Missing keys are simply absent; the cost follows the
    // keys present, not count.
    QStringList indexedValues(QAnyStringView section, QStringView prefix, qint64 first, qint64 count) const;

    // The section is created when missing; a key already there keeps its place
    // and takes the new value. Returns false, storing nothing, for a value that
    // cannot stand on one line (see canHold).
    bool setValue(QAnyStringView section, QAnyStringView key, QAnyStringView value);
    void addSection(QAnyStringView section);
    void eraseSection(QAnyStringView section);

    // A line break in a value would end it early and turn the rest into lines of
    // their own, keys included; a NUL would cut it short.
    static bool canHold(QAnyStringView value);

    // Decimal integer with an optional sign, nothing else around it.
    static std::optional<qint64> parseInteger(QStringView text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// An INI text written line by line, laid out as IniDocument::serialize lays
// out a document: for a file written whole and in order (the settings file at
// every close), without building a document that would only be written out.
// Sections and keys are taken as given; the caller names each once.
class IniWriter {
public:
    // "[name]", after a blank line unless it is the first.
    void section(QAnyStringView name);
    // "key=value" in the section last begun, the value in quotes where the
    // reader would otherwise trim it. False, writing nothing, for a value that
    // cannot stand on one line (IniDocument::canHold).
    bool value(QAnyStringView key, QAnyStringView value);
    const QByteArray& text() const { return out_; }

private:
    QByteArray out_;
};

}  // namespace dotscope::app
