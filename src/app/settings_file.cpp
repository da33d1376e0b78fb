#include "settings_file.h"

#include "ini_document.h"
#include "lcd/frame_sizes.h"
#include "text_codec.h"
#include "text_file.h"
#include "tfname.h"
#include "value_ranges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

namespace dotscope::app {
namespace {

// How a value is held in the file; the member's type says what it becomes.
enum class Kind {
    integer,     // decimal, held to the key's range
    code16,      // decimal 0 to 65535, a double-byte code
    low8,        // decimal; only the low 8 bits are kept
    colour,      // decimal of 0x00BBGGRR
    boolean,     // "1" or "0"; read: first character "1"
    string,      // unchanged
    storedPath,  // "#" followed by the path
};

// A value of Settings reached through one member or through several, as
// view, fontDispColors, zenkakuColor.
template <typename T>
struct Field {
    T& (*of)(Settings&);
    const T& (*ofConst)(const Settings&);
};

// s.*first, then the member rest names of that, and so on.
template <auto first, auto... rest, typename S>
auto& reach(S& s) {
    if constexpr (sizeof...(rest) == 0)
        return s.*first;
    else
        return reach<rest...>(s.*first);
}

template <auto... path>
auto field() {
    using T = std::remove_cvref_t<decltype(reach<path...>(std::declval<Settings&>()))>;
    return Field<T>{[](Settings& s) -> T& { return reach<path...>(s); },
                    [](const Settings& s) -> const T& { return reach<path...>(s); }};
}
template <auto member>
auto view() {
    return field<&Settings::view, member>();
}
template <auto member>
auto pane() {
    return field<&Settings::panes, member>();
}

static_assert(std::is_same_v<std::int32_t, int>, "the view state's numbers are read as ints");
using Member = std::variant<Field<int>, Field<std::uint8_t>, Field<std::uint32_t>, Field<bool>, Field<QString>>;

// Keys the program has always written are written whatever they hold. Keys
// added since are written only when they differ from their defaults, so that
// the file of a user who never touched them stays as it always was.
enum class Written { always, unlessDefault };

struct PropertyKey {
    const char16_t* key;
    Kind kind;
    Member member;
    // Where a number from the file is held (integer keys): one of the ranges
    // dotscope-render holds its options to as well.
    const ValueRange* range = nullptr;
    Written written = Written::always;
};

using V = lcd::ViewState;
using Colours = lcd::FontDispColors;

// Section "property", in the order the file holds the keys. The defaults are
// the initial values of Settings.
const PropertyKey kPropertyKeys[] = {
    {u"kCodeStart", Kind::code16, field<&Settings::kCodeStart>()},
    {u"oLastOpenFontFile", Kind::storedPath, field<&Settings::oLastOpenFontFile>()},
    {u"oLastOpenTextFile", Kind::storedPath, field<&Settings::oLastOpenTextFile>()},
    {u"selIdx_Kanji", Kind::integer, field<&Settings::selIdx_Kanji>(), &ranges::kListIndex},
    {u"selIdx_Ank", Kind::integer, field<&Settings::selIdx_Ank>(), &ranges::kListIndex},
    {u"font_gapx", Kind::integer, view<&V::font_gapx>(), &ranges::kGap},
    {u"font_gapy", Kind::integer, view<&V::font_gapy>(), &ranges::kGap},
    {u"font_gapx_max", Kind::integer, view<&V::font_gapx_max>(), &ranges::kGapMax},
    {u"font_gapy_max", Kind::integer, view<&V::font_gapy_max>(), &ranges::kGapMax},
    {u"eWakuMode", Kind::low8, view<&V::eWakuMode>()},
    {u"wakuColor", Kind::colour, view<&V::wakuColor>()},
    {u"wakuInvert", Kind::boolean, view<&V::wakuInvert>()},
    {u"wakuOn", Kind::boolean, view<&V::wakuOn>()},
    {u"memoTextIn height", Kind::integer, pane<&PaneSizes::memoTextIn>(), &ranges::kPaneSize},
    {u"pnKanjiAnk_base height", Kind::integer, pane<&PaneSizes::pnKanjiAnkBase>(), &ranges::kPaneSize},
    {u"pbKanji_base height", Kind::integer, pane<&PaneSizes::pbKanjiBase>(), &ranges::kPaneSize},
    {u"left panel width", Kind::integer, pane<&PaneSizes::leftPanel>(), &ranges::kPaneSize},
    {u"mmAttrKanji height", Kind::integer, pane<&PaneSizes::mmAttrKanji>(), &ranges::kPaneSize},
    {u"lboxFontKanji height", Kind::integer, pane<&PaneSizes::lboxFontKanji>(), &ranges::kPaneSize},
    {u"lboxFontAnk height", Kind::integer, pane<&PaneSizes::lboxFontAnk>(), &ranges::kPaneSize},
    {u"limit_yp", Kind::integer, view<&V::limit_yp>(), &ranges::kLimit},
    {u"limit_xp", Kind::integer, view<&V::limit_xp>(), &ranges::kLimit},
    {u"tab_count", Kind::integer, view<&V::tab_count>(), &ranges::kTabCount},
    {u"view_text_fname", Kind::string, field<&Settings::view_text_fname>()},
    {u"zenkaku_color", Kind::colour, field<&Settings::view, &V::fontDispColors, &Colours::zenkakuColor>()},
    {u"hankaku_color", Kind::colour, field<&Settings::view, &V::fontDispColors, &Colours::hankakuColor>()},
    {u"waku offset x", Kind::integer, view<&V::wakuOffsetX>(), &ranges::kOffset},
    {u"waku offset y", Kind::integer, view<&V::wakuOffsetY>(), &ranges::kOffset},
    {u"mnZoomOnOff", Kind::boolean, field<&Settings::mnZoomOnOff>()},
    {u"mnTextOpenWarn", Kind::boolean, field<&Settings::mnTextOpenWarn>()},
    {u"mnWakuLimits", Kind::boolean, view<&V::limitsFollowFrame>(), nullptr, Written::unlessDefault},
    {u"lcdMagnification", Kind::integer, view<&V::magnification>(), &ranges::kMagnification, Written::unlessDefault},
    {u"mnDotGrid", Kind::boolean, view<&V::dotGrid>(), nullptr, Written::unlessDefault},
};

// The user's own panel sizes: "count", then "0", "1", ... each "WxH" or "WxH name".
const char16_t kCustomFrames[] = u"custom_frames";
// A mode that names no entry of the frame-size list, neither fixed, custom nor off.
constexpr std::uint8_t kNoEntry = 8;

struct FontListSection {
    const char16_t* name;
    QStringList Settings::*member;
};
const FontListSection kFontLists[] = {{u"ank_list", &Settings::ankList}, {u"kanji_list", &Settings::kanjiList}};

struct PlacementSection {
    const char16_t* name;  // the window's objectName
    WindowPlacement Settings::*member;
    bool maximizable;  // "maximized=1", written only while it holds
};
const PlacementSection kPlacements[] = {{u"Form1", &Settings::form1, true}, {u"fmZoom", &Settings::fmZoom, false}};
const char16_t kMaximizedKey[] = u"maximized";

struct PlacementKey {
    const char16_t* key;
    std::optional<int> WindowPlacement::*member;
};
const PlacementKey kPlacementKeys[] = {{u"left", &WindowPlacement::left},
                                       {u"top", &WindowPlacement::top},
                                       {u"width", &WindowPlacement::width},
                                       {u"height", &WindowPlacement::height}};

struct RecentSection {
    const char16_t* name;
    RecentFiles Settings::*member;
};
const RecentSection kRecentLists[] = {{u"mruFontList", &Settings::mruFont}, {u"mruTextList", &Settings::mruText}};

QString name(const char16_t* s) { return QString::fromUtf16(s); }

std::optional<qint64> integerIn(const QString& text, qint64 low, qint64 high) {
    const auto n = IniDocument::parseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
}

constexpr qint64 kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kIntMax = std::numeric_limits<int>::max();

std::optional<int> readInt(const IniDocument& ini, QAnyStringView section, QAnyStringView key) {
    const auto text = ini.value(section, key);
    if (!text) return std::nullopt;
    const auto n = integerIn(*text, kIntMin, kIntMax);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

// A number held to range: one outside it takes the nearest bound, however
// many digits it has, so that a file edited by hand stays readable and every
// sum the program makes of its numbers stays in bounds. Anything but a
// decimal number is no value.
std::optional<int> numberIn(QStringView text, const ValueRange& range) {
    if (const auto n = IniDocument::parseInteger(text)) return range.nearest(*n);
    // parseInteger stops at numbers too long for any field; such a number is
    // still one, beyond either bound.
    qsizetype i = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (qsizetype d = i; d < text.size(); ++d)
        if (text[d] < QLatin1Char('0') || text[d] > QLatin1Char('9')) return std::nullopt;
    return text[0] == QLatin1Char('-') ? range.min : range.max;
}

std::optional<int> readNumber(const IniDocument& ini, QAnyStringView section, QAnyStringView key,
                              const ValueRange& range) {
    const auto text = ini.value(section, key);
    return text ? numberIn(*text, range) : std::nullopt;
}

void readProperty(const PropertyKey& k, const QString& text, Settings& s) {
    std::visit(
        [&](auto member) {
            auto& field = member.of(s);
            using T = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>) {
                // A code outside 0 to 65535 is no code, and the table starts where it always has.
                if (k.kind == Kind::code16) {
                    if (const auto n = integerIn(text, 0, 0xFFFF)) field = static_cast<int>(*n);
                } else if (const auto n = numberIn(text, *k.range)) {
                    field = *n;
                }
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                if (const auto n = integerIn(text, kIntMin, kIntMax)) field = static_cast<std::uint8_t>(*n & 0xFF);
            } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                // Written unsigned, but a signed 32-bit form of the same bits reads too.
                if (const auto n = integerIn(text, kIntMin, 0xFFFFFFFFLL)) field = static_cast<std::uint32_t>(*n);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!text.isEmpty()) field = text[0] == QLatin1Char('1');
            } else {
                field = k.kind == Kind::storedPath ? TFName::pathFromStored(text) : text;
            }
        },
        k.member);
}

QString writtenProperty(const PropertyKey& k, const Settings& s) {
    return std::visit(
        [&](auto member) -> QString {
            const auto& field = member.ofConst(s);
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>)
                return field ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, QString>)
                return k.kind == Kind::storedPath ? TFName::toStored(field) : field;
            else
                return QString::number(field);
        },
        k.member);
}

// Entries that are no size are dropped; a mode that named one of them names
// no entry and falls back as any unknown mode does, and the modes of the
// sizes after them move down with them, so that each names the size it named.
void readCustomFrames(const IniDocument& ini, lcd::ViewState& view) {
    const QStringView section(kCustomFrames);
    const int count = readNumber(ini, section, u"count", ranges::kCustomFrameCount).value_or(0);
    const int named = view.eWakuMode - lcd::kFirstCustomMode;  // the stored index eWakuMode names, if any
    std::optional<std::uint8_t> moved;
    for (int i = 0; i < count; ++i) {
        const auto text = ini.value(section, QByteArray::number(i));
        const auto frame = text ? lcd::parseCustomFrame(text->toStdString()) : std::nullopt;
        if (!frame) continue;
        if (i == named) moved = static_cast<std::uint8_t>(lcd::kFirstCustomMode + view.customFrames.size());
        view.customFrames.push_back(*frame);
    }
    if (moved)
        view.eWakuMode = *moved;
    else if (named >= 0 && named < count && lcd::namesFrameEntry(view, view.eWakuMode))
        view.eWakuMode = kNoEntry;  // it named an entry that was dropped, not the one now in its place
    // The list shows the stored mode when it names an entry; otherwise it
    // keeps its designed entry.
    view.frameChoice = lcd::namesFrameEntry(view, view.eWakuMode) ? view.eWakuMode : lcd::ViewState{}.frameChoice;
}

void writeCustomFrames(IniWriter& ini, const lcd::ViewState& view) {
    if (view.customFrames.empty()) return;
    ini.section(QStringView(kCustomFrames));
    const auto count = std::min(view.customFrames.size(), lcd::kMaxCustomFrames);
    ini.value(u"count", QByteArray::number(count));
    for (std::size_t i = 0; i < count; ++i)
        ini.value(QByteArray::number(i), QString::fromStdString(lcd::customFrameText(view.customFrames[i])));
}

}  // namespace

SettingsText settingsText(QByteArrayView bytes) {
    SettingsText text;
    const auto startsWith = [&](std::initializer_list<unsigned char> bom) {
        return bytes.size() >= qsizetype(bom.size()) &&
               std::equal(bom.begin(), bom.end(), bytes.begin(),
                          [](unsigned char b, char c) { return b == static_cast<unsigned char>(c); });
    };
    QByteArray utf8;
    if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) {
        QStringDecoder decoder(startsWith({0xFF, 0xFE}) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(bytes.sliced(2));
        // Qt's decoder passes a lone surrogate through; UTF-8 has no form for it.
        bool paired = bytes.size() % 2 == 0;
        for (qsizetype i = 0; i < decoded.size() && paired; ++i) {
            if (decoded[i].isHighSurrogate() && i + 1 < decoded.size() && decoded[i + 1].isLowSurrogate())
                ++i;
            else if (decoded[i].isSurrogate())
                paired = false;
        }
        text.whole = paired && !decoder.hasError();
        utf8 = decoded.toUtf8();
    } else {
        utf8 = (startsWith({0xEF, 0xBB, 0xBF}) ? bytes.sliced(3) : bytes).toByteArray();
    }
    // The INI reader stops at a NUL, and everything after one would be lost.
    if (utf8.contains('\0')) {
        text.whole = false;
        QByteArray cleaned;
        cleaned.reserve(utf8.size());
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            if (utf8[i] != '\0') {
                cleaned += utf8[i];
            } else if (i == 0 || utf8[i - 1] != '\0') {
                cleaned += '\n';
            }
        }
        utf8 = std::move(cleaned);
    }
    text.utf8 = std::move(utf8);
    return text;
}

Settings parseSettings(QByteArrayView bytes) {
    const IniDocument ini = IniDocument::parse(settingsText(bytes).utf8);
    Settings s;

    for (const auto& list : kFontLists) {
        const QStringView section(list.name);
        const auto count = readInt(ini, section, u"count");
        if (!count) continue;
        QStringList& paths = s.*list.member;
        for (const QString& stored : ini.indexedValues(section, u"", 0, *count)) {
            const QString path = TFName::pathFromStored(stored);
            if (!path.isEmpty()) paths.append(path);
        }
    }

    const QStringView property(u"property");
    for (const auto& k : kPropertyKeys)
        if (const auto text = ini.value(property, QStringView(k.key))) readProperty(k, *text, s);
    readCustomFrames(ini, s.view);

    for (const auto& window : kPlacements) {
        WindowPlacement& placement = s.*window.member;
        for (const auto& k : kPlacementKeys) {
            const QStringView section(window.name);
            placement.*k.member = readNumber(ini, section, QStringView(k.key), ranges::kWindowGeometry);
        }
        if (!window.maximizable) continue;
        const auto maximized = ini.value(QStringView(window.name), QStringView(kMaximizedKey));
        placement.maximized = maximized && maximized->startsWith(QLatin1Char('1'));
    }

    for (const auto& recent : kRecentLists) (s.*recent.member).load(ini, name(recent.name));
    return s;
}

QByteArray serializeSettings(const Settings& s) {
    // Written line by line in the order of the file: every section and key
    // once, laid out as IniDocument::serialize lays out a document.
    IniWriter ini;
    for (const auto& list : kFontLists) {
        ini.section(QStringView(list.name));
        // An entry the file cannot hold is dropped so that "count" stays true.
        QStringList stored;
        for (const QString& path : s.*list.member) {
            const QString value = TFName::toStored(path);
            if (IniDocument::canHold(value)) stored.append(value);
        }
        ini.value(u"count", QByteArray::number(stored.size()));
        for (qsizetype i = 0; i < stored.size(); ++i) ini.value(QByteArray::number(i), stored[i]);
    }

    // A value the file cannot hold is not written, so it reads back as its default.
    ini.section(u"property");
    const Settings defaults;
    for (const auto& k : kPropertyKeys) {
        const QString value = writtenProperty(k, s);
        if (k.written == Written::unlessDefault && value == writtenProperty(k, defaults)) continue;
        ini.value(QStringView(k.key), value);
    }
    writeCustomFrames(ini, s.view);

    for (const auto& window : kPlacements) {
        ini.section(QStringView(window.name));
        const WindowPlacement& placement = s.*window.member;
        for (const auto& k : kPlacementKeys)
            if (const auto v = placement.*k.member) ini.value(QStringView(k.key), QByteArray::number(*v));
        // Only when it holds, so that the files of a window never maximised stay as they always were.
        if (window.maximizable && placement.maximized) ini.value(QStringView(kMaximizedKey), u"1");
    }

    for (const auto& recent : kRecentLists) {
        ini.section(QStringView(recent.name));
        (s.*recent.member).save(ini);
    }
    return ini.text();
}

QStringList unstorableFonts(const Settings& settings) {
    QStringList lost;
    for (const auto& list : kFontLists)
        for (const QString& path : settings.*list.member)
            if (!IniDocument::canHold(TFName::toStored(path))) lost.append(path);
    return lost;
}

namespace {

SettingsRead settingsOf(const FileRead& file) {
    SettingsRead result;
    result.existed = file.exists();
    if (!file.exists()) return result;
    if (!file.ok()) {
        result.error = file.error;
        result.whole = false;
        return result;
    }
    result.settings = parseSettings(file.bytes);
    result.bytes = file.bytes;
    result.whole = settingsText(file.bytes).whole;
    return result;
}

}  // namespace

SettingsRead readSettingsFile(const QString& path) { return settingsOf(readWholeFile(path, kMaxSettingsFileSize)); }

SettingsRead rereadSettingsFile(const QString& path, const SettingsRead& before) {
    const FileRead file = readWholeFile(path, kMaxSettingsFileSize);
    if (before.existed && !before.error && file.ok() && file.bytes == before.bytes) return before;
    return settingsOf(file);
}

const FileWriter& atomicFileWriter() {
    static const FileWriter writer = [](const QString& path, const QByteArray& bytes) {
        return writeFileAtomically(path, bytes);
    };
    return writer;
}

namespace {

std::optional<FileError> makeFolder(const QString& folder, const QString& file) {
    if (QDir().mkpath(folder)) return std::nullopt;
    FileError error;
    error.action = FileAction::write;
    error.fault = FileFault::folderNotCreated;
    error.path = file;
    error.folder = folder;
    return error;
}

}  // namespace

QString unreadableCopyOf(const QString& settingsFile) { return settingsFile + QStringLiteral(".unreadable"); }

std::optional<FileError> keepUnreadableSettings(const QString& settingsFile) {
    if (!QFileInfo(settingsFile).exists() && !QFileInfo(settingsFile).isSymLink()) return std::nullopt;
    // Renamed, not copied: a file that could not be opened for reading can
    // still be moved aside. The newest copy replaces an older one.
    const QString copy = unreadableCopyOf(settingsFile);
    QFile::remove(copy);
    QFile file(settingsFile);
    if (file.rename(copy)) return std::nullopt;
    FileError error;
    error.action = FileAction::write;
    error.fault = FileFault::writeFailed;
    error.path = copy;
    error.device = file.error();
    error.systemText = file.errorString();
    return error;
}

std::optional<FileError> writeSettingsFile(const QString& path, const Settings& settings, const FileWriter& writer) {
    if (auto error = makeFolder(QFileInfo(path).absolutePath(), path)) return error;
    return writer(path, serializeSettings(settings));
}

QList<FileError> writeClosingFiles(const SettingsLocation& where, Settings settings,
                                   const std::optional<QByteArray>& resumeBytes, const FileWriter& writer,
                                   OldSettings old) {
    QList<FileError> errors;
    if (resumeBytes) {
        if (auto error = makeFolder(where.settingsDir, where.resumeTextFile))
            errors.append(*error);
        else if (auto failed = writer(where.resumeTextFile, *resumeBytes))
            errors.append(*failed);
    }
    settings.view_text_fname = name(kResumeTextName);
    // A file that was not read whole holds what this run never saw; it is not
    // written over unless it has been kept.
    if (old == OldSettings::keep) {
        if (auto error = keepUnreadableSettings(where.settingsFile)) {
            errors.append(*error);
            return errors;
        }
    }
    if (auto error = writeSettingsFile(where.settingsFile, settings, writer)) errors.append(*error);
    return errors;
}

QList<FileError> writeClosingFiles(const SettingsLocation& where, Settings settings, const QString& text,
                                   const FileWriter& writer, OldSettings old) {
    return writeClosingFiles(where, std::move(settings), std::optional<QByteArray>(encodeForSave(text)), writer, old);
}

}  // namespace dotscope::app
