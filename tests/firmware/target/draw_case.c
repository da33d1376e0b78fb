/* The firmware draw-on-target builds: one case (fonts, text, layout) linked
 * in as data, drawn with the decoder, the framebuffer written out in hex.
 * target_write and target_stop are the chip's own (host.c, cortex_m0.c, avr.c). */
#include "draw_case.h"

#include "dotscope_fontx.h"

/* Written by draw_case.S: the layout as 32-bit numbers, the fonts and the text. */
extern const int32_t case_params[CASE_PARAM_COUNT];
/* Each end symbol marks one past the last byte, so a length is the end minus the start. */
extern const uint8_t case_kanji[], case_kanji_end[];
extern const uint8_t case_ank[], case_ank_end[];
extern const uint8_t case_text[], case_text_end[];

static uint8_t framebuffer[CASE_BUFFER_BYTES];

/* Writes the value as one digit, so it must lie in 0 to 9. The line has room for 21 characters of
   text before the digit, newline and zero. */
static void write_status(const char *what, int value) {
    char line[24];
    size_t n = 0;
    while (*what) line[n++] = *what++;
    line[n++] = (char)('0' + value);
    line[n++] = '\n';
    line[n] = 0;
    target_write(line);
}

/* The runs of the callback, gathered into pages as an SSD1306 would hold them. */
static void gather_run(void *context, uint16_t x, uint16_t y, uint16_t length, bool on) {
    const uint16_t width = *(const uint16_t *)context;
    /* Bit 0 is the top row of a page: y = 10 falls in page 1 with mask 0x04, and at width 128 and
       x = 5 the run starts at byte 133. */
    const uint8_t bit = (uint8_t)(1u << (y & 7));
    uint16_t i;
    for (i = 0; i < length; ++i) {
        uint8_t *at = framebuffer + (size_t)(y / 8) * width + x + i;
        *at = on ? (uint8_t)(*at | bit) : (uint8_t)(*at & (uint8_t)~bit);
    }
}

void draw_case(void) {
    static const char hex[] = "0123456789abcdef";
    dsfx_font kanji, ank;
    dsfx_panel panel;
    dsfx_style style;
    dsfx_status status;
    /* Not const, because gather_run receives its address through the untyped context pointer. */
    uint16_t width = (uint16_t)case_params[CASE_WIDTH];
    const uint16_t height = (uint16_t)case_params[CASE_HEIGHT];
    const uint8_t layout = (uint8_t)case_params[CASE_LAYOUT];
    size_t size, i;
    /* Three characters of prefix, 64 hex digits for 32 bytes, the newline and the closing zero. */
    char line[2 * 32 + 5];

    if (case_params[CASE_HAS_KANJI]) {
        status = dsfx_open_font(&kanji, case_kanji, (uint32_t)(case_kanji_end - case_kanji), DSFX_KANJI);
        if (status != DSFX_OK) {
            write_status("kanji-status ", (int)status);
            target_stop();
        }
    }
    if (case_params[CASE_HAS_ANK]) {
        status = dsfx_open_font(&ank, case_ank, (uint32_t)(case_ank_end - case_ank), DSFX_ANK);
        if (status != DSFX_OK) {
            write_status("ank-status ", (int)status);
            target_stop();
        }
    }
    style.gap_x = (int16_t)case_params[CASE_GAP_X];
    style.gap_y = (int16_t)case_params[CASE_GAP_Y];
    style.limit_x = case_params[CASE_LIMIT_X];
    style.limit_y = case_params[CASE_LIMIT_Y];
    style.tab_count = (uint16_t)case_params[CASE_TAB_COUNT];
    panel.width = width;
    panel.height = height;
    panel.layout = layout;
    panel.buffer = framebuffer;
    panel.run = gather_run;
    panel.context = &width;
    /* Runs go through gather_run, which builds pages, so that layout is sized and dumped as pages. */
    size = dsfx_buffer_size(width, height, layout == DSFX_RUNS ? DSFX_PAGES : (dsfx_layout)layout);
    /* The Cortex-M0 reset handler clears no static memory, and gather_run changes only the bits
       its runs cover, so the dots must start at zero here. */
    for (i = 0; i < size; ++i) framebuffer[i] = 0;
    status = dsfx_draw_text(&panel, &style, case_params[CASE_HAS_KANJI] ? &kanji : NULL,
                            case_params[CASE_HAS_ANK] ? &ank : NULL, case_text, (size_t)(case_text_end - case_text));
    /* A failed draw is reported but does not stop the dump; whatever was drawn still follows. */
    write_status("draw-status ", (int)status);
    for (i = 0; i < size;) {
        size_t n = 0;
        line[n++] = 'f';
        line[n++] = 'b';
        line[n++] = ' ';
        for (; i < size && n < 2 * 32 + 3; ++i) {
            line[n++] = hex[framebuffer[i] >> 4];
            line[n++] = hex[framebuffer[i] & 15];
        }
        line[n++] = '\n';
        line[n] = 0;
        target_write(line);
    }
    /* Comes only after the last row, so output without it ended early, as it does when a font
       fails to open. */
    target_write("end-of-framebuffer\n");
    target_stop();
}
