// shift-jis: a text's bytes as the renderer looks them up, for firmware that
// draws the same text itself.

#include "app/default_text.h"
#include "app/text_codec.h"
#include "cli_commands.h"
#include "render_cli.h"
#include "view_options.h"

namespace dotscope::cli {
namespace {

constexpr Option kOptions[] = {
    kTextOption,
    {.name = "-o", .kind = ValueKind::text, .metavar = "OUT", .shown = Shown::no},
};

int shiftJis(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kShiftJisCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("shift-jis needs -o OUT")));
    QStringList lines = app::defaultTextLines();
    const QString textPath = options.text("--text").value_or(QString());
    if (!textPath.isEmpty())
        if (auto f = readTextLines(textPath, lines)) return session.fail(*f);
    // Each line converted on its own, as the renderer converts it, so that no
    // character's bytes run into the next line's.
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += app::toShiftJis(lines[i]);
    }
    if (auto f = writeWhole(outPath, out)) return session.fail(*f);
    return kExitOk;
}

}  // namespace

const Command kShiftJisCommand{
    .name = "shift-jis",
    .run = shiftJis,
    .synopsis = "shift-jis [--text FILE] -o OUT",
    .notes =
        "                                    the text's Shift-JIS bytes as the renderer looks them up,\n"
        "                                    lines ended by LF (for firmware/)\n",
    .options = kOptions};

}  // namespace dotscope::cli
