// new, import-korvel, add-tiles, resize and info: the File and Tools commands that need no mouse.

#include <iostream>

#include "cli_context.h"
#include "platform/text.h"
#include "document/dialogs/map_info.h"
#include "document/io/korvel_import.h"
#include "document/operations/add_tiles.h"
#include "document/operations/map_resize.h"
#include "document/operations/new_map.h"
#include "document/operations/new_map_from_image.h"
#include "export/game_data.h"
#include "document/model/palette_lines.h"

namespace qnm {
namespace {

// A map cell written X,Y, for example 4,10.
std::pair<unsigned, unsigned> ParseCell(const std::string& text) {
    // The split is at the first comma, so "4,10" gives 4 and 10. The test below asks whether both
    // numbers were read, not whether they are nonzero, so 0,0 is a usable cell.
    const size_t comma = text.find(',');
    if (comma != std::string::npos) {
        const auto x = StrictUnsigned(text.substr(0, comma));
        const auto y = StrictUnsigned(text.substr(comma + 1));
        if (x && y) return {*x, *y};
    }
    throw UsageError{"a cell is written X,Y, for example 4,10"};
}

// File > New Map from Image with the image, duplicate choice and layer given, or with a second
// picture for Field A.
int NewFromImage(CliContext& ctx, const std::string& stem, const std::string& image) {
    // The option checks here all come before the project is made, so a usage error is thrown with
    // nothing built or saved.
    if (ctx.args.Option("tiles") || ctx.args.Option("size"))
        throw UsageError{"--image takes the place of --tiles and --size"};
    const Layer layer =
        ParseChoice<Layer>(ctx.args.Option("layer").value_or("fieldB"),
                           {{"fieldB", Layer::FieldB}, {"fieldA", Layer::FieldA}}, "--layer is fieldB or fieldA");
    // Leaving --image-a out and giving it an empty value differ: the first selects the one-picture
    // path below, the second is a usage error.
    const std::optional<std::string> imageA = ctx.args.Option("image-a");
    if (imageA && layer == Layer::FieldA) throw UsageError{"--image-a fills Field A: --image goes on Field B"};
    if (imageA && imageA->empty()) throw UsageError{"--image-a names a PNG file"};
    const DedupeMode dedupe = ParseDedupe(ctx.args, DedupeMode::Flips);
    const LineChoice lines = ParseLineChoice(ctx.args);
    CliProject p(ctx);
    // The two-picture call takes no layer because the check above has already settled it: with
    // imageA given, layer can only be Field B.
    const bool made =
        imageA ? MakeProjectFromImages(p.project, ctx.person, ctx.files, image, *imageA, dedupe, {}, lines)
               : MakeProjectFromImage(p.project, ctx.person, ctx.files, image, dedupe, layer, {}, lines);
    if (!made) return 1;
    p.TilesChanged();
    if (!p.SaveAs(stem)) return 1;
    return Status(ctx);
}

// With --image the whole command passes to NewFromImage, so the checks after that line run only
// without it. They refuse the options that would have no effect on a project made from --tiles and
// --size, instead of ignoring them silently.
int New(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    if (auto image = ctx.args.Option("image")) return NewFromImage(ctx, stem, *image);
    if (ctx.args.Option("dedupe") || ctx.args.Option("layer")) throw UsageError{"--dedupe and --layer go with --image"};
    if (ctx.args.Option("image-a")) throw UsageError{"--image-a goes with --image"};
    if (ctx.args.Option("lines") || ctx.args.Flag("repack")) throw UsageError{"--lines and --repack go with --image"};
    const std::string tiles = RequireOption(ctx.args, "tiles");
    auto [w, h] = ParseSize(RequireOption(ctx.args, "size"));
    CliProject p(ctx);
    if (!MakeNewProject(p.project, ctx.person, ctx.files, w, h, tiles)) return 1;
    p.TilesChanged();
    if (!p.SaveAs(stem)) return 1;
    return Status(ctx);
}

// Nothing is loaded from the stem, which only names where the imported project is saved. A failed
// import returns before SaveAs, so it writes nothing there.
int ImportKorvel(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string map = RequireOption(ctx.args, "map");
    const std::string tiles = RequireOption(ctx.args, "tiles");
    CliProject p(ctx);
    if (!ImportKorvelProject(p.project, ctx.person, ctx.files, map, tiles)) return 1;
    p.TilesChanged();
    if (!p.SaveAs(stem)) return 1;
    return Status(ctx);
}

int AddTilesCommand(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string image = RequireOption(ctx.args, "image");
    // Duplicates are kept unless --dedupe says otherwise, unlike new --image, where the default is
    // Flips.
    const DedupeMode dedupe = ParseDedupe(ctx.args, DedupeMode::None);
    const LineChoice lines = ParseLineChoice(ctx.args);
    // Stays empty without --place. With --place alone the cell is 0,0, and --at 4,10 replaces it
    // with x 4 and y 10.
    std::optional<ImagePlace> place;
    if (auto layer = ctx.args.Option("place")) {
        place = ImagePlace{ParseChoice<Layer>(*layer, {{"fieldB", Layer::FieldB}, {"fieldA", Layer::FieldA}},
                                              "--place is fieldB or fieldA"),
                           0, 0};
        if (auto at = ctx.args.Option("at")) {
            const auto [x, y] = ParseCell(*at);
            place->x = x;
            place->y = y;
        }
    } else if (ctx.args.Option("at")) {
        throw UsageError{"--at goes with --place"};
    }
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    // Must be read after Load and before the tiles are added, since both the number added and the
    // first new tile number come from it. With 120 tiles before and 128 after, the message is "8
    // tiles added from tile 120".
    const unsigned before = p.project.tileHeader.count;
    // A refusal leaves before Save, so the stored project stays as it was. Unchanged skips
    // TilesChanged but still goes on to save and report.
    switch (AddTilesFromImage(p.project, p.history, ctx.person, ctx.files, image, dedupe, place, lines)) {
        case TilesAdded::Refused: return 1;
        case TilesAdded::Unchanged: break;
        case TilesAdded::Changed: p.TilesChanged(); break;
    }
    if (!p.Save()) return 1;
    // The numbers a script paints the new tiles with.
    const unsigned added = p.project.tileHeader.count - before;
    if (added == 0)
        std::cout << "No tile added\n";
    else
        std::cout << Fmt("%u tile%s added from tile %u\n", added, added == 1 ? "" : "s", before);
    return Status(ctx);
}

// Works on a loaded project and saves it back under the same stem, but only once the resize has
// succeeded. TilesChanged is not called, as it is in the commands here that bring in tiles.
int Resize(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    auto [w, h] = ParseSize(RequireOption(ctx.args, "size"));
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    if (!ResizeProjectMap(p.project, p.history, ctx.person, w, h)) return 1;
    if (!p.Save()) return 1;
    return Status(ctx);
}

// Reads and prints only: no path through here saves the project.
int Info(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    CliProject p(ctx);
    // The map's cells are counted as they are read and never kept: the figures need only the
    // tile numbers they name.
    MapTileNames names;
    MapHeader size;
    // Both names and size are filled during this call, so the figures below must wait for it. For
    // a 300 by 200 map names.cells then becomes 60000 even if fewer cells were read, and widening
    // the width to 64 bits first keeps the product from wrapping in a narrower type.
    if (!p.LoadCounting(stem, [&](const uint8_t* bytes, size_t n) { names.Add(bytes, n); }, size)) return 1;
    // A short file's missing cells are empty ones.
    names.cells = uint64_t(size.width) * size.height;
    const Project& project = p.project;
    std::cout << TileCountText(project) << "\n"
              << MapSizeText(size.width, size.height) << "\n"
              << "Objects: " << project.objects.Count() << "\n"
              << "Groups: " << project.groupHeader.count << "\n"
              << "Palette lines used: " << PaletteLinesUsed(project) << "\n";
    for (const std::string& line : BudgetLines(MapBudget(project, names))) std::cout << line << "\n";
    return Status(ctx);
}

}  // namespace

// Each handler returns 1 when a step fails and otherwise what Status makes of the context; wrong
// options leave it as a thrown UsageError instead.
std::vector<CliCommand> DocumentCommands() {
    return {
        {"new", New},   {"import-korvel", ImportKorvel}, {"add-tiles", AddTilesCommand}, {"resize", Resize},
        {"info", Info},
    };
}

}  // namespace qnm
