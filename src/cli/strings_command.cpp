// strings: a firmware's texts as C strings of their Shift-JIS bytes, each
// checked to fit its box, and the subset pair that draws them all.

#include "app/c_identifier.h"
#include "app/import/font_subset.h"
#include "app/string_catalogue.h"
#include "app/text_codec.h"
#include "app/text_file.h"
#include "app/text_problems.h"
#include "cli_commands.h"
#include "lcd/frame_sizes.h"
#include "render_cli.h"
#include "view_options.h"

#include <QFileInfo>
#include <QHash>

#include <map>

namespace dotscope::cli {
namespace {

// A prefix need only begin an identifier, so it is tested with a letter added. An empty prefix
// becomes "x" and passes, "STR_" becomes "STR_x" and passes, and "9" becomes "9x" and is refused.
bool isPrefix(const QString& prefix) { return app::isCIdentifier(prefix + QLatin1Char('x')); }

// Kept apart from kOptions because the usage lists only these.
constexpr Option kOwnOptions[] = {
    {.name = "--prefix",
     .kind = ValueKind::text,
     .metavar = "TEXT",
     .help = "put before every key's identifier",
     .accepts = isPrefix,
     .refusal = "%1 takes the start of a C identifier that nothing reserves, not \"%2\""},
    {.name = "--subset-out",
     .kind = ValueKind::text,
     .metavar = "K.FNT",
     .help = "the Kanji font cut down to what the strings use"},
    {.name = "--ank-out", .kind = ValueKind::text, .metavar = "A.FNT", .help = "the same of the ANK font"},
    {.name = "--json", .kind = ValueKind::flag, .help = "the problems as JSON, as check writes them"},
};

// The own options are copied in by index. One added to kOwnOptions must be added here as well, or
// the usage would list an option that the parser does not know.
constexpr Option kOptions[] = {
    kKanjiOption,    kAnkOption,
    kFrameOption,    kFitLimitsOption,
    kGapXOption,     kGapYOption,
    kLimitXOption,   kLimitYOption,
    kTabCountOption, kOwnOptions[0],
    kOwnOptions[1],  kOwnOptions[2],
    kOwnOptions[3],  {.name = "-o", .kind = ValueKind::text, .metavar = "OUT.h", .shown = Shown::no},
};

QByteArray jsonText(const QString& text) {
    QByteArray out("\"");
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += QByteArray("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20)
            out += "\\u" + QByteArray::number(static_cast<uint>(c), 16).rightJustified(4, '0');
        else
            out += c;
    }
    return out + '"';
}

// Shift-JIS bytes as a C string literal: printable ASCII as itself, the rest
// as \xNN, the literal broken where a hex digit would run on into an escape.
QByteArray cStringLiteral(const QByteArray& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out("\"");
    bool afterHex = false;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool printable = c >= 0x20 && c < 0x7F;
        // A C hex escape runs on over as many hex digits as follow. The bytes 0x83 0x41 would come
        // out as \x83A, a single escape, so the literal is closed and reopened to give "\x83" "A",
        // which the compiler joins again.
        if (printable && afterHex && std::isxdigit(c)) out += "\" \"";
        afterHex = false;
        // The second byte of a Shift-JIS character can be 0x5C, the backslash, so 0x95 0x5C
        // becomes \x95 followed by an escaped backslash. The question mark is escaped so that two
        // in a row cannot start a trigraph. None of the three is a hex digit, so no break is
        // needed before them.
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (printable) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            afterHex = true;
        }
    }
    return out + '"';
}

// A text in a C comment: one line, nothing that would end it.
QByteArray commentOf(const QString& text) {
    // The text stays UTF-8 here, unlike the literal below it in the header. A line break is shown
    // as the two characters \n or \r, which keeps the comment on one line.
    QByteArray out = text.toUtf8();
    if (out.contains("*/")) out.replace("*/", "* /");
    if (out.contains('\n') || out.contains('\r')) out.replace('\n', "\\n").replace('\r', "\\r");
    return out;
}

// One reason for which an entry fails, with the first problem that showed it. entry points into
// the catalogue's entries, so the catalogue must stay in place and unchanged while these are in
// use.
struct Found {
    const app::CatalogueEntry* entry;
    app::ProblemReason reason;
    app::Problem first;
};

// Runs in stages: options and fonts, the catalogue, an identifier for each key, the check of each
// text, then the report. The header and subsets are built and written only when the check found
// nothing. A bad key or box ends the run at once, whereas problems in the texts are gathered so
// that one run reports them all.
int strings(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kStringsCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    if (options.positional().isEmpty()) return session.fail(badArgument(QStringLiteral("strings needs a CATALOG")));
    const QString catalogPath = options.positional().first();
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("strings needs -o OUT.h")));
    const QString kanjiOut = options.text("--subset-out").value_or(QString());
    const QString ankOut = options.text("--ank-out").value_or(QString());
    // The subset step further down dereferences inputs.kanji without testing it, and relies on
    // this check and on the fonts having loaded. The same holds for --ank-out and inputs.ank.
    if (!kanjiOut.isEmpty() && !options.given("--kanji"))
        return session.fail(badArgument(QStringLiteral("--subset-out needs --kanji FILE")));
    if (!ankOut.isEmpty() && !options.given("--ank"))
        return session.fail(badArgument(QStringLiteral("--ank-out needs --ank FILE")));
    const lcd::ViewState state = layoutStateOf(options);
    ViewInputs inputs;
    if (auto f = loadViewInputs(options, inputs)) return session.fail(*f);
    const lcd::RenderFonts fonts{inputs.kanji.get(), inputs.ank.get()};

    const auto read = app::readWholeFile(catalogPath, app::kMaxTextFileSize);
    if (!read.ok()) return session.fail(badInput(*read.error));
    const app::Catalogue catalogue = app::readCatalogue(read.bytes, app::catalogueFormatOf(catalogPath));
    if (!catalogue.ok()) return session.fail(badInput(QStringLiteral("%1: %2").arg(catalogPath, *catalogue.error)));

    // The identifiers, each once.
    const QString prefix = options.text("--prefix").value_or(QString());
    // Runs parallel to catalogue.entries: idents[i] belongs to entries[i]. Any entry without a
    // usable identifier ends the command, so there are no gaps.
    std::vector<QString> idents;
    QHash<QString, const app::CatalogueEntry*> taken;
    for (const auto& entry : catalogue.entries) {
        const QString ident = app::cIdentifierFromKey(entry.key, prefix);
        const auto where = [&] { return QStringLiteral("%1:%2 %3").arg(catalogPath).arg(entry.line).arg(entry.key); };
        if (const auto why = app::cIdentifierFault(ident))
            return session.fail(badInput(QStringLiteral("%1: the key gives %2, and %3").arg(where(), ident, *why)));
        // For an identifier not seen yet, value() returns a null pointer. Otherwise it gives the
        // earlier entry, whose key and line go into the message.
        if (const auto* other = taken.value(ident))
            return session.fail(badInput(QStringLiteral("%1: the key gives %2, as \"%3\" on line %4 does")
                                             .arg(where(), ident, other->key)
                                             .arg(other->line)));
        taken.insert(ident, &entry);
        idents.push_back(ident);
    }

    // Each text in its own box: its box, else the panel.
    std::map<QString, std::unique_ptr<app::ProblemFinder>> finders;
    std::vector<Found> found;
    std::vector<app::Problem> problems;
    std::vector<QByteArray> converted;
    converted.reserve(catalogue.entries.size());
    QStringList allLines;
    app::ShiftJisLine line;
    const bool wantSubsets = !kanjiOut.isEmpty() || !ankOut.isEmpty();
    for (const auto& entry : catalogue.entries) {
        // There is one finder for each distinct box text, made when that box first appears. A new
        // map slot holds a null pointer, which marks it as not yet made. Entries without a box
        // share the slot of the empty string.
        auto& finder = finders[entry.box];
        if (!finder) {
            // The box is set in a copy, so it does not carry over to entries with another box or
            // none.
            lcd::ViewState boxed = state;
            if (!entry.box.isEmpty() && !lcd::chooseFrameNamed(boxed, entry.box.toStdString()))
                return session.fail(badInput(QStringLiteral("%1:%2 %3: the box \"%4\" is no WxH (1 to %5 each)")
                                                 .arg(catalogPath)
                                                 .arg(entry.line)
                                                 .arg(entry.key, entry.box)
                                                 .arg(lcd::kMaxPanelSide)));
            finder = std::make_unique<app::ProblemFinder>(fonts, boxed, lcd::chosenPanel(boxed));
        }
        // The vector is reused for each entry and has to be emptied, or problems of an earlier
        // text would be reported against this one. The pen is made anew for each entry but serves
        // all its lines, so their layout follows on within one text.
        problems.clear();
        lcd::LayoutPen pen;
        // Each line converted once, for the check and for the table.
        QByteArray& sjis = converted.emplace_back();
        // An empty text still gives one empty line, and a trailing newline gives an empty last
        // line. The LF is put before each line but the first, so "A\nB" is stored as the bytes 41
        // 0A 42.
        const QStringList lines = entry.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            app::toShiftJis(lines[i], line);
            finder->checkLine(static_cast<std::size_t>(i), line, pen, problems);
            if (i) sjis += '\n';
            sjis += line.bytes;
        }
        // The lines of all texts are pooled, because one pair of subset fonts has to serve the
        // whole catalogue.
        if (wantSubsets) allLines << lines;
        // Each reason is reported once per text, at its first place. Five characters missing from
        // the Kanji font and two outside the box give two findings, not seven.
        std::vector<app::ProblemReason> seen;
        for (const auto& p : problems) {
            if (std::find(seen.begin(), seen.end(), p.reason) != seen.end()) continue;
            seen.push_back(p.reason);
            found.push_back({&entry, p.reason, p});
        }
    }
    std::FILE* out = session.out();
    if (options.on("--json")) {
        // The array is printed even when nothing was found, as "[]", so a reader of the output
        // always gets valid JSON. The plain form prints nothing in that case.
        std::fputs("[", out);
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto& f = found[i];
            // "line" is the entry's line in the catalogue, while "text_line" and "column" are
            // places within its text. Those two count from 0 internally and from 1 in the output.
            std::fprintf(out,
                         "%s\n{\"file\":%s,\"line\":%d,\"key\":%s,\"reason\":\"%s\",\"text_line\":%zu,\"column\":%zu,"
                         "\"codepoint\":%u}",
                         i ? "," : "", jsonText(catalogPath).constData(), f.entry->line,
                         jsonText(f.entry->key).constData(), app::wordsOf(f.reason).name, f.first.line + 1,
                         f.first.column + 1, static_cast<unsigned>(f.first.codePoint));
        }
        std::fputs(found.empty() ? "]\n" : "\n]\n", out);
    } else {
        for (const auto& f : found)
            std::fprintf(out, "%s:%d %s %s\n", catalogPath.toUtf8().constData(), f.entry->line,
                         f.entry->key.toUtf8().constData(), app::wordsOf(f.reason).name);
    }
    // Leaves before any file is opened for writing, so a header from an earlier run stays as it
    // was.
    if (!found.empty()) {
        std::fprintf(session.err(), "%zu problem%s; nothing written\n", found.size(), found.size() == 1 ? "" : "s");
        return kExitProblems;
    }

    // The table.
    const QByteArray guard = app::cIdentifierFromFileName(outPath).toUpper().toLatin1() + "_H";
    QByteArray header = "/* The strings of " + commentOf(QFileInfo(catalogPath).fileName()) +
                        " in Shift-JIS (code page 932), each checked to fit its box. */\n";
    header += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
        const auto& entry = catalogue.entries[i];
        const QByteArray& sjis = converted[i];
        // The extra byte is the terminating zero that C adds to an array initialised from a
        // string. A text of one two-byte character counts as 3.
        bytes += static_cast<std::size_t>(sjis.size()) + 1;
        header += "/* " + commentOf(entry.text) + " */\nstatic const char " + idents[i].toLatin1() +
                  "[] = " + cStringLiteral(sjis) + ";\n";
    }
    header += "\n#endif /* " + guard + " */\n";

    // The files are gathered first and handed over in one call, since the header and the subset
    // fonts belong together.
    std::vector<std::pair<QString, QByteArray>> files{{outPath, header}};
    // Without a subset to make, allLines was never filled and the codes are not worked out.
    const auto codes = kanjiOut.isEmpty() && ankOut.isEmpty() ? app::TextCodes{} : app::codesOfText(allLines);
    std::optional<app::Subset> kanjiSubset, ankSubset;
    if (!kanjiOut.isEmpty()) {
        kanjiSubset = app::kanjiSubset(*inputs.kanji, codes.kanji);
        files.emplace_back(kanjiOut, app::byteArrayOf(kanjiSubset->font));
    }
    if (!ankOut.isEmpty()) {
        ankSubset = app::ankSubset(*inputs.ank, codes.ank);
        files.emplace_back(ankOut, app::byteArrayOf(ankSubset->font));
    }
    if (auto f = writeTogether(files)) return session.fail(*f);
    // The figures are reported only after the write has succeeded.
    session.say(QStringLiteral("%1: %2 strings, %3 bytes of Shift-JIS")
                    .arg(outPath, app::withThousands(catalogue.entries.size()), app::withThousands(bytes)));
    if (kanjiSubset) session.say(QStringLiteral("%1: %2").arg(kanjiOut, app::subsetFigures(*kanjiSubset)));
    if (ankSubset) session.say(QStringLiteral("%1: %2").arg(ankOut, app::subsetFigures(*ankSubset)));
    return kExitOk;
}

}  // namespace

// The parser gets the full kOptions, while the usage lists kOwnOptions and refers to the layout
// options only in the synopsis.
const Command kStringsCommand{
    .name = "strings",
    .run = strings,
    .synopsis =
        "strings CATALOG [--kanji FILE] [--ank FILE] [--frame WxH] [check's layout options]\n"
        "                        [--prefix TEXT] [--subset-out K.FNT] [--ank-out A.FNT] [--json] -o OUT.h",
    .listedOptions = kOwnOptions,
    .notes =
        "      CATALOG: KEY<TAB>text lines, JSON {\"KEY\": \"text\"} or {\"KEY\": {\"text\": ..., \"box\": \"WxH\"}},\n"
        "      or a PO file; each text checked in its box (else the panel) with check's reasons:\n"
        "      CATALOG:LINE KEY REASON, exit 3 and nothing written when one does not fit\n",
    .options = kOptions,
    .positionals = 1};

}  // namespace dotscope::cli
