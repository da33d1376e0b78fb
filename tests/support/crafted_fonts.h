#pragma once
// Hostile font files, made in code rather than kept: the inputs that once
// cost an import minutes of time or gigabytes of memory.

#include <QByteArray>

#include <cstdint>

namespace dotscope::test {

// A BDF of count glyphs, each with a box of width x height dots and no
// bitmap rows: FreeType makes every glyph's bitmap while it opens the file.
QByteArray boxBombBdf(int count, int width, int height);

// bytes, then zeros of that many bytes, gzip-compressed (the zeros are never
// held in memory whole).
QByteArray gzipped(const QByteArray& bytes, std::uint64_t zeros = 0);

// The PCF font (uncompressed) with padding zero bytes inserted before its
// tables and the glyphs of its bitmap table stored in reverse order, so that
// each glyph read in order lies before the one read before it. Empty when
// pcf is no PCF.
QByteArray spreadPcf(const QByteArray& pcf, std::uint32_t padding);

// The whole of a gzip-compressed file inflated; empty on any failure.
QByteArray gunzipped(const QByteArray& bytes);

}  // namespace dotscope::test
