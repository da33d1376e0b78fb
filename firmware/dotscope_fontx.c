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

static uint16_t entry_u16(const uint8_t *at) {
    return (uint16_t)((uint8_t)DSFX_FONT_BYTE(at, 0) | (uint16_t)((uint8_t)DSFX_FONT_BYTE(at, 1) << 8));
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

/* Places the glyph that lies `index` glyphs after the data's start (before it
 * when negative): blank where none of its bytes is in the file. The index
 * counts glyphs rather than bytes, so that blocks whose last code lies below
 * their first (stepping later blocks backwards) and 255 blocks of 65,536
 * glyphs stay exact in 32 bits. */
/* count * size when it is below `bound`, in multiplications of 16 bits (AVR
 * has no divider, and a 32-bit division costs hundreds of cycles there). */
static bool product_below(uint32_t count, uint16_t size, uint32_t bound, uint32_t *product) {
    const uint32_t high = (uint32_t)(count >> 16) * size;
    const uint32_t low = (uint32_t)(uint16_t)count * size;
    if (high > 0xFFFFu) return false;
    if ((high << 16) > UINT32_MAX - low) return false;
    *product = (high << 16) + low;
    return *product < bound;
}

static void place_glyph(const dsfx_font *font, int32_t index, dsfx_glyph *glyph) {
    const uint16_t size = font->fontbytes;
    const uint32_t data = font->data_start;
    uint32_t offset;
    glyph->where = 0;
    if (size == 0) return;
    if (index >= 0) {
        if (font->length <= data || !product_below((uint32_t)index, size, font->length - data, &offset)) return;
        glyph->start = data + offset;
        glyph->where = (uint8_t)(size <= font->length - glyph->start ? 1 : 2);
    } else {
        /* Before the data: in the block table or the header, or before the file. */
        if (!product_below((uint32_t)-index, size, data + size, &offset)) return;
        glyph->start = data - offset; /* wraps when it starts before the file */
        glyph->where = 2;
    }
}

void dsfx_find_glyph(const dsfx_font *font, uint16_t code, dsfx_glyph *glyph) {
    glyph->font = font;
    glyph->start = 0;
    glyph->where = 0;
    if (!font) return;
    if (font->kind == DSFX_ANK) {
        place_glyph(font, code & 0xFF, glyph);
    } else {
        /* The table walked by a pointer: 16-bit arithmetic on AVR. */
        const uint8_t *const table = font->bytes + 18;
        const uint8_t *entry;
        uint8_t lo = 0, hi;
        uint16_t first;
        int32_t index;
        if (font->blocks == 0) return;
        hi = (uint8_t)(font->blocks - 1);
        /* The search FONTX2 readers do: last codes only, and never block hi's,
         * so a code above every block lands in the last one. */
        for (;;) {
            uint8_t mid;
            if (hi == lo) break;
            if (hi - lo == 1) {
                if (code > entry_u16(table + 4 * lo + 2)) lo = hi;
                break;
            }
            mid = (uint8_t)(lo + (hi - lo) / 2);
            if (code <= entry_u16(table + 4 * mid + 2))
                hi = mid;
            else
                lo = mid;
        }
        entry = table + 4 * lo;
        first = entry_u16(entry);
        if (code < first || code > entry_u16(entry + 2)) return;
        index = (int32_t)(code - first);
        for (entry = table; lo > 0; --lo, entry += 4)
            index += (int32_t)entry_u16(entry + 2) - (int32_t)entry_u16(entry) + 1;
        place_glyph(font, index, glyph);
    }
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

/* The eight rows of a group, a0 (top) to a7, each with its next column's dot
 * in its highest bit: that column's byte of a page, and the step to the next
 * column. Eight variables rather than an array, so that they stay in
 * registers and each dot is a skip and an or on AVR. */
#define COLUMN_BITS(v)         \
    do {                       \
        v = 0;                 \
        if (a0 & 0x80) v |= 1; \
        if (a1 & 0x80) v |= 2; \
        if (a2 & 0x80) v |= 4; \
        if (a3 & 0x80) v |= 8; \
        if (a4 & 0x80) v |= 16; \
        if (a5 & 0x80) v |= 32; \
        if (a6 & 0x80) v |= 64; \
        if (a7 & 0x80) v |= 128; \
    } while (0)
#define SHIFT_ROWS(n)                \
    do {                             \
        a0 = (uint8_t)(a0 << (n));   \
        a1 = (uint8_t)(a1 << (n));   \
        a2 = (uint8_t)(a2 << (n));   \
        a3 = (uint8_t)(a3 << (n));   \
        a4 = (uint8_t)(a4 << (n));   \
        a5 = (uint8_t)(a5 << (n));   \
        a6 = (uint8_t)(a6 << (n));   \
        a7 = (uint8_t)(a7 << (n));   \
    } while (0)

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
    /* A glyph wholly in the file is read straight; any other through the checks. */
    const uint8_t *source = glyph->where == 1 ? font->bytes + glyph->start : NULL;
    coord r;
#define CELL_BYTE(i) (source ? (uint8_t)DSFX_FONT_BYTE(source, (uint16_t)(i)) : dsfx_glyph_byte(glyph, (uint16_t)(i)))
    if (c0 >= c1 || r0 >= r1) return;

    if (panel->layout == DSFX_PAGES) {
        /* Eight rows of the cell at a time, turned into one byte a column and
         * laid over the one or two pages they cover. */
        const uint16_t pitch = panel->width;
        coord group;
        for (group = (coord)(r0 - (r0 & 7)); group < r1; group = (coord)(group + 8)) {
            const coord top = (coord)(y + group);
            const coord page = floor8(top);
            const uint8_t factor = (uint8_t)(1u << (top - 8 * page));
            uint8_t rows = 0; /* the group's rows that are drawn, bit k for row group + k */
            uint16_t mask;
            uint8_t keep_upper, keep_lower, b;
            uint8_t *upper, *lower;
            coord k;
            for (k = 0; k < 8; ++k)
                if (group + k >= r0 && group + k < r1) rows = (uint8_t)(rows | (1u << k));
            mask = (uint16_t)(rows * factor);
            keep_upper = (uint8_t)~mask;
            keep_lower = (uint8_t)~(mask >> 8);
            upper = page >= 0 ? panel->buffer + (uint16_t)page * pitch : NULL;
            lower = (mask >> 8) != 0 ? panel->buffer + (uint16_t)(page + 1) * pitch : NULL;
            for (b = (uint8_t)(c0 / 8); (coord)b * 8 < c1; ++b) {
                uint8_t a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0;
                const uint16_t base = (uint16_t)(group * stride + b);
                const coord from = (coord)(8 * b);
                coord j = c0 > from ? (coord)(c0 - from) : 0;
                const coord end = c1 < from + 8 ? (coord)(c1 - from) : 8;
                uint16_t column = (uint16_t)(x + from + j);
                if (rows & 0x01) a0 = CELL_BYTE(base);
                if (rows & 0x02) a1 = CELL_BYTE(base + stride);
                if (rows & 0x04) a2 = CELL_BYTE(base + 2u * stride);
                if (rows & 0x08) a3 = CELL_BYTE(base + 3u * stride);
                if (rows & 0x10) a4 = CELL_BYTE(base + 4u * stride);
                if (rows & 0x20) a5 = CELL_BYTE(base + 5u * stride);
                if (rows & 0x40) a6 = CELL_BYTE(base + 6u * stride);
                if (rows & 0x80) a7 = CELL_BYTE(base + 7u * stride);
                if (j > 0) SHIFT_ROWS(j);
                if (factor == 1 && rows == 0xFF && upper) {
                    /* Eight whole rows on one page, as text whose lines start on a
                     * page (16-dot lines on an SSD1306) has them: each column's byte
                     * is written, not merged. */
                    uint8_t *out = upper + column;
                    for (; j < end; ++j) {
                        uint8_t v;
                        COLUMN_BITS(v);
                        *out++ = v;
                        SHIFT_ROWS(1);
                    }
                    continue;
                }
                for (; j < end; ++j, ++column) {
                    uint8_t v;
                    uint16_t dots;
                    COLUMN_BITS(v);
                    dots = (uint16_t)(v * factor);
                    if (upper) upper[column] = (uint8_t)((upper[column] & keep_upper) | (uint8_t)dots);
                    if (lower) lower[column] = (uint8_t)((lower[column] & keep_lower) | (uint8_t)(dots >> 8));
                    SHIFT_ROWS(1);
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
                const uint8_t bits = (uint8_t)(CELL_BYTE(r * stride + b) & keep);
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
        uint8_t *byte = panel->buffer;
        uint8_t *const end = byte + dsfx_buffer_size(panel->width, panel->height, (dsfx_layout)panel->layout);
        while (byte < end) *byte++ = 0;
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
