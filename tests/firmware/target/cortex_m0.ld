/* The micro:bit's nRF51822: 256 KB of flash at 0x0, 16 KB of RAM. */
MEMORY {
    FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 256K
    RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 16K
}
__stack_top = ORIGIN(RAM) + LENGTH(RAM);
SECTIONS {
    .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
    .bss (NOLOAD) : { *(.bss*) *(COMMON) __bss_end__ = .; } > RAM
    /DISCARD/ : { *(.data*) *(.ARM.exidx*) }
}
