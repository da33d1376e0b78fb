/*
 * Reads a version block as a tree of nodes that each begin with their own length, and descends
 * from the root through StringFileInfo and its tables to the first FileVersion string. One
 * function checks a node's header against the end of its parent, another steps from sibling to
 * sibling, so a read stays within the node it belongs to. On Windows the running program's own
 * resource is loaded and takes the same walk; elsewhere the caller's fallback is the answer.
 */
#include "version_resource.h"

#include <QtEndian>

#include <optional>

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace dotscope::app {
namespace {

// One node of the block: wLength, wValueLength, wType, a key of UTF-16 units
// ending in 0, its value and its children, each at a multiple of four bytes
// from the start of the block.
struct Node {
    qsizetype begin = 0;
    qsizetype end = 0;  // begin + wLength
    QString key;
    qsizetype value = 0;      // where the value starts
    qsizetype valueSize = 0;  // in bytes
    qsizetype children = 0;   // where the first child starts
};

// Rounds up to a multiple of four: 38 gives 40, and 40 stays 40.
constexpr qsizetype aligned(qsizetype at) { return (at + 3) & ~qsizetype{3}; }

std::uint16_t wordAt(QByteArrayView block, qsizetype at) { return qFromLittleEndian<std::uint16_t>(block.data() + at); }

// The node at `at`, which must lie within [at, limit).
std::optional<Node> nodeAt(QByteArrayView block, qsizetype at, qsizetype limit) {
    // The three header words take six bytes; wordAt checks no bounds, so this comes before the
    // first read.
    if (at + 6 > limit) return std::nullopt;
    Node node;
    node.begin = at;
    const qsizetype length = wordAt(block, at);
    const qsizetype valueLength = wordAt(block, at + 2);
    const bool text = wordAt(block, at + 4) == 1;
    node.end = at + length;
    // A length below 6 cannot hold the header, and a length of 0 would keep eachChild at the same
    // offset forever.
    if (length < 6 || node.end > limit) return std::nullopt;
    qsizetype p = at + 6;
    for (;; p += 2) {
        if (p + 2 > node.end) return std::nullopt;
        const char16_t unit = wordAt(block, p);
        if (unit == 0) break;
        node.key += QChar(unit);
    }
    // For a root with the 15-unit key VS_VERSION_INFO, the terminator is at 36, so the value
    // starts at aligned(38) = 40; with 52 bytes of value the children start at 92.
    node.value = aligned(p + 2);
    // A text node counts its value in UTF-16 units, other nodes in bytes: 5 units are 10 bytes.
    node.valueSize = text ? valueLength * 2 : valueLength;
    // A value said to run past its node is cut at the node's end; it becomes empty when the
    // alignment alone already passes that end.
    if (node.value + node.valueSize > node.end) node.valueSize = std::max<qsizetype>(0, node.end - node.value);
    node.children = aligned(node.value + node.valueSize);
    return node;
}

// Visits children in stored order until visit returns true, and passes that true on. A malformed
// child ends the walk with false, since its length cannot lead to the next one.
template <typename Visit>
bool eachChild(QByteArrayView block, const Node& parent, Visit visit) {
    for (qsizetype at = parent.children; at < parent.end;) {
        const auto child = nodeAt(block, at, parent.end);
        if (!child) return false;
        if (visit(*child)) return true;
        at = aligned(child->end);
    }
    return false;
}

QString textOf(QByteArrayView block, const Node& node) {
    QString text;
    for (qsizetype p = node.value; p + 2 <= node.value + node.valueSize; p += 2) {
        const char16_t unit = wordAt(block, p);
        if (unit == 0) break;
        text += QChar(unit);
    }
    return text;
}

}  // namespace

QString fileVersionOf(QByteArrayView versionInfo) {
    QString found = QStringLiteral("Unknown");
    const auto root = nodeAt(versionInfo, 0, versionInfo.size());
    if (!root) return found;
    // The innermost true travels up through all three walks, so the first FileVersion ends the
    // search; a table without one returns false and the next is tried.
    eachChild(versionInfo, *root, [&](const Node& info) {
        if (info.key != QLatin1String("StringFileInfo")) return false;
        return eachChild(versionInfo, info, [&](const Node& table) {
            return eachChild(versionInfo, table, [&](const Node& entry) {
                if (entry.key != QLatin1String("FileVersion")) return false;
                found = textOf(versionInfo, entry);
                return true;
            });
        });
    });
    return found;
}

QString runningProgramVersion(const QString& fallback) {
#ifdef _WIN32
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return QStringLiteral("Unknown.");
        // A path that does not fit returns the full buffer size, so only a smaller count means it
        // is whole; otherwise the buffer doubles, from 260 to 520 and on.
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.data(), &handle);
    if (size == 0) return QStringLiteral("Unknown.");
    QByteArray block(static_cast<qsizetype>(size), '\0');
    if (!GetFileVersionInfoW(path.data(), 0, size, block.data())) return QStringLiteral("Unknown.");
    (void)fallback;
    return fileVersionOf(block);
#else
    return fallback.isEmpty() ? QStringLiteral("Unknown.") : fallback;
#endif
}

}  // namespace dotscope::app
