#include "ini_document.h"

#include <SimpleIni.h>

#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <type_traits>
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
bool needsQuotes(QByteArrayView value) {
    if (value.isEmpty()) return false;
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    return isSpace(value.front()) || isSpace(value.back()) ||
           (value.size() >= 2 && value.front() == '"' && value.back() == '"');
}

// A string as SimpleIni takes it: UTF-8 with a NUL at the end. Short ASCII
// strings, the names and numbers of the settings file, stay on the stack.
class Utf8 {
public:
    explicit Utf8(QAnyStringView text) {
        text.visit([this](auto view) {
            using View = decltype(view);
            const auto n = view.size();
            if constexpr (std::is_same_v<View, QUtf8StringView>) {
                bytes_.resize(n + 1);
                std::memcpy(bytes_.data(), view.data(), static_cast<std::size_t>(n));
                bytes_.back() = '\0';
            } else if constexpr (std::is_same_v<View, QStringView>) {
                // Qt's encoder, as QString::toUtf8 has it, straight into the buffer.
                QStringEncoder encoder(QStringEncoder::Utf8);
                bytes_.resize(encoder.requiredSpace(n) + 1);
                char* end = encoder.appendToBuffer(bytes_.data(), view);
                *end = '\0';
            } else {
                const QByteArray utf8 = view.toString().toUtf8();
                bytes_.resize(utf8.size() + 1);
                std::memcpy(bytes_.data(), utf8.constData(), static_cast<std::size_t>(utf8.size()) + 1);
            }
        });
    }
    const char* get() const { return bytes_.constData(); }

private:
    QVarLengthArray<char, 256> bytes_;
};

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
    // SimpleIni stops at a NUL, so whatever follows one is not read (the
    // settings file's reader turns them into line breaks first); that and a
    // failed allocation both leave a document with what was read so far.
    doc.impl_->ini.LoadData(utf8.data(), static_cast<size_t>(utf8.size()));
    return doc;
}

QByteArray IniDocument::serialize() const {
    // Written here rather than by SimpleIni, which puts two blank lines between
    // sections and leaves a value with quotes at both ends to lose them.
    const CSimpleIniA& ini = impl_->ini;
    const QByteArrayView newline = SI_NEWLINE_A;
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
            const QByteArrayView value(ini.GetValue(section.pItem, key.pItem, ""));
            out += key.pItem;
            out += '=';
            const bool quoted = needsQuotes(value);
            if (quoted) out += '"';
            out += value;
            if (quoted) out += '"';
            out += newline;
        }
    }
    return out;
}

std::optional<QString> IniDocument::value(QAnyStringView section, QAnyStringView key) const {
    const char* v = impl_->ini.GetValue(Utf8(section).get(), Utf8(key).get(), nullptr);
    if (!v) return std::nullopt;
    return QString::fromUtf8(v);
}

QStringList IniDocument::indexedValues(QAnyStringView section, QStringView prefix, qint64 first, qint64 count) const {
    QStringList result;
    const CSimpleIniA::TKeyVal* keys = impl_->ini.GetSection(Utf8(section).get());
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

bool IniDocument::setValue(QAnyStringView section, QAnyStringView key, QAnyStringView value) {
    if (!canHold(value)) return false;
    impl_->ini.SetValue(Utf8(section).get(), Utf8(key).get(), Utf8(value).get());
    return true;
}

void IniDocument::addSection(QAnyStringView section) { impl_->ini.SetValue(Utf8(section).get(), nullptr, nullptr); }

void IniDocument::eraseSection(QAnyStringView section) { impl_->ini.Delete(Utf8(section).get(), nullptr); }

bool IniDocument::canHold(QAnyStringView value) {
    return value.visit([](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return !view.contains(u'\n') && !view.contains(u'\r') && !view.contains(QChar(u'\0'));
        } else {
            // UTF-8 and Latin-1 spell these three as the same single bytes.
            const QByteArrayView bytes(view.data(), view.size());
            return !bytes.contains('\n') && !bytes.contains('\r') && !bytes.contains('\0');
        }
    });
}

void IniWriter::section(QAnyStringView name) {
    if (!out_.isEmpty()) out_ += SI_NEWLINE_A;
    out_ += '[';
    out_ += Utf8(name).get();
    out_ += ']';
    out_ += SI_NEWLINE_A;
}

bool IniWriter::value(QAnyStringView key, QAnyStringView value) {
    if (!IniDocument::canHold(value)) return false;
    const Utf8 bytes(value);
    const QByteArrayView text(bytes.get());
    out_ += Utf8(key).get();
    out_ += '=';
    const bool quoted = needsQuotes(text);
    if (quoted) out_ += '"';
    out_ += text;
    if (quoted) out_ += '"';
    out_ += SI_NEWLINE_A;
    return true;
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
