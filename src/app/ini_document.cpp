#include "ini_document.h"

#include <SimpleIni.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace dotscope::app {
namespace {

bool asciiEqualNoCase(char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

// n when key is prefix + n, n written without leading zeros; the keys the
// program writes are exactly those, so "01" or "1 " name no entry.
std::optional<qint64> indexOfKey(const char* key, const QByteArray& prefix) {
    for (const char p : prefix) {
        if (*key == '\0' || !asciiEqualNoCase(*key, p)) return std::nullopt;
        ++key;
    }
    if (*key == '\0' || (key[0] == '0' && key[1] != '\0')) return std::nullopt;
    qint64 n = 0;
    for (int digits = 0; *key != '\0'; ++key, ++digits) {
        if (*key < '0' || *key > '9' || digits >= 18) return std::nullopt;
        n = n * 10 + (*key - '0');
    }
    return n;
}

// The reader drops spaces around a value and one pair of quotes enclosing it;
// quotes keep such a value whole.
bool needsQuotes(const QByteArray& value) {
    if (value.isEmpty()) return false;
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    return isSpace(value.front()) || isSpace(value.back()) ||
           (value.size() >= 2 && value.front() == '"' && value.back() == '"');
}

}  // namespace

struct IniDocument::Impl {
    // UTF-8 throughout, names without regard to case, no multi-key or
    // multi-line values: a repeated key keeps its first place and its last value.
    CSimpleIniA ini{true, false, false};
    Impl() {
        ini.SetSpaces(false);
        ini.SetQuotes(true);
    }
};

IniDocument::IniDocument() : impl_(std::make_unique<Impl>()) {}
IniDocument::~IniDocument() = default;
IniDocument::IniDocument(IniDocument&&) noexcept = default;
IniDocument& IniDocument::operator=(IniDocument&&) noexcept = default;

IniDocument IniDocument::parse(QByteArrayView utf8) {
    IniDocument doc;
    // SimpleIni stops at a NUL, so whatever follows one is not read; that and a
    // failed allocation both leave a document with what was read so far.
    doc.impl_->ini.LoadData(utf8.data(), static_cast<size_t>(utf8.size()));
    return doc;
}

QByteArray IniDocument::serialize() const {
    // Written here rather than by SimpleIni, which puts two blank lines between
    // sections and leaves a value with quotes at both ends to lose them.
    const CSimpleIniA& ini = impl_->ini;
    const QByteArray newline = SI_NEWLINE_A;
    QByteArray out;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& section : sections) {
        if (!out.isEmpty()) out += newline;
        out += '[';
        out += section.pItem;
        out += ']';
        out += newline;
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& key : keys) {
            const QByteArray value = ini.GetValue(section.pItem, key.pItem, "");
            out += key.pItem;
            out += '=';
            if (needsQuotes(value))
                out += '"' + value + '"';
            else
                out += value;
            out += newline;
        }
    }
    return out;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const char* v = impl_->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!v) return std::nullopt;
    return QString::fromUtf8(v);
}

QStringList IniDocument::indexedValues(const QString& section, QStringView prefix, qint64 first, qint64 count) const {
    QStringList result;
    const CSimpleIniA::TKeyVal* keys = impl_->ini.GetSection(section.toUtf8().constData());
    if (!keys || count <= 0) return result;
    const QByteArray prefixUtf8 = prefix.toUtf8();
    std::vector<std::pair<qint64, const char*>> found;
    for (const auto& [key, v] : *keys) {
        const auto n = indexOfKey(key.pItem, prefixUtf8);
        if (n && *n >= first && *n - first < count) found.emplace_back(*n, v);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    result.reserve(static_cast<qsizetype>(found.size()));
    for (const auto& entry : found) result.append(QString::fromUtf8(entry.second));
    return result;
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    if (!canHold(value)) return false;
    impl_->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), value.toUtf8().constData());
    return true;
}

void IniDocument::addSection(const QString& section) {
    impl_->ini.SetValue(section.toUtf8().constData(), nullptr, nullptr);
}

void IniDocument::eraseSection(const QString& section) { impl_->ini.Delete(section.toUtf8().constData(), nullptr); }

bool IniDocument::canHold(QStringView value) {
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) && !value.contains(QChar(u'\0'));
}

std::optional<qint64> IniDocument::parseInteger(QStringView text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) ++i;
    if (i == text.size()) return std::nullopt;
    qint64 n = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        // Far beyond every field's range; stopping here keeps the sum in bounds.
        if (n > 1'000'000'000'000LL) return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return negative ? -n : n;
}

}  // namespace dotscope::app
