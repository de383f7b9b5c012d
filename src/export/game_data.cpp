#include "export/game_data.h"

#include <algorithm>
#include <bit>

#include "export/md_encoding.h"
#include "export/metatile_blocks.h"
#include "document/model/palette_lines.h"
#include "platform/bytes.h"
#include "platform/text.h"

namespace qnm {
namespace {

// What the export learns of the tiles before it encodes anything.
struct TileSurvey {
    std::vector<bool> used;      // by tile index: named by a cell of Field B or Field A
    std::vector<uint8_t> lines;  // by tile index: the palette line of a used tile
    std::array<uint16_t, 4> colours{};
    int highestLine = 0;
    std::string refusal;  // the first used tile that does not keep to one line, if any
};

TileSurvey Survey(const Project& project, const MapTileNames& map) {
    const TileSetHeader& h = project.tileHeader;
    TileSurvey s;
    s.used.assign(h.count, false);
    s.lines.assign(h.count, 0);
    // Tile 0 is no tile; numbers past the set name nothing.
    for (unsigned t = 1; t < h.count; ++t) s.used[t] = map.named[t] != 0;
    for (unsigned t = 0; t < h.count; ++t) {
        if (!s.used[t]) continue;
        const TileLineUse use = ScanTileLines(h, project.tileData, t);
        if (!use.FitsOneLine() && s.refusal.empty())
            s.refusal = TileLinesRefusal(t, use.lines, use.LinesText());
        const int line = use.ConsoleLine();
        s.lines[t] = uint8_t(line);
        for (int l = 0; l < 4; ++l) s.colours[size_t(l)] |= use.colours[l];
        if (use.first >= 0 && line > s.highestLine) s.highestLine = line;
    }
    return s;
}

TileSurvey Survey(const Project& project) { return Survey(project, MapTileNames::Of(project.mapData)); }

std::vector<uint16_t> Words(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> words(bytes.size() / 2);
    for (size_t i = 0; i < words.size(); ++i) words[i] = GetBE16(bytes.data() + 2 * i);
    return words;
}

bool EightByEight(const Project& project) {
    return project.tileHeader.width == 8 && project.tileHeader.height == 8;
}

// Why the data cannot be made, or "" when it can.
std::string Refusal(const Project& project, const GameOptions& options, const TileSurvey& survey, size_t vramTiles) {
    if (!EightByEight(project)) return "Tiles must be 8x8";
    if (options.tileBase < 1 || options.tileBase >= kNameTableTiles)
        return Fmt("Tile base %u is not from 1 to 2047", options.tileBase);
    if (!survey.refusal.empty()) return survey.refusal;
    if (options.tileBase + vramTiles > kNameTableTiles)
        return Fmt("%zu VRAM tiles from tile base %u reach beyond tile 2047", vramTiles, options.tileBase);
    return {};
}

}  // namespace

MapTileNames MapTileNames::Of(const MapGrid& cells) {
    MapTileNames names;
    // One byte a tile number and no branch a cell: a 4096 x 4096 map is walked at memory speed.
    uint8_t* const table = names.named.data();  // held apart from the vector, as in Add
    for (const MapCell& c : cells) {
        table[c.fieldB] = 1;
        table[c.fieldA] = 1;
    }
    names.cells = cells.size();
    return names;
}

void MapTileNames::Add(const uint8_t* bytes, size_t n) {
    // Field B then Field A, the first two little-endian words of a cell. The table is held in
    // a local pointer: a store through a byte pointer could otherwise change the vector's own
    // pointer as far as the compiler knows, and it would be read again for every cell.
    uint8_t* const table = named.data();
    for (size_t i = 0; i < n; ++i, bytes += MapCell::kSize) {
        table[size_t(bytes[0]) | size_t(bytes[1]) << 8] = 1;
        table[size_t(bytes[2]) | size_t(bytes[3]) << 8] = 1;
    }
    cells += n;
}

std::optional<GameData> MakeSharedGameData(const std::vector<GameMapInput>& maps, const GameOptions& options,
                                           std::string* refusal) {
    const auto refuse = [&](const GameMapInput* map, const std::string& why) -> std::optional<GameData> {
        // With several maps the message says which one.
        if (refusal) *refusal = maps.size() > 1 && map ? map->name + ": " + why : why;
        return std::nullopt;
    };
    if (maps.empty()) return refuse(nullptr, "No map to export");
    std::vector<TileSurvey> surveys;
    VramTiles vram(options.vramDedupe);
    for (const GameMapInput& map : maps) {
        const Project& project = *map.project;
        surveys.push_back(Survey(project));
        // Tiles of another size are not packed at all: the refusal comes first.
        vram.AddSet(project.tileHeader, project.tileData,
                    EightByEight(project) ? surveys.back().used : std::vector<bool>());
        const std::string why = Refusal(project, options, surveys.back(), 0);
        if (!why.empty()) return refuse(&map, why);
    }
    // One palette for all: an entry a used tile shows must be the same console colour in every
    // map that shows it; an entry none shows is the first map's.
    GameData d;
    int lines = 1;
    for (const TileSurvey& s : surveys) lines = std::max(lines, s.highestLine + 1);
    d.paletteLines = lines;
    TileSetHeader palette = maps[0].project->tileHeader;
    std::vector<int> shownBy(size_t(16 * lines), -1);
    for (size_t i = 0; i < maps.size(); ++i) {
        const TileSetHeader& h = maps[i].project->tileHeader;
        for (int l = 0; l < lines; ++l)
            for (int c = 1; c < 16; ++c) {
                if (!(surveys[i].colours[size_t(l)] & (1u << c))) continue;
                const size_t e = size_t(l * 16 + c);
                const uint8_t* rgb = &h.palette[e * 3];
                if (shownBy[e] < 0) {
                    shownBy[e] = int(i);
                    std::copy(rgb, rgb + 3, &palette.palette[e * 3]);
                    continue;
                }
                const uint8_t* first = &palette.palette[e * 3];
                if (MdColour(first[0], first[1], first[2]) != MdColour(rgb[0], rgb[1], rgb[2]))
                    return refuse(nullptr,
                                  Fmt("Palette entry %zu is #%02x%02x%02x in %s and #%02x%02x%02x in %s; maps that "
                                      "share a tile set must agree on every colour their tiles show",
                                      e, first[0], first[1], first[2], maps[size_t(shownBy[e])].name.c_str(), rgb[0],
                                      rgb[1], rgb[2], maps[i].name.c_str()));
            }
    }
    if (options.tileBase + vram.Count() > kNameTableTiles)
        return refuse(nullptr, Fmt("%zu VRAM tiles from tile base %u reach beyond tile 2047", vram.Count(),
                                   options.tileBase));
    d.vramTiles = vram.Count();
    d.tiles = vram.Encode();
    d.palette = EncodePaletteEntries(palette, 0, 16 * d.paletteLines);
    std::array<uint16_t, 4> colours{};
    for (const TileSurvey& s : surveys)
        for (size_t l = 0; l < 4; ++l) colours[l] |= s.colours[l];
    for (size_t l = 0; l < 4; ++l) d.coloursUsed[l] = std::popcount(colours[l]);

    BlockTable table(options.blocks ? options.blocks : 2, options.blockFlips);
    const bool columns = options.order == PlaneOrder::Columns;
    for (size_t i = 0; i < maps.size(); ++i) {
        const Project& project = *maps[i].project;
        const TileSurvey& survey = surveys[i];
        const VramRefs& refs = vram.Refs(i);
        GameMapData& m = d.maps.emplace_back();
        if (options.objects) {
            std::string why;
            std::optional<std::vector<uint8_t>> objects =
                EncodeObjectList(project.mapData, project.tileHeader.width, &why, &m.objectCount);
            if (!objects) return refuse(&maps[i], why);
            m.objects = std::move(*objects);
        }
        if (options.blocks) {
            const int n = options.blocks;
            const uint32_t w = project.mapData.Width(), h = project.mapData.Height();
            for (Layer layer : {Layer::FieldB, Layer::FieldA}) {
                const std::vector<uint16_t> words =
                    Words(EncodePlane(project, layer, refs, survey.lines, options.tileBase, PlaneOrder::Rows));
                const std::vector<uint16_t> map = table.Add({&words, w, h}, columns);
                std::vector<uint8_t>& out = layer == Layer::FieldB ? m.blockmapB : m.blockmapA;
                out.reserve(map.size() * 2);
                for (uint16_t word : map) AppendBE16(out, word);
            }
            m.blocksWide = BlocksAcross(w, n);
            m.blocksHigh = BlocksAcross(h, n);
            if (w % unsigned(n) || h % unsigned(n))
                d.notices.push_back(Fmt("%sThe map of %u x %u cells is padded with empty cells to %u x %u, whole "
                                        "blocks of %d x %d",
                                        maps.size() > 1 ? (maps[i].name + ": ").c_str() : "", w, h,
                                        m.blocksWide * unsigned(n), m.blocksHigh * unsigned(n), n, n));
        } else {
            m.planeB = EncodePlane(project, Layer::FieldB, refs, survey.lines, options.tileBase, options.order);
            m.planeA = EncodePlane(project, Layer::FieldA, refs, survey.lines, options.tileBase, options.order);
        }
        if (options.collision) m.collision = EncodeCollision(project.mapData, *options.collision, options.order);
    }
    if (options.blocks) {
        if (table.Total() > kBlockLimit)
            return refuse(nullptr, Fmt("%zu blocks; a block map holds at most %zu", table.Total(), kBlockLimit));
        d.blocks = table.Encode();
        d.blockCount = table.Count();
    }
    return d;
}

std::optional<GameData> MakeGameData(const Project& project, const GameOptions& options, std::string* refusal) {
    return MakeSharedGameData({{&project, ""}}, options, refusal);
}

}  // namespace qnm
