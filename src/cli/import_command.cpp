// import, subset, c-source: the commands that make fonts and sources from fonts.

#include "app/import/c_source.h"
#include "app/import/font_import.h"
#include "app/import/font_subset.h"
#include "app/same_file.h"
#include "app/text_codec.h"
#include "app/text_file.h"
#include "cli_commands.h"
#include "cli_messages.h"
#include "fontx/fontx_io.h"
#include "render_cli.h"

#include <QFileInfo>

namespace dotscope::cli {
namespace {

// Two constant records tie the handlers importFont and subset to their option tables and help
// text. Each handler parses its arguments, stops at the first failed check through session.fail,
// and writes no font until the arguments, the sources and the result have been accepted.
// importFont leaves the conversion to app::importFontFile and has importFailure turn a refusal
// into an English sentence. subset opens the given fonts, reads the text, cuts each font down to
// the codes used and hands the results to one writeTogether call. Success is reported through
// session.say after the write.
bool isHeaderName(const QString& name) { return app::isHeaderName(name); }

// importFont looks these options up by the same strings, so an entry renamed here must be renamed
// there too. --baseline admits 0, which is why importFont marks its absence with -1. --face has no
// upper bound here, since the number of faces is known only once the font is read; too high a
// number comes back as ImportError::noSuchFace.
constexpr Option kImportOptions[] = {
    {.name = "--kanji", .kind = ValueKind::flag, .shown = Shown::no},
    {.name = "--ank", .kind = ValueKind::flag, .shown = Shown::no},
    {.name = "--size",
     .kind = ValueKind::integer,
     .metavar = "PX",
     .min = 1,
     .max = 255,
     .shown = Shown::no,
     .refusal = "%1 takes 1 to 255, not \"%2\""},
    {.name = "--face",
     .kind = ValueKind::integer,
     .metavar = "N",
     .min = 0,
     .shown = Shown::no,
     .refusal = "%1 takes 0 or more, not \"%2\""},
    {.name = "--name",
     .kind = ValueKind::text,
     .metavar = "NAME",
     .shown = Shown::no,
     .accepts = isHeaderName,
     .refusal = "%1 takes 1 to 8 printable ASCII characters, not \"%2\""},
    {.name = "-o", .kind = ValueKind::text, .metavar = "OUT.FNT", .shown = Shown::no},
    {.name = "--list-clipped", .kind = ValueKind::flag, .shown = Shown::no},
    {.name = "--baseline",
     .kind = ValueKind::integer,
     .metavar = "N",
     .min = 0,
     .max = 255,
     .shown = Shown::no,
     .refusal = "%1 takes 0 to 255, not \"%2\""},
    {.name = "--cell",
     .kind = ValueKind::size,
     .metavar = "WxH",
     .min = 1,
     .max = 255,
     .shown = Shown::no,
     .refusal = "%1 takes WxH, 1 to 255 each, not \"%2\""},
};

// Here --kanji and --ank take a file, where in import they are plain flags. Each goes with an
// output of its own: --kanji with -o, --ank with --ank-out.
constexpr Option kSubsetOptions[] = {
    {.name = "--kanji", .kind = ValueKind::text, .metavar = "FILE", .shown = Shown::no},
    {.name = "--ank", .kind = ValueKind::text, .metavar = "FILE", .shown = Shown::no},
    {.name = "--text", .kind = ValueKind::text, .metavar = "FILE", .shown = Shown::no},
    {.name = "-o", .kind = ValueKind::text, .metavar = "KANJI_OUT.FNT", .shown = Shown::no},
    {.name = "--ank-out", .kind = ValueKind::text, .metavar = "ANK_OUT.FNT", .shown = Shown::no},
};

// Both strings go through QLatin1String, so they have to stay within Latin-1.
Failure needs(const char* command, const char* what) {
    return badArgument(QStringLiteral("%1 needs %2").arg(QLatin1String(command), QLatin1String(what)));
}

// A zero in tooWide or tooHigh means that side fits and is left out. For example, 300 and 280 give
// "300 x 280 dots", 300 and 0 give "300 dots wide". With both zero it would say "0 dots high", so
// call it only for a refusal that sets at least one.
QString boxText(const app::ImportRefusal& r) {
    if (r.tooWide && r.tooHigh) return QStringLiteral("%1 x %2 dots").arg(r.tooWide).arg(r.tooHigh);
    if (r.tooWide) return QStringLiteral("%1 dots wide").arg(r.tooWide);
    return QStringLiteral("%1 dots high").arg(r.tooHigh);
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ImportError gains a value. The option names in the sentences repeat those in kImportOptions and
// have to change with them.
QString importFailure(const app::ImportRefusal& r, const QString& path, app::ImportKind kind) {
    using app::ImportError;
    const bool kanji = kind == app::ImportKind::kanji;
    switch (r.error) {
    case ImportError::none:
        break;
    case ImportError::unreadable:
        // A recorded file error gives the more exact message; the general sentence below serves
        // when there is none.
        if (r.fileError) return englishMessage(*r.fileError);
        return QStringLiteral("\"%1\" is not a font file that can be read").arg(path);
    case ImportError::damaged:
        return QStringLiteral("\"%1\" is gzip-compressed, and its compressed stream is damaged").arg(path);
    case ImportError::inflatesTooLarge:
        return QStringLiteral("\"%1\" inflates to more than %2 MB, more than a bitmap font takes; it is not imported")
            .arg(path)
            .arg(r.limit / (1024 * 1024));
    case ImportError::noSuchFace:
        return QStringLiteral("--face: \"%1\" has %2 face(s), numbered from 0").arg(path).arg(r.faces);
    case ImportError::sizeNeeded:
        // Without strikes the parenthesis is dropped, so that the message doesn't end in an empty
        // list.
        return r.strikes.empty() ? QStringLiteral("\"%1\" is an outline font: give --size PX").arg(path)
                                 : QStringLiteral("\"%1\" is an outline font: give --size PX (its bitmap strikes: %2)")
                                       .arg(path, app::strikesText(r.strikes));
    case ImportError::strikeNeeded:
        return QStringLiteral("\"%1\" has several bitmap strikes: pick one with --size (sizes: %2)")
            .arg(path, app::strikesText(r.strikes));
    case ImportError::noSuchStrike:
        // The size is made a string first so that all three values fit the arg overload that
        // substitutes in one pass; a "%3" inside the path then stays as it is.
        return QStringLiteral("--size %1: \"%2\" has no strike of that size (sizes: %3)")
            .arg(QString::number(r.askedSize), path, app::strikesText(r.strikes));
    case ImportError::sizeOutOfRange:
        return QStringLiteral("--size takes 1 to 255, not \"%1\"").arg(r.askedSize);
    case ImportError::badName:
        return QStringLiteral("--name takes 1 to 8 printable ASCII characters, not \"%1\"").arg(r.refusedName);
    case ImportError::cellTooLarge:
        return QStringLiteral("the cell would be %1, more than the 255 dots of a FONTX2 font; try a smaller --size")
            .arg(boxText(r));
    case ImportError::glyphTooLarge:
        return QStringLiteral("\"%1\" has a glyph box %2, more than the 255 dots of a FONTX2 cell; it is not imported")
            .arg(path, boxText(r));
    case ImportError::fontTooLarge:
        // The limit is in bytes and the division drops any fraction of a megabyte.
        return QStringLiteral("the font would be %1 bytes, more than the %2 MB Dotscope reads; try a smaller --size")
            .arg(app::withThousands(r.fontBytes))
            .arg(fontx::kMaxFontFileSize / (1024 * 1024));
    case ImportError::memoryLimit:
        return QStringLiteral(
                   "reading \"%1\" takes more than the %2 MB of memory an import may use; it is not imported")
            .arg(path)
            .arg(r.limit / (1024 * 1024));
    case ImportError::noCell:
        return QStringLiteral("\"%1\" gives no cell: its strike has no height").arg(path);
    case ImportError::noCharmap: {
        QString text = QStringLiteral(
                           "\"%1\" has no glyph for any code asked for: it has no Unicode or %2 character map")
                           .arg(path, kanji ? QStringLiteral("JIS X 0208") : QStringLiteral("JIS X 0201"));
        // otherKind adds a hint towards the opposite flag: a source asked for with --kanji that
        // holds ANK characters gets the advice to use --ank, and the other way round.
        if (r.otherKind)
            text += kanji ? QStringLiteral("; it holds ANK characters (JIS X 0201): import it with --ank")
                          : QStringLiteral("; it holds Kanji (JIS X 0208): import it with --kanji");
        return text;
    }
    case ImportError::noGlyphs:
        return QStringLiteral("\"%1\" has no glyph for any code asked for: it has a glyph for none of the codes")
            .arg(path);
    case ImportError::cancelled:
        return QStringLiteral("the import was cancelled");
    }
    // Reached for ImportError::none, which has no message; the caller asks for one only after
    // result.ok() has failed.
    return {};
}

// A code of the font and its character: "8140 　", "41 A"; a code that
// stands for no character alone.
QString codeAndCharacter(std::uint16_t code, app::ImportKind kind) {
    const bool kanji = kind == app::ImportKind::kanji;
    // High byte first, as Shift JIS stores it: 0x8140 becomes 0x81, 0x40. An ANK code such as 0x41
    // becomes 0x00, 0x41, so its decoding starts at the second byte and takes just one.
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const QString character = kanji ? app::fromShiftJis(QByteArrayView(bytes, 2))
                                    : app::fromShiftJis(QByteArrayView(bytes + 1, 1));
    // Padded with zeros to the width of the code, four digits for Kanji and two for ANK, in lower
    // case: 0x0a gives "0a".
    const QString hex = QStringLiteral("%1").arg(code, kanji ? 4 : 2, 16, QLatin1Char('0'));
    // The size test has to come first, since at(0) needs a non-empty string. U+FFFD is ruled out
    // by name because it counts as printable, yet here it marks a code that did not decode.
    const bool shows = character.size() >= 1 && character.at(0).isPrint() && character != QStringLiteral("\uFFFD");
    return shows ? hex + QLatin1Char(' ') + character : hex;
}

// Arguments are checked before the source is read. Characters missing from the source and clipped
// glyphs are reported but don't change the exit code.
int importFont(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kImportCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    if (options.positional().isEmpty()) return session.fail(needs("import", "a FONTFILE"));
    const QString source = options.positional().first();
    // Neither flag given is an error, not a default, because the kind decides which codes are
    // looked for.
    const auto kind = options.lastOf({"--kanji", "--ank"});
    if (!kind) return session.fail(needs("import", "--kanji or --ank"));
    // An absent -o and an empty one both end up as an empty string and are refused alike.
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(needs("import", "-o OUT.FNT"));
    // Checked before the import, since writing the result would otherwise replace the source font.
    if (app::sameFile(outPath, source))
        return session.fail(badArgument(QStringLiteral("-o and FONTFILE name the same file")));

    // Options not given are passed on as values the user can't type or as a plain default: size 0
    // lies below the minimum of --size, baseline -1 below that of --baseline, and face 0 is the
    // first face.
    app::ImportOptions import;
    const bool kanji = *kind == QLatin1String("--kanji");
    import.kind = kanji ? app::ImportKind::kanji : app::ImportKind::ank;
    import.size = static_cast<int>(options.integer("--size").value_or(0));
    import.face = static_cast<int>(options.integer("--face").value_or(0));
    import.name = options.text("--name").value_or(QString());
    import.baseline = static_cast<int>(options.integer("--baseline").value_or(-1));
    // Without --cell the two fields keep the values ImportOptions gives them.
    if (const auto cell = options.pair("--cell")) {
        import.cellWidth = cell->first;
        import.cellHeight = cell->second;
    }
    const auto result = app::importFontFile(source, import);
    // The exit code tells a script whether to change the arguments or the source file; the message
    // comes from importFailure in both cases.
    if (!result.ok())
        return session.fail({app::isArgumentError(result.error) ? kExitBadArgument : kExitBadInput,
                             importFailure(result, source, import.kind)});
    if (auto f = writeWhole(outPath, result.font)) return session.fail(*f);

    // The size shown is the one the result reports, as import.size is 0 when --size was left out.
    // A line might read: OUT.FNT: 16 x 16 Kanji font "NAME" from the 16-pixel strike, 14 rows
    // above the baseline.
    session.say(QStringLiteral("%1: %2 x %3 %4 font \"%5\" from the %6-pixel %7, %8 rows above the baseline")
                    .arg(outPath)
                    .arg(result.width)
                    .arg(result.height)
                    .arg(kanji ? QStringLiteral("Kanji") : QStringLiteral("ANK"), QString::fromStdString(result.name))
                    .arg(result.size)
                    .arg(result.fromStrike ? QStringLiteral("strike") : QStringLiteral("outlines"))
                    .arg(result.baseline));
    if (result.missing > 0)
        session.say(QStringLiteral("%1 of %2 characters are not in the source and stay blank")
                        .arg(app::withThousands(static_cast<std::uint64_t>(result.missing)),
                             app::withThousands(static_cast<std::uint64_t>(result.wanted))));
    if (!result.clipped.empty()) {
        // The count is given even without --list-clipped; the option adds the codes themselves.
        session.say(QStringLiteral("%1 glyphs had dots outside the cell; those dots are cut off")
                        .arg(app::withThousands(static_cast<std::uint64_t>(result.clipped.size()))));
        // One line each on standard output, for a script or an eye to go through.
        if (options.on("--list-clipped"))
            for (const std::uint16_t code : result.clipped)
                std::fprintf(session.out(), "%s\n", codeAndCharacter(code, import.kind).toUtf8().constData());
    }
    return kExitOk;
}

// Works on a Kanji font, an ANK font or both in one run. All checks on names come first, then the
// sources are read, and only then is anything written.
int subset(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kSubsetCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    const QString kanjiPath = options.text("--kanji").value_or(QString());
    const QString ankPath = options.text("--ank").value_or(QString());
    const QString textPath = options.text("--text").value_or(QString());
    const QString kanjiOut = options.text("-o").value_or(QString());
    const QString ankOut = options.text("--ank-out").value_or(QString());
    if (textPath.isEmpty()) return session.fail(needs("subset", "--text FILE"));
    if (kanjiPath.isEmpty() && ankPath.isEmpty()) return session.fail(needs("subset", "--kanji FILE or --ank FILE"));
    // These four checks tie each source to its own output, both given or neither. With --ank A.FNT
    // -o X.FNT the command stops at -o, which belongs to --kanji.
    if (!kanjiPath.isEmpty() && kanjiOut.isEmpty())
        return session.fail(needs("subset", "-o KANJI_OUT.FNT for --kanji"));
    if (kanjiPath.isEmpty() && !kanjiOut.isEmpty()) return session.fail(needs("subset", "--kanji FILE for -o"));
    if (!ankPath.isEmpty() && ankOut.isEmpty()) return session.fail(needs("subset", "--ank-out ANK_OUT.FNT for --ank"));
    if (ankPath.isEmpty() && !ankOut.isEmpty()) return session.fail(needs("subset", "--ank FILE for --ank-out"));
    // By the file each name leads to: a link to the other output, or to a
    // source, would have one file written over with another's contents.
    const struct Named {
        const char* option;
        // References to the path strings above, which outlive both arrays.
        const QString& path;
    } outputs[] = {{"-o", kanjiOut}, {"--ank-out", ankOut}},
      inputs[] = {{"--kanji", kanjiPath}, {"--ank", ankPath}, {"--text", textPath}};
    // The loop below compares outputs with inputs only, so the two outputs need a check of their
    // own.
    if (!kanjiOut.isEmpty() && !ankOut.isEmpty() && app::sameFile(kanjiOut, ankOut))
        return session.fail(badArgument(QStringLiteral("-o and --ank-out name the same file")));
    // Empty paths are options not given. "-" is skipped because the usage line offers it for
    // --text in place of a file.
    for (const Named& output : outputs)
        for (const Named& input : inputs)
            if (!output.path.isEmpty() && !input.path.isEmpty() && input.path != QLatin1String("-") &&
                app::sameFile(output.path, input.path))
                return session.fail(badArgument(QStringLiteral("%1 and %2 name the same file")
                                                    .arg(QLatin1String(output.option), QLatin1String(input.option))));

    fontx::FontCache cache;
    // A pointer stays null when its font was not asked for; the blocks below test that instead of
    // the paths.
    std::shared_ptr<const fontx::FontxFile> kanji, ank;
    if (!kanjiPath.isEmpty())
        if (auto f = openFont(kanjiPath, fontx::CodeType::kanji, cache, kanji)) return session.fail(*f);
    if (!ankPath.isEmpty())
        if (auto f = openFont(ankPath, fontx::CodeType::ank, cache, ank)) return session.fail(*f);
    QStringList lines;
    if (auto f = readTextLines(textPath, lines)) return session.fail(*f);
    // The codes are split by kind. Those of a kind whose font was not given are left unused,
    // without a message.
    const auto codes = app::codesOfText(lines);

    // Kept beyond the blocks that fill them, because their figures are reported only after the
    // files are written.
    std::optional<app::Subset> kanjiSubset, ankSubset;
    std::vector<std::pair<QString, QByteArray>> files;
    if (kanji) {
        kanjiSubset = app::kanjiSubset(*kanji, codes.kanji);
        files.emplace_back(kanjiOut, app::byteArrayOf(kanjiSubset->font));
    }
    if (ank) {
        ankSubset = app::ankSubset(*ank, codes.ank);
        files.emplace_back(ankOut, app::byteArrayOf(ankSubset->font));
    }
    // Both fonts go out in one call, and a failure ends the command before any figures are
    // printed.
    if (auto f = writeTogether(files)) return session.fail(*f);
    if (kanjiSubset) {
        session.say(QStringLiteral("%1: %2").arg(kanjiOut, app::subsetFigures(*kanjiSubset)));
        if (!kanjiSubset->missing.empty()) {
            QStringList listed;
            // Each entry is the four-digit code and its character, the code split high byte first
            // for the decoder. This list is made for Kanji only; the ANK font gets just its line
            // of figures.
            for (const auto code : kanjiSubset->missing) {
                const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
                listed << QStringLiteral("%1 %2")
                              .arg(code, 4, 16, QLatin1Char('0'))
                              .arg(app::fromShiftJis(QByteArrayView(bytes, 2)));
            }
            session.say(QStringLiteral("not in \"%1\", left out (drawn blank): %2")
                            .arg(kanjiPath, listed.join(QStringLiteral(", "))));
        }
    }
    if (ankSubset) session.say(QStringLiteral("%1: %2").arg(ankOut, app::subsetFigures(*ankSubset)));
    return kExitOk;
}

}  // namespace

// importFont passes this record to parseArguments, so the handler and the record refer to each
// other and the name must be declared before both. The single positional is FONTFILE; importFont
// itself refuses when it is absent. The leading spaces in the second synopsis line and in the
// notes are part of the help layout.
const Command kImportCommand{
    .name = "import",
    .run = importFont,
    .synopsis =
        "import FONTFILE --kanji|--ank [--size PX] [--face N] [--name NAME] [--list-clipped]\n"
        "                        [--baseline N] [--cell WxH] -o OUT.FNT",
    .notes =
        "                                    a FONTX2 font from a PCF (also .pcf.gz), BDF, TrueType/OpenType\n"
        "                                    or Windows FNT font; --size picks a strike or renders outlines;\n"
        "                                    --list-clipped lists the codes whose glyphs the cell cut;\n"
        "                                    --baseline N puts N rows above the baseline, --cell WxH makes\n"
        "                                    the cell that size, glyphs on the baseline, cut or padded\n",
    .options = kImportOptions,
    .positionals = 1};
// Sets no positionals, since subset takes its files through options alone.
const Command kSubsetCommand{
    .name = "subset",
    .run = subset,
    .synopsis = "subset [--kanji FILE] [--ank FILE] --text FILE|- [-o KANJI_OUT.FNT] [--ank-out ANK_OUT.FNT]",
    .notes = "                                    the fonts cut down to the characters the text uses\n",
    .options = kSubsetOptions};
}  // namespace dotscope::cli
