#include "dropped_files.h"

#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"
#include "tfname.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <span>

namespace dotscope::app {

namespace {

bool isFont(const QString& name) {
    const QString ext = asciiLower(pathExt(name));
    return ext == QStringLiteral(".fnt") || ext == QStringLiteral(".tlf");
}

bool isText(const QString& name) { return asciiLower(pathExt(name)) == QStringLiteral(".txt"); }

DroppedFiles fontsOf(const QStringList& names) {
    DroppedFiles files;
    for (const QString& name : names)
        if (isFont(name)) files.fonts << name;
    return files;
}

}  // namespace

DroppedFiles classifyDropped(const QStringList& names) {
    DroppedFiles dropped = fontsOf(names);
    if (names.size() == 1 && isText(names.constFirst())) dropped.text = names.constFirst();
    return dropped;
}

DroppedFiles classifyArguments(const QStringList& names) {
    DroppedFiles named = fontsOf(names);
    if (!names.isEmpty() && isText(names.constLast())) named.text = names.constLast();
    return named;
}

namespace {

// The probe gives one answer for every file it refuses; a user is told which.
FontBatch refusedBy(const QString& path) {
    FontBatch batch;
    batch.refused = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        batch.refusal = FontRefusal::notFound;
        return batch;
    }
    // Only a regular file is opened: a pipe could keep the read waiting.
    if (!info.isFile()) {
        batch.refusal = FontRefusal::notAFile;
        return batch;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        batch.refusal = FontRefusal::unreadable;
        return batch;
    }
    const QByteArray head = file.read(17);
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(head.constData()),
                          static_cast<std::size_t>(head.size()));
    if (head.size() == 17 && fontx::hasSignature(bytes)) {
        batch.refusal = FontRefusal::codeType;
        batch.refusedCodeType = bytes[16];
    }
    return batch;
}

}  // namespace

FontBatch splitFontBatch(const QStringList& paths) {
    FontBatch batch;
    for (const QString& path : paths) {
        const auto kind = fontx::knownCodeType(fontx::getFontType(fontx::pathFromUtf8(path.toStdString())));
        if (!kind) return refusedBy(path);
        (*kind == fontx::CodeType::kanji ? batch.kanji : batch.ank) << path;
    }
    return batch;
}

}  // namespace dotscope::app
