#include "document/operations/image_import.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "document/operations/line_packer.h"
#include "platform/alloc.h"
#include "platform/text.h"

namespace qnm {
namespace {

constexpr uint32_t kNoRank = UINT32_MAX;

// The lines of a mask (bit l for line l), in rising order, as "0 and 2" or "1, 2 and 3".
std::string LinesText(unsigned mask) {
    std::string out;
    const int count = std::popcount(mask);
    int done = 0;
    for (int l = 0; l < 32; ++l) {
        if (!(mask & (1u << l))) continue;
        if (done > 0) out += done + 1 == count ? " and " : ", ";
        out += std::to_string(l);
        ++done;
    }
    return out;
}

// An indexed picture as a truecolour one, each pixel its palette entry's colour: what the
// packing takes when a picture's own lines are not to be kept. The message when a pixel has
// an index its palette lacks.
std::optional<PngPicture> AsTruecolour(const PngPicture& picture, std::string* message) {
    PngPicture out;
    out.width = picture.width;
    out.height = picture.height;
    const size_t count = size_t(picture.width) * picture.height;
    if (!TryResize(out.rgba, count * 4)) {
        *message = Fmt("Can't allocate %llu", static_cast<unsigned long long>(count * 4));
        return std::nullopt;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint8_t p = picture.indices[i];
        if (p >= picture.plte.size()) {
            *message = Fmt("Pixel (%u, %u) has colour index %u, beyond the %u entries of the image's palette",
                           unsigned(i % picture.width), unsigned(i / picture.width), unsigned(p),
                           unsigned(picture.plte.size()));
            return std::nullopt;
        }
        std::copy(picture.plte[p].begin(), picture.plte[p].end(), out.rgba.begin() + ptrdiff_t(i * 4));
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}

// One conversion: the image cut into tiles of palette indices, then the tiles stored.
class Importer {
public:
    Importer(const PngPicture& picture, const TileSetHeader& header, const std::vector<uint8_t>& pixels,
             const ImportRules& rules)
        : picture_(picture), header_(header), basePixels_(pixels), rules_(rules), newProject_(rules.newProject) {
        out_.palette = header.palette;
        out_.widthCells = Fit(picture.width);
        out_.heightCells = Fit(picture.height);
        tileCount_ = std::min<uint64_t>(uint64_t(out_.widthCells) * out_.heightCells, rules.tileLimit);
    }

    ImageImported Run() {
        if (!newProject_ && header_.count != 0 && (header_.width != 8 || header_.height != 8))
            return {std::nullopt, "Tiles must be 8x8"};
        const size_t count = size_t(tileCount_);
        if (!TryResize(tiles_, count) || !TryResize(empty_, count))
            return {std::nullopt, Fmt("Can't allocate %llu", static_cast<unsigned long long>(count * 65))};
        MarkTaken();
        const bool cut = picture_.indexed ? IndexedTiles() : TruecolourTiles();
        if (!cut || !Store()) return {std::nullopt, message_};
        return {std::move(out_), {}};
    }

private:
    // Tiles that fit in side pixels after the margin, with the spacing between them.
    uint32_t Fit(uint32_t side) const {
        const uint64_t room = uint64_t(side) + rules_.spacing;
        if (room < uint64_t(rules_.margin) + 8 + rules_.spacing) return 0;
        return uint32_t((room - rules_.margin) / (8 + uint64_t(rules_.spacing)));
    }
    // Pixel (x, y) of the picture, as an offset in pixels.
    size_t At(uint32_t x, uint32_t y) const { return size_t(y) * picture_.width + x; }
    uint32_t Step() const { return 8 + rules_.spacing; }
    uint32_t TileX(size_t t) const { return rules_.margin + uint32_t(t % out_.widthCells) * Step(); }
    uint32_t TileY(size_t t) const { return rules_.margin + uint32_t(t / out_.widthCells) * Step(); }
    // Whether pixel (x, y) belongs to a tile that is converted (not to the margin, the
    // spacing, the part a whole tile doesn't fill, or a tile past the limit).
    bool InTile(uint32_t x, uint32_t y) const {
        if (x < rules_.margin || y < rules_.margin) return false;
        const uint32_t cx = (x - rules_.margin) / Step(), cy = (y - rules_.margin) / Step();
        if ((x - rules_.margin) % Step() >= 8 || (y - rules_.margin) % Step() >= 8) return false;
        if (cx >= out_.widthCells || cy >= out_.heightCells) return false;
        return uint64_t(cy) * out_.widthCells + cx < tileCount_;
    }
    // Whether every pixel is a tile's: the plain picture, cut whole.
    bool Plain() const {
        return rules_.margin == 0 && rules_.spacing == 0 && picture_.width % 8 == 0 && picture_.height % 8 == 0 &&
               tileCount_ == uint64_t(out_.widthCells) * out_.heightCells;
    }

    // Entries a pixel of the set's tiles uses, and entry 0, the map's background: these keep
    // their colour. A new project has none.
    void MarkTaken() {
        if (newProject_) return;
        taken_[0] = true;
        for (uint8_t p : basePixels_) taken_[p] = true;
    }

    bool Refuse(std::string message) {
        message_ = std::move(message);
        return false;
    }

    bool IndexedTiles() {
        const size_t entries = picture_.plte.size();
        std::array<bool, 256> uses{};
        const bool plain = Plain();
        for (uint32_t y = 0; y < picture_.height; ++y) {
            for (uint32_t x = 0; x < picture_.width; ++x) {
                if (!plain && !InTile(x, y)) continue;
                const uint8_t p = picture_.indices[At(x, y)];
                if (p >= kLineEntries)
                    return Refuse(Fmt("Pixel (%u, %u) has colour index %u: the console shows indices 0 to 63 only",
                                      x, y, unsigned(p)));
                if (p >= entries)
                    return Refuse(Fmt("Pixel (%u, %u) has colour index %u, beyond the %u entries of the image's palette",
                                      x, y, unsigned(p), unsigned(entries)));
                uses[p] = true;
            }
        }
        for (size_t p = 0; p < entries; ++p) {
            const uint8_t* ours = out_.palette.data() + p * 3;
            const auto& theirs = picture_.plte[p];
            if (newProject_) {
                std::copy(theirs.begin(), theirs.end(), out_.palette.begin() + ptrdiff_t(p * 3));
            } else if (uses[p] && !taken_[p]) {
                std::copy(theirs.begin(), theirs.end(), out_.palette.begin() + ptrdiff_t(p * 3));
            } else if (uses[p] && !std::equal(theirs.begin(), theirs.end(), ours)) {
                return Refuse(Fmt("Palette entry %u of the image (%u, %u, %u) differs from the project's (%u, %u, %u), "
                                  "which its tiles use",
                                  unsigned(p), theirs[0], theirs[1], theirs[2], ours[0], ours[1], ours[2]));
            }
        }
        for (size_t t = 0; t < tiles_.size(); ++t) {
            unsigned lines = 0;  // bit l: an opaque pixel in line l
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const uint8_t p = picture_.indices[At(TileX(t) + uint32_t(x), TileY(t) + uint32_t(y))];
                    tiles_[t][size_t(y * 8 + x)] = p;
                    if ((p & 15) != 0) lines |= 1u << (p >> 4);
                }
            empty_[t] = lines == 0;
            if (rules_.refuseMixedLines && (lines & (lines - 1)) != 0) {
                const bool second = TileY(t) >= rules_.secondRow;
                return Refuse(Fmt("%s\nThe tile at %u, %u uses palette lines %s",
                                  (second ? rules_.secondSource : rules_.source).c_str(), TileX(t),
                                  second ? TileY(t) - rules_.secondRow : TileY(t), LinesText(lines).c_str()));
            }
        }
        return true;
    }

    // The console colour of pixel i, or kSeeThrough for colour 0. Without alpha, colour 0 is
    // the first tile's top-left pixel's colour exactly (corner_): a colour that only reduces
    // to the same console colour, (16, 0, 0) beside a (0, 0, 0) background, is drawn, and
    // stays opaque in an entry of its own.
    static constexpr int kSeeThrough = -1;
    int Code(size_t i) const {
        const uint8_t* p = picture_.rgba.data() + i * 4;
        const uint8_t* corner = picture_.rgba.data() + corner_ * 4;
        const bool zero = picture_.alpha ? p[3] < 128 : p[0] == corner[0] && p[1] == corner[1] && p[2] == corner[2];
        return zero ? kSeeThrough : ConsoleCode(p[0], p[1], p[2]);
    }

    bool TruecolourTiles() {
        // The background is the first tile's top-left pixel: the picture's corner, unless a
        // margin lies around the tiles.
        corner_ = tileCount_ > 0 ? At(TileX(0), TileY(0)) : 0;
        if (picture_.rgba.size() < (corner_ + 1) * 4) return true;  // no pixels, no tiles
        const uint8_t* corner = picture_.rgba.data() + corner_ * 4;
        const ColourCode background = ConsoleCode(corner[0], corner[1], corner[2]);
        // Each colour's first pixel in reading order decides its place in its line.
        std::array<uint32_t, kColourCodes> rank;
        rank.fill(kNoRank);
        uint32_t next = 0;
        const bool plain = Plain();
        for (size_t i = 0; i < size_t(picture_.width) * picture_.height; ++i) {
            if (!plain && !InTile(uint32_t(i % picture_.width), uint32_t(i / picture_.width))) continue;
            const int c = Code(i);
            if (c != kSeeThrough && rank[size_t(c)] == kNoRank) rank[size_t(c)] = next++;
        }
        // The distinct colour sets of the tiles, each with the first tile that has it.
        std::unordered_map<ColourSet, size_t> setIndex;
        std::vector<std::pair<ColourSet, size_t>> sets;
        std::vector<int> tileSet(tiles_.size(), -1);
        for (size_t t = 0; t < tiles_.size(); ++t) {
            ColourSet colours;
            for (uint32_t y = 0; y < 8; ++y)
                for (uint32_t x = 0; x < 8; ++x) {
                    const int c = Code(At(TileX(t) + x, TileY(t) + y));
                    if (c != kSeeThrough) colours.set(size_t(c));
                }
            if (colours.count() > kLineColours - 1)
                return Refuse(Fmt("The tile at pixel (%u, %u) has %u colours besides colour 0; a tile can show 15",
                                  TileX(t), TileY(t), unsigned(colours.count())));
            empty_[t] = colours.none();
            if (empty_[t]) continue;
            const auto [it, added] = setIndex.emplace(colours, sets.size());
            if (added) sets.emplace_back(colours, t);
            tileSet[t] = int(it->second);
        }
        // The largest sets first, so that the smaller ones mostly find their colours there.
        std::vector<size_t> order(sets.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return sets[a].first.count() > sets[b].first.count(); });
        LinePacker lines(out_.palette, TakenLines(), rules_.lines);
        std::vector<int> lineOf(sets.size());
        for (size_t i : order) {
            lineOf[i] = lines.Place(sets[i].first);
            if (lineOf[i] < 0) {
                const size_t t = sets[i].second;
                if (!AllLines()) {
                    if (newProject_)
                        return Refuse(Fmt("The tile at pixel (%u, %u) fits in none of the palette lines chosen (%s): "
                                          "the picture needs more lines of 15 colours",
                                          TileX(t), TileY(t), LinesText(ChosenLines()).c_str()));
                    return Refuse(Fmt("The tile at pixel (%u, %u) fits in none of the palette lines chosen (%s): "
                                      "none has enough unused entries for its colours",
                                      TileX(t), TileY(t), LinesText(ChosenLines()).c_str()));
                }
                if (newProject_)
                    return Refuse(Fmt("The tile at pixel (%u, %u) fits in none of the four palette lines: the picture "
                                      "needs more than four lines of 15 colours",
                                      TileX(t), TileY(t)));
                return Refuse(Fmt("The tile at pixel (%u, %u) fits in no palette line: no line has enough unused "
                                  "entries for its colours",
                                  TileX(t), TileY(t)));
            }
        }
        lines.AssignEntries(rank);
        for (const auto& [entry, code] : lines.NewEntries()) SetEntry(entry, code);
        for (int l = 0; l < kPaletteLines; ++l) {
            // Colour 0 of a line shows the background in the editor too.
            const size_t zero = size_t(l) * kLineColours;
            if (newProject_ && l == 0) SetEntry(0, background);
            else if (l > 0 && !taken_[zero] && (newProject_ || lines.Used(l)))
                std::copy_n(out_.palette.begin(), 3, out_.palette.begin() + ptrdiff_t(zero * 3));
        }
        for (size_t t = 0; t < tiles_.size(); ++t) {
            if (empty_[t]) continue;
            const int l = lineOf[size_t(tileSet[t])];
            for (uint32_t y = 0; y < 8; ++y)
                for (uint32_t x = 0; x < 8; ++x) {
                    const int c = Code(At(TileX(t) + x, TileY(t) + y));
                    tiles_[t][y * 8 + x] = c == kSeeThrough ? uint8_t(l * kLineColours) : lines.Entry(l, ColourCode(c));
                }
        }
        return true;
    }

    // The lines the packing may fill, as a mask (bit l for line l).
    unsigned ChosenLines() const {
        unsigned mask = 0;
        for (int l : rules_.lines)
            if (l >= 0 && l < kPaletteLines) mask |= 1u << l;
        return mask;
    }
    bool AllLines() const { return ChosenLines() == (1u << kPaletteLines) - 1; }

    std::array<bool, kLineEntries> TakenLines() const {
        std::array<bool, kLineEntries> t{};
        std::copy_n(taken_.begin(), kLineEntries, t.begin());
        return t;
    }

    // Palette entry e at the console levels of code.
    void SetEntry(size_t e, ColourCode code) {
        out_.palette[e * 3] = LevelByte(code & 7);
        out_.palette[e * 3 + 1] = LevelByte((code >> 3) & 7);
        out_.palette[e * 3 + 2] = LevelByte((code >> 6) & 7);
    }

    // Gives every image cell its tile: the empty tile 0, a stored tile found again (mirrored,
    // by mode), or a new tile after the last one.
    bool Store() {
        TileDedupe dedupe(rules_.dedupe);
        uint32_t count = header_.count;
        if (count == 0) {
            out_.pixels.assign(64, 0);  // the empty tile
            count = 1;
        }
        for (uint32_t i = 1; i < header_.count && size_t(i + 1) * 64 <= basePixels_.size(); ++i) {
            TilePixels p;
            std::copy_n(basePixels_.begin() + ptrdiff_t(i) * 64, 64, p.begin());
            dedupe.Add(p, uint16_t(i));
        }
        out_.cells.assign(tiles_.size(), TileRef{});
        for (size_t t = 0; t < tiles_.size(); ++t) {
            if (empty_[t] && !rules_.keepBlankTiles) continue;
            if (auto found = dedupe.Find(tiles_[t])) {
                out_.cells[t] = *found;
                continue;
            }
            if (count >= kMaxTiles)
                return Refuse(Fmt("The image needs more tiles than a tile set holds (%u): the tile at pixel (%u, %u) "
                                  "is one too many",
                                  kMaxTiles, TileX(t), TileY(t)));
            out_.pixels.insert(out_.pixels.end(), tiles_[t].begin(), tiles_[t].end());
            dedupe.Add(tiles_[t], uint16_t(count));
            out_.cells[t] = TileRef{uint16_t(count), 0};
            ++count;
        }
        out_.count = uint16_t(count);
        return true;
    }

    const PngPicture& picture_;
    const TileSetHeader& header_;
    const std::vector<uint8_t>& basePixels_;
    const ImportRules& rules_;
    bool newProject_;
    uint64_t tileCount_ = 0;  // image tiles converted
    size_t corner_ = 0;       // the first tile's top-left pixel, whose colour is colour 0
    ImageTiles out_;
    std::vector<TilePixels> tiles_;
    std::vector<uint8_t> empty_;  // per image tile: all colour 0
    std::array<bool, 256> taken_{};
    std::string message_;
};

}  // namespace

ImageImported ImportImage(const PngPicture& picture, const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                          const ImportRules& rules) {
    if (picture.indexed && rules.repack) {
        std::string message;
        const std::optional<PngPicture> truecolour = AsTruecolour(picture, &message);
        if (!truecolour) return {std::nullopt, message};
        return Importer(*truecolour, header, pixels, rules).Run();
    }
    return Importer(picture, header, pixels, rules).Run();
}

ImageImported ImportImage(const PngPicture& picture, const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                          DedupeMode mode, bool newProject) {
    ImportRules rules;
    rules.dedupe = mode;
    rules.newProject = newProject;
    return ImportImage(picture, header, pixels, rules);
}

ImportRules PictureRules(DedupeMode mode, bool newProject, const LineChoice& lines, const std::string& source) {
    ImportRules rules;
    rules.dedupe = mode;
    rules.newProject = newProject;
    rules.lines = lines.lines;
    rules.repack = lines.repack;
    // Kept as they are, such a tile would make a project export-game refuses.
    rules.refuseMixedLines = true;
    rules.source = source;
    return rules;
}

}  // namespace qnm
