#include "fontx/cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifdef DOTSCOPE_HAVE_ICU
#include <unicode/ucnv.h>
#endif

namespace cp932 = dotscope::fontx::cp932;

namespace {

constexpr std::uint8_t byte(unsigned b) { return static_cast<std::uint8_t>(b); }

std::u16string decoded(std::initializer_list<std::uint8_t> bytes) {
    const std::vector<std::uint8_t> in(bytes);
    std::u16string out(in.size(), u'\0');
    out.resize(cp932::decode(in.data(), in.size(), out.data()));
    return out;
}

}  // namespace

// Cases every platform checks, the Windows build included, where there is no
// ICU to compare with.
TEST(Cp932, KnownCodesBothWays) {
    struct Case {
        char32_t unicode;
        std::uint16_t code;
    } cases[] = {
        {U'A', 0x41},        {U'\\', 0x5C},       {U'~', 0x7E},    {U'\x1A', 0x1A}, {U'\x7F', 0x7F}, {U'｡', 0xA1},
        {U'ﾟ', 0xDF},        {U'　', 0x8140},     {U'あ', 0x82A0}, {U'漢', 0x8ABF}, {U'①', 0x8740},  {U'纊', 0xFA5C},
        {U'\uE000', 0xF040}, {U'\uE757', 0xF9FC}, {U'≒', 0x81E0},  {U'∵', 0x81E6},  {U'￢', 0x81CA},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932::encode(c.unicode), c.code) << std::hex << std::uint32_t{c.unicode};
        const char16_t back = c.code > 0xFF ? cp932::decodePair(byte(c.code >> 8u), byte(c.code & 0xFFu))
                                            : cp932::decodeByte(byte(c.code));
        EXPECT_EQ(back, c.unicode) << std::hex << c.code;
    }
    // Codes the code page has twice (NEC's and IBM's rows) read as the same
    // character; writing gives the one code above.
    EXPECT_EQ(cp932::decodePair(0x87, 0x90), u'≒');
    EXPECT_EQ(cp932::decodePair(0xED, 0x40), u'纊');
    EXPECT_EQ(cp932::decodePair(0xEE, 0xF9), u'￢');
}

TEST(Cp932, TheJisSpellingsAndWhatHasNoForm) {
    struct Case {
        char32_t unicode;
        std::uint16_t code;
    } cases[] = {
        {U'〜', 0x8160},
        {U'−', 0x817C},
        {U'‖', 0x8161},
        {U'—', 0x815C},
        {U'¢', 0x8191},
        {U'£', 0x8192},
        {U'¬', 0x81CA},
        {U'¥', 0x5C},
        {U'‾', 0x7E},
        {U'€', cp932::kNoForm},
        {0xD800, cp932::kNoForm},
        {0xDFFF, cp932::kNoForm},
        {0x200B, cp932::kNoForm},
        {0xFEFF, cp932::kNoForm},
        {0xFFFD, cp932::kNoForm},
        {0x1F600, cp932::kNoForm},
        {0x20B9F, cp932::kNoForm},
        {0x110000, cp932::kNoForm},
    };
    for (const auto& c : cases) EXPECT_EQ(cp932::encode(c.unicode), c.code) << std::hex << std::uint32_t{c.unicode};
}

// Every byte sequence has one reading.
TEST(Cp932, EveryByteSequenceDecodes) {
    struct Case {
        std::initializer_list<std::uint8_t> bytes;
        std::u16string text;
    } cases[] = {
        {{0x1A, 0x1C, 0x7F}, u"\x1A\x1C\x7F"},  // ASCII, where ICU follows IBM's code page
        {{0x80, 0xA0, 0xFD, 0xFE, 0xFF}, u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {{0x82, 0xA0, 0x41}, u"あA"},
        {{0x82}, u"\uFFFD"},         // a lead byte at the end
        {{0x82, 0x20}, u"\uFFFD "},  // and before a byte that is no trail byte
        {{0x82, 0x7F, 0x82, 0xA0}, u"\uFFFD\x7Fあ"},
        {{0x82, 0x82, 0xA0}, u"ｂ\uFFFD"},  // a lead byte can be a trail byte
        {{0x85, 0x40}, u"\uFFFD"},          // an empty code: one character for both bytes
        {{0xFC, 0xFC, 0xB1}, u"\uFFFDｱ"},
        {{}, u""},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes(c.bytes);
        EXPECT_EQ(decoded(c.bytes), c.text) << testing::PrintToString(bytes);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (cp932::isLeadByte(byte(lead))) {
            EXPECT_EQ(cp932::decodeByte(byte(lead)), 0) << lead;
        }
    }
    EXPECT_EQ(cp932::decodePair(0x41, 0x41), u'\uFFFD');
    EXPECT_EQ(cp932::decodePair(0x82, 0x7F), u'\uFFFD');
}

#ifdef DOTSCOPE_HAVE_ICU
namespace {

// ICU's "windows-31j", with the differences the converter has on purpose.
class IcuCp932 {
public:
    IcuCp932() {
        UErrorCode error = U_ZERO_ERROR;
        converter_ = ucnv_open("windows-31j", &error);
        EXPECT_TRUE(U_SUCCESS(error)) << u_errorName(error);
        ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    }
    ~IcuCp932() { ucnv_close(converter_); }
    IcuCp932(const IcuCp932&) = delete;
    IcuCp932& operator=(const IcuCp932&) = delete;

    std::u16string decode(const std::vector<std::uint8_t>& bytes) {
        std::u16string out(bytes.size() + 4, u'\0');
        UErrorCode error = U_ZERO_ERROR;
        ucnv_reset(converter_);
        const int n = ucnv_toUChars(converter_, out.data(), static_cast<int32_t>(out.size()),
                                    reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                                    &error);
        out.resize(U_SUCCESS(error) ? static_cast<std::size_t>(n) : 0);
        return out;
    }

    // Empty where ICU writes nothing or fails.
    std::vector<std::uint8_t> encode(char16_t c) {
        char out[8];
        UErrorCode error = U_ZERO_ERROR;
        ucnv_reset(converter_);
        const int n = ucnv_fromUChars(converter_, out, 8, reinterpret_cast<const UChar*>(&c), 1, &error);
        if (U_FAILURE(error)) return {};
        return {out, out + n};
    }

private:
    UConverter* converter_ = nullptr;
};

// ICU reads 0x1A, 0x1C and 0x7F as IBM's code page 943 does; it gives U+001A
// for what has no character, where ours gives U+FFFD.
char16_t fromIcu(std::uint8_t byte, char16_t icu) {
    if (byte < 0x80) return byte;
    return icu == 0x1A ? u'\uFFFD' : icu;
}

}  // namespace

TEST(Cp932, EveryCharacterEncodesAsIcuWritesIt) {
    IcuCp932 icu;
    // The JIS spellings take the code page's codes; ICU has none for them.
    const std::pair<char16_t, char16_t> variants[] = {
        {u'〜', u'～'}, {u'−', u'－'}, {u'‖', u'∥'},  {u'—', u'―'}, {u'¢', u'￠'},
        {u'£', u'￡'},  {u'¬', u'￢'}, {u'¥', u'\\'}, {u'‾', u'~'},
    };
    int mismatches = 0;
    for (char32_t c = 0; c < 0x10000 && mismatches < 20; ++c) {
        auto u = static_cast<char16_t>(c);
        for (const auto& [typed, cp932Spelling] : variants)
            if (u == typed) {
                EXPECT_TRUE(icu.encode(typed).empty()) << std::hex << std::uint32_t{c};
                u = cp932Spelling;
            }
        std::uint16_t expected = cp932::kNoForm;
        if (c < 0x80) {
            expected = static_cast<std::uint16_t>(c);  // ASCII, where ICU swaps 0x1A, 0x1C, 0x7F
        } else if (c < 0xD800 || c > 0xDFFF) {
            const auto bytes = icu.encode(u);
            if (bytes.size() == 1 && !cp932::isLeadByte(bytes[0])) expected = bytes[0];
            if (bytes.size() == 2 && cp932::isLeadByte(bytes[0]))
                expected = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
        }
        if (cp932::encode(c) != expected) {
            ADD_FAILURE() << "U+" << std::hex << std::uint32_t{c} << ": " << cp932::encode(c) << ", ICU " << expected;
            ++mismatches;
        }
    }
}

TEST(Cp932, EverySingleByteAndEveryDoubleByteCodeDecodesAsIcuReadsIt) {
    IcuCp932 icu;
    int mismatches = 0;
    auto check = [&](const std::vector<std::uint8_t>& bytes, const std::u16string& expected) {
        std::u16string ours(bytes.size(), u'\0');
        ours.resize(cp932::decode(bytes.data(), bytes.size(), ours.data()));
        if (ours != expected && ++mismatches <= 20)
            ADD_FAILURE() << testing::PrintToString(bytes) << ": " << testing::PrintToString(ours) << ", ICU "
                          << testing::PrintToString(expected);
    };
    for (unsigned b = 0; b < 0x100; ++b) {
        if (cp932::isLeadByte(byte(b))) continue;
        const auto icuText = icu.decode({byte(b)});
        ASSERT_EQ(icuText.size(), 1u) << b;
        check({byte(b)}, std::u16string(1, fromIcu(byte(b), icuText[0])));
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::isLeadByte(byte(lead))) continue;
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const std::vector<std::uint8_t> pair{byte(lead), byte(trail)};
            const auto icuText = icu.decode(pair);
            std::u16string expected;
            if (cp932::isTrailByte(byte(trail))) {
                // One character for both bytes.
                ASSERT_EQ(icuText.size(), 1u) << lead << ' ' << trail;
                expected = std::u16string(1, icuText[0] == 0x1A ? u'\uFFFD' : icuText[0]);
            } else {
                // The lead byte alone, then the other byte on its own, as ICU
                // reads it too (a lead byte there starts a pair of its own).
                ASSERT_GE(icuText.size(), 1u) << lead << ' ' << trail;
                char16_t second = u'\uFFFD';
                if (!cp932::isLeadByte(pair[1])) {
                    const auto alone = icu.decode({pair[1]});
                    ASSERT_EQ(alone.size(), 1u) << trail;
                    EXPECT_EQ(icuText, (std::u16string{u'\x1A', alone[0]})) << lead << ' ' << trail;
                    second = fromIcu(pair[1], alone[0]);
                }
                expected = {u'\uFFFD', second};
            }
            check(pair, expected);
        }
    }
}
#endif
