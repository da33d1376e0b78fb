/*
 * Picks one command from a fixed table by the first argument and runs it. The remaining arguments
 * go to that command's run function along with a Session holding the two output streams, and what
 * the function returns becomes the exit status. Help, the version and an unknown name are answered
 * here, before any command runs. The usage text is built from the same table, so an entry added
 * there can be run, is listed and is offered as a suggestion for a mistyped name.
 */
#include "render_cli.h"

#include "app/text_problems.h"
#include "cli_commands.h"

#include <algorithm>
#include <utility>

namespace dotscope::cli {
namespace {

// Every command, in the order the usage text lists them.
const Command* const kCommands[] = {&kRenderCommand,  &kFramebufferCommand, &kCompareCommand, &kCheckCommand,
                                    &kStringsCommand, &kInfoCommand,        &kTableCommand,   &kFromHexCommand,
                                    &kImportCommand,  &kSubsetCommand,      &kCSourceCommand, &kShiftJisCommand};

// What check's reasons mean, by their names as check prints them.
constexpr std::pair<app::ProblemReason, const char*> kReasonHelp[] = {
    {app::ProblemReason::noSjis, "no Shift-JIS form: drawn as \"?\""},
    {app::ProblemReason::noKanjiFont, "needs a Kanji font, and none is given: skipped"},
    {app::ProblemReason::noAnkFont, "needs an ANK font, and none is given: skipped"},
    {app::ProblemReason::noKanjiGlyph, "its code is in no block of the Kanji font, or its glyph lies past the end"},
    {app::ProblemReason::noAnkGlyph, "its glyph lies (partly) past the end of the ANK font"},
    {app::ProblemReason::blankGlyph, "its glyph has no dot, and it is no space, tab or control character"},
    {app::ProblemReason::outsideLimits, "not drawn, or only in part: past --limit-x, --limit-y or the 600 x 600 image"},
    {app::ProblemReason::outsideFrame, "reaches past the right or bottom edge of the panel --frame names"},
};

// Uses listedOptions, not the options the parser accepts, so a command may take options that its
// usage mentions only in the synopsis or notes. strings does this: it lists its own four and
// parses the layout options as well.
QString commandUsage(const Command& command) {
    return QStringLiteral("  dotscope-render ") + QString::fromLatin1(command.synopsis) + QLatin1Char('\n') +
           optionUsage(command.listedOptions) + QString::fromUtf8(command.notes);
}

QString usage() {
    QString text = QStringLiteral("usage:\n");
    for (const Command* command : commands()) text += commandUsage(*command);
    text += QStringLiteral(
        "  dotscope-render COMMAND --help    what one command takes\n"
        "  dotscope-render --version\n"
        "options: \"--option value\" or \"--option=value\"\n"
        "exit status:\n"
        "  0  done\n"
        "  1  a bad argument: an unknown command or option, a missing value, a value out of its range\n"
        "  2  an input that cannot be read or is not what is needed, or an output that cannot be written\n"
        "  3  check: at least one character will not show as typed\n"
        "check's reasons, the first that applies:\n");
    // Names are padded to 16 columns. A longer name is not cut, it only pushes its help text to
    // the right.
    for (const auto& [reason, help] : kReasonHelp)
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(app::wordsOf(reason).name).leftJustified(16), QString::fromUtf8(help));
    return text;
}

bool asksForHelp(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }

}  // namespace

std::span<const Command* const> commands() { return kCommands; }

std::variant<ParsedOptions, Failure> parseArguments(const Command& command, const QStringList& args) {
    return parseOptions(command.name, command.options, args, command.positionals);
}

int runCli(const QStringList& args, std::FILE* out, std::FILE* err) {
    Session session(out, err);
    if (args.isEmpty()) {
        // No arguments at all is a mistake, so the usage goes to err with status 1. The same text
        // on request goes to out with status 0, where it can be piped.
        std::fputs(usage().toUtf8().constData(), err);
        return kExitBadArgument;
    }
    const QString& name = args.first();
    if (asksForHelp(name)) {
        std::fputs(usage().toUtf8().constData(), out);
        return kExitOk;
    }
    if (name == QLatin1String("--version")) {
        std::fputs("dotscope-render " DOTSCOPE_VERSION "\n", out);
        return kExitOk;
    }
    QStringList names;
    for (const Command* command : commands()) {
        // Names that do not match are collected on the way. If the loop ends without a match,
        // names holds the whole table for the suggestion below.
        if (name != QLatin1String(command->name)) {
            names << QString::fromLatin1(command->name);
            continue;
        }
        // "--help" anywhere among a command's arguments asks for its usage, even
        // where the command would take it for a file: "info --help".
        const QStringList rest = args.mid(1);
        // Whole arguments are compared before any parsing, so "render --text -h" prints the usage,
        // while "--text=-h" goes on to the parser.
        if (std::any_of(rest.begin(), rest.end(), asksForHelp)) {
            std::fputs((QStringLiteral("usage:\n") + commandUsage(*command)).toUtf8().constData(), out);
            return kExitOk;
        }
        return command->run(session, rest);
    }
    QString message = QStringLiteral("unknown command \"%1\"").arg(name);
    if (const auto nearest = nearestName(name, names)) message += QStringLiteral("; did you mean %1?").arg(*nearest);
    return session.fail(badArgument(message));
}

}  // namespace dotscope::cli
