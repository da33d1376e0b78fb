/*
 * Turns a command's arguments into checked values, and the same option table into usage text.
 * parseOptions matches each argument to a table row with optionSpelt, and refusal tests the value
 * before it is stored, still as text, under the row's name. ParsedOptions parses that text again
 * whenever a typed getter asks, with the parsers the check used, so an accepted value converts.
 * Defaults come in only at that second stage, through valueOf. The first bad argument ends the
 * walk with a Failure and no partial result.
 */
#include "cli_options.h"

#include "app/value_ranges.h"
#include "lcd/frame_sizes.h"
#include "render_cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

namespace dotscope::cli {
namespace {

Failure badArgument(const QString& message) { return {kExitBadArgument, message}; }

QString latin1(const char* text) { return QString::fromLatin1(text); }

// Wants exactly two parts, so "1,2,3" gives none, and so does "5,", whose second part is empty.
// The separator is case-sensitive: "128x64" can be a size, "128X64" cannot.
std::optional<std::pair<long long, long long>> parseTwo(const QString& text, QChar separator, const Option& o) {
    const auto parts = text.split(separator);
    if (parts.size() != 2) return std::nullopt;
    const auto a = parseInteger(parts[0]);
    const auto b = parseInteger(parts[1]);
    if (!a || !b || *a < o.min || *a > o.max || *b < o.min || *b > o.max) return std::nullopt;
    return std::pair{*a, *b};
}

// Base 16 is used only when the prefix is there: "20" is 20, "0x20" is 32, and "1F" gives none.
std::optional<long long> parseCode(const QString& text) {
    return text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? parseInteger(text, 16) : parseInteger(text);
}

// Why value is no value of o in the words of its kind; none when it is one.
std::optional<QString> refusalOfKind(const Option& o, const QString& value) {
    const QString name = latin1(o.name);
    switch (o.kind) {
    case ValueKind::flag:
    case ValueKind::onOff:
    case ValueKind::text:
        return std::nullopt;
    case ValueKind::integer: {
        const auto n = parseInteger(value);
        if (n && *n >= o.min && *n <= o.max) return std::nullopt;
        return QStringLiteral("%1 takes a whole number from %2 to %3, not \"%4\"")
            .arg(name, QString::number(o.min), QString::number(o.max), value);
    }
    case ValueKind::code: {
        const auto n = parseCode(value);
        if (n && *n >= o.min && *n <= o.max) return std::nullopt;
        return QStringLiteral("%1 takes a code %2 to 0x%3, not \"%4\"")
            .arg(name, QString::number(o.min), QString::number(o.max, 16).toUpper(), value);
    }
    case ValueKind::colour:
        if (parseWebColor(value)) return std::nullopt;
        return QStringLiteral("%1 takes a colour #RRGGBB, not \"%2\"").arg(name, value);
    case ValueKind::pair:
        if (parseTwo(value, QLatin1Char(','), o)) return std::nullopt;
        return QStringLiteral("%1 takes %2, each from %3 to %4, not \"%5\"")
            .arg(name, latin1(o.metavar), QString::number(o.min), QString::number(o.max), value);
    case ValueKind::size:
        if (parseTwo(value, QLatin1Char('x'), o)) return std::nullopt;
        return QStringLiteral("%1 takes %2 (%3 to %4 each), not \"%5\"")
            .arg(name, latin1(o.metavar), QString::number(o.min), QString::number(o.max), value);
    case ValueKind::frame: {
        // The check is a trial run on a view state that is thrown away, so the parser accepts just
        // the names the frame code accepts.
        lcd::ViewState scratch;
        if (lcd::chooseFrameNamed(scratch, value.toStdString())) return std::nullopt;
        return QStringLiteral("%1 takes a frame's name or WxH (1 to %2 each), not \"%3\"")
            .arg(name, QString::number(app::ranges::kPanelSide.max), value);
    }
    }
    return std::nullopt;
}

// accepts runs only on a value its kind has already passed, so it may rely on the form. A row that
// sets accepts needs refusal words too, since the empty string set here would otherwise be the
// whole message.
std::optional<QString> refusal(const Option& o, const QString& value) {
    auto why = refusalOfKind(o, value);
    if (!why && o.accepts && !o.accepts(value)) why = QString();
    if (why && o.refusal) return QString::fromUtf8(o.refusal).arg(latin1(o.name), value);
    return why;
}

bool takesValue(ValueKind kind) { return kind != ValueKind::flag && kind != ValueKind::onOff; }

// The option an argument spells: its name, or for a switch "--no-" and the rest of its name.
const Option* optionSpelt(std::span<const Option> options, const QString& arg) {
    for (const Option& o : options) {
        if (arg == QLatin1String(o.name)) return &o;
        // name + 2 skips the leading dashes, so "--invert" also answers to "--no-invert"; the name
        // of an on/off row must therefore begin with "--".
        if (o.kind == ValueKind::onOff && arg == QLatin1String("--no-") + QLatin1String(o.name + 2)) return &o;
    }
    return nullptr;
}

}  // namespace

// The whole text must be one number: trailing characters, an empty text and a value too large for
// long long all give none. from_chars takes a minus sign, but no plus and no leading space.
std::optional<long long> parseInteger(const QString& text, int base) {
    QByteArray bytes = text.toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // from_chars does not know the prefix, so it is stepped over. A bare "0x" is left alone and
    // fails below, because reading stops after its "0".
    if (base == 16 && bytes.size() > 2 && bytes[0] == '0' && (bytes[1] == 'x' || bytes[1] == 'X')) begin += 2;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value, base);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::optional<lcd::ColorValue> parseWebColor(const QString& text) {
    if (text.size() != 7 || text[0] != QLatin1Char('#')) return std::nullopt;
    // Six hexadecimal digits and nothing else: from_chars alone would also
    // take a sign ("#-12345") or a "0x".
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i].toLatin1())) || text[i].unicode() > 0x7F)
            return std::nullopt;
    const auto rgb = parseInteger(text.mid(1), 16);
    if (!rgb) return std::nullopt;
    const auto v = static_cast<std::uint32_t>(*rgb);
    // Red and blue change places: "#FF8000" is read as 0xFF8000 and returned as 0x000080FF, with
    // red in the lowest byte.
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
}

std::optional<QString> nearestName(const QString& spelt, const QStringList& names) {
    // Edits (a letter added, dropped, changed, or two side by side swapped)
    // that turn spelt into each name; a name within a third of its length wins.
    const auto distance = [](const QString& a, const QString& b) {
        const auto n = static_cast<std::size_t>(a.size()), m = static_cast<std::size_t>(b.size());
        // d[i][j] is the number of edits that turn the first i letters of a into the first j of b.
        std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
        for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
        for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
        const auto at = [](const QString& s, std::size_t i) { return s[static_cast<qsizetype>(i)]; };
        for (std::size_t i = 1; i <= n; ++i)
            for (std::size_t j = 1; j <= m; ++j) {
                const std::size_t cost = at(a, i - 1) == at(b, j - 1) ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                // A swap of neighbours costs one edit instead of two changes, so "--kanij" is 1
                // away from "--kanji".
                if (i > 1 && j > 1 && at(a, i - 1) == at(b, j - 2) && at(a, i - 2) == at(b, j - 1))
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[n][m];
    };
    std::optional<QString> best;
    std::size_t bestDistance = 0;
    for (const QString& name : names) {
        const std::size_t dist = distance(spelt, name);
        // The limit is rounded down but is at least 1: the seven characters of "--kanji" allow 2
        // edits. On a tie the strict comparison keeps the earlier name.
        if (dist <= std::max<std::size_t>(1, static_cast<std::size_t>(name.size()) / 3) &&
            (!best || dist < bestDistance)) {
            best = name;
            bestDistance = dist;
        }
    }
    return best;
}

std::variant<ParsedOptions, Failure> parseOptions(const char* command, std::span<const Option> options,
                                                  const QStringList& args, int positionals) {
    QMap<QString, ParsedOptions::Given> given;
    QStringList positional;
    for (qsizetype at = 0; at < args.size(); ++at) {
        QString arg = args[at];
        // "--option=value" is "--option value"; a value may itself hold "=".
        std::optional<QString> attached;
        // At least one character must stand between "--" and "=", so "--=x" is not split. The
        // first "=" is the one that counts: "--name=a=b" has the value "a=b".
        if (const qsizetype equals = arg.indexOf(QLatin1Char('=')); arg.startsWith(QLatin1String("--")) && equals > 2) {
            attached = arg.mid(equals + 1);
            arg.truncate(equals);
        }
        const Option* o = optionSpelt(options, arg);
        if (!o) {
            // Once the places are full, a further plain argument falls through to the error below.
            // A lone "-" begins with a dash and so fills no place, though it can still be an
            // option's value.
            if (!arg.startsWith(QLatin1Char('-')) && positional.size() < positionals) {
                positional << args[at];
                continue;
            }
            QString message = QStringLiteral("%1 does not know \"%2\"").arg(latin1(command), arg);
            QStringList names;
            for (const Option& known : options) {
                names << latin1(known.name);
                if (known.kind == ValueKind::onOff) names << QLatin1String("--no-") + latin1(known.name + 2);
            }
            if (const auto nearest = nearestName(arg, names))
                message += QStringLiteral("; did you mean %1?").arg(*nearest);
            return badArgument(message);
        }
        // The position is stored before a separate value moves the index on, so it is that of the
        // option itself, which lastOf compares. A plain flag keeps an empty value.
        ParsedOptions::Given value{o->kind == ValueKind::onOff ? arg : QString(), static_cast<int>(at)};
        if (takesValue(o->kind)) {
            if (attached) {
                value.value = *attached;
            } else {
                if (at + 1 >= args.size()) return badArgument(QStringLiteral("%1 needs a value").arg(arg));
                // The next argument is the value whatever it looks like. That lets "-5" and "-"
                // through, but an option's name in this place is swallowed as a value too.
                value.value = args[++at];
            }
            if (const auto why = refusal(*o, value.value)) return badArgument(*why);
        } else if (attached) {
            return badArgument(QStringLiteral("%1 takes no value, not \"%2\"").arg(arg, *attached));
        }
        // The key is the row's name, so "--invert --no-invert" fills one entry and the later
        // spelling replaces the earlier.
        given.insert(latin1(o->name), value);
    }
    return ParsedOptions(options, std::move(given), std::move(positional));
}

const Option* ParsedOptions::find(const char* name) const {
    for (const Option& o : options_)
        if (std::string_view(o.name) == name) return &o;
    return nullptr;
}

// A default is returned as the table writes it, without passing through refusal. It must be in a
// form its kind's parser takes, or integer, colour and pair give none despite it.
std::optional<QString> ParsedOptions::valueOf(const char* name) const {
    if (const auto it = given_.constFind(latin1(name)); it != given_.cend()) return it->value;
    const Option* o = find(name);
    if (o && o->defaultValue) return latin1(o->defaultValue);
    return std::nullopt;
}

std::optional<QString> ParsedOptions::text(const char* name) const { return valueOf(name); }

std::optional<std::int64_t> ParsedOptions::integer(const char* name) const {
    const auto value = valueOf(name);
    if (!value) return std::nullopt;
    const Option* o = find(name);
    // The row's kind picks the parser, as it did in the check; read as a plain integer, "0x20"
    // would give none.
    return o && o->kind == ValueKind::code ? parseCode(*value) : parseInteger(*value);
}

std::optional<lcd::ColorValue> ParsedOptions::colour(const char* name) const {
    const auto value = valueOf(name);
    return value ? parseWebColor(*value) : std::nullopt;
}

std::optional<std::pair<int, int>> ParsedOptions::pair(const char* name) const {
    const auto value = valueOf(name);
    const Option* o = find(name);
    if (!value || !o) return std::nullopt;
    const auto two = parseTwo(*value, o->kind == ValueKind::size ? QLatin1Char('x') : QLatin1Char(','), *o);
    if (!two) return std::nullopt;
    // parseTwo has held both numbers to the row's bounds, so the casts lose nothing as long as
    // those bounds fit an int, as Option's default ones do.
    return std::pair{static_cast<int>(two->first), static_cast<int>(two->second)};
}

bool ParsedOptions::on(const char* name) const {
    const auto value = valueOf(name);
    if (!value) return false;
    // A flag given has an empty value; a switch holds the spelling given or its default.
    return value->isEmpty() || *value == QLatin1String(name);
}

// Looks only at options really given, not at defaults, and a repeated option counts by its last
// position. The search starts at -1 so that an option at position 0 can win.
std::optional<QString> ParsedOptions::lastOf(std::initializer_list<const char*> names) const {
    std::optional<QString> last;
    int at = -1;
    for (const char* name : names) {
        const auto it = given_.constFind(latin1(name));
        if (it != given_.cend() && it->at > at) {
            at = it->at;
            last = latin1(name);
        }
    }
    return last;
}

// Text gathers in the variables below until an option that is not withNext closes the line and
// clears them. A withNext option therefore needs a listed option after it, or its text never
// reaches usage.
QString optionUsage(std::span<const Option> options) {
    // Six spaces in, the options in a column 30 wide, then what they do.
    const QString indent(6, QLatin1Char(' '));
    const QString below(36, QLatin1Char(' '));
    QString usage;
    QStringList spelt;
    QStringList defaults;
    QString help;
    QString range;
    bool frame = false;
    for (const Option& o : options) {
        if (o.shown == Shown::no) continue;
        const QString name = latin1(o.name);
        if (o.kind == ValueKind::onOff)
            spelt << name + QStringLiteral(" | --no-") + name.mid(2);
        else
            spelt << (*o.metavar ? name + QLatin1Char(' ') + latin1(o.metavar) : name);
        if (o.defaultValue && !defaults.contains(latin1(o.defaultValue))) defaults << latin1(o.defaultValue);
        if (o.help) help = QString::fromUtf8(o.help);
        frame = frame || o.kind == ValueKind::frame;
        // Options shown on one line share their range.
        if (o.kind == ValueKind::integer || o.kind == ValueKind::pair)
            range = QStringLiteral("%1%2 to %3; ")
                        .arg(o.kind == ValueKind::pair ? QStringLiteral("each ") : QString(), QString::number(o.min),
                             QString::number(o.max));
        if (o.shown == Shown::withNext) continue;

        // Help replaces range and default alike, and a range shows only beside a default: an
        // integer from 0 to 64 with default "0" and no help reads "0 to 64; default 0".
        QString right = !help.isEmpty()      ? help
                        : defaults.isEmpty() ? QString()
                                             : range + QStringLiteral("default ") + defaults.join(QStringLiteral(", "));
        if (frame) {
            QStringList names;
            for (const auto& mode : lcd::frameModes()) names << latin1(mode.name);
            names << latin1(lcd::kWakuOffName);
            right = names.join(QLatin1Char(' ')) +
                    QStringLiteral(",\nor WxH (1 to %1 each); ").arg(lcd::kMaxPanelSide) + right;
        }
        QString left = indent + spelt.join(QStringLiteral("  "));
        // Pads to 36 characters, the column where continuation lines start as well: "--gap-x N"
        // with its indent has 15 and gains 21 spaces. A left part that is already as wide gets two
        // spaces, to stay apart from the text.
        left = left.size() < indent.size() + 30 ? left.leftJustified(indent.size() + 30) : left + QStringLiteral("  ");
        usage += left + right.replace(QLatin1Char('\n'), QLatin1Char('\n') + below) + QLatin1Char('\n');
        spelt.clear();
        defaults.clear();
        help.clear();
        range.clear();
        frame = false;
    }
    return usage;
}

}  // namespace dotscope::cli
