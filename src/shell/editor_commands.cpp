// The Editor's menu commands: what each runs, when its item is enabled or checked, and what
// follows a step of the history.

#include <algorithm>

#include "document/dialogs/new_group_dialog.h"
#include "export/game_data.h"
#include "export/group_picture.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/program_paths.h"
#include "platform/text.h"
#include "shell/about_box.h"
#include "shell/editor.h"
#include "shell/go_to_dialog.h"
#include "shell/shortcuts_dialog.h"

namespace qnm {
namespace {

std::string ItemText(const char* verb, const std::string& step, const char* key) {
    return std::string(verb) + (step.empty() ? "" : " " + step) + "\t" + key;
}

// The group on "Group Edit" after a step: it follows its number as groups come and go before
// it, and is -1 when it went itself.
int FollowGroup(int edited, const Change& c) {
    if (edited < 0) return edited;
    if (c.groupRemoved >= 0) {
        if (c.groupRemoved == edited) return -1;
        if (c.groupRemoved < edited) --edited;
    }
    if (c.groupAdded >= 0 && c.groupAdded <= edited) ++edited;
    return edited;
}

// The code the system gives a block that can't grow.
constexpr int kNotEnoughMemory = 8;

}  // namespace

void Editor::Command(int id) {
    Run(id);
    ShowPending();
}

bool Editor::CommandByKey(int id) {
    // A greyed menu item sends no command; keys without a menu item always do.
    if (!CommandEnabled(id)) return false;
    Command(id);
    return true;
}

bool Editor::CommandEnabled(int id) const {
    const bool open = project.IsOpen();
    const PaneTab pane = state_.paneTab;
    const bool groups = project.groupHeader.count > 0;
    // The Tools items of the libraries stand as the menu starts until a tile-pane tab is shown.
    const bool anyTab = !open && !paneTabChosen_;
    if (const std::optional<bool> region = RegionCommandEnabled(id)) return *region;
    switch (id) {
        // Without files Save goes through Save As, as the key does in every editor.
        case kCmdSave:
        case kCmdSaveAs:
        case kCmdExportBinary:
        case kCmdExportTiled:
        case kCmdTestRom: return open;
        case kCmdUndo: return history.CanUndo();
        case kCmdRedo: return history.CanRedo();
        // The Tools items of the other libraries wait for their tab; before a project is open
        // the whole menu is greyed.
        case kCmdExportTilesBitmap: return anyTab || pane == PaneTab::Tiles;
        case kCmdAddSprite:
        case kCmdDeleteSprite:
        case kCmdExportSpriteBitmap: return anyTab || pane == PaneTab::Sprites;
        case kCmdAddGroup: return anyTab || pane == PaneTab::Groups;
        case kCmdEditGroup:
        case kCmdDeleteGroup:
        case kCmdExportGroupBitmap: return open && pane == PaneTab::Groups && groups;
        case kCmdFramePin: return state_.screenFrame != ScreenFrame::None;
        // Delete mode keeps item 0 current: there is nothing to go to then.
        case kCmdGoToTile: return open && state_.mode != EditMode::Delete && ShownCount() > 0;
        default: return true;
    }
}

bool Editor::CommandChecked(int id) const {
    switch (id) {
        case kCmdVerticalFlip: return state_.vFlip;
        case kCmdHorizontalFlip: return state_.hFlip;
        case kCmdPriority: return state_.priority;
        case kCmdShowGrid: return state_.grid;
        case kCmdShowPriority: return state_.showPriority;
        case kCmdShowOtherLayers: return state_.showOtherLayers;
        case kCmdZoom: return state_.zoom != 1;
        case kCmdOverview: return state_.overview;
        case kCmdContiguous: return settings.selectContiguous;
        case kCmdMatchFlips: return settings.selectMatchFlips;
        case kCmdConsoleView: return state_.consoleView;
        case kCmdFrameNone: return state_.screenFrame == ScreenFrame::None;
        case kCmdFrameH40: return state_.screenFrame == ScreenFrame::H40;
        case kCmdFrameH32: return state_.screenFrame == ScreenFrame::H32;
        case kCmdFramePlane: return state_.screenFrame == ScreenFrame::Plane;
        case kCmdFramePin: return state_.framePinned;
        default: return false;
    }
}

std::string Editor::CommandText(int id) const {
    if (id == kCmdUndo) return ItemText("&Undo", history.UndoName(), "Ctrl+Z");
    if (id == kCmdRedo) return ItemText("&Redo", history.RedoName(), "Ctrl+Y");
    return settings.recent.MenuText(id);
}

bool Editor::CommandShown(int id) const {
    if (id < kCmdRecentFirst || id > kCmdRecentLast) return true;
    return settings.recent.PathOf(id).has_value();
}

bool Editor::MenuEnabled(int position) const { return position != kMenuTools || project.IsOpen(); }

void Editor::Run(int id) {
    if (RunRegionCommand(id)) return;
    switch (id) {
        case kCmdNew: newMap.Run(); break;
        case kCmdNewMapFromImage: newMapFromImage.Run(); break;
        case kCmdLoad: Remember(projectFiles.Load()); break;
        case kCmdSave: SaveProject(); break;
        case kCmdSaveAs: Remember(projectFiles.SaveAs()); break;
        case kCmdImportKorvel: korvel.ImportKorvelMap(); break;
        case kCmdImportTiled: tiledImport.Run(); break;
        case kCmdExportTiled: tiledExport.Run(); break;
        case kCmdExportBinary:
            statusBar.Unsay();
            includeExport.Export();
            // What was written is said where it stays in view.
            if (!includeExport.written.empty()) statusBar.Say(WroteFilesText(includeExport.written));
            break;
        case kCmdTestRom: testRom.TestRom(); break;
        case kCmdUndo:
            CancelPaste();
            if (const std::optional<Change> step = history.Undo()) FollowStep(*step);
            break;
        case kCmdRedo:
            CancelPaste();
            if (const std::optional<Change> step = history.Redo()) FollowStep(*step);
            break;
        case kCmdExit: RequestClose(); break;
        case kCmdMapInfo: mapInfo.Show(BudgetLines(budget)); break;
        case kCmdResizeMap: mapResize.ResizeMap(); break;
        case kCmdExportMapBitmap: bitmapExport.ExportMapPicture(); break;
        case kCmdExportTilesBitmap: bitmapExport.ExportTileSheet(); break;
        case kCmdAddTilesFromImage:
            if (addTiles.Run())
                if (const std::optional<int> first = addTiles.TakeAdded()) ShowAddedTiles(*first);
            break;
        // While a paste floats, the flips mirror it and leave the Options alone.
        case kCmdVerticalFlip:
            if (state_.floating) MirrorFloat(false);
            else Toggle(state_.vFlip, kStateBrush);
            break;
        case kCmdHorizontalFlip:
            if (state_.floating) MirrorFloat(true);
            else Toggle(state_.hFlip, kStateBrush);
            break;
        case kCmdPriority: Toggle(state_.priority, kStateBrush); break;
        case kCmdShowPriority: Toggle(state_.showPriority, kStateMarks); break;
        case kCmdShowOtherLayers: Toggle(state_.showOtherLayers, kStateMarks); break;
        case kCmdShowGrid: Toggle(state_.grid, kStateMarks); break;
        // From level 1 to 2, and from any higher level back to 1.
        case kCmdZoom: Zoom(state_.zoom == 1 ? 2 : 1); break;
        case kCmdOverview:
            // The panel takes its column from the map's parts, or gives it back; the choice is
            // kept in the settings.
            state_.overview = !state_.overview;
            settings.overview = state_.overview;
            Changed(kStateOverview | LayOut(layout.Client()));
            break;
        case kCmdConsoleView:
            // Kept in the settings, as the overview is.
            state_.consoleView = !state_.consoleView;
            settings.consoleView = state_.consoleView;
            Changed(kStateConsole);
            break;
        case kCmdFrameNone: ChooseFrame(ScreenFrame::None); break;
        case kCmdFrameH40: ChooseFrame(ScreenFrame::H40); break;
        case kCmdFrameH32: ChooseFrame(ScreenFrame::H32); break;
        case kCmdFramePlane: ChooseFrame(ScreenFrame::Plane); break;
        case kCmdFramePin:
            // Unpinned, the frame goes back to the pointer at once when it is over the map.
            state_.framePinned = !state_.framePinned;
            if (!state_.framePinned) FrameAtPointer();
            Changed(kStateFrame | kStateFramePlace);
            break;
        case kCmdConfiguration:
            if (settings.Config()) {
                Change c;
                c.settings = true;
                project.changes.Publish(c);
            }
            break;
        case kCmdAddSprite: AddSprite(); break;
        case kCmdDeleteSprite: DeleteSprite(); break;
        case kCmdExportSpriteBitmap: spriteLibrary.ExportSpriteFiles(); break;
        case kCmdAddGroup: AddGroup(); break;
        case kCmdEditGroup: EditGroup(); break;
        case kCmdDeleteGroup: DeleteGroup(); break;
        case kCmdExportGroupBitmap: ExportGroupBitmap(); break;
        case kCmdHelp: ShowManual(); break;
        case kCmdKeyboardShortcuts: {
            ShortcutsDialog shortcuts;
            port_.RunDialog(shortcuts);
            break;
        }
        case kCmdAbout: {
            AboutBox about(port_, ManualPath());
            port_.RunDialog(about);
            break;
        }
        // The keypad's plus and minus step through the shown library, wrapping at the ends.
        case kCmdKeypadPlus:
        case kCmdKeypadMinus:
            if (const std::optional<int> item = propTile.KeypadStep(id == kCmdKeypadPlus ? 1 : -1)) PickItem(*item);
            break;
        case kCmdGoToTile: GoToItem(); break;
        default:
            if (const std::optional<std::string> path = settings.recent.PathOf(id)) OpenProjectFile(*path);
            break;
    }
}

void Editor::Toggle(bool& field, uint32_t stateField) {
    field = !field;
    Changed(stateField);
}

void Editor::FollowStep(const Change& c) {
    // The views followed the step's change already; the state follows what the step did to
    // the libraries.
    if (state_.mapTab == MapTab::GroupEdit) {
        const int edited = FollowGroup(state_.editedGroup, c);
        if (edited < 0 || edited >= int(project.groupHeader.count)) {
            ShowMapTab(MapTab::Combined);
        } else if (edited != state_.editedGroup) {
            state_.editedGroup = edited;
            Changed(kStateMapTab);
        }
    }
    // Current items past the end of their library become the last one, or none.
    state_.currentSprite = std::min<int>(state_.currentSprite, int(project.objects.Count()) - 1);
    state_.currentGroup = std::min<int>(state_.currentGroup, int(project.groupHeader.count) - 1);
    state_.currentTile = std::min<int>(state_.currentTile, int(project.tileHeader.count) - 1);
    const PaneTab pane = state_.paneTab;
    if (pane == PaneTab::Groups) {
        // A group the step brought back (a deletion undone) is the one shown, as it was when it
        // went; one the step took away is followed by the next, as Delete Group does.
        if (c.groupAdded >= 0 && c.groupAdded < int(project.groupHeader.count)) state_.currentGroup = c.groupAdded;
        else if (c.groupRemoved >= 0)
            state_.currentGroup = std::min<int>(c.groupRemoved, int(project.groupHeader.count) - 1);
        // Groups to stamp again: the pane is back in the mode it has with groups.
        if (project.groupHeader.count > 0 && state_.mode == EditMode::None) {
            state_.mode = EditMode::Edit;
            Changed(kStateMode);
        }
    }
    if (pane == PaneTab::Tiles && c.tilesFrom >= 0) {
        // The scroll range and the up-down control follow the new tile count.
        ClampPaneScroll();
        Changed(kStatePane);
        propTile.SetRange(0, std::max(int(project.tileHeader.count) - 1, 0));
    }
    if (pane == PaneTab::Sprites || pane == PaneTab::Groups) {
        const int count = pane == PaneTab::Sprites ? project.objects.Count() : project.groupHeader.count;
        propTile.SetRange(0, std::max(count - 1, 0));
        if (pane == PaneTab::Groups && count == 0) {
            state_.mode = EditMode::None;
            Changed(kStateMode);
        }
    }
    SelectItem(state_.CurrentItem());
}

int Editor::ShownCount() const {
    switch (state_.paneTab) {
        case PaneTab::Tiles: return project.tileHeader.count;
        case PaneTab::Sprites: return int(project.objects.Count());
        case PaneTab::Groups: return project.groupHeader.count;
        case PaneTab::Values: break;  // a number, not a list
    }
    return 0;
}

void Editor::GoToItem() {
    if (!CommandEnabled(kCmdGoToTile)) return;
    static const char* const kWhat[] = {"Tile", "Sprite", "Group", "Value"};
    GoToDialog dialog(kWhat[int(state_.paneTab)], ShownCount(), state_.CurrentItem(), port_, [this](int index) {
        PickItem(index);
        // Asked for by number: the tile shows in the pane's first row where the range allows.
        if (state_.paneTab == PaneTab::Tiles) ScrollPaneTo(index);
    });
    port_.RunDialog(dialog);
}

void Editor::AddGroup() {
    if (!project.IsOpen()) return;
    NewGroupDialog dialog(project, port_, [this](int w, int h) { AddGroupOfSize(w, h); });
    port_.RunDialog(dialog);
}

bool Editor::AddGroupOfSize(int width, int height) {
    if (state_.paneTab != PaneTab::Groups) return false;
    if (width < 1 || height < 1 || width > UINT16_MAX || height > UINT16_MAX) return false;
    switch (libraryEdits_.AppendGroup(uint16_t(width), uint16_t(height))) {
        case GroupGrowth::RecordsFull:
            ShowError(port_, Fmt("Error n°%d\nNot enought memory ?", kNotEnoughMemory));
            return false;
        case GroupGrowth::CellsFull:
            ShowError(port_, Fmt("Error n°%d\nNot enought sub memory ?", kNotEnoughMemory));
            return false;
        case GroupGrowth::Done: break;
    }
    state_.currentGroup = int(project.groupHeader.count) - 1;
    OpenGroupForEditing();
    return true;
}

void Editor::EditGroup() {
    if (state_.paneTab != PaneTab::Groups) return;
    // Only a group the store holds can be opened.
    if (state_.currentGroup < 0 || state_.currentGroup >= int(project.groupHeader.count)) return;
    OpenGroupForEditing();
}

void Editor::OpenGroupForEditing() {
    // The group tab takes the current item while "Groups" is still shown; then the tiles are
    // what it paints with.
    ShowMapTab(MapTab::GroupEdit, state_.CurrentItem());
    ShowPaneTab(PaneTab::Tiles);
}

void Editor::DeleteGroup() {
    const int g = state_.currentGroup;
    if (state_.paneTab != PaneTab::Groups || g < 0 || !libraryEdits_.DeleteGroup(unsigned(g))) return;
    const int count = project.groupHeader.count;
    // The group that followed takes the deleted one's number; after the last, the new last.
    state_.currentGroup = std::min(g, count - 1);
    if (count == 0) {
        state_.mode = EditMode::None;
        Changed(kStateMode);
    }
    propTile.SetRange(0, std::max(count - 1, 0));
    SelectItem(state_.currentGroup);
}

void Editor::AddSprite() {
    if (state_.paneTab != PaneTab::Sprites || !spriteLibrary.AddSprite()) return;
    const int last = int(project.objects.Count()) - 1;
    propTile.SetRange(0, last);
    SelectItem(last);
}

void Editor::DeleteSprite() {
    const int d = state_.currentSprite;
    if (state_.paneTab != PaneTab::Sprites || !spriteLibrary.DeleteSprite(d)) return;
    const int count = project.objects.Count();
    // The object that followed takes the deleted one's index; after the last, object 0.
    propTile.SetRange(0, count - 1);
    SelectItem(d < count ? d : 0);
}

void Editor::ExportGroupBitmap() {
    if (!project.IsOpen() || state_.paneTab != PaneTab::Groups) return;
    const int group = state_.currentGroup;
    if (group < 0 || !project.FirstGroupCell(unsigned(group))) return;
    bitmapExport.ExportPicture(GroupPicture(project, tileImages, group));
}

void Editor::MapMenu(Point screen) {
    if (!project.IsOpen()) return;
    const bool group = state_.mapTab == MapTab::GroupEdit;
    PopupMenu menu{"MAP",
                   {{kCmdMapInfo, "Map Info", !group, false},
                    {kCmdResizeMap, "Resize Map", !group, false},
                    {kCmdExportMapBitmap, "Export current field(s) Bitmap", !group, false},
                    {kCmdShowGrid, "Show grid", true, state_.grid},
                    {kCmdZoom, "Zoom x2", true, state_.zoom != 1},
                    {kCmdExportBinary, "Export Binary", !group, false}}};
    const int chosen = port_.TrackPopupMenu(menu, screen);
    if (chosen != 0) Run(chosen);
}

void Editor::PaneMenu(Point screen) {
    if (!project.IsOpen()) return;
    PopupMenu menu;
    switch (state_.paneTab) {
        case PaneTab::Tiles:
            menu = {"TILE", {{kCmdExportTilesBitmap, "Export Tiles Bitmap"}, {kCmdExportBinary, "Export Binary"}}};
            break;
        case PaneTab::Sprites:
            menu = {"SPRITE",
                    {{kCmdAddSprite, "Add Sprite"},
                     {kCmdDeleteSprite, "Delete Sprite"},
                     {kCmdExportSpriteBitmap, "Export Sprite Bitmap"},
                     {kCmdExportBinary, "Export Binary"}}};
            break;
        case PaneTab::Groups: {
            const bool groups = project.groupHeader.count > 0;
            menu = {"GROUP",
                    {{kCmdAddGroup, "Add Group"},
                     {kCmdEditGroup, "Edit Group", groups},
                     {kCmdDeleteGroup, "Delete Group", groups},
                     {kCmdExportGroupBitmap, "Export Group Bitmap", groups}}};
            break;
        }
        // The values have no library to manage: the export is all there is.
        case PaneTab::Values: menu = {"VALUE", {{kCmdExportBinary, "Export Binary"}}}; break;
    }
    const int chosen = port_.TrackPopupMenu(menu, screen);
    // A greyed item can't be chosen.
    for (const PopupItem& item : menu.items)
        if (chosen != 0 && item.id == chosen && item.enabled) {
            Run(chosen);
            break;
        }
}

void Editor::ShowManual() {
    const std::string manual = ManualPath();
    if (!files_.Exists(manual)) {
        ShowError(port_, Fmt("The manual was not found at %s", manual.c_str()));
        return;
    }
    port_.ShowHelp(manual);
}

}  // namespace qnm
