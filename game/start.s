| Start-up of the example game: the 68000 vectors, the cartridge header, the unlock of
| consoles with the trademark check, RAM made ready for C (.data copied, .bss zeroed), then
| main(). Interrupts stay masked: the game polls nothing and needs none. Registers carry
| their % prefix, as gcc's assembler for ELF targets expects.

        .section .vectors, "ax"
        .long   0x00FFFE00                  | initial stack pointer, in work RAM
        .long   _start
        .rept   62                          | every exception and interrupt: stop
        .long   halt
        .endr

        .section .header, "a"
        .ascii  "SEGA MEGA DRIVE "
        .ascii  "(C)QNM  2024.JAN"
        .ascii  "QUENMARK EXAMPLE GAME                           "   | domestic title, 48
        .ascii  "QUENMARK EXAMPLE GAME                           "   | overseas title, 48
        .ascii  "GM QNM00002-00"
        .word   0                           | checksum: not used
        .ascii  "J               "          | 3-button pad
        .long   0x000000, 0x3FFFFF          | ROM range
        .long   0xFF0000, 0xFFFFFF          | work RAM
        .ascii  "            "              | no save RAM
        .ascii  "            "              | no modem
        .ascii  "Example game of the Quenmark editor     "   | notes, 40
        .ascii  "JUE             "

        .text
        .global _start
_start:
        move.w  #0x2700, %sr
        | Consoles with the trademark check keep the VDP locked until "SEGA" is written;
        | older ones report version 0 and have no such register.
        move.b  0xA10001, %d0
        andi.b  #0x0F, %d0
        beq.s   1f
        move.l  #0x53454741, 0xA14000
1:      lea     _data_load, %a0              | initialised data: from ROM to RAM
        lea     _data_start, %a1
        lea     _data_end, %a2
2:      cmpa.l  %a2, %a1
        bhs.s   3f
        move.b  (%a0)+, (%a1)+
        bra.s   2b
3:      lea     _bss_end, %a2                | zeroed data
4:      cmpa.l  %a2, %a1
        bhs.s   5f
        clr.b   (%a1)+
        bra.s   4b
5:      jsr     main
halt:   bra.s   halt

        .section .note.GNU-stack, "", @progbits   | no executable stack wanted
