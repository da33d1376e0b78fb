#include "render_cli.h"

#include "cli_commands.h"

namespace dotscope::cli {
namespace {

// Every command, in the order the usage text lists them.
const Command* const kCommands[] = {&kRenderCommand,  &kFramebufferCommand, &kCompareCommand, &kCheckCommand,
                                    &kStringsCommand, &kInfoCommand,        &kTableCommand,   &kFromHexCommand,
                                    &kImportCommand,  &kSubsetCommand,      &kCSourceCommand, &kShiftJisCommand};

QString usage() {
    QString text = QStringLiteral("usage:\n");
    for (const Command* command : commands())
        text += QStringLiteral("  dotscope-render ") + QString::fromLatin1(command->synopsis) + QLatin1Char('\n') +
                optionUsage(command->listedOptions) + QString::fromUtf8(command->notes);
    return text;
}

}  // namespace

std::span<const Command* const> commands() { return kCommands; }

std::variant<ParsedOptions, Failure> parseArguments(const Command& command, const QStringList& args) {
    return parseOptions(command.name, command.options, args, command.positionals);
}

int runCli(const QStringList& args, std::FILE* out, std::FILE* err) {
    Session session(out, err);
    if (args.isEmpty()) {
        std::fputs(usage().toUtf8().constData(), err);
        return kExitBadArgument;
    }
    const QString& name = args.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        std::fputs(usage().toUtf8().constData(), out);
        return kExitOk;
    }
    for (const Command* command : commands())
        if (name == QLatin1String(command->name)) return command->run(session, args.mid(1));
    return session.fail(badArgument(QStringLiteral("unknown command \"%1\"").arg(name)));
}

}  // namespace dotscope::cli
