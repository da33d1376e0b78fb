#pragma once
// dotscope-render's commands. Each lives in a file of its own and is listed
// once in the table of runCli (render_cli.cpp), which dispatches on its name
// and builds the usage text from its synopsis and its options.

#include "cli_options.h"
#include "cli_session.h"

#include <QStringList>

#include <span>
#include <variant>

namespace dotscope::cli {

struct Command {
    const char* name;
    // Runs the command on its arguments (the command's name taken off); gives the exit code.
    int (*run)(Session& session, const QStringList& args);
    const char* synopsis;                        // the usage line after "dotscope-render "
    std::span<const Option> listedOptions = {};  // described below the synopsis
    const char* notes = "";                      // further usage lines, as they are printed
    std::span<const Option> options = {};        // every option it takes: what its arguments are parsed with
    int positionals = 0;                         // arguments of its own that are no option (FONT, HEXFILE)
};

// The command's arguments parsed with its options.
std::variant<ParsedOptions, Failure> parseArguments(const Command& command, const QStringList& args);

// Every command, in the order the usage text lists them.
std::span<const Command* const> commands();

extern const Command kRenderCommand;
extern const Command kCheckCommand;
extern const Command kInfoCommand;
extern const Command kTableCommand;
extern const Command kFromHexCommand;
extern const Command kImportCommand;
extern const Command kSubsetCommand;
extern const Command kCSourceCommand;
extern const Command kFramebufferCommand;
extern const Command kStringsCommand;
extern const Command kCompareCommand;
extern const Command kShiftJisCommand;

// render's options, which framebuffer takes too.
std::span<const Option> renderOptions();

}  // namespace dotscope::cli
