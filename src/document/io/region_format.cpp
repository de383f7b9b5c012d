/*
 * Turns a region of cells into one flat block of bytes and back. EncodeRegion works out the whole
 * size first, allocates once and moves a single pointer through header, mask, cells, tiles and
 * colours. DecodeRegion moves through the same order, so a layout change on one side needs its
 * twin on the other. The decoder checks the exact size its header implies before that pointer
 * leaves the header, which is why the later reads carry no bounds checks. For the layer kinds both
 * directions pass cells through KeptFields.
 */
#include "document/io/region_format.h"

#include <algorithm>
#include <new>

#include "platform/bytes.h"

namespace qnm {
namespace {

constexpr size_t kHeader = 52;
// At this limit the cells take 128 MiB and the mask 2 MiB, so the 64-bit size sum in DecodeRegion
// can't overflow.
constexpr uint64_t kMaxCells = uint64_t(1) << 24;
constexpr uint64_t kMaxTiles = 65536;
constexpr size_t kCellBytes = 8;
constexpr size_t kValueBytes = 4;
constexpr size_t kTileBytes = 2 + 64;
constexpr uint8_t kVersion = 1;
constexpr uint8_t kValuesVersion = 2;

size_t CellBytes(RegionKind kind) { return kind == RegionKind::Values ? kValueBytes : kCellBytes; }

// Only the fields the kind carries.
MapCell KeptFields(RegionKind kind, MapCell c) {
    MapCell out;
    switch (kind) {
        case RegionKind::Tiles:
            out.fieldB = c.fieldB;
            // Only the low byte of prop goes with tiles: 0x0312 becomes 0x0012.
            out.prop = uint16_t(c.prop & 0xFF);
            break;
        case RegionKind::Sprites: out.sprite = c.sprite; break;
        case RegionKind::AllLayers:
            out.fieldB = c.fieldB;
            out.fieldA = c.fieldA;
            out.sprite = c.sprite;
            out.prop = c.prop;
            break;
        case RegionKind::Values: out.flags = c.flags; break;
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeRegion(const Region& r) {
    const size_t cells = size_t(r.width) * r.height;
    const size_t maskBytes = (cells + 7) / 8;
    const bool values = r.kind == RegionKind::Values;
    // Values name no tiles.
    const size_t tiles = values ? 0 : r.tiles.size(), entries = values ? 0 : r.entries.count();
    // The vector starts zeroed, so header bytes 6 and 7, clear bits and padding need no writes. A
    // 3 x 2 sprite region without tiles or entries takes 52 + 1 + 48 = 101 bytes. The loops below
    // follow r.cells and r.tiles themselves, so r.cells must hold exactly width x height cells.
    std::vector<uint8_t> out(kHeader + maskBytes + cells * CellBytes(r.kind) + tiles * kTileBytes + entries * 3);
    uint8_t* p = out.data();
    p[0] = 'Q', p[1] = 'N', p[2] = 'M', p[3] = 'R';
    p[4] = values ? kValuesVersion : kVersion;
    p[5] = uint8_t(r.kind);
    PutLE32(p + 8, r.width);
    PutLE32(p + 12, r.height);
    PutLE32(p + 16, uint32_t(tiles));
    for (size_t e = 0; e < 256 && !values; ++e)
        if (r.entries[e]) p[20 + e / 8] = uint8_t(p[20 + e / 8] | (1u << (e % 8)));
    p += kHeader;
    for (uint32_t y = 0; y < r.height; ++y)
        for (uint32_t x = 0; x < r.width; ++x) {
            // Rows aren't padded to whole bytes: at width 10, cell (3, 1) is bit 13, which is bit
            // 5 of byte 1.
            const size_t i = size_t(x) + size_t(y) * r.width;
            if (r.mask.Contains(x, y)) p[i / 8] = uint8_t(p[i / 8] | (1u << (i % 8)));
        }
    p += maskBytes;
    if (values) {
        for (const MapCell& c : r.cells) {
            PutLE32(p, c.flags);
            p += kValueBytes;
        }
        return out;
    }
    for (const MapCell& c0 : r.cells) {
        const MapCell c = KeptFields(r.kind, c0);
        PutLE16(p, c.fieldB);
        PutLE16(p + 2, c.fieldA);
        PutLE16(p + 4, c.sprite);
        PutLE16(p + 6, c.prop);
        p += kCellBytes;
    }
    // Tiles go out in the order given; DecodeRegion accepts only strictly ascending indices and
    // pixels whose entry bit is set.
    for (const RegionTile& t : r.tiles) {
        PutLE16(p, t.index);
        std::copy(t.pixels.begin(), t.pixels.end(), p + 2);
        p += kTileBytes;
    }
    for (size_t e = 0; e < 256; ++e)
        if (r.entries[e]) {
            std::copy_n(r.palette.begin() + ptrdiff_t(e * 3), 3, p);
            p += 3;
        }
    return out;
}

std::optional<Region> DecodeRegion(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeader) return std::nullopt;
    const uint8_t* p = bytes.data();
    if (p[0] != 'Q' || p[1] != 'N' || p[2] != 'M' || p[3] != 'R') return std::nullopt;
    // Each version carries its own kinds: 1 the layers' three, 2 the values.
    if (p[4] == kVersion) {
        if (p[5] < uint8_t(RegionKind::Tiles) || p[5] > uint8_t(RegionKind::AllLayers)) return std::nullopt;
    } else if (p[4] != kValuesVersion || p[5] != uint8_t(RegionKind::Values)) {
        return std::nullopt;
    }
    const RegionKind kind = RegionKind(p[5]);
    // Widened to 64 bits before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass the
    // limit.
    const uint64_t width = GetLE32(p + 8), height = GetLE32(p + 12), tiles = GetLE32(p + 16);
    if (width == 0 || height == 0 || width * height > kMaxCells || tiles > kMaxTiles) return std::nullopt;
    std::bitset<256> entries;
    for (size_t e = 0; e < 256; ++e) entries[e] = (p[20 + e / 8] >> (e % 8)) & 1u;
    if (kind == RegionKind::Values && (tiles != 0 || entries.any())) return std::nullopt;
    const uint64_t cells = width * height;
    const uint64_t maskBytes = (cells + 7) / 8;
    const uint64_t expected = kHeader + maskBytes + cells * CellBytes(kind) + tiles * kTileBytes + entries.count() * 3;
    // Equality refuses both truncated and overlong input, before anything is allocated for a size
    // the header merely claims.
    if (bytes.size() != expected) return std::nullopt;
    Region r;
    try {
        r.kind = kind;
        r.width = uint32_t(width);
        r.height = uint32_t(height);
        r.mask = CellSet(r.width, r.height);
        r.cells.resize(size_t(cells));
        r.tiles.resize(size_t(tiles));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    p += kHeader;
    for (uint32_t y = 0; y < r.height; ++y) {
        // A row's bits are set a run at a time.
        uint32_t x = 0;
        while (x < r.width) {
            const size_t i = size_t(x) + size_t(y) * r.width;
            if (!((p[i / 8] >> (i % 8)) & 1u)) {
                ++x;
                continue;
            }
            uint32_t end = x + 1;
            for (; end < r.width; ++end) {
                const size_t j = size_t(end) + size_t(y) * r.width;
                if (!((p[j / 8] >> (j % 8)) & 1u)) break;
            }
            // The rectangle's right and bottom edges are exclusive: bits 0110 give x = 1, end = 3.
            // A run stops at the row's end even if the next row starts set.
            r.mask.SetRect({int(x), int(y), int(end), int(y) + 1}, true);
            x = end;
        }
    }
    p += maskBytes;
    if (kind == RegionKind::Values) {
        for (MapCell& c : r.cells) {
            c.flags = GetLE32(p);
            p += kValueBytes;
        }
        return r;
    }
    for (MapCell& c : r.cells) {
        MapCell read;
        read.fieldB = GetLE16(p);
        read.fieldA = GetLE16(p + 2);
        read.sprite = GetLE16(p + 4);
        read.prop = GetLE16(p + 6);
        c = KeptFields(kind, read);
        p += kCellBytes;
    }
    // Starting at -1 lets index 0 pass, while a repeated index fails the comparison.
    int last = -1;
    for (RegionTile& t : r.tiles) {
        t.index = GetLE16(p);
        if (int(t.index) <= last) return std::nullopt;
        last = t.index;
        std::copy_n(p + 2, 64, t.pixels.begin());
        for (uint8_t px : t.pixels)
            if (!entries[px]) return std::nullopt;
        p += kTileBytes;
    }
    r.entries = entries;
    // Colours are packed without gaps, so p advances only for named entries: with entries 2 and 7,
    // the second triple belongs to 7.
    for (size_t e = 0; e < 256; ++e)
        if (entries[e]) {
            std::copy_n(p, 3, r.palette.begin() + ptrdiff_t(e * 3));
            p += 3;
        }
    return r;
}

}  // namespace qnm
