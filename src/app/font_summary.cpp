#include "font_summary.h"

#include "fontx/fontx_io.h"

namespace dotscope::app {

FontSummary summariseFont(const QString& path) {
    FontSummary summary;
    const fontx::FileBytes head = fontx::readFileHead(fontx::pathFromUtf8(path.toStdString()), fontx::kHeaderSize);
    const fontx::LoadError error = head.failure.error;
    if (error == fontx::LoadError::notFound || error == fontx::LoadError::folder) return summary;
    // The signature and the code type byte make a font of it, as they make
    // one of a file that is added; a block count cut off reads as none.
    if (!head.ok() || !fontx::hasSignature(head.bytes) || head.bytes.size() <= 16) {
        summary.state = FontSummary::State::notAFont;
        return summary;
    }
    summary.state = FontSummary::State::font;
    fontx::readFontxInfo(head.bytes, summary.info);
    return summary;
}

QString cellSizeText(const FontSummary& summary) {
    if (summary.state != FontSummary::State::font) return {};
    return QStringLiteral("%1×%2").arg(summary.info.xsize).arg(summary.info.ysize);
}

}  // namespace dotscope::app
