#pragma once
// What the commands of dotscope-render share: failures and their exit codes,
// the argument walker, and the options render and check both take.

#include "fontx/fontx_io.h"
#include "lcd/view_state.h"
#include "render_cli.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace dotscope::cli {

// A failure that ends the command with an exit code and a message.
struct Failure {
    int code;
    QString message;
};

inline Failure badArgument(const QString& message) { return {kExitBadArgument, message}; }
inline Failure badInput(const QString& message) { return {kExitBadInput, message}; }

class Session {
public:
    Session(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    int fail(const Failure& f) {
        std::fprintf(err_, "dotscope-render: %s\n", f.message.toUtf8().constData());
        if (f.code == kExitBadArgument) std::fputs("run 'dotscope-render --help' for usage\n", err_);
        return f.code;
    }
    std::FILE* out() const { return out_; }
    std::FILE* err() const { return err_; }
    void note(const char* text) { std::fprintf(err_, "note: %s\n", text); }

private:
    std::FILE* out_;
    std::FILE* err_;
};

// Walks the arguments of one command.
class Args {
public:
    explicit Args(QStringList args) : args_(std::move(args)) {}
    bool done() const { return at_ >= args_.size(); }
    QString next() { return args_[at_++]; }
    std::optional<QString> valueOf(const QString& option, Failure& failure) {
        if (done()) {
            failure = badArgument(QStringLiteral("%1 needs a value").arg(option));
            return std::nullopt;
        }
        return next();
    }

private:
    QStringList args_;
    qsizetype at_ = 0;
};

// The command whose options are being read: check takes the options that
// decide where characters land (fonts, text, gaps, limits, tab count, frame)
// and --json; render takes those and the ones that decide the picture.
enum class OptionSet { render, check };

struct ViewOptions {
    lcd::ViewState state;  // the view state, from render's defaults
    QString kanjiPath;
    QString ankPath;
    QString textPath;  // empty: the sample text; "-": standard input
    QString outPath;
    bool bareImage = false;
    bool json = false;
    std::optional<std::pair<int, int>> view;
};

std::optional<Failure> parseViewOptions(Args args, OptionSet set, ViewOptions& options);

// The fonts and the text the options name.
struct ViewInputs {
    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> kanji;
    std::shared_ptr<const fontx::FontxFile> ank;
    QStringList lines;
};

std::optional<Failure> loadViewInputs(const ViewOptions& options, ViewInputs& inputs);

int checkCommand(Session& session, Args args);

}  // namespace dotscope::cli
