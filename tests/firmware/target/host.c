/* The host: a plain program. */
#include <stdio.h>
#include <stdlib.h>

#include "draw_case.h"

void target_write(const char *text) { fputs(text, stdout); }
void target_stop(void) {
    fflush(stdout);
    exit(0);
}
int main(void) {
    draw_case();
    return 0;
}
