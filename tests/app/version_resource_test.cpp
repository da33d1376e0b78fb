/*
 * Builds version blocks in memory, node by node, and checks which string app::fileVersionOf takes
 * from them. The helpers nest as the format does: word writes two bytes, text and node are made of
 * words, entry is one string, and versionInfo wraps string tables into a whole block. One test
 * covers the choice among tables and keys, the other cuts and corrupts a block.
 */
#include "app/version_resource.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>
#include <vector>

using namespace dotscope;

namespace {

// A node of a version block as the resource compiler lays it out: each part
// at a multiple of four bytes.
void pad(QByteArray& b) {
    while (b.size() % 4) b.append('\0');
}
void word(QByteArray& b, qsizetype w) {
    const auto v = qToLittleEndian(static_cast<quint16>(w));
    b.append(reinterpret_cast<const char*>(&v), 2);
}

// Padding is counted from this node's own start. It still holds once the node is nested, because
// the parent pads to a multiple of four before appending it.
QByteArray node(const QString& key, const QByteArray& value, bool text, const std::vector<QByteArray>& children) {
    QByteArray b;
    word(b, 0);
    // Text values give their length in UTF-16 units, terminator included, binary ones in bytes:
    // "9.9" takes 8 bytes and is written as 4.
    word(b, text ? value.size() / 2 : value.size());
    word(b, text ? 1 : 0);
    for (const QChar c : key) word(b, c.unicode());
    word(b, 0);
    pad(b);
    b += value;
    for (const auto& child : children) {
        pad(b);
        b += child;
    }
    // The total is known only now, so it replaces the zero written first. Padding after a child
    // counts in the parent and not in the child.
    const auto length = qToLittleEndian(static_cast<quint16>(b.size()));
    std::memcpy(b.data(), &length, 2);
    return b;
}

QByteArray text(const QString& s) {
    QByteArray b;
    for (const QChar c : s) word(b, c.unicode());
    word(b, 0);
    return b;
}

QByteArray entry(const QString& key, const QString& value) { return node(key, text(value), true, {}); }

QByteArray versionInfo(const std::vector<QByteArray>& tables) {
    const QByteArray fixed(52, '\x01');  // VS_FIXEDFILEINFO: not read
    const QByteArray varInfo = node(
        QStringLiteral("VarFileInfo"), {}, true,
        {node(QStringLiteral("Translation"), QByteArray("\x11\x04\xE4\x04", 4), false, {})});
    return node(QStringLiteral("VS_VERSION_INFO"), fixed, false,
                {varInfo, node(QStringLiteral("StringFileInfo"), {}, true, tables)});
}

}  // namespace

TEST(VersionResource, TheFirstFileVersionOfTheStringTables) {
    const QByteArray japanese = node(QStringLiteral("041104E4"), {}, true,
                                     {entry(QStringLiteral("ProductName"), QStringLiteral("Dotscope")),
                                      entry(QStringLiteral("FileVersion"), QStringLiteral("0.3.3.128"))});
    const QByteArray english = node(QStringLiteral("040904B0"), {}, true,
                                    {entry(QStringLiteral("FileVersion"), QStringLiteral("9.9"))});
    EXPECT_EQ(app::fileVersionOf(versionInfo({japanese, english})), QStringLiteral("0.3.3.128"));
    EXPECT_EQ(app::fileVersionOf(versionInfo({english, japanese})), QStringLiteral("9.9"));
    const QByteArray lowerCase = node(QStringLiteral("041104E4"), {}, true,
                                      {entry(QStringLiteral("fileversion"), QStringLiteral("1"))});
    // Keys are matched by case, and a table without the exact key does not end the search: the
    // next one is read. "Unknown" is the answer when no table has it.
    EXPECT_EQ(app::fileVersionOf(versionInfo({lowerCase, english})), QStringLiteral("9.9"));
    EXPECT_EQ(app::fileVersionOf(versionInfo({lowerCase})), QStringLiteral("Unknown"));
    EXPECT_EQ(app::fileVersionOf(versionInfo({})), QStringLiteral("Unknown"));
}

// Lengths that point past the block, and a block cut anywhere, never read past
// its end; what is whole is still found.
TEST(VersionResource, ABrokenBlockIsReadAsFarAsItIsWhole) {
    const QByteArray block = versionInfo({node(QStringLiteral("041104E4"), {}, true,
                                               {entry(QStringLiteral("FileVersion"), QStringLiteral("1.2.3.4"))})});
    for (qsizetype n = 0; n < block.size(); ++n) {
        const QString version = app::fileVersionOf(QByteArrayView(block).first(n));
        // A cut inside the value may leave a shortened version, which has to start with "1.2" to
        // pass.
        EXPECT_TRUE(version == QStringLiteral("Unknown") || version.startsWith(QStringLiteral("1.2"))) << n;
    }
    QByteArray overlong = block;
    overlong[0] = '\xFF';
    overlong[1] = '\xFF';
    EXPECT_EQ(app::fileVersionOf(overlong), QStringLiteral("Unknown"));
    // Three bytes are less than the header of three words.
    EXPECT_EQ(app::fileVersionOf(QByteArray(3, '\0')), QStringLiteral("Unknown"));
}
