/* The decoder's cost on the chip: the cycles to draw one case (Timer1 at
 * prescaler 1 on AVR, which simavr counts exactly) beside the floor of
 * copying a framebuffer's bytes from flash, measured in the same run, and the
 * stack the drawing takes (RAM below the stack painted first, the lowest
 * byte changed found after). Built in place of draw_case.c by
 * scripts/bench-firmware. */
#include "draw_case.h"

#include "dotscope_fontx.h"

#ifdef __AVR__
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#endif

extern const int32_t case_params[CASE_PARAM_COUNT];
extern const uint8_t case_kanji[], case_kanji_end[];
extern const uint8_t case_ank[], case_ank_end[];
extern const uint8_t case_text[], case_text_end[];

static uint8_t framebuffer[CASE_BUFFER_BYTES];
static dsfx_font kanji, ank;
static dsfx_panel panel;
static dsfx_style style;

static void write_number(const char *what, uint32_t value) {
    char line[40];
    char digits[11];
    size_t n = 0, d = 0;
    while (*what) line[n++] = *what++;
    do {
        digits[d++] = (char)('0' + value % 10);
        value /= 10;
    } while (value);
    while (d) line[n++] = digits[--d];
    line[n++] = '\n';
    line[n] = 0;
    target_write(line);
}

#ifdef __AVR__
static volatile uint16_t overflows;
ISR(TIMER1_OVF_vect) { ++overflows; }

static void start_clock(void) {
    TCCR1A = 0;
    TCCR1B = 0;
    TCNT1 = 0;
    overflows = 0;
    TIFR1 = (uint8_t)(1 << TOV1);
    TIMSK1 = (uint8_t)(1 << TOIE1);
    sei();
    TCCR1B = (uint8_t)(1 << CS10);
}

static uint32_t stop_clock(void) {
    uint16_t count;
    cli();
    count = TCNT1;
    TCCR1B = 0;
    if ((TIFR1 & (1 << TOV1)) && count < 0x8000) ++overflows;
    return ((uint32_t)overflows << 16) | count;
}
#endif

/* The stack is painted from the end of the static data up to a little below
 * the stack pointer; what the call changed below that point is its depth. */
#define PAINT 0xA5
#ifdef __AVR__
extern uint8_t __bss_end;
#define RAM_FLOOR (&__bss_end)
#else
extern uint8_t __bss_end__;
#define RAM_FLOOR (&__bss_end__)
#endif

static uint8_t *volatile stack_mark;

__attribute__((noinline)) static void draw(void) {
    (void)dsfx_draw_text(&panel, &style, &kanji, &ank, case_text, (size_t)(case_text_end - case_text));
}

__attribute__((noinline)) static uint16_t stack_depth(void) {
    uint8_t here;
    uint8_t *p;
    stack_mark = &here;
    for (p = RAM_FLOOR; p < stack_mark - 16; ++p) *p = PAINT;
    draw();
    for (p = RAM_FLOOR; p < stack_mark - 16 && *p == PAINT; ++p) {
    }
    return (uint16_t)(stack_mark - p);
}

void draw_case(void) {
    const size_t size = dsfx_buffer_size((uint16_t)case_params[CASE_WIDTH], (uint16_t)case_params[CASE_HEIGHT],
                                         DSFX_PAGES);
    (void)dsfx_open_font(&kanji, case_kanji, (uint32_t)(case_kanji_end - case_kanji), DSFX_KANJI);
    (void)dsfx_open_font(&ank, case_ank, (uint32_t)(case_ank_end - case_ank), DSFX_ANK);
    style.gap_x = (int16_t)case_params[CASE_GAP_X];
    style.gap_y = (int16_t)case_params[CASE_GAP_Y];
    style.limit_x = case_params[CASE_LIMIT_X];
    style.limit_y = case_params[CASE_LIMIT_Y];
    style.tab_count = (uint16_t)case_params[CASE_TAB_COUNT];
    panel.width = (uint16_t)case_params[CASE_WIDTH];
    panel.height = (uint16_t)case_params[CASE_HEIGHT];
    panel.layout = (uint8_t)case_params[CASE_LAYOUT];
    panel.buffer = framebuffer;
#ifdef __AVR__
    {
        uint32_t copy, drawn;
        start_clock();
        memcpy_P(framebuffer, case_kanji, size);
        copy = stop_clock();
        start_clock();
        draw();
        drawn = stop_clock();
        {
            dsfx_glyph glyph;
            uint8_t n;
            start_clock();
            for (n = 0; n < 32; ++n) dsfx_find_glyph(&kanji, 0x93FA, &glyph);
            write_number("find-cycles ", stop_clock());
        }
        write_number("copy-cycles ", copy);
        write_number("draw-cycles ", drawn);
    }
#endif
    write_number("stack-bytes ", stack_depth());
    write_number("framebuffer-bytes ", (uint32_t)size);
    target_write("end-of-bench\n");
    target_stop();
}
