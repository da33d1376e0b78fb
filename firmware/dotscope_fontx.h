/* dotscope_fontx: FONTX2 fonts drawn on a microcontroller's panel, dot for dot
 * as Dotscope's preview draws them.
 *
 * Copy this header and dotscope_fontx.c into your firmware. C99, also C++;
 * nothing but <stdint.h>, <stddef.h> and <stdbool.h>; no allocation, no
 * floating point, no recursion. Fonts are byte arrays (in flash on AVR: see
 * DSFX_FONT_BYTE in dotscope_fontx.c); texts are Shift-JIS bytes in RAM.
 *
 * SPDX-License-Identifier: 0BSD
 */
#ifndef DOTSCOPE_FONTX_H
#define DOTSCOPE_FONTX_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
    DSFX_OK = 0,
    DSFX_NOT_FONTX = 1,  /* no "FONTX" signature (any letter case), or fewer than 17 bytes */
    DSFX_CUT_SHORT = 2,  /* a Kanji font without its block count (17 bytes) */
    DSFX_WRONG_KIND = 3, /* an ANK font where a Kanji font is wanted, or the other way round,
                            or a code type that is neither */
    DSFX_BAD_ARGUMENT = 4
} dsfx_status;

typedef enum { DSFX_ANK = 0, DSFX_KANJI = 1 } dsfx_kind;

/* A font checked by dsfx_open_font. Only its bytes' address is kept: the
 * array must stay where it is while the font is used. */
typedef struct {
    const uint8_t *bytes;
    uint32_t length;
    uint32_t data_start; /* ANK: 17; Kanji: after the block table the header declares */
    uint16_t fontbytes;  /* bytes of one glyph */
    uint8_t xsize;
    uint8_t ysize;
    uint8_t stride; /* bytes of one glyph row */
    uint8_t blocks; /* Kanji: whole block entries the file holds */
    uint8_t kind;
} dsfx_font;

/* Checks the header of a FONTX2 file of `length` bytes. Nothing is ever read
 * past `length`: glyph bytes the file lacks are zero, and a Kanji code that
 * lies in no block is blank. */
dsfx_status dsfx_open_font(dsfx_font *font, const uint8_t *bytes, uint32_t length, dsfx_kind kind);

/* Where a glyph's bytes lie: dsfx_glyph_byte reads them, zero where the file
 * holds none. */
typedef struct {
    const dsfx_font *font;
    uint32_t start; /* file offset of byte 0; may lie before the file (wrapped) */
    uint8_t where;  /* 0 blank, 1 wholly in the file, 2 partly */
} dsfx_glyph;

/* The glyph of a code: a Kanji code by the binary search of the blocks (a code
 * outside the block found is blank), an ANK code by its low byte. */
void dsfx_find_glyph(const dsfx_font *font, uint16_t code, dsfx_glyph *glyph);
uint8_t dsfx_glyph_byte(const dsfx_glyph *glyph, uint16_t index);

/* How text is laid out, as Dotscope's view state has it. Positions are those
 * of the preview's image, whose dot (1, 1) is the panel's (0, 0): a character
 * is drawn while the pen's top-left corner is at most limit_x, limit_y (give
 * the panel's width and height to draw just what fits it). */
typedef struct {
    int16_t gap_x;      /* dots after every character, -255 to 255 */
    int16_t gap_y;      /* dots before every line, -255 to 255 */
    int32_t limit_x;    /* -100000 to 100000 */
    int32_t limit_y;    /* -100000 to 100000 */
    uint16_t tab_count; /* a tab draws this many spaces, 0 to 1000 */
} dsfx_style;

/* Gaps 0, the limits the panel's size, 4 spaces a tab. */
dsfx_style dsfx_style_for_panel(uint16_t width, uint16_t height);

typedef enum {
    DSFX_PAGES = 0, /* pages of 8 rows; a byte per column, lowest bit on top (SSD1306, SH1106, ST7565) */
    DSFX_ROWS = 1,  /* (width + 7) / 8 bytes a row, highest bit on the left */
    DSFX_RUNS = 2   /* no buffer: each row of each cell handed to `run` in runs */
} dsfx_layout;

/* A run of `length` dots from (x, y) on the panel to the right, all set (on)
 * or all clear: a cell is opaque, so a cell drawn over another clears its dots. */
typedef void (*dsfx_run_fn)(void *context, uint16_t x, uint16_t y, uint16_t length, bool on);

typedef struct {
    uint8_t *buffer; /* DSFX_PAGES: width * ((height + 7) / 8) bytes; DSFX_ROWS: ((width + 7) / 8) * height */
    uint16_t width;
    uint16_t height;
    uint8_t layout;  /* a dsfx_layout */
    dsfx_run_fn run; /* DSFX_RUNS */
    void *context;   /* handed to run */
} dsfx_panel;

/* Bytes the buffer of a panel in that layout takes (0 for DSFX_RUNS). */
size_t dsfx_buffer_size(uint16_t width, uint16_t height, dsfx_layout layout);

/* Clears the buffer (not for DSFX_RUNS) and draws `length` bytes of Shift-JIS
 * text: CR, LF and CR LF end a line; 0x81-0x9F and 0xE0-0xFC lead a Kanji code
 * (a lead byte that ends its line draws nothing), every other byte, the
 * half-width katakana 0xA1-0xDF among them, is an ANK code; a tab draws
 * tab_count spaces. Either font may be NULL: its characters take no room.
 * Texts up to 1,000,000 bytes. */
dsfx_status dsfx_draw_text(const dsfx_panel *panel, const dsfx_style *style, const dsfx_font *kanji,
                           const dsfx_font *ank, const uint8_t *text, size_t length);

#ifdef __cplusplus
}
#endif

#endif
