#pragma once
// A FONTX2 font as C source for firmware: the file's bytes as an array.

#include "app/c_identifier.h"
#include "fontx/fontx_file.h"
#include "lcd/framebuffer.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdint>
#include <span>

namespace dotscope::app {

// Where and how the array is placed, for the toolchain it is built with.
struct CArrayForm {
    bool progmem = false;  // AVR: in flash, read with pgm_read_byte (<avr/pgmspace.h>)
    QString section;       // __attribute__((section(...))) for a linker script's region; empty: none
    int align = 0;         // __attribute__((aligned(N))); 0: none
};

// A section name as linker scripts write them: letters, digits and "_.$-".
bool isSectionName(const QString& name);

// A header: an include guard, a comment with the font's name, cell, code type
// and blocks, "#define IDENT_SIZE N" and "static const uint8_t IDENT[N]" with
// the file's bytes, 16 a line.
QByteArray cSource(const fontx::FontxFile& font, const QString& ident, const CArrayForm& form = {});

// The same as a header with the declarations (IDENT_SIZE, the cell as
// IDENT_WIDTH and IDENT_HEIGHT, IDENT_CODE_TYPE, IDENT_BLOCKS and the array
// extern) and a .c with the data, which includes the header by headerName.
struct CSourcePair {
    QByteArray header;
    QByteArray source;
};
CSourcePair cSourceSplit(const fontx::FontxFile& font, const QString& ident, const QString& headerName,
                         const CArrayForm& form = {});

// Any bytes as such a header, under a comment of the lines given (printable
// ASCII, without the comment's own marks).
QByteArray cArraySource(std::span<const std::uint8_t> bytes, const QString& ident, const QByteArrayList& comment,
                        const CArrayForm& form = {});

// Bytes as the lines of an initializer, 16 a line, each line indented.
QByteArray cBytesInitializer(std::span<const std::uint8_t> bytes, const char* indent);

// A panel's framebuffer (lcd::framebufferBytes) as such a header, the comment
// saying the panel's size and how the bytes are laid out. With several
// screens, bytes holds them one after another and the array has a row per
// screen, their count IDENT_SCREENS.
QByteArray framebufferSource(std::span<const std::uint8_t> bytes, const QString& ident, lcd::PanelSize panel,
                             const lcd::FramebufferFormat& format, std::size_t screens = 1,
                             const CArrayForm& form = {});

}  // namespace dotscope::app
