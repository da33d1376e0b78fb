// dotscope-render check: every character of a text that will not show on the
// panel as typed, one line each, for a build script to gate texts on.

#include "cli_shared.h"

#include "app/text_problems.h"

#include <QByteArray>

#include <cinttypes>

namespace dotscope::cli {
namespace {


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

}  // namespace

int checkCommand(Session& session, Args args) {
    ViewOptions options;
    if (auto f = parseViewOptions(std::move(args), OptionSet::check, options)) return session.fail(*f);
    ViewInputs inputs;
    if (auto f = loadViewInputs(options, inputs)) return session.fail(*f);

    // The panel of the chosen frame size; "off" leaves nothing to reach past.
    app::ProblemFinder finder({inputs.kanji.get(), inputs.ank.get()}, options.state,
                              lcd::outlinesOf(options.state.eWakuMode));
    std::FILE* out = session.out();
    if (options.json) std::fputs("[", out);
    std::size_t count = 0;
    std::vector<app::Problem> problems;
    lcd::LayoutPen pen;
    // Line by line, so that a long text is not held twice as problems.
    for (qsizetype i = 0; i < inputs.lines.size(); ++i) {
        problems.clear();
        finder.checkLine(static_cast<std::size_t>(i), inputs.lines[i], pen, problems);
        for (const auto& p : problems) {
            const char* reason = app::wordsOf(p.reason).name;
            if (options.json)
                std::fprintf(out, "%s\n{\"line\":%zu,\"column\":%zu,\"char\":%s,\"codepoint\":%" PRIu32 ",\"reason\":\"%s\"}",
                             count ? "," : "", p.line + 1, p.column + 1, jsonString(p.codePoint).constData(),
                             static_cast<std::uint32_t>(p.codePoint), reason);
            else
                std::fprintf(out, "%zu:%zu U+%04" PRIX32 " %s\n", p.line + 1, p.column + 1,
                             static_cast<std::uint32_t>(p.codePoint), reason);
            ++count;
        }
    }
    if (options.json) std::fputs(count ? "\n]\n" : "]\n", out);
    if (count == 0)
        std::fputs("every character shows as typed\n", session.err());
    else
        std::fprintf(session.err(), "%zu character%s will not show as typed\n", count, count == 1 ? "" : "s");
    return count ? kExitProblems : kExitOk;
}

}  // namespace dotscope::cli
