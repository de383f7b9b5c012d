// add-sprite, delete-sprite and dump-sprites: the object library's commands, run the way the
// "Sprites" tab runs them, the project saved after a change.

#include <iostream>

#include "cli_context.h"
#include "platform/text.h"

namespace qnm {
namespace {

constexpr int kSpritesTab = 1;

// Loads the project and shows the "Sprites" tab, where the object commands act.
bool OpenOnSprites(CliContext& ctx, const std::string& stem) {
    if (!LoadProject(ctx, stem)) return false;
    ctx.editor.SetCurrentTabTile(kSpritesTab);
    return true;
}

int AddSprite(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args, 2);
    if (!OpenOnSprites(ctx, stem)) return 1;
    ctx.port.AnswerFile(ctx.args.positional[1]);
    if (!ctx.editor.spriteLibrary.AddSprite()) return 1;
    if (!ctx.editor.projectFiles.Save()) return 1;
    return Status(ctx);
}

int DeleteSprite(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args, 2);
    const std::optional<unsigned> parsed = StrictUnsigned(ctx.args.positional[1]);
    if (!parsed) throw UsageError{"INDEX is an object number, 1 or above"};
    const unsigned index = *parsed;
    if (!OpenOnSprites(ctx, stem)) return 1;
    const unsigned count = ctx.editor.project.objectHeader.count;
    if (index == 0) {
        std::cerr << "quenmark-cli: object 0 stands for no sprite and can't be deleted\n";
        return 1;
    }
    if (index >= count) {
        std::cerr << "quenmark-cli: there is no object " << index << ": the project has " << count
                  << " object(s), 0 to " << (count ? count - 1 : 0) << "\n";
        return 1;
    }
    // The object becomes current as it would through the up-down control.
    ctx.editor.InitDrawTilesEdit(int(index));
    if (!ctx.editor.spriteLibrary.DeleteSprite()) return 1;
    if (!ctx.editor.projectFiles.Save()) return 1;
    return Status(ctx);
}

int DumpSprites(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    if (!LoadProject(ctx, stem)) return 1;
    ctx.port.AnswerFile(out);
    if (ctx.editor.spriteLibrary.ExportBMPObjets() < 0) return 1;
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> SpriteCommands() {
    return {
        {"add-sprite", AddSprite},
        {"delete-sprite", DeleteSprite},
        {"dump-sprites", DumpSprites},
    };
}

}  // namespace qnm
