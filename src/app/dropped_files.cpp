/*
 * Sorts incoming paths into fonts and a text by extension, and fonts into Kanji and ANK by what
 * their files hold. The two classifiers share fontsOf and differ only in which name may be the
 * text; they look at names alone. splitFontBatch probes the files themselves and stops at the
 * first one that gives no kind.
 */
#include "dropped_files.h"

#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"
#include "tfname.h"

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
    // Only the last place counts: for "a.txt b.fnt" the text stays empty and a.txt appears in
    // neither field.
    if (!names.isEmpty() && isText(names.constLast())) named.text = names.constLast();
    return named;
}

FontBatch splitFontBatch(const QStringList& paths) {
    FontBatch batch;
    for (const QString& path : paths) {
        const fontx::FontTypeProbe probe = fontx::probeFontType(fontx::pathFromUtf8(path.toStdString()));
        const auto kind = probe.kind();
        // A fresh FontBatch is returned instead of batch, so fonts sorted before the refused file
        // are dropped too.
        if (!kind) return {{}, {}, fileErrorOf(probe, path)};
        (*kind == fontx::CodeType::kanji ? batch.kanji : batch.ank) << path;
    }
    return batch;
}

}  // namespace dotscope::app
