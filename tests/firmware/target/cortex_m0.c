/* Cortex-M0 under qemu-system-arm -M microbit: a vector table at 0x0 with the
 * stack's top and the reset handler; output and exit through semihosting. */
#include "draw_case.h"

extern uint32_t __stack_top;

static int semihost(int operation, const void *argument) {
    register int r0 __asm__("r0") = operation;
    register const void *r1 __asm__("r1") = argument;
    __asm__ volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

void target_write(const char *text) { (void)semihost(0x04, text); /* SYS_WRITE0 */ }

void target_stop(void) {
    for (;;) (void)semihost(0x18, (const void *)0x20026); /* SYS_EXIT, ADP_Stopped_ApplicationExit */
}

static void reset(void) {
    draw_case();
    target_stop();
}

__attribute__((section(".vectors"), used)) static const void *const vectors[2] = {&__stack_top, (const void *)reset};
