#pragma once
// Pictures of the view as PNG files: the one writer behind the window's image
// export and every command of dotscope-render that writes a picture.

#include "file_error.h"
#include "lcd/bitmap.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace dotscope::app {

// A PNG of the picture's colours (the alpha byte of its pixels is ignored).
// A picture of at most 256 colours, which a view of a few text colours, a
// frame and the grid always is, is written with a palette at the fewest bits
// a pixel that hold its colours (1, 2, 4 or 8): a quarter or less of the data
// of RGB, so it is smaller and quicker to compress. Any other picture is 8-bit RGB.
QByteArray encodePng(const lcd::Bitmap& picture);

// Encoded and written whole or not at all; the error of the write, if any.
std::optional<FileError> writePngFile(const QString& path, const lcd::Bitmap& picture);

}  // namespace dotscope::app
