#pragma once
// The options of dotscope-render's commands, each described once in a table:
// the table drives the parsing, the checks of each value and the usage text.

#include "lcd/bitmap.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <variant>

namespace dotscope::cli {

// How an option's value is written on the command line.
enum class ValueKind {
    flag,     // no value: "--image"
    onOff,    // no value, with a "--no-" twin: "--invert" or "--no-invert"
    text,     // any text; a file name most often
    integer,  // a whole number from min to max
    code,     // a code from min to max, decimal or hexadecimal after "0x"
    colour,   // web-style #RRGGBB
    pair,     // two whole numbers "X,Y", each from min to max
    size,     // "WxH", each from min to max
    frame,    // a frame mode's name, "off", or a panel's size "WxH"
};

// Where the option stands in its command's usage text.
enum class Shown {
    ownLine,   // a line of its own
    withNext,  // on the line of the option after it
    no,        // not listed (it is part of the command's synopsis)
};

struct Option {
    const char* name;  // "--gap-x"
    ValueKind kind;
    const char* metavar = "";  // the value as the usage writes it: "N", "FILE"
    std::int64_t min = std::numeric_limits<std::int32_t>::min();
    std::int64_t max = std::numeric_limits<std::int32_t>::max();
    // The value an option not given has, written as it would be given ("0",
    // "#FF00FF", "--invert"); none when a command works it out itself.
    const char* defaultValue = nullptr;
    // What the usage says of it; an option without help shows its default.
    const char* help = nullptr;
    Shown shown = Shown::ownLine;
    // A further check of a value the kind takes; none: every such value.
    bool (*accepts)(const QString& value) = nullptr;
    // The words for a value refused, "%1" the option and "%2" the value; none:
    // the words of the kind.
    const char* refusal = nullptr;
};

// A failure that ends the command with an exit code and a message.
struct Failure {
    int code;
    QString message;
};

// The options of one command line, each value checked against its option.
class ParsedOptions {
public:
    struct Given {
        QString value;  // for an on/off switch the spelling given
        int at = 0;     // the argument's position
    };
    ParsedOptions(std::span<const Option> options, QMap<QString, Given> given, QStringList positional)
        : options_(options), given_(std::move(given)), positional_(std::move(positional)) {}

    bool given(const char* name) const { return given_.contains(QString::fromLatin1(name)); }
    // The value given last, else the table's default; none when neither exists.
    std::optional<QString> text(const char* name) const;
    std::optional<std::int64_t> integer(const char* name) const;
    std::optional<lcd::ColorValue> colour(const char* name) const;
    std::optional<std::pair<int, int>> pair(const char* name) const;
    bool on(const char* name) const;  // flags and on/off switches
    // Of names given as flags, the one given last; none when none was.
    std::optional<QString> lastOf(std::initializer_list<const char*> names) const;
    const QStringList& positional() const { return positional_; }

private:
    const Option* find(const char* name) const;
    std::optional<QString> valueOf(const char* name) const;

    std::span<const Option> options_;
    QMap<QString, Given> given_;  // by the option's name; the last of repeated ones
    QStringList positional_;
};

// Walks the arguments of one command (the command's name already taken off).
// An argument that does not begin with "-" takes the next of up to
// positionals places; "--option=value" is read as "--option value"; anything else that is no option of the table, a
// missing value and a value its option does not take end the walk with a failure.
std::variant<ParsedOptions, Failure> parseOptions(const char* command, std::span<const Option> options,
                                                  const QStringList& args, int positionals = 0);

// Of names, the one spelt most like spelt (a slip of a letter or two: "--kanij"
// for "--kanji"); none when no name is that close.
std::optional<QString> nearestName(const QString& spelt, const QStringList& names);

// The lines of the usage text that describe the options shown, each ending in "\n".
QString optionUsage(std::span<const Option> options);

// The value parsers, as the options use them.
std::optional<long long> parseInteger(const QString& text, int base = 10);
std::optional<lcd::ColorValue> parseWebColor(const QString& text);  // into 0x00BBGGRR

}  // namespace dotscope::cli
