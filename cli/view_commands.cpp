// render and tiles-bmp: the map as the editor shows it and the tile sheet, as BMP or PNG files.

#include <iostream>

#include "cli_context.h"
#include "export/console_render.h"
#include "export/picture_source.h"
#include "platform/text.h"

namespace qnm {
namespace {

constexpr int kTabGroupEdit = 4;
constexpr int kPaneGroups = 2;

// --png-level 0-9 for a ".png" output; the fast level without it.
void ApplyPngLevel(CliContext& ctx, const std::string& out) {
    const std::optional<std::string> level = ctx.args.Option("png-level");
    if (!level) return;
    if (!EndsWithNoCase(out, ".png")) throw UsageError{"--png-level is for a .png output"};
    if (level->size() != 1 || (*level)[0] < '0' || (*level)[0] > '9') throw UsageError{"--png-level is 0 to 9"};
    ctx.editor.bitmapExport.pngLevel = (*level)[0] - '0';
}

// The map tab named on the command line; for "group:N" also the group number.
int ParseTab(const std::string& text, int& group) {
    if (text == "combined") return 0;
    if (text == "fieldB") return 1;
    if (text == "fieldA") return 2;
    if (text == "sprites") return 3;
    if (text.rfind("group:", 0) == 0 && text.size() > 6 &&
        text.find_first_not_of("0123456789", 6) == std::string::npos && text.size() <= 11) {
        group = int(ParseUnsigned(text.substr(6)));
        return kTabGroupEdit;
    }
    throw UsageError{"--tab is one of combined, fieldB, fieldA, sprites, group:N"};
}

// Opens group N on "Group Edit" the way a person does: pick it on the "Groups" tab, then
// "Edit Group".
bool OpenGroup(CliContext& ctx, int group) {
    Editor& e = ctx.editor;
    if (group >= e.project.groupHeader.count) {
        std::cerr << "quenmark-cli: the project has " << e.project.groupHeader.count << " group(s); there is no group "
                  << group << "\n";
        return false;
    }
    e.SetCurrentTabTile(kPaneGroups);
    e.InitDrawTilesEdit(group);
    e.groupLibrary.EditGroup();
    if (e.CurrentTabMap() != kTabGroupEdit || e.Get_EditGroup() != group) {
        std::cerr << "quenmark-cli: group " << group << " can't be opened for editing\n";
        return false;
    }
    return true;
}

// The map as the test ROM shows it on the console: both fields, zoom 1, no grid, so the
// options of the editor's view do not apply.
int RenderConsole(CliContext& ctx, const std::string& stem, const std::string& out) {
    if (ctx.args.Option("tab") || ctx.args.Option("zoom") || ctx.args.Flag("grid"))
        throw UsageError{"--console shows both fields at zoom 1 without a grid: leave out --tab, --zoom and --grid"};
    if (!LoadProject(ctx, stem)) return 1;
    const Surface picture = ConsoleRender(ctx.editor.project).RenderMap();
    if (picture.Empty()) {
        std::cerr << "quenmark-cli: the map is empty or too large for the cartridge; the console shows no map\n";
        return 1;
    }
    ctx.editor.bitmapExport.WritePicture(out, SurfacePicture(picture));
    return Status(ctx);
}

int Render(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    int group = -1;
    const int tab = ParseTab(ctx.args.Option("tab").value_or("combined"), group);
    const std::string zoom = ctx.args.Option("zoom").value_or("1");
    if (zoom != "1" && zoom != "2") throw UsageError{"--zoom is 1 or 2"};
    ApplyPngLevel(ctx, out);
    if (ctx.args.Flag("console")) return RenderConsole(ctx, stem, out);
    if (!LoadProject(ctx, stem)) return 1;
    Editor& e = ctx.editor;
    if (tab == kTabGroupEdit) {
        if (!OpenGroup(ctx, group)) return 1;
    } else {
        e.SetCurrentTabMap(tab);
    }
    if (zoom == "2") e.mapEditor.Toggle_Zoom();
    if (ctx.args.Flag("grid")) e.mapEditor.Toggle_Grid();
    ctx.port.AnswerFile(out);
    e.bitmapExport.ExportBMPMap();
    return Status(ctx);
}

int TilesBmp(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    ApplyPngLevel(ctx, out);
    if (!LoadProject(ctx, stem)) return 1;
    ctx.port.AnswerFile(out);
    ctx.editor.bitmapExport.ExportBMPTiles();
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
