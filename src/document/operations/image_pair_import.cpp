#include "document/operations/image_pair_import.h"

#include <algorithm>

#include "document/model/console_colour.h"
#include "document/model/project.h"
#include "platform/alloc.h"
#include "platform/text.h"

namespace qnm {
namespace {

// The pair laid one above the other, fieldB on top: what one conversion takes. The message
// when it cannot be had.
struct Stacked {
    std::optional<PngPicture> picture;
    std::string message;
};

Stacked StackIndexed(const PngPicture& b, const PngPicture& a) {
    PngPicture out;
    out.width = b.width;
    out.height = b.height * 2;
    out.indexed = true;
    out.plte = b.plte;
    if (!TryResize(out.indices, b.indices.size() + a.indices.size()))
        return {std::nullopt, Fmt("Can't allocate %llu", static_cast<unsigned long long>(b.indices.size() * 2))};
    std::copy(b.indices.begin(), b.indices.end(), out.indices.begin());
    std::copy(a.indices.begin(), a.indices.end(), out.indices.begin() + ptrdiff_t(b.indices.size()));
    return {std::move(out), {}};
}

// Writes picture's pixels as red, green, blue, alpha at out, each pixel see-through where the
// picture taken alone would have colour 0 there: an indexed picture's entries 0, 16, 32 and
// 48, a transparent pixel, or, in a picture without transparency, the background colour.
// False, with the message, for an index beyond the palette.
bool PutColours(const PngPicture& picture, const char* name, ColourCode background, uint8_t* out,
                std::string* message) {
    const size_t count = size_t(picture.width) * picture.height;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = out + i * 4;
        if (picture.indexed) {
            const uint8_t index = picture.indices[i];
            if (index >= picture.plte.size()) {
                *message = Fmt("Pixel (%u, %u) of the %s picture has colour index %u, beyond the %u entries of "
                               "its palette",
                               unsigned(i % picture.width), unsigned(i / picture.width), name, unsigned(index),
                               unsigned(picture.plte.size()));
                return false;
            }
            std::copy(picture.plte[index].begin(), picture.plte[index].end(), p);
            p[3] = (index & 15) == 0 ? 0 : 255;
        } else {
            std::copy(picture.rgba.begin() + ptrdiff_t(i * 4), picture.rgba.begin() + ptrdiff_t(i * 4 + 4), p);
            if (!picture.alpha) p[3] = ConsoleCode(p[0], p[1], p[2]) == background ? 0 : 255;
        }
    }
    return true;
}

Stacked StackColours(const PngPicture& b, const PngPicture& a) {
    PngPicture out;
    out.width = b.width;
    out.height = b.height * 2;
    out.alpha = true;  // each picture's colour 0 is marked by its own rule (PutColours)
    const size_t pixels = size_t(b.width) * b.height;
    if (!TryResize(out.rgba, pixels * 8))
        return {std::nullopt, Fmt("Can't allocate %llu", static_cast<unsigned long long>(pixels * 8))};
    // The background: Field B's top-left pixel, as the single picture's conversion takes it.
    ColourCode background = 0;
    if (pixels > 0) {
        const uint8_t* corner = nullptr;
        if (!b.indexed) corner = b.rgba.data();
        else if (!b.indices.empty() && b.indices[0] < b.plte.size()) corner = b.plte[b.indices[0]].data();
        if (corner) background = ConsoleCode(corner[0], corner[1], corner[2]);
    }
    std::string message;
    if (!PutColours(b, "Field B", background, out.rgba.data(), &message) ||
        !PutColours(a, "Field A", background, out.rgba.data() + pixels * 4, &message))
        return {std::nullopt, message};
    return {std::move(out), {}};
}

}  // namespace

ImagePairImported ImportImagePair(const PngPicture& fieldB, const PngPicture& fieldA, DedupeMode mode) {
    ImagePairRules rules;
    rules.dedupe = mode;
    return ImportImagePair(fieldB, fieldA, rules);
}

ImagePairImported ImportImagePair(const PngPicture& fieldB, const PngPicture& fieldA, const ImagePairRules& rules) {
    if (fieldA.width != fieldB.width || fieldA.height != fieldB.height)
        return {std::nullopt, Fmt("The Field A picture is %u x %u pixels; it must be the size of the Field B picture, "
                                  "%u x %u",
                                  fieldA.width, fieldA.height, fieldB.width, fieldB.height)};
    const bool indexed = fieldB.indexed && fieldA.indexed && fieldB.plte == fieldA.plte && !rules.lines.repack;
    Stacked stacked = indexed ? StackIndexed(fieldB, fieldA) : StackColours(fieldB, fieldA);
    if (!stacked.picture) return {std::nullopt, stacked.message};
    ImportRules one;
    one.dedupe = rules.dedupe;
    one.newProject = true;
    one.lines = rules.lines.lines;
    one.refuseMixedLines = rules.refuseMixedLines;
    one.source = rules.sourceB;
    one.secondRow = fieldB.height;
    one.secondSource = rules.sourceA;
    ImageImported imported = ImportImage(*stacked.picture, Project::NewTileHeader(), {}, one);
    if (!imported.tiles) {
        // The conversion names pixels of the stacked picture: say where Field A's begin.
        std::string message = imported.message;
        if (message.find("ixel (") != std::string::npos)
            message += Fmt("\n(Rows %u and below are the Field A picture's, from its row 0.)", fieldB.height);
        return {std::nullopt, message};
    }
    ImagePairTiles out;
    out.tiles = std::move(*imported.tiles);
    out.tiles.heightCells = fieldB.height / 8;
    const size_t perPicture = size_t(out.tiles.widthCells) * out.tiles.heightCells;
    out.cellsA.assign(out.tiles.cells.begin() + ptrdiff_t(perPicture), out.tiles.cells.end());
    out.tiles.cells.resize(perPicture);
    return {std::move(out), {}};
}

}  // namespace qnm
