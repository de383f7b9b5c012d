// render and tiles-bmp: the map as the editor shows it and the tile sheet, as BMP or PNG files.

#include <iostream>

#include "cli_context.h"
#include "export/bitmap_export.h"
#include "export/console_render.h"
#include "export/picture_source.h"
#include "platform/text.h"
#include "settings/settings.h"

namespace qnm {
namespace {

// --png-level 0-9 for a ".png" output; the fast level without it.
PictureOptions ParsePictureOptions(const CliArgs& args, const std::string& out) {
    PictureOptions options;
    const std::optional<std::string> level = args.Option("png-level");
    if (!level) return options;
    if (!EndsWithNoCase(out, ".png")) throw UsageError{"--png-level is for a .png output"};
    if (level->size() != 1 || (*level)[0] < '0' || (*level)[0] > '9') throw UsageError{"--png-level is 0 to 9"};
    options.pngLevel = (*level)[0] - '0';
    return options;
}

// The map tab named on the command line; for "group:N" the scene's group is N.
MapTab ParseTab(const std::string& text, MapScene& scene) {
    if (text == "combined") return MapTab::Combined;
    if (text == "fieldB") return MapTab::FieldB;
    if (text == "fieldA") return MapTab::FieldA;
    if (text == "sprites") return MapTab::Sprites;
    if (text == "flags") return MapTab::Flags;
    if (text == "specials") return MapTab::Specials;
    if (text.rfind("group:", 0) == 0 && text.size() > 6 &&
        text.find_first_not_of("0123456789", 6) == std::string::npos && text.size() <= 11) {
        scene.group = int(ParseUnsigned(text.substr(6)));
        return MapTab::GroupEdit;
    }
    throw UsageError{"--tab is one of combined, fieldB, fieldA, sprites, flags, specials, group:N"};
}

// The map as the test ROM shows it on the console: both fields or one of them, at the
// window's zooms, without a grid (the reference of the window's console view).
int RenderConsole(CliContext& ctx, const std::string& stem, const std::string& out, const PictureOptions& options) {
    if (ctx.args.Flag("grid")) throw UsageError{"--console draws no grid: leave out --grid"};
    const std::string tabText = ctx.args.Option("tab").value_or("combined");
    MapTab tab = MapTab::Combined;
    if (tabText == "fieldB") tab = MapTab::FieldB;
    else if (tabText == "fieldA") tab = MapTab::FieldA;
    else if (tabText != "combined") throw UsageError{"--console shows the tab combined, fieldB or fieldA"};
    const std::string zoom = ctx.args.Option("zoom").value_or("1");
    if (zoom.size() != 1 || zoom[0] < '1' || zoom[0] > '4') throw UsageError{"--console takes --zoom 1 to 4"};
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    const ConsolePicture picture(p.project, tab, zoom[0] - '0');
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        std::cerr << "quenmark-cli: the map is empty or too large for the cartridge; the console shows no map\n";
        return 1;
    }
    WritePictureFile(ctx.person, ctx.files, out, picture, options);
    return Status(ctx);
}

int Render(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    // What the map view would show: the tab (and, on "Group Edit", the group), the zoom and
    // the grid in the configured colour, the values in the colours the settings name; the
    // priority marks are never shown at first.
    const PictureOptions options = ParsePictureOptions(ctx.args, out);
    if (ctx.args.Flag("console")) return RenderConsole(ctx, stem, out, options);
    MapScene scene;
    scene.tab = ParseTab(ctx.args.Option("tab").value_or("combined"), scene);
    const std::string zoom = ctx.args.Option("zoom").value_or("1");
    if (zoom != "1" && zoom != "2") throw UsageError{"--zoom is 1 or 2"};
    scene.zoom = zoom == "2" ? 2 : 1;
    scene.grid = ctx.args.Flag("grid");
    const Configuration config = ReadConfiguration(ctx.files, ctx.iniFile);
    scene.markColour = FromBgr(config.color);
    scene.values = &config.values;
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    if (scene.tab == MapTab::GroupEdit && scene.group >= p.project.groupHeader.count) {
        std::cerr << "quenmark-cli: the project has " << p.project.groupHeader.count << " group(s); there is no group "
                  << scene.group << "\n";
        return 1;
    }
    WriteMapPicture(p.project, p.tiles, scene, ctx.person, ctx.files, out, options);
    return Status(ctx);
}

int TilesBmp(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    const PictureOptions options = ParsePictureOptions(ctx.args, out);
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    WriteTileSheet(p.project, p.tiles, ctx.person, ctx.files, out, options);
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> ViewCommands() {
    return {
        {"render", Render},
        {"tiles-bmp", TilesBmp},
    };
}

}  // namespace qnm
