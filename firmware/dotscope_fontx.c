/* dotscope_fontx: FONTX2 fonts drawn on a microcontroller's panel.
 * SPDX-License-Identifier: 0BSD
 */
#include "dotscope_fontx.h"

/* Every font byte is read through this macro. Fonts in AVR flash need
 * pgm_read_byte: compile this file with
 *   -include avr/pgmspace.h '-DDSFX_FONT_BYTE(b,i)=pgm_read_byte((b)+(i))'
 * or include it from a file of your own after those two lines. */
#ifndef DSFX_FONT_BYTE
#define DSFX_FONT_BYTE(bytes, offset) ((bytes)[offset])
#endif

#define FONT_BYTE(font, offset) ((uint8_t)DSFX_FONT_BYTE((font)->bytes, (offset)))

/* Lines that start this far left can never come back into view: a line of a
 * million characters moves the pen right by at most 510 dots each. */
#define FAR_LEFT (-(INT32_C(1) << 30))

static uint16_t read_u16(const dsfx_font *font, uint32_t at) {
    return (uint16_t)(FONT_BYTE(font, at) | (uint16_t)(FONT_BYTE(font, at + 1) << 8));
}

dsfx_status dsfx_open_font(dsfx_font *font, const uint8_t *bytes, uint32_t length, dsfx_kind kind) {
    static const char wanted[5] = {'f', 'o', 'n', 't', 'x'};
    uint8_t i;
    uint32_t entries;
    if (!font || (!bytes && length > 0)) return DSFX_BAD_ARGUMENT;
    font->bytes = bytes;
    font->length = length;
    if (length < 17) return DSFX_NOT_FONTX;
    for (i = 0; i < 5; ++i) {
        uint8_t c = FONT_BYTE(font, i);
        if (c >= 'A' && c <= 'Z') c = (uint8_t)(c - 'A' + 'a');
        if (c != (uint8_t)wanted[i]) return DSFX_NOT_FONTX;
    }
    if (FONT_BYTE(font, 16) != (uint8_t)kind) return DSFX_WRONG_KIND;
    font->kind = (uint8_t)kind;
    font->xsize = FONT_BYTE(font, 14);
    font->ysize = FONT_BYTE(font, 15);
    /* (xsize - 1) div 8 + 1: a width of 0 still counts one byte a row. */
    font->stride = (uint8_t)(font->xsize == 0 ? 1 : (font->xsize + 7) / 8);
    font->fontbytes = (uint16_t)(font->stride * font->ysize);
    font->blocks = 0;
    font->data_start = 17;
    if (kind == DSFX_KANJI) {
        uint8_t declared;
        if (length < 18) return DSFX_CUT_SHORT;
        declared = FONT_BYTE(font, 17);
        /* A table cut short lists its whole entries; the declared count still
         * places the glyph data. */
        entries = (length - 18) / 4;
        font->blocks = (uint8_t)(entries < declared ? entries : declared);
        font->data_start = 18 + 4 * (uint32_t)declared;
    }
    return DSFX_OK;
}

/* The offset of a glyph as a 64-bit number kept in two parts: blocks whose
 * last code lies below their first step the offsets of later blocks
 * backwards, and 255 blocks of 65,536 glyphs overflow 32 bits, so only the
 * whole sum tells whether a glyph lies in the file. */
typedef struct {
    uint32_t low;
    int16_t high;
} offset64;

static void add_offset(offset64 *o, int32_t step) {
    const uint32_t before = o->low;
    o->low += (uint32_t)step;
    if (step >= 0 && o->low < before) ++o->high;
    if (step < 0 && o->low > before) --o->high;
}

static void place_glyph(const dsfx_font *font, const offset64 *at, dsfx_glyph *glyph) {
    const uint32_t size = font->fontbytes;
    glyph->where = 0;
    if (at->high == 0) {
        glyph->start = at->low;
        if (at->low < font->length && size <= font->length - at->low)
            glyph->where = 1;
        else if (at->low < font->length)
            glyph->where = 2;
    } else if (at->high == -1 && at->low > UINT32_MAX - size) {
        /* Starts just before the file: its last bytes may be the file's first. */
        glyph->start = at->low;
        glyph->where = 2;
    }
}

void dsfx_find_glyph(const dsfx_font *font, uint16_t code, dsfx_glyph *glyph) {
    offset64 at;
    glyph->font = font;
    glyph->start = 0;
    glyph->where = 0;
    if (!font) return;
    at.low = font->data_start;
    at.high = 0;
    if (font->kind == DSFX_ANK) {
        add_offset(&at, (int32_t)((uint32_t)(code & 0xFF) * font->fontbytes));
    } else {
        uint8_t lo = 0, hi, k;
        uint16_t first;
        if (font->blocks == 0) return;
        hi = (uint8_t)(font->blocks - 1);
        /* The search FONTX2 readers do: last codes only, and never block hi's,
         * so a code above every block lands in the last one. */
        for (;;) {
            uint8_t mid;
            if (hi == lo) break;
            if (hi - lo == 1) {
                if (code > read_u16(font, 18 + 4 * (uint32_t)lo + 2)) lo = hi;
                break;
            }
            mid = (uint8_t)(lo + (hi - lo) / 2);
            if (code <= read_u16(font, 18 + 4 * (uint32_t)mid + 2))
                hi = mid;
            else
                lo = mid;
        }
        first = read_u16(font, 18 + 4 * (uint32_t)lo);
        if (code < first || code > read_u16(font, 18 + 4 * (uint32_t)lo + 2)) return;
        for (k = 0; k < lo; ++k) {
            const int32_t count = (int32_t)read_u16(font, 18 + 4 * (uint32_t)k + 2) -
                                  (int32_t)read_u16(font, 18 + 4 * (uint32_t)k) + 1;
            add_offset(&at, count * (int32_t)font->fontbytes);
        }
        add_offset(&at, (int32_t)(code - first) * (int32_t)font->fontbytes);
    }
    place_glyph(font, &at, glyph);
}

uint8_t dsfx_glyph_byte(const dsfx_glyph *glyph, uint16_t index) {
    uint32_t at;
    if (glyph->where == 1) return FONT_BYTE(glyph->font, glyph->start + index);
    if (glyph->where == 0) return 0;
    at = glyph->start + index; /* wraps for a glyph that starts before the file */
    return at < glyph->font->length ? FONT_BYTE(glyph->font, at) : 0;
}

dsfx_style dsfx_style_for_panel(uint16_t width, uint16_t height) {
    dsfx_style style;
    style.gap_x = 0;
    style.gap_y = 0;
    style.limit_x = width;
    style.limit_y = height;
    style.tab_count = 4;
    return style;
}

size_t dsfx_buffer_size(uint16_t width, uint16_t height, dsfx_layout layout) {
    if (layout == DSFX_PAGES) return (size_t)width * (size_t)((height + 7u) / 8u);
    if (layout == DSFX_ROWS) return (size_t)((width + 7u) / 8u) * (size_t)height;
    return 0;
}

/* Positions on the panel: 16 bits on AVR, the registers' width elsewhere. */
typedef int_fast16_t coord;

/* Floor division by 8 and its remainder, for positions left of or above the panel. */
static coord floor8(coord v) { return (coord)(v >= 0 ? v / 8 : -((7 - v) / 8)); }

/* One cell, xsize x ysize, opaque, with its top-left corner at (x, y) of the
 * panel; what lies outside the panel is dropped. */
static void draw_cell(const dsfx_panel *panel, const dsfx_glyph *glyph, coord x, coord y) {
    /* 16 bits: the caller drops cells that lie wholly outside the panel. */
    const dsfx_font *font = glyph->font;
    const coord xsize = font->xsize, ysize = font->ysize;
    const coord width = (coord)panel->width, height = (coord)panel->height;
    const coord c0 = (coord)(x < 0 ? -x : 0), c1 = (coord)(x + xsize > width ? width - x : xsize);
    const coord r0 = (coord)(y < 0 ? -y : 0), r1 = (coord)(y + ysize > height ? height - y : ysize);
    const uint8_t stride = font->stride;
    coord r;
    if (c0 >= c1 || r0 >= r1) return;

    if (panel->layout == DSFX_PAGES) {
        /* Eight rows of the cell at a time, turned into one byte a column and
         * laid over the one or two pages they cover. */
        const uint16_t pitch = panel->width;
        coord group;
        for (group = (coord)(r0 - (r0 & 7)); group < r1; group = (coord)(group + 8)) {
            const coord top = (coord)(y + group);
            const coord page = floor8(top);
            const uint8_t shift = (uint8_t)(top - 8 * page);
            const uint16_t factor = (uint16_t)(1u << shift);
            uint8_t rows = 0; /* the group's rows that are drawn, bit k for row group + k */
            uint8_t b;
            coord k;
            for (k = 0; k < 8; ++k)
                if (group + k >= r0 && group + k < r1) rows = (uint8_t)(rows | (1u << k));
            for (b = (uint8_t)(c0 / 8); (coord)b * 8 < c1; ++b) {
                uint8_t a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0;
                const uint16_t base = (uint16_t)(group * stride + b);
                uint8_t j;
                if (rows & 0x01) a0 = dsfx_glyph_byte(glyph, base);
                if (rows & 0x02) a1 = dsfx_glyph_byte(glyph, (uint16_t)(base + stride));
                if (rows & 0x04) a2 = dsfx_glyph_byte(glyph, (uint16_t)(base + 2u * stride));
                if (rows & 0x08) a3 = dsfx_glyph_byte(glyph, (uint16_t)(base + 3u * stride));
                if (rows & 0x10) a4 = dsfx_glyph_byte(glyph, (uint16_t)(base + 4u * stride));
                if (rows & 0x20) a5 = dsfx_glyph_byte(glyph, (uint16_t)(base + 5u * stride));
                if (rows & 0x40) a6 = dsfx_glyph_byte(glyph, (uint16_t)(base + 6u * stride));
                if (rows & 0x80) a7 = dsfx_glyph_byte(glyph, (uint16_t)(base + 7u * stride));
                for (j = 0; j < 8; ++j) {
                    const coord c = (coord)(8 * b + j);
                    if (c >= c0 && c < c1) {
                        uint8_t v = 0;
                        uint16_t dots, mask;
                        uint8_t *column = panel->buffer + (uint16_t)(x + c);
                        if (a0 & 0x80) v |= 0x01;
                        if (a1 & 0x80) v |= 0x02;
                        if (a2 & 0x80) v |= 0x04;
                        if (a3 & 0x80) v |= 0x08;
                        if (a4 & 0x80) v |= 0x10;
                        if (a5 & 0x80) v |= 0x20;
                        if (a6 & 0x80) v |= 0x40;
                        if (a7 & 0x80) v |= 0x80;
                        dots = (uint16_t)((uint8_t)(v & rows) * factor);
                        mask = (uint16_t)(rows * factor);
                        if (page >= 0) {
                            uint8_t *at = column + (uint16_t)page * pitch;
                            *at = (uint8_t)((*at & (uint8_t)~mask) | (uint8_t)dots);
                        }
                        if ((mask >> 8) != 0 && page + 1 >= 0) {
                            uint8_t *at = column + (uint16_t)(page + 1) * pitch;
                            *at = (uint8_t)((*at & (uint8_t) ~(mask >> 8)) | (uint8_t)(dots >> 8));
                        }
                    }
                    a0 = (uint8_t)(a0 << 1);
                    a1 = (uint8_t)(a1 << 1);
                    a2 = (uint8_t)(a2 << 1);
                    a3 = (uint8_t)(a3 << 1);
                    a4 = (uint8_t)(a4 << 1);
                    a5 = (uint8_t)(a5 << 1);
                    a6 = (uint8_t)(a6 << 1);
                    a7 = (uint8_t)(a7 << 1);
                }
            }
        }
        return;
    }

    if (panel->layout == DSFX_ROWS) {
        /* Each glyph byte spans one or two bytes of the panel's row; a
         * multiplication shifts it into both at once (AVR has no barrel shifter). */
        const uint16_t pitch = (uint16_t)((panel->width + 7u) / 8u);
        const coord left = floor8(x);
        const uint8_t shift = (uint8_t)(x - 8 * left);
        const uint16_t factor = (uint16_t)(0x100u >> shift);
        for (r = r0; r < r1; ++r) {
            uint8_t *line = panel->buffer + (uint16_t)(y + r) * pitch;
            uint8_t b;
            for (b = (uint8_t)(c0 / 8); (coord)b * 8 < c1; ++b) {
                const coord from = (coord)(8 * b);
                const coord cut0 = (coord)(c0 > from ? c0 - from : 0);
                const coord cut1 = (coord)(c1 < from + 8 ? from + 8 - c1 : 0);
                const uint8_t keep = (uint8_t)((0xFFu >> cut0) & (0xFFu << cut1));
                const uint8_t bits = (uint8_t)(dsfx_glyph_byte(glyph, (uint16_t)(r * stride + b)) & keep);
                const uint16_t dots = (uint16_t)(bits * factor);
                const uint16_t mask = (uint16_t)(keep * factor);
                const coord at = (coord)(left + b);
                if (at >= 0) line[at] = (uint8_t)((line[at] & (uint8_t) ~(mask >> 8)) | (uint8_t)(dots >> 8));
                if ((uint8_t)mask != 0 && at + 1 < (coord)pitch)
                    line[at + 1] = (uint8_t)((line[at + 1] & (uint8_t)~mask) | (uint8_t)dots);
            }
        }
        return;
    }

    if (!panel->run) return;
    for (r = r0; r < r1; ++r) {
        coord c = c0;
        while (c < c1) {
            const coord from = c;
            const bool on = (dsfx_glyph_byte(glyph, (uint16_t)(r * stride + c / 8)) & (0x80u >> (c & 7))) != 0;
            do ++c;
            while (c < c1 && ((dsfx_glyph_byte(glyph, (uint16_t)(r * stride + c / 8)) & (0x80u >> (c & 7))) != 0) == on);
            panel->run(panel->context, (uint16_t)(x + from), (uint16_t)(y + r), (uint16_t)(c - from), on);
        }
    }
}

/* The walk the preview does, in its image's positions; cells land on the
 * panel one dot up and left. */
typedef struct {
    const dsfx_panel *panel;
    const dsfx_style *style;
    int32_t tallest; /* the tallest glyph drawn so far in the whole text */
    int32_t drop;    /* the last downward shift of an ANK glyph */
} walk;

static void draw_at(const walk *w, const dsfx_font *font, uint16_t code, int32_t x, int32_t y) {
    dsfx_glyph glyph;
    /* Cells wholly right of or below the panel are only walked past. */
    if (x - 1 >= (int32_t)w->panel->width || y - 1 >= (int32_t)w->panel->height) return;
    if (x - 1 + font->xsize <= 0 || y - 1 + font->ysize <= 0) return;
    dsfx_find_glyph(font, code, &glyph);
    draw_cell(w->panel, &glyph, (coord)(x - 1), (coord)(y - 1));
}

static int32_t ank_char(walk *w, const dsfx_font *ank, uint8_t c, int32_t x, int32_t y) {
    const int32_t ysize = ank->ysize;
    const int32_t advance = (int32_t)ank->xsize + w->style->gap_x;
    const int32_t limit = w->style->limit_x;
    int32_t copies = 1;
    if (c == 9) {
        /* A tab stands for tab_count spaces, not for a tab stop. */
        copies = w->style->tab_count;
        c = 0x20;
        if (copies == 0) return x;
    }
    if (ysize < w->tallest) w->drop = w->tallest - ysize;
    draw_at(w, ank, c, x, y + w->drop);
    x += advance;
    if (ysize >= w->tallest) w->tallest = ysize;
    /* The other copies share the first one's drop; they stop once the pen is
     * past the limit, and those that cannot show only move the pen. */
    while (--copies > 0 && x <= limit) {
        if (advance > 0 && x - 1 >= (int32_t)w->panel->width) {
            const int32_t reach = (limit - x) / advance + 1;
            x += (copies < reach ? copies : reach) * advance;
            break;
        }
        if (advance <= 0 && (advance == 0 || x - 1 + ank->xsize <= 0)) {
            x += copies * advance;
            if (x < FAR_LEFT) x = FAR_LEFT;
            break;
        }
        draw_at(w, ank, c, x, y + w->drop);
        x += advance;
    }
    return x;
}

dsfx_status dsfx_draw_text(const dsfx_panel *panel, const dsfx_style *style, const dsfx_font *kanji,
                           const dsfx_font *ank, const uint8_t *text, size_t length) {
    walk w;
    int32_t y = 1;
    size_t at = 0;
    if (!panel || !style || (!text && length > 0)) return DSFX_BAD_ARGUMENT;
    if (panel->layout > DSFX_RUNS || (panel->layout != DSFX_RUNS && !panel->buffer && panel->width && panel->height))
        return DSFX_BAD_ARGUMENT;
    if (panel->layout != DSFX_RUNS) {
        const size_t size = dsfx_buffer_size(panel->width, panel->height, (dsfx_layout)panel->layout);
        size_t i;
        for (i = 0; i < size; ++i) panel->buffer[i] = 0;
    }
    if (!kanji && !ank) return DSFX_OK;
    w.panel = panel;
    w.style = style;
    w.tallest = 0;
    w.drop = 0;
    while (at < length) {
        size_t end = at;
        int32_t x = 1;
        const int32_t line_y = y + style->gap_y + w.tallest;
        while (end < length && text[end] != '\r' && text[end] != '\n') ++end;
        /* Once a line would start below the limit or the panel and no line can
         * move the pen up again, nothing further can show. */
        if ((line_y > style->limit_y || line_y > (int32_t)panel->height) && style->gap_y + w.tallest >= 0) break;
        y = line_y;
        while (y <= style->limit_y && at < end && x <= style->limit_x) {
            const uint8_t c = text[at];
            if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
                uint16_t code;
                if (at + 1 >= end) break; /* a lead byte that ends its line draws nothing */
                code = (uint16_t)(c << 8 | text[at + 1]);
                at += 2;
                if (!kanji) continue;
                draw_at(&w, kanji, code, x, y);
                x += (int32_t)kanji->xsize + style->gap_x;
                if (kanji->ysize >= w.tallest) w.tallest = kanji->ysize;
            } else {
                ++at;
                if (ank) x = ank_char(&w, ank, c, x, y);
            }
        }
        at = end;
        if (at < length) at += (text[at] == '\r' && at + 1 < length && text[at + 1] == '\n') ? 2 : 1;
    }
    return DSFX_OK;
}
