/* The example game's memory: the cartridge from 0 (vectors, header at 0x100, program and
   constant data), work RAM at 0xFF0000 for the stack, .data and .bss. */
OUTPUT_FORMAT("elf32-m68k")
OUTPUT_ARCH(m68k)
ENTRY(_start)

MEMORY
{
    rom (rx) : ORIGIN = 0x000000, LENGTH = 0x400000
    ram (rw) : ORIGIN = 0xFF0000, LENGTH = 0xFE00
}

SECTIONS
{
    .vectors 0x000000 : { KEEP(*(.vectors)) } > rom
    .header  0x000100 : { KEEP(*(.header)) } > rom
    .text    0x000200 : { *(.text .text.*) } > rom
    .rodata : { *(.rodata .rodata.*) . = ALIGN(2); } > rom
    .data : { _data_start = .; *(.data .data.*) . = ALIGN(2); _data_end = .; } > ram AT > rom
    _data_load = LOADADDR(.data);
    .bss (NOLOAD) : { *(.bss .bss.* COMMON) . = ALIGN(2); _bss_end = .; } > ram
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}
