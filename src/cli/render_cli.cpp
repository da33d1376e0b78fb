#include "render_cli.h"

#include "cli_shared.h"
#include "import_cli.h"

#include "app/default_text.h"
#include "app/hex_font.h"
#include "app/lcd_refresh.h"
#include "app/text_file.h"
#include "fontx/fontx_attributes.h"
#include "fontx/fontx_coverage.h"
#include "fontx/fontx_io.h"
#include "lcd/glyph_table.h"
#include "lcd/lcd_compose.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <charconv>
#include <optional>

namespace dotscope::cli {
namespace {

const char kUsage[] =
    "usage:\n"
    "  dotscope-render render [options] -o OUT.png\n"
    "      --kanji FILE  --ank FILE      the two fonts; either may be left out\n"
    "      --text FILE                   a text file (\"-\" reads standard input); default: the sample text\n"
    "      --gap-x N  --gap-y N          default 0\n"
    "      --limit-x N  --limit-y N      default 360, 300\n"
    "      --tab-count N                 default 4\n"
    "      --zenkaku-color #RRGGBB       default #FF00FF\n"
    "      --hankaku-color #RRGGBB       default #0000FF\n"
    "      --frame MODE                  128x64 128x128 128x160 160x128 240x320 320x240 128x64+128 all off;\n"
    "                                    default 320x240\n"
    "      --frame-color #RRGGBB         default #0000FF\n"
    "      --invert | --no-invert        default --invert\n"
    "      --offset X,Y                  default 15,15\n"
    "      --view WxH                    default: offset + 600 in each direction\n"
    "      --image                       the bare 600 x 600 LCD image (no offset, frame or inversion)\n"
    "  dotscope-render check [--kanji FILE] [--ank FILE] [--text FILE|-] [--frame MODE]\n"
    "                        [--gap-x N] [--gap-y N] [--limit-x N] [--limit-y N] [--tab-count N] [--json]\n"
    "      one line per character that will not show as typed: LINE:COLUMN U+XXXX REASON;\n"
    "      render's defaults; exit 3 when there is one\n"
    "  dotscope-render info FONT\n"
    "  dotscope-render table FONT [--start CODE] -o OUT.png\n"
    "  dotscope-render from-hex HEXFILE --ank|--kanji -o OUT.FNT\n";

struct Frame {
    const char* name;
    std::uint8_t mode;
};
constexpr Frame kFrames[] = {{"128x64", 0},  {"128x128", 1},     {"128x160", 2}, {"160x128", 3}, {"240x320", 4},
                             {"320x240", 5}, {"128x64+128", 6}, {"all", 7},     {"off", lcd::kWakuOff}};

std::optional<long long> parseInteger(const QString& text, int base = 10) {
    QByteArray bytes = text.toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (base == 16 && bytes.size() > 2 && bytes[0] == '0' && (bytes[1] == 'x' || bytes[1] == 'X')) begin += 2;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value, base);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseInt32(const QString& text) {
    const auto v = parseInteger(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

// Web-style #RRGGBB into the 0x00BBGGRR colour value.
std::optional<lcd::ColorValue> parseWebColor(const QString& text) {
    if (text.size() != 7 || text[0] != QLatin1Char('#')) return std::nullopt;
    const auto rgb = parseInteger(text.mid(1), 16);
    if (!rgb || text.mid(1).startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) return std::nullopt;
    const auto v = static_cast<std::uint32_t>(*rgb);
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
}

std::optional<std::pair<int, int>> parsePair(const QString& text, QChar separator) {
    const auto parts = text.split(separator);
    if (parts.size() != 2) return std::nullopt;
    const auto a = parseInt32(parts[0]);
    const auto b = parseInt32(parts[1]);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

QImage toImage(const lcd::Bitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  bitmap.width * 4, QImage::Format_RGB32)
        .copy();
}

std::optional<Failure> writeWhole(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!app::writeFileAtomically(path, bytes, &error)) return badInput(error);
    return std::nullopt;
}

std::optional<Failure> writePng(const QString& path, const lcd::Bitmap& bitmap) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!toImage(bitmap).save(&buffer, "PNG")) return badInput(QStringLiteral("cannot encode \"%1\" as PNG").arg(path));
    return writeWhole(path, png);
}

// A font named on the command line: it must be readable and carry the
// signature, and be of the kind asked for (-1: either).
std::optional<Failure> openFont(const QString& path, int wantedType, fontx::FontCache& cache,
                                std::shared_ptr<const fontx::FontxFile>& font) {
    auto loaded = cache.open(fontx::pathFromUtf8(path.toStdString()));
    if (!loaded) return badInput(QString::fromStdString(loaded.failure.message));
    if (!fontx::hasSignature(loaded.font->bytes()) || loaded.font->bytes().size() < 17)
        return badInput(QStringLiteral("\"%1\" is not a FONTX2 font").arg(path));
    const int type = loaded.font->info().codetype;
    if (wantedType >= 0 && type != wantedType) {
        return badInput(QStringLiteral("\"%1\" is %2, not %3")
                            .arg(path,
                                 type == 0   ? QStringLiteral("an ANK font (code type 0)")
                                 : type == 1 ? QStringLiteral("a Kanji font (code type 1)")
                                             : QStringLiteral("a font of code type %1").arg(type),
                                 wantedType == 0 ? QStringLiteral("an ANK font") : QStringLiteral("a Kanji font")));
    }
    font = std::move(loaded.font);
    return std::nullopt;
}

std::optional<Failure> readText(const QString& path, QStringList& lines) {
    if (path == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) return badInput(QStringLiteral("cannot read standard input"));
        const QByteArray bytes = in.read(app::kMaxTextFileSize + 1);
        if (bytes.size() > app::kMaxTextFileSize) return badInput(QStringLiteral("standard input is too large"));
        lines = app::splitLines(app::decodeText(bytes).text);
        return std::nullopt;
    }
    const auto read = app::readTextFile(path);
    if (!read.ok) return badInput(read.error);
    lines = app::splitLines(read.decoded.text);
    return std::nullopt;
}

}  // namespace

std::optional<Failure> parseViewOptions(Args args, OptionSet set, ViewOptions& options) {
    lcd::ViewState& state = options.state;
    const bool render = set == OptionSet::render;
    const QString command = render ? QStringLiteral("render") : QStringLiteral("check");
    Failure failure{};
    auto integerOption = [&](const QString& option, std::int32_t& field) {
        const auto value = args.valueOf(option, failure);
        if (!value) return false;
        const auto n = parseInt32(*value);
        if (!n) {
            failure = badArgument(QStringLiteral("%1 takes a whole number, not \"%2\"").arg(option, *value));
            return false;
        }
        field = *n;
        return true;
    };
    auto colorOption = [&](const QString& option, lcd::ColorValue& field) {
        const auto value = args.valueOf(option, failure);
        if (!value) return false;
        const auto c = parseWebColor(*value);
        if (!c) {
            failure = badArgument(QStringLiteral("%1 takes a colour #RRGGBB, not \"%2\"").arg(option, *value));
            return false;
        }
        field = *c;
        return true;
    };
    auto stringOption = [&](const QString& option, QString& field) {
        const auto value = args.valueOf(option, failure);
        if (!value) return false;
        field = *value;
        return true;
    };

    while (!args.done()) {
        const QString option = args.next();
        bool ok = true;
        if (option == QLatin1String("--kanji")) ok = stringOption(option, options.kanjiPath);
        else if (option == QLatin1String("--ank")) ok = stringOption(option, options.ankPath);
        else if (option == QLatin1String("--text")) ok = stringOption(option, options.textPath);
        else if (option == QLatin1String("--gap-x")) ok = integerOption(option, state.font_gapx);
        else if (option == QLatin1String("--gap-y")) ok = integerOption(option, state.font_gapy);
        else if (option == QLatin1String("--limit-x")) ok = integerOption(option, state.limit_xp);
        else if (option == QLatin1String("--limit-y")) ok = integerOption(option, state.limit_yp);
        else if (option == QLatin1String("--tab-count")) ok = integerOption(option, state.tab_count);
        else if (option == QLatin1String("--frame")) {
            QString name;
            ok = stringOption(option, name);
            if (ok) {
                const auto it = std::find_if(std::begin(kFrames), std::end(kFrames),
                                             [&](const Frame& f) { return name == QLatin1String(f.name); });
                if (it == std::end(kFrames)) {
                    failure = badArgument(QStringLiteral("--frame does not know \"%1\"").arg(name));
                    ok = false;
                } else {
                    state.eWakuMode = it->mode;
                }
            }
        } else if (!render && option == QLatin1String("--json")) options.json = true;
        else if (render && option == QLatin1String("-o")) ok = stringOption(option, options.outPath);
        else if (render && option == QLatin1String("--zenkaku-color")) ok = colorOption(option, state.fontDispColors.zenkakuColor);
        else if (render && option == QLatin1String("--hankaku-color")) ok = colorOption(option, state.fontDispColors.hankakuColor);
        else if (render && option == QLatin1String("--frame-color")) ok = colorOption(option, state.wakuColor);
        else if (render && option == QLatin1String("--invert")) state.wakuInvert = true;
        else if (render && option == QLatin1String("--no-invert")) state.wakuInvert = false;
        else if (render && option == QLatin1String("--image")) options.bareImage = true;
        else if (render && (option == QLatin1String("--offset") || option == QLatin1String("--view"))) {
            QString value;
            ok = stringOption(option, value);
            const bool isOffset = option == QLatin1String("--offset");
            const auto pair = ok ? parsePair(value, isOffset ? QLatin1Char(',') : QLatin1Char('x')) : std::nullopt;
            if (ok && (!pair || (!isOffset && (pair->first <= 0 || pair->second <= 0 || pair->first > 16384 ||
                                               pair->second > 16384)))) {
                failure = badArgument(isOffset ? QStringLiteral("--offset takes X,Y, not \"%1\"").arg(value)
                                               : QStringLiteral("--view takes WxH (1 to 16384 each), not \"%1\"").arg(value));
                ok = false;
            } else if (ok) {
                if (isOffset) {
                    state.wakuOffsetX = pair->first;
                    state.wakuOffsetY = pair->second;
                } else {
                    options.view = pair;
                }
            }
        } else {
            failure = badArgument(QStringLiteral("%1 does not know \"%2\"").arg(command, option));
            ok = false;
        }
        if (!ok) return failure;
    }
    return std::nullopt;
}

std::optional<Failure> loadViewInputs(const ViewOptions& options, ViewInputs& inputs) {
    if (!options.kanjiPath.isEmpty())
        if (auto f = openFont(options.kanjiPath, 1, inputs.cache, inputs.kanji)) return f;
    if (!options.ankPath.isEmpty())
        if (auto f = openFont(options.ankPath, 0, inputs.cache, inputs.ank)) return f;
    inputs.lines = app::defaultTextLines();
    if (!options.textPath.isEmpty())
        if (auto f = readText(options.textPath, inputs.lines)) return f;
    return std::nullopt;
}

namespace {

int renderCommand(Session& session, Args args) {
    ViewOptions options;
    if (auto f = parseViewOptions(std::move(args), OptionSet::render, options)) return session.fail(*f);
    if (options.outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("render needs -o OUT.png")));
    const lcd::ViewState& state = options.state;
    ViewInputs inputs;
    if (auto f = loadViewInputs(options, inputs)) return session.fail(*f);

    lcd::Bitmap image;
    lcd::renderLcdImage(image, app::shiftJisLines(inputs.lines), {inputs.kanji.get(), inputs.ank.get()}, state);
    if (options.bareImage) {
        if (auto f = writePng(options.outPath, image)) return session.fail(*f);
        return kExitOk;
    }
    const auto size = options.view.value_or(std::pair{std::max(1, state.wakuOffsetX + lcd::kLcdImageSize),
                                                      std::max(1, state.wakuOffsetY + lcd::kLcdImageSize)});
    lcd::Bitmap picture(std::min(size.first, 16384), std::min(size.second, 16384));
    lcd::composeView(picture, image,
                     {state.wakuOffsetX, state.wakuOffsetY, state.eWakuMode, state.wakuColor, state.wakuInvert});
    if (auto f = writePng(options.outPath, picture)) return session.fail(*f);
    return kExitOk;
}

int infoCommand(Session& session, Args args) {
    if (args.done()) return session.fail(badArgument(QStringLiteral("info needs a FONT")));
    const QString path = args.next();
    if (!args.done()) return session.fail(badArgument(QStringLiteral("info does not know \"%1\"").arg(args.next())));
    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> font;
    if (auto f = openFont(path, -1, cache, font)) return session.fail(*f);
    for (const auto& line : fontx::attributeLines(font->info(), font->blocks()))
        std::fprintf(session.out(), "%s\n", line.c_str());
    // What the layout gets wrong goes to standard error, so the lines stay exact.
    static constexpr std::pair<std::uint32_t, const char*> kNotes[] = {
        {fontx::kHeaderCutShort, "the header is cut short"},
        {fontx::kTableCutShort, "the block table is cut short; only whole entries are listed"},
        {fontx::kDataCutShort, "the glyph data ends early; missing dots are blank"},
        {fontx::kTrailingData, "the file holds more bytes than the header accounts for"},
        {fontx::kUnknownCodeType, "the code type is neither 0 (ANK) nor 1 (Kanji); every glyph is blank"},
        {fontx::kBlocksOutOfOrder, "the blocks are out of order or overlap; some codes may not be found"},
    };
    for (const auto& [flag, note] : kNotes)
        if (font->damage() & flag) session.note(note);
    if (fontx::codesLookLikeUnicode(*font))
        std::fprintf(session.err(),
                     "warning: \"%s\" has code type 1 (Shift-JIS codes), but its blocks look like Unicode: "
                     "Japanese text will find few of its glyphs\n",
                     path.toUtf8().constData());
    return kExitOk;
}

int tableCommand(Session& session, Args args) {
    QString path, outPath;
    std::optional<std::uint32_t> start;
    Failure failure{};
    while (!args.done()) {
        const QString option = args.next();
        if (option == QLatin1String("-o") || option == QLatin1String("--start")) {
            const auto value = args.valueOf(option, failure);
            if (!value) return session.fail(failure);
            if (option == QLatin1String("-o")) {
                outPath = *value;
                continue;
            }
            const auto code = value->startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? parseInteger(*value, 16)
                                                                                           : parseInteger(*value);
            if (!code || *code < 0 || *code > 0xFFFF)
                return session.fail(badArgument(QStringLiteral("--start takes a code 0 to 0xFFFF, not \"%1\"").arg(*value)));
            start = static_cast<std::uint32_t>(*code);
        } else if (path.isEmpty() && !option.startsWith(QLatin1Char('-'))) {
            path = option;
        } else {
            return session.fail(badArgument(QStringLiteral("table does not know \"%1\"").arg(option)));
        }
    }
    if (path.isEmpty()) return session.fail(badArgument(QStringLiteral("table needs a FONT")));
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("table needs -o OUT.png")));
    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> font;
    if (auto f = openFont(path, -1, cache, font)) return session.fail(*f);
    const int type = font->info().codetype;
    if (type != 0 && type != 1)
        return session.fail(badInput(QStringLiteral("\"%1\" has code type %2, which holds no glyphs").arg(path).arg(type)));
    const auto table = type == 0 ? lcd::drawGlyphTable(*font, lcd::kAnkTable, 0)
                                 : lcd::drawGlyphTable(*font, lcd::kKanjiTable, start.value_or(lcd::kDefaultKanjiStart));
    if (table.empty())
        return session.fail(badInput(QStringLiteral("\"%1\" has glyphs of no width or height").arg(path)));
    if (auto f = writePng(outPath, table)) return session.fail(*f);
    return kExitOk;
}

int fromHexCommand(Session& session, Args args) {
    QString hexPath, outPath;
    int kind = -1;
    Failure failure{};
    while (!args.done()) {
        const QString option = args.next();
        if (option == QLatin1String("--ank")) kind = 0;
        else if (option == QLatin1String("--kanji")) kind = 1;
        else if (option == QLatin1String("-o")) {
            const auto value = args.valueOf(option, failure);
            if (!value) return session.fail(failure);
            outPath = *value;
        } else if (hexPath.isEmpty() && !option.startsWith(QLatin1Char('-'))) {
            hexPath = option;
        } else {
            return session.fail(badArgument(QStringLiteral("from-hex does not know \"%1\"").arg(option)));
        }
    }
    if (hexPath.isEmpty()) return session.fail(badArgument(QStringLiteral("from-hex needs a HEXFILE")));
    if (kind < 0) return session.fail(badArgument(QStringLiteral("from-hex needs --ank or --kanji")));
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("from-hex needs -o OUT.FNT")));
    QFile file(hexPath);
    if (!QFileInfo(hexPath).isFile() || !file.open(QIODevice::ReadOnly))
        return session.fail(badInput(QStringLiteral("Cannot read \"%1\": %2")
                                         .arg(hexPath, QFileInfo(hexPath).isDir() ? QStringLiteral("it is a folder")
                                                                                  : file.errorString())));
    const auto hex = app::parseUnifontHex(file.readAll());
    if (!hex.ok()) return session.fail(badInput(QStringLiteral("\"%1\": %2").arg(hexPath, hex.error)));
    const auto bytes = kind == 0 ? app::makeAnkFontFromHex(hex) : app::makeKanjiFontFromHex(hex);
    if (auto f = writeWhole(outPath, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<qsizetype>(bytes.size()))))
        return session.fail(*f);
    return kExitOk;
}

}  // namespace

int runCli(const QStringList& args, std::FILE* out, std::FILE* err) {
    Session session(out, err);
    if (args.isEmpty()) {
        std::fputs(kUsage, err);
        std::fputs(kImportUsage, err);
        return kExitBadArgument;
    }
    const QString command = args.first();
    Args rest(args.mid(1));
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(kUsage, out);
        std::fputs(kImportUsage, out);
        return kExitOk;
    }
    if (const auto code = runImportCommand(command, args.mid(1), out, err)) return *code;
    if (command == QLatin1String("render")) return renderCommand(session, std::move(rest));
    if (command == QLatin1String("check")) return checkCommand(session, std::move(rest));
    if (command == QLatin1String("info")) return infoCommand(session, std::move(rest));
    if (command == QLatin1String("table")) return tableCommand(session, std::move(rest));
    if (command == QLatin1String("from-hex")) return fromHexCommand(session, std::move(rest));
    return session.fail(badArgument(QStringLiteral("unknown command \"%1\"").arg(command)));
}

}  // namespace dotscope::cli
