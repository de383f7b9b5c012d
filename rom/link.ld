/* The template ROM's memory: program and constants from 0, the patched area at 0x3200, work
   RAM at 0xFF0000. The builder writes the map from 0x3200 on, so the program must end below. */
OUTPUT_FORMAT("elf32-m68k")
OUTPUT_ARCH(m68k)
ENTRY(start)

MEMORY
{
    program (rx) : ORIGIN = 0x000000, LENGTH = 0x3200
    patch   (r)  : ORIGIN = 0x003200, LENGTH = 0x30
    ram     (rw) : ORIGIN = 0xFF0000, LENGTH = 0xFE00
}

SECTIONS
{
    .vectors 0x000000 : { KEEP(*(.vectors)) } > program
    .header  0x000100 : { KEEP(*(.header)) } > program
    .text    0x000200 : { *(.text) *(.rodata) program_end = .; } > program
    .patch   0x003200 : { KEEP(*(.patch)) } > patch
    .bss (NOLOAD) : { *(.bss) } > ram
    /DISCARD/ : { *(.comment) *(.note*) }
}

ASSERT(program_end <= 0x3200, "the template program has grown into the patched area at 0x3200")
