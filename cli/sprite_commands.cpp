// add-sprite, delete-sprite and dump-sprites: the object library's commands, the project saved
// after a change.

#include <iostream>

#include "cli_context.h"
#include "document/operations/object_library.h"

namespace qnm {
namespace {

int AddSprite(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args, 2);
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    // Without an object store (its objects file was missing or unreadable, and the load said
    // so) there is no object 0 to add after; the window has nothing to add to either.
    if (p.project.objects.Block().empty()) {
        std::cerr << "quenmark-cli: the project has no objects, not even object 0, so no sprite can be added; "
                     "its objects file " << stem << ".qno was missing or unreadable\n";
        return 1;
    }
    ObjectLibrary objects(p.project, p.history, ctx.person, ctx.files);
    if (!objects.AddFile(ctx.args.positional[1])) return 1;
    if (!p.Save()) return 1;
    return Status(ctx);
}

int DeleteSprite(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args, 2);
    const std::optional<unsigned> parsed = StrictUnsigned(ctx.args.positional[1]);
    if (!parsed) throw UsageError{"INDEX is an object number, 1 or above"};
    const unsigned index = *parsed;
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    const unsigned count = p.project.objects.Count();
    if (index == 0) {
        std::cerr << "quenmark-cli: object 0 stands for no sprite and can't be deleted\n";
        return 1;
    }
    if (index >= count) {
        std::cerr << "quenmark-cli: there is no object " << index << ": the project has " << count
                  << " object(s), 0 to " << (count ? count - 1 : 0) << "\n";
        return 1;
    }
    ObjectLibrary objects(p.project, p.history, ctx.person, ctx.files);
    if (!objects.Delete(int(index))) return 1;
    if (!p.Save()) return 1;
    return Status(ctx);
}

int DumpSprites(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    const ObjectLibrary objects(p.project, p.history, ctx.person, ctx.files);
    // The name is taken apart as the save dialog's answer would be.
    if (!objects.HasObjectsToDump() || objects.Dump(SplitChosenPath(out, "bmp").stem) < 0) return 1;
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
