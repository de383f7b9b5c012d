/* The example game: shows a map exported with
 *     quenmark-cli export-game STEM --out DIR/level.h --format gcc [--tile-base N] [--order ...]
 *         [--blocks 2|4 [--block-flips]]
 * by loading its palette lines, its VRAM tiles and both name tables through the VDP's ports:
 * the name tables as exported, or, with --blocks, made cell by cell from the block maps. An
 * export of several maps sharing one tile set (export-game STEM1 STEM2 ...) names each map's
 * tables after it; LEVEL_SHOW (and LEVEL_SHOW_UPPER, its capitals) then say which map to show.
 * Built for the 68000 with -nostdlib and without libgcc (Debian's is built for the 68020), so
 * the code below uses no multiplication or division of 32-bit numbers: only shifts and sums. */

#include "level.h"

#ifdef LEVEL_SHOW
#define PASTE(a, b, c) a##b##c
#define NAMED(a, b, c) PASTE(a, b, c)
#define MAP_WIDTH NAMED(LEVEL_, LEVEL_SHOW_UPPER, _WIDTH)
#define MAP_HEIGHT NAMED(LEVEL_, LEVEL_SHOW_UPPER, _HEIGHT)
#define MAP_PLANE_B NAMED(level_, LEVEL_SHOW, _planeB)
#define MAP_PLANE_A NAMED(level_, LEVEL_SHOW, _planeA)
#define MAP_BLOCKMAP_B NAMED(level_, LEVEL_SHOW, _blockmapB)
#define MAP_BLOCKMAP_A NAMED(level_, LEVEL_SHOW, _blockmapA)
#define MAP_BLOCKS_WIDE NAMED(LEVEL_, LEVEL_SHOW_UPPER, _BLOCKS_WIDE)
#define MAP_BLOCKS_HIGH NAMED(LEVEL_, LEVEL_SHOW_UPPER, _BLOCKS_HIGH)
#else
#define MAP_WIDTH LEVEL_WIDTH
#define MAP_HEIGHT LEVEL_HEIGHT
#define MAP_PLANE_B level_planeB
#define MAP_PLANE_A level_planeA
#define MAP_BLOCKMAP_B level_blockmapB
#define MAP_BLOCKMAP_A level_blockmapA
#define MAP_BLOCKS_WIDE LEVEL_BLOCKS_WIDE
#define MAP_BLOCKS_HIGH LEVEL_BLOCKS_HIGH
#endif

#define VDP_DATA16 (*(volatile unsigned short *)0xC00000)
#define VDP_DATA32 (*(volatile unsigned long *)0xC00000)
#define VDP_CTRL16 (*(volatile unsigned short *)0xC00004)
#define VDP_CTRL32 (*(volatile unsigned long *)0xC00004)

/* The VRAM layout the editor's test ROM uses too: tiles below 0xC000, then the tables. */
#define PLANE_A 0xC000ul
#define PLANE_B 0xE000ul
#define PLANE_COLUMNS 64u /* planes of 64 x 32 cells */
#define PLANE_ROWS 32u

/* Mode 5, display off, 320 pixels wide, planes A at 0xC000 and B at 0xE000, window at 0xD000
   (not shown), sprites at 0xF000, horizontal scroll at 0xFC00, both planes scrolled as one,
   the data port stepping 2 bytes, backdrop colour 0 of line 0. */
static const unsigned short vdp_registers[] = {
    0x8004, 0x8104, 0x8230, 0x8334, 0x8407, 0x8578, 0x8600, 0x8700, 0x8800, 0x8900,
    0x8AFF, 0x8B00, 0x8C81, 0x8D3F, 0x8E00, 0x8F02, 0x9001, 0x9100, 0x9200,
};

static void vram_write_at(unsigned long address) {
    VDP_CTRL32 = 0x40000000ul | ((address & 0x3FFFul) << 16) | (address >> 14);
}

static void put_words(const unsigned short *words, unsigned long count) {
    unsigned long i;
    for (i = 0; i < count; ++i) VDP_DATA16 = words[i];
}

#define SHOWN_COLUMNS (MAP_WIDTH < PLANE_COLUMNS ? MAP_WIDTH : PLANE_COLUMNS)
#define SHOWN_ROWS (MAP_HEIGHT < PLANE_ROWS ? MAP_HEIGHT : PLANE_ROWS)

#ifdef LEVEL_BLOCK_SIZE
#define BLOCK_SHIFT (LEVEL_BLOCK_SIZE == 4 ? 2 : 1)
#define BLOCK_MASK (LEVEL_BLOCK_SIZE - 1)

/* Cell (sx, sy) of the block a block-map entry names: bits 0-13 the block, bit 14 mirrored
   left-right (its columns reversed, each word's horizontal flip toggled), bit 15 top-bottom
   (rows and vertical flip). An empty cell's word 0 stays 0. */
static unsigned short block_word(unsigned short entry, unsigned long sx, unsigned long sy) {
    unsigned short word;
    if (entry & 0x4000) sx = BLOCK_MASK - sx;
    if (entry & 0x8000) sy = BLOCK_MASK - sy;
    word = level_blocks[((unsigned long)(entry & 0x3FFF) << (2 * BLOCK_SHIFT)) + (sy << BLOCK_SHIFT) + sx];
    if (word != 0) {
        if (entry & 0x4000) word ^= 0x0800;
        if (entry & 0x8000) word ^= 0x1000;
    }
    return word;
}

/* The part of a plane the name table holds, made from the block map. */
static void put_plane(unsigned long table, const unsigned short *blockmap) {
    unsigned long x, y, first = 0; /* index of the block row's first entry */
    for (y = 0; y < SHOWN_ROWS; ++y) {
        const unsigned long sy = y & BLOCK_MASK;
        unsigned long at;
        vram_write_at(table + (y << 7)); /* a plane row is 64 words */
#if LEVEL_COLUMNS
        /* Block positions column by column: (bx, by) is entry bx * blocks high + by. */
        at = y >> BLOCK_SHIFT;
        for (x = 0; x < SHOWN_COLUMNS; ++x) {
            if (x != 0 && (x & BLOCK_MASK) == 0) at += MAP_BLOCKS_HIGH;
            VDP_DATA16 = block_word(blockmap[at], x & BLOCK_MASK, sy);
        }
#else
        at = first;
        for (x = 0; x < SHOWN_COLUMNS; ++x) VDP_DATA16 = block_word(blockmap[at + (x >> BLOCK_SHIFT)], x & BLOCK_MASK, sy);
        if (sy == BLOCK_MASK) first += MAP_BLOCKS_WIDE;
#endif
    }
    (void)first;
}
#define PLANE_B_DATA MAP_BLOCKMAP_B
#define PLANE_A_DATA MAP_BLOCKMAP_A
#else
/* The part of a name table the planes hold, from the map's top-left cell. */
static void put_plane(unsigned long table, const unsigned short *words) {
    const unsigned long columns = SHOWN_COLUMNS;
    const unsigned long rows = SHOWN_ROWS;
    unsigned long x, y, first = 0; /* index of the row's (or column's) first word */
    for (y = 0; y < rows; ++y) {
        unsigned long at;
        vram_write_at(table + (y << 7)); /* a plane row is 64 words */
#if LEVEL_COLUMNS
        /* Column by column: cell (x, y) is word x * height + y. */
        at = y;
        for (x = 0; x < columns; ++x, at += MAP_HEIGHT) VDP_DATA16 = words[at];
#else
        at = first;
        for (x = 0; x < columns; ++x) VDP_DATA16 = words[at + x];
        first += MAP_WIDTH;
#endif
    }
    (void)first;
}
#define PLANE_B_DATA MAP_PLANE_B
#define PLANE_A_DATA MAP_PLANE_A
#endif

int main(void) {
    unsigned long i;
    (void)VDP_CTRL16; /* a status read drops any half-written command */
    for (i = 0; i < sizeof vdp_registers / sizeof vdp_registers[0]; ++i) VDP_CTRL16 = vdp_registers[i];

    /* Clear VRAM (tiles, tables, scroll), colour RAM and vertical scroll RAM. */
    vram_write_at(0);
    for (i = 0; i < 0x10000ul / 4; ++i) VDP_DATA32 = 0;
    VDP_CTRL32 = 0xC0000000ul;
    for (i = 0; i < 64; ++i) VDP_DATA16 = 0;
    VDP_CTRL32 = 0x40000010ul;
    for (i = 0; i < 40; ++i) VDP_DATA16 = 0;

    VDP_CTRL32 = 0xC0000000ul; /* the palette lines from colour 0 of line 0 on */
    put_words(level_pal, LEVEL_PAL_SIZE / 2);
    vram_write_at((unsigned long)LEVEL_TILE_BASE << 5); /* 32 bytes a tile */
    put_words(level_tiles, LEVEL_TILES_SIZE / 2);
    put_plane(PLANE_B, PLANE_B_DATA);
    put_plane(PLANE_A, PLANE_A_DATA);

    VDP_CTRL16 = 0x8144; /* display on */
    for (;;) {
    }
}
