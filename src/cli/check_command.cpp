// check: every character of a text that will not show on the panel as typed,
// one line each, for a build script to gate texts on.

#include "app/text_problems.h"
#include "cli_commands.h"
#include "lcd/text_layout.h"
#include "render_cli.h"
#include "view_options.h"

#include <QByteArray>

#include <cinttypes>

namespace dotscope::cli {
namespace {

// render's options that decide where characters land, and --json.
constexpr Option kOptions[] = {
    kKanjiOption,
    kAnkOption,
    kTextOption,
    kFrameOption,
    kFitLimitsOption,
    kGapXOption,
    kGapYOption,
    kLimitXOption,
    kLimitYOption,
    kTabCountOption,
    {.name = "--json", .kind = ValueKind::flag},
};

// The character as a JSON string. A lone surrogate cannot be written in UTF-8
// and goes as its escape.
QByteArray jsonString(char32_t c) {
    QByteArray text("\"");
    if (c == '"' || c == '\\') {
        text += '\\';
        text += static_cast<char>(c);
    } else if (c == '\t') {
        text += "\\t";
    } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
        text += QByteArray::number(static_cast<uint>(c), 16).rightJustified(4, '0').prepend("\\u");
    } else {
        text += QString::fromUcs4(&c, 1).toUtf8();
    }
    text += '"';
    return text;
}

int check(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kCheckCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    const lcd::ViewState state = layoutStateOf(options);
    const bool json = options.on("--json");
    ViewInputs inputs;
    if (auto f = loadViewInputs(options, inputs)) return session.fail(*f);

    // The panel of the chosen frame size; "off" leaves nothing to reach past.
    app::ProblemFinder finder({inputs.kanji.get(), inputs.ank.get()}, state, lcd::chosenPanel(state));
    std::FILE* out = session.out();
    if (json) std::fputs("[", out);
    std::size_t count = 0;
    std::vector<app::Problem> problems;
    lcd::LayoutPen pen;
    // Line by line, so that a long text is not held twice as problems.
    for (qsizetype i = 0; i < inputs.lines.size(); ++i) {
        problems.clear();
        finder.checkLine(static_cast<std::size_t>(i), inputs.lines[i], pen, problems);
        for (const auto& p : problems) {
            const char* reason = app::wordsOf(p.reason).name;
            if (json)
                std::fprintf(
                    out, "%s\n{\"line\":%zu,\"column\":%zu,\"char\":%s,\"codepoint\":%" PRIu32 ",\"reason\":\"%s\"}",
                    count ? "," : "", p.line + 1, p.column + 1, jsonString(p.codePoint).constData(),
                    static_cast<std::uint32_t>(p.codePoint), reason);
            else
                std::fprintf(out, "%zu:%zu U+%04" PRIX32 " %s\n", p.line + 1, p.column + 1,
                             static_cast<std::uint32_t>(p.codePoint), reason);
            ++count;
        }
    }
    if (json) std::fputs(count ? "\n]\n" : "]\n", out);
    if (count == 0)
        std::fputs("every character shows as typed\n", session.err());
    else
        std::fprintf(session.err(), "%zu character%s will not show as typed\n", count, count == 1 ? "" : "s");
    return count ? kExitProblems : kExitOk;
}

}  // namespace

const Command kCheckCommand{
    .name = "check",
    .run = check,
    .synopsis =
        "check [--kanji FILE] [--ank FILE] [--text FILE|-] [--frame MODE] [--fit-limits]\n"
        "                        [--gap-x N] [--gap-y N] [--limit-x N] [--limit-y N] [--tab-count N] [--json]",
    .notes =
        "      one line per character that will not show as typed: LINE:COLUMN U+XXXX REASON;\n"
        "      render's defaults; exit 3 when there is one\n",
    .options = kOptions};

}  // namespace dotscope::cli
