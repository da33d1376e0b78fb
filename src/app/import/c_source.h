#pragma once
// A FONTX2 font as C source for firmware: the file's bytes as an array.

#include "fontx/fontx_file.h"
#include "lcd/framebuffer.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdint>
#include <span>

namespace dotscope::app {

// A C identifier: a letter or underscore, then letters, digits and
// underscores, and no keyword of C (C23 included).
bool isCIdentifier(const QString& name);

// The identifier a file name gives: the name before its first dot, every
// other character an underscore, "font_" before a leading digit, "_" after a
// keyword.
QString cIdentifierFromFileName(const QString& path);

// A header: an include guard, a comment with the font's name, cell, code type
// and blocks, "#define IDENT_SIZE N" and "static const uint8_t IDENT[N]" with
// the file's bytes, 16 a line.
QByteArray cSource(const fontx::FontxFile& font, const QString& ident);

// Any bytes as such a header, under a comment of the lines given (printable
// ASCII, without the comment's own marks).
QByteArray cArraySource(std::span<const std::uint8_t> bytes, const QString& ident, const QByteArrayList& comment);

// A panel's framebuffer (lcd::framebufferBytes) as such a header, the comment
// saying the panel's size and how the bytes are laid out.
QByteArray framebufferSource(std::span<const std::uint8_t> bytes, const QString& ident, lcd::PanelSize panel,
                             lcd::FramebufferLayout layout);

}  // namespace dotscope::app
