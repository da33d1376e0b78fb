#include "dropped_files.h"

#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"
#include "tfname.h"

namespace dotscope::app {

DroppedFiles classifyDropped(const QStringList& names) {
    DroppedFiles dropped;
    QString text;
    for (const QString& name : names) {
        const QString ext = asciiLower(pathExt(name));
        if (ext == QStringLiteral(".fnt") || ext == QStringLiteral(".tlf"))
            dropped.fonts << name;
        else if (ext == QStringLiteral(".txt"))
            text = name;
    }
    if (names.size() == 1) dropped.text = text;
    return dropped;
}

FontBatch splitFontBatch(const QStringList& paths) {
    FontBatch batch;
    for (const QString& path : paths) {
        const auto kind = fontx::knownCodeType(fontx::getFontType(fontx::pathFromUtf8(path.toStdString())));
        if (!kind) return {{}, {}, path};
        (*kind == fontx::CodeType::kanji ? batch.kanji : batch.ank) << path;
    }
    return batch;
}

}  // namespace dotscope::app
