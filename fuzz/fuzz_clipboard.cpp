// Cells from the clipboard, as another program may have put them there: the bytes are read as
// the editor's form of a region, and what a person does next is done with it: the paste floats
// over a small project on every tab it fits, the value tabs too (the view drawn with it), is
// mirrored and put down, and its step undone (the project must be as before) and redone (as
// after the paste).

#include <cstdlib>

#include "document/io/region_format.h"
#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "platform/ids.h"
#include "project_compare.h"
#include "shell/editor.h"
#include "view_pixels.h"

namespace {

using namespace qnm;

void PasteOn(MapTab tab, const std::vector<uint8_t>& bytes, const Region& region) {
    test::MemoryFiles files;
    files.files["/t.qnt"] = test::QntFile(5);
    test::FakePort port;
    ProcessClipboard clipboard;
    port.sharedClipboard = &clipboard;
    Editor editor(port, files);
    editor.mapView.redrawThreads = 1;
    editor.Start();
    if (!editor.newMap.CreateMap(9, 7, "/t.qnt")) std::abort();
    editor.SelectMapTab(int(tab));
    clipboard.Put({bytes, {}});
    const Project before = editor.project;
    editor.Command(kCmdPaste);
    // A region of no cells is refused as an empty clipboard on every tab; values float only
    // over the value tabs, and nothing else does there.
    const bool fits = ShowsValues(tab) ? region.kind == RegionKind::Values
                                       : region.FitsLayer(*editor.ShownLayer());
    if (editor.FitsShownTab(region) != fits) std::abort();
    if (editor.state().floating.has_value() != (fits && !region.Empty())) std::abort();
    if (!editor.state().floating) return;
    const Rect& view = editor.mapView.Bounds();
    Surface shown(view.Width(), view.Height());
    editor.mapView.PaintView(shown, shown.Bounds());
    editor.Command(kCmdHorizontalFlip);
    editor.BeginGesture();
    editor.PaintAt({int(region.width % 5) - 2, int(region.height % 4) - 1});
    editor.EndGesture();
    if (editor.state().floating) std::abort();
    // The view drawn after the paste is the view a full redraw draws.
    if (!test::ShowsWholePicture(editor.mapView, editor.state())) std::abort();
    if (!editor.history.CanUndo()) {
        if (!test::CompareStores(before, editor.project).empty()) std::abort();
        return;
    }
    const Project after = editor.project;
    editor.Command(kCmdUndo);
    if (!test::CompareStores(before, editor.project).empty()) std::abort();
    editor.Command(kCmdRedo);
    if (!test::CompareStores(after, editor.project).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const std::optional<Region> region = DecodeRegion(bytes);
    if (!region) return 0;
    // What was read writes back to bytes that read the same.
    const std::optional<Region> again = DecodeRegion(EncodeRegion(*region));
    if (!again || !(again->mask == region->mask) || again->cells != region->cells || again->tiles != region->tiles)
        std::abort();
    // Large regions paste the same way, only slower than a fuzz run can afford each time.
    if (uint64_t(region->width) * region->height > 4096) return 0;
    for (MapTab tab : {MapTab::Combined, MapTab::FieldB, MapTab::FieldA, MapTab::Sprites, MapTab::Flags, MapTab::Specials})
        PasteOn(tab, bytes, *region);
    return 0;
}
