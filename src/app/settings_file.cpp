#include "settings_file.h"

#include "ini_document.h"
#include "text_codec.h"
#include "text_file.h"
#include "tfname.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <variant>

namespace dotscope::app {
namespace {

// How a value is held in the file; the member's type says what it becomes.
enum class Kind {
    integer,     // decimal, the range of int
    code16,      // decimal 0 to 65535, a double-byte code
    low8,        // decimal; only the low 8 bits are kept
    colour,      // decimal of 0x00BBGGRR
    boolean,     // "1" or "0"; read: first character "1"
    string,      // unchanged
    storedPath,  // "#" followed by the path
};

using Member = std::variant<int Settings::*, std::uint8_t Settings::*, std::uint32_t Settings::*, bool Settings::*,
                            QString Settings::*>;

struct PropertyKey {
    const char16_t* key;
    Kind kind;
    Member member;
};

// Section "property", in the order the file holds the keys. The defaults are
// the initial values of Settings.
const PropertyKey kPropertyKeys[] = {
    {u"kCodeStart", Kind::code16, &Settings::kCodeStart},
    {u"oLastOpenFontFile", Kind::storedPath, &Settings::oLastOpenFontFile},
    {u"oLastOpenTextFile", Kind::storedPath, &Settings::oLastOpenTextFile},
    {u"selIdx_Kanji", Kind::integer, &Settings::selIdx_Kanji},
    {u"selIdx_Ank", Kind::integer, &Settings::selIdx_Ank},
    {u"font_gapx", Kind::integer, &Settings::font_gapx},
    {u"font_gapy", Kind::integer, &Settings::font_gapy},
    {u"font_gapx_max", Kind::integer, &Settings::font_gapx_max},
    {u"font_gapy_max", Kind::integer, &Settings::font_gapy_max},
    {u"eWakuMode", Kind::low8, &Settings::eWakuMode},
    {u"wakuColor", Kind::colour, &Settings::wakuColor},
    {u"wakuInvert", Kind::boolean, &Settings::wakuInvert},
    {u"wakuOn", Kind::boolean, &Settings::wakuOn},
    {u"memoTextIn height", Kind::integer, &Settings::memoTextInHeight},
    {u"pnKanjiAnk_base height", Kind::integer, &Settings::pnKanjiAnkBaseHeight},
    {u"pbKanji_base height", Kind::integer, &Settings::pbKanjiBaseHeight},
    {u"left panel width", Kind::integer, &Settings::leftPanelWidth},
    {u"mmAttrKanji height", Kind::integer, &Settings::mmAttrKanjiHeight},
    {u"lboxFontKanji height", Kind::integer, &Settings::lboxFontKanjiHeight},
    {u"lboxFontAnk height", Kind::integer, &Settings::lboxFontAnkHeight},
    {u"limit_yp", Kind::integer, &Settings::limit_yp},
    {u"limit_xp", Kind::integer, &Settings::limit_xp},
    {u"tab_count", Kind::integer, &Settings::tab_count},
    {u"view_text_fname", Kind::string, &Settings::view_text_fname},
    {u"zenkaku_color", Kind::colour, &Settings::zenkaku_color},
    {u"hankaku_color", Kind::colour, &Settings::hankaku_color},
    {u"waku offset x", Kind::integer, &Settings::wakuOffsetX},
    {u"waku offset y", Kind::integer, &Settings::wakuOffsetY},
    {u"mnZoomOnOff", Kind::boolean, &Settings::mnZoomOnOff},
    {u"mnTextOpenWarn", Kind::boolean, &Settings::mnTextOpenWarn},
};

struct FontListSection {
    const char16_t* name;
    QStringList Settings::*member;
};
const FontListSection kFontLists[] = {{u"ank_list", &Settings::ankList}, {u"kanji_list", &Settings::kanjiList}};

struct PlacementSection {
    const char16_t* name;  // the window's objectName
    WindowPlacement Settings::*member;
    bool maximizable;      // "maximized=1", written only while it holds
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

std::optional<int> readInt(const IniDocument& ini, const QString& section, const QString& key) {
    const auto text = ini.value(section, key);
    if (!text) return std::nullopt;
    const auto n = integerIn(*text, kIntMin, kIntMax);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

void readProperty(const PropertyKey& k, const QString& text, Settings& s) {
    std::visit(
        [&](auto member) {
            auto& field = s.*member;
            using T = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>) {
                const qint64 low = k.kind == Kind::code16 ? 0 : kIntMin;
                const qint64 high = k.kind == Kind::code16 ? 0xFFFF : kIntMax;
                if (const auto n = integerIn(text, low, high)) field = static_cast<int>(*n);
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
            const auto& field = s.*member;
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>)
                return field ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, QString>)
                return k.kind == Kind::storedPath ? QLatin1Char('#') + field : field;
            else
                return QString::number(field);
        },
        k.member);
}

QString failure(const char* verb, const QString& path, const QString& reason) {
    return QStringLiteral("Cannot %1 \"%2\": %3").arg(QLatin1String(verb), path, reason);
}

}  // namespace

Settings parseSettings(QByteArrayView bytes) {
    const IniDocument ini = IniDocument::parse(bytes);
    Settings s;

    for (const auto& list : kFontLists) {
        const QString section = name(list.name);
        const auto count = readInt(ini, section, QStringLiteral("count"));
        if (!count) continue;
        QStringList& paths = s.*list.member;
        for (const QString& stored : ini.indexedValues(section, u"", 0, *count)) {
            const QString path = TFName::pathFromStored(stored);
            if (!path.isEmpty()) paths.append(path);
        }
    }

    const QString property = QStringLiteral("property");
    for (const auto& k : kPropertyKeys)
        if (const auto text = ini.value(property, name(k.key))) readProperty(k, *text, s);

    for (const auto& window : kPlacements) {
        WindowPlacement& placement = s.*window.member;
        for (const auto& k : kPlacementKeys) placement.*k.member = readInt(ini, name(window.name), name(k.key));
        if (!window.maximizable) continue;
        const auto maximized = ini.value(name(window.name), name(kMaximizedKey));
        placement.maximized = maximized && maximized->startsWith(QLatin1Char('1'));
    }

    for (const auto& recent : kRecentLists) (s.*recent.member).load(ini, name(recent.name));
    return s;
}

QByteArray serializeSettings(const Settings& s) {
    IniDocument ini;
    for (const auto& list : kFontLists) {
        const QString section = name(list.name);
        // An entry the file cannot hold is dropped so that "count" stays true.
        QStringList stored;
        for (const QString& path : s.*list.member) {
            const QString value = QLatin1Char('#') + path;
            if (IniDocument::canHold(value)) stored.append(value);
        }
        ini.setValue(section, QStringLiteral("count"), QString::number(stored.size()));
        for (qsizetype i = 0; i < stored.size(); ++i) ini.setValue(section, QString::number(i), stored[i]);
    }

    // A value the file cannot hold is not written, so it reads back as its default.
    const QString property = QStringLiteral("property");
    for (const auto& k : kPropertyKeys) ini.setValue(property, name(k.key), writtenProperty(k, s));

    for (const auto& window : kPlacements) {
        const QString section = name(window.name);
        ini.addSection(section);
        const WindowPlacement& placement = s.*window.member;
        for (const auto& k : kPlacementKeys)
            if (const auto v = placement.*k.member) ini.setValue(section, name(k.key), QString::number(*v));
        // Only when it holds, so that the files of a window never maximised stay as they always were.
        if (window.maximizable && placement.maximized) ini.setValue(section, name(kMaximizedKey), QStringLiteral("1"));
    }

    for (const auto& recent : kRecentLists) (s.*recent.member).save(ini, name(recent.name));
    return ini.serialize();
}

SettingsRead readSettingsFile(const QString& path) {
    SettingsRead result;
    const FileRead file = readWholeFile(path, kMaxSettingsFileSize);
    result.existed = file.exists;
    if (!file.exists) return result;
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    result.settings = parseSettings(file.bytes);
    return result;
}

const FileWriter& atomicFileWriter() {
    static const FileWriter writer = writeFileAtomically;
    return writer;
}

bool writeSettingsFile(const QString& path, const Settings& settings, QString* error, const FileWriter& writer) {
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir)) {
        if (error) *error = failure("write", path, QStringLiteral("the folder %1 cannot be created").arg(dir));
        return false;
    }
    return writer(path, serializeSettings(settings), error);
}

bool writeClosingFiles(const SettingsLocation& where, Settings settings, const QString& text, QString* error,
                       const FileWriter& writer) {
    QStringList errors;
    QString failed;
    if (!QDir().mkpath(where.settingsDir))
        errors.append(failure("write", where.resumeTextFile,
                              QStringLiteral("the folder %1 cannot be created").arg(where.settingsDir)));
    else if (!writer(where.resumeTextFile, encodeForSave(text), &failed))
        errors.append(failed);
    settings.view_text_fname = name(kResumeTextName);
    if (!writeSettingsFile(where.settingsFile, settings, &failed, writer)) errors.append(failed);
    if (error) *error = errors.join(QLatin1Char('\n'));
    return errors.isEmpty();
}

}  // namespace dotscope::app
