| The template ROM: shows a map patched in at 0x3200 on the Mega Drive, plane A (Field A)
| over plane B (Field B), each cell in its palette line and priority, and lets the D-pad
| scroll over maps larger than the screen.
|
| Patched data, all big-endian (written by the editor's test ROM builder):
|   0x3200  u16  tile count n
|   0x3202  u32  map width w in cells
|   0x3206  u32  map height h in cells
|   0x320C  u32  offset of the lines block (0: none, from a builder that writes no lines)
|   0x3210  16 colour words for palette line 0 (entry 0 is the backdrop)
|   0x3230  n tiles of 32 bytes (4 bits per pixel)
|   then    Field B indices, Field A indices, properties words: w * h words each; in a
|           properties word the high byte is Field A's, the low byte Field B's: bit 0
|           h-flip, bit 1 v-flip, bit 2 priority
|   lines   48 colour words for palette lines 1 to 3, then n bytes: each tile's line 0-3
|
| Nothing of the program may reach 0x3200: the linker script refuses a build where it does.
|
| VRAM layout: tiles from 0x0000 up to the first table at 0xC000 (1536 slots, slot 0 kept
| blank so that an empty cell shows what lies behind it), plane A at 0xC000, window (unused)
| at 0xD000, plane B at 0xE000, sprites at 0xF000 (all cleared, so none shows), horizontal
| scroll at 0xFC00. The planes are 64 x 32 cells and serve as ring buffers: map cell (x, y)
| lives in plane cell (x mod 64, y mod 32), and only the 41 x 29 cells that the screen can
| touch are kept current.
|
| Pad 1: the D-pad moves the view one pixel a frame, four with A, B or C held.

        .set    VDP_DATA,   0xC00000
        .set    VDP_CTRL,   0xC00004
        .set    PAD1_DATA,  0xA10003        | pad port 1: data
        .set    PAD1_CTRL,  0xA10009        | pad port 1: which data pins are outputs
        .set    HW_VERSION, 0xA10001
        .set    TMSS_REG,   0xA14000

        .set    TILE_SLOTS, 0x600           | 0xC000 / 32: tiles that fit below the tables
        .set    VIEW_COLS,  41              | a 320-pixel screen at any x offset touches 41 columns
        .set    VIEW_ROWS,  29              | and a 224-line screen 29 rows
        .set    SCREEN_W,   320
        .set    SCREEN_H,   224
        .set    QUEUE_MAX,  2 * (VIEW_COLS + VIEW_ROWS)

        .set    DATA,       0x3200
        .set    LINES_AT,   0x0C            | in DATA: the offset of the lines block
        .set    PALETTE,    0x3210
        .set    TILES,      0x3230
        .set    ROM_LIMIT,  0x400000        | the cartridge space: data beyond it cannot be read

        | VDP commands: a VRAM write at address a is 0x40000000 | (a & 0x3FFF) << 16 | a >> 14.
        .set    CMD_VRAM_0,     0x40000000
        .set    CMD_VRAM_TILE1, 0x40200000  | slot 1 at 0x0020
        .set    CMD_HSCROLL,    0x7C000003  | 0xFC00
        .set    CMD_PLANE_A,    0x40000003  | 0xC000, plus the cell offset << 16
        .set    PLANE_B_STEP,   0x20000000  | 0xE000 - 0xC000, as it sits in the command
        .set    CMD_CRAM_0,     0xC0000000
        .set    CMD_VSRAM_0,    0x40000010

        .section .vectors, "ax"
        .long   0x00FFFE00                  | initial stack pointer, in work RAM
        .long   start
        .rept   23                          | bus error .. spurious interrupt
        .long   fault
        .endr
        .long   ignore                      | level 1
        .long   ignore                      | level 2: external (pad) interrupt
        .long   ignore                      | level 3
        .long   ignore                      | level 4: horizontal blank
        .long   ignore                      | level 5
        .long   vblank                      | level 6: vertical blank
        .long   ignore                      | level 7
        .rept   32                          | TRAP #0-15 and the reserved vectors
        .long   fault
        .endr

        .section .header, "a"
        .ascii  "SEGA MEGA DRIVE "
        .ascii  "(C)QNM  2024.JAN"
        .ascii  "QUENMARK MAP VIEWER                             "   | domestic title, 48
        .ascii  "QUENMARK MAP VIEWER                             "   | overseas title, 48
        .ascii  "GM QNM00001-00"
        .word   0                           | checksum: not known, the map goes in later
        .ascii  "J               "          | 3-button pad
        .long   0x000000, ROM_LIMIT - 1     | ROM range: the patched size is not known here
        .long   0xFF0000, 0xFFFFFF          | work RAM
        .ascii  "            "              | no save RAM
        .ascii  "            "              | no modem
        .ascii  "Test ROM of the Quenmark tile-map editor"
        .ascii  "JUE             "

        .text
        .global start
start:
        move.w  #0x2700, sr
        | Consoles with the trademark check keep the VDP locked until "SEGA" is written;
        | older ones report version 0 and have no such register.
        move.b  HW_VERSION, d0
        andi.b  #0x0F, d0
        beq.s   1f
        move.l  #0x53454741, TMSS_REG
1:
        lea     VDP_DATA, a5
        lea     VDP_CTRL, a6
        tst.w   (a6)                        | a status read drops any half-written command

        lea     vdp_registers, a0
        moveq   #(vdp_registers_end - vdp_registers) / 2 - 1, d0
1:      move.w  (a0)+, (a6)
        dbra    d0, 1b

        | Clear VRAM (tiles, planes, sprites, scroll), CRAM and VSRAM.
        moveq   #0, d1
        move.l  #CMD_VRAM_0, (a6)
        move.w  #0x10000 / 4 - 1, d0
1:      move.l  d1, (a5)
        dbra    d0, 1b
        move.l  #CMD_CRAM_0, (a6)
        moveq   #128 / 4 - 1, d0
1:      move.l  d1, (a5)
        dbra    d0, 1b
        move.l  #CMD_VSRAM_0, (a6)
        moveq   #80 / 4 - 1, d0
1:      move.l  d1, (a5)
        dbra    d0, 1b

        | Pad 1: TH is an output that selects which half of the buttons the pad reports.
        move.b  #0x40, PAD1_CTRL
        move.b  #0x40, PAD1_DATA

        bsr     read_layout
        bsr     load_tiles

        | Fill the window the screen shows at camera (0, 0) while the display is still off.
        moveq   #0, d0
        move.l  d0, cam_x
        move.l  d0, cam_y
        move.l  d0, view_col
        move.l  d0, view_row
        clr.w   queue_len
        moveq   #0, d1
2:      moveq   #0, d6
        bsr     queue_row
        bsr     flush_queue
        addq.l  #1, d1
        cmpi.l  #VIEW_ROWS, d1
        blo.s   2b

        | Display and vertical-blank interrupt on; the palette goes in during the first blank.
        move.w  #0x8164, (a6)
        move.w  #0x2500, sr
        bsr     wait_frame
        move.l  #CMD_CRAM_0, (a6)
        lea     PALETTE, a0
        moveq   #16 - 1, d0
1:      move.w  (a0)+, (a5)
        dbra    d0, 1b
        move.l  lines, d0                   | lines 1 to 3 stay black without a lines block
        beq.s   2f
        movea.l d0, a0
        moveq   #48 - 1, d0
1:      move.w  (a0)+, (a5)
        dbra    d0, 1b
2:      bsr     write_scroll

main_loop:
        bsr     wait_frame
        bsr     flush_queue                 | cells the last camera move exposed
        bsr     write_scroll
        bsr     read_pad
        bsr     move_camera
        bra.s   main_loop

| Reads the patched header into RAM. A map whose layers or lines block would not fit in the
| cartridge space (or whose sides do not fit in 16 bits) is shown as an empty map of the
| backdrop colour.
read_layout:
        lea     DATA, a0
        clr.l   lines
        moveq   #0, d0
        move.w  (a0), d0                    | tile count
        move.l  d0, d7
        move.l  d0, d3
        cmpi.l  #TILE_SLOTS, d3
        bls.s   1f
        move.l  #TILE_SLOTS, d3
1:      move.w  d3, tile_slots
        lsl.l   #5, d0
        addi.l  #TILES, d0                  | Field B starts after the tiles
        move.l  2(a0), d1                   | width
        move.l  6(a0), d2                   | height
        cmpi.l  #0xFFFF, d1
        bhi.s   9f
        cmpi.l  #0xFFFF, d2
        bhi.s   9f
        move.l  d1, d4
        mulu.w  d2, d4                      | cells per layer
        cmpi.l  #ROM_LIMIT / 6, d4
        bhi.s   9f
        move.l  d4, d5
        add.l   d5, d5                      | bytes per layer
        move.l  d0, field_b
        add.l   d5, d0
        move.l  d0, field_a
        add.l   d5, d0
        move.l  d0, props
        add.l   d5, d0
        cmpi.l  #ROM_LIMIT, d0
        bhi.s   9f
        move.l  LINES_AT(a0), d6            | the lines block: 96 bytes and a byte per tile
        beq.s   2f
        btst    #0, d6
        bne.s   2f                          | never written so: not a block to read words from
        cmpi.l  #ROM_LIMIT, d6
        bhi.s   9f
        addi.l  #96, d7
        add.l   d6, d7
        cmpi.l  #ROM_LIMIT, d7
        bhi.s   9f
        move.l  d6, lines
        bra.s   2f
9:      moveq   #0, d1
        moveq   #0, d2
2:      move.l  d1, map_w
        move.l  d2, map_h
        | Furthest camera position: the map's far edge on the screen's far edge.
        lsl.l   #3, d1
        subi.l  #SCREEN_W, d1
        bhi.s   1f
        moveq   #0, d1
1:      move.l  d1, max_x
        lsl.l   #3, d2
        subi.l  #SCREEN_H, d2
        bhi.s   1f
        moveq   #0, d2
1:      move.l  d2, max_y
        rts

| Copies tiles 1 .. slots-1 into VRAM slots of the same number; slot 0 stays blank.
load_tiles:
        moveq   #0, d0
        move.w  tile_slots, d0
        subq.l  #2, d0
        bmi.s   2f                          | fewer than two tiles: nothing but slot 0
        move.l  #CMD_VRAM_TILE1, (a6)
        lea     TILES + 32, a0
1:      move.l  (a0)+, (a5)
        move.l  (a0)+, (a5)
        move.l  (a0)+, (a5)
        move.l  (a0)+, (a5)
        move.l  (a0)+, (a5)
        move.l  (a0)+, (a5)
        move.l  (a0)+, (a5)
        move.l  (a0)+, (a5)
        dbra    d0, 1b
2:      rts

| Waits for the next vertical blank.
wait_frame:
        clr.b   vblank_seen
1:      tst.b   vblank_seen
        beq.s   1b
        rts

vblank:
        move.b  #1, vblank_seen
ignore:
        rte

fault:
        bra.s   fault

| Both planes scroll together by the camera position (pixels).
write_scroll:
        move.l  #CMD_HSCROLL, (a6)
        move.l  cam_x, d0
        neg.w   d0
        move.w  d0, (a5)                    | plane A
        move.w  d0, (a5)                    | plane B
        move.l  #CMD_VSRAM_0, (a6)
        move.l  cam_y, d0
        move.w  d0, (a5)
        move.w  d0, (a5)
        rts

| Pad 1 into `pad`, one bit per button, set while held:
| 0 up, 1 down, 2 left, 3 right, 4 B, 5 C, 6 A, 7 Start.
read_pad:
        lea     PAD1_DATA, a0
        move.b  #0x40, (a0)                 | TH high: up, down, left, right, B, C
        nop
        nop
        move.b  (a0), d0
        move.b  #0x00, (a0)                 | TH low: up, down, A, Start
        nop
        nop
        move.b  (a0), d1
        move.b  #0x40, (a0)
        not.b   d0
        not.b   d1
        andi.b  #0x3F, d0
        andi.b  #0x30, d1
        lsl.b   #2, d1
        or.b    d1, d0
        move.b  d0, pad
        rts

| Moves the camera by the pad (1 pixel a frame, 4 with A, B or C held), kept inside the map,
| and queues the column and row of cells that the move brings onto the screen.
move_camera:
        move.b  pad, d7
        moveq   #1, d6
        move.b  d7, d0
        andi.b  #0x70, d0
        beq.s   1f
        moveq   #4, d6
1:      move.l  cam_x, d0
        btst    #3, d7
        beq.s   2f
        add.l   d6, d0
        cmp.l   max_x, d0
        bls.s   2f
        move.l  max_x, d0
2:      btst    #2, d7
        beq.s   3f
        sub.l   d6, d0
        bpl.s   3f
        moveq   #0, d0
3:      move.l  d0, cam_x
        move.l  cam_y, d0
        btst    #1, d7
        beq.s   4f
        add.l   d6, d0
        cmp.l   max_y, d0
        bls.s   4f
        move.l  max_y, d0
4:      btst    #0, d7
        beq.s   5f
        sub.l   d6, d0
        bpl.s   5f
        moveq   #0, d0
5:      move.l  d0, cam_y

        | A move of at most 8 pixels changes the first visible column and row by at most one.
        move.l  cam_x, d0
        lsr.l   #3, d0
        move.l  cam_y, d1
        lsr.l   #3, d1
        move.l  view_col, d2
        move.l  view_row, d3
        move.l  d0, view_col
        move.l  d1, view_row
        move.l  d3, old_row
        cmp.l   d2, d0
        beq.s   7f
        bhi.s   6f
        move.l  d1, d6                      | moved left: the new first column
        bsr     queue_column
        bra.s   7f
6:      addi.l  #VIEW_COLS - 1, d0          | moved right: the new last column
        move.l  d1, d6
        bsr     queue_column
7:      move.l  view_row, d1
        cmp.l   old_row, d1
        beq.s   9f
        bhi.s   8f
        move.l  view_col, d6                | moved up: the new first row
        bsr     queue_row
        bra.s   9f
8:      addi.l  #VIEW_ROWS - 1, d1          | moved down: the new last row
        move.l  view_col, d6
        bsr     queue_row
9:      rts

| Queues map row d1 from column d6 on, VIEW_COLS cells. Keeps d0 and d1.
queue_row:
        moveq   #VIEW_COLS - 1, d7
1:      move.l  d6, d0
        bsr     queue_cell
        addq.l  #1, d6
        dbra    d7, 1b
        rts

| Queues map column d0 from row d6 on, VIEW_ROWS cells. Keeps d0.
queue_column:
        moveq   #VIEW_ROWS - 1, d7
1:      move.l  d6, d1
        bsr     queue_cell
        addq.l  #1, d6
        dbra    d7, 1b
        rts

| Queues the plane A and plane B entries of map cell (d0, d1). A cell outside the map, and a
| tile index with no VRAM slot, give entry 0: the blank slot, so what lies behind shows.
| Keeps d0 and d1; changes d2-d5, a0 and a1.
queue_cell:
        moveq   #0, d2                      | plane A entry
        moveq   #0, d3                      | plane B entry
        cmp.l   map_w, d0
        bhs.s   5f
        cmp.l   map_h, d1
        bhs.s   5f
        move.l  map_w, d4
        mulu.w  d1, d4
        add.l   d0, d4
        add.l   d4, d4                      | the cell's byte offset in each layer
        movea.l field_b, a0
        move.w  0(a0, d4.l), d3
        movea.l field_a, a0
        move.w  0(a0, d4.l), d2
        movea.l props, a0
        move.w  0(a0, d4.l), d5             | high byte Field A, low byte Field B
        move.w  d5, d4
        bsr.s   make_entry                  | plane B
        exg     d2, d3
        move.w  d5, d4
        lsr.w   #8, d4
        bsr.s   make_entry                  | plane A
        exg     d2, d3
5:
        | Ring cell offset in a plane: ((y mod 32) * 64 + (x mod 64)) * 2.
        move.w  d1, d4
        andi.w  #31, d4
        lsl.w   #6, d4
        move.w  d0, d5
        andi.w  #63, d5
        add.w   d5, d4
        add.w   d4, d4
        moveq   #0, d5
        move.w  d4, d5
        swap    d5
        ori.l   #CMD_PLANE_A, d5
        move.w  queue_len, d4
        mulu.w  #6, d4
        lea     queue, a1
        adda.l  d4, a1
        move.l  d5, (a1)+
        move.w  d2, (a1)+
        addi.l  #PLANE_B_STEP, d5
        move.l  d5, (a1)+
        move.w  d3, (a1)+
        addq.w  #2, queue_len
        rts

| Turns tile index d3, with the attribute bits in the low byte of d4 (bit 0 h-flip, bit 1
| v-flip, bit 2 priority), into its name-table entry in d3: priority in bit 15, the tile's
| palette line in bits 14-13, v-flip 12, h-flip 11, the slot number below. A tile with no
| slot gives 0. Changes d4 and a1.
make_entry:
        cmp.w   tile_slots, d3
        bhs.s   3f
        btst    #2, d4
        beq.s   1f
        ori.w   #0x8000, d3
1:      andi.w  #0x0003, d4
        lsl.w   #8, d4
        lsl.w   #3, d4
        or.w    d4, d3
        move.l  lines, d4
        beq.s   2f                          | no lines block: every tile in line 0
        movea.l d4, a1
        move.w  d3, d4
        andi.w  #0x07FF, d4
        adda.w  d4, a1
        moveq   #3, d4
        and.b   96(a1), d4
        ror.w   #3, d4                      | line 0-3 to bits 13-14
        or.w    d4, d3
2:      rts
3:      moveq   #0, d3
        rts

| Writes the queued plane entries to VRAM and empties the queue.
flush_queue:
        move.w  queue_len, d0
        beq.s   2f
        subq.w  #1, d0
        lea     queue, a0
1:      move.l  (a0)+, (a6)
        move.w  (a0)+, (a5)
        dbra    d0, 1b
        clr.w   queue_len
2:      rts

        .section .rodata
        .align  2
vdp_registers:
        .word   0x8004                      | no horizontal interrupt
        .word   0x8124                      | display off, vertical interrupt on, mode 5
        .word   0x8230                      | plane A at 0xC000
        .word   0x8334                      | window at 0xD000
        .word   0x8407                      | plane B at 0xE000
        .word   0x8578                      | sprites at 0xF000
        .word   0x8600
        .word   0x8700                      | backdrop: palette line 0, entry 0
        .word   0x8800
        .word   0x8900
        .word   0x8AFF
        .word   0x8B00                      | whole-screen scrolling on both axes
        .word   0x8C81                      | 320 pixels wide, no interlace, no shadow
        .word   0x8D3F                      | horizontal scroll table at 0xFC00
        .word   0x8E00
        .word   0x8F02                      | data port steps 2 bytes
        .word   0x9001                      | planes 64 x 32 cells
        .word   0x9100                      | no window
        .word   0x9200
vdp_registers_end:

        | The patched area, as an empty map: no tiles, 0 x 0 cells, a black palette.
        .section .patch, "a"
        .word   0                           | tile count
        .long   0, 0                        | width, height
        .byte   2
        .byte   0, 0, 0, 0, 0
        .rept   16
        .word   0
        .endr

        .section .bss
        .align  2
map_w:          .space  4
map_h:          .space  4
max_x:          .space  4
max_y:          .space  4
field_b:        .space  4
field_a:        .space  4
props:          .space  4
lines:          .space  4
cam_x:          .space  4
cam_y:          .space  4
view_col:       .space  4
view_row:       .space  4
old_row:        .space  4
tile_slots:     .space  2
queue_len:      .space  2
queue:          .space  6 * QUEUE_MAX
pad:            .space  1
vblank_seen:    .space  1
