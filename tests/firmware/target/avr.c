/* AVR under simavr: output on UART0, stop by sleeping with interrupts off. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "draw_case.h"

void target_write(const char *text) {
    while (*text) {
        loop_until_bit_is_set(UCSR0A, UDRE0);
        UDR0 = (uint8_t)*text++;
    }
}

void target_stop(void) {
    loop_until_bit_is_set(UCSR0A, UDRE0);
    cli();
    for (;;) sleep_mode();
}

int main(void) {
    UCSR0B = (uint8_t)(1 << TXEN0);
    draw_case();
    return 0;
}
