/*
 * Makes FONTX2 fonts from other formats, cuts fonts down to the characters of a text, and writes a
 * font as C source. runImportCommand picks one of three command functions and gives it a Command,
 * which walks the arguments and reports failures. Each function reads its options in a loop,
 * checks that they are complete, then loads, converts and writes. Helpers that fail report it
 * through the Command and return an empty result; the caller then just passes on an exit code, so
 * a failure is printed once. Messages go to the error stream.
 */
#include "import_cli.h"

#include "app/import/c_source.h"
#include "app/import/font_import.h"
#include "app/import/font_subset.h"
#include "app/text_file.h"
#include "fontx/fontx_io.h"
#include "render_cli.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <charconv>
#include <memory>

namespace dotscope::cli {

// The option loops below compare against their own literals, so an option added or renamed there
// has to be changed here by hand.
const char kImportUsage[] =
    "  dotscope-render import FONTFILE --kanji|--ank [--size PX] [--face N] [--name NAME] -o OUT.FNT\n"
    "                                    a FONTX2 font from a PCF (also .pcf.gz), BDF, TrueType/OpenType\n"
    "                                    or Windows FNT font; --size picks a strike or renders outlines\n"
    "  dotscope-render subset [--kanji FILE] [--ank FILE] --text FILE|- [-o KANJI_OUT.FNT] [--ank-out ANK_OUT.FNT]\n"
    "                                    the fonts cut down to the characters the text uses\n"
    "  dotscope-render c-source FONT [--name IDENT] -o OUT.h\n"
    "                                    the font's bytes as a C array\n";

namespace {

// Holds the place in one command's arguments together with its error stream and the code of its
// last failure. Helpers take it by reference, so they can report a failure themselves.
class Command {
public:
    Command(QString name, const QStringList& args, std::FILE* err) : name_(std::move(name)), args_(args), err_(err) {}

    bool done() const { return at_ >= args_.size(); }
    // Does not check the end; call it only while done() is false.
    QString next() { return args_[at_++]; }
    // The value after an option; none (and the failure reported) when it is missing.
    std::optional<QString> value(const QString& option) {
        // Whatever comes next is taken as the value, even if it starts with a dash. That lets
        // "--text -" name standard input, but "--name -o" makes "-o" the name.
        if (done()) {
            fail(kExitBadArgument, QStringLiteral("%1 needs a value").arg(option));
            return std::nullopt;
        }
        return next();
    }

    int fail(int code, const QString& message) {
        std::fprintf(err_, "dotscope-render: %s\n", message.toUtf8().constData());
        if (code == kExitBadArgument) std::fputs("run 'dotscope-render --help' for usage\n", err_);
        // Kept as well as returned: a command function can return the code directly, while a
        // caller of value(), openFont() or readText() sees just an empty result and asks failed()
        // for it.
        failed_ = code;
        return code;
    }
    int unknown(const QString& option) {
        return fail(kExitBadArgument, QStringLiteral("%1 does not know \"%2\"").arg(name_, option));
    }
    int needs(const char* what) { return fail(kExitBadArgument, QStringLiteral("%1 needs %2").arg(name_, QLatin1String(what))); }
    void note(const QString& text) { std::fprintf(err_, "%s\n", text.toUtf8().constData()); }
    // The exit code of a failure already reported by value().
    int failed() const { return failed_; }

private:
    QString name_;
    QStringList args_;
    qsizetype at_ = 0;
    std::FILE* err_;
    // Means something only after a fail(); until then it reads as success, so return it only when
    // a helper has come back empty.
    int failed_ = kExitOk;
};

// The whole text must be one decimal number. "12px" stops before the end and "+12" or " 12" does
// not start as a number, so each gives none, as does a value too large for int. "-1" is accepted,
// so callers check the range themselves.
std::optional<int> parseInt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    int value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || bytes.isEmpty()) return std::nullopt;
    return value;
}

// Sizes 12 and 16 give "12, 16".
QString sizesText(const std::vector<int>& sizes) {
    QStringList list;
    for (const int s : sizes) list << QString::number(s);
    return list.join(QStringLiteral(", "));
}

// Makes a copy, so the result does not depend on the vector staying alive.
QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// False means the failure is already printed with kExitBadInput; the caller returns that code and
// adds no message.
bool writeFont(Command& command, const QString& path, const std::vector<std::uint8_t>& bytes) {
    QString error;
    if (app::writeFileAtomically(path, bytesOf(bytes), &error)) return true;
    command.fail(kExitBadInput, error);
    return false;
}

// Files that belong together (a Kanji and an ANK subset): each is written out
// in full beside its name first, and only when all of them are are they put
// in place, so that a file that cannot be written leaves none of the others.
bool writeTogether(Command& command, const std::vector<std::pair<QString, QByteArray>>& files) {
    // The open QSaveFiles are kept here between the two loops. Leaving early destroys them
    // uncommitted, which discards what they wrote and leaves existing files of those names as they
    // were.
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const auto& [path, bytes] : files) {
        const QFileInfo info(path);
        // Something at the path that is not a regular file is refused before it is opened; a path
        // where nothing exists yet passes.
        if (info.exists() && !info.isFile()) {
            command.fail(kExitBadInput, QStringLiteral("Cannot write \"%1\": %2")
                                            .arg(path, info.isDir() ? QStringLiteral("it is a folder")
                                                                    : QStringLiteral("it is not a regular file")));
            return false;
        }
        auto file = std::make_unique<QSaveFile>(path);
        // The flush pushes buffered bytes out now, so a full disk shows up while no file has been
        // put in place.
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size() || !file->flush()) {
            command.fail(kExitBadInput, QStringLiteral("Cannot write \"%1\": %2").arg(path, file->errorString()));
            file->cancelWriting();
            return false;  // the others are dropped unwritten with their QSaveFiles
        }
        staged.push_back(std::move(file));
    }
    // Starts only when every file is staged. staged has one entry per file in the same order, so
    // files[i] is the path for staged[i].
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!staged[i]->commit()) {
            command.fail(kExitBadInput,
                         QStringLiteral("Cannot write \"%1\": %2").arg(files[i].first, staged[i]->errorString()));
            return false;
        }
    }
    return true;
}

// A FONTX2 font named on the command line, of the code type asked for (-1: either).
std::shared_ptr<const fontx::FontxFile> openFont(Command& command, const QString& path, int wantedType) {
    // toStdString() gives UTF-8, the encoding pathFromUtf8 expects, so names outside ASCII
    // survive.
    auto loaded = fontx::loadFont(fontx::pathFromUtf8(path.toStdString()));
    if (!loaded) {
        command.fail(kExitBadInput, QString::fromStdString(loaded.failure.message));
        return nullptr;
    }
    // Loading alone does not prove the format. The signature and a minimum size are checked before
    // the code type is read from the header and before the bytes are used as a font.
    if (!fontx::hasSignature(loaded.font->bytes()) || loaded.font->bytes().size() <= fontx::kAnkDataOffset) {
        command.fail(kExitBadInput, QStringLiteral("\"%1\" is not a FONTX2 font").arg(path));
        return nullptr;
    }
    const int type = loaded.font->info().codetype;
    // A negative wantedType skips the test, as c-source does. subset asks for 1 or 0, so that a
    // Kanji font given as --ank is refused here.
    if (wantedType >= 0 && type != wantedType) {
        command.fail(kExitBadInput, QStringLiteral("\"%1\" is a font of code type %2, not %3")
                                        .arg(path)
                                        .arg(type)
                                        .arg(wantedType == 0 ? QStringLiteral("an ANK font (code type 0)")
                                                             : QStringLiteral("a Kanji font (code type 1)")));
        return nullptr;
    }
    return loaded.font;
}

// The text as the program reads a text file; "-" is standard input.
std::optional<QStringList> readText(Command& command, const QString& path) {
    // Standard input has no size to ask for beforehand, so one byte more than the limit is read;
    // getting that byte means the text is too large.
    if (path == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            command.fail(kExitBadInput, QStringLiteral("cannot read standard input"));
            return std::nullopt;
        }
        const QByteArray bytes = in.read(app::kMaxTextFileSize + 1);
        if (bytes.size() > app::kMaxTextFileSize) {
            command.fail(kExitBadInput, QStringLiteral("standard input is too large"));
            return std::nullopt;
        }
        // The same decoding and splitting as for a file below, so a text gives the same characters
        // either way.
        return app::splitLines(app::decodeText(bytes).text);
    }
    const auto read = app::readTextFile(path);
    if (!read.ok) {
        command.fail(kExitBadInput, read.error);
        return std::nullopt;
    }
    return app::splitLines(read.decoded.text);
}

QString importFailure(const app::ImportResult& r, const QString& path) {
    using app::ImportError;
    // What detail holds depends on the error: a ready message, a face count, a size, a name, cell
    // dimensions or a byte count. Each case has to read it as the importer filled it in for that
    // error.
    switch (r.error) {
    case ImportError::none: break;
    case ImportError::unreadable:
        // The reader's own message is used when there is one; the general sentence covers the
        // rest.
        return r.detail.isEmpty() ? QStringLiteral("\"%1\" is not a font file that can be read").arg(path) : r.detail;
    case ImportError::noSuchFace:
        // Giving path and detail in one arg() call fills both places in a single pass, so a "%2"
        // inside the path is not taken for a placeholder.
        return QStringLiteral("--face: \"%1\" has %2 face(s), numbered from 0").arg(path, r.detail);
    case ImportError::sizeNeeded:
        // An outline font may carry bitmap strikes too; their sizes are listed only if there are
        // some, to avoid empty brackets.
        return r.strikes.empty()
                   ? QStringLiteral("\"%1\" is an outline font: give --size PX").arg(path)
                   : QStringLiteral("\"%1\" is an outline font: give --size PX (its bitmap strikes: %2)")
                         .arg(path, sizesText(r.strikes));
    case ImportError::strikeNeeded:
        return QStringLiteral("\"%1\" has several bitmap strikes: pick one with --size (sizes: %2)")
            .arg(path, sizesText(r.strikes));
    case ImportError::noSuchStrike:
        return QStringLiteral("--size %1: \"%2\" has no strike of that size (sizes: %3)")
            .arg(r.detail, path, sizesText(r.strikes));
    case ImportError::sizeOutOfRange: return QStringLiteral("--size takes 1 to 255, not \"%1\"").arg(r.detail);
    case ImportError::badName:
        return QStringLiteral("--name takes 1 to 8 printable ASCII characters, not \"%1\"").arg(r.detail);
    case ImportError::cellTooLarge:
        return QStringLiteral("the cell would be %1, more than the 255 dots of a FONTX2 font; try a smaller --size")
            .arg(r.detail);
    case ImportError::fontTooLarge:
        // Here detail is a plain number of bytes in text form, turned back into a number so that
        // it can be grouped in thousands.
        return QStringLiteral("the font would be %1 bytes, more than the %2 MB Dotscope reads; try a smaller --size")
            .arg(app::withThousands(r.detail.toULongLong()))
            .arg(fontx::kMaxFontFileSize / (1024 * 1024));
    case ImportError::noCell: return QStringLiteral("\"%1\" gives no cell: its strike has no height").arg(path);
    case ImportError::noGlyphs:
        return QStringLiteral("\"%1\" has no glyph for any code asked for: %2").arg(path, r.detail);
    }
    return {};
}

// Options may come in any order, and a repeated one replaces the earlier value. Whether something
// required is missing can be told only after the loop, and no file is opened before that.
int importCommand(Command& command) {
    QString source, outPath;
    app::ImportOptions options;
    bool kindGiven = false;
    while (!command.done()) {
        const QString option = command.next();
        if (option == QLatin1String("--kanji") || option == QLatin1String("--ank")) {
            // If both are given, the later one counts.
            options.kind = option == QLatin1String("--kanji") ? app::ImportKind::kanji : app::ImportKind::ank;
            kindGiven = true;
        } else if (option == QLatin1String("--size") || option == QLatin1String("--face")) {
            const auto value = command.value(option);
            if (!value) return command.failed();
            const auto n = parseInt(*value);
            const bool size = option == QLatin1String("--size");
            // One branch serves two options with different ranges: --size 0 and 256 are refused,
            // while --face 0 is the first face and has no upper limit here. The importer checks
            // the face against the file.
            if (!n || (size && (*n < 1 || *n > 255)) || (!size && *n < 0))
                return command.fail(kExitBadArgument, size ? QStringLiteral("--size takes 1 to 255, not \"%1\"").arg(*value)
                                                           : QStringLiteral("--face takes 0 or more, not \"%1\"").arg(*value));
            (size ? options.size : options.face) = *n;
        } else if (option == QLatin1String("--name")) {
            const auto value = command.value(option);
            if (!value) return command.failed();
            options.name = *value;
            // Checked at once, so a bad name is reported before the source font is opened.
            if (!app::isHeaderName(options.name))
                return command.fail(kExitBadArgument,
                                    QStringLiteral("--name takes 1 to 8 printable ASCII characters, not \"%1\"").arg(*value));
        } else if (option == QLatin1String("-o")) {
            const auto value = command.value(option);
            if (!value) return command.failed();
            outPath = *value;
        } else if (source.isEmpty() && !option.startsWith(QLatin1Char('-'))) {
            source = option;
        } else {
            return command.unknown(option);
        }
    }
    if (source.isEmpty()) return command.needs("a FONTFILE");
    if (!kindGiven) return command.needs("--kanji or --ank");
    if (outPath.isEmpty()) return command.needs("-o OUT.FNT");

    const auto result = app::importFontFile(source, options);
    // Some import errors come from the options, others from the file. The code follows that, and a
    // bad argument also prints the hint about --help.
    if (!result.ok())
        return command.fail(app::isArgumentError(result.error) ? kExitBadArgument : kExitBadInput,
                            importFailure(result, source));
    // writeFont has reported the failure with this same code.
    if (!writeFont(command, outPath, result.font)) return kExitBadInput;

    const bool kanji = options.kind == app::ImportKind::kanji;
    // The notes come after the write, so they describe a font that is in place.
    command.note(QStringLiteral("%1: %2 x %3 %4 font \"%5\" from the %6-pixel %7")
                     .arg(outPath)
                     .arg(result.width)
                     .arg(result.height)
                     .arg(kanji ? QStringLiteral("Kanji") : QStringLiteral("ANK"),
                          QString::fromStdString(result.name))
                     .arg(result.size)
                     .arg(result.fromStrike ? QStringLiteral("strike") : QStringLiteral("outlines")));
    // Missing and clipped glyphs are told but do not fail the command: the font is written and the
    // exit code stays kExitOk.
    if (result.missing > 0)
        command.note(QStringLiteral("%1 of %2 characters are not in the source and stay blank")
                         .arg(app::withThousands(static_cast<std::uint64_t>(result.missing)),
                              app::withThousands(static_cast<std::uint64_t>(result.wanted))));
    if (result.clipped > 0)
        command.note(QStringLiteral("%1 glyphs had dots outside the cell; those dots are cut off")
                         .arg(app::withThousands(static_cast<std::uint64_t>(result.clipped))));
    return kExitOk;
}

int subsetCommand(Command& command) {
    QString kanjiPath, ankPath, textPath, kanjiOut, ankOut;
    while (!command.done()) {
        const QString option = command.next();
        // Every option here takes one value, so it is enough to find the variable it belongs to. A
        // null pointer marks an unknown option, and that is reported before a value is asked for.
        QString* field = option == QLatin1String("--kanji")     ? &kanjiPath
                         : option == QLatin1String("--ank")     ? &ankPath
                         : option == QLatin1String("--text")    ? &textPath
                         : option == QLatin1String("-o")        ? &kanjiOut
                         : option == QLatin1String("--ank-out") ? &ankOut
                                                                : nullptr;
        if (!field) return command.unknown(option);
        const auto value = command.value(option);
        if (!value) return command.failed();
        *field = *value;
    }
    if (textPath.isEmpty()) return command.needs("--text FILE");
    if (kanjiPath.isEmpty() && ankPath.isEmpty()) return command.needs("--kanji FILE or --ank FILE");
    // Each font and its output must come as a pair. An output without its font is refused too,
    // since nothing would be written to it.
    if (!kanjiPath.isEmpty() && kanjiOut.isEmpty()) return command.needs("-o KANJI_OUT.FNT for --kanji");
    if (kanjiPath.isEmpty() && !kanjiOut.isEmpty()) return command.needs("--kanji FILE for -o");
    if (!ankPath.isEmpty() && ankOut.isEmpty()) return command.needs("--ank-out ANK_OUT.FNT for --ank");
    if (ankPath.isEmpty() && !ankOut.isEmpty()) return command.needs("--ank FILE for --ank-out");
    // Made absolute, a relative and a full path to one file compare equal: in /work, "k.fnt" is
    // "/work/k.fnt". Without this test the ANK subset would replace the Kanji one. An ankOut left
    // empty does not match.
    if (!kanjiOut.isEmpty() && QFileInfo(kanjiOut).absoluteFilePath() == QFileInfo(ankOut).absoluteFilePath())
        return command.fail(kExitBadArgument, QStringLiteral("-o and --ank-out name the same file"));

    std::shared_ptr<const fontx::FontxFile> kanji, ank;
    // An omitted font leaves its pointer null, and the later steps use that to skip it.
    if (!kanjiPath.isEmpty() && !(kanji = openFont(command, kanjiPath, 1))) return command.failed();
    if (!ankPath.isEmpty() && !(ank = openFont(command, ankPath, 0))) return command.failed();
    const auto lines = readText(command, textPath);
    if (!lines) return command.failed();
    // One pass over the text gives both lists of codes, and each font is cut down by its own.
    const auto codes = app::codesOfText(*lines);

    // Kept beyond the write because the notes below still need the figures and the missing codes.
    std::optional<app::Subset> kanjiSubset, ankSubset;
    std::vector<std::pair<QString, QByteArray>> files;
    if (kanji) {
        kanjiSubset = app::kanjiSubset(*kanji, codes.kanji);
        files.emplace_back(kanjiOut, bytesOf(kanjiSubset->font));
    }
    if (ank) {
        ankSubset = app::ankSubset(*ank, codes.ank);
        files.emplace_back(ankOut, bytesOf(ankSubset->font));
    }
    // Both subsets go in one call, so a failure while writing either of them out keeps both from
    // being put in place.
    if (!writeTogether(command, files)) return kExitBadInput;
    if (kanjiSubset) {
        command.note(QStringLiteral("%1: %2").arg(kanjiOut, app::subsetFigures(*kanjiSubset)));
        if (!kanjiSubset->missing.empty()) {
            QStringList listed;
            for (const auto code : kanjiSubset->missing) {
                // A code is split into its lead and trail byte to be decoded for display: 0x82A0
                // becomes 0x82 and 0xA0, listed as "82a0" and the character itself.
                const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
                listed << QStringLiteral("%1 %2").arg(code, 4, 16, QLatin1Char('0')).arg(
                    app::fromShiftJis(QByteArrayView(bytes, 2)));
            }
            // A character the font lacks does not stop the subset; the note is how the user learns
            // of it, as the command still succeeds.
            command.note(QStringLiteral("not in \"%1\", left out (drawn blank): %2").arg(kanjiPath, listed.join(QStringLiteral(", "))));
        }
    }
    // For ANK the figures are enough; missing codes are not listed one by one.
    if (ankSubset) command.note(QStringLiteral("%1: %2").arg(ankOut, app::subsetFigures(*ankSubset)));
    return kExitOk;
}

int cSourceCommand(Command& command) {
    QString fontPath, outPath, ident;
    while (!command.done()) {
        const QString option = command.next();
        if (option == QLatin1String("--name") || option == QLatin1String("-o")) {
            const auto value = command.value(option);
            if (!value) return command.failed();
            (option == QLatin1String("-o") ? outPath : ident) = *value;
            // The option is tested again because -o shares this branch, and a path must not be
            // judged as an identifier.
            if (option == QLatin1String("--name") && !app::isCIdentifier(ident))
                return command.fail(kExitBadArgument,
                                    QStringLiteral("--name takes a C identifier, not \"%1\"").arg(ident));
        } else if (fontPath.isEmpty() && !option.startsWith(QLatin1Char('-'))) {
            fontPath = option;
        } else {
            return command.unknown(option);
        }
    }
    if (fontPath.isEmpty()) return command.needs("a FONT");
    if (outPath.isEmpty()) return command.needs("-o OUT.h");
    // -1 takes either code type, since the bytes are written out in the same way for both.
    const auto font = openFont(command, fontPath, -1);
    if (!font) return command.failed();
    // The default name comes from the font's file, not from the header being written.
    if (ident.isEmpty()) ident = app::cIdentifierFromFileName(fontPath);
    QString error;
    if (!app::writeFileAtomically(outPath, app::cSource(*font, ident), &error)) return command.fail(kExitBadInput, error);
    return kExitOk;
}

}  // namespace

// The result is the exit code, or none when the name is not one of these three commands. In that
// case nothing has been read or printed, and the caller is free to try the name elsewhere.
std::optional<int> runImportCommand(const QString& command, const QStringList& args, std::FILE* /*out*/,
                                    std::FILE* err) {
    // Creating it just stores the arguments, so doing so before the name is known has no effect on
    // an unknown command.
    Command c(command, args, err);
    if (command == QLatin1String("import")) return importCommand(c);
    if (command == QLatin1String("subset")) return subsetCommand(c);
    if (command == QLatin1String("c-source")) return cSourceCommand(c);
    return std::nullopt;
}

}  // namespace dotscope::cli
