#include "default_text.h"

namespace dotscope::app {

QStringList defaultTextLines() {
    // Written with escapes where the look of a character would deceive: the
    // full-width colon U+FF1A, the ideographic space U+3000.
    static const char* const kLines[] = {
        "漢字フォント表示",
        "半角\uFF1AThis is ANK strings.",
        "温度\uFF1A14\u2103",
        "湿度\uFF1A65\uFF05",
        "速度\uFF1A37km/s",
        "重さ\uFF1A79.8kg",
        "",
        " ",
        " ",
        "      \u3000\u3000夢の高解像度フォント",
        "",
        "\u3000",
        "",
        "\u2193320x240ドットの枠\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u2192",
        "",
    };
    QStringList lines;
    for (const char* line : kLines) lines << QString::fromUtf8(line);
    return lines;
}

}  // namespace dotscope::app
