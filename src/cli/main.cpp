#include "render_cli.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QUtf8StringView>

#include <cstdio>

namespace {

// The bytes of an argument as C escapes where they are not printable ASCII.
void printEscaped(std::FILE* to, QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
            std::fputc(b, to);
        else
            std::fprintf(to, "\\x%02X", b);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads arguments as UTF-8 and turns bytes that are none into U+FFFD:
    // a file name in another encoding would name another file (an output
    // written under a name nobody gave) or none. Such a name is refused
    // before anything is read or written.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView bytes(argv[i]);
        if (QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8()) continue;
        std::fputs("dotscope-render: argument \"", stderr);
        printEscaped(stderr, bytes);
        std::fputs(
            "\" is not UTF-8; file names are taken in UTF-8 only (rename the file, or use a link "
            "with a UTF-8 name)\n",
            stderr);
        return dotscope::cli::kExitBadArgument;
    }
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return dotscope::cli::runCli(args, stdout, stderr);
}
