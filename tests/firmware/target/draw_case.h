/* What a target's start-up code and draw_case.c share. */
#ifndef DRAW_CASE_H
#define DRAW_CASE_H

#include <stddef.h>
#include <stdint.h>

/* Indexes into case_params: draw_case.S must write its numbers in this same order. */
enum {
    CASE_WIDTH,
    CASE_HEIGHT,
    CASE_LAYOUT,
    CASE_HAS_KANJI,
    CASE_HAS_ANK,
    CASE_GAP_X,
    CASE_GAP_Y,
    CASE_LIMIT_X,
    CASE_LIMIT_Y,
    CASE_TAB_COUNT,
    CASE_PARAM_COUNT
};

#ifndef CASE_BUFFER_BYTES
#define CASE_BUFFER_BYTES 1024
#endif

void target_write(const char *text);
/* Must not return: draw_case relies on it after a font fails. */
void target_stop(void);
void draw_case(void);

#endif
